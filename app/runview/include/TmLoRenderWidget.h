#pragma once
// The image preview: the camera's latest frame with the scheme's results
// drawn over it, zoomable, between its title bar and its status bar. The
// central preview (mode 0) also makes the hidden secondary preview, which
// paints result pictures for the image saving on the recording thread, and
// registers the settings pages' host callbacks. A multi-camera cell shows
// one camera's frames and has no status bar.
#include <QImage>
#include <QPoint>
#include <QVariant>

#include "ITqLoListen.h"
#include "ResultOverlay.h"
#include "ZEVCustomWidget.h"

class BXRRenderWidget;
class ImportTestImageThread;
class QAction;
class QImageManagerWidget;
class QPrevStatusBar;
class QPrevTitleBar;
class QTimer;
class TqLoControlInterface;
class TqLoFileAccessProgressWidget;
class TqLoFileAccessThread;
class TqLoHisrogramGrphic;
class TqLoROIInfoWidget;
class TqLoRoiOperateWidget;
class ZEVCustomMenu;

namespace TqLoParseUIXml {
class Node;
}

class TmLoRenderWidget : public ZEVCustomWidget, public ITqLoListen
{
    Q_OBJECT
public:
    // Draw ids of the image view: the result layer, then the region layers.
    static constexpr int kResultLayer = 4097;
    static constexpr int kSearchRegionLayer = 4098; // a search region that is not a model
    static constexpr int kRegionLayer = 4099;       // any other region
    static constexpr int kSearchModelLayer = 4100;
    static constexpr int kModelLayer = 4101;
    static constexpr int kStrawLayer = 4102;
    static constexpr int kImageRegionLayer = 4103; // the camera's image region and focus area
    static constexpr int kFirstRegionLayer = kSearchRegionLayer;
    static constexpr int kLastRegionLayer = kImageRegionLayer;

    // Which settings page a region is shown or edited for.
    enum RegionOwner {
        REGION_OWNER_NONE = -1,
        REGION_OWNER_BASE_IMAGE = 0,
        REGION_OWNER_TOOL_BOX = 1,
        REGION_OWNER_CAMERA_SETTINGS = 2,
        REGION_OWNER_BRANCH = 3,
    };

    TmLoRenderWidget(int mode, QWidget* parent = nullptr, bool bSecondary = false);
    ~TmLoRenderWidget() override;

    // A multi-camera cell's camera.
    void SetCameraId(int cameraId) { m_cameraId = cameraId; }
    int GetCameraId() const { return m_cameraId; }

    void UpdateFrame(const QImage& image, const QImage& maskImage, const QVariant& vecResult);
    void ShowImage(const QImage& image);
    void ResetDisplay();
    // ResetDisplay without the OK badge of the empty result, and frames that
    // come before the next run (the camera's refresh of its last one, the
    // editor's) stay off the display: it says what the run page's reset
    // cards say, no result.
    void ResetDisplayUntilRun();
    void RefreshForCurrentModule();
    void UpdateResult(const SOLUTION_RESULT& result);
    void RefreshZoomState();

    // The hidden preview that paints saved result pictures; null before a
    // central preview exists and after it is gone.
    static TmLoRenderWidget* GetSecondaryInstance();
    // On the recording thread: `image` with `result` drawn over it written
    // to path (the suffix picks the format); false when nothing was written.
    bool SaveResultImage(const QString& path, const QImage& image, const void* result);

    void notify(int msg, void* arg) override;

