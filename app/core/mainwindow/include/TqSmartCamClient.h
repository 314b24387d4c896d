#pragma once
// The single-camera main window: a frameless window whose title bar holds
// the camera selector, the tool bar that opens every other window, the
// editing strip of the current scheme and the "More" menu; below it the
// central window with the run and edit pages. It follows the current
// camera through logins, logouts, switches and device events, saves and
// renames schemes, and bridges the IO settings plugin to the camera.
#include <QFuture>
#include <QList>
#include <QMap>
#include <QRect>
#include <QStringList>

#include "ITqLoListen.h"
#include "TqLoIOSettingInterface.h"
#include "ZEVCustomMainWindow.h"
#include "ZEVCustomComboBox.h"

// Windows find the listener interface of this window by name.
#ifndef LOTQR_ITQLOLISTEN_IID
#define LOTQR_ITQLOLISTEN_IID
Q_DECLARE_INTERFACE(ITqLoListen, "ITqLoListen")
#endif

class QAction;
class QActionGroup;
class QButtonGroup;
class QComboBox;
class QHBoxLayout;
class QMenu;
class QVBoxLayout;
class SchemeManagerWidget;
class TqLoAsyncOperateThread;
class TqLoCentralWindow;
class TqLoControlInterface;
class TqLoControlPluginInterface;
class TqLoLabelEdit;
class TqLoLoginWindow;
class TqLoMultiClient;
class TqLoProgressWidget;
class ZEVCustomMenu;
class ZEVCustomPushButton;
struct _OXA_STRUCT_EVENT_INFO_;
namespace TqLoParseUIXml {
class Node;
}

class TqSmartCamClient : public ZEVCustomMainWindow, public ITqLoListen
{
    Q_OBJECT
    Q_INTERFACES(ITqLoListen)
public:
    // Tool-bar button ids (there is no id 1).
    enum ToolButtonId { TOOL_PROJECT = 0, TOOL_COMMUNICATION = 2, TOOL_CAMERA_SETTING = 3, TOOL_RUN_MANAGER = 4,
                        TOOL_MULTI_CAMERA = 5, TOOL_CAMERA_MANAGEMENT = 6 };
    static constexpr int kSchemeNameBytes = 58; // the camera's buffer is one byte more
    static constexpr int kNameEditorWidth = 250;
    static constexpr unsigned kDeviceDisconnected = 0x8001u;

    // The window's rectangle (corners inclusive) for an available screen area.
    static QRect GeometryFor(const QSize& available);

    explicit TqSmartCamClient(QWidget* parent = nullptr);
    ~TqSmartCamClient() override;

    bool Init();
    void RetranslateUi();
    void SetToolsEnabled(bool enabled);
    void TurnToSchemeEditWidget(bool keepStep);
    void TurnToSchemeRunWidget(bool reset);

    // Camera sessions.
    void ShowLoginWindow();
    void RefreshCameraCombo();
    void UpdateCameraComboText();
    void SetPluginsControl();
    void ReleasePluginsControl();
    void RegisterDeviceCallbacks();
    // After every login, switch or scheme change: branch-tool statuses into the globals.
    void UpdateIfModuleStatus();

    // Schemes. False when the scheme was not saved: the naming dialog was
    // cancelled or the camera refused.
    bool SaveScheme();
    QString CurrentSchemeName() const { return m_schemeName; }

    // IO settings bridge.
    bool InitIOSettingWidget();
    // Invokable: the camera settings dialog calls it after an import.
    Q_INVOKABLE bool ReloadIOSetting();
    bool WriteIONode(int type, const QString& nodeName, int value);
    // Replaces the IO settings plugin (loading it is part of Init).
    void SetIOSettingPlugin(TqLoIOSettingInterface* plugin) { m_ioPlugin = plugin; }

    void notify(int msg, void* arg) override;

    // Device callbacks; they run on camera threads.
    static void OnCameraDisconnectCallBack(unsigned msgType, int deviceIndex, void* user);
    static void OnCameraEventCallBack(const _OXA_STRUCT_EVENT_INFO_* info, int deviceIndex, void* user);
    static void OnSaveImageCallBack(const QString& jpgPath, const QImage& image, const void* result, void* user);
    static void OnIOSettingActionCallBack(int action, TqLoParseUIXml::Node* node, void* user);
    static void OnIONodeValueCallBack(ParamType type, QString nodeName, int value, void* user);

