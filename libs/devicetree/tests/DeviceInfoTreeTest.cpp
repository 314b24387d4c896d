// The information tree: which cells may be copied and which show highlighting.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTreeWidgetItem>

#include "TqLoDeviceInfoTree.h"

namespace devicetree::test {
namespace {

class ProbeInfoTree : public TqLoDeviceInfoTree {
public:
    using TqLoDeviceInfoTree::isItemEnableCopy;
};

TEST(DeviceInfoTree, OnlyValueCellsMayBeCopied)
{
    ProbeInfoTree tree;
    tree.setColumnCount(4);
    for (int i = 0; i < 6; ++i)
        new QTreeWidgetItem(&tree, {"label", "value", "", "extra"});
    const auto index = [&](int row, int column) { return tree.model()->index(row, column); };
    EXPECT_TRUE(tree.isItemEnableCopy(index(0, 1)));
    EXPECT_TRUE(tree.isItemEnableCopy(index(5, 3)));
    EXPECT_FALSE(tree.isItemEnableCopy(index(0, 0)));
    EXPECT_FALSE(tree.isItemEnableCopy(index(3, 2)));
    EXPECT_FALSE(tree.isItemEnableCopy(QModelIndex()));
    EXPECT_EQ(QString("DeviceInfoTree"), tree.property("StyleSelector").toString());

    tree.setEnableCopy(true);
    tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree.setSelectionBehavior(QAbstractItemView::SelectRows);
    tree.setCurrentItem(tree.topLevelItem(0));
    EXPECT_EQ(QString("value\textra"), tree.copyText());
}

TEST(DeviceInfoTree, ASelectedRowHighlightsItsValueCellOnly)
{
    TqLoDeviceInfoTree tree;
    tree.setColumnCount(3);
    tree.resize(450, 120);
    QPalette palette = tree.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0, 90, 200));
    tree.setPalette(palette);
    for (int column = 0; column < 3; ++column)
        tree.setColumnWidth(column, 140);
    auto* row = new QTreeWidgetItem(&tree, {"", "", ""});
    tree.setSelectionBehavior(QAbstractItemView::SelectRows);
    row->setSelected(true);

    const QImage shot = tree.viewport()->grab().toImage();
    const int y = tree.visualItemRect(row).center().y();
    const auto cellColour = [&](int column) {
        return shot.pixelColor(tree.header()->sectionViewportPosition(column) + 70, y);
    };
    EXPECT_NE(QColor(Qt::white), cellColour(1)) << "the value cell shows the selection";
    EXPECT_EQ(QColor(Qt::white), cellColour(0));
    EXPECT_EQ(QColor(Qt::white), cellColour(2));
}

} // namespace
} // namespace devicetree::test
