#include "TqLoMultiRenderWidget.h"

#include <QDragMoveEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "AppGlobals.h"
#include "MultiDivisionGrid.h"
#include "TqLoDeviceTree.h"
#include "TqLoMultiOneRender.h"

TqLoMultiRenderWidget::TqLoMultiRenderWidget(QWidget* parent) : ZEVCustomMultiSquare(parent)
{
    cSetStyleSelector(QStringLiteral("LO_MultiClient"));
    m_emptyText = tr("No camera.");
    SetDivision(GetMultiFrameCount());
    setShowBackgroundRect(false);
}

TqLoMultiRenderWidget::~TqLoMultiRenderWidget()
{
    DeactivateAll();
}

void TqLoMultiRenderWidget::ActivateTile(QWidget* tile, bool active)
{
    if (auto* render = qobject_cast<TqLoMultiOneRender*>(tile))
        render->Activate(active);
}

void TqLoMultiRenderWidget::SetDivision(int count)
{
    if (count == m_division)
        return;
    m_division = count;
    beginResetFrame();
    for (QWidget* tile : qAsConst(m_cells))
        ActivateTile(tile, false);
    m_cells.clear();
    m_picture = count == 1 ? QStringLiteral(":/Client/MultiCamera/icon_camera_not_one.png")
                           : QStringLiteral(":/Client/MultiCamera/icon_camera_not.png");
    const MultiDivisionGrid shape = MultiDivisionGridOf(count);
    setRowAndColumn(shape.rows, shape.columns);
    endResetFrame(true);
    setBackgroundInfo(m_picture, m_emptyText);
    setAllCellWidgetVisible(true);
}

TqLoMultiOneRender* TqLoMultiRenderWidget::GetTile(int nCameraID)
{
    if (nCameraID < 0)
        return nullptr;
    if (TqLoMultiOneRender* tile = m_tiles.value(nCameraID))
        return tile;
    auto* tile = new TqLoMultiOneRender(nCameraID, this);
    tile->hide();
    m_tiles.insert(nCameraID, tile);
    connect(tile, &TqLoMultiOneRender::SigEditCamera, this, &TqLoMultiRenderWidget::SigEditCamera);
    return tile;
}

TqLoMultiOneRender* TqLoMultiRenderWidget::FindTile(int nCameraID) const
{
    return m_tiles.value(nCameraID);
}

ZEVCustomMultiSquare::CeilIndex TqLoMultiRenderWidget::CellOf(QWidget* tile) const
{
    for (auto it = m_cells.constBegin(); it != m_cells.constEnd(); ++it)
        if (it.value() == tile)
            return it.key();
    return {};
}

void TqLoMultiRenderWidget::PlaceWidget(const CeilIndex& index, QWidget* tile)
{
    if (!tile || !ceilIndexs().contains(index))
        return;
    if (m_cells.value(index) != tile) {
        // A tile left in no cell as far as the grid knows would keep its
        // device callbacks: the one in the cell goes out first.
        if (QWidget* other = m_cells.value(index))
            TakeOutOfCell(other);
        TakeOutOfCell(tile);
        m_cells.insert(index, tile);
        setCentralWidget(index, tile, 2);
    }
    ActivateTile(tile, true);
}

void TqLoMultiRenderWidget::PlaceCamera(const CeilIndex& index, int nCameraID)
{
    PlaceWidget(index, GetTile(nCameraID));
}

void TqLoMultiRenderWidget::TakeOutOfCell(QWidget* tile)
{
    if (!tile)
        return;
    const CeilIndex index = CellOf(tile);
    if (!index.isValid())
        return;
    ActivateTile(tile, false);
    m_cells.remove(index);
    removeCentralWidget(tile);
}

void TqLoMultiRenderWidget::RemoveCamera(int nCameraID)
{
    TqLoMultiOneRender* tile = m_tiles.value(nCameraID);
    if (!tile)
        return;
    TakeOutOfCell(tile);
    m_tiles.remove(nCameraID);
    delete tile;
}

void TqLoMultiRenderWidget::DeleteTile(int nCameraID)
{
    RemoveCamera(nCameraID);
}

void TqLoMultiRenderWidget::RemoveCamerasNotIn(const QList<int>& cameraIds)
{
    const QMap<CeilIndex, QWidget*> cells = m_cells;
    for (QWidget* cell : cells) {
        auto* tile = qobject_cast<TqLoMultiOneRender*>(cell);
        if (tile && !cameraIds.contains(tile->GetCameraId()))
            RemoveCamera(tile->GetCameraId());
    }
    const int count = GetMultiFrameCount();
    SetDivision(count == 0 ? 1 : count);
}

void TqLoMultiRenderWidget::ApplyBindings(const CellBindings& bindings)
{
    for (const CeilIndex& index : ceilIndexs()) {
        if (bindings.contains(index))
            PlaceCamera(index, bindings.value(index));
        else if (QWidget* tile = m_cells.value(index))
            TakeOutOfCell(tile);
    }
}

void TqLoMultiRenderWidget::CollectBindings(CellBindings& out) const
{
    for (auto it = m_cells.constBegin(); it != m_cells.constEnd(); ++it)
        if (auto* tile = qobject_cast<TqLoMultiOneRender*>(it.value()))
            out[it.key()] = tile->GetCameraId();
}

void TqLoMultiRenderWidget::DeactivateAll()
{
    for (QWidget* tile : qAsConst(m_cells))
        ActivateTile(tile, false);
}

void TqLoMultiRenderWidget::RetranslateTiles()
{
    for (QWidget* cell : qAsConst(m_cells))
        if (auto* tile = qobject_cast<TqLoMultiOneRender*>(cell))
            tile->Retranslate();
}

void TqLoMultiRenderWidget::OnCellsExchanged(const CeilIndex& from, const CeilIndex& to)
{
    if (!from.isValid() || !to.isValid() || from == to)
        return;
    QWidget* atFrom = m_cells.take(from);
    QWidget* atTo = m_cells.take(to);
    if (atTo)
        m_cells.insert(from, atTo);
    if (atFrom)
        m_cells.insert(to, atFrom);
}

bool TqLoMultiRenderWidget::isCellExchangeEnabled() const
{
    return true;
}

bool TqLoMultiRenderWidget::doBeforeCheckCellMousePress(const CeilIndex&)
{
    return true;
}

void TqLoMultiRenderWidget::doMouseDoubleClick(const CeilIndex&) {}

void TqLoMultiRenderWidget::contextMenuEvent(QContextMenuEvent*) {}

void TqLoMultiRenderWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QLatin1String(TQR_DRAG_TREE_WIDGET_FORMAT)))
        event->accept();
    else
        ZEVCustomMultiSquare::dragEnterEvent(event);
}

void TqLoMultiRenderWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(TQR_DRAG_TREE_WIDGET_FORMAT))) {
        ZEVCustomMultiSquare::dragMoveEvent(event);
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const CeilIndex index = indexOf(mapToGlobal(event->pos()));
    if (index != currentIndex())
        setCurrentIndex(index);
}

void TqLoMultiRenderWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_emptyText = tr("No camera.");
        setBackgroundInfo(m_picture, m_emptyText);
    }
    ZEVCustomMultiSquare::changeEvent(event);
}

bool TqLoMultiRenderWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        ZEVCustomMultiSquare::resizeEvent(nullptr);
    else if (event->type() == QEvent::KeyPress)
        QWidget::keyPressEvent(static_cast<QKeyEvent*>(event));
    return ZEVCustomMultiSquare::eventFilter(watched, event);
}
