// Frames from the run page's image callback to the painted live preview:
// the callback's work (JPEG decode, mask overlay) on a worker thread as the
// device thread does it, the preview's frame update with 50 display items
// and a repaint on the GUI thread, taking the newest frame and skipping
// the rest. Beside it, in the same run and on the same frames, a bare
// libjpeg-turbo decode and QImage::loadFromData. Frames/s and process CPU
// time per frame; offscreen.
// Where the time went: Qt's JPEG reader cost 1.7x a bare libjpeg-turbo
// decode, and each frame's fresh picture its page faults; the frame road now
// decodes with libjpeg-turbo into recycled pictures.
//   build/bench/runview_live_preview
#include <sys/resource.h>
#include <turbojpeg.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QMutex>
#include <QPainter>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "AppGlobals.h"
#include "JpegDecoder.h"
#include "MaskImageBuilder.h"
#include "SolutionResultVariant.h"
#include "TmLoRenderWidget.h"

namespace {

constexpr int kFrames = 4;
constexpr int kMeasureMs = 2500;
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

struct Figures {
    double fps = 0, cpuMs = 0;
    long long skipped = 0;
};

template <class Step>
Figures Measure(Step step)
{
    QElapsedTimer timer;
    const double cpu = CpuSeconds();
    timer.start();
    long long n = 0;
    while (timer.elapsed() < kMeasureMs)
        step(n++);
    Figures f;
    f.fps = n * 1000.0 / timer.elapsed();
    f.cpuMs = (CpuSeconds() - cpu) * 1000.0 / double(n);
    return f;
}

// The newest decoded frame, handed from the worker to the GUI thread.
struct Latest {
    QMutex mutex;
    QImage image, mask;
    long long number = 0;
};

Figures PaintedPreview(TmLoRenderWidget& preview, const std::vector<QByteArray>& frames,
                       const std::vector<QByteArray>& masks, bool withMask, const QVariant& result)
{
    Latest latest;
    std::atomic<bool> stop{false};
    std::atomic<long long> produced{0};
    std::thread device([&] {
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
        }
    });
    long long painted = 0, seen = 0;
    QElapsedTimer timer;
    const double cpu = CpuSeconds();
    timer.start();
    while (timer.elapsed() < kMeasureMs) {
        QImage image, mask;
        {
            QMutexLocker lock(&latest.mutex);
            if (latest.number == seen) {
                lock.unlock();
                std::this_thread::yield();
                continue;
            }
            seen = latest.number;
            image = latest.image;
            mask = latest.mask;
        }
        preview.UpdateFrame(image, mask, result);
        preview.repaint();
        QCoreApplication::processEvents();
        ++painted;
    }
    const double elapsed = timer.elapsed();
    stop = true;
    device.join();
    Figures f;
    f.fps = painted * 1000.0 / elapsed;
    f.cpuMs = (CpuSeconds() - cpu) * 1000.0 / double(std::max(painted, 1LL));
    f.skipped = produced - painted;
    return f;
}

void Report(const char* what, int width, int height, const Figures& f)
{
    std::printf("%-34s %4dx%-4d %8.1f frames/s %8.2f ms CPU/frame", what, width, height, f.fps, f.cpuMs);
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
    SetCurrentCameraId(-1);
    std::printf("live preview: %d display items, %d frames cycled, %d ms per figure, offscreen\n", kDisplayItems,
                kFrames, kMeasureMs);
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
        const Figures bare = Measure([&](long long n) {
            const QByteArray& j = frames[size_t(n % kFrames)];
            tjDecompress2(turbo, reinterpret_cast<const unsigned char*>(j.constData()), (unsigned long)j.size(),
                          pixels.data(), size.width(), 0, size.height(), TJPF_BGRX, TJFLAG_FASTDCT);
        });
        const Figures qt = Measure([&](long long n) {
            QImage image;
            image.loadFromData(frames[size_t(n % kFrames)], "JPG");
        });
        QVariant result;
        FromSolutionResult(result, FiftyItems(size.width(), size.height()));
        const Figures plain = PaintedPreview(*preview, frames, masks, false, result);
        const Figures masked = PaintedPreview(*preview, frames, masks, true, result);
        Report("bare libjpeg-turbo decode", size.width(), size.height(), bare);
        Report("QImage::loadFromData", size.width(), size.height(), qt);
        Report("painted preview, no mask", size.width(), size.height(), plain);
        Report("painted preview, with mask", size.width(), size.height(), masked);
        std::printf("  painted rate without a mask: %.0f%% of the bare decode (target at least 80%%)\n",
                    100.0 * plain.fps / bare.fps);
    }
    tjDestroy(turbo);
    return 0;
}
