#pragma once
// Image work of the tools library that Qt may split over its global thread
// pool (Qt Gui; target zevtools_images): format conversions and smooth
// scaling of large images. Qt 5.15 waits for the parts on a semaphore on the
// calling thread's stack, and a part's release still writes to that semaphore
// after the wait may have ended: the caller's later frames then lose the top
// bit of one word (a stack guard, a negative number). Started on a thread of
// that pool, Qt does the whole work on the thread itself, without the
// semaphore; so the work runs there.
#include <QImage>
#include <QPixmap>

#include <functional>

namespace TQRInterface {

// What `work` returns, computed on a thread of Qt's global pool (at once when
// the caller is one). The caller waits for it; while every thread of the pool
// is busy, until one is free.
QImage onImagePool(const std::function<QImage()>& work);

inline QImage convertedImage(const QImage& image, QImage::Format format)
{
    if (image.isNull() || image.format() == format)
        return image; // nothing to convert: Qt shares the picture
    return onImagePool([&] { return image.convertToFormat(format); });
}

inline QImage smoothlyScaledImage(const QImage& image, int width, int height, Qt::AspectRatioMode mode)
{
    return onImagePool([&] { return image.scaled(width, height, mode, Qt::SmoothTransformation); });
}

// The picture as a pixmap (GUI thread only), converted first on the pool to
// the format the pixmap keeps, so that QPixmap::fromImage has nothing left
// to convert.
QPixmap pixmapFromImage(const QImage& image);

// The picture file at `path` (a resource too) as a pixmap, read the same way;
// a null pixmap where it cannot be read.
QPixmap loadedPixmap(const QString& path);

// A picture built into the program (a resource path), read the same way. It
// never changes, so it is found again by its path alone, where loadedPixmap
// looks up the file's date and size every time.
QPixmap builtInPixmap(const QString& path);

inline QPixmap smoothlyScaledPixmap(const QPixmap& pixmap, QSize size, Qt::AspectRatioMode mode)
{
    return pixmapFromImage(smoothlyScaledImage(pixmap.toImage(), size.width(), size.height(), mode));
}

} // namespace TQRInterface
