#include "QImageListView.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "QImageUpdateThread.h"
#include "RecordsDevice.h"
#include "TqLoControlInterface.h"
#include "ZEVCustom.h"
#include "ZEVCustomMessageBox.h"
#include "ZevToolsImages.h"

namespace {
// How far the drag looks right (drop mark) and left (insert position).
constexpr int kDropLookAhead = 64;
const char* const kStripOkColour = "#24D12D";
const char* const kStripNgColour = "#B90017";
const char* const kStripSelectedColour = "#F76900";

QImageListView::DragRunner& Runner()
{
    static QImageListView::DragRunner runner;
    return runner;
}

int Manhattan(const QPoint& a, const QPoint& b)
{
    return (a - b).manhattanLength();
}

// Stops the strip's update thread for a change of the store and lets it go
// again afterwards; a stopped pass is not restarted.
class StoppedPass
{
public:
    explicit StoppedPass(QImageUpdateThread* thread) : m_thread(thread) { m_thread->SetStop(true); }
    ~StoppedPass() { m_thread->SetStop(false); }
    StoppedPass(const StoppedPass&) = delete;
    StoppedPass& operator=(const StoppedPass&) = delete;

private:
    QImageUpdateThread* m_thread;
};
} // namespace

void QImageListViewModel::AddImage(const QString& name, const QImage& image)
{
    Reset([&] {
        QImageListViewItem* item = m_store->CreateItem();
        item->index = QString::number(m_store->Count());
        item->name = name;
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        item->type = dot < 0 ? QString() : name.mid(dot + 1);
        item->runStatus = -1;
        item->thumbnail = image;
        m_store->AppendItem(item);
        m_store->Publish();
    });
}

void QImageListViewModel::RemoveImage(int row)
{
    Reset([&] { m_store->RemoveAt(row); });
}

void QImageListViewModel::SetRunStatus(int row, int status)
{
    QImageListViewItem* item = m_store ? m_store->ItemAt(row) : nullptr;
    if (!item)
        return;
    Reset([&] {
        item->runStatus = status;
        m_store->Publish();
    });
}

void QImageListViewModel::SetDropIndicator(int row, int side)
{
    if (!m_store)
        return;
    for (int i = 0; i < m_store->VisibleCount(); ++i)
        m_store->ItemAt(i)->dropIndicator = i == row ? side : int(QImageListViewItem::NoDropMark);
}

bool QImageListViewModel::ContainsImage(const QString& name) const
{
    for (int i = 0; m_store && i < m_store->VisibleCount(); ++i)
        if (m_store->ItemAt(i)->name == name)
            return true;
    return false;
}

QString QImageListViewModel::GetImageName(int row) const
{
    const QImageListViewItem* item = m_store ? m_store->ItemAt(row) : nullptr;
    return item ? item->name : QString();
}

QSize QImageListViewItemDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(QImageListView::kCellWidth, QImageListView::kCellHeight);
}

void QImageListViewItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    if (!index.isValid())
        return;
    const auto* item = static_cast<const QImageListViewItem*>(index.internalPointer());
    const QRect cell = option.rect;
    QRect thumbnail(QPoint(cell.left() + 4, cell.top()), QPoint(cell.right() - 5, cell.bottom() - 1));
    const QRect closeRect(QPoint(cell.right() - 29, cell.top() + 3), QPoint(cell.right() - 6, cell.top() + 26));
    if (item && item->dropIndicator != QImageListViewItem::NoDropMark) {
        painter->save();
        painter->setPen(QPen(QColor(0, 255, 0), 2));
        const int x = item->dropIndicator == QImageListViewItem::DropBefore ? thumbnail.left() - 3
                                                                           : thumbnail.right() + 5;
        painter->drawLine(x, 0, x, thumbnail.height());
        painter->restore();
    }
    painter->save();
    thumbnail.setLeft(thumbnail.left() + 2);
    if (item)
        painter->drawImage(thumbnail, item->thumbnail);
    if (item && (option.state & QStyle::State_MouseOver))
        painter->drawImage(closeRect, item->closeIcon);
    if (option.state & QStyle::State_Selected) {
        painter->setPen(QPen(QColor(QLatin1String(kStripSelectedColour)), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(thumbnail);
    }
    if (item && (item->runStatus == 0 || item->runStatus == 1)) {
        const bool ok = item->runStatus == 0;
        const QPoint at = thumbnail.topLeft();
        QPolygon tag;
        tag << at << at + QPoint(50, 0) << at + QPoint(42, 30) << at + QPoint(0, 30);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(QLatin1String(ok ? kStripOkColour : kStripNgColour)));
        painter->drawPolygon(tag);
        QFont font(QStringLiteral("Microsoft YaHei"));
        font.setPixelSize(18);
        font.setBold(true);
        painter->setFont(font);
        painter->setPen(Qt::white);
        painter->drawText(QRect(at + QPoint(8, 3), at + QPoint(49, 32)), 0,
                          ok ? QStringLiteral("OK") : QStringLiteral("NG"));
    }
    painter->restore();
}

