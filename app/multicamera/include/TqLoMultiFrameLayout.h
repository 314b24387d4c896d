#pragma once
// The small grid of the camera-management dialog on which the operator plans
// the multi-camera view: 1, 2, 4, 6 or 9 cells, cameras dragged in from the
// device tree ("TQRDragTreeWidgetFormat"), cells exchanged by dragging one
// onto another and emptied by their "Stop Monitoring" button. A camera sits
// in at most one cell. Only the cells of the current division count.
#include <QMap>
#include <QString>

#include "ZEVCustomMultiSquare.h"

class CFrameLayoutOneWidget;

struct CAMERA_CELL_INFO {
    int nCameraID = 0;
    QString strName;
};

class TqLoMultiFrameLayout : public ZEVCustomMultiSquare
{
public:
    explicit TqLoMultiFrameLayout(QWidget* parent = nullptr);

    // Another count than the current one empties every cell of the new division.
    void SetDivision(int count);
    int GetDivision() const { return m_division; }
    // Every cell takes the camera the map gives its index, or none.
    void ShowLayout(const QMap<CeilIndex, CAMERA_CELL_INFO>& layout);
    // The cells of the current division that show a camera.
    void GetLayout(QMap<CeilIndex, int>& layout) const;
    // Empties the cell that shows the camera, if any.
    void RemoveCamera(int nCameraID);

    // The cell widget of an index, null before that cell was first shown.
    CFrameLayoutOneWidget* Cell(const CeilIndex& index) const { return m_cells.value(index); }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    void OnCellsExchanged(const CeilIndex& from, const CeilIndex& to) override;
    bool isCellExchangeEnabled() const override { return true; }

private:
    // The first cell in key order that shows the camera; invalid when none.
    CeilIndex FindCell(int nCameraID) const;

    int m_division = 0;
    QMap<CeilIndex, CFrameLayoutOneWidget*> m_cells;
};
