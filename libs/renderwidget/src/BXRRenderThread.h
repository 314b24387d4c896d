#pragma once
// The render widget's worker: runs its render loop between StartRender and
// StopRender.
#include <QThread>

class RenderWidget;

class BXRRenderThread : public QThread {
    Q_OBJECT
public:
    explicit BXRRenderThread(RenderWidget* widget) : m_widget(widget) {}

protected:
    void run() override;

private:
    RenderWidget* m_widget;
};