    // --- regions of a parameter node ---
    // The region layer of a node (-1 for none) and its value's seek type.
    static int GetRoiDrawId(TqLoParseUIXml::Node* node, int* seekType = nullptr);
    // Makes the layer's style the default of shapes built from now on.
    static void SetRoiShapeDefaults(int layer, int seekType);
    // Draws the node's regions on its layer; owner 2 (the camera settings)
    // also makes the node the one edited.
    void ShowParamRoi(int owner, TqLoParseUIXml::Node* node);
    void ShowAreaFocusRoi(TqLoParseUIXml::Node* node);
    // The mouse draws one shape of the node's selected kind (a straw keeps
    // clicking); each finished shape goes back into the node.
    void StartDrawRoi(int owner, TqLoParseUIXml::Node* node);
    // The shapes on the node's layer can be picked, moved and resized.
    void BeginEditRoi(TqLoParseUIXml::Node* node);
    // Ends region editing; a negative layer empties every region layer.
    void ClearRoi(int layer);
    // Marks a camera-settings image region with its pixel size once the
    // shown image has the region's reference size.
    void CheckImageRoiSize();
    // --- base images, test images and the render mode ---
    void ImportTestImage(const QString& name);
    void ImportTestImagesFromPC(const QStringList& paths);
    void ImportTestImagesFromCamera(const QStringList& names);
    // Deletes the image at the 0-based index on the camera, then from the strip.
    bool DeleteTestImage(int index);
    // Empties the camera's test images, then the strip and the display.
    bool ClearTestImages();
    // The camera runs from that test image on; one run follows.
    void SetCurRunIndex(int index);
    // Regions and results go; the strip shows in test-image mode, which is
    // applied to the camera when bApply.
    void OnRenderModeChanged(bool bApply);
    // A second request for a shown hint closes it.
    void ShowHintAnimation(const QString& name);
    TqLoHisrogramGrphic* Histograms() const { return m_histograms; }
    TqLoROIInfoWidget* RegionInfo() const { return m_roiInfo; }
    TqLoFileAccessProgressWidget* FileAccessProgress() const { return m_progress; }
    bool TestImagesLoaded() const { return m_testImagesLoaded; }
    QAction* DeleteAction() const { return m_deleteAction; }
    ZEVCustomMenu* ContextMenu() const { return m_menu; }

    TqLoParseUIXml::Node* RegionNode() const { return m_roiNode; }
    int RegionOwner() const { return m_roiOwner; }
    TqLoRoiOperateWidget* RoiOperateBar() const { return m_roiOperate; }

    // Host callbacks of the settings pages; user is the preview.
    static void OnToolBoxAction(int nAction, TqLoParseUIXml::Node* node, void* user);
    static void OnBaseImageAction(int nAction, TqLoParseUIXml::Node* node, void* user);
    static void OnCameraSettingAction(int nAction, TqLoParseUIXml::Node* node, void* user);
    static void OnBranchBaseImageAction(int nAction, TqLoParseUIXml::Node* node, void* user);

