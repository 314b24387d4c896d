#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTest>

#include "DrawMaskEraserImageWidget.h"
#include "DrawZoomShapeWidget.h"
#include "ShapeFactory.h"
#include "ViewFixture.h"
#include "lotqr/testsupport/TempDir.h"

using namespace rendertest;

namespace {

using Changes = QList<QList<QVariant>>;

// Writes down each key a widget is sent: "+Name" pressed, "-Name" released.
class KeyLog : public QObject {
public:
    explicit KeyLog(QStringList* keys) : m_keys(keys) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            *m_keys << (event->type() == QEvent::KeyPress ? "+" : "-") + QKeySequence(key->key()).toString();
        }
        return false;
    }

private:
    QStringList* m_keys;
};

// A 400 x 300 view over a black 200 x 150 image, editing every kind.
class EditingTest : public ::testing::Test {
public:
    void SetUp() override
    {
        view = shown.view;
        view->SetQImage(FilledImage(200, 150));
        ASSERT_EQ(view->size(), QSize(400, 300));
        view->SetAdjustShapeAvailable(true, DRAW_SHAPE_NONE);
        view->SetMaxDragDrawNum(0x7fffffff);
    }
    void Hover(QPoint at) { Move(view, at, Qt::NoButton); }
    // Hover, press, move in steps, release.
    void Drag(QPoint from, QPoint to)
    {
        Hover(from);
        Press(view, from);
        Move(view, (from + to) / 2);
        Move(view, to);
        Release(view, to);
    }
    void Key(int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    }
    QVector<RectShape> Rects()
    {
        QVector<RectShape> out;
        view->GetRects(out, 0);
        return out;
    }

    ShownView<DrawZoomShapeWidget> shown;
    DrawZoomShapeWidget* view = nullptr;
};

// The view takes the keys while the pointer is over it, and never keeps them
// beyond that: the window system may report an enter with no leave after it.
TEST_F(EditingTest, TheKeyboardGrabEndsWithThePointerOverTheView)
{
    const QPoint pointer = QCursor::pos();
    const auto putBack = qScopeGuard([pointer] { QCursor::setPos(pointer); });
    auto* edit = new QLineEdit(shown.viewport.get());
    edit->move(0, 0);
    edit->show();
    view->move(0, 40);
    const auto enter = [&] {
        QApplication::setActiveWindow(shown.viewport.get());
        QCursor::setPos(view->mapToGlobal(view->rect().center()));
        QEvent event(QEvent::Enter);
        QCoreApplication::sendEvent(view, &event);
    };

    enter();
    EXPECT_EQ(QWidget::keyboardGrabber(), view);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(view, &leave);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr) << "the leave";

    enter();
    view->hide();
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr) << "a hidden view";
    view->show();

    enter();
    edit->setFocus();
    QCursor::setPos(edit->mapToGlobal(edit->rect().center()));
    QTest::keyClick(shown.viewport->windowHandle(), 'k'); // through the window system
    EXPECT_EQ(edit->text(), "k") << "the first key away from the view goes to the focus";
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);

    QDialog modal(shown.viewport.get());
    modal.setModal(true);
    modal.show();
    QEvent underModal(QEvent::Enter);
    QCoreApplication::sendEvent(view, &underModal);
    EXPECT_EQ(QWidget::keyboardGrabber(), nullptr) << "the keys of a modal dialog are its own";
}

