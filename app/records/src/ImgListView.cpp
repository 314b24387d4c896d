#include "ImgListView.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QScrollBar>
#include <QToolTip>

#include "ImgListViewData.h"
#include "ImgUpdateThread.h"
#include "ZEVCustom.h"
#include "ZevToolsImages.h"

namespace {
constexpr int kCellWidth = 174;
constexpr int kCellHeight = 112;
constexpr int kGridWidth = 186;
constexpr int kGridHeight = 124;
constexpr int kBandHeight = 30;
constexpr int kTagWidth = 50;
constexpr int kTextLeft = 58;
constexpr int kMarkSize = 20;
const char* const kOkColour = "#24D12D";
const char* const kNgColour = "#B90017";
const char* const kSelectedColour = "#F76900";
} // namespace

ImgListViewItemDelegate::ImgListViewItemDelegate(QObject* parent)
    : QAbstractItemDelegate(parent), m_selectionMark(QStringLiteral(":/Client/TqSmartCamClient/checked_medium.png"))
{
}

QSize ImgListViewItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(kCellWidth, kCellHeight);
}

void ImgListViewItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const auto* item = index.isValid() ? static_cast<const ImgListViewItem*>(index.internalPointer()) : nullptr;
    if (!item)
        return;
    const QRect r = option.rect.adjusted(1, 1, -1, -1);
    const QRect band(QPoint(r.left(), r.bottom() - (kBandHeight - 1)), r.bottomRight());
    QPolygon tag;
    tag << QPoint(band.left(), band.bottom() + 1) << band.topLeft() << QPoint(band.left() + kTagWidth, band.top())
        << QPoint(band.left() + 40, band.top() + kBandHeight);
    const QRect tagText(QPoint(band.left(), band.top()), QPoint(band.left() + 39, band.top() + 29));
    const QRect nameRect(QPoint(band.left() + kTextLeft, band.top()), QPoint(band.right(), band.top() + 14));
    const QRect dateRect(QPoint(band.left() + kTextLeft, band.top() + 15), QPoint(band.right(), band.top() + 29));
    const QString name = painter->fontMetrics().elidedText(item->name, Qt::ElideRight, nameRect.width());

    QFont tagFont(ZEVCustom::globalFontFamily());
    tagFont.setPixelSize(18);
    tagFont.setWeight(QFont::Bold);
    QFont textFont(ZEVCustom::globalFontFamily());
    textFont.setPixelSize(10);

    painter->save();
    painter->drawImage(r, item->thumbnail);
    painter->fillRect(band, QColor(0, 0, 0, 100));
    QString verdict;
    if (item->runStatus == QLatin1String("0") || item->runStatus == QLatin1String("1")) {
        const bool ok = item->runStatus == QLatin1String("0");
        QPainterPath path;
        path.addPolygon(tag);
        path.closeSubpath();
        painter->fillPath(path, QColor(QLatin1String(ok ? kOkColour : kNgColour)));
        verdict = ok ? QStringLiteral("OK") : QStringLiteral("NG");
    }
    painter->setPen(Qt::white);
    painter->setFont(tagFont);
    painter->drawText(tagText, Qt::AlignCenter, verdict);
    painter->setFont(textFont);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter, name);
    painter->drawText(dateRect, Qt::AlignLeft | Qt::AlignVCenter, item->date);
    if (option.state & QStyle::State_Selected) {
        painter->setPen(QPen(QColor(QLatin1String(kSelectedColour)), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r);
        painter->drawPixmap(QRect(r.right() - (kMarkSize - 1), r.top(), kMarkSize, kMarkSize), m_selectionMark);
    }
    painter->restore();
}

