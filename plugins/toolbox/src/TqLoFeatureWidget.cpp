#include "TqLoFeatureWidget.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "ZEVCustomDynamicWidget.h"
#include "ZEVCustomLabel.h"

namespace {
constexpr int kFeatureTextWidth = 180;

QFont CardFont(const QString& family, int pixelSize, int weight)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}
} // namespace

TqLoFeatureWidget::TqLoFeatureWidget(QString strTitle, QString strDescription, QWidget* parent)
    : ZEVCustomWidget(parent), m_title(std::move(strTitle)), m_description(std::move(strDescription)),
      m_titleLabel(new ZEVCustomLabel(m_title, this)), m_descriptionLabel(new ZEVCustomLabel(m_description, this)),
      m_picture(new ZEVCustomDynamicWidget(this))
{
    setFixedSize(330, 100);
    cSetBorderRadius(2, ZEVCustom::CornerAll, 0);
    QLinearGradient gradient(0, 0, 1, 0.65);
    gradient.setColorAt(0, QColor(QStringLiteral("#393E44")));
    gradient.setColorAt(1, QColor(QStringLiteral("#5A6069")));
    cSetBackgroundColor(ZEVCustom::gradient2String(gradient));

    m_titleLabel->cSetFont(CardFont(QStringLiteral("Microsoft YaHei"), 18, QFont::Bold));
    m_titleLabel->cSetFontColor(QStringLiteral("#FFFFFF"));
    m_titleLabel->setFixedSize(kFeatureTextWidth, 26);

    const QFont descriptionFont = CardFont(ZEVCustom::globalFontFamily(), 13, QFont::Normal);
    m_descriptionLabel->cSetFont(descriptionFont);
    m_descriptionLabel->cSetFontColor(QStringLiteral("#CCCCCC"));
    m_descriptionLabel->setWordWrap(true);
    m_descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // One line when the description fits, else two, with the column centred.
    const bool oneLine = QFontMetrics(descriptionFont).horizontalAdvance(m_description) < kFeatureTextWidth;
    m_descriptionLabel->setFixedSize(kFeatureTextWidth, oneLine ? 18 : 34);
    const int verticalMargin = oneLine ? 24 : 16;

    m_picture->setPixmapType(ZEVCustomDynamicWidget::GearPixmap);
    m_picture->setFixedSize(kFeatureTextWidth, 100);

    auto* text = new QVBoxLayout;
    text->setContentsMargins(17, verticalMargin, 0, verticalMargin);
    text->setSpacing(0);
    text->addWidget(m_titleLabel);
    text->addSpacing(8);
    text->addWidget(m_descriptionLabel);
    text->addStretch();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addLayout(text);
    row->addStretch();
    row->addWidget(m_picture);
}

void TqLoFeatureWidget::enterEvent(QEvent* event)
{
    m_picture->startClockwise();
    ZEVCustomWidget::enterEvent(event);
}

void TqLoFeatureWidget::leaveEvent(QEvent* event)
{
    m_picture->stop();
    ZEVCustomWidget::leaveEvent(event);
}
