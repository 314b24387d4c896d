#include "TqLoBackFeatrueWidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <utility>

#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"

TqLoBackFeatrueWidget::TqLoBackFeatrueWidget(QString strTitle, QString strDescription, QWidget* parent)
    : ZEVCustomWidget(parent), m_title(std::move(strTitle)), m_description(std::move(strDescription)),
      m_back(new ZEVCustomPushButton(this)), m_titleLabel(new ZEVCustomLabel(m_title, this)),
      m_descriptionLabel(new ZEVCustomLabel(m_description, this))
{
    setFixedSize(480, 72);
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setColorAt(0, QColor(74, 42, 22, 66));
    gradient.setColorAt(1, QColor(76, 82, 89, 0));
    cSetBackgroundColor(ZEVCustom::gradient2String(gradient));

    m_back->setFixedSize(28, 28);
    m_back->cSetBackgroundImage(QStringLiteral(":/Client/ToolBox/icon_back.png"), 0);
    m_back->cSetBackgroundColor(QStringLiteral("rgba(0,0,0,0)"), 0);
    m_back->cSetBorderWidth(0);
    connect(m_back, &QPushButton::clicked, this, &TqLoBackFeatrueWidget::sigClicked);

    QFont title(QStringLiteral("Microsoft YaHei"));
    title.setPixelSize(20);
    title.setWeight(QFont::Bold);
    m_titleLabel->cSetFont(title);
    m_titleLabel->cSetFontColor(QStringLiteral("#FFFFFF"));
    m_titleLabel->setFixedSize(200, 26);
    QFont description(ZEVCustom::globalFontFamily());
    description.setPixelSize(13);
    description.setWeight(QFont::Normal);
    m_descriptionLabel->cSetFont(description);
    m_descriptionLabel->cSetFontColor(QStringLiteral("#CCCCCC"));

    auto* text = new QVBoxLayout;
    text->setContentsMargins(15, 10, 0, 10);
    text->setSpacing(0);
    text->addWidget(m_titleLabel);
    text->addSpacing(6);
    text->addWidget(m_descriptionLabel);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(40, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_back);
    row->addLayout(text);
    row->addStretch();
}
