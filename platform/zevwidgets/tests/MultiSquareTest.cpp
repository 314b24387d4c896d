// The grid of cells: layout resets, cell widgets, hit testing and exchanges.
#include <gtest/gtest.h>

#include <QLabel>

#include "ZEVCustomMultiSquare.h"

namespace {

using Cell = ZEVCustomMultiSquare::CeilIndex;

class Grid : public ZEVCustomMultiSquare
{
public:
    using ZEVCustomMultiSquare::exchangeCells;
    QList<QPair<Cell, Cell>> exchanged;

protected:
    void OnCellsExchanged(const Cell& from, const Cell& to) override { exchanged << qMakePair(from, to); }
    bool isCellExchangeEnabled() const override { return true; }
};

TEST(ZevMultiSquare, CellIndexOrderAndValidity)
{
    EXPECT_FALSE(Cell().isValid());
    EXPECT_TRUE(Cell(0, 0).isValid());
    EXPECT_LT(Cell(0, 2), Cell(1, 0));
    EXPECT_LT(Cell(1, 0, -1, -1), Cell(1, 0, 0, -1));
    QMap<Cell, int> bindings{{Cell(1, 1), 7}, {Cell(0, 1), 5}};
    EXPECT_EQ(bindings.firstKey(), Cell(0, 1));
}

TEST(ZevMultiSquare, LayoutWidgetsAndExchange)
{
    Grid grid;
    grid.resize(402, 302);
    grid.beginResetFrame();
    grid.setRowAndColumn(2, 3);
    grid.endResetFrame(true);
    ASSERT_EQ(grid.ceilIndexs().size(), 6);

    auto* a = new QLabel(QStringLiteral("A"));
    auto* b = new QLabel(QStringLiteral("B"));
    grid.setCentralWidget(Cell(0, 0), a, 2);
    grid.setCentralWidget(Cell(1, 2), b, 2);
    EXPECT_EQ(grid.labelState(Cell(0, 0)), 2);
    EXPECT_TRUE(grid.cellRect(Cell(1, 2)).contains(b->geometry()));
    EXPECT_EQ(grid.indexOf(grid.mapToGlobal(b->geometry().center())), Cell(1, 2));
    EXPECT_FALSE(grid.indexOf(grid.mapToGlobal(QPoint(-5, -5))).isValid());

    grid.exchangeCells(Cell(0, 0), Cell(1, 2));
    EXPECT_EQ(grid.centralWidget(Cell(0, 0)), b);
    EXPECT_EQ(grid.centralWidget(Cell(1, 2)), a);
    EXPECT_TRUE(grid.cellRect(Cell(0, 0)).contains(b->geometry()));
    ASSERT_EQ(grid.exchanged.size(), 1);
    EXPECT_EQ(grid.exchanged[0].first, Cell(0, 0));

    grid.exchangeCells(Cell(0, 1), Cell(0, 1)); // same cell: nothing
    grid.exchangeCells(Cell(0, 1), Cell(5, 5)); // outside the grid: nothing
    EXPECT_EQ(grid.exchanged.size(), 1);

    // Moving a widget to another cell takes it out of its old one.
    grid.setCentralWidget(Cell(0, 1), b);
    EXPECT_EQ(grid.centralWidget(Cell(0, 0)), nullptr);

    grid.setCurrentIndex(Cell(1, 2));
    grid.beginResetFrame();
    grid.setRowAndColumn(1, 2);
    grid.endResetFrame(true);
    EXPECT_EQ(grid.centralWidget(Cell(1, 2)), nullptr); // gone with its cell
    EXPECT_FALSE(a->isVisibleTo(&grid));
    EXPECT_FALSE(grid.currentIndex().isValid());
    EXPECT_EQ(grid.centralWidget(Cell(0, 1)), b);
    grid.removeCentralWidget(b);
    EXPECT_EQ(grid.centralWidget(Cell(0, 1)), nullptr);
}

} // namespace
