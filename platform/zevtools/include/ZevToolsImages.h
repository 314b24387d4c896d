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

#include <functional>

namespace TQRInterface {

// What `work` returns, computed on a thread of Qt's global pool (at once when
// the caller is one). The caller waits for it; while every thread of the pool
// is busy, until one is free.
QImage onImagePool(const std::function<QImage()>& work);

inline QImage convertedImage(const QImage& image, QImage::Format format)
{
    return onImagePool([&] { return image.convertToFormat(format); });
}

inline QImage smoothlyScaledImage(const QImage& image, int width, int height, Qt::AspectRatioMode mode)
{
    return onImagePool([&] { return image.scaled(width, height, mode, Qt::SmoothTransformation); });
}

} // namespace TQRInterface
