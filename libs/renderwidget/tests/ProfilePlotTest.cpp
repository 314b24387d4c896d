// The profile plot: first-data fit, the value tip and its marker, zoom
// steps, colour roles, mouse routing between shapes and axes, and that an
// idle plot does not repaint.
#include <gtest/gtest.h>

#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>

#include "ProfileFixture.h"
#include "ViewFixture.h"

using namespace rendertest;

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class ProfilePlotTest : public ::testing::Test, public ProfileFixture {
public:
    void SetUp() override
    {
        ASSERT_TRUE(exposed);
        QCursor::setPos(-1000, -1000);  // the tip stays where the cursor is
        tip = plot->findChild<QLabel*>(QStringLiteral("DisplayPos"));
        ASSERT_NE(tip, nullptr);
    }
    void TipAt(double x) { plot->UpdateValueTip(Whole(Pixel({x, plot->yAxis->range().center()}))); }
    QPoint At(QPointF data) { return Whole(Pixel(data)); }

    QLabel* tip = nullptr;
};

TEST_F(ProfilePlotTest, OnlyTheFirstDataFitsTheAxes)
{
    plot->SetProfileData({0, 10}, {0, 5});
    EXPECT_EQ(plot->xAxis->range(), QCPRange(0, 10));
    EXPECT_EQ(plot->yAxis->range(), QCPRange(0, 5));
    plot->SetProfileData({}, {});
    plot->SetProfileData({0, 50}, {0, 100});
    EXPECT_EQ(plot->xAxis->range(), QCPRange(0, 10));
    plot->ZoomFitSize();
    EXPECT_EQ(plot->xAxis->range(), QCPRange(0, 50));
    EXPECT_EQ(plot->yAxis->range(), QCPRange(0, 100));
}

