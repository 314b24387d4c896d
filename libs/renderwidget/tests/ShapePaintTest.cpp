#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QToolTip>

#include "OpenShapeView.h"
#include "ShapeImagePainter.h"
#include "ViewFixture.h"
#include "lotqr/testsupport/PoolWaitProbe.h"
#include "lotqr/testsupport/TempDir.h"

using namespace rendertest;

namespace {

RectShape FilledRect(QRectF r, QColor fill, float opacity = 1.0f)
{
    RectShape rect;
    rect.dX = r.x();
    rect.dY = r.y();
    rect.dWidth = r.width();
    rect.dHeight = r.height();
    rect.clrLine = fill;
    rect.clrFill = fill;
    rect.fFillOpacity = opacity;
    return rect;
}

PolygonShape FilledPolygon(QRectF r, QColor fill)
{
    PolygonShape polygon;
    polygon.points = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    polygon.clrLine = fill;
    polygon.clrFill = fill;
    polygon.fFillOpacity = 1.0f;
    return polygon;
}

bool Near(QColor actual, QColor expected, int tolerance = 3)
{
    return std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

#define EXPECT_PIXEL(image, x, y, colour)                                                                  \
    EXPECT_TRUE(Near((image).pixelColor(x, y), colour))                                                    \
        << "at " << (x) << "," << (y) << " got " << qPrintable((image).pixelColor(x, y).name())             \
        << " wanted " << qPrintable(QColor(colour).name())

TEST(ShapePaintTest, SavedImageShowsShapesInKindAndLayerOrder)
{
    lotqr::test::TempDir dir;
    ShownView<OpenShapeView<>> shown;
    DisplayZoomShapeWidget* holder = shown.view;
    holder->SetPaintImageMode(FilledImage(200, 100));

    // A point under a rectangle under a polygon, whatever the order added.
    PolygonShape polygon = FilledPolygon({0.3, 0.1, 0.3, 0.8}, Qt::blue);
    holder->AddPolygon(polygon, false, 0);
    holder->AddRect(FilledRect({0.1, 0.2, 0.3, 0.6}, Qt::red), false, 0);
    PointShape point;
    point.dX = 0.25;
    point.dY = 0.5;
    point.fSize = 10;
    point.clrPoint = Qt::green;
    holder->AddPoint(point, false, 0);
    // Layers: the larger draw ID is on top, though added first.
    holder->AddRect(FilledRect({0.7, 0.55, 0.2, 0.4}, Qt::cyan), false, 9);
    holder->AddRect(FilledRect({0.7, 0.55, 0.1, 0.4}, Qt::red), false, 2);
    // Fill opacity 0.3 of white over black.
    holder->AddRect(FilledRect({0.7, 0.1, 0.2, 0.3}, Qt::white, 0.3f), false, 0);
    // A selected polygon takes its selected colour.
    PolygonShape selected = FilledPolygon({0.92, 0.1, 0.06, 0.8}, Qt::blue);
    selected.bSelected = true;
    selected.clrSelected = Qt::magenta;
    holder->AddPolygon(selected, false, 0);
    // An infinite line runs from border to border.
    LineShape line;
    line.dStartX = 0.55;
    line.dStartY = 0.3;
    line.dEndX = 0.55;
    line.dEndY = 0.4;
    line.bInfinite = true;
    line.nArrowFlags = 3;
    line.clrLine = Qt::yellow;
    line.nLineWidth = 2;
    holder->AddLine(line, false, 0);

    const QString path = QDir(dir.path()).filePath("shapes.png");
    ASSERT_TRUE(holder->StartPaint2Image(path));
    const QImage saved(path);
    ASSERT_EQ(saved.size(), QSize(200, 100));
    EXPECT_PIXEL(saved, 50, 50, Qt::red);      // rectangle over point
    EXPECT_PIXEL(saved, 70, 50, Qt::blue);     // polygon over rectangle
    EXPECT_PIXEL(saved, 150, 80, Qt::cyan);    // draw ID 9 over draw ID 2
    EXPECT_PIXEL(saved, 160, 25, QColor(77, 77, 77));
    EXPECT_PIXEL(saved, 190, 50, Qt::magenta);
    const QColor top = saved.pixelColor(109, 0), bottom = saved.pixelColor(109, 99);
    EXPECT_TRUE(Near(top, Qt::yellow, 60)) << qPrintable(top.name());
    EXPECT_TRUE(Near(bottom, Qt::yellow, 60)) << qPrintable(bottom.name());
    EXPECT_PIXEL(saved, 5, 5, Qt::black);
    // The view itself still shows nothing and keeps the painted image.
    EXPECT_PIXEL(holder->GetQImage(), 50, 50, Qt::red);
}

TEST(ShapePaintTest, SaveReportsWhetherTheFileWasWritten)
{
    lotqr::test::TempDir dir;
    ShownView<OpenShapeView<>> shown;
    shown.view->SetPaintImageMode(FilledImage(20, 10));
    EXPECT_FALSE(shown.view->StartPaint2Image(QDir(dir.path()).filePath("missing/x.png")));
    EXPECT_FALSE(shown.view->StartPaint2Image(QDir(dir.path()).filePath("x.unknownformat")));
    EXPECT_TRUE(shown.view->StartPaint2Image(QDir(dir.path()).filePath("x.png")));
    // A folder nobody can write into, root included: one that is a file.
    const QString blocker = dir.write("blocker", "x");
    EXPECT_FALSE(shown.view->StartPaint2Image(blocker + "/y.png"));
}

// A grey picture is converted for painting on Qt's pool: split over the pool
// from another thread, a part's late release wrote into that thread's stack.
TEST(ShapePaintTest, AGreyPictureIsConvertedWithoutWaitingOnThePool)
{
    if (!lotqr::test::QtSplitsImageWork())
        GTEST_SKIP() << "this Qt converts large images without its pool";
    QImage grey(800, 600, QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y)
        std::fill_n(grey.scanLine(y), grey.width(), uchar(y % 256));
    PointShape point;
    point.dX = 0.5;
    point.dY = 0.5;
    point.fSize = 10;
    point.clrPoint = Qt::green;
    ShapeLayer layer;
    layer.points << point;
    lotqr::test::ResetPoolWaits();
    const QImage painted = ShapeImagePainter::Paint(grey, layer);
    EXPECT_EQ(0, lotqr::test::PoolWaitsOutside());
    ASSERT_EQ(QImage::Format_RGB32, painted.format());
    EXPECT_PIXEL(painted, 10, 300, QColor(44, 44, 44)); // row 300 is grey 300 % 256
    EXPECT_PIXEL(painted, 400, 300, Qt::green);
}

TEST(ShapePaintTest, ViewPaintsShapesOverItsImageOnlyOnceItHasOne)
{
    ShownView<OpenShapeView<>> shown(QSize(200, 100));
    shown.view->resize(200, 100);
    shown.view->AddRect(FilledRect({0.1, 0.1, 0.8, 0.8}, Qt::red), true, 0);
    EXPECT_FALSE(Near(shown.view->grab().toImage().pixelColor(100, 50), Qt::red));
    shown.view->SetQImage(FilledImage(200, 100));
    EXPECT_PIXEL(shown.view->grab().toImage(), 100, 50, Qt::red);
}

// A result text carries a dark shadow: red or green alone is hard to read
// on a grey picture.
TEST(ShapePaintTest, TextsCastADarkShadow)
{
    ShownView<OpenShapeView<>> shown(QSize(200, 100));
    QImage grey(200, 100, QImage::Format_RGB32);
    grey.fill(QColor(128, 128, 128));
    shown.view->SetQImage(grey);
    StringShape text;
    text.strText = QStringLiteral("Count:0");
    text.clrText = QColor(Qt::red);
    text.ptText = QPointF(0.2, 0.5);
    text.font.setPixelSize(20);
    shown.view->AddString(text, true, 0);
    const QImage drawn = shown.view->grab().toImage();
    int shadow = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            shadow += c.red() < 80 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_GT(shadow, 20);
}

TEST(ShapePaintTest, CutTextShowsItsWholeLineAsToolTip)
{
    ShownView<OpenShapeView<>> shown(QSize(200, 100));
    OpenShapeView<>* view = shown.view;
    view->setMouseTracking(true); // as the drawing view has it
    view->SetQImage(FilledImage(200, 100));
    StringShape text;
    text.strText = QStringLiteral("a long result line <b>that</b> runs well past the right edge of the view");
    text.ptText = QPointF(0.5, 0.5);
    text.font.setPixelSize(14);
    view->AddString(text, true, 0);
    view->grab(); // one painting pass records the areas
    const QList<TipArea> areas = view->TipAreas();
    ASSERT_EQ(areas.size(), 1);
    EXPECT_EQ(areas[0].text, text.strText);

    Move(view, areas[0].area.center(), Qt::NoButton);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("&lt;b&gt;that&lt;/b&gt;"))) << qPrintable(QToolTip::text());
    Move(view, {2, 2}, Qt::NoButton);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
    Move(view, areas[0].area.center(), Qt::NoButton);
    EXPECT_TRUE(QToolTip::isVisible());
    Move(view, {2, 2}, Qt::NoButton);

    // Line sizes are kept between frames, each for its own font.
    text.font.setPixelSize(28);
    view->SetStrings({text}, true, 0);
    view->grab();
    ASSERT_EQ(view->TipAreas().size(), 1);
    EXPECT_GT(view->TipAreas()[0].area.height(), areas[0].area.height() * 3 / 2);
    text.font.setPixelSize(14);
    view->SetStrings({text}, true, 0);
    view->grab();
    ASSERT_EQ(view->TipAreas().size(), 1);
    EXPECT_EQ(view->TipAreas()[0].area, areas[0].area);
}

} // namespace
