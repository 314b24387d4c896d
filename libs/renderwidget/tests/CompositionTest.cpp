// The composite behind the facade: one view per display type, refits on
// resize, profile styles, and moving and resizing a floating widget by its
// free corner.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>

#include "FacadeFixture.h"
#include "ShowDrawCursorLabel.h"
#include "ViewFixture.h"

using namespace rendertest;

namespace {

class CompositionTest : public ::testing::Test, public ShownFacade {
public:
    void SetUp() override { ASSERT_TRUE(exposed); }
    QWidget* Container() const { return ImageView()->parentWidget(); }
};

TEST_F(CompositionTest, OneViewShowsPerDisplayType)
{
    const struct {
        _RENDER_WIDGET_DISPLAY_TYPE_ type;
        bool image, plot, surface;
    } cases[] = {
        {RENDER_WIDGET_DISPLAY_NONE, false, false, false},
        {RENDER_WIDGET_DISPLAY_IMAGE, true, false, false},
        {RENDER_WIDGET_DISPLAY_PROFILE, false, true, false},
        {RENDER_WIDGET_DISPLAY_3D, false, false, true},  // an empty surface: no renderer here
        {RENDER_WIDGET_DISPLAY_3D_FORMAT3, false, false, true},
    };
    for (const auto& c : cases) {
        facade->SetDisplayType(c.type);
        EXPECT_EQ(facade->GetDisplayType(), c.type);
        EXPECT_EQ(Container()->isVisible(), c.image) << c.type;
        EXPECT_EQ(Plot()->isVisible(), c.plot) << c.type;
        EXPECT_EQ(render->Surface3D()->isVisible(), c.surface) << c.type;
    }
    facade->SetDisplayType(RENDER_WIDGET_DISPLAY_NONE);
    EXPECT_EQ(facade->SetQImage(FilledImage(64, 48)), 0);
    EXPECT_TRUE(Container()->isVisible());
    EXPECT_EQ(facade->GetDisplayType(), RENDER_WIDGET_DISPLAY_IMAGE);
    QVector<double> x{1, 2}, y{3, 4};
    EXPECT_EQ(facade->SetProfileData(x, y), 0);
    EXPECT_TRUE(Plot()->isVisible());
}

TEST_F(CompositionTest, AResizeRefitsTheImageAndThePlot)
{
    facade->SetQImage(FilledImage(400, 300));
    facade->ZoomIn();
    facade->ZoomIn();
    facade->resize(800, 400);
    QTest::qWait(20);
    // Fitted: the image spans the height of the view.
    EXPECT_EQ(ImageView()->height(), 400);

    QVector<double> x{0, 10}, y{0, 5};
    facade->SetProfileData(x, y);
    Plot()->xAxis->setRange(3, 4);
    facade->resize(700, 400);
    QTest::qWait(20);
    EXPECT_EQ(Plot()->xAxis->range(), QCPRange(0, 10));
}

TEST_F(CompositionTest, ProfileStylesColourThePlot)
{
    facade->SetProfileStyle(PROFILE_STYLE_LIGHT);
    EXPECT_EQ(Plot()->xAxis->basePen().color(), QColor("#919191"));
    EXPECT_EQ(Plot()->graph(0)->pen().color(), QColor("#0BC537"));
    EXPECT_NEAR(Plot()->yAxis->grid()->pen().color().alphaF(), 0.4, 0.01);
    EXPECT_TRUE(Plot()->xAxis->ticks());
    facade->SetProfileStyle(PROFILE_STYLE_DARK2);
    EXPECT_EQ(Plot()->xAxis->basePen().color(), QColor("#121212"));
    EXPECT_EQ(Plot()->xAxis->tickLabelColor(), QColor("#BEBEBE"));
    EXPECT_FALSE(Plot()->xAxis->ticks());
    EXPECT_FALSE(Plot()->yAxis->ticks());
    facade->SetProfileStyle(static_cast<_PROFILE_WIDGET_STYLE_>(5));
    EXPECT_EQ(Plot()->xAxis->basePen().color(), QColor("#121212"));
    EXPECT_FALSE(Plot()->xAxis->ticks());
}

// A floating facade in a host, anchored at the bottom-right corner.
class DragCornerTest : public ::testing::Test {
public:
    void SetUp() override
    {
        host.resize(1000, 800);
        facade = new BXRRenderWidget(&host);
        facade->setGeometry(500, 400, 300, 200);
        facade->setMaximumSize(400, 320);
        facade->setMinimumSize(100, 80);
        render = facade->findChild<RenderWidget*>();
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        facade->SetCurrentAlignment(Qt::AlignRight | Qt::AlignBottom);
        facade->EnableDragResize(true);
    }
    void Drag(QPoint from, QPoint by)
    {
        Press(render, from);
        const QPoint to = from + by;
        SendMouse(render, QEvent::MouseMove, to);
        Release(render, to);
    }

