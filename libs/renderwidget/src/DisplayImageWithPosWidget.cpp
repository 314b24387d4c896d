#include "DisplayImageWithPosWidget.h"

#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QMutexLocker>

#include <cstdint>
#include <cstring>
#include <new>

namespace {

constexpr int kTipWidth = 128;
constexpr int kTipHeight = 68;

} // namespace

DisplayImageWithPosWidget::DisplayImageWithPosWidget(QWidget* parent)
    : DrawZoomShapeWidget(parent), m_tip(std::make_unique<QLabel>(nullptr, Qt::Window | Qt::FramelessWindowHint))
{
    m_tip->setObjectName(QStringLiteral("DisplayPos"));
    m_tip->setStyleSheet(QStringLiteral(
        "#DisplayPos{border:1px solid rgb(213, 213, 213);font-size:14px;font-family: Microsoft YaHei;"
        "color: rgb(255, 255, 255);background:black;}"));
    m_tip->hide();
    setMouseTracking(true);
    connect(this, &DisplayImageWithPosWidget::SigUpdatePos, this, &DisplayImageWithPosWidget::OnUpdatePosLabel);
}

DisplayImageWithPosWidget::~DisplayImageWithPosWidget() = default;

void DisplayImageWithPosWidget::SetFrameData(const void* data, int length, int pixelType)
{
    if (!data)
        return;
    QMutexLocker lock(&m_frameMutex);
    const size_t bytes = length > 0 ? size_t(length) : 0;
    try {
        if (m_frame.size() < bytes)
            m_frame.resize(bytes);
    } catch (const std::bad_alloc&) {
        m_frame.clear();
        m_frameLength = 0;
        return;
    }
    if (bytes > 0)
        std::memcpy(m_frame.data(), data, bytes);
    m_frameLength = bytes;
    m_sampleKind = (pixelType == kPixelTypeMono16 || pixelType == kPixelTypeCoord3D_C16) ? kSample16 : kSample32;
}

bool DisplayImageWithPosWidget::GetPixelValue(int x, int y, int* value)
{
    if (!value)
        return false;
    QMutexLocker lock(&m_frameMutex);
    if (m_frame.empty())
        return false;
    int w = 0, h = 0;
    GetImageSize(&w, &h);
    if (x < 0 || y < 0 || x >= w || y >= h)
        return false;
    const uint64_t pixels = uint64_t(w) * uint64_t(h);
    const uint64_t index = uint64_t(y) * uint64_t(w) + uint64_t(x);
    if (m_sampleKind == kSample32 && m_frameLength >= pixels * 4) {
        int32_t sample;
        std::memcpy(&sample, m_frame.data() + index * 4, sizeof sample);
        *value = sample;
        return true;
    }
    if (m_sampleKind == kSample16 && m_frameLength >= pixels * 2) {
        int16_t sample;
        std::memcpy(&sample, m_frame.data() + index * 2, sizeof sample);
        *value = sample;
        return true;
    }
    return false;
}

void DisplayImageWithPosWidget::SetTipLabelVisible(bool visible)
{
    m_tipEnabled = visible;
    emit SigUpdatePos(mapFromGlobal(QCursor::pos()));
}

void DisplayImageWithPosWidget::SetDepthTipLabelUnit(_DEPTH_UNIT_TIP_ unit)
{
    switch (unit) {
    case DEPTH_UNIT_TIP_NONE:
        m_unit.clear();
        break;
    case DEPTH_UNIT_TIP_UM:
        m_unit = QStringLiteral("(um)");
        break;
    case DEPTH_UNIT_TIP_MM:
        m_unit = QStringLiteral("(mm)");
        break;
    default:
        break;
    }
}

void DisplayImageWithPosWidget::OnUpdatePosLabel(QPoint point)
{
    if (!m_tip)
        return;
    const int W = width(), H = height();
    int w = 0, h = 0;
    GetImageSize(&w, &h);
    int value = 0;
    bool show = m_tipEnabled && isVisible() && W > 0 && H > 0 && w != 0 && h != 0;
    int column = 0, row = 0;
    if (show) {
        const float fx = static_cast<float>(point.x()) / W;
        const float fy = static_cast<float>(point.y()) / H;
        show = fx >= 0 && fx <= 1 && fy >= 0 && fy <= 1;
        if (show) {
            column = static_cast<int>(w * fx + 1);
            row = static_cast<int>(h * fy + 1);
            show = column <= w && row <= h && GetPixelValue(column - 1, row - 1, &value);
        }
    }
    if (!show) {
        m_tip->hide();
        return;
    }
    int kind;
    {
        QMutexLocker lock(&m_frameMutex);
        kind = m_sampleKind;
    }
    const bool invalid = (kind == kSample32 && value == INT32_MIN) || (kind == kSample16 && value == -32768);
    const QString valueText = invalid ? QStringLiteral("Invalid") : QString::number(value) + m_unit;
    m_tip->setText(QStringLiteral(" x:      %1\n y:      %2\n value:%3").arg(column).arg(row).arg(valueText));
    m_tip->resize(kTipWidth, kTipHeight);
    const QPoint g = mapToGlobal(point);
    m_tip->move(point.x() + kTipWidth < W ? g.x() : g.x() - kTipWidth,
                point.y() + kTipHeight + 5 < H ? g.y() + 5 : g.y() - kTipHeight - 5);
    m_tip->show();
}

void DisplayImageWithPosWidget::mouseMoveEvent(QMouseEvent* event)
{
    DrawZoomShapeWidget::mouseMoveEvent(event);
    emit SigUpdatePos(event->pos());
}

void DisplayImageWithPosWidget::leaveEvent(QEvent* event)
{
    DrawZoomShapeWidget::leaveEvent(event);
    m_tip->hide();
}

void DisplayImageWithPosWidget::hideEvent(QHideEvent* event)
{
    DrawZoomShapeWidget::hideEvent(event);
    m_tip->hide();
}
