#include "DisplayQImage.h"

#include <QApplication>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace {

// One list of zoom steps for every view of the process (GUI thread only).
QVector<float>& SharedRatios()
{
    static QVector<float> ratios;
    return ratios;
}

void FillDefaultRatios()
{
    QVector<float>& ratios = SharedRatios();
    if (!ratios.isEmpty())
        return;
    float r = 0.02f;
    for (int k = 0; k < 70; ++k) {
        r = r * 1.15f;
        ratios.append(r);
    }
}

int Trunc(float v)
{
    return static_cast<int>(v);
}

} // namespace

DisplayQImage::DisplayQImage(QWidget* parent) : QLabel(parent)
{
    FillDefaultRatios();
    m_zoomIndex = FindNearestZoomIndex(1.0f);
    setScaledContents(true);
}

DisplayQImage::~DisplayQImage() = default;

void DisplayQImage::SetQImage(const QImage& image)
{
    bool sizeChanged;
    {
        QMutexLocker lock(&m_imageMutex);
        sizeChanged = image.width() != m_imageWidth || image.height() != m_imageHeight;
        m_imageWidth = image.width();
        m_imageHeight = image.height();
        m_image = image;
    }
    UpdateOpaquePaint(!image.isNull() && !image.hasAlphaChannel());
    update();
    if (sizeChanged)
        ZoomFitSize();
}

QImage DisplayQImage::GetQImage()
{
    QMutexLocker lock(&m_imageMutex);
    return m_image;
}

void DisplayQImage::GetImageSize(int* width, int* height)
{
    if (!width || !height)
        return;
    QMutexLocker lock(&m_imageMutex);
    *width = m_imageWidth;
    *height = m_imageHeight;
}

void DisplayQImage::SetPaintImageMode(const QImage& image)
{
    m_paintImageMode = true;
    UpdateOpaquePaint(false); // nothing is shown
    QMutexLocker lock(&m_imageMutex);
    m_image = image;
    m_imageWidth = image.width();
    m_imageHeight = image.height();
}

QImage DisplayQImage::TakeHeldImage()
{
    QMutexLocker lock(&m_imageMutex);
    return m_image;
}

void DisplayQImage::PutHeldImage(const QImage& image)
{
    QMutexLocker lock(&m_imageMutex);
    m_image = image;
}