    // For the run page's chain and the tests.
    BXRRenderWidget* ImageView() const { return m_view; }
    QPrevTitleBar* TitleBar() const { return m_titleBar; }
    QPrevStatusBar* StatusBar() const { return m_statusBar; }
    QImageManagerWidget* TestImageManager() const { return m_testImages; }
    QImage CurrentImage() const;
    const SOLUTION_RESULT& LastResult() const { return m_lastResult; }
    // The shapes the last result put on the result layer.
    const ShapeLayer& ResultLayer() const { return m_resultLayer; }
    int FrameDisplayState() const { return m_frameDisplayState; }
    QSize ImageSize() const { return QSize(m_imageWidth, m_imageHeight); }

signals:
    void SigRunOnce();

public slots:
    void OnSigZoomIn();
    void OnSigZoomOut();
    void OnSigFitToWindow(bool bFitToWindow);
    void OnSigMouseInImagePosChanged(QPoint point);
    // A shape the mouse finished or removed on the edited layer.
    void OnDrawShapeDone(int nShapeType, int nIndex);
    void OnROIOperateAction(int nAction);
    void OnImageROIFinish();
    void OnImageROICancel();
    void OnDeleteShape();
    void OnSigFileAccessThreadEnd(int nThreadType, bool bResult, QString strError);
    void OnUpdateFileAccessProgress();
    void OnSigImportTestImage(QString strName, QImage img);
    void OnSigImportTestImageErr(QString strError);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool CreateParts();
    bool LayoutParts();
    bool ConnectParts();
    void RegisterHostCallbacks();
    void UnregisterHostCallbacks();
    TqLoControlInterface* GetDeviceControl() const;
    bool IsTile() const { return m_mode != 0 && !m_secondary; }
    // What the result drawing of this preview depends on, read now.
    ResultDrawContext DrawContext(bool maskShown) const;
    ResultSelection Selection() const;
    void ClearDisplay();
    bool HasImage() const;
    // The page's panel of an owner; false when the owner's plugin is absent.
    static bool OwnerPanel(int owner, ZEVCustomWidget** panel);
    static ZEVCustomWidget* CameraSettingsPanel();
    bool IsCodeReaderCurrent();
    // The node's shapes, then its feature points. False when an entry is not
    // of its kind's class: the display stops there, without the points.
    bool DrawRegions(TqLoParseUIXml::Node* node, int layer, int seekType, bool codeReader);
    void WriteBackImageRegion();
    // The corner handles of the edited image region, with room around them,
    // on the image view: the region operate bar keeps off them.
    QVector<QRect> ImageRegionHandles() const;
    void PlaceRegionOperateBar();
    void WriteBackFocusPoint();
    void OnCameraSetting(int nAction, TqLoParseUIXml::Node* node);
    void EndRegionEditing();
    void OnToolBox(int nAction, TqLoParseUIXml::Node* node);
    void SetCurrentImageAsBaseImage();
    void ImportBaseImageFromCamera(TqLoParseUIXml::Node* node);
    void ImportBaseImageFromPC(TqLoParseUIXml::Node* node);
    void SetCurrentImageAsAnomalyImage(TqLoParseUIXml::Node* node);
    void ChooseAnomalyImages(TqLoParseUIXml::Node* node);
    void ShowFileAccessProgress(bool import);
    bool EnableTestImages(bool testMode);
    void ClearSequence();
    // A page's action codes for regions and base images; -1 where the page has none.
    struct PageActionCodes {
        int show, showAgain, beginEdit, startDraw, clear;
        int setCurrentBaseImage, importStoredBaseImage, importLocalBaseImage, runSingleModule, runBaseImage;
    };
    static const PageActionCodes kToolBoxActions;
    static const PageActionCodes kBaseImageActions;
    static const PageActionCodes kBranchActions;
    // False when the code is none of the page's region or base-image actions.
    bool OnPageAction(int owner, const PageActionCodes& codes, int nAction, TqLoParseUIXml::Node* node);

    int m_cameraId = -1;
    int m_frameDisplayState = 1;
    QPrevTitleBar* m_titleBar = nullptr;
    BXRRenderWidget* m_view = nullptr;
    QPrevStatusBar* m_statusBar = nullptr;
    QImageManagerWidget* m_testImages = nullptr;
    TqLoROIInfoWidget* m_roiInfo = nullptr;
    int m_imageWidth = 1;
    int m_imageHeight = 1;
    TqLoParseUIXml::Node* m_roiNode = nullptr;
    int m_roiOwner = -1;
    TqLoFileAccessThread* m_fileAccess = nullptr;
    ImportTestImageThread* m_importThread = nullptr;
    QTimer* m_progressTimer = nullptr;
    TqLoFileAccessProgressWidget* m_progress = nullptr;
    bool m_testImagesLoaded = false;
    const bool m_secondary;
    TqLoHisrogramGrphic* m_histograms = nullptr;
    TqLoRoiOperateWidget* m_roiOperate = nullptr;
    SOLUTION_RESULT m_lastResult;
    ShapeLayer m_resultLayer;
    const int m_mode;
    ZEVCustomMenu* m_menu = nullptr;
    QAction* m_deleteAction = nullptr;
    bool m_hostCallbacks = false;
};