TEST_F(ProfilePlotTest, TheTipShowsTheNearestVisibleKeyWithAMarker)
{
    plot->SetProfileData({1, 2, 3}, {10, 20, 30});
    const struct {
        QCPRange x, y;
        double mouse;
        QString text;  // empty: no tip and no marker
    } cases[] = {
        {{0, 4}, {0, 40}, 2.5, "x:3(um)\nvalue:30(um)"},  // a tie takes the key above
        {{0, 4}, {0, 40}, 2.4, "x:2(um)\nvalue:20(um)"},
        {{0, 2.5}, {0, 40}, 2.25, "x:2(um)\nvalue:20(um)"},  // beyond the last visible key
        {{3.5, 5}, {0, 40}, 4, ""},                          // no key visible
        {{0, 4}, {0, 25}, 3, ""},                            // value above the y range
        {{0, 4}, {0, 40}, 1, "x:1(um)\nvalue:10(um)"},
    };
    for (const auto& c : cases) {
        SetRanges(c.x.lower, c.x.upper, c.y.lower, c.y.upper);
        TipAt(c.mouse);
        EXPECT_EQ(tip->isVisible(), !c.text.isEmpty()) << c.mouse;
        EXPECT_EQ(plot->graphCount(), c.text.isEmpty() ? 3 : 4) << c.mouse;
        if (!c.text.isEmpty()) {
            EXPECT_EQ(tip->text(), c.text);
            EXPECT_EQ(plot->graph(3)->data()->size(), 1);
        }
    }
    plot->UpdateValueTip(QPoint(-5, 10));  // outside the plot
    EXPECT_FALSE(tip->isVisible());
    plot->SetTipVisible(false);
    TipAt(1);
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(ProfilePlotTest, ZoomStepsKeepTheCentre)
{
    SetRanges(0, 110, 0, 110);
    plot->ZoomIn();
    for (QCPAxis* axis : {plot->xAxis, plot->yAxis}) {
        EXPECT_NEAR(axis->range().lower, 5, 1e-9);
        EXPECT_NEAR(axis->range().upper, 105, 1e-9);
    }
    SetRanges(0, 100, 0, 100);
    plot->ZoomOut();
    EXPECT_NEAR(plot->xAxis->range().lower, -5, 1e-9);
    EXPECT_NEAR(plot->xAxis->range().upper, 105, 1e-9);
}

TEST_F(ProfilePlotTest, ColourRolesReachAxesGridAndGraphs)
{
    // A colour of its own per role, so a role that paints another's part shows.
    auto colourOf = [](int role) { return QColor(10 + role, 40 + role, 70 + role); };
    for (int role = 0; role <= 5; ++role)
        plot->SetColor(colourOf(role), role);
    for (QCPAxis* axis : {plot->xAxis, plot->yAxis}) {
        EXPECT_EQ(axis->tickPen().color(), colourOf(PROFILE_COLOR_AXIS));
        EXPECT_EQ(axis->basePen().color(), colourOf(PROFILE_COLOR_AXIS));
        EXPECT_EQ(axis->subTickPen().color(), colourOf(PROFILE_COLOR_AXIS));
        EXPECT_EQ(axis->tickLabelColor(), colourOf(PROFILE_COLOR_TICK_LABEL));
        EXPECT_EQ(axis->grid()->pen().color(), colourOf(PROFILE_COLOR_GRID));
        EXPECT_EQ(axis->grid()->pen().dashPattern(), (QVector<qreal>{5, 3, 5, 3}));
        EXPECT_EQ(axis->grid()->zeroLinePen().color(), colourOf(PROFILE_COLOR_ZERO_LINE));
    }
    EXPECT_EQ(plot->graph(0)->pen().color(), colourOf(PROFILE_COLOR_GRAPH));
    EXPECT_EQ(plot->graph(1)->pen().color(), QColor(255, 0, 0));
    EXPECT_EQ(plot->graph(2)->pen().color(), QColor(255, 0, 0));
    plot->replot();
    EXPECT_EQ(plot->grab().toImage().pixelColor(2, 2), colourOf(PROFILE_COLOR_BACKGROUND));

    for (int role : {-1, 6}) {  // no such role
        plot->SetColor(Qt::white, role);
        EXPECT_EQ(plot->graph(0)->pen().color(), colourOf(PROFILE_COLOR_GRAPH));
        EXPECT_EQ(plot->xAxis->tickPen().color(), colourOf(PROFILE_COLOR_AXIS));
        EXPECT_EQ(plot->xAxis->grid()->pen().color(), colourOf(PROFILE_COLOR_GRID));
    }
}

TEST_F(ProfilePlotTest, APressOnAGrabbedShapeMovesItAndElsewhereItPans)
{
    model.SetAdjustShapeAvailable(true, DRAW_SHAPE_NONE);
    model.AddRect(RectAt({40, 40, 20, 20}), 0);
    Move(plot.get(), At({50, 50}), Qt::NoButton);
    Move(plot.get(), At({50, 50}), Qt::NoButton);  // the cursor follows the hover of the move before
    EXPECT_EQ(plot->cursor().shape(), Qt::SizeAllCursor);
    Press(plot.get(), At({50, 50}));
    Move(plot.get(), At({60, 50}));
    Release(plot.get(), At({60, 50}));
    EXPECT_NEAR(Rects()[0].dX, 50, 0.5);
    EXPECT_EQ(plot->xAxis->range(), QCPRange(0, 100));

    const QPoint from = At({20, 80});
    Move(plot.get(), from, Qt::NoButton);
    Press(plot.get(), from);
    Move(plot.get(), from + QPoint(40, 0));
    Release(plot.get(), from + QPoint(40, 0));
    EXPECT_LT(plot->xAxis->range().lower, -5);
    EXPECT_NEAR(Rects()[0].dX, 50, 0.5);
}

TEST_F(ProfilePlotTest, ARightPressDropsTheLastPolygonVertex)
{
    model.SetMaxDragDrawNum(5);
    model.SetMouseDrawShape(DRAW_SHAPE_POLYGON);
    for (QPointF p : {QPointF(20, 20), QPointF(50, 20), QPointF(40, 60)}) {
        Press(plot.get(), At(p));
        Release(plot.get(), At(p));
    }
    ASSERT_EQ(model.polygonDrawing.points.size(), 3);
    Press(plot.get(), At({70, 70}), Qt::RightButton);
    EXPECT_EQ(model.polygonDrawing.points.size(), 2);
}

TEST_F(ProfilePlotTest, AnIdlePlotStopsRepainting)
{
    PaintCounter counter(plot.get());
    plot->SetProfileData({1, 2, 3}, {1, 4, 9});
    QTest::qWait(200);
    EXPECT_GT(counter.paints, 0);  // the new data was drawn
    counter.paints = 0;
    QTest::qWait(500);
    EXPECT_EQ(counter.paints, 0);
    plot->UpdateShapes();
    QTest::qWait(100);
    EXPECT_GT(counter.paints, 0);
}

} // namespace
