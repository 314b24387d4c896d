#pragma once
// Where the render engines draw: a target registers itself with the engine
// library while it lives, and WindowHandle() is what TQRD_Display and
// BR_Display take as the window.
#include <QImage>
#include <QMutex>
#include <QSize>
#include <QWidget>
#include <map>

namespace renderengines {

class RenderTarget {
public:
    RenderTarget();
    virtual ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void* WindowHandle() { return this; }

    // Size the engines compose a port's picture at; called on render threads.
    virtual QSize TargetSize() const = 0;
    // A port's composed picture; called on render threads.
    virtual void Show(int port, const QImage& picture) = 0;

protected:
    // Called by a subclass destructor first, so no render thread reaches a
    // half-destroyed target.
    void Unregister();
};

// Keeps the last picture of each port: for tests and benchmarks.
class HeadlessTarget : public RenderTarget {
public:
    explicit HeadlessTarget(QSize size);
    ~HeadlessTarget() override;
    QSize TargetSize() const override { return m_size; }
    void Show(int port, const QImage& picture) override;
    QImage LastImage(int port) const;
    int ShowCount() const;

private:
    const QSize m_size;
    mutable QMutex m_lock;
    std::map<int, QImage> m_pictures;
    int m_shows = 0;
};

// A widget painting each port's last picture; updates are posted to the
// widget's thread.
class RenderWindow : public QWidget, public RenderTarget {
    Q_OBJECT
public:
    explicit RenderWindow(QWidget* parent = nullptr);
    ~RenderWindow() override;
    QSize TargetSize() const override;
    void Show(int port, const QImage& picture) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    mutable QMutex m_lock;
    QSize m_size;
    std::map<int, QImage> m_pictures;
};

} // namespace renderengines