// While the pointer rests over the view, the keys it has no use for reach
// the focus widget as if there were no grab; only a Delete with a pressed
// shape to delete stays with it, press and release.
TEST_F(EditingTest, WhileTheViewHoldsTheKeysOnlyADeleteWithAShapeStaysWithIt)
{
    const QPoint pointer = QCursor::pos();
    const auto putBack = qScopeGuard([pointer] { QCursor::setPos(pointer); });
    auto* edit = new QLineEdit(shown.viewport.get());
    auto* script = new QPlainTextEdit(shown.viewport.get());
    script->setGeometry(200, 0, 100, 30);
    edit->show();
    script->show();
    view->move(0, 40);
    QStringList reached; // the keys the line edit saw, pressed "+" or released "-"
    KeyLog log(&reached);
    edit->installEventFilter(&log);
    QStringList reachedWindow;
    KeyLog windowLog(&reachedWindow);
    shown.viewport->installEventFilter(&windowLog);
    view->SetRects({RectAt({0.1, 0.1, 0.2, 0.2}), RectAt({0.5, 0.5, 0.2, 0.2})}, true, 0);
    Hover({80, 60});
    Press(view, {80, 60}); // the first rectangle
    Release(view, {80, 60});
    QApplication::setActiveWindow(shown.viewport.get());
    QCursor::setPos(view->mapToGlobal(view->rect().center()));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(view, &enter);
    ASSERT_EQ(QWidget::keyboardGrabber(), view);
    QWindow* window = shown.viewport->windowHandle();

    edit->setFocus();
    for (char c : {'a', 'b'})
        QTest::keyClick(window, c);
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::keyClick(window, Qt::Key_Home);
    EXPECT_EQ(edit->text(), "ab");
    EXPECT_EQ(reached, QStringList({"+A", "-A", "+B", "-B", "+Esc", "-Esc", "+Home", "-Home"}));
    EXPECT_EQ(reachedWindow.count("+Esc"), 1) << "the line edit's parent, not again as the view's";
    reached.clear();

    QTest::keyClick(window, Qt::Key_Delete);
    QTest::keyClick(window, Qt::Key_Delete); // the one that moved into its place
    EXPECT_TRUE(Rects().isEmpty());
    EXPECT_EQ(edit->text(), "ab");
    EXPECT_TRUE(reached.isEmpty()) << reached.join(' ').toStdString();
    QTest::keyClick(window, Qt::Key_Delete); // nothing left to delete
    EXPECT_EQ(edit->text(), "b");
    EXPECT_EQ(reached, QStringList({"+Del", "-Del"}));

    // A drawing mode keeps no key, not even Delete over a pressed shape.
    view->SetRects({RectAt({0.1, 0.1, 0.2, 0.2})}, true, 0);
    view->SetMouseDrawShape(DRAW_SHAPE_RECT);
    QTest::keyClick(window, Qt::Key_Delete);
    EXPECT_EQ(Rects().size(), 1);
    EXPECT_EQ(edit->text(), "");

    // Tab is the focus widget's too: a code field takes it as text.
    script->setFocus();
    QTest::keyClick(window, Qt::Key_Tab);
    EXPECT_EQ(script->toPlainText(), "\t");
    EXPECT_TRUE(script->hasFocus());
    EXPECT_EQ(QWidget::keyboardGrabber(), view) << "the grab itself stays";
}

TEST_F(EditingTest, WithEditingOffNothingIsHoveredOrGrabbed)
{
    view->SetAdjustShapeAvailable(false, DRAW_SHAPE_NONE);
    view->SetRects({RectAt({0.25, 0.2, 0.5, 0.5})}, true, 0);
    QSignalSpy changed(view, &DrawZoomShapeWidget::SigShapeChanged);
    Hover({100, 60});
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(view->grab().toImage().pixelColor(95, 57), QColor(Qt::black));
    Drag({200, 135}, {250, 135});
    EXPECT_FALSE(view->IsHoverShape());
    EXPECT_EQ(changed.count(), 0);
    view->SetDragImageAvailable(false);
    Hover({200, 135});
    EXPECT_EQ(view->cursor().shape(), Qt::CrossCursor);
}

TEST_F(EditingTest, HoverPicksTheLaterBodyButAnEarlierCorner)
{
    // Both bodies hold (200, 135); (240, 150) is the first one's corner, inside the second.
    view->SetRects({RectAt({0.2, 0.2, 0.4, 0.3}), RectAt({0.4, 0.3, 0.4, 0.5})}, true, 0);
    QSignalSpy changed(view, &DrawZoomShapeWidget::SigShapeChanged);
    Drag({200, 135}, {210, 135});
    Drag({240, 150}, {250, 160});
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0), (QList<QVariant>{5, 1}));
    EXPECT_EQ(changed.at(1), (QList<QVariant>{5, 0}));

    RectShape locked = RectAt({0.1, 0.1, 0.1, 0.1});
    locked.bEditable = false;
    view->SetRects({locked}, true, 0);
    Drag({60, 45}, {80, 60});
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(view->IsHoverShape());
}

TEST_F(EditingTest, CursorFollowsThePartUnderTheMouse)
{
    lotqr::test::TempDir dir;
    QPixmap picture(24, 18);
    picture.fill(Qt::yellow);
    const QString rotate = QDir(dir.path()).filePath("rotate.png");
    ASSERT_TRUE(picture.save(rotate));
    view->SetMouseCursorTypeFilePath(MOUSE_CURSOR_ROTATE, rotate);
    view->SetMouseCursorTypeFilePath(MOUSE_CURSOR_MOVE, QDir(dir.path()).filePath("missing.png"));
    RectShape rect = RectAt({0.25, 0.2, 0.5, 0.5}, 0, true);
    rect.bDetail = true;
    view->SetRects({rect}, true, 0);
    CircleShape circle;
    circle.dCenterX = 0.875;
    circle.dCenterY = 0.85;
    circle.fRadius = 0.05f;
    view->SetCircles({circle}, true, 0);

    struct Case {
        QPoint at;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {{100, 60}, Qt::SizeFDiagCursor}, {{300, 60}, Qt::SizeBDiagCursor}, {{300, 210}, Qt::SizeFDiagCursor},
        {{200, 135}, Qt::SizeAllCursor},  {{200, 206}, Qt::SizeVerCursor},  {{200, 45}, Qt::BitmapCursor},
        {{318, 135}, Qt::ArrowCursor},    {{50, 280}, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        Hover(c.at);
        EXPECT_EQ(view->cursor().shape(), c.shape) << c.at.x() << "," << c.at.y();
    }
    Hover({200, 45});
    EXPECT_EQ(view->cursor().pixmap().size(), QSize(24, 18));
    // A circle's move picture is missing: the arrow. The cursor follows one move late.
    Hover({350, 255});
    Hover({351, 255});
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);

    view->SetForceEraserCursor(true);
    view->GetDrawEraserWidget()->SetDrawRadius(20);
    Hover({50, 280});
    EXPECT_EQ(view->cursor().pixmap().size(), QSize(40, 40)); // 20 image pixels at zoom 2
}

