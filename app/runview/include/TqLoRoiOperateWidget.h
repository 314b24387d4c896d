#pragma once
// The region operate bar: "Finish" and "Cancel" floating over the preview's
// image view while an image region is edited, at its top-left corner unless
// that covers a handle of the region (then at the first free one of the top
// middle, top right and the bottom places). It closes itself before it
// reports the choice with sigAction.
#include <QRect>
#include <QVector>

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

    // Moves the bar to the first of its places on the watched widget that
    // covers none of these rectangles (watched widget coordinates); the
    // top-left one when every place covers one. It keeps that place while
    // the watched widget resizes and the main window moves.
    void PlaceAvoiding(const QVector<QRect>& keepFree);
    // The bar's top-left corner on the watched widget.
    QPoint Offset() const { return m_offset; }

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
    QPoint m_offset{kOffsetX, kOffsetY};
    QVector<QRect> m_keepFree;
    ZEVCustomPushButton* m_btnFinish = nullptr;
    ZEVCustomPushButton* m_btnCancel = nullptr;
    int m_imageWidth = 1;
    int m_imageHeight = 1;
};
