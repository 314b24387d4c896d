// The frame layout of the camera-management dialog: the divisions' grids and
// cell looks, camera drops from the device tree, exchanged cells, the cells'
// "Stop Monitoring" button, and what a division change leaves planned.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDropEvent>
#include <QMimeData>
#include <memory>

#include "CFrameLayoutOneWidget.h"
#include "TqLoMultiFrameLayout.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"

namespace {

using Cell = ZEVCustomMultiSquare::CeilIndex;
using Layout = QMap<Cell, int>;

// The base's cell exchange, as a drag of one cell onto another ends.
class ExchangingFrameLayout : public TqLoMultiFrameLayout {
public:
    using ZEVCustomMultiSquare::exchangeCells;
};

std::unique_ptr<QMimeData> CameraDrag(qint32 cameraId, const QString& text)
{
    auto mime = std::make_unique<QMimeData>();
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << cameraId << text;
    mime->setData(QStringLiteral("TQRDragTreeWidgetFormat"), payload);
    return mime;
}

class FrameLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.resize(800, 350);
        frame.SetDivision(4);
    }
    // Drops at a point of the frame layout; whether the drop was accepted.
    bool DropAt(const QPoint& pos, const QMimeData* mime)
    {
        QDropEvent drop(pos, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        drop.setAccepted(false);
        // Straight to the widget: the application hands a drop only to the
        // target of a drag in progress.
        static_cast<QObject*>(&frame)->event(&drop);
        return drop.isAccepted();
    }
    bool Drop(const Cell& cell, qint32 cameraId, const QString& text)
    {
        return DropAt(frame.cellRect(cell).center(), CameraDrag(cameraId, text).get());
    }
    Layout Planned() const
    {
        Layout layout;
        frame.GetLayout(layout);
        return layout;
    }
    CFrameLayoutOneWidget* At(const Cell& cell) const { return frame.Cell(cell); }

    ExchangingFrameLayout frame;
};

struct DivisionLook {
    int count;
    int rows;
    int columns;
    int iconSide;
    int nameFontSize;
};

TEST_F(FrameLayout, EachDivisionHasItsGridAndCellLook)
{
    const DivisionLook table[] = {
        {1, 1, 1, 32, 16}, {2, 1, 2, 32, 16}, {4, 2, 2, 32, 16}, {6, 2, 3, 32, 12}, {9, 3, 3, 24, 12},
    };
    for (const DivisionLook& look : table) {
        SCOPED_TRACE(look.count);
        frame.SetDivision(look.count);
        EXPECT_EQ(frame.GetDivision(), look.count);
        EXPECT_EQ(frame.rowCount(), look.rows);
        EXPECT_EQ(frame.columnCount(), look.columns);
        for (const Cell& cell : frame.ceilIndexs()) {
            ASSERT_NE(At(cell), nullptr);
            EXPECT_EQ(frame.centralWidget(cell), At(cell));
            EXPECT_EQ(frame.labelState(cell), 2);
            EXPECT_EQ(At(cell)->CameraIcon()->size(), QSize(look.iconSide, look.iconSide));
            EXPECT_EQ(At(cell)->NameLabel()->cFont().pixelSize(), look.nameFontSize);
        }
    }
    // Not a division: one cell, whose look stays that of the 9-window grid.
    frame.SetDivision(3);
    EXPECT_EQ(frame.GetDivision(), 3);
    EXPECT_EQ(frame.rowCount(), 1);
    EXPECT_EQ(frame.columnCount(), 1);
    EXPECT_EQ(At(Cell(0, 0))->CameraIcon()->size(), QSize(24, 24));
    EXPECT_EQ(At(Cell(0, 0))->NameLabel()->cFont().pixelSize(), 12);
}

