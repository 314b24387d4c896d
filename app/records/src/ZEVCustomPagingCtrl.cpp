#include "ZEVCustomPagingCtrl.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <cmath>

#include "ZEVCustomComboBox.h"
#include "ZEVCustomPushButton.h"

namespace {
constexpr int kControlSize = 24;
constexpr int kPagingButtonStyle = 3;
constexpr int kPagingComboStyle = 2;
constexpr int kGroupStep = ZEVCustomPagingCtrl::kButtonCount - 2;
constexpr int kHalfSpan = (ZEVCustomPagingCtrl::kButtonCount - 3) / 2;
// The light pages' buttons: the outline drawn for dark pages is hardly seen on white.
const QString kPlainStyle = QStringLiteral("LO_Btn_WhiteBakground");
const QString kCurrentStyle = QStringLiteral("LO_Btn_Orangle_Sub");

ZEVCustomPushButton* SmallButton(QWidget* parent, const QString& text)
{
    auto* button = new ZEVCustomPushButton(parent, kPagingButtonStyle);
    button->setFixedSize(kControlSize, kControlSize);
    button->setText(text);
    button->cSetStyleSelector(kPlainStyle);
    return button;
}
} // namespace

ZEVCustomPagingCtrl::ZEVCustomPagingCtrl(QWidget* parent)
    : QFrame(parent), m_sizeBox(new ZEVCustomComboBox(this, kPagingComboStyle)), m_previous(SmallButton(this, tr("<"))),
      m_next(SmallButton(this, tr(">"))), m_backGroup(SmallButton(this, tr("..."))),
      m_forwardGroup(SmallButton(this, tr("..."))), m_group(new QButtonGroup(this))
{
    m_sizeBox->setFixedHeight(kControlSize);
    m_backGroup->hide();
    m_forwardGroup->hide();
    for (int i = 0; i < kButtonCount; ++i) {
        ZEVCustomPushButton* button = SmallButton(this, QString());
        m_group->addButton(button, i);
        m_pageButtons << button;
    }
    connect(m_sizeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ZEVCustomPagingCtrl::onPageNumberChange);
    connect(m_previous, &QPushButton::clicked, this, &ZEVCustomPagingCtrl::onPreButtonClick);
    connect(m_next, &QPushButton::clicked, this, &ZEVCustomPagingCtrl::onNextButtonClick);
    connect(m_backGroup, &QPushButton::clicked, this, &ZEVCustomPagingCtrl::onPreGroupButtonClick);
    connect(m_forwardGroup, &QPushButton::clicked, this, &ZEVCustomPagingCtrl::onNextGroupButtonClick);
    connect(m_group, &QButtonGroup::idClicked, this, &ZEVCustomPagingCtrl::onPageButtonClick);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addStretch();
    layout->addWidget(m_sizeBox);
    layout->addWidget(m_previous);
    layout->addWidget(m_pageButtons.first());
    layout->addWidget(m_backGroup);
    for (int i = 1; i < kButtonCount - 1; ++i)
        layout->addWidget(m_pageButtons.at(i));
    layout->addWidget(m_forwardGroup);
    layout->addWidget(m_pageButtons.last());
    layout->addWidget(m_next);
    updatePageButtons();
}

void ZEVCustomPagingCtrl::setPageNumberList(const QList<int>& sizes)
{
    for (int size : sizes)
        m_sizeBox->addItem(tr("%1/Page").arg(size), size);
    updatePageButtons();
}

void ZEVCustomPagingCtrl::RetranslateSizes()
{
    for (int i = 0; i < m_sizeBox->count(); ++i)
        m_sizeBox->setItemText(i, tr("%1/Page").arg(m_sizeBox->itemData(i).toInt()));
}

void ZEVCustomPagingCtrl::setPageNumberIndex(int index)
{
    m_sizeBox->setCurrentIndex(index);
    m_pageSize = m_sizeBox->itemData(index).toInt();
}

void ZEVCustomPagingCtrl::setCurrentPage(int page)
{
    m_currentPage = page;
    updatePageButtons();
}

void ZEVCustomPagingCtrl::RecountPages()
{
    // A size of 0 counts no pages rather than dividing by it.
    m_pageCount = m_pageSize > 0 ? int(std::ceil(float(m_total) / float(m_pageSize))) : 0;
}

