#pragma once
// The region info overlay of the preview: plays a short help animation
// once and then closes itself; its close button ends it early.
#include "ZEVCustomWidget.h"

class QMovie;
class ZEVCustomLabel;
class ZEVCustomPushButton;

class TqLoROIInfoWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    explicit TqLoROIInfoWidget(QWidget* parent = nullptr);

    // Stops a running animation first. A missing file leaves the overlay empty.
    void SetMovieFile(const QString& path);
    void StartMovie();

    QMovie* Movie() const { return m_movie; }
    int FrameCount() const { return m_frameCount; }
    ZEVCustomPushButton* CloseButton() const { return m_btnClose; }

public slots:
    void OnSigBtnClose();
    void OnFrameChanged(int frameNumber);

private:
    bool InitUi();
    bool InitLayout();
    bool InitConnections();

    ZEVCustomPushButton* m_btnClose = nullptr;
    ZEVCustomLabel* m_picture = nullptr;
    QMovie* m_movie = nullptr;
    int m_frameCount = 0;
};
