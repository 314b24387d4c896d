#pragma once
// A grid of cells, each empty (showing a picture and a text) or showing one
// widget. The user selects a cell by pressing it and exchanges two cells by
// dragging one onto the other: the base moves the two widgets and then calls
// OnCellsExchanged, so a subclass only brings its own records in line.
#include <QMap>
#include <QPointer>

#include "ZEVCustomWidget.h"

class ZEVCustomMultiSquare : public ZEVCustomWidget
{
    Q_OBJECT
public:
    struct CeilIndex
    {
        int row = -1;
        int column = -1;
        int extra1 = -1;
        int extra2 = -1;

        CeilIndex() = default;
        CeilIndex(int r, int c, int e1 = -1, int e2 = -1) : row(r), column(c), extra1(e1), extra2(e2) {}
        bool isValid() const { return row >= 0 && column >= 0; }
        bool operator==(const CeilIndex& o) const
        {
            return row == o.row && column == o.column && extra1 == o.extra1 && extra2 == o.extra2;
        }
        bool operator!=(const CeilIndex& o) const { return !(*this == o); }
        bool operator<(const CeilIndex& o) const
        {
            if (row != o.row) return row < o.row;
            if (column != o.column) return column < o.column;
            if (extra1 != o.extra1) return extra1 < o.extra1;
            return extra2 < o.extra2;
        }
    };

    explicit ZEVCustomMultiSquare(QWidget* parent = nullptr);

    // Layout changes go between these two; the end drops widgets of cells
    // that no longer exist (hidden, not deleted) and lays the grid out.
    void beginResetFrame();
    void endResetFrame(bool relayout = true);
    void setRowAndColumn(int rows, int columns);
    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    QList<CeilIndex> ceilIndexs() const;

    void setCentralWidget(const CeilIndex& index, QWidget* widget, int labelState = 0);
    void removeCentralWidget(QWidget* widget);
    QWidget* centralWidget(const CeilIndex& index) const;
    int labelState(const CeilIndex& index) const { return m_labelStates.value(index, 0); }
    void setAllCellWidgetVisible(bool visible);
    void setBackgroundInfo(const QString& picture, const QString& text);
    void setShowBackgroundRect(bool show);

    // The cell under a point in global coordinates; invalid when none.
    CeilIndex indexOf(const QPoint& globalPos) const;
    CeilIndex currentIndex() const { return m_current; }
    void setCurrentIndex(const CeilIndex& index);
    QRect cellRect(const CeilIndex& index) const;

protected:
    // Asked before a press selects a cell (and may start a drag); true allows it.
    virtual bool doBeforeCheckCellMousePress(const CeilIndex& index);
    virtual void doMouseDoubleClick(const CeilIndex& index);
    virtual void OnCellsExchanged(const CeilIndex& from, const CeilIndex& to) = 0;
    // Whether the user may drag cells onto each other.
    virtual bool isCellExchangeEnabled() const = 0;

    // Moves the widgets of two cells and tells the subclass.
    void exchangeCells(const CeilIndex& from, const CeilIndex& to);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();
    void pressCell(const CeilIndex& index, const QPoint& globalPos);
    void startDrag(const CeilIndex& index);
    CeilIndex indexOfWidget(QObject* widget) const;

    int m_rows = 1;
    int m_columns = 1;
    bool m_resetting = false;
    bool m_showBackgroundRect = true;
    QString m_picture;
    QString m_text;
    CeilIndex m_current;
    CeilIndex m_pressed;
    QPoint m_pressPos;
    QMap<CeilIndex, QPointer<QWidget>> m_widgets;
    QMap<CeilIndex, int> m_labelStates;
};
