#include <gtest/gtest.h>

#include <QSignalSpy>

#include "DisplayQImage.h"
#include "ViewFixture.h"

using namespace rendertest;

namespace {

TEST(DisplayQImageTest, SeventyZoomStepsWithTheDefaultNearOne)
{
    ShownView<DisplayQImage> shown;
    const QVector<float> ratios = DisplayQImage::ZoomRatios();
    ASSERT_EQ(ratios.size(), 70);
    EXPECT_NEAR(ratios.first(), 0.023, 1e-6);
    EXPECT_NEAR(ratios[27], 1.0013, 1e-4);
    EXPECT_NEAR(ratios.last(), 354.7, 0.1);
    EXPECT_EQ(DisplayQImage::FindNearestZoomIndex(1.0f), 27);
    int index = -1;
    EXPECT_EQ(shown.view->GetZoomIndex(&index), 27);
    EXPECT_EQ(index, 27);
}

TEST(DisplayQImageTest, StepsFromRawSizeReachBothEndsAndStopThere)
{
    ShownView<DisplayQImage> shown;
    DisplayQImage* view = shown.view;
    view->SetQImage(FilledImage(40, 30));
    view->ZoomRawSize();
    EXPECT_EQ(view->GetZoomIndex(nullptr), 27);
    EXPECT_NEAR(view->GetCurrentZoomRatio(), 1.0013, 1e-4);
    for (int i = 0; i < 42; ++i)
        view->ZoomIn();
    EXPECT_EQ(view->GetZoomIndex(nullptr), 69);
    EXPECT_TRUE(view->IsZoomInToMax());

    QSignalSpy zoomed(view, &DisplayQImage::SigZoomRatioChanged);
    const QRect before = view->geometry();
    view->ZoomIn();
    EXPECT_EQ(zoomed.count(), 1); // a refused step still signals
    EXPECT_EQ(view->geometry(), before);
    EXPECT_TRUE(view->IsZoomInToMax());

    view->ZoomRawSize();
    for (int i = 0; i < 27; ++i)
        view->ZoomOut();
    EXPECT_TRUE(view->IsZoomOutToMin());
    const QRect atMin = view->geometry();
    view->ZoomOut();
    EXPECT_EQ(view->GetZoomIndex(nullptr), 0);
    EXPECT_EQ(view->geometry(), atMin);
}

TEST(DisplayQImageTest, ZoomRangeReplacesTheStepsOfEveryView)
{
    // The steps are the process's: the cases after this one in the same
    // process find the default ones again (the same count, each within a few
    // millionths, as a range's steps are computed in double).
    struct StepsRestored {
        const QVector<float> saved = DisplayQImage::ZoomRatios();
        ~StepsRestored() { DisplayQImage::SetImageZoomRange(saved.first(), saved.last()); }
    } restored;
    ShownView<DisplayQImage> shown;
    DisplayQImage* view = shown.view;
    view->SetQImage(FilledImage(40, 30));
    view->SetZoomIndex(60);
    DisplayQImage::SetImageZoomRange(0.1f, 16.0f);
    const QVector<float> ratios = DisplayQImage::ZoomRatios();
    ASSERT_GE(ratios.size(), 3);
    EXPECT_FLOAT_EQ(ratios[0], 0.1f);
    EXPECT_NEAR(ratios[1], 0.115, 1e-6);
    EXPECT_NEAR(ratios[2], 0.13225, 1e-6);
    EXPECT_FLOAT_EQ(ratios.last(), 16.0f);
    EXPECT_LT(ratios[ratios.size() - 2], 16.0f);
    EXPECT_GT(ratios[ratios.size() - 2] * 1.15f, 16.0f);

    view->ZoomIn(); // the view's index lies past the new list: clamped
    EXPECT_EQ(view->GetZoomIndex(nullptr), ratios.size() - 1);

    DisplayQImage::SetImageZoomRange(5, 5);
    EXPECT_EQ(DisplayQImage::ZoomRatios(), QVector<float>{5});
}

TEST(DisplayQImageTest, FitCentresTheImageAtTheExactRatio)
{
    struct Case {
        QSize viewport, image;
        QRect geometry;
        float ratio;
    };
    const Case cases[] = {
        {{400, 300}, {200, 100}, {0, 50, 400, 200}, 2.0f},
        {{400, 300}, {100, 300}, {150, 0, 100, 300}, 1.0f},
        {{400, 300}, {1000, 1000}, {50, 0, 300, 300}, 0.3f},
        {{400, 300}, {400, 600}, {100, 0, 200, 300}, 0.5f},
    };
    for (const Case& c : cases) {
        ShownView<DisplayQImage> shown(c.viewport);
        shown.view->SetQImage(FilledImage(c.image.width(), c.image.height()));
        EXPECT_EQ(shown.view->geometry(), c.geometry) << c.image.width() << "x" << c.image.height();
        EXPECT_FLOAT_EQ(shown.view->GetCurrentZoomRatio(), c.ratio);
        EXPECT_EQ(shown.view->GetZoomIndex(nullptr), DisplayQImage::FindNearestZoomIndex(c.ratio));
    }
}

TEST(DisplayQImageTest, WheelStepKeepsThePointUnderTheMouse)
{
    for (QPointF fraction : {QPointF(0, 0), QPointF(0.5, 0.5), QPointF(0.25, 0.75)}) {
        ShownView<DisplayQImage> shown;
        DisplayQImage* view = shown.view;
        view->SetQImage(FilledImage(200, 100));
        const QRect before = view->geometry();
        const QPoint at(int(fraction.x() * before.width()), int(fraction.y() * before.height()));
        Wheel(view, at, 120);
        const QRect after = view->geometry();
        EXPECT_GT(after.width(), before.width());
        const QPointF fixedBefore = before.topLeft() + QPointF(fraction.x() * before.width(), fraction.y() * before.height());
        const QPointF fixedAfter = after.topLeft() + QPointF(fraction.x() * after.width(), fraction.y() * after.height());
        EXPECT_NEAR(fixedAfter.x(), fixedBefore.x(), 1.0);
        EXPECT_NEAR(fixedAfter.y(), fixedBefore.y(), 1.0);

        view->SetZoomable(false);
        Wheel(view, at, -120);
        EXPECT_EQ(view->geometry(), after);
    }
}

TEST(DisplayQImageTest, NewSizeRefitsAndSameSizeKeepsZoomAndPan)
{
    ShownView<DisplayQImage> shown;
    DisplayQImage* view = shown.view;
    view->SetQImage(FilledImage(200, 100));
    const QRect fitted = view->geometry();
    view->ZoomIn();
    view->move(view->pos() + QPoint(7, -5));
    const QRect userSet = view->geometry();

    view->SetQImage(FilledImage(200, 100, Qt::white));
    EXPECT_EQ(view->geometry(), userSet);
    EXPECT_EQ(view->GetQImage().pixelColor(0, 0), QColor(Qt::white));

    view->SetQImage(FilledImage(100, 300));
    EXPECT_EQ(view->geometry(), QRect(150, 0, 100, 300));
    view->SetQImage(FilledImage(200, 100));
    EXPECT_EQ(view->geometry(), fitted);
}

// A view whose press handler clears the press's drag permission, as the
// shape views do when a press grabs a shape.
class NoDragOnPress : public DisplayQImage {
public:
    using DisplayQImage::DisplayQImage;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        DisplayQImage::mousePressEvent(event);
        SetPressStartsDrag(false);
    }
};

