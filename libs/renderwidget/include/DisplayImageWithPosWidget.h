#pragma once
// The image view of the image display: mouse drawing plus a floating tip
// with the 1-based pixel under the cursor and the raw sample of the last
// range frame there.
#include <QMutex>
#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

#include "BXRRenderWidgetDefine.h"
#include "DrawZoomShapeWidget.h"

class QLabel;

class BXR_RENDERWIDGET_EXPORT DisplayImageWithPosWidget : public DrawZoomShapeWidget {
    Q_OBJECT
public:
    explicit DisplayImageWithPosWidget(QWidget* parent = nullptr);
    ~DisplayImageWithPosWidget() override;

    // Keeps a copy of a range frame (render thread). Mono16 and Coord3D_C16
    // hold 16-bit samples, every other pixel type counts as 32-bit ones.
    void SetFrameData(const void* data, int length, int pixelType);
    // The sample at 0-based (x, y); false when the frame does not hold it.
    bool GetPixelValue(int x, int y, int* value);
    void SetTipLabelVisible(bool visible);
    void SetDepthTipLabelUnit(_DEPTH_UNIT_TIP_ unit);

    static constexpr int kPixelTypeMono16 = 0x01100007;
    static constexpr int kPixelTypeCoord3D_C16 = 0x011000B8;

signals:
    void SigUpdatePos(QPoint point);

public slots:
    void OnUpdatePosLabel(QPoint point);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum SampleKind { kSample16 = 0, kSample32 = 1, kNoFrame = 2 };

    bool m_tipEnabled = true;
    std::unique_ptr<QLabel> m_tip;  // a frameless top-level window
    QMutex m_frameMutex;
    std::vector<char> m_frame;
    size_t m_frameLength = 0;
    int m_sampleKind = kNoFrame;
    QString m_unit = QStringLiteral("(um)");
};
