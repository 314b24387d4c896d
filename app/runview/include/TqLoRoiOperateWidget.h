#pragma once
// The region operate bar: "Finish" and "Cancel" floating over the top-left
// corner of the preview's image view while an image region is edited. It
// closes itself before it reports the choice with sigAction.
#include "ZEVCustomMainWindow.h"

class ZEVCustomPushButton;

class TqLoRoiOperateWidget : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    enum RoiOperate { ROI_OPERATE_FINISH = 0, ROI_OPERATE_CANCEL = 1 };
    // Where the bar sits on the watched widget.
    static constexpr int kOffsetX = 10;
    static constexpr int kOffsetY = 2;

    // parent is the watched widget (the preview's image view).
    explicit TqLoRoiOperateWidget(QWidget* parent = nullptr);

    // The reference size of the image region being edited, kept for the preview.
    void SetImageSize(int width, int height);
    int GetImageWidth() const { return m_imageWidth; }
    int GetImageHeight() const { return m_imageHeight; }

    ZEVCustomPushButton* FinishButton() const { return m_btnFinish; }
    ZEVCustomPushButton* CancelButton() const { return m_btnCancel; }

signals:
    void sigAction(int nAction);

public slots:
    void onBtnClicked();
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

protected:
    void changeEvent(QEvent* event) override;

private:
    ZEVCustomPushButton* CreateButton(int code);
    void RetranslateUi();

    QWidget* m_watched;
    ZEVCustomPushButton* m_btnFinish = nullptr;
    ZEVCustomPushButton* m_btnCancel = nullptr;
    int m_imageWidth = 1;
    int m_imageHeight = 1;
};
