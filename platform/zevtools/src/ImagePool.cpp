#include "ZevToolsImages.h"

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

} // namespace TQRInterface
