#pragma once
// The strip under the preview that manages the camera's test images: their
// thumbnails, a counter of the current image and of all images, and buttons
// to add one image, add a folder, import images the camera stored, and clear
// them all. A click on a thumbnail makes it the image the next run uses.
//
// The panel does no device work: it announces each request on the listener
// bus and the run view carries it out and calls the operations below.
#include <QImage>
#include <QString>

#include "ITqLoListen.h"
#include "ZEVCustomWidget.h"

class QImageListView;
class QTimer;
class ZEVCustomLabel;
class ZEVCustomPushButton;

class QImageManagerWidget : public ZEVCustomWidget, public ITqLoListen
{
    Q_OBJECT
public:
    // From this count on no single image may be added.
    static constexpr unsigned kMaxImages = 200;
    // The camera's name buffer holds 127 bytes and the terminator.
    static constexpr int kMaxNameLength = 128;
    static constexpr int kMaxPathBytes = 256;
    static constexpr int kRunOnceDelayMs = 600;

    explicit QImageManagerWidget(QWidget* parent = nullptr);
    ~QImageManagerWidget() override;

    void AddTestImage(const QString& name, const QImage& thumbnail);
    void AddImageCount(int n);
    void RemoveTestImage(int row);
    QString GetTestImageName(int row) const;
    void ClearTestImages();
    // The strip empties itself and reads the camera's list again.
    void ReloadTestImages();
    // Gives row oneBasedIndex - 1 its verdict and makes it current.
    void SetRunPosition(int oneBasedIndex, int runStatus);

    void notify(int msg, void* arg) override;

    int ImageCount() const { return m_imageCount; }
    int CurrentIndex() const { return m_currentIndex; }
    QImageListView* ListView() const { return m_listView; }
    ZEVCustomLabel* CounterLabel() const { return m_counter; }
    ZEVCustomPushButton* AddImageButton() const { return m_addImage; }
    ZEVCustomPushButton* AddFolderButton() const { return m_addFolder; }
    ZEVCustomPushButton* CameraImportButton() const { return m_cameraImport; }
    ZEVCustomPushButton* ClearImageButton() const { return m_clearImage; }

public slots:
    void OnSigImgTotalNumChanged(int nImgTotalNum);
    void OnRunOnceTimerOut();
    void OnAddImageBtn();
    void OnPCImportBtn();
    void OnCameraImportBtn();
    void OnClearImageBtn();
    void OnImgListViewClicked(int nIndex);
    void OnDeleteImage(int nIndex);

protected:
    void changeEvent(QEvent* event) override;

private:
    ZEVCustomPushButton* MakeButton(const QString& picture);
    void RetranslateUi();
    void UpdateCounter();
    void SetRunning(bool running);
    void ResetCount();
    // Refuses (with a hint) a name the camera could not keep, or a path too long.
    bool RefuseName(const QString& name);
    bool RefusePath(const QString& path);
    void Hint(const QString& text);
    void AnnounceAdded(int msg, void* arg);

    int m_imageCount = 0;
    int m_currentIndex = 0;
    QString m_counterText;
    QString m_lastFolder;
    QTimer* m_runOnceTimer;
    ZEVCustomLabel* m_counter;
    ZEVCustomPushButton* m_addImage;
    ZEVCustomPushButton* m_addFolder;
    ZEVCustomPushButton* m_cameraImport;
    ZEVCustomPushButton* m_clearImage;
    QImageListView* m_listView;
};
