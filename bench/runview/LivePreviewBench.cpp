// Where the time went: decoding into a kept picture copied it first (an
// allocation and a full copy per frame, a third of the device thread); the
// view painted the style's background and the page's gradient under its
// opaque picture (a third of the GUI thread), twice when a mask came with
// it, and shaped each text line again to measure it. What remains is the
// decode and Qt's scaling of the picture to the view.
//
// Frames from the run page's image callback to the painted live preview:
// the callback's work (JPEG decode, mask overlay) on a thread of Qt's global
// pool, as the control object's render thread does it; the preview's frame
// update with 50 display items drawn by a logged-in camera's module, and the
// repaint the event loop makes of what the frame changed, on the GUI thread,
// which sleeps until the newest frame comes and skips the rest. Beside it, on the same frames and
// in interleaved rounds, so that all figures share the machine's load, a
// bare libjpeg-turbo decode and QImage::loadFromData. Frames/s, process CPU
// time per frame and each thread's; offscreen. On a shared machine a
// process may get one core in all (the kernel's autogroups), and decode and
// paint then take turns instead of overlapping: the last line gives both.
//   scripts/netns-exec build/bench/runview_live_preview
#include <sys/resource.h>
#include <time.h>
#include <turbojpeg.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QResource>
#include <QWaitCondition>
#include <QtConcurrent>

#include <atomic>
#include <cstdio>
#include <vector>

#include "AppGlobals.h"
#include "BXRRenderWidget.h"
#include "DisplayImageWithPosWidget.h"
#include "JpegDecoder.h"
#include "MaskImageBuilder.h"
#include "PluginLoader.h"
#include "SolutionResultVariant.h"
#include "TmLoRenderWidget.h"
#include "TqLoControlManager.h"
#include "lotqr/testsupport/FakeControlFactory.h"

namespace {

constexpr int kFrames = 4;
constexpr int kRounds = 5;
constexpr int kRoundMs = 500;
constexpr int kDisplayItems = 50;
constexpr int kCameraId = 1;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

QByteArray Jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

// Pictures with structure, so that the JPEG size is realistic, and their masks.
void MakeFrames(int width, int height, std::vector<QByteArray>* frames, std::vector<QByteArray>* masks)
{
    for (int i = 0; i < kFrames; ++i) {
        QImage image(width, height, QImage::Format_RGB32);
        QLinearGradient gradient(0, 0, width, height);
        gradient.setColorAt(0, QColor(30 + 20 * i, 30, 60));
        gradient.setColorAt(1, QColor(200, 180 - 20 * i, 120));
        QPainter p(&image);
        p.fillRect(image.rect(), gradient);
        QImage mask(width, height, QImage::Format_Grayscale8);
        mask.fill(0);
        QPainter m(&mask);
        for (int k = 0; k < 40; ++k) {
            const QRect r((k * 97 + i * 13) % (width - 60), (k * 53) % (height - 60), 50, 40);
            p.fillRect(r, QColor(20, 20, 20));
            m.fillRect(r, Qt::white);
        }
        frames->push_back(Jpeg(image));
        masks->push_back(Jpeg(mask));
    }
}

DISPLAY_FEATURE Key(const char* name, float value)
{
    DISPLAY_FEATURE key;
    key.strName = QString::fromLatin1(name);
    key.strMapping = QStringLiteral("bench");
    key.result.nValueNum = 1;
    RESULT_VALUE v;
    v.fFloatValue = value;
    key.result.vecValues = {v};
    return key;
}

// Half boxes, half text lines, in one module drawn with the scheme.
SOLUTION_RESULT FiftyItems(int width, int height)
{
    MODULE_RESULT module;
    module.nModuleID = 2;
    module.strModuleName = QStringLiteral("blobcount");
    module.nResultStatus = 1;
    for (int k = 0; k < kDisplayItems; ++k) {
        DISPLAY_ITEM item;
        item.nLineWidth = 2;
        const float x = float((k * 97) % (width - 60) + 25), y = float((k * 53) % (height - 60) + 20);
        if (k % 2 == 0) {
            item.nItemType = DISPLAY_ITEM_RECT;
            item.vecFeatures = {Key("CenterX", x), Key("CenterY", y), Key("Width", 50), Key("Height", 40)};
        } else {
            item.nItemType = DISPLAY_ITEM_TEXT;
            DISPLAY_FEATURE text;
            text.strName = QStringLiteral("ContentTips");
            text.listTextEn = text.listTextCn = QStringList{QStringLiteral("Count:%1").arg(k)};
            text.result.nValueNum = 1;
            item.vecFeatures = {Key("PositionX", x), Key("PositionY", y), text};
        }
        module.vecDisplayItem << item;
    }
    SOLUTION_RESULT result;
    result.nProcessTime = 12;
    result.vecModuleResult = {module};
    return result;
}

// The calling thread's CPU time, for each side of the hand-over.
double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

struct Figures {
    double fps = 0, cpuMs = 0;
    double deviceMs = -1, guiMs = -1; // per decoded and per painted frame
    long long skipped = 0;
};

// One figure's sums over its rounds.
struct Tally {
    long long frames = 0, produced = 0;
    double ms = 0, cpu = 0, deviceCpu = 0, guiCpu = 0;
    bool handOver = false;

