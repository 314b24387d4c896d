#pragma once
// The composite behind BXRRenderWidget: the image view (inside a container
// that is its viewport), the profile plot with its shape model, and a
// surface the 3-D engine draws into, one shown at a time by display type.
// It gathers the views' signals into its own, styles the plot, turns raw
// frames into pictures on its render thread, and lets the user move and
// resize its owner by the free corner when that is enabled.
#include <QImage>
#include <QMap>
#include <QMouseEvent>
#include <QMutex>
#include <QWaitCondition>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QVector>
#include <QWidget>

#include <atomic>
#include <memory>

#include "BXRRenderWidgetDefine.h"
#include "BXRRenderWidgetExport.h"

class BXRRenderThread;
class DisplayImageWithPosWidget;
class DisplayProfileWidget;
class DrawImageShapeModel;
class FrameImageConverter;
class QHBoxLayout;
class QLabel;
class ShowDrawCursorLabel;

class BXR_RENDERWIDGET_EXPORT RenderWidget : public QWidget {
    Q_OBJECT
public:
    // owner: the widget that mouse moves and resizes act on (the facade).
    // Throws std::bad_alloc when a part or a connection cannot be made.
    explicit RenderWidget(QWidget* owner = nullptr);
    ~RenderWidget() override;

    DisplayImageWithPosWidget* ImageView() const { return m_imageView; }
    DisplayProfileWidget* ProfilePlot() const { return m_plot; }
    DrawImageShapeModel* ShapeModel() const { return m_model.get(); }
    QLabel* Surface3D() const { return m_surface; }
    ShowDrawCursorLabel* CursorLabel() const { return m_cursorLabel; }

    void SetDisplayType(int type);
    int GetDisplayType() const { return m_displayType; }
    // Switches to the image display first when another is shown.
    int SetQImage(const QImage& image);
    // Switches to the profile display first when another is shown.
    int SetProfileData(const QVector<double>& x, const QVector<double>& y);
    void SetProfileStyle(int style);
    // Repaints the plot, after its shape model changed.
    void UpdateProfileShapes();

    void EnableDragResize(bool enable);
    void SetCurrentAlignment(Qt::Alignment alignment);
    Qt::Alignment GetCurrentAlignment() const { return m_alignment; }

    // Raw frames: stored from any thread, turned into pictures by the
    // render thread while it runs.
    int LoadCameraImage(const _RENDER_FRAME_INFO_& frame);
    void StartRender();
    void StopRender();
    bool IsRendering() const;
    // The number of the last frame the render thread handled (drawn, or
    // taken as done while nothing shows); -1 before the first.
    int LastFrameNumber() const { return m_lastFrameNum; }
    void SetRangeImageMode(int mode);
    void SetRangeImageRange(int low, int high);

    // The render thread's loop.
    void RenderLoop();

signals:
    void SigDrawROIDone(QRectF rect, float fAngle);
    void SigRectPosChanged();
    void SigDragReleased(QPoint& pointMouse);
    void SigImageUpdate(QImage img);
    void SigProfileUpdate();
    void SigShapeChanged(int nShapeType, int nIndex);
    void SigMouseInImagePosChanged(QPoint pos);
    void SigMousePressInDetailPos(int nRectIndex, QPoint pos);
    void SigDrawDeleteROIDone(QMap<int, QVector<int>> mapShapeInfo);
    void SigProfileMousePressEvent(QMouseEvent* pEvent);
    void SigZoomRatioChanged();
    void SigPositionChanged();

public slots:
    void OnDrawROIDone(QRectF rect, float fAngle);
    void OnDrawROIDone(QRectF rect);
    void OnRectPosChanged();
    void OnImageUpdate(QImage img);
    void OnProfileUpdate();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildParts();
    void Connect();
    void ShowOnly(QWidget* view);
    void Create3DView();
    void PlaceCursorLabel();
    QWidget* Moved() { return m_owner != nullptr ? m_owner : this; }
    // One pass of the render loop over a new frame; false ends the loop.
    bool RenderFrame(int displayType, const _RENDER_FRAME_INFO_& frame);
    void ThreadSleep(int ms);

    QWidget* m_owner;
    std::atomic<int> m_displayType{RENDER_WIDGET_DISPLAY_IMAGE};
    int m_rangeLow = 0;
    int m_rangeHigh = 2048;
    QWidget* m_container = nullptr;
    DisplayImageWithPosWidget* m_imageView = nullptr;
    DisplayProfileWidget* m_plot = nullptr;
    QLabel* m_surface = nullptr;
    QHBoxLayout* m_layout = nullptr;
    ShowDrawCursorLabel* m_cursorLabel = nullptr;

    bool m_dragResize = false;
    bool m_pressed = false;
    bool m_resizing = false;
    bool m_moving = false;
    QPoint m_ownerPosAtPress;
    QPoint m_globalAtPress;
    QRect m_ownerGeometryAtPress;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;

    // The frame path. The stored frame is guarded by m_frameMutex; the
    // converter's buffers by m_converterMutex, taken after it when both are.
    std::unique_ptr<FrameImageConverter> m_converter;
    std::unique_ptr<unsigned char[]> m_encodeBuffer;  // render thread only
    size_t m_encodeCapacity = 0;
    QMutex m_frameMutex;
    QMutex m_converterMutex;
    _RENDER_FRAME_INFO_ m_frame{};
    std::unique_ptr<unsigned char[]> m_frameBuffer;
    size_t m_frameCapacity = 0;
    std::unique_ptr<BXRRenderThread> m_thread;
    std::atomic<int> m_lastFrameNum{-1};
    std::atomic<bool> m_running{false};
    QMutex m_sleepMutex;  // the loop's pauses end early when rendering stops
    QWaitCondition m_wake;
    // Read by the render thread, which must not ask the widget itself.
    std::atomic<bool> m_visible{false};
    std::atomic<int> m_width{0};
    std::atomic<int> m_height{0};

    std::unique_ptr<DrawImageShapeModel> m_model;
};
