#pragma once
// Image work that Qt may split over its global thread pool: conversions
// between formats and smooth scaling of large images. Qt 5.15 waits for the
// parts on a semaphore on the calling thread's stack, and a part's release
// still writes to that semaphore after the wait may have ended: the caller's
// later frames then lose the top bit of one word (a stack guard, a negative
// number). Started on a thread of that pool, Qt does the whole work on the
// thread itself, without the semaphore; so the camera's image work runs there.
#include <QImage>

#include <functional>

namespace camsim {

// What `work` returns, computed on a thread of Qt's global pool (at once when
// the caller is one). The caller waits for it.
QImage onImagePool(const std::function<QImage()>& work);

inline QImage converted(const QImage& image, QImage::Format format)
{
    return onImagePool([&] { return image.convertToFormat(format); });
}

inline QImage smoothlyScaled(const QImage& image, int width, int height, Qt::AspectRatioMode mode)
{
    return onImagePool([&] { return image.scaled(width, height, mode, Qt::SmoothTransformation); });
}

} // namespace camsim
