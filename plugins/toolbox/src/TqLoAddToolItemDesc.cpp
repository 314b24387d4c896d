#include "TqLoAddToolItemDesc.h"

#include <QPainter>

#include "ToolBoxLanguage.h"
#include "ZevToolsImages.h"

namespace {
constexpr int kWidth = 269;
constexpr int kTextLeft = 30;
constexpr int kTitleGap = 36;
constexpr int kDescriptionGap = 72;

QFont PaneFont(int pixelSize, int weight)
{
    QFont f(ZEVCustom::globalFontFamily());
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}
} // namespace

TqLoAddToolItemDesc::TqLoAddToolItemDesc(QWidget* parent) : ZEVCustomWidget(parent)
{
    setFixedWidth(kWidth);
    cSetBackgroundColor(QStringLiteral("#222429"));
    Reset();
}

void TqLoAddToolItemDesc::SetPicture(const QString& path)
{
    m_picturePath = path;
    m_picture = TQRInterface::loadedPixmap(path);
}

void TqLoAddToolItemDesc::Reset()
{
    SetPicture(QStringLiteral(":/Client/ToolBox/toolDescription.png"));
    m_title.clear();
    m_description.clear();
    update();
}

void TqLoAddToolItemDesc::ShowTool(TqLoToolBox::BaseToolInfo tool)
{
    const bool english = ZEVCustom::language() == 1;
    SetPicture((english ? QStringLiteral(":Client/ToolBox/en_picture_") : QStringLiteral(":Client/ToolBox/picture_")) +
               tool.strModuleName + QStringLiteral(".png"));
    const bool chinese = TqLoToolBox::RecordTextsChinese();
    m_title = chinese ? tool.strDisplayNameCn : tool.strDisplayName;
    m_description = chinese ? tool.strDescriptionCn : tool.strDescription;
    update();
}

void TqLoAddToolItemDesc::paintEvent(QPaintEvent* event)
{
    ZEVCustomWidget::paintEvent(event);
    QPainter painter(this);
    const bool empty = m_title.isEmpty() && m_description.isEmpty();
    const int top = empty ? (height() - m_picture.height()) / 2 - 40 : 0;
    painter.drawPixmap((width() - m_picture.width()) / 2, top, m_picture);
    const int bottom = top + m_picture.height();
    const auto band = [this](int y) { return QRect(QPoint(kTextLeft, y), QPoint(width() - 31, height() - 1)); };
    const QFont descriptionFont = PaneFont(13, QFont::Normal);
    if (empty) {
        painter.setFont(descriptionFont);
        painter.setPen(QColor(QStringLiteral("#cccccc")));
        painter.drawText(band(bottom + 1), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         tr("Please hover your mouse over the tool \non the left to view the instructions"));
        return;
    }
    painter.setFont(PaneFont(16, QFont::Bold));
    painter.setPen(Qt::white);
    painter.drawText(band(bottom + kTitleGap), Qt::AlignHCenter | Qt::AlignTop, m_title);
    painter.setFont(descriptionFont);
    painter.setPen(QColor(QStringLiteral("#cccccc")));
    painter.drawText(band(bottom + kDescriptionGap), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_description);
}
