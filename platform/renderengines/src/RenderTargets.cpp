#include "RenderTargets.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QPainter>
#include <QResizeEvent>
#include <mutex>
#include <set>

#include "TargetRegistry.h"

namespace renderengines {

namespace targets {
namespace {
std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}
std::set<RenderTarget*>& Live()
{
    static std::set<RenderTarget*> live;
    return live;
}
} // namespace

void Add(RenderTarget* target)
{
    std::lock_guard<std::mutex> lock(Lock());
    Live().insert(target);
}

void Remove(RenderTarget* target)
{
    std::lock_guard<std::mutex> lock(Lock());
    Live().erase(target);
}

bool With(void* window, const std::function<void(RenderTarget&)>& use)
{
    std::lock_guard<std::mutex> lock(Lock());
    for (RenderTarget* target : Live()) {
        if (static_cast<void*>(target) == window) {
            use(*target);
            return true;
        }
    }
    return false;
}
} // namespace targets

RenderTarget::RenderTarget() { targets::Add(this); }
RenderTarget::~RenderTarget() { Unregister(); }
void RenderTarget::Unregister() { targets::Remove(this); }

HeadlessTarget::HeadlessTarget(QSize size) : m_size(size) {}
HeadlessTarget::~HeadlessTarget() { Unregister(); }

void HeadlessTarget::Show(int port, const QImage& picture)
{
    QMutexLocker lock(&m_lock);
    m_pictures[port] = picture;
    ++m_shows;
}

QImage HeadlessTarget::LastImage(int port) const
{
    QMutexLocker lock(&m_lock);
    auto it = m_pictures.find(port);
    return it == m_pictures.end() ? QImage() : it->second;
}

int HeadlessTarget::ShowCount() const
{
    QMutexLocker lock(&m_lock);
    return m_shows;
}

RenderWindow::RenderWindow(QWidget* parent) : QWidget(parent), m_size(size())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

RenderWindow::~RenderWindow() { Unregister(); }

QSize RenderWindow::TargetSize() const
{
    QMutexLocker lock(&m_lock);
    return m_size;
}

void RenderWindow::Show(int port, const QImage& picture)
{
    {
        QMutexLocker lock(&m_lock);
        m_pictures[port] = picture;
    }
    QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
}

void RenderWindow::resizeEvent(QResizeEvent* event)
{
    QMutexLocker lock(&m_lock);
    m_size = event->size();
}

void RenderWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    QMutexLocker lock(&m_lock);
    for (const auto& [port, picture] : m_pictures)
        painter.drawImage(QPoint(0, 0), picture);
}

} // namespace renderengines
