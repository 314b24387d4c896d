#include "ZevToolsImages.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>
#include <QThread>
#include <QThreadPool>

#include <exception>
#include <future>
#include <memory>

namespace TQRInterface {

QImage onImagePool(const std::function<QImage()>& work)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool->contains(QThread::currentThread()))
        return work();
    // Shared with the task, which may still hold it once the wait here has ended.
    auto result = std::make_shared<std::promise<QImage>>();
    std::future<QImage> done = result->get_future();
    pool->start([result, &work] {
        try {
            result->set_value(work());
        } catch (...) {
            result->set_exception(std::current_exception());
        }
    });
    return done.get();
}

namespace {

// The formats a pixmap keeps an opaque picture and one with transparent
// pixels in, as this platform's pixmaps choose them.
struct PixmapFormats {
    QImage::Format opaque;
    QImage::Format alpha;
};

PixmapFormats PixmapFormatsOfThisPlatform()
{
    static const PixmapFormats formats = [] {
        QImage opaque(1, 1, QImage::Format_RGB32);
        opaque.fill(Qt::black);
        QImage clear(1, 1, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        return PixmapFormats{QPixmap::fromImage(opaque).toImage().format(),
                             QPixmap::fromImage(clear).toImage().format()};
    }();
    return formats;
}

// What QPixmap::fromImage converts `image` to. An opaque picture with an alpha
// channel goes to the alpha format here; the pixmap then only relabels it
// where its opaque format is 32-bit RGB.
QImage::Format PixmapFormatFor(const QImage& image)
{
    if (image.depth() == 1)
        return image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const PixmapFormats formats = PixmapFormatsOfThisPlatform();
    return image.hasAlphaChannel() ? formats.alpha : formats.opaque;
}

} // namespace

QPixmap pixmapFromImage(const QImage& image)
{
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(convertedImage(image, PixmapFormatFor(image)));
}

namespace {

// The pixmap kept under `key`, else the picture at `path` read and kept there.
QPixmap CachedPixmap(const QString& key, const QString& path)
{
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = pixmapFromImage(QImageReader(path).read());
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

QPixmap loadedPixmap(const QString& path)
{
    // Kept like QPixmap(path) keeps what it read: by the file's path, date and size.
    const QFileInfo file(path);
    return CachedPixmap(QStringLiteral("zevtools-picture:%1:%2:%3")
                            .arg(file.absoluteFilePath())
                            .arg(file.lastModified().toMSecsSinceEpoch())
                            .arg(file.size()),
                        path);
}

QPixmap builtInPixmap(const QString& path)
{
    return CachedPixmap(QLatin1String("zevtools-built-in:") + path, path);
}

} // namespace TQRInterface
