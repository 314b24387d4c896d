// The grid of camera tiles over the fake control object: divisions, tiles
// made on demand, placing, moving and taking them out (with their device
// callbacks), the bindings it reports, camera drags and the empty-cell text.
#include <QApplication>
#include <QContextMenuEvent>
#include <QDataStream>
#include <QDragMoveEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTranslator>

#include "MultiRenderFixture.h"
#include "TqLoMultiRenderWidget.h"

namespace lotqr::multirender::test {
namespace {

using Cell = ZEVCustomMultiSquare::CeilIndex;

class ExposedGrid : public TqLoMultiRenderWidget {
public:
    using ZEVCustomMultiSquare::exchangeCells;
};

class GridTest : public MultiRenderTest {
protected:
    void SetUp() override
    {
        MultiRenderTest::SetUp();
        SetMultiFrameCount(2);
        grid = std::make_unique<ExposedGrid>();
        grid->resize(800, 400);
        cameraA->ClearCallLog();
        cameraB->ClearCallLog();
    }
    void TearDown() override
    {
        grid.reset();
        MultiRenderTest::TearDown();
    }
    // The last image-callback registration of the camera: 1 set, 0 cleared, -1 none.
    static int Callback(FakeControl* camera)
    {
        const QStringList log = camera->CallLog();
        for (int i = log.size() - 1; i >= 0; --i) {
            if (log[i] == "SetImageCallback(true)")
                return 1;
            if (log[i] == "SetImageCallback(false)")
                return 0;
        }
        return -1;
    }
    TqLoMultiRenderWidget::CellBindings Bindings() const
    {
        TqLoMultiRenderWidget::CellBindings out;
        grid->CollectBindings(out);
        return out;
    }