TEST_F(FrameLayout, ACameraDroppedOnACellIsPlannedThereAndMovesFromItsOldCell)
{
    ASSERT_TRUE(Drop(Cell(0, 0), 5, QStringLiteral("SC-Sim (SIM0005)")));
    EXPECT_EQ(Planned(), (Layout{{Cell(0, 0), 5}}));
    EXPECT_EQ(At(Cell(0, 0))->GetName(), "SC-Sim (SIM0005)");
    EXPECT_EQ(At(Cell(0, 0))->NameLabel()->text(), "SC-Sim (SIM0005)");

    ASSERT_TRUE(Drop(Cell(1, 1), 5, QStringLiteral("Line 2")));
    EXPECT_EQ(Planned(), (Layout{{Cell(1, 1), 5}}));
    EXPECT_EQ(At(Cell(0, 0))->CameraId(), -1);
    EXPECT_TRUE(At(Cell(0, 0))->GetName().isEmpty());
    EXPECT_EQ(At(Cell(1, 1))->GetName(), "Line 2");

    // Dropped again on its own cell: nothing changes, not even the name.
    Drop(Cell(1, 1), 5, QStringLiteral("Renamed"));
    EXPECT_EQ(Planned(), (Layout{{Cell(1, 1), 5}}));
    EXPECT_EQ(At(Cell(1, 1))->GetName(), "Line 2");

    // Another camera in a cell keeps it when a second one is dropped elsewhere.
    ASSERT_TRUE(Drop(Cell(0, 1), 7, QStringLiteral("Seven")));
    EXPECT_EQ(Planned(), (Layout{{Cell(0, 1), 7}, {Cell(1, 1), 5}}));
}

TEST_F(FrameLayout, DropsThatPlaceNothing)
{
    // Another format goes to the base, which takes only its own cells.
    QMimeData text;
    text.setText(QStringLiteral("5"));
    EXPECT_FALSE(DropAt(frame.cellRect(Cell(0, 0)).center(), &text));
    // Outside every cell: past the grid.
    EXPECT_FALSE(DropAt(QPoint(frame.width() + 20, 10), CameraDrag(5, QStringLiteral("Five")).get()));
    // A payload cut short.
    QMimeData cut;
    cut.setData(QStringLiteral("TQRDragTreeWidgetFormat"), QByteArray("\x00\x00", 2));
    EXPECT_FALSE(DropAt(frame.cellRect(Cell(0, 0)).center(), &cut));
    EXPECT_TRUE(Planned().isEmpty());
}