QImageListView::QImageListView(QWidget* parent)
    : QListView(parent), ZEVCustomQssHelper(this, QStringLiteral("LO_Default")), m_store(new QImageListViewData),
      m_model(new QImageListViewModel(m_store, this)), m_thread(new QImageUpdateThread(m_store, this))
{
    setModel(m_model);
    setViewMode(QListView::IconMode);
    setIconSize(QSize(kCellWidth, kCellHeight));
    setGridSize(QSize(kCellWidth, kCellHeight));
    setSpacing(0);
    setMovement(QListView::Snap);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setItemDelegate(new QImageListViewItemDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWrapping(false);
    setFlow(QListView::LeftToRight);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setStyleSheet(
        ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/CustomScrollBar_DarkBlack_LO.qss")));
    setStyleSheet(QStringLiteral("QListView{background-color:%1;}").arg(QStringLiteral("#222429")));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    // The delete button shows on the hovered thumbnail.
    viewport()->setAttribute(Qt::WA_Hover);
    setMouseTracking(true);

    connect(m_thread, &QImageUpdateThread::SigEndThread, this, &QImageListView::onEndUpdateThread);
    connect(m_thread, &QImageUpdateThread::SigImgTotalNumChanged, this, &QImageListView::SigImgTotalNumChanged);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &QImageListView::onSelectChange);
}

bool QImageListView::event(QEvent* event)
{
    cWidgetEvent(event);
    return QListView::event(event);
}

QImageListView::~QImageListView()
{
    m_model->Detach();
    delete m_thread; // stops a running pass before the store goes
    delete m_store;
}

void QImageListView::SetDragRunner(DragRunner runner)
{
    Runner() = std::move(runner);
}

QRect QImageListView::DeleteArea(const QRect& cell)
{
    return QRect(QPoint(cell.right() - 26, cell.top() + 3), QPoint(cell.right() - 3, cell.top() + 26));
}

QImageListViewItem* QImageListView::ItemOf(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<QImageListViewItem*>(index.internalPointer()) : nullptr;
}

void QImageListView::AddImage(const QString& name, const QImage& image)
{
    StoppedPass stopped(m_thread);
    m_model->AddImage(name, image);
}

void QImageListView::ClearImages()
{
    StoppedPass stopped(m_thread);
    m_model->ClearImages();
    m_thread->ClearCache();
}

void QImageListView::ReloadImages()
{
    ClearImages();
    m_thread->Restart();
}

void QImageListView::RemoveImage(int row)
{
    StoppedPass stopped(m_thread);
    m_model->RemoveImage(row);
}

void QImageListView::SetRunStatus(int row, int status)
{
    StoppedPass stopped(m_thread);
    m_model->SetRunStatus(row, status);
}

QString QImageListView::GetImageName(int row) const
{
    return m_model->GetImageName(row);
}

bool QImageListView::ContainsImage(const QString& name) const
{
    return m_model->ContainsImage(name);
}

void QImageListView::SelectRow(int row)
{
    setCurrentIndex(m_model->index(row, 0));
}

void QImageListView::MarkRow(int row)
{
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    setCurrentIndex(m_model->index(row, 0));
    setAutoScroll(scrolls);
}

void QImageListView::onEndUpdateThread()
{
    const QImageListViewItem* current = ItemOf(currentIndex());
    m_model->Refresh();
    const int row = current ? m_store->RowOf(current) : -1;
    if (row >= 0)
        setCurrentIndex(m_model->index(row, 0));
}

void QImageListView::onSelectChange(const QItemSelection&, const QItemSelection&)
{
    QStringList names;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        if (const QImageListViewItem* item = ItemOf(index))
            names << item->name;
    emit SigSelectChange(names);
}

void QImageListView::onMouseClicked(const QModelIndex& index)
{
    emit SigMouseClicked(index.row());
}

void QImageListView::mousePressEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    m_pressPos = event->pos();
    const QModelIndex index = indexAt(m_pressPos);
    QImageListViewItem* item = ItemOf(index);
    if (!item)
        return;
    item->closeIcon = QImageListViewItem::CloseIcon(DeleteArea(visualRect(index)).contains(m_pressPos));
    viewport()->update(visualRect(index));
}