TEST_F(EditingTest, HandlesOfTheHoveredShapeArePainted)
{
    RectShape rect = RectAt({0.25, 0.2, 0.5, 0.5});
    rect.clrLine = Qt::red;
    rect.bFill = false;
    view->SetRects({rect}, true, 0);
    const QPoint outsideCorner(96, 57); // inside the corner square, outside the rectangle
    EXPECT_EQ(view->grab().toImage().pixelColor(outsideCorner), QColor(Qt::black));
    Hover({200, 135});
    EXPECT_NE(view->grab().toImage().pixelColor(95, 57), QColor(Qt::black));
    EXPECT_NE(view->grab().toImage().pixelColor(305, 213), QColor(Qt::black));
}

TEST_F(EditingTest, ARectangleWinsOverACircleUnderThePress)
{
    view->SetRects({RectAt({0.25, 0.2, 0.5, 0.5})}, true, 0);
    CircleShape circle; // (200, 150), radius 80
    view->SetCircles({circle}, true, 0);
    QSignalSpy changed(view, &DrawZoomShapeWidget::SigShapeChanged);
    Drag({200, 135}, {220, 145});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0), (QList<QVariant>{5, 0}));
    QVector<CircleShape> circles;
    view->GetCircles(circles, 0);
    EXPECT_EQ(QPointF(circles[0].dCenterX, circles[0].dCenterY), QPointF(0.5, 0.5));
    EXPECT_NEAR(Rects()[0].dX, 0.3, 1e-6);
}

TEST_F(EditingTest, ATurnedRectangleLeavingTheImageIsReportedOnceAndLetGo)
{
    view->SetRects({RectAt({0.6, 0.4, 0.3, 0.2}, 30, true)}, true, 0);
    QSignalSpy changed(view, &DrawZoomShapeWidget::SigShapeChanged);
    QSignalSpy rectMoved(view, &DrawZoomShapeWidget::SigRectPosChanged);
    Hover({300, 150});
    Press(view, {300, 150});
    Move(view, {310, 150});
    const RectShape moved = Rects()[0];
    EXPECT_NEAR(moved.dX, 0.625, 1e-6);
    Move(view, {420, 150});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0), (QList<QVariant>{6, 0}));
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
    Move(view, {200, 100});
    Release(view, {200, 100});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NEAR(Rects()[0].dX, moved.dX, 1e-9);
    EXPECT_EQ(rectMoved.count(), 1);
}

TEST_F(EditingTest, AClickWithoutMovementReportsNothing)
{
    view->SetRects({RectAt({0.25, 0.2, 0.5, 0.5})}, true, 0);
    QSignalSpy changed(view, &DrawZoomShapeWidget::SigShapeChanged);
    QSignalSpy rectMoved(view, &DrawZoomShapeWidget::SigRectPosChanged);
    Hover({200, 135});
    Press(view, {200, 135});
    Release(view, {200, 135});
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(rectMoved.count(), 0);
    EXPECT_TRUE(view->IsHoverShape());
}

TEST_F(EditingTest, AnUndoneRectArrayEditEndsWithMinusOne)
{
    RectArrayShape wide; // wider than the image: it cannot be moved back inside
    wide.dX = -0.1;
    wide.dY = 0.2;
    wide.dWidth = 1.2;
    wide.dHeight = 0.5;
    view->SetArrayRects({wide}, true, 0);
    QSignalSpy changed(view, &DrawZoomShapeWidget::SigShapeChanged);
    Drag({200, 135}, {230, 140});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0), (QList<QVariant>{9, -1}));
    QVector<RectArrayShape> arrays;
    view->GetArrayRects(arrays, 0);
    EXPECT_NEAR(arrays[0].dX, -0.1, 1e-9);
}