void DisplayQImage::UpdateOpaquePaint(bool opaque)
{
    opaque = opaque && !m_paintImageMode;
    if (testAttribute(Qt::WA_OpaquePaintEvent) != opaque)
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void DisplayQImage::PlaceCentred(float ratio)
{
    const QWidget* viewport = parentWidget();
    int iw, ih;
    GetImageSize(&iw, &ih);
    const float w = ratio * iw;
    const float h = ratio * ih;
    setGeometry(Trunc((viewport->width() - w) * 0.5f), Trunc((viewport->height() - h) * 0.5f), Trunc(w),
                Trunc(h));
}

void DisplayQImage::ZoomFitSize()
{
    if (!parentWidget())
        return;
    m_fitMode = true;
    int iw, ih;
    GetImageSize(&iw, &ih);
    if (iw <= 0 || ih <= 0)
        return;
    const float vw = parentWidget()->width();
    const float vh = parentWidget()->height();
    m_fitRatio = std::min(vh / ih, vw / iw);
    m_zoomIndex = FindNearestZoomIndex(m_fitRatio);
    if (m_zoomIndex == -1) {
        m_zoomIndex = 0;
        return;
    }
    PlaceCentred(m_fitRatio);
    emit SigZoomRatioChanged();
}

void DisplayQImage::ZoomRawSize()
{
    if (!parentWidget())
        return;
    m_fitMode = false;
    int iw, ih;
    GetImageSize(&iw, &ih);
    if (iw <= 0 || ih <= 0)
        return;
    m_zoomIndex = FindNearestZoomIndex(1.0f);
    if (m_zoomIndex == -1) {
        m_zoomIndex = 0;
        return;
    }
    PlaceCentred(SharedRatios().at(m_zoomIndex));
    emit SigZoomRatioChanged();
}

void DisplayQImage::ZoomIn()
{
    ZoomAtPoint(0.5f, 0.5f, true);
}

void DisplayQImage::ZoomOut()
{
    ZoomAtPoint(0.5f, 0.5f, false);
}

void DisplayQImage::ZoomAtPoint(float fx, float fy, bool zoomIn)
{
    m_fitMode = false;
    const QRect old = geometry();
    m_zoomIndex += zoomIn ? 1 : -1;
    // Signalled before the checks: a step refused at a limit still tells.
    emit SigZoomRatioChanged();
    const QVector<float>& ratios = SharedRatios();
    if (m_zoomIndex < 0) {
        m_zoomIndex = 0;
        return;
    }
    if (m_zoomIndex >= ratios.size()) {
        m_zoomIndex = ratios.size() - 1;
        return;
    }
    int iw, ih;
    GetImageSize(&iw, &ih);
    if (iw <= 0 || ih <= 0)
        return;
    const float r = ratios.at(m_zoomIndex);
    const float w = iw * r;
    const float h = ih * r;
    setGeometry(old.x() + Trunc((old.width() - w) * fx), old.y() + Trunc((old.height() - h) * fy), Trunc(w),
                Trunc(h));
}

void DisplayQImage::SetZoomIndex(int index)
{
    m_fitMode = false;
    m_zoomIndex = index;
}

int DisplayQImage::GetZoomIndex(int* out)
{
    if (out)
        *out = m_zoomIndex;
    return m_zoomIndex;
}

bool DisplayQImage::IsZoomInToMax()
{
    return m_zoomIndex + 1 == SharedRatios().size();
}

bool DisplayQImage::IsZoomOutToMin()
{
    return m_zoomIndex == 0;
}

float DisplayQImage::GetCurrentZoomRatio()
{
    if (m_fitMode)
        return m_fitRatio;
    const QVector<float>& ratios = SharedRatios();
    return m_zoomIndex >= 0 && m_zoomIndex < ratios.size() ? ratios.at(m_zoomIndex) : 0.0f;
}

void DisplayQImage::SetImageZoomRange(float min, float max)
{
    QVector<float>& ratios = SharedRatios();
    ratios.clear();
    float x = min;
    // A bad range must not loop for ever: a non-positive start never grows.
    while (max > x && x > 0 && ratios.size() < 100000) {
        ratios.append(x);
        x = static_cast<float>(static_cast<double>(x) * 1.15);
    }
    ratios.append(max);
}

int DisplayQImage::FindNearestZoomIndex(float ratio)
{
    const QVector<float>& ratios = SharedRatios();
    if (ratios.isEmpty())
        return -1;
    int best = 0;
    float bestDistance = 2147483648.0f;
    for (int i = 0; i < ratios.size(); ++i) {
        const float d = std::fabs(ratios.at(i) - ratio);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

QVector<float> DisplayQImage::ZoomRatios()
{
    return SharedRatios();
}

void DisplayQImage::SetDragImageAvailable(bool available)
{
    m_dragAvailable = available;
}

bool DisplayQImage::IsDragImageAvailable() const
{
    return m_dragAvailable;
}

void DisplayQImage::SetZoomable(bool zoomable)
{
    m_zoomable = zoomable;
}

void DisplayQImage::SetPressStartsDrag(bool starts)
{
    m_pressStartsDrag = starts;
}

void DisplayQImage::GetGeometry(QRect& geometry)
{
    geometry = this->geometry();
}

void DisplayQImage::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_leftHeld = true;
    m_pressGlobalPos = event->globalPos();
    m_pressViewPos = pos();
}

void DisplayQImage::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    m_leftHeld = false;
}

void DisplayQImage::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    if (m_dragAvailable && m_pressStartsDrag && m_leftHeld && !QApplication::overrideCursor())
        move(m_pressViewPos + event->globalPos() - m_pressGlobalPos);
}

void DisplayQImage::wheelEvent(QWheelEvent* event)
{
    QWidget::wheelEvent(event);
    if (!m_zoomable || width() <= 0 || height() <= 0)
        return;
    const float fx = static_cast<float>(event->position().x()) / width();
    const float fy = static_cast<float>(event->position().y()) / height();
    const int delta = event->angleDelta().y();
    if (delta > 0)
        ZoomAtPoint(fx, fy, true);
    else if (delta < 0)
        ZoomAtPoint(fx, fy, false);
}

void DisplayQImage::paintEvent(QPaintEvent*)
{
    if (m_paintImageMode)
        return;
    QMutexLocker lock(&m_imageMutex);
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QRect(0, 0, width(), height()), m_image, QRect(0, 0, m_imageWidth, m_imageHeight));
}

void DisplayQImage::moveEvent(QMoveEvent* event)
{
    QLabel::moveEvent(event);
    emit SigPositionChanged();
}
