#include "TqLoMultiFrameLayout.h"

#include <QDataStream>
#include <QDragMoveEvent>
#include <QMimeData>

#include "CFrameLayoutOneWidget.h"
#include "MultiDivisionGrid.h"
#include "TqLoDeviceTree.h"

namespace {

bool CarriesCamera(const QMimeData* mime)
{
    return mime && mime->hasFormat(QLatin1String(TQR_DRAG_TREE_WIDGET_FORMAT));
}

// Label state under which the widget library shows a cell's own widget.
constexpr int kCellLabelState = 2;

} // namespace

TqLoMultiFrameLayout::TqLoMultiFrameLayout(QWidget* parent) : ZEVCustomMultiSquare(parent)
{
    setMouseTracking(true);
    setShowBackgroundRect(false);
    cSetStyleSelector(QStringLiteral("LO_MultiCameraMng"));
}

void TqLoMultiFrameLayout::SetDivision(int count)
{
    if (count == m_division)
        return;
    m_division = count;
    beginResetFrame();
    const MultiDivisionGrid shape = MultiDivisionGridOf(count);
    setRowAndColumn(shape.rows, shape.columns);
    endResetFrame();
    for (const CeilIndex& index : ceilIndexs()) {
        CFrameLayoutOneWidget*& cell = m_cells[index];
        if (!cell)
            cell = new CFrameLayoutOneWidget(this);
        cell->Clear();
        cell->SetDivision(count);
        setCentralWidget(index, cell, kCellLabelState);
    }
    setAllCellWidgetVisible(true);
}

void TqLoMultiFrameLayout::ShowLayout(const QMap<CeilIndex, CAMERA_CELL_INFO>& layout)
{
    for (auto it = m_cells.constBegin(); it != m_cells.constEnd(); ++it) {
        CFrameLayoutOneWidget* cell = it.value();
        if (!layout.contains(it.key())) {
            cell->Clear();
            continue;
        }
        const CAMERA_CELL_INFO& info = layout[it.key()];
        cell->SetCameraId(info.nCameraID);
        cell->SetName(info.strName);
    }
}

void TqLoMultiFrameLayout::GetLayout(QMap<CeilIndex, int>& layout) const
{
    // A camera left in a cell that a smaller division hides is not planned:
    // bound to no visible cell, it would stream while nobody sees it.
    for (const CeilIndex& index : ceilIndexs()) {
        const CFrameLayoutOneWidget* cell = m_cells.value(index);
        if (cell && cell->CameraId() != -1)
            layout.insert(index, cell->CameraId());
    }
}

ZEVCustomMultiSquare::CeilIndex TqLoMultiFrameLayout::FindCell(int nCameraID) const
{
    for (auto it = m_cells.constBegin(); it != m_cells.constEnd(); ++it)
        if (it.value()->CameraId() == nCameraID)
            return it.key();
    return {};
}

void TqLoMultiFrameLayout::RemoveCamera(int nCameraID)
{
    const CeilIndex index = FindCell(nCameraID);
    if (index.isValid())
        m_cells[index]->SetCameraId(-1);
}

void TqLoMultiFrameLayout::dragEnterEvent(QDragEnterEvent* event)
{
    if (CarriesCamera(event->mimeData()))
        event->accept();
    else
        ZEVCustomMultiSquare::dragEnterEvent(event);
}

void TqLoMultiFrameLayout::dragMoveEvent(QDragMoveEvent* event)
{
    if (!CarriesCamera(event->mimeData())) {
        ZEVCustomMultiSquare::dragMoveEvent(event);
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const CeilIndex index = indexOf(mapToGlobal(event->pos()));
    if (index != currentIndex())
        setCurrentIndex(index);
}

void TqLoMultiFrameLayout::dragLeaveEvent(QDragLeaveEvent* event)
{
    ZEVCustomMultiSquare::dragLeaveEvent(event);
}

void TqLoMultiFrameLayout::dropEvent(QDropEvent* event)
{
    if (!CarriesCamera(event->mimeData())) {
        ZEVCustomMultiSquare::dropEvent(event);
        return;
    }
    const CeilIndex target = indexOf(mapToGlobal(event->pos()));
    CFrameLayoutOneWidget* cell = m_cells.value(target);
    if (!target.isValid() || !cell || !ceilIndexs().contains(target)) {
        event->ignore();
        return;
    }
    QDataStream in(event->mimeData()->data(QLatin1String(TQR_DRAG_TREE_WIDGET_FORMAT)));
    qint32 cameraId = -1;
    QString text;
    in >> cameraId >> text;
    if (in.status() != QDataStream::Ok || cameraId < 0) {
        event->ignore();
        return;
    }
    if (cell->CameraId() != cameraId) {
        for (auto it = m_cells.constBegin(); it != m_cells.constEnd(); ++it) {
            if (it.key() != target && it.value()->CameraId() == cameraId) {
                it.value()->SetCameraId(-1);
                break;
            }
        }
        cell->SetCameraId(cameraId);
        cell->SetName(text);
    }
    event->acceptProposedAction();
}

void TqLoMultiFrameLayout::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        for (CFrameLayoutOneWidget* cell : qAsConst(m_cells))
            cell->RetranslateUi();
    ZEVCustomMultiSquare::changeEvent(event);
}

void TqLoMultiFrameLayout::OnCellsExchanged(const CeilIndex& from, const CeilIndex& to)
{
    if (!from.isValid() || !to.isValid() || from == to)
        return;
    // The base has already moved the two cell widgets, each with its camera
    // and name: the cells' records follow their widgets.
    CFrameLayoutOneWidget* atFrom = m_cells.value(from);
    CFrameLayoutOneWidget* atTo = m_cells.value(to);
    if (!atFrom || !atTo)
        return;
    m_cells[from] = atTo;
    m_cells[to] = atFrom;
}
