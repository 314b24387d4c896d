// A user's session on a shown facade, the mouse and keys going through its
// window as Qt routes them: draw a rectangle and a polygon on a region
// layer, pick the rectangle, drag its body and a corner, select by
// rectangle and delete with the Delete key.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "FacadeFixture.h"
#include "ViewFixture.h"

using namespace rendertest;

namespace {

constexpr int kLayer = 4098;
using Changes = QList<QList<QVariant>>;
using ShapeInfo = QMap<int, QVector<int>>;

class FacadeMouseTest : public ::testing::Test, public ShownFacade {
public:
    FacadeMouseTest() : ShownFacade(QSize(400, 300)) {}
    void SetUp() override
    {
        ASSERT_TRUE(exposed);
        facade->SetQImage(FilledImage(400, 300, Qt::darkGray));  // one image pixel per view pixel
        facade->SetCurrentEditType(kLayer);
        facade->SetCurrentDrawID(3);
        facade->SetMaxDragDrawNum(10);
        facade->SetAdjustShapeAvailable(true, DRAW_SHAPE_NONE);
    }
    QRect Rect()
    {
        QVector<RectShape> rects;
        facade->GetRects(rects, kLayer);
        if (rects.size() != 1)
            return QRect();
        const RectShape& r = rects[0];
        return QRect(qRound(r.dX * 400), qRound(r.dY * 300), qRound(r.dWidth * 400), qRound(r.dHeight * 300));
    }
    int Polygons()
    {
        QVector<PolygonShape> polygons;
        facade->GetPolygons(polygons, kLayer);
        return polygons.size();
    }
};

TEST_F(FacadeMouseTest, DrawPickDragSelectAndDelete)
{
    QSignalSpy changed(facade.get(), &BXRRenderWidget::SigShapeChanged);
    QList<ShapeInfo> selections;
    QObject::connect(facade.get(), &BXRRenderWidget::SigDrawDeleteROIDone,
                     [&](ShapeInfo info) { selections.append(info); });

    // While drawing the image stays put, as hosts have it.
    facade->SetDragImageAvailable(false);
    facade->SetMouseDrawShape(DRAW_SHAPE_RECT);
    Drag(QPoint(100, 80), QPoint(200, 160));
    EXPECT_EQ(Rect(), QRect(100, 80, 100, 80));
    EXPECT_EQ(changed.takeFirst(), (QList<QVariant>{DRAW_SHAPE_RECT, 0}));
    QVector<RectShape> rects;
    facade->GetRects(rects, kLayer);
    EXPECT_EQ(rects.value(0).nTag, 3);

    facade->SetMouseDrawShape(DRAW_SHAPE_POLYGON);
    for (QPoint p : {QPoint(260, 60), QPoint(340, 70), QPoint(300, 140)})
        Click(p);
    QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, InWindow(QPoint(300, 140)));
    EXPECT_EQ(Polygons(), 1);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.takeLast().value(0).toInt(), DRAW_SHAPE_POLYGON);

    // Hovering the rectangle picks it: the view shows its handles and a move cursor.
    facade->SetMouseDrawShape(DRAW_SHAPE_NONE);
    facade->SetDragImageAvailable(true);
    changed.clear();
    Move(QPoint(150, 120));
    Move(QPoint(151, 120));
    EXPECT_NE(ImageView()->cursor().shape(), Qt::ArrowCursor);
    Drag(QPoint(150, 120), QPoint(170, 130));  // the body
    EXPECT_TRUE(facade->IsHoverShape());
    EXPECT_EQ(Rect(), QRect(120, 90, 100, 80));
    Drag(QPoint(220, 170), QPoint(240, 180));  // the bottom-right corner
    EXPECT_EQ(Rect(), QRect(120, 90, 120, 90));
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed.at(1), (QList<QVariant>{DRAW_SHAPE_RECT, 0}));

    facade->SetMouseDrawShape(DRAW_SHAPE_SELECT_RECT);
    facade->SetDragImageAvailable(false);
    Drag(QPoint(10, 10), QPoint(390, 290));
    ASSERT_EQ(selections.size(), 1);
    EXPECT_TRUE(selections[0].contains(DRAW_SHAPE_RECT));
    EXPECT_TRUE(selections[0].contains(DRAW_SHAPE_POLYGON));

    facade->SetMouseDrawShape(DRAW_SHAPE_NONE);
    facade->SetDragImageAvailable(true);
    Move(QPoint(180, 135));
    Click(QPoint(180, 135));  // grab the rectangle
    changed.clear();
    // The view grabs the keyboard when the pointer enters it; offscreen
    // cannot grab, so it gets the focus instead.
    ImageView()->setFocus();
    QTest::keyClick(Window(), Qt::Key_Delete);
    EXPECT_EQ(Rect(), QRect());
    EXPECT_EQ(Polygons(), 1);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).value(0).toInt(), DRAW_SHAPE_RECT);
}

} // namespace
