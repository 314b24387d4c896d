#pragma once
// A grid of rows x columns that shows caller-supplied client widgets as
// squares over rectangles of cells and fills every other cell with an empty
// one. Each cell is a framed container with a translucent tool bar (a title
// and two icon buttons) along its top. A press focuses a cell (in edit state
// it toggles the cell); button clicks and double clicks report the square's
// id. The frame owns its cells and tool bars, never the client widgets.
#include <QList>
#include <QRect>
#include <QWidget>

#include "BXRRenderWidgetExport.h"

class QGridLayout;
class QHBoxLayout;
class SquareWidgetToolBar;

class BXR_RENDERWIDGET_EXPORT MultiSquareWidgetFrame : public QWidget {
    Q_OBJECT
public:
    struct SINGLE_SQUARE_INFO {
        int nID = 0;
        // The cells covered: x the first row, y the first column, width the
        // number of rows, height the number of columns.
        QRect rect;
        QWidget* pWidget = nullptr;  // not owned; may be null
    };

    // Throws std::bad_alloc when the grid cannot be made.
    explicit MultiSquareWidgetFrame(QWidget* parent = nullptr);
    ~MultiSquareWidgetFrame() override;

    // Both at least 2; returns 0, or 8961 and keeps the size.
    int SetSquareSize(int nRows, int nCols);
    // 8961 for a rectangle outside the grid or over another square; 0 without
    // change for a client widget that a square already shows.
    int SetSquareInfo(const SINGLE_SQUARE_INFO& info);
    // Removes the first square showing the widget; 8961 when none does.
    int RemoveSquareWidget(QWidget* pWidget);
    void ClearSquareWidgets();
    QWidget* GetWidgetByID(int nID) const;
    QWidget* GetFocusedWidget() const;
    void SetEditState(bool bEdit);

    // Bit 0 of nBtnType is button 1, bit 1 button 2; icons are the normal,
    // hover-and-pressed and disabled pictures. Acts on every tool bar made so far.
    void SetBtnIcon(int nBtnType, const QStringList& icons);
    // These act on the first tool bar showing square nID.
    void SetBtnVisible(int nID, int nBtnType, bool bVisible);
    void SetToolBarTitle(int nID, const QString& title);
    void SetToolBarVisible(int nID, bool bVisible);

signals:
    void SigBtnClicked(int nID, int nBtnType);
    void SigMouseDoubleClicked(int nID);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct CellEntry {
        QWidget* container = nullptr;
        QWidget* client = nullptr;
        SquareWidgetToolBar* toolBar = nullptr;
        int id = -1;  // -1 for an empty cell
        QRect rect;
        bool focused = false;
    };

    bool Init();
    void UpdateLayout();
    void AddPooledCell();
    SquareWidgetToolBar* ToolBarOf(int nID) const;

    int m_rows = 1;
    int m_columns = 1;
    bool m_editState = false;
    QList<SINGLE_SQUARE_INFO> m_squares;
    // The cell pool, index for index; it only grows, spare cells stay hidden.
    QList<QWidget*> m_containers;
    QList<QHBoxLayout*> m_cellLayouts;
    QList<SquareWidgetToolBar*> m_toolBars;
    QGridLayout* m_grid = nullptr;
    QList<CellEntry> m_cells;
};
