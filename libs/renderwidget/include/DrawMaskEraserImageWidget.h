#pragma once
// A transparent overlay that shows a mask image stretched over the image
// view and, while trail drawing is on, records a square brush trail painted
// with the mouse into the mask and into a map of marked mask pixels.
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLine>
#include <QPoint>
#include <QVector>

#include <vector>

#include "BXRRenderWidgetExport.h"

class BXR_RENDERWIDGET_EXPORT DrawMaskEraserImageWidget : public QLabel {
    Q_OBJECT
public:
    explicit DrawMaskEraserImageWidget(QWidget* parent = nullptr);
    ~DrawMaskEraserImageWidget() override;

    // A new mask size gives a cleared trail map and a transparent mask.
    void SetImageSize(unsigned int width, unsigned int height);
    // Pixels brighter than half become the trail colour, the rest transparent.
    void SetImageData(const QImage& image);
    // Non-zero bytes, one per mask pixel, become the trail colour.
    void SetImageData(uchar* data, int length);
    // Shows another mask; the trail map stays as it is.
    void ReplaceImage(const QImage& image);
    QImage GetImageInfo() const;
    bool IsNull() const;
    void ResetData();
    void SetDrawRadius(int radius);
    int GetDrawRadius() const;
    void SetEnableDrawTrail(bool enable);
    void SetTrailColor(const QColor& colour);
    void SetPressedTrailColor(const QColor& colour);
    bool IsTrailContainPixel(int x, int y) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawPointToTrail(const QPoint& p);
    void HandleIntervalPointLine(const QPoint& p, const QPoint& q);
    void Mark(unsigned int x, unsigned int y);

    bool m_drawTrail = false;
    bool m_drawing = false;
    QImage m_mask;
    // One byte per pixel of the mask the map was made for, row by row.
    std::vector<uchar> m_trail;
    unsigned int m_trailWidth = 0;
    unsigned int m_trailHeight = 0;
    unsigned int m_maskWidth = 0;
    unsigned int m_maskHeight = 0;
    int m_radius = 20;
    QColor m_trailColour{255, 0, 0, 100};
    QColor m_pressedColour{255, 0, 0, 255};
    QPoint m_lastPos{0, 0};
    QVector<QLine> m_pending;
};