void ZEVCustomPagingCtrl::setTotalNum(int total)
{
    m_total = total;
    RecountPages();
    if (m_currentPage > m_pageCount)
        m_currentPage = m_pageCount;
    updatePageButtons();
}

void ZEVCustomPagingCtrl::onPageNumberChange(int index)
{
    m_pageSize = m_sizeBox->itemData(index).toInt();
    RecountPages();
    if (m_pageCount < m_currentPage) {
        const int previous = m_currentPage;
        m_currentPage = m_pageCount;
        emit currentChange(m_currentPage, previous);
    }
    updatePageButtons();
    emit pageNumberChange(m_pageSize);
}

void ZEVCustomPagingCtrl::MoveTo(int page)
{
    const int previous = m_currentPage;
    if (page != previous) {
        m_currentPage = page;
        emit currentChange(page, previous);
    }
    updatePageButtons();
}

void ZEVCustomPagingCtrl::onPreButtonClick()
{
    MoveTo(qMax(1, m_currentPage - 1));
}

void ZEVCustomPagingCtrl::onNextButtonClick()
{
    MoveTo(qMin(m_pageCount, m_currentPage + 1));
}

void ZEVCustomPagingCtrl::onPreGroupButtonClick()
{
    MoveTo(qMax(1, m_currentPage - kGroupStep));
}

void ZEVCustomPagingCtrl::onNextGroupButtonClick()
{
    MoveTo(qMin(m_pageCount, m_currentPage + kGroupStep));
}

void ZEVCustomPagingCtrl::onPageButtonClick(int index)
{
    if (index == 0)
        MoveTo(1);
    else if (index == kButtonCount - 1)
        MoveTo(m_pageCount);
    else
        MoveTo(m_offset != 0 ? m_offset + index - 1 : index + 1);
}

// Buttons 1 .. N-2 show offset + i - 1; the first shows 1, the last P.
void ZEVCustomPagingCtrl::ShowNumbers(int first, int offset)
{
    m_pageButtons.first()->setText(tr("%1").arg(first));
    for (int i = 1; i < kButtonCount - 1; ++i)
        m_pageButtons.at(i)->setText(tr("%1").arg(offset + i - 1));
    m_pageButtons.last()->setText(tr("%1").arg(m_pageCount));
    for (ZEVCustomPushButton* button : m_pageButtons)
        button->show();
}

void ZEVCustomPagingCtrl::updatePageButtons()
{
    const int c = m_currentPage;
    const int p = m_pageCount;
    const int n = kButtonCount;
    m_previous->setEnabled(c != 1);
    m_next->setEnabled(c != p);
    const int fontSize = p <= 99 ? 12 : p <= 999 ? 10 : 6;
    for (ZEVCustomPushButton* button : m_pageButtons)
        button->cSetFontSize(fontSize, 0, QStringList());

    bool numbered = false; // plain and near-start displays number buttons from 1
    if (p <= n) {
        m_backGroup->hide();
        m_forwardGroup->hide();
        m_offset = 0;
        numbered = true;
        for (int i = 0; i < n; ++i) {
            m_pageButtons.at(i)->setText(tr("%1").arg(i + 1));
            m_pageButtons.at(i)->setVisible(i < p);
        }
    } else if (c < n - 2) {
        m_backGroup->hide();
        m_forwardGroup->show();
        m_offset = 0;
        numbered = true;
        for (int i = 0; i < n - 1; ++i) {
            m_pageButtons.at(i)->setText(tr("%1").arg(i + 1));
            m_pageButtons.at(i)->show();
        }
        m_pageButtons.last()->setText(tr("%1").arg(p));
        m_pageButtons.last()->show();
    } else if (c <= p - n + 3) {
        m_backGroup->show();
        m_forwardGroup->show();
        m_offset = c - kHalfSpan;
        ShowNumbers(1, m_offset);
    } else {
        m_backGroup->show();
        m_forwardGroup->hide();
        m_offset = c + kHalfSpan > p - 1 ? p - (n - 2) : c - kHalfSpan;
        if (m_offset + n - 2 <= p)
            ShowNumbers(1, m_offset);
    }
    for (int i = 0; i < n; ++i) {
        const bool current = numbered ? i + 1 == c : i + m_offset == c + 1;
        m_pageButtons.at(i)->cSetStyleSelector(current ? kCurrentStyle : kPlainStyle);
    }
}

void ZEVCustomPagingCtrl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateSizes();
    QFrame::changeEvent(event);
}