ImgListView::ImgListView(QWidget* parent, int type, QAbstractItemView::SelectionMode selectionMode)
    : QListView(parent), m_store(new ImgListViewData), m_model(new ImgListViewModel(m_store, this)),
      m_thread(new ImgUpdateThread(type, m_store, this))
{
    setModel(m_model);
    setDragEnabled(false);
    setMovement(QListView::Static);
    setAcceptDrops(false);
    setViewMode(QListView::IconMode);
    setIconSize(QSize(kCellWidth, kCellHeight));
    setGridSize(QSize(kGridWidth, kGridHeight));
    setContentsMargins(0, 0, 0, 0);
    setUniformItemSizes(true);
    setItemDelegate(new ImgListViewItemDelegate(this));
    setSelectionMode(selectionMode);
    setResizeMode(QListView::Adjust);
    verticalScrollBar()->setStyleSheet(ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/CustomScrollBar_GrayWhite_LO.qss")));
    setStyleSheet(QStringLiteral("QListView{border:0px;}"));

    connect(m_thread, &ImgUpdateThread::SigEndThread, this, &ImgListView::onEndUpdateThread);
    connect(m_thread, &ImgUpdateThread::SigImgTotalNumChanged, this, &ImgListView::SigImgTotalNumChanged);
    ConnectSelection(true);
    connect(this, &QListView::doubleClicked, this, &ImgListView::onDoubleClicked);
    connect(this, &QListView::clicked, this, &ImgListView::onClicked);
    setMouseTracking(true);
}

ImgListView::~ImgListView()
{
    m_model->Detach();
    delete m_thread; // stops a running pass before the store goes
    delete m_store;
}

void ImgListView::ConnectSelection(bool on)
{
    if (on)
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ImgListView::onSelectChange);
    else
        disconnect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ImgListView::onSelectChange);
}

const ImgListViewItem* ImgListView::ItemOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<const ImgListViewItem*>(index.internalPointer()) : nullptr;
}

void ImgListView::QueryImages(const TqLoControlInterface::ImageQuery& query)
{
    m_thread->SetStop(true);
    m_model->ClearImages();
    m_thread->SetStop(false);
    if (query.page <= 0)
        return;
    m_thread->SetQuery(query);
    m_thread->Restart();
}

void ImgListView::onClearImg()
{
    m_thread->SetStop(true);
    m_model->ClearImages();
    m_thread->SetStop(false);
}

void ImgListView::SetSelectAll(bool on)
{
    m_selectAll = on;
    if (on)
        selectAll();
    else
        clearSelection();
}

void ImgListView::SetSelection(const QMap<QString, bool>& selection)
{
    ConnectSelection(false);
    for (int row = 0; row < m_store->Count(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        const ImgListViewItem* item = ItemOf(index);
        if (!item || !selection.contains(item->name))
            continue;
        selectionModel()->select(index, selection.value(item->name) ? QItemSelectionModel::Select
                                                                     : QItemSelectionModel::Deselect);
    }
    ConnectSelection(true);
}

QStringList ImgListView::GetImageNames() const
{
    QStringList names;
    // The shown rows are the GUI thread's own; the window count is the update thread's.
    for (int row = 0; row < m_store->VisibleCount(); ++row)
        if (const ImgListViewItem* item = m_store->ItemAt(row))
            names << item->name;
    return names;
}

int ImgListView::ImageCount() const
{
    return m_store->Count();
}

void ImgListView::onEndUpdateThread(int, bool bResult, QString strError)
{
    if (bResult) {
        const ImgListViewItem* current = ItemOf(currentIndex());
        const int column = currentIndex().column();
        m_model->Refresh();
        const int row = current ? m_store->RowOf(current) : -1;
        if (row >= 0)
            setCurrentIndex(m_model->index(row, column));
        if (m_selectAll)
            selectAll();
    }
    emit SigImgUpdateFinished(bResult, strError);
}

void ImgListView::onSelectChange(const QItemSelection&, const QItemSelection&)
{
    QStringList names;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        if (const ImgListViewItem* item = ItemOf(index))
            names << item->name;
    emit SigSelectChange(names);
}

void ImgListView::onDoubleClicked(const QModelIndex& index)
{
    if (const ImgListViewItem* item = ItemOf(index))
        emit SigDoubleClicked(TQRInterface::pixmapFromImage(item->thumbnail));
}

void ImgListView::onClicked(const QModelIndex& index)
{
    if (const ImgListViewItem* item = ItemOf(index))
        emit SigItemClicked(item->name, selectionModel()->isSelected(index));
}

void ImgListView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_model->rowCount() == 0) {
        setToolTip(QString());
        return;
    }
    QWidget::mouseMoveEvent(event);
    const ImgListViewItem* item = ItemOf(indexAt(event->pos()));
    setToolTip(item ? item->name : QString());
}
