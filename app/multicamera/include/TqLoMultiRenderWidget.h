#pragma once
// The grid of camera tiles on the run-monitoring page: the window division
// (1, 2, 4, 6 or 9 tiles) as rows and columns, one tile per camera made on
// demand, tiles put into cells (activated) and taken out (deactivated), and
// the camera-to-cell bookkeeping that the multi-camera window saves. A
// camera dragged from the device tree moves the current cell with it.
#include <QList>
#include <QMap>

#include "ZEVCustomMultiSquare.h"

class TqLoMultiOneRender;

class TqLoMultiRenderWidget : public ZEVCustomMultiSquare
{
    Q_OBJECT
public:
    using CellBindings = QMap<CeilIndex, int>;

    explicit TqLoMultiRenderWidget(QWidget* parent = nullptr);
    // Takes the tiles out of their cells, so that none keeps its device
    // callbacks once it is gone.
    ~TqLoMultiRenderWidget() override;

    int GetDivision() const { return m_division; }
    // Another count than the current one empties every cell (the tiles stay).
    void SetDivision(int count);

    // The camera's tile, made on first use; none for a negative id.
    TqLoMultiOneRender* GetTile(int nCameraID);
    TqLoMultiOneRender* FindTile(int nCameraID) const;
    // Puts the tile into the cell and activates it; a tile already in the
    // cell is taken out first.
    void PlaceWidget(const CeilIndex& index, QWidget* tile);
    void PlaceCamera(const CeilIndex& index, int nCameraID);
    void TakeOutOfCell(QWidget* tile);
    void RemoveCamera(int nCameraID);
    void DeleteTile(int nCameraID);
    void RemoveCamerasNotIn(const QList<int>& cameraIds);
    void ApplyBindings(const CellBindings& bindings);
    void CollectBindings(CellBindings& out) const;
    void DeactivateAll();
    void RetranslateTiles();

    // The tile shown in a cell, or null.
    QWidget* CellTile(const CeilIndex& index) const { return m_cells.value(index); }
    QString EmptyCellText() const { return m_emptyText; }
    QString BackgroundPicture() const { return m_picture; }

signals:
    void SigEditCamera(int nCameraID);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool doBeforeCheckCellMousePress(const CeilIndex& index) override;
    void doMouseDoubleClick(const CeilIndex& index) override;
    void OnCellsExchanged(const CeilIndex& from, const CeilIndex& to) override;
    bool isCellExchangeEnabled() const override;

private:
    static void ActivateTile(QWidget* tile, bool active);
    // The cell the tile sits in; invalid when none.
    CeilIndex CellOf(QWidget* tile) const;

    int m_division = 0;
    QString m_picture;
    QString m_emptyText;
    QMap<int, TqLoMultiOneRender*> m_tiles;
    QMap<CeilIndex, QWidget*> m_cells;
};