TEST_F(EditingTest, RightPressAddsAndRemovesVerticesWithinLimits)
{
    PolygonShape triangle;
    triangle.points = {{0.25, 0.2}, {0.75, 0.2}, {0.5, 0.8}}; // (100, 60), (300, 60), (200, 240)
    view->SetPolygons({triangle}, true, 0);
    view->SetDrawPolygonMaxPointNum(4);
    auto vertices = [this] {
        QVector<PolygonShape> out;
        view->GetPolygons(out, 0);
        return out[0].points.size();
    };
    auto rightPress = [this](QPoint at) {
        Move(view, at, Qt::NoButton);
        Press(view, at, Qt::RightButton);
        Release(view, at, Qt::RightButton);
    };
    rightPress({300, 60});
    EXPECT_EQ(vertices(), 3); // a triangle keeps its vertices
    rightPress({200, 100});
    EXPECT_EQ(vertices(), 4);
    rightPress({200, 90});
    EXPECT_EQ(vertices(), 4); // the point limit
    rightPress({300, 60});
    EXPECT_EQ(vertices(), 3);
    triangle.bVertexEditable = false;
    view->SetPolygons({triangle}, true, 0);
    rightPress({200, 100});
    EXPECT_EQ(vertices(), 3);
}

TEST_F(EditingTest, DeleteKeyRemovesThePressedShapes)
{
    view->SetRects({RectAt({0.1, 0.1, 0.2, 0.2}, 0, true), RectAt({0.5, 0.5, 0.2, 0.2}), RectAt({0.1, 0.6, 0.2, 0.2})},
                   true, 0);
    QSignalSpy changed(view, &DrawZoomShapeWidget::SigShapeChanged);
    Key(Qt::Key_Delete);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0), (QList<QVariant>{0, 0}));

    Hover({80, 60});
    Press(view, {80, 60});
    Release(view, {80, 60});
    Key(Qt::Key_Delete);
    EXPECT_EQ(changed.last(), (QList<QVariant>{6, 0}));
    Key(Qt::Key_Delete); // the one that moved into its place
    EXPECT_EQ(changed.last(), (QList<QVariant>{5, 0}));
    ASSERT_EQ(Rects().size(), 1);
    EXPECT_NEAR(Rects()[0].dY, 0.6, 1e-9);
    Key(Qt::Key_A);
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(EditingTest, RightClickDeleteTakesPolygonsFirstAndModeElevenDeletesAtThePress)
{
    PolygonShape polygon;
    polygon.points = {{0.2, 0.2}, {0.8, 0.2}, {0.8, 0.8}, {0.2, 0.8}};
    view->SetPolygons({polygon}, true, 0);
    view->SetRects({RectAt({0.4, 0.4, 0.2, 0.2}, 0, true)}, true, 0);
    QSignalSpy changed(view, &DrawZoomShapeWidget::SigShapeChanged);

    view->DeleteShapeAfterBtnRightClick();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(view->IsHoverShape());

    // A right press on both copies the hover: the polygon goes first.
    Hover({200, 150});
    Press(view, {200, 150}, Qt::RightButton);
    Release(view, {200, 150}, Qt::RightButton);
    EXPECT_TRUE(view->IsHoverShape());
    view->DeleteShapeAfterBtnRightClick();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0), (QList<QVariant>{7, 0}));
    view->DeleteShapeAfterBtnRightClick(); // the polygon's index is gone now
    EXPECT_EQ(changed.count(), 1);

    view->SetMouseDrawShape(DRAW_SHAPE_DELETE);
    Hover({200, 150});
    Press(view, {200, 150});
    Release(view, {200, 150});
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1), (QList<QVariant>{5, 0})); // a rotatable rectangle reports 5 here
    EXPECT_TRUE(Rects().isEmpty());
    EXPECT_TRUE(view->IsHoverShape()); // the press kept its slots
}

TEST_F(EditingTest, AReplacedStoreMakesAStaleGrabHarmless)
{
    view->SetRects({RectAt({0.1, 0.1, 0.2, 0.2}), RectAt({0.5, 0.5, 0.2, 0.2})}, true, 0);
    QSignalSpy changed(view, &DrawZoomShapeWidget::SigShapeChanged);
    Hover({240, 180});
    Press(view, {240, 180}); // the second rectangle
    view->SetRects({RectAt({0.1, 0.1, 0.2, 0.2})}, true, 0);
    Move(view, {260, 190});
    Release(view, {260, 190});
    Key(Qt::Key_Delete);
    ASSERT_EQ(Rects().size(), 1);
    EXPECT_NEAR(Rects()[0].dX, 0.1, 1e-9);
    EXPECT_EQ(changed.last(), (QList<QVariant>{0, 0}));

    // A slot that reads the store while the signal is emitted.
    int seen = -1;
    QObject::connect(view, &DrawZoomShapeWidget::SigShapeChanged, view, [this, &seen] { seen = Rects().size(); });
    Drag({80, 60}, {100, 70});
    EXPECT_EQ(seen, 1);
}

} // namespace