    QWidget host;
    BXRRenderWidget* facade = nullptr;
    RenderWidget* render = nullptr;
};

TEST_F(DragCornerTest, TheFreeCornerResizesAndTheTriangleMoves)
{
    ShowDrawCursorLabel* label = render->CursorLabel();
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->pos(), QPoint(0, 0));  // the free corner is the top-left
    EXPECT_EQ(label->CornerType(), CORNER_BOTTOM_RIGHT);

    int released = 0;
    QObject::connect(facade, &BXRRenderWidget::SigDragReleased, [&](QPoint&) { ++released; });
    Drag(QPoint(3, 4), QPoint(-50, -30));
    EXPECT_EQ(facade->geometry(), QRect(450, 370, 350, 230));  // bottom-right stays at (800, 600)
    Drag(QPoint(2, 2), QPoint(-300, -300));
    EXPECT_EQ(facade->geometry(), QRect(400, 280, 400, 320));  // stops at the maximum size
    EXPECT_EQ(released, 0);

    Drag(QPoint(12, 6), QPoint(-100, 20));  // inside the triangle, beyond the corner's 5 pixels
    EXPECT_EQ(facade->pos(), QPoint(300, 300));
    EXPECT_EQ(facade->size(), QSize(400, 320));
    EXPECT_EQ(released, 1);

    Drag(QPoint(60, 60), QPoint(-10, -10));  // elsewhere: nothing
    EXPECT_EQ(facade->pos(), QPoint(300, 300));
    facade->EnableDragResize(false);
    EXPECT_FALSE(label->isVisible());
    Drag(QPoint(2, 2), QPoint(-10, -10));
    EXPECT_EQ(facade->pos(), QPoint(300, 300));
}

TEST(CornerGeometryTest, CornersHotPointsAndTriangles)
{
    const struct {
        Qt::Alignment alignment;
        _RENDER_WIDGET_FOUR_CORNER_ corner;
    } corners[] = {
        {Qt::AlignLeft | Qt::AlignTop, CORNER_TOP_LEFT},   {Qt::AlignRight | Qt::AlignTop, CORNER_TOP_RIGHT},
        {Qt::AlignLeft | Qt::AlignBottom, CORNER_BOTTOM_LEFT}, {Qt::AlignRight | Qt::AlignBottom, CORNER_BOTTOM_RIGHT},
        {Qt::AlignCenter, CORNER_BOTTOM_RIGHT},             {Qt::AlignLeft, CORNER_BOTTOM_RIGHT},
    };
    for (const auto& c : corners)
        EXPECT_EQ(BXRRenderWidget::GetCurrentCorner(c.alignment), c.corner) << int(c.alignment);

    QWidget widget;
    widget.resize(100, 60);
    EXPECT_EQ(CornerPoint(&widget, CORNER_TOP_LEFT), QPoint(100, 60));
    EXPECT_EQ(CornerPoint(&widget, CORNER_TOP_RIGHT), QPoint(0, 60));
    EXPECT_EQ(CornerPoint(&widget, CORNER_BOTTOM_LEFT), QPoint(100, 0));
    EXPECT_EQ(CornerPoint(nullptr, CORNER_TOP_LEFT), QPoint(0, 0));

    // The label anchored top-left: its hot point is its bottom-right corner.
    ShowDrawCursorLabel label;
    label.SetCornerType(CORNER_TOP_LEFT);
    EXPECT_EQ(label.CursorShapeAt(QPoint(19, 19)), Qt::SizeFDiagCursor);  // 5 pixels
    EXPECT_EQ(label.CursorShapeAt(QPoint(18, 18)), Qt::SizeAllCursor);    // 6 pixels, inside the triangle
    EXPECT_EQ(label.CursorShapeAt(QPoint(3, 3)), Qt::ArrowCursor);
    EXPECT_EQ(label.PicturePath(false), ":/TQR3D/TQR3D/ToolBar/move-normal_LT.png");
    EXPECT_FALSE(QPixmap(label.PicturePath(true)).isNull());
    label.SetCornerType(CORNER_TOP_RIGHT);
    EXPECT_EQ(label.CursorShapeAt(QPoint(4, 20)), Qt::SizeBDiagCursor);
    label.SetCornerType(9);
    EXPECT_TRUE(label.Triangle().isEmpty());
    EXPECT_EQ(label.CursorShapeAt(QPoint(2, 2)), Qt::ArrowCursor);
    EXPECT_EQ(label.PicturePath(false), ":/TQR3D/TQR3D/ToolBar/move-normal_.png");

    // An edge counts at its larger y only.
    const QVector<QPoint> triangle{{0, 0}, {0, 24}, {24, 0}};
    EXPECT_TRUE(PolygonContains(triangle, QPoint(1, 23)));
    EXPECT_FALSE(PolygonContains(triangle, QPoint(1, 0)));
    EXPECT_FALSE(PolygonContains({}, QPoint(0, 0)));
    EXPECT_TRUE(IsNearPoint(QPoint(10, 10), QPoint(15, 5)));
    EXPECT_FALSE(IsNearPoint(QPoint(10, 10), QPoint(16, 10)));
}

} // namespace
