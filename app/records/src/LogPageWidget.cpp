#include "LogPageWidget.h"

#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "LogTableView.h"
#include "OxaLog.h"
#include "TqLoLogOperateThread.h"
#include "ZEVCustom.h"
#include "ZEVCustomCalendar.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPagingCtrl.h"
#include "ZEVCustomPushButton.h"

namespace {
constexpr int kLogButtonStyle = 1;
constexpr int kLogComboStyle = 2;
constexpr int kLogCalendarStyle = 3;
constexpr int kLogRowHeight = 32;
constexpr int kTypeBoxWidth = 88;
constexpr int kLogIconRight = 2; // icon alignment of the Extend button
constexpr int kTableWidth = 770;
constexpr int kTableHeight = 480;
const char* const kLogDownIcon = ":/Client/TqSmartCamClient/icon_arrow_down_normal.png";
const char* const kLogUpIcon = ":/Client/TqSmartCamClient/icon_arrow_up_normal.png";

ZEVCustomLabel* LogFilterLabel(QWidget* parent)
{
    auto* label = new ZEVCustomLabel(parent);
    label->setFixedHeight(kLogRowHeight);
    label->cSetFontFamily(QStringLiteral("Microsoft YaHei"));
    label->cSetFontSize(14);
    label->cSetFontColor(QStringLiteral("#666666"));
    return label;
}

ZEVCustomPushButton* LogButton(QWidget* parent, const char* selector, int width)
{
    auto* button = new ZEVCustomPushButton(parent, kLogButtonStyle);
    if (width > 0)
        button->setFixedSize(width, kLogRowHeight);
    else
        button->setFixedHeight(kLogRowHeight);
    button->cSetStyleSelector(QLatin1String(selector));
    return button;
}
} // namespace

LogPageWidget::LogPageWidget(QWidget* parent, int tableType) : QWidget(parent)
{
    InitUi(tableType);
    InitLayout();
    InitConnect();
}

LogPageWidget::~LogPageWidget()
{
    delete m_operate; // waits for an export still running
}

QDateTime LogPageWidget::Earliest()
{
    return QDateTime(QDate(1970, 1, 1), QTime(0, 0, 0));
}

QDateTime LogPageWidget::Latest()
{
    return QDateTime(QDate(2100, 1, 1), QTime(0, 0, 0));
}

QString LogPageWidget::Text(const char* source) const
{
    return QCoreApplication::translate(metaObject()->className(), source);
}

void LogPageWidget::InitUi(int tableType)
{
    m_periodLabel = LogFilterLabel(this);
    m_periodLabel->hide();
    m_calendar = new ZEVCustomCalendar(this, kLogCalendarStyle);
    m_calendar->setFixedHeight(kLogRowHeight);
    // Never narrower than its times with their seconds: a full row takes from
    // the stretch, not from the period.
    m_calendar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_calendar->cSetDateFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_calendar->cSetDateTimeSelectRange(Earliest(), Latest());
    const QDateTime now = QDateTime::currentDateTime();
    m_calendar->cSetEndDateTime(now);
    m_calendar->cSetStartDateTime(now.addDays(-1));
    m_calendar->hide();
    m_typeLabel = LogFilterLabel(this);
    m_type = new ZEVCustomComboBox(this, kLogComboStyle);
    m_type->setFixedSize(kTypeBoxWidth, kLogRowHeight);
    m_search = LogButton(this, "LO_Btn_Orangle_Main", 66);
    // The page is white: the light pages' secondary button, not the outline
    // drawn for dark backgrounds, which reads as disabled here.
    m_export = LogButton(this, "LO_Btn_Gray_WhiteBakground", 66);
    m_extend = LogButton(this, "LO_Btn_WhiteBakground", 0);
    m_extend->cSetIcon(QLatin1String(kLogDownIcon));
    m_extend->cSetIconAlign(Qt::Alignment(kLogIconRight));

    m_table = new LogTableView(this, tableType);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_table->setFixedSize(kTableWidth, kTableHeight);
    m_table->stretchLastVisibleColumn();
    m_paging = new ZEVCustomPagingCtrl(this);
    m_paging->hide();
    m_operate = new TqLoLogOperateThread(this);
}

void LogPageWidget::InitLayout()
{
    auto* filters = new QHBoxLayout;
    filters->setContentsMargins(0, 0, 0, 0);
    filters->setSpacing(0);
    filters->addWidget(m_typeLabel);
    filters->addSpacing(8);
    filters->addWidget(m_type);
    // Less than the image pages' 20: a box widened to its entries leaves the
    // period its whole width.
    filters->addSpacing(12);
    filters->addWidget(m_periodLabel);
    filters->addSpacing(8);
    filters->addWidget(m_calendar);
    filters->addStretch();
    filters->addWidget(m_search);
    filters->addSpacing(8);
    filters->addWidget(m_export);
    filters->addSpacing(8);
    filters->addWidget(m_extend);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(24, 16, 24, 12);
    page->setSpacing(0);
    page->addLayout(filters);
    page->addSpacing(24);
    page->addWidget(m_table);
    page->addSpacing(12);
    page->addWidget(m_paging);
    // The rows keep their places whether the paging shows or not.
    page->addStretch();
}

