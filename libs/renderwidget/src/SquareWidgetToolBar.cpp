#include "SquareWidgetToolBar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

#include <new>

namespace {

constexpr int kButton1 = 1;
constexpr int kButton2 = 2;

// Pictures for the normal, hover and pressed, and disabled looks.
const char kButtonStyle[] =
    "QPushButton{                                     border-image:url(%1);}"
    "                                     QPushButton:hover{                                     border-image:url(%2);}"
    "                                     QPushButton:pressed{                                     border-image: url(%2);}"
    "                                     QPushButton:disabled{                                     border-image: url(%3);}";

} // namespace

SquareWidgetToolBar::SquareWidgetToolBar(QWidget* parent) : QWidget(parent)
{
    m_title = new QLabel(this);
    m_button1 = new QPushButton(this);
    m_button2 = new QPushButton(this);
    m_layout = new QHBoxLayout(this);
    m_group = new QButtonGroup(this);

    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addSpacing(16);
    m_layout->addWidget(m_title, 128);
    m_layout->addStretch();
    m_layout->addWidget(m_button1);
    m_layout->addWidget(m_button2);
    m_layout->addSpacing(8);

    m_title->setObjectName(QStringLiteral("SquareWidgetTitleLabel"));
    m_title->setStyleSheet(QStringLiteral("QLabel#SquareWidgetTitleLabel{color:#FFFFFF;font-size:13pt;}"));
    setObjectName(QStringLiteral("SquareToolBar"));
    setStyleSheet(QStringLiteral("#SquareToolBar{background-color:rgba(0,0,0,90);}"));
    m_button1->hide();
    m_button2->hide();
    m_group->addButton(m_button1, kButton1);
    m_group->addButton(m_button2, kButton2);
    if (!connect(m_group, &QButtonGroup::idClicked, this, &SquareWidgetToolBar::OnBtnClicked))
        throw std::bad_alloc();
}

void SquareWidgetToolBar::SetID(int nID)
{
    m_id = nID;
}

int SquareWidgetToolBar::GetID() const
{
    return m_id;
}

void SquareWidgetToolBar::SetTitle(const QString& title)
{
    m_title->setText(title);
}

void SquareWidgetToolBar::SetBtnIcon(int nBtnType, const QStringList& icons)
{
    if (icons.size() < 3)
        return;
    const QString style = QString::fromLatin1(kButtonStyle).arg(icons[0], icons[1], icons[2]);
    const QSize size = QImage(icons[0]).size();
    for (QPushButton* button : {nBtnType & kButton1 ? m_button1 : nullptr, nBtnType & kButton2 ? m_button2 : nullptr}) {
        if (!button)
            continue;
        button->setStyleSheet(style);
        button->setFixedSize(size);
    }
}

void SquareWidgetToolBar::SetBtnVisible(int nBtnType, bool bVisible)
{
    if (nBtnType & kButton1)
        m_button1->setVisible(bVisible);
    if (nBtnType & kButton2)
        m_button2->setVisible(bVisible);
}

void SquareWidgetToolBar::OnBtnClicked(int nIndex)
{
    emit SigBtnClicked(m_id, nIndex);
}

void SquareWidgetToolBar::paintEvent(QPaintEvent* event)
{
    // A plain QWidget subclass draws its style-sheet background only this way.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.end();
    QWidget::paintEvent(event);
}
