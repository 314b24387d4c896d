#pragma once
// The image view: a label that always draws its whole image stretched over
// itself. Zooming resizes and moves the label inside its parent, panning
// moves it, and the parent clips, so label position / label size is the
// normalised image position.
#include <QImage>
#include <QLabel>
#include <QMutex>
#include <QPoint>
#include <QVector>

#include "BXRRenderWidgetExport.h"

class BXR_RENDERWIDGET_EXPORT DisplayQImage : public QLabel {
    Q_OBJECT
public:
    explicit DisplayQImage(QWidget* parent = nullptr);
    ~DisplayQImage() override;

    void SetQImage(const QImage& image);
    QImage GetQImage();
    void GetImageSize(int* width, int* height);
    // Turns the view into a holder of an image that shapes are painted into
    // off screen; it shows nothing from then on.
    void SetPaintImageMode(const QImage& image);

    void ZoomFitSize();
    void ZoomRawSize();
    void ZoomIn();
    void ZoomOut();
    // One zoom step keeping the point at fraction (fx, fy) of the view in place.
    void ZoomAtPoint(float fx, float fy, bool zoomIn);
    void SetZoomIndex(int index);
    int GetZoomIndex(int* out);
    bool IsZoomInToMax();
    bool IsZoomOutToMin();
    float GetCurrentZoomRatio();
    // Replaces the zoom steps of every view: min, min * 1.15, ... below max, then max.
    static void SetImageZoomRange(float min, float max);
    static int FindNearestZoomIndex(float ratio);
    static QVector<float> ZoomRatios();

    void SetDragImageAvailable(bool available);
    bool IsDragImageAvailable() const;
    void SetZoomable(bool zoomable);
    void SetPressStartsDrag(bool starts);
    void GetGeometry(QRect& geometry);

signals:
    void SigZoomRatioChanged();
    void SigPositionChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

    bool IsPaintImageMode() const { return m_paintImageMode; }
    bool IsFitMode() const { return m_fitMode; }
    float FitRatio() const { return m_fitRatio; }
    // The held image, for painting shapes into it in paint-image mode.
    QImage TakeHeldImage();
    void PutHeldImage(const QImage& image);

private:
    // Centres a view of the image at ratio r in the parent.
    void PlaceCentred(float ratio);
    // An opaque picture covers the whole view: what lies under it (the
    // style's background, the parents' painting) is not painted first.
    void UpdateOpaquePaint(bool opaque);

    QMutex m_imageMutex;
    int m_zoomIndex;
    bool m_zoomable = true;
    bool m_dragAvailable = true;
    bool m_pressStartsDrag = true;
    bool m_leftHeld = false;
    QPoint m_pressGlobalPos;
    QPoint m_pressViewPos;
    int m_imageWidth = -1;
    int m_imageHeight = -1;
    float m_fitRatio = 0;
    bool m_fitMode = false;
    bool m_paintImageMode = false;
    QImage m_image;
};