void QImageListView::mouseReleaseEvent(QMouseEvent* event)
{
    if (Manhattan(event->pos(), m_pressPos) > kClickSlop)
        return;
    const QModelIndex index = indexAt(event->pos());
    setCurrentIndex(index);
    if (index.isValid() && DeleteArea(visualRect(index)).contains(event->pos()))
        emit SigDeleteItem(index.row());
    else
        onMouseClicked(index);
}

void QImageListView::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton)
        && Manhattan(event->pos(), m_pressPos) >= QApplication::startDragDistance())
        StartDrag();
}

void QImageListView::StartDrag()
{
    m_dragRow = indexAt(m_pressPos).row();
    m_dragCurrentRow = currentIndex().row();
    const QImageListViewItem* item = m_store->ItemAt(m_dragRow);
    if (!item)
        return;
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(kDragFormat), QByteArray());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    const QPixmap picture =
        TQRInterface::pixmapFromImage(item->thumbnail.scaled(kCellWidth, kCellHeight, Qt::IgnoreAspectRatio));
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    m_ownDrag = true;
    if (Runner())
        Runner()(drag);
    else
        drag->exec(Qt::MoveAction);
    m_ownDrag = false;
}

void QImageListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!m_ownDrag) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void QImageListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!m_ownDrag) {
        event->ignore();
        return;
    }
    const QPoint p = event->pos();
    MarkDrop(p);
    const int last = m_model->rowCount() - 1;
    if (p.x() < kDropLookAhead) {
        m_insertPos = 1;
    } else {
        int h = indexAt(p - QPoint(kDropLookAhead, 0)).row();
        if (h == -1)
            h = last;
        else if (p.x() < m_pressPos.x())
            ++h; // dragging leftwards
        m_insertPos = qMin(h, last) + 1;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void QImageListView::MarkDrop(const QPoint& p)
{
    const int last = m_model->rowCount() - 1;
    const int a = indexAt(p).row();
    const int b = indexAt(p + QPoint(kDropLookAhead, 0)).row();
    int row = a;
    int side = QImageListViewItem::DropBefore;
    if (a < 0) {
        row = last;
        side = QImageListViewItem::DropAfter;
    } else if (b >= 0 && b != a) {
        row = b;
    } else if (a == last && b < 0) {
        side = QImageListViewItem::DropAfter;
    }
    if (row != m_markedRow || row == last) {
        m_markedRow = row;
        m_model->SetDropIndicator(row, side);
        viewport()->update();
    }
}

void QImageListView::ClearDropMarks()
{
    m_markedRow = -1;
    m_model->SetDropIndicator(-1, QImageListViewItem::NoDropMark);
    viewport()->update();
}

void QImageListView::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_insertPos = -1;
    ClearDropMarks();
    event->accept();
}

void QImageListView::dropEvent(QDropEvent* event)
{
    if (!m_ownDrag) {
        event->ignore();
        return;
    }
    ClearDropMarks();
    if (m_insertPos < 1 || m_insertPos == m_dragRow + 1)
        return; // it stays where it is
    if (!MoveOnCamera())
        return;
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

bool QImageListView::MoveOnCamera()
{
    TqLoControlInterface* control = records::CurrentControl();
    if (!control)
        return false;
    if (!control->ChangeTestImagePos(m_dragRow + 1, m_insertPos)) {
        ZEVCustomMessageBox::error(this, tr("Change image position failed."), tr("Prompt"), 1);
        return false;
    }
    {
        StoppedPass stopped(m_thread);
        m_store->MoveItem(m_dragRow, m_insertPos - 1, m_store->ItemAt(m_dragRow));
    }
    if (m_dragCurrentRow == m_dragRow)
        setCurrentIndex(m_model->index(m_insertPos - 1, 0));
    viewport()->update();
    return true;
}