void LogPageWidget::InitConnect()
{
    connect(m_paging, &ZEVCustomPagingCtrl::currentChange, this, &LogPageWidget::OnCurrentPageChange);
    connect(m_paging, &ZEVCustomPagingCtrl::pageNumberChange, this, &LogPageWidget::OnPageNumberChange);
    connect(m_table, &LogTableView::SigLogUpdateError, this, &LogPageWidget::OnSigLogUpdateError);
    connect(m_search, &QPushButton::clicked, this, &LogPageWidget::OnSearchBtnClicked);
    connect(m_extend, &QPushButton::clicked, this, &LogPageWidget::OnBtnExtendClicked);
}

void LogPageWidget::RetranslateFilters()
{
    m_periodLabel->setText(Text("Time Period"));
    m_typeLabel->setText(Text("Type"));
    m_search->setText(Text("Search"));
    m_export->setText(Text("Export"));
    m_extend->setText(m_extended ? Text("Pick up") : Text("Extend"));
}

void LogPageWidget::FitTypeBox()
{
    // The box draws its entry into its edit field, less a pixel each side:
    // "Information" and the translations stay whole.
    QStyleOptionComboBox option;
    option.initFrom(m_type);
    option.rect = QRect(0, 0, kTypeBoxWidth, kLogRowHeight);
    const int chrome =
        kTypeBoxWidth -
        m_type->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, m_type).width();
    int widest = 0;
    for (int i = 0; i < m_type->count(); ++i)
        widest = qMax(widest, m_type->fontMetrics().horizontalAdvance(m_type->itemText(i)));
    m_type->setFixedWidth(qMax(kTypeBoxWidth, widest + 2 + chrome));
}

void LogPageWidget::SetPageSizes(const QList<int>& sizes)
{
    const QSignalBlocker quiet(m_paging); // filling the sizes is no user's choice
    m_paging->setPageNumberList(sizes);
    m_paging->setPageNumberIndex(0);
    m_paging->setCurrentPage(1);
    m_pageSize = sizes.value(0, m_pageSize);
    m_currentPage = 1;
    m_paging->hide();
}

QDateTime LogPageWidget::PeriodStart() const
{
    return m_extended ? m_calendar->cGetStartDateTime() : Earliest();
}

QDateTime LogPageWidget::PeriodEnd() const
{
    return m_extended ? m_calendar->cGetEndDateTime() : Latest();
}

void LogPageWidget::OnSearchBtnClicked()
{
    m_currentPage = 1;
    m_paging->setCurrentPage(1);
    m_query.start = PeriodStart();
    m_query.end = PeriodEnd();
    m_query.type = m_type->count() > 0 ? m_type->currentData().toInt() : 0;
    Refresh();
}

void LogPageWidget::RunQuery(const char* what)
{
    m_query.page = m_currentPage;
    m_query.pageNumber = m_pageSize;
    LOTQR_LOG(oxalog::Trace, "Search %s Page %d PageSize %d LogType %d", what, m_query.page, m_query.pageNumber,
              m_query.type);
    m_table->refreshLog(&m_query);
}

void LogPageWidget::OnCurrentPageChange(int nCurPage, int nPrePage)
{
    m_currentPage = nCurPage;
    // A page-size change that lowered the page queries through
    // OnPageNumberChange: one query, not two.
    if (m_paging->pageCount() >= nPrePage)
        Refresh();
    else
        LOTQR_LOG(oxalog::Trace, "PrePage > PageCount");
}

void LogPageWidget::OnPageNumberChange(int nPageNumber)
{
    m_pageSize = nPageNumber;
    Refresh();
}

void LogPageWidget::ShowTotal(int total)
{
    if (total > 0) {
        m_paging->setTotalNum(total);
        m_paging->show();
        return;
    }
    m_paging->hide();
    ZEVCustomMessageBox::information(this, Text("No data."), Text("Prompt"));
}

void LogPageWidget::OnSigLogUpdateError(QString strError)
{
    ZEVCustomMessageBox::error(this, strError, Text("Prompt"));
}

void LogPageWidget::OnBtnExtendClicked()
{
    m_extended = !m_extended;
    m_periodLabel->setVisible(m_extended);
    m_calendar->setVisible(m_extended);
    m_extend->setText(m_extended ? Text("Pick up") : Text("Extend"));
    m_extend->cSetIcon(QLatin1String(m_extended ? kLogUpIcon : kLogDownIcon));
    m_extend->cSetIconAlign(Qt::Alignment(kLogIconRight));
}

QString LogPageWidget::AskExportPath(const char* defaultName)
{
    return ZEVCustom::getSaveFileName(this, Text("Export Log"), QString(), QLatin1String(defaultName),
                                      Text("Log") + QStringLiteral("(*.json)"), QStringLiteral("json"),
                                      QStringList());
}
