// One 2448 x 2048 camera JPEG, in colour and in grey, shown through the
// render widget facade: decoded, handed over with SetQImage, 80 region
// shapes set on the region layer, and one paint of a shown 1280 x 1024
// facade. Beside it the reference does the same with bare Qt: the decode,
// and a QPainter drawing the image scaled to 1280 x 1024 and the same
// primitives into an image of that size. Both run in the same process; the
// summary prints the two times and their ratio (target: at most 1.3).
// Run: build/bench/renderwidget_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "BXRRenderWidget.h"

namespace {

constexpr int kImageWidth = 2448;
constexpr int kImageHeight = 2048;
constexpr QSize kFacadeSize(1280, 1024);
constexpr int kRegionLayer = 4097;
constexpr int kRects = 40, kCircles = 20, kLines = 20;

// A picture with the detail of a real scene (gradients, edges, text), so
// the JPEG costs what a camera's does to decode.
QByteArray CameraJpeg(bool colour)
{
    QImage picture(kImageWidth, kImageHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, kImageWidth, kImageHeight);
    gradient.setColorAt(0, QColor(30, 60, 90));
    gradient.setColorAt(1, QColor(200, 180, 120));
    painter.fillRect(picture.rect(), gradient);
    for (int i = 0; i < 400; ++i) {
        painter.setPen(QColor::fromHsv((i * 37) % 360, 180, 60 + (i * 13) % 190));
        painter.drawEllipse(QPoint((i * 379) % kImageWidth, (i * 211) % kImageHeight), 20 + i % 60, 15 + i % 40);
        painter.drawText(QPoint((i * 523) % kImageWidth, (i * 97) % kImageHeight), QStringLiteral("LOT %1").arg(i));
    }
    painter.end();
    if (!colour)
        picture = picture.convertToFormat(QImage::Format_Grayscale8);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG", 90);
    return bytes;
}

// Where the i-th shape of each kind lies, normalised to the image.
QRectF Place(int i, int count)
{
    const int columns = 8;
    const int rows = (count + columns - 1) / columns;
    const double w = 1.0 / columns, h = 1.0 / rows;
    return QRectF((i % columns) * w + w * 0.15, (i / columns) * h + h * 0.15, w * 0.6, h * 0.6);
}

void SetRegions(BXRRenderWidget& facade)
{
    QVector<RectShape> rects;
    for (int i = 0; i < kRects; ++i) {
        const QRectF r = Place(i, kRects);
        RectShape shape;
        shape.dX = r.x();
        shape.dY = r.y();
        shape.dWidth = r.width();
        shape.dHeight = r.height() / 2;
        rects << shape;
    }
    QVector<CircleShape> circles;
    for (int i = 0; i < kCircles; ++i) {
        const QRectF r = Place(i, kCircles);
        CircleShape shape;
        shape.dCenterX = r.center().x();
        shape.dCenterY = r.bottom();
        shape.fRadius = float(r.width() / 4);
        circles << shape;
    }
    QVector<LineShape> lines;
    for (int i = 0; i < kLines; ++i) {
        const QRectF r = Place(i, kLines);
        LineShape shape;
        shape.dStartX = r.left();
        shape.dStartY = r.top();
        shape.dEndX = r.right();
        shape.dEndY = r.bottom();
        lines << shape;
    }
    facade.SetRects(rects, false, kRegionLayer);
    facade.SetCircles(circles, false, kRegionLayer);
    facade.SetLines(lines, true, kRegionLayer);
}

// The reference's drawing of the same primitives, in view pixels.
void PaintRegions(QPainter& painter, QSize view)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(RectShape().clrLine, RectShape().nLineWidth));
    painter.setBrush(Qt::NoBrush);
    auto scaled = [view](const QRectF& r) {
        return QRectF(r.x() * view.width(), r.y() * view.height(), r.width() * view.width(),
                      r.height() * view.height());
    };
    for (int i = 0; i < kRects; ++i) {
        QRectF r = Place(i, kRects);
        r.setHeight(r.height() / 2);
        painter.drawRect(scaled(r));
    }
    for (int i = 0; i < kCircles; ++i) {
        const QRectF r = scaled(Place(i, kCircles));
        const double radius = r.width() / 4;
        painter.drawEllipse(QPointF(r.center().x(), r.bottom()), radius, radius * view.width() / view.height());
    }
    for (int i = 0; i < kLines; ++i) {
        const QRectF r = scaled(Place(i, kLines));
        painter.drawLine(r.topLeft(), r.bottomRight());
    }
}

void BM_Facade(benchmark::State& state, bool colour)
{
    const QByteArray jpeg = CameraJpeg(colour);
    BXRRenderWidget facade;
    facade.resize(kFacadeSize);
    facade.show();
    QCoreApplication::processEvents();
    auto showFrame = [&] {
        QImage image;
        image.loadFromData(jpeg);
        facade.SetQImage(image);
        SetRegions(facade);
        facade.repaint();
    };
    showFrame();  // the first paint lays the view out and loads fonts
    for (auto _ : state)
        showFrame();
    state.counters["jpeg_kB"] = jpeg.size() / 1024.0;
}

void BM_BareQt(benchmark::State& state, bool colour)
{
    const QByteArray jpeg = CameraJpeg(colour);
    QImage target(kFacadeSize, QImage::Format_ARGB32_Premultiplied);
    // Like any viewer, it keeps the picture it shows until the next one is decoded.
    QImage shown;
    auto showFrame = [&] {
        QImage image;
        image.loadFromData(jpeg);
        shown = image;
        QPainter painter(&target);
        painter.drawImage(QRect(QPoint(), kFacadeSize), shown, shown.rect());
        PaintRegions(painter, kFacadeSize);
    };
    showFrame();
    for (auto _ : state)
        showFrame();
    state.counters["jpeg_kB"] = jpeg.size() / 1024.0;
}

BENCHMARK_CAPTURE(BM_Facade, colour, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareQt, colour, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Facade, grey, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareQt, grey, false)->Unit(benchmark::kMillisecond);

// The console output, then each facade figure against its reference.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%d x %d JPEG, %d shapes on draw ID %d, facade %d x %d:\n", kImageWidth, kImageHeight,
                    kRects + kCircles + kLines, kRegionLayer, kFacadeSize.width(), kFacadeSize.height());
        for (const char* kind : {"colour", "grey"}) {
            const auto facade = m_times.find(std::string("BM_Facade/") + kind);
            const auto bare = m_times.find(std::string("BM_BareQt/") + kind);
            if (facade == m_times.end() || bare == m_times.end() || bare->second <= 0)
                continue;
            std::printf("  %-6s facade %.2f ms, bare Qt %.2f ms, ratio %.2f (target <= 1.3)\n", kind,
                        facade->second, bare->second, facade->second / bare->second);
        }
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