    std::unique_ptr<ExposedGrid> grid;
};

TEST_F(GridTest, DivisionsGiveRowsColumnsAndPicture)
{
    struct DivisionCase {
        int count, rows, columns;
        const char* picture;
    };
    const DivisionCase cases[] = {
        {1, 1, 1, ":/Client/MultiCamera/icon_camera_not_one.png"},
        {2, 1, 2, ":/Client/MultiCamera/icon_camera_not.png"},
        {4, 2, 2, ":/Client/MultiCamera/icon_camera_not.png"},
        {6, 2, 3, ":/Client/MultiCamera/icon_camera_not.png"},
        {9, 3, 3, ":/Client/MultiCamera/icon_camera_not.png"},
        {3, 1, 1, ":/Client/MultiCamera/icon_camera_not.png"},
    };
    for (const DivisionCase& c : cases) {
        grid->SetDivision(c.count);
        EXPECT_EQ(grid->GetDivision(), c.count);
        EXPECT_EQ(grid->rowCount(), c.rows) << c.count;
        EXPECT_EQ(grid->columnCount(), c.columns) << c.count;
        EXPECT_EQ(grid->ceilIndexs().size(), c.rows * c.columns);
        EXPECT_EQ(grid->BackgroundPicture(), c.picture);
        EXPECT_EQ(grid->EmptyCellText(), "No camera.");
    }
}

TEST_F(GridTest, AFrameCountOfZeroAppliesNoDivisionUntilRemovingCameras)
{
    SetMultiFrameCount(0);
    TqLoMultiRenderWidget fresh;
    EXPECT_EQ(fresh.GetDivision(), 0);
    fresh.RemoveCamerasNotIn({});
    EXPECT_EQ(fresh.GetDivision(), 1);
}

TEST_F(GridTest, TheSameDivisionKeepsTheCellsAnotherEmptiesThem)
{
    grid->PlaceCamera(Cell(0, 1), kCameraA);
    TqLoMultiOneRender* tile = grid->FindTile(kCameraA);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(grid->CellTile(Cell(0, 1)), tile);
    EXPECT_EQ(Callback(cameraA), 1);

    cameraA->ClearCallLog();
    grid->SetDivision(2);
    EXPECT_EQ(grid->CellTile(Cell(0, 1)), tile);
    EXPECT_EQ(Callback(cameraA), -1);

    grid->SetDivision(4);
    EXPECT_EQ(grid->CellTile(Cell(0, 1)), nullptr);
    EXPECT_TRUE(Bindings().isEmpty());
    EXPECT_EQ(Callback(cameraA), 0);
    EXPECT_EQ(grid->FindTile(kCameraA), tile) << "not deleted";
}

TEST_F(GridTest, NoTileForANegativeId)
{
    EXPECT_EQ(grid->GetTile(-1), nullptr);
    grid->PlaceCamera(Cell(0, 0), -1);
    EXPECT_TRUE(Bindings().isEmpty());
    EXPECT_EQ(grid->FindTile(kCameraA), nullptr);
    EXPECT_EQ(grid->GetTile(kCameraA), grid->GetTile(kCameraA));
    // Outside the layout nothing is placed.
    grid->PlaceCamera(Cell(1, 0), kCameraA);
    grid->PlaceWidget(Cell(0, 0), nullptr);
    EXPECT_TRUE(Bindings().isEmpty());
}

TEST_F(GridTest, PlacingActivatesMovesAndTakesOutTheTileInTheCell)
{
    grid->PlaceCamera(Cell(0, 0), kCameraA);
    cameraA->ClearCallLog();
    grid->PlaceCamera(Cell(0, 0), kCameraA); // its own cell: activated again only
    EXPECT_EQ(cameraA->CallCount("SetImageCallback"), 1);
    EXPECT_EQ(Callback(cameraA), 1);

    cameraA->ClearCallLog();
    grid->PlaceCamera(Cell(0, 1), kCameraA); // another cell: moved
    EXPECT_EQ(cameraA->CallLog().indexOf("SetImageCallback(false)") >= 0, true);
    EXPECT_EQ(Callback(cameraA), 1);
    EXPECT_EQ(Bindings(), (TqLoMultiRenderWidget::CellBindings{{Cell(0, 1), kCameraA}}));
    EXPECT_EQ(grid->centralWidget(Cell(0, 0)), nullptr);
    EXPECT_EQ(grid->centralWidget(Cell(0, 1)), grid->FindTile(kCameraA));

    grid->PlaceCamera(Cell(0, 1), kCameraB); // over another tile: that one goes out
    EXPECT_EQ(Callback(cameraA), 0);
    EXPECT_EQ(Callback(cameraB), 1);
    EXPECT_EQ(Bindings(), (TqLoMultiRenderWidget::CellBindings{{Cell(0, 1), kCameraB}}));
    EXPECT_FALSE(grid->FindTile(kCameraA)->isVisible());

    cameraA->ClearCallLog();
    grid->DeleteTile(kCameraA); // in no cell: nothing to clear
    EXPECT_EQ(grid->FindTile(kCameraA), nullptr);
    EXPECT_EQ(Callback(cameraA), -1);
}

TEST_F(GridTest, CollectBindingsGivesTheOneCameraPlaced)
{
    grid->PlaceCamera(Cell(0, 1), 5);
    EXPECT_EQ(Bindings(), (TqLoMultiRenderWidget::CellBindings{{Cell(0, 1), 5}}));
}

TEST_F(GridTest, ApplyBindingsRemoveAndExchange)
{
    grid->ApplyBindings({{Cell(0, 0), kCameraA}, {Cell(0, 1), kCameraB}, {Cell(2, 2), 5}});
    EXPECT_EQ(Bindings(), (TqLoMultiRenderWidget::CellBindings{{Cell(0, 0), kCameraA}, {Cell(0, 1), kCameraB}}));
    grid->ApplyBindings({{Cell(0, 1), kCameraA}});
    EXPECT_EQ(Bindings(), (TqLoMultiRenderWidget::CellBindings{{Cell(0, 1), kCameraA}}));
    EXPECT_EQ(Callback(cameraB), 0);

    grid->exchangeCells(Cell(0, 1), Cell(0, 0));
    EXPECT_EQ(Bindings(), (TqLoMultiRenderWidget::CellBindings{{Cell(0, 0), kCameraA}}));
    grid->PlaceCamera(Cell(0, 1), kCameraB);
    grid->exchangeCells(Cell(0, 1), Cell(0, 0));
    EXPECT_EQ(Bindings(), (TqLoMultiRenderWidget::CellBindings{{Cell(0, 0), kCameraB}, {Cell(0, 1), kCameraA}}));

    cameraB->ClearCallLog();
    grid->RemoveCamerasNotIn({kCameraA});
    EXPECT_EQ(grid->FindTile(kCameraB), nullptr);
    EXPECT_EQ(Callback(cameraB), 0) << "deactivated before it went";
    EXPECT_EQ(Bindings(), (TqLoMultiRenderWidget::CellBindings{{Cell(0, 1), kCameraA}}));

    cameraA->ClearCallLog();
    grid->DeactivateAll();
    EXPECT_EQ(Callback(cameraA), 0);
    cameraA->ClearCallLog();
    grid.reset();
    EXPECT_EQ(Callback(cameraA), 0) << "a grid going takes its tiles' callbacks along";
}

TEST_F(GridTest, EditRequestsOfTilesPassOn)
{
    grid->PlaceCamera(Cell(0, 0), kCameraA);
    QSignalSpy edit(grid.get(), &TqLoMultiRenderWidget::SigEditCamera);
    emit grid->FindTile(kCameraA)->SigEditCamera(kCameraA);
    ASSERT_EQ(edit.count(), 1);
    EXPECT_EQ(edit.at(0).at(0).toInt(), kCameraA);
}

QMimeData* CameraDrag()
{
    auto* mime = new QMimeData;
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out << qint32(MultiRenderTest::kCameraB) << QStringLiteral("SC-Sim (SIM0012)");
    mime->setData(QStringLiteral("TQRDragTreeWidgetFormat"), payload);
    return mime;
}

TEST_F(GridTest, ACameraDragMovesTheCurrentCellAndItsDropPlacesNothing)
{
    std::unique_ptr<QMimeData> mime(CameraDrag());
    const QPoint overSecond = grid->cellRect(Cell(0, 1)).center();
    QDragEnterEvent enter(overSecond, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(overSecond, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.get(), &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    EXPECT_EQ(grid->currentIndex(), Cell(0, 1));
    const QPoint overFirst = grid->cellRect(Cell(0, 0)).center();
    QDragMoveEvent back(overFirst, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.get(), &back);
    EXPECT_EQ(grid->currentIndex(), Cell(0, 0));

    QDropEvent drop(overFirst, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.get(), &drop);
    EXPECT_TRUE(Bindings().isEmpty());
    EXPECT_EQ(grid->FindTile(kCameraB), nullptr);

    // Any other drag is the base's business, which refuses strangers.
    QMimeData text;
    text.setText(QStringLiteral("SIM0012"));
    QDragMoveEvent other(overSecond, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.get(), &other);
    EXPECT_FALSE(other.isAccepted());
    EXPECT_EQ(grid->currentIndex(), Cell(0, 0));
}

TEST_F(GridTest, DoubleAndRightClicksDoNothing)
{
    grid->show();
    grid->PlaceCamera(Cell(0, 0), kCameraA);
    QSignalSpy edit(grid.get(), &TqLoMultiRenderWidget::SigEditCamera);
    const QPoint inTile = grid->cellRect(Cell(0, 0)).center();
    QTest::mouseDClick(grid.get(), Qt::LeftButton, Qt::NoModifier, inTile);
    QTest::mouseDClick(grid.get(), Qt::LeftButton, Qt::NoModifier, grid->cellRect(Cell(0, 1)).center());
    QContextMenuEvent menu(QContextMenuEvent::Mouse, inTile, grid->mapToGlobal(inTile));
    QCoreApplication::sendEvent(grid.get(), &menu);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(edit.count(), 0);
    EXPECT_EQ(Bindings(), (TqLoMultiRenderWidget::CellBindings{{Cell(0, 0), kCameraA}}));
}

class GridTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return qstrcmp(context, "TqLoMultiRenderWidget") == 0 ? QStringLiteral("[zh] ") + QString::fromUtf8(source)
                                                             : QString();
    }
};

TEST_F(GridTest, TheEmptyCellTextFollowsTheLanguage)
{
    GridTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::processEvents(); // the language change is posted to the windows
    EXPECT_EQ(grid->EmptyCellText(), "[zh] No camera.");
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->EmptyCellText(), "No camera.");
}

} // namespace
} // namespace lotqr::multirender::test