TEST_F(FrameLayout, ACameraDragOverTheGridMovesTheCurrentCell)
{
    auto mime = CameraDrag(5, QStringLiteral("Five"));
    const QPoint over = frame.cellRect(Cell(1, 0)).center();
    QDragEnterEvent enter(over, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(over, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    EXPECT_EQ(frame.currentIndex(), Cell(1, 0));

    QMimeData text;
    text.setText(QStringLiteral("5"));
    QDragEnterEvent foreign(over, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &foreign);
    EXPECT_FALSE(foreign.isAccepted());
}

TEST_F(FrameLayout, ExchangedCellsSwapTheirCameras)
{
    ASSERT_TRUE(Drop(Cell(0, 0), 5, QStringLiteral("Five")));
    frame.exchangeCells(Cell(0, 0), Cell(1, 1));
    EXPECT_EQ(Planned(), (Layout{{Cell(1, 1), 5}}));
    EXPECT_EQ(At(Cell(1, 1))->GetName(), "Five");
    EXPECT_EQ(At(Cell(0, 0))->CameraId(), -1);
    // Each cell index still shows the widget that records it.
    EXPECT_EQ(frame.centralWidget(Cell(1, 1)), At(Cell(1, 1)));
    EXPECT_EQ(frame.centralWidget(Cell(0, 0)), At(Cell(0, 0)));

    ASSERT_TRUE(Drop(Cell(0, 1), 7, QStringLiteral("Seven")));
    frame.exchangeCells(Cell(1, 1), Cell(0, 1));
    EXPECT_EQ(Planned(), (Layout{{Cell(0, 1), 5}, {Cell(1, 1), 7}}));
    EXPECT_EQ(At(Cell(0, 1))->GetName(), "Five");
    EXPECT_EQ(At(Cell(1, 1))->GetName(), "Seven");
}

TEST_F(FrameLayout, StopMonitoringEmptiesItsCell)
{
    ASSERT_TRUE(Drop(Cell(0, 1), 5, QStringLiteral("Five")));
    CFrameLayoutOneWidget* cell = At(Cell(0, 1));
    EXPECT_TRUE(cell->StopButton()->isVisibleTo(cell));
    EXPECT_EQ(cell->StopButton()->text(), "Stop Monitoring");
    EXPECT_FALSE(cell->HintLabel()->isVisibleTo(cell));
    EXPECT_FALSE(cell->EmptyPicture()->isVisibleTo(cell));

    cell->StopButton()->click();
    EXPECT_TRUE(Planned().isEmpty());
    EXPECT_TRUE(cell->GetName().isEmpty());
    EXPECT_TRUE(cell->HintLabel()->isVisibleTo(cell));
    EXPECT_EQ(cell->HintLabel()->text(), "No Camera.");
    EXPECT_TRUE(cell->EmptyPicture()->isVisibleTo(cell));
    EXPECT_EQ(cell->EmptyPicture()->cAttributeValue(QStringLiteral("BackgroundImage")),
              ":/Client/MultiCamera/icon_camera_not.png");
    EXPECT_FALSE(cell->CameraIcon()->isVisibleTo(cell));
    EXPECT_FALSE(cell->NameLabel()->isVisibleTo(cell));
    EXPECT_FALSE(cell->StopButton()->isVisibleTo(cell));
}

TEST_F(FrameLayout, AnEmptyNameLeavesTheButtonAsItIs)
{
    CFrameLayoutOneWidget* cell = At(Cell(0, 0));
    cell->StopButton()->setText(QStringLiteral("kept"));
    cell->SetCameraId(5);
    cell->SetName(QString());
    EXPECT_EQ(cell->StopButton()->text(), "kept");
    cell->SetName(QStringLiteral("Five"));
    EXPECT_EQ(cell->StopButton()->text(), "Stop Monitoring");
    EXPECT_EQ(cell->StopButton()->width(), cell->StopButton()->sizeHint().width() + 16);
}

TEST_F(FrameLayout, AnotherDivisionEmptiesEveryCellAndTheSameKeepsThem)
{
    ASSERT_TRUE(Drop(Cell(0, 0), 5, QStringLiteral("Five")));
    ASSERT_TRUE(Drop(Cell(1, 1), 7, QStringLiteral("Seven")));
    frame.SetDivision(4);
    EXPECT_EQ(Planned(), (Layout{{Cell(0, 0), 5}, {Cell(1, 1), 7}}));

    frame.SetDivision(9);
    EXPECT_EQ(frame.ceilIndexs().size(), 9);
    for (const Cell& cell : frame.ceilIndexs()) {
        EXPECT_EQ(At(cell)->CameraId(), -1);
        EXPECT_TRUE(At(cell)->isVisibleTo(&frame));
    }
    EXPECT_TRUE(Planned().isEmpty());
}

TEST_F(FrameLayout, ShrinkingLeavesNoCameraInTheHiddenCells)
{
    const Cell cells[] = {Cell(0, 0), Cell(0, 1), Cell(1, 0), Cell(1, 1)};
    int id = 11;
    for (const Cell& cell : cells)
        ASSERT_TRUE(Drop(cell, id++, QStringLiteral("Camera")));
    ASSERT_EQ(Planned().size(), 4);

    frame.SetDivision(1);
    EXPECT_TRUE(Planned().isEmpty());
    ASSERT_TRUE(Drop(Cell(0, 0), 14, QStringLiteral("Fourteen")));
    EXPECT_EQ(Planned(), (Layout{{Cell(0, 0), 14}}));
    // The hidden cell that held it gave it up.
    EXPECT_EQ(At(Cell(1, 1))->CameraId(), -1);
}

TEST_F(FrameLayout, ShownLayoutsAndRemovedCameras)
{
    QMap<Cell, CAMERA_CELL_INFO> shown;
    shown.insert(Cell(0, 1), CAMERA_CELL_INFO{5, QStringLiteral("Five")});
    shown.insert(Cell(1, 0), CAMERA_CELL_INFO{7, QStringLiteral("Seven")});
    ASSERT_TRUE(Drop(Cell(0, 0), 9, QStringLiteral("Nine")));
    frame.ShowLayout(shown);
    EXPECT_EQ(Planned(), (Layout{{Cell(0, 1), 5}, {Cell(1, 0), 7}}));
    EXPECT_EQ(At(Cell(0, 1))->NameLabel()->text(), "Five");
    EXPECT_EQ(At(Cell(1, 0))->GetName(), "Seven");

    frame.RemoveCamera(5);
    EXPECT_EQ(Planned(), (Layout{{Cell(1, 0), 7}}));
    EXPECT_TRUE(At(Cell(0, 1))->HintLabel()->isVisibleTo(At(Cell(0, 1))));
    frame.RemoveCamera(42); // shown nowhere
    EXPECT_EQ(Planned(), (Layout{{Cell(1, 0), 7}}));
}

} // namespace
