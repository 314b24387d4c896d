#pragma once
// The multi-camera window "Run Monitoring": the tile grid of the cameras the
// operator placed, the "Camera Management" dialog behind its title-bar
// button and the "More" menu. It decides which logged-in cameras stream
// (the run-state task), keeps the cells bound to camera serials across
// restarts, follows logins, logouts and disconnects, and hands one camera
// back to the main window when a tile asks for it to be edited.
#include <QFuture>
#include <QList>
#include <QMap>
#include <QRect>
#include <QSize>

#include <atomic>

#include "QLocalCfg.h"
#include "TqLoControlInterface.h"
#include "ZEVCustomMainWindow.h"
#include "ZEVCustomMultiSquare.h"

class QAction;
class QActionGroup;
class QButtonGroup;
class QMenu;
class TqLoMultiCameraManger;
class TqLoMultiRenderWidget;
class ZEVCustomPushButton;

class TqLoMultiClient : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    using CellLayout = QMap<ZEVCustomMultiSquare::CeilIndex, int>;

    // The exception message of a camera that dropped off the network.
    static constexpr unsigned kDisconnectException = 0x8001;
    static constexpr int kMinWidth = 1366;
    static constexpr int kMinHeight = 768;

    explicit TqLoMultiClient(QWidget* parent = nullptr);
    ~TqLoMultiClient() override;

    // Prepares the view each time multi-camera mode is entered.
    void InitMonitor();
    // Schedules the automatic login of the bound cameras, on the first call
    // in the process only.
    void RestoreLayout();
    // Stops the previous run-state task and starts one for these shown cameras.
    QFuture<void> StartCameraRunStateProc(const QList<int>& cameraIds);
    // The worker body: JPEG mode and rate cap for the shown cameras, the frame
    // callback detached from the others. Pool thread only.
    void ExecCameraRunStateProc(const QList<int>& cameraIds);
    // The camera chosen for editing before the window closed, -1 when none.
    int GetEditCameraId() const { return m_editCameraId; }
    void SetEditCameraId(int cameraId) { m_editCameraId = cameraId; }
    // The camera's tile statistics; false when the camera has no tile.
    bool GetCameraCellState(int cameraId, TqLoControlInterface::RuntimeInfo* out) const;

    static void CameraExceptionCallback(unsigned msgType, int cameraId, void* user);

    // The window's place on an available screen area of this size.
    static QRect GeometryFor(const QSize& available);
    // JPEG mode and frame-rate cap for this many shown cameras.
    static bool JpegModeFor(int shown) { return shown > 1; }
    static float FrameRateFor(int shown);
    // The bindings that place the layout's cameras, remembering each one's
    // password for its automatic login. Serials that would corrupt the
    // stored text are left out.
    static QLocalCfg::CameraBindMap BuildBindings(const CellLayout& layout);
    // The layout of the logged-in cameras that the bindings place.
    static CellLayout LayoutFromBindings(const QList<int>& cameraIds, const QLocalCfg::CameraBindMap& bindings);
    static bool IsBindableSerial(const QString& serial);

    // The parts, for the main window and the tests.
    TqLoMultiRenderWidget* RenderWidget() const { return m_grid; }
    TqLoMultiCameraManger* CameraManger() const { return m_manger; }
    ZEVCustomPushButton* ManagementButton() const { return m_managementButton; }
    QMenu* MoreMenu() const { return m_moreMenu; }
    QFuture<void> RunStateFuture() const { return m_runStateFuture; }
    bool IsRunStateStopRequested() const { return m_stopRunState; }
    // Tests place the window on a screen of their own.
    void SetAvailableArea(const QSize& available);

signals:
    void SigCameraExceptionDisconnect(int nDevID);
    void SigCloseMultiClient();
    // The user manual opens through the main window's opener.
    void SigOpenUserManual();

public slots:
    void OnSigToolBarBtnClicked(int nIndex);
    void OnMenuActionTriggered(QAction* pAction);
    void OnSigLogin(int nDevID);
    void OnSigLogout(int nDevID);
    void OnCameraExceptionDisconnect(int nDevID);
    void OnEditCameraID(int nCameraID);
    // Esc reaches the close handling too.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum MenuData { MENU_ENGLISH = 1, MENU_CHINESE = 2, MENU_USER_MANUAL = 3, MENU_ABOUT = 4 };

    void InitMenus();
    void InitTitleBar();
    void InitCentralWidget();
    void ApplyWindowLook();
    void RetranslateUi();
    void SetLanguageChecks(int data);
    void CheckCurrentLanguage();
    void RestartRunState(const QList<int>& cameraIds);

    std::atomic<bool> m_stopRunState{false};
    bool m_closingConfirmed = false;
    bool m_closingForEdit = false;
    int m_editCameraId = -1;
    TqLoMultiRenderWidget* m_grid = nullptr;
    TqLoMultiCameraManger* m_manger = nullptr;
    QActionGroup* m_actionGroup = nullptr;
    QMenu* m_moreMenu = nullptr;
    QMenu* m_languageMenu = nullptr;
    ZEVCustomPushButton* m_moreButton = nullptr;
    ZEVCustomPushButton* m_managementButton = nullptr;
    QButtonGroup* m_toolButtons = nullptr;
    QAction* m_actEnglish = nullptr;
    QAction* m_actChinese = nullptr;
    QAction* m_actManual = nullptr;
    QAction* m_actAbout = nullptr;
    QFuture<void> m_runStateFuture;
};