    Figures Result() const
    {
        const double n = double(std::max(frames, 1LL));
        Figures f;
        f.fps = frames * 1000.0 / std::max(ms, 1.0);
        f.cpuMs = cpu * 1000.0 / n;
        if (handOver) {
            f.deviceMs = deviceCpu * 1000.0 / double(std::max(produced, 1LL));
            f.guiMs = guiCpu * 1000.0 / n;
            f.skipped = produced - frames;
        }
        return f;
    }
};

template <class Step>
void Measure(Tally& tally, Step step)
{
    QElapsedTimer timer;
    const double cpu = CpuSeconds();
    timer.start();
    while (timer.elapsed() < kRoundMs)
        step(tally.frames++);
    tally.ms += timer.elapsed();
    tally.cpu += CpuSeconds() - cpu;
}

// Counts the paint events of the view that shows the picture.
class PaintCounter : public QObject {
public:
    long long count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// The newest decoded frame, handed from the worker to the GUI thread, which
// sleeps until one comes, as it does in its event loop.
struct Latest {
    QMutex mutex;
    QWaitCondition arrived;
    QImage image, mask;
    long long number = 0;
};

void PaintedPreview(Tally& tally, TmLoRenderWidget& preview, const std::vector<QByteArray>& frames,
                    const std::vector<QByteArray>& masks, bool withMask, const QVariant& result)
{
    Latest latest;
    std::atomic<bool> stop{false};
    std::atomic<long long> produced{0};
    double deviceCpu = 0;
    // On a thread of Qt's global pool, where the control object's render
    // thread runs the callback: conversions there run inline, not handed on.
    QFuture<void> device = QtConcurrent::run([&] {
        const double start = ThreadCpuSeconds();
        std::vector<QImage> decodedMasks(1);
        for (long long n = 0; !stop; ++n) {
            QImage image, overlay;
            const QByteArray& jpeg = frames[size_t(n % kFrames)];
            if (!JpegDecoder::Decode(jpeg.constData(), jpeg.size(), &image))
                break;
            if (withMask) {
                const QByteArray& m = masks[size_t(n % kFrames)];
                JpegDecoder::Decode(m.constData(), m.size(), &decodedMasks[0], image.size());
                MaskImageBuilder::GetInstance()->ComposeOverlay(kCameraId, decodedMasks, overlay);
            }
            QMutexLocker lock(&latest.mutex);
            latest.image = image;
            latest.mask = overlay;
            latest.number = ++produced;
            latest.arrived.wakeOne();
        }
        deviceCpu = ThreadCpuSeconds() - start;
    });
    long long painted = 0, seen = 0;
    PaintCounter paints;
    preview.ImageView()->findChild<DisplayImageWithPosWidget*>()->installEventFilter(&paints);
    QElapsedTimer timer;
    const double cpu = CpuSeconds(), guiCpu = ThreadCpuSeconds();
    timer.start();
    while (timer.elapsed() < kRoundMs) {
        QImage image, mask;
        {
            QMutexLocker lock(&latest.mutex);
            while (latest.number == seen && timer.elapsed() < kRoundMs)
                latest.arrived.wait(&latest.mutex, 100);
            if (latest.number == seen)
                break;
            seen = latest.number;
            image = latest.image;
            mask = latest.mask;
        }
        // The preview repaints what the frame changed, as the event loop
        // would; a frame counts once its picture was painted.
        preview.UpdateFrame(image, mask, result);
        const long long before = paints.count;
        QCoreApplication::processEvents();
        if (paints.count > before)
            ++painted;
    }
    const double elapsed = timer.elapsed();
    const double guiSeconds = ThreadCpuSeconds() - guiCpu;
    preview.ImageView()->findChild<DisplayImageWithPosWidget*>()->removeEventFilter(&paints);
    stop = true;
    device.waitForFinished();
    tally.handOver = true;
    tally.frames += painted;
    tally.produced += produced;
    tally.ms += elapsed;
    tally.cpu += CpuSeconds() - cpu;
    tally.deviceCpu += deviceCpu;
    tally.guiCpu += guiSeconds;
}

void Report(const char* what, int width, int height, const Figures& f)
{
    std::printf("%-34s %4dx%-4d %8.1f frames/s %8.2f ms CPU/frame", what, width, height, f.fps, f.cpuMs);
    if (f.deviceMs >= 0)
        std::printf("  (device thread %.2f, GUI thread %.2f)", f.deviceMs, f.guiMs);
    if (f.skipped > 0)
        std::printf("  (%lld frames skipped)", f.skipped);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QResource::registerResource(QStringLiteral(LOTQR_BENCH_APP_DIR "/rcc/Client.rcc"));
    // A logged-in camera whose blob counter draws its results, as the
    // preview draws nothing without one.
    lotqr::test::FakeControlFactory::Instance().SetScript([](lotqr::test::FakeControl& camera) {
        TqLoControlInterface::Module blobs;
        blobs.id = 2;
        blobs.name = QStringLiteral("blobcount");
        blobs.resultDrawEnable = 1;
        camera.SetModules({blobs});
    });
    lotqr::SetApplicationDirectory(QStringLiteral(LOTQR_BENCH_PLUGIN_DIR));
    TqLoControlManager::Instance()->LoadPlugin();
    OXA_STRUCT_DEVICE_INFO info{};
    info.nDeviceID = kCameraId;
    if (!TqLoControlManager::Instance()->GetOrCreateControl(&info)) {
        std::fprintf(stderr, "no fake control plugin in %s\n", LOTQR_BENCH_PLUGIN_DIR);
        return 1;
    }
    SetCurrentCameraId(kCameraId);
    SetRunState(RUN_MODE_CONTINUOUS);
    SetPreviewToolsState(0);
    SetCurrentModuleId(-2);
    std::printf("live preview: %d display items, %d frames cycled, %d rounds of %d ms per figure, offscreen\n",
                kDisplayItems, kFrames, kRounds, kRoundMs);
    QWidget window;
    window.resize(1280, 960);
    auto* preview = new TmLoRenderWidget(0, &window);
    preview->resize(window.size());
    window.show();
    tjhandle turbo = tjInitDecompress();
    for (const QSize size : {QSize(1280, 1024), QSize(2448, 2048)}) {
        std::vector<QByteArray> frames, masks;
        MakeFrames(size.width(), size.height(), &frames, &masks);
        std::vector<unsigned char> pixels(size_t(size.width()) * size_t(size.height()) * 4);
        QVariant result;
        FromSolutionResult(result, FiftyItems(size.width(), size.height()));
        // What the preview draws of the items: a figure without them says nothing.
        QImage first;
        JpegDecoder::Decode(frames[0].constData(), frames[0].size(), &first);
        preview->UpdateFrame(first, QImage(), result);
        const ShapeLayer& drawn = preview->ResultLayer();
        std::printf("%dx%d: %d boxes and %d texts drawn per frame\n", size.width(), size.height(),
                    int(drawn.rects.size()), int(drawn.strings.size()));
        // Round by round, so that the figures share the machine's load.
        Tally bare, qt, plain, masked;
        for (int round = 0; round < kRounds; ++round) {
            Measure(bare, [&](long long n) {
                const QByteArray& j = frames[size_t(n % kFrames)];
                tjDecompress2(turbo, reinterpret_cast<const unsigned char*>(j.constData()), (unsigned long)j.size(),
                              pixels.data(), size.width(), 0, size.height(), TJPF_BGRX, TJFLAG_FASTDCT);
            });
            Measure(qt, [&](long long n) {
                QImage image;
                image.loadFromData(frames[size_t(n % kFrames)], "JPG");
            });
            PaintedPreview(plain, *preview, frames, masks, false, result);
            PaintedPreview(masked, *preview, frames, masks, true, result);
        }
        const Figures bareFigures = bare.Result(), plainFigures = plain.Result();
        Report("bare libjpeg-turbo decode", size.width(), size.height(), bareFigures);
        Report("QImage::loadFromData", size.width(), size.height(), qt.Result());
        Report("painted preview, no mask", size.width(), size.height(), plainFigures);
        Report("painted preview, with mask", size.width(), size.height(), masked.Result());
        std::printf("  painted rate without a mask: %.0f%% of the bare decode (target at least 80%%)\n",
                    100.0 * plainFigures.fps / bareFigures.fps);
        // Decode and paint overlap only where the two threads get a core
        // each; where the process gets one core in all, they take turns.
        std::printf("  with a core for each of its threads: %.0f%%; with one core for both: %.0f%%\n",
                    100.0 * bareFigures.cpuMs / std::max(plainFigures.deviceMs, plainFigures.guiMs),
                    100.0 * bareFigures.cpuMs / (plainFigures.deviceMs + plainFigures.guiMs));
    }
    tjDestroy(turbo);
    return 0;
}