    // Parts, for tests and screenshots.
    TqLoCentralWindow* CentralWindow() const { return m_central; }
    SchemeManagerWidget* SchemeManager() const { return m_schemeManager; }
    TqLoLoginWindow* LoginWindow() const { return m_loginWindow; }
    TqLoMultiClient* MultiClient() const { return m_multiClient; }
    QComboBox* CameraCombo() const { return m_cameraCombo; }
    ZEVCustomPushButton* ToolButton(int id) const;
    QWidget* EditStrip() const { return m_editStrip; }
    TqLoLabelEdit* NameEditor() const { return m_nameEditor; }
    ZEVCustomPushButton* RenameButton() const { return m_btnRename; }
    ZEVCustomPushButton* SaveAsButton() const { return m_btnSaveAs; }
    QAction* LanguageAction(int data) const;
    TqLoAsyncOperateThread* AsyncThread() const { return m_asyncThread; }

signals:
    void SigDisconnect(int nCameraID);
    void SigSchemeSwitching();
    void SigSchemeSwitched(bool bOK);
    void SigTestImageEnd();
    void SigIOSetting();
    // The close has finished (after the logouts it waited for): the
    // program ends here, and nowhere else.
    void SigClosed();

public slots:
    void OnSigToolBarBtnClicked(int nIndex);
    void OnMenuActionTriggered(QAction* pAction);
    void OnSigLogin(int lDevID);
    void OnSigLogout(int lDevID);
    void OnCameraExceptionDisconnect(int nCameraID);
    void OnSchemeSwitching();
    void OnSchemeSwitched(bool bOK);
    void OnSigTestImageEnd();
    void OnCameraComboChanged(int nIndex);
    void OnMultiCameraClicked();
    void OnMultiClientClosed();
    void OnBtnReturn();
    void OnSigEditVisible(bool bVisible);
    void OnBtnRename();
    bool OnBtnSave();
    void OnBtnSaveAs();
    void OnSigCreateScheme();
    void OnSigEditScheme();
    void OnSigUpdateRunInfo();
    void OnSigRunScheme();
    void OnSigSwitchScheme(bool bIsNeedEdit);
    void OnSigAsyncProgress(qlonglong nProgress);
    void OnSigEndAsyncOperate(int nThreadType, QString strInfo, bool bResult);
    void OnUpdateScheme();
    void OnSigIOSetting();
    // Every way of closing (Cancel, ×, Alt+F4, the window manager) ends in
    // the close handling.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The control object of a camera (-1: the current one) and the control
    // plugin, each null while the registry or the camera is missing.
    static TqLoControlInterface* CameraControl(int cameraId = -1);
    static TqLoControlPluginInterface* ControlPlugin();
    bool CreateChildren();
    bool InitMoreMenu();
    bool InitTitleBar();
    bool InitCentralLayout();
    bool InitConnections();
    void ApplyWindowLook();
    void ReleaseUi();
    ZEVCustomPushButton* CreateTitleToolButton(int id, const QString& iconBase);
    ZEVCustomPushButton* CreateStripButton(const QString& iconBase, const QSize& size, const QSize& iconSize);
    QString ElideButtonText(const QWidget* button, const QString& text) const;
    void SetLanguageChecked(int data);
    void SwitchLanguage(bool english);
    // Reports a missing manual over `parent` (this window when null).
    void OpenUserManual(QWidget* parent = nullptr);
    void EnableToolButtons(bool enabled);
    void UpdateTestImageRenderMode(TqLoControlInterface* control);
    void RunAsyncOperation(int type);
    bool ExecSchemeNamingDialog(const QString& proposed);
    void FitNameEditor(const QString& text);
    // While a camera switch or the hand-over waits, the selector stays
    // disabled so that a second change cannot nest inside it.
    void LockCameraSelector(bool locked);
    void WaitForRunStateProc(const QFuture<void>& future);
    void LoadIOSettingPlugin();
    bool SelectIOModule();
    bool GetEnumNodeItems(const QString& node, QMap<int, QString>* items, int* current);
    bool GetIntNodeRange(const QString& node, QStringList* range, QString* value);
    bool IOError(const QString& text);
    // The page sends a list position for these two nodes: the entry value
    // at that position of the list last handed to it; false when the node
    // has no such list or the position lies outside it.
    bool IOEntryValueAt(const QString& nodeName, int position, int* value) const;

    bool m_closing = false;
    bool m_schemeSwitching = false;
    bool m_cameraSelectorLocked = false;
    ZEVCustomPushButton* m_moreButton = nullptr;
    ZEVCustomMenu* m_moreMenu = nullptr;
    QMenu* m_languageMenu = nullptr;
    QActionGroup* m_actionGroup = nullptr;
    QAction* m_actEnglish = nullptr;
    QAction* m_actChinese = nullptr;
    QAction* m_actManual = nullptr;
    QAction* m_actAbout = nullptr;
    TqLoCentralWindow* m_central = nullptr;
    TqLoLoginWindow* m_loginWindow = nullptr;
    TqLoMultiClient* m_multiClient = nullptr;
    QVBoxLayout* m_centralLayout = nullptr;
    QWidget* m_editStrip = nullptr;
    QHBoxLayout* m_stripLayout = nullptr;
    ZEVCustomComboBox* m_cameraCombo = nullptr;
    QButtonGroup* m_toolButtons = nullptr;
    ZEVCustomPushButton* m_btnReturn = nullptr;
    ZEVCustomPushButton* m_btnSave = nullptr;
    ZEVCustomPushButton* m_btnSaveAs = nullptr;
    ZEVCustomPushButton* m_btnRename = nullptr;
    TqLoLabelEdit* m_nameEditor = nullptr;
    SchemeManagerWidget* m_schemeManager = nullptr;
    TqLoIOSettingInterface* m_ioPlugin = nullptr;
    QString m_schemeName;
    QString m_newSchemeName;
    QString m_schemeNameBeforeMulti;
    TqLoProgressWidget* m_progress = nullptr;
    TqLoAsyncOperateThread* m_asyncThread = nullptr;
    QList<IOLineInfo*> m_ioLines;
    QString m_ioPolarityName;
    QList<int> m_ioPolarityValues; // in the order of the output type list
    QList<QList<int>> m_ioTriggerValues; // per line; empty for a line given no trigger list
    int m_ioLineCount = 0;
};
