// The facade's routing by display type, its codes without a view or
// renderer, and its nine signals re-emitted in order, the selection's map
// also across threads.
#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QSignalSpy>
#include <functional>
#include <string>
#include <thread>

#include "DrawMaskEraserImageWidget.h"
#include "FacadeFixture.h"
#include "ShapeFactory.h"

using namespace rendertest;

namespace {

using ShapeInfo = QMap<int, QVector<int>>;

class FacadeRoutingTest : public ::testing::Test, public ShownFacade {
public:
    void SetUp() override
    {
        ASSERT_TRUE(exposed);
        facade->SetQImage(QImage(200, 100, QImage::Format_RGB32));
    }
};

// One kind's add call and where its shapes are counted.
struct KindRoute {
    const char* kind;
    std::function<void(BXRRenderWidget&, int)> add;
    std::function<int(DisplayZoomShapeWidget*, int)> inImage;
    std::function<int(DrawImageShapeModel*, int)> inModel;
    bool annulus;
};

template <class T, class Obj>
int Count(Obj* obj, void (Obj::*get)(QVector<T>&, int), int id)
{
    QVector<T> out;
    (obj->*get)(out, id);
    return out.size();
}

TEST_F(FacadeRoutingTest, ShapeCallsReachTheViewOfTheDisplayShown)
{
    PolygonShape triangle;
    triangle.points = {{0.1, 0.1}, {0.3, 0.1}, {0.2, 0.3}};
    const KindRoute kinds[] = {
        {"rect", [](BXRRenderWidget& f, int id) { f.AddRect(RectAt({0.1, 0.1, 0.2, 0.2}), true, id); },
         [](DisplayZoomShapeWidget* v, int id) { return Count(v, &DisplayZoomShapeWidget::GetRects, id); },
         [](DrawImageShapeModel* m, int id) { return Count(m, &DrawImageShapeModel::GetRects, id); }, false},
        {"circle", [](BXRRenderWidget& f, int id) { f.AddCircle(CircleAt({0.5, 0.5}, 0.1f), true, id); },
         [](DisplayZoomShapeWidget* v, int id) { return Count(v, &DisplayZoomShapeWidget::GetCircles, id); },
         [](DrawImageShapeModel* m, int id) { return Count(m, &DrawImageShapeModel::GetCircles, id); }, false},
        {"line", [](BXRRenderWidget& f, int id) { f.AddLines({LineShape(), LineShape()}, true, id); },
         [](DisplayZoomShapeWidget* v, int id) { return Count(v, &DisplayZoomShapeWidget::GetLines, id) / 2; },
         [](DrawImageShapeModel* m, int id) { return Count(m, &DrawImageShapeModel::GetLines, id) / 2; }, false},
        {"point", [](BXRRenderWidget& f, int id) { f.SetPoints({PointShape()}, true, id); },
         [](DisplayZoomShapeWidget* v, int id) { return Count(v, &DisplayZoomShapeWidget::GetPoints, id); },
         [](DrawImageShapeModel* m, int id) { return Count(m, &DrawImageShapeModel::GetPoints, id); }, false},
        {"polygon", [triangle](BXRRenderWidget& f, int id) { f.AddPolygon(triangle, true, id); },
         [](DisplayZoomShapeWidget* v, int id) { return Count(v, &DisplayZoomShapeWidget::GetPolygons, id); },
         [](DrawImageShapeModel* m, int id) { return Count(m, &DrawImageShapeModel::GetPolygons, id); }, false},
        {"rect array", [](BXRRenderWidget& f, int id) { f.AddArrayRect(RectArrayShape(), true, id); },
         [](DisplayZoomShapeWidget* v, int id) { return Count(v, &DisplayZoomShapeWidget::GetArrayRects, id); },
         [](DrawImageShapeModel* m, int id) { return Count(m, &DrawImageShapeModel::GetArrayRects, id); }, false},
        {"circle array", [](BXRRenderWidget& f, int id) { f.AddArrayCircles({CircleArrayShape()}, true, id); },
         [](DisplayZoomShapeWidget* v, int id) { return Count(v, &DisplayZoomShapeWidget::GetArrayCircles, id); },
         [](DrawImageShapeModel* m, int id) { return Count(m, &DrawImageShapeModel::GetArrayCircles, id); },
         false},
        {"annulus", [](BXRRenderWidget& f, int id) { f.AddAnnulus(AnnulusShape(), true, id); },
         [](DisplayZoomShapeWidget* v, int id) { return Count(v, &DisplayZoomShapeWidget::GetAnnuluses, id); },
         [](DrawImageShapeModel* m, int id) { return Count(m, &DrawImageShapeModel::GetAnnuluses, id); }, true},
    };
    // Ring sectors go to the profile model for the 3-D types, not the profile type.
    const struct {
        _RENDER_WIDGET_DISPLAY_TYPE_ type;
        int id;
        bool image, model, annulusModel;
    } types[] = {
        {RENDER_WIDGET_DISPLAY_IMAGE, 4097, true, false, false},
        {RENDER_WIDGET_DISPLAY_PROFILE, 4098, false, true, false},
        {RENDER_WIDGET_DISPLAY_3D, 4099, false, false, true},
        {RENDER_WIDGET_DISPLAY_NONE, 4100, false, false, false},
    };
    for (const auto& t : types) {
        facade->SetDisplayType(t.type);
        for (const KindRoute& k : kinds) {
            k.add(*facade, t.id);
            const bool image = t.image, model = k.annulus ? t.annulusModel : t.model;
            EXPECT_EQ(k.inImage(ImageView(), t.id), image ? 1 : 0) << k.kind << " type " << t.type;
            EXPECT_EQ(k.inModel(Model(), t.id), model ? 1 : 0) << k.kind << " type " << t.type;
        }
    }
}

TEST_F(FacadeRoutingTest, ReadsAndClearsFollowTheDisplayToo)
{
    facade->SetDisplayType(RENDER_WIDGET_DISPLAY_3D);
    facade->AddRect(RectAt({0.1, 0.1, 0.2, 0.2}), true, 1);
    QVector<RectShape> out{RectAt({0, 0, 1, 1}), RectAt({0, 0, 1, 1})};
    facade->GetRects(out, 1);
    EXPECT_EQ(out.size(), 2);  // untouched

    // The profile model takes a rectangle far outside any image.
    facade->SetDisplayType(RENDER_WIDGET_DISPLAY_PROFILE);
    facade->AddRect(RectAt({500, -40, 20, 10}), true, 1, true);
    facade->GetRects(out, 1);
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0].dX, 500);

    // The image view refuses the whole batch when one rectangle leaves the image.
    facade->SetDisplayType(RENDER_WIDGET_DISPLAY_IMAGE);
    facade->AddRects({RectAt({0.1, 0.1, 0.2, 0.2}), RectAt({0.9, 0.9, 0.3, 0.3})}, true, 2, true);
    facade->GetRects(out, 2);
    EXPECT_TRUE(out.isEmpty());
    facade->AddRects({RectAt({0.1, 0.1, 0.2, 0.2})}, true, 2, true);
    facade->GetRects(out, 2);
    EXPECT_EQ(out.size(), 1);

    // ClearShapes empties ring sectors as well, and without a repaint when asked.
    facade->AddAnnulus(AnnulusShape(), false, 2);
    facade->AddCircle(CircleShape(), false, 2);
    QTest::qWait(50);
    int paints = 0;
    struct Counter : QObject {
        int* n;
        bool eventFilter(QObject*, QEvent* e) override
        {
            *n += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    counter.n = &paints;
    ImageView()->installEventFilter(&counter);
    facade->ClearShapes(false, 2);
    QTest::qWait(50);
    EXPECT_EQ(paints, 0);
    QVector<AnnulusShape> annuluses;
    facade->GetAnnuluses(annuluses, 2);
    facade->GetRects(out, 2);
    EXPECT_TRUE(annuluses.isEmpty());
    EXPECT_TRUE(out.isEmpty());

    // Forwarded to the profile model, a change repaints the plot.
    facade->SetDisplayType(RENDER_WIDGET_DISPLAY_PROFILE);
    QTest::qWait(50);
    Plot()->installEventFilter(&counter);
    paints = 0;
    facade->ClearRects(1);
    QTest::qWait(50);
    EXPECT_GT(paints, 0);
    ImageView()->removeEventFilter(&counter);
    Plot()->removeEventFilter(&counter);
}

TEST_F(FacadeRoutingTest, MouseAndViewSettingsFollowTheDisplay)
{
    facade->SetCurrentEditType(4098);
    facade->SetMouseDrawShape(DRAW_SHAPE_POLYGON);
    EXPECT_EQ(ImageView()->GetCurrentEditType(), 4098);
    EXPECT_EQ(facade->GetMouseDrawShape(), DRAW_SHAPE_POLYGON);
    EXPECT_NE(facade->GetDrawEraserWidget(), nullptr);
    EXPECT_EQ(facade->GetDrawEraserWidget(), ImageView()->GetDrawEraserWidget());

    facade->SetDisplayType(RENDER_WIDGET_DISPLAY_PROFILE);
    facade->SetCurrentEditType(7);
    facade->SetMouseDrawShape(DRAW_SHAPE_CIRCLE);
    facade->SetCurrentDrawID(9);  // never the model's
    EXPECT_EQ(Model()->GetCurrentEditType(), 7);
    EXPECT_EQ(facade->GetCurrentEditType(), 7);
    EXPECT_EQ(facade->GetMouseDrawShape(), DRAW_SHAPE_CIRCLE);
    EXPECT_EQ(ImageView()->GetCurrentEditType(), 4098);
    EXPECT_EQ(facade->GetDrawEraserWidget(), nullptr);
    EXPECT_FALSE(facade->IsZoomInToMax());
    EXPECT_FALSE(facade->IsZoomOutToMin());
    EXPECT_EQ(facade->GetCurrentZoomRatio(), 1.0f);
    facade->SetZoomable(false);
    facade->SetDragImageAvailable(false);
    EXPECT_EQ(Plot()->GetInteractionFlags(), 0);
    facade->SetDragImageAvailable(true);
    EXPECT_EQ(Plot()->GetInteractionFlags(), DisplayProfileWidget::kInteractionDrag);
    EXPECT_TRUE(ImageView()->IsDragImageAvailable());

    facade->SetDisplayType(RENDER_WIDGET_DISPLAY_3D);
    EXPECT_EQ(facade->GetMouseDrawShape(), DRAW_SHAPE_NONE);
    EXPECT_EQ(facade->GetCurrentEditType(), 0);
    EXPECT_EQ(facade->SetRenderEngine(RENDER_ENGINE_KESTREL_3D), RENDER_WIDGET_NOT_SUPPORTED);
    EXPECT_EQ(facade->SetRenderEngine(RENDER_ENGINE_BXR_3D), RENDER_WIDGET_NOT_SUPPORTED);
    char value[16] = {};
    EXPECT_EQ(facade->GetPointCloudParam(nullptr, value), RENDER_WIDGET_INVALID_ARGUMENT);
    EXPECT_EQ(facade->GetPointCloudParam("LineNum", nullptr), RENDER_WIDGET_INVALID_ARGUMENT);
    EXPECT_EQ(facade->SetPointCloidParam("Rate", "3"), RENDER_WIDGET_INVALID_ARGUMENT);

    // An image brings the image display back.
    EXPECT_EQ(facade->SetQImage(QImage(50, 40, QImage::Format_RGB32)), 0);
    EXPECT_EQ(facade->GetDisplayType(), RENDER_WIDGET_DISPLAY_IMAGE);
    EXPECT_EQ(facade->GetQImage().size(), QSize(50, 40));
}

TEST_F(FacadeRoutingTest, TheNineSignalsComeOutInOrder)
{
    const QMetaObject* meta = facade->metaObject();
    std::vector<std::string> signatures;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            signatures.push_back(meta->method(i).methodSignature().toStdString());
    EXPECT_EQ(signatures, (std::vector<std::string>{
                              "SigDragReleased(QPoint&)", "SigDrawROIDone(QRectF,float)", "SigShapeChanged(int,int)",
                              "SigMouseInImagePosChanged(QPoint)", "SigMousePressInDetailPos(int,QPoint)",
                              "SigDrawDeleteROIDone(QMap<int,QVector<int> >)",
                              "SigProfileMousePressEvent(QMouseEvent*)", "SigZoomRatioChanged()",
                              "SigPositionChanged()"}));

    QSignalSpy roi(facade.get(), &BXRRenderWidget::SigDrawROIDone);
    QSignalSpy changed(facade.get(), &BXRRenderWidget::SigShapeChanged);
    QSignalSpy position(facade.get(), &BXRRenderWidget::SigMouseInImagePosChanged);
    QSignalSpy detail(facade.get(), &BXRRenderWidget::SigMousePressInDetailPos);
    QSignalSpy selected(facade.get(), &BXRRenderWidget::SigDrawDeleteROIDone);
    QSignalSpy zoom(facade.get(), &BXRRenderWidget::SigZoomRatioChanged);
    QSignalSpy pan(facade.get(), &BXRRenderWidget::SigPositionChanged);
    int released = 0, plotPresses = 0;
    QObject::connect(facade.get(), &BXRRenderWidget::SigDragReleased, [&](QPoint&) { ++released; });
    QObject::connect(facade.get(), &BXRRenderWidget::SigProfileMousePressEvent, [&](QMouseEvent*) { ++plotPresses; });

    emit ImageView()->SigDrawROIDone(QRectF(1, 2, 3, 4), 30);
    emit Plot()->SigDrawROIDone(QRectF(5, 6, 7, 8), 0);
    emit ImageView()->SigShapeChanged(5, 1);
    emit Model()->SigShapeChanged(7, 2);
    emit ImageView()->SigMouseInImagePosChanged(QPoint(3, 4));
    emit ImageView()->SigMousePressInDetailPos(2, QPoint(9, 9));
    emit ImageView()->SigDrawDeleteROIDone(ShapeInfo{{5, {0}}});
    emit Model()->SigDrawDeleteROIDone(ShapeInfo{{8, {1}}});
    facade->SetDisplayType(RENDER_WIDGET_DISPLAY_PROFILE);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Plot(), &press);
    facade->SetDisplayType(RENDER_WIDGET_DISPLAY_IMAGE);
    facade->ZoomIn();
    emit ImageView()->SigPositionChanged();
    QPoint at(1, 1);
    emit render->SigDragReleased(at);

    EXPECT_EQ(roi.count(), 2);
    EXPECT_EQ(roi.at(0).at(1).toFloat(), 30.0f);
    EXPECT_EQ(changed, (QList<QList<QVariant>>{{5, 1}, {7, 2}}));
    EXPECT_EQ(position.count(), 1);
    EXPECT_EQ(detail.count(), 1);
    EXPECT_EQ(selected.count(), 2);
    EXPECT_EQ(plotPresses, 1);
    EXPECT_GE(zoom.count(), 1);
    EXPECT_GE(pan.count(), 1);
    EXPECT_EQ(released, 1);
}

TEST_F(FacadeRoutingTest, TheSelectionMapCrossesThreads)
{
    // Emitted on a worker, the report reaches the GUI thread queued, whole.
    QList<ShapeInfo> received;
    QObject::connect(facade.get(), &BXRRenderWidget::SigDrawDeleteROIDone, facade.get(),
                     [&](const ShapeInfo& info) { received.append(info); }, Qt::QueuedConnection);
    std::thread worker([this] { emit Model()->SigDrawDeleteROIDone(ShapeInfo{{5, {0, 2}}, {8, {1}}}); });
    worker.join();
    for (int i = 0; i < 100 && received.isEmpty(); ++i)
        QTest::qWait(10);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0], (ShapeInfo{{5, {0, 2}}, {8, {1}}}));
}

} // namespace
