#include "LogTableView.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>

#include "LogTableData.h"
#include "LogTableViewModel.h"
#include "LogUpdateThread.h"
#include "ZEVCustom.h"
#include "ZEVCustomSortHeaderView.h"

namespace {
constexpr int kSortColumn = LogTableViewModel::ColumnTime;
constexpr int kColumnWidths[LogTableViewModel::ColumnCount] = {70, 100, 160, 438};
constexpr int kEmptyTextPixelSize = 14;
constexpr int kEmptyTextHeight = 20;
const char* const kEmptyTextColour = "#B3B3B3";
const char* const kTableAppendQss = ":/Client/QSS/LogViewALtColorAppend.qss";
const char* const kScrollBarQss = ":/Client/QSS/CustomScrollBar_GrayWhite_LO.qss";
const char* const kHeaderQss = ":/Client/QSS/LogHeaderAppend.qss";
} // namespace

LogTableView::LogTableView(QWidget* parent, int nType)
    : QTableView(parent), ZEVCustomQssHelper(this), m_data(new LogTableData)
{
    m_model = new LogTableViewModel(m_data, this);
    m_thread = new LogUpdateThread(nType, m_data, this);
    setModel(m_model);
    initView();
    connect(m_header, &ZEVCustomSortHeaderView::SigSortByColumn, this, &LogTableView::onSortTableWidget);
    connect(m_thread, &LogUpdateThread::SigEndThread, this, &LogTableView::onEndUpdateThread);
    connect(m_thread, &LogUpdateThread::SigLogTotalNumChanged, this, &LogTableView::SigLogTotalNumChanged);
    setAlternatingRowColors(true);
}

bool LogTableView::event(QEvent* event)
{
    cWidgetEvent(event);
    return QTableView::event(event);
}

LogTableView::~LogTableView()
{
    m_model->detachData();
    delete m_thread; // stops and waits before the data goes
    delete m_data;
}

void LogTableView::initView()
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    m_header = new ZEVCustomSortHeaderView(Qt::Horizontal, this);
    setHorizontalHeader(m_header);
    m_header->setFixedHeight(kHeaderHeight);
    m_header->enableSort(kSortColumn, true);
    m_header->setSortRule(kSortColumn, false);
    m_header->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    verticalHeader()->hide();
    setWordWrap(false);

    setStyleSheet(ZEVCustom::styleSheet(ZEVCustom::Table) + ZEVCustom::readFileContent(QLatin1String(kTableAppendQss)));
    verticalScrollBar()->setStyleSheet(ZEVCustom::readFileContent(QLatin1String(kScrollBarQss)));
    m_header->setStyleSheet(ZEVCustom::readFileContent(QLatin1String(kHeaderQss)));

    for (int column = 0; column < LogTableViewModel::ColumnCount; ++column)
        setColumnWidth(column, kColumnWidths[column]);
    m_header->setSectionResizeMode(LogTableViewModel::ColumnEvent, QHeaderView::Stretch);
    m_header->showSortIcon(kSortColumn);
}

void LogTableView::stretchLastVisibleColumn()
{
    int last = LogTableViewModel::ColumnType;
    for (int column = LogTableViewModel::ColumnType; column < LogTableViewModel::ColumnCount; ++column) {
        if (isColumnHidden(column))
            continue;
        m_header->setSectionResizeMode(column, QHeaderView::Interactive);
        last = column;
    }
    m_header->setSectionResizeMode(last, QHeaderView::Stretch);
}

void LogTableView::refreshLog(const TqLoControlInterface::LogQuery* query)
{
    onClearLog();
    m_thread->setLogQuery(query);
    m_thread->restart();
}

void LogTableView::onClearLog()
{
    m_thread->setStopRunning(true);
    m_model->clearData();
    m_thread->setStopRunning(false);
}

void LogTableView::onEndUpdateThread(int nThreadType, bool bResult, QString strError)
{
    Q_UNUSED(nThreadType);
    if (!bResult) {
        emit SigLogUpdateError(strError);
        return;
    }
    const QModelIndex current = currentIndex();
    const auto* item = current.isValid() ? static_cast<const LogTableItem*>(current.internalPointer()) : nullptr;
    m_model->refreshData();
    FitTimeColumn();
    const int row = item ? m_data->indexOf(item) : -1;
    if (row >= 0)
        setCurrentIndex(m_model->index(row, current.column()));
}

void LogTableView::onSortTableWidget(int nColumn, bool bAscending)
{
    Q_UNUSED(nColumn); // rows are ordered by arrival whatever the column
    m_model->sortData(bAscending);
}

void LogTableView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (m_model->rowCount() > 0)
        return;
    const QPixmap picture{QString::fromLatin1(kEmptyPicture)};
    QPainter painter(viewport());
    const int x = (viewport()->width() - picture.width()) / 2;
    painter.drawPixmap(x, kEmptyPictureTop, picture);
    QFont font(ZEVCustom::globalFontFamily());
    font.setPixelSize(kEmptyTextPixelSize);
    painter.setFont(font);
    QPalette palette;
    palette.setColor(QPalette::WindowText, QColor(QLatin1String(kEmptyTextColour)));
    const QRect text(QPoint(x, picture.height() + kEmptyPictureTop),
                     QPoint(x + picture.width() - 1, picture.height() + kEmptyPictureTop + kEmptyTextHeight - 1));
    style()->drawItemText(&painter, text, Qt::AlignCenter, palette, true, tr("Content is null"),
                          QPalette::WindowText);
}

void LogTableView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        cLanguageChange();
        m_model->retranslateHeader();
    }
    QTableView::changeEvent(event);
}

void LogTableView::FitTimeColumn()
{
    // As the rows draw their times (the software log's have milliseconds),
    // never narrower than the usual width.
    setColumnWidth(LogTableViewModel::ColumnTime,
                   qMax(kColumnWidths[LogTableViewModel::ColumnTime], sizeHintForColumn(LogTableViewModel::ColumnTime)));
}