QPoint DragBy(DisplayQImage* view, QPoint by)
{
    const QPoint start = view->pos();
    QSignalSpy moved(view, &DisplayQImage::SigPositionChanged);
    Press(view, {10, 10});
    Move(view, QPoint(10, 10) + by);
    Release(view, QPoint(10, 10) + by);
    EXPECT_EQ(moved.count(), view->pos() == start ? 0 : 1);
    return view->pos() - start;
}

TEST(DisplayQImageTest, PanningFollowsTheMouseUnlessBlocked)
{
    {
        ShownView<DisplayQImage> shown;
        shown.view->SetQImage(FilledImage(200, 100));
        EXPECT_EQ(DragBy(shown.view, {15, -4}), QPoint(15, -4));

        shown.view->SetDragImageAvailable(false);
        EXPECT_EQ(DragBy(shown.view, {15, -4}), QPoint(0, 0));
        shown.view->SetDragImageAvailable(true);

        QApplication::setOverrideCursor(Qt::WaitCursor);
        EXPECT_EQ(DragBy(shown.view, {15, -4}), QPoint(0, 0));
        QApplication::restoreOverrideCursor();

        // Without a press nothing pans.
        const QPoint at = shown.view->pos();
        Move(shown.view, {50, 50});
        EXPECT_EQ(shown.view->pos(), at);
    }
    ShownView<NoDragOnPress> shown;
    shown.view->SetQImage(FilledImage(200, 100));
    EXPECT_EQ(DragBy(shown.view, {15, -4}), QPoint(0, 0));
}

TEST(DisplayQImageTest, PaintImageModeShowsNothing)
{
    ShownView<DisplayQImage> shown;
    shown.view->SetQImage(FilledImage(200, 100, Qt::red));
    const QPoint centre = shown.view->rect().center();
    EXPECT_EQ(shown.view->grab().toImage().pixelColor(centre), QColor(Qt::red));

    shown.view->SetPaintImageMode(FilledImage(200, 100, Qt::red));
    EXPECT_NE(shown.view->grab().toImage().pixelColor(centre), QColor(Qt::red));
    int w = 0, h = 0;
    shown.view->GetImageSize(&w, &h);
    EXPECT_EQ(QSize(w, h), QSize(200, 100));
}

} // namespace
