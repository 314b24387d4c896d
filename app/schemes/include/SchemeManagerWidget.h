#pragma once
// The "Project Management" page of one camera: its schemes as cards, and
// create, import, export, copy, switch, edit and automatic switching. Long
// device operations run on the operation thread behind a modal progress
// dialog; file transfers on the file-access thread behind the file progress
// dialog. The page closes itself, and its open dialogs, on a logout.
#include <QPointer>
#include <QTimer>
#include <QVariant>

#include "ITqLoListen.h"
#include "SchemeInfo.h"
#include "SchemeNameDialogs.h"
#include "SchemeSwitchCfgWidget.h"
#include "ZEVCustomMainWindow.h"

class QHBoxLayout;
class QVBoxLayout;
class SchemeListRefreshThread;
class SchemeListWidget;
class TqLoAsyncOperateThread;
class TqLoFileAccessProgressWidget;
class TqLoFileAccessThread;
class TqLoProgressWidget;
class ZEVCustomPushButton;
class ZEVCustomWidget;

class SchemeManagerWidget : public ZEVCustomMainWindow, public ITqLoListen
{
    Q_OBJECT
public:
    // cameraId -1: the current camera. multiCamera 1 (a cell of the
    // multi-camera view): no create or import, and cards offer only switching.
    // Throws std::bad_alloc when the page cannot be built.
    SchemeManagerWidget(int cameraId, int multiCamera, QWidget* parent = nullptr);
    ~SchemeManagerWidget() override;

    // Starts a list refresh unless one runs; false without a refresh thread.
    bool StartRefreshThread();
    // Loads the scheme on the camera and follows the switch.
    void StartSwitchScheme(const QString& name);
    QStringList GetSchemeNames() const;

    void notify(int msg, void* arg) override;

    // The parts, for the owner's tests.
    SchemeListWidget* SchemeList() const { return m_list; }
    SchemeListRefreshThread* RefreshThread() const { return m_refreshThread; }
    TqLoAsyncOperateThread* AsyncThread() const { return m_asyncThread; }
    TqLoFileAccessThread* FileThread() const { return m_fileThread; }
    TqLoProgressWidget* ProgressDialog() const { return m_progress; }
    ZEVCustomPushButton* CreateButton() const { return m_btnCreate; }
    ZEVCustomPushButton* ImportButton() const { return m_btnImport; }
    ZEVCustomPushButton* RefreshButton() const { return m_btnRefresh; }
    SchemeCopyWidget* OpenCopyDialog() const { return m_copyDialog; }
    SchemeSwitchCfgWidget* OpenSwitchDialog() const { return m_switchDialog; }

signals:
    void SigCreateScheme();
    void SigSwitchScheme(bool bIsNeedEdit);
    void SigEditScheme();
    void SigUpdateRunInfo();
    void SigWidgetVisible(bool bVisible);
    void SigUpdateScheme();

public slots:
    void OnCreateScheme();
    void OnImportScheme();
    void OnSigEditScheme(QString strSchemeName, bool bIsNeedSwitch);
    void OnCopyScheme(QString strSchemeName);
    void OnSetSchemeSwitchParams(QString strSchemeName, SCHEME_SWITCH_PARAMS stSwitchParams);
    void OnFileAccessThreadEnd(int nThreadType, bool bResult, QString strError);
    void OnUpdateFileAccessProgress();
    void OnExportScheme(QString strSchemeName);
    void OnSigCreateScheme(QVariant varSchemeInfo);
    void OnSigUpdateScheme(QVariant varSchemeInfo);
    void OnSigDelScheme(QString strSchemeName);
    void OnSigClearSchemeList();
    void OnSigSwitchScheme(QString strSchemeName);
    void OnSigSchemeListRefreshThreadEnd(QString strCurSchemeName);
    void OnSigAsyncProgress(qlonglong nProgress);
    void OnSigEndAsyncOperate(int nThreadType, QString strInfo, bool bResult);
    void OnSigClearAllScheme();
    void OnSigUpdateSchemeSwitchParams(QString strSchemeName, QVariant oVar);
    void OnSigCopyScheme(QString strSchemeName, QString strDstSchemeName);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool InitUi();
    bool CreateWidgets();
    void LayoutWidgets();
    bool ConnectSignals();
    void StyleButtons();
    void RetranslateUi();
    void ApplyMultiCameraFlag();
    // Runs one long device operation behind the modal progress dialog.
    void StartAsyncOperation(int type);
    // Runs one file job behind the modal file progress dialog.
    void StartFileJob(int type, const QString& localPath, const QString& schemeName);
    void Fail(const QString& text);

    const int m_multiCamera;
    const int m_cameraId;
    QVBoxLayout* m_layout = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    ZEVCustomWidget* m_header = nullptr;
    ZEVCustomPushButton* m_btnCreate = nullptr;
    ZEVCustomPushButton* m_btnImport = nullptr;
    ZEVCustomPushButton* m_btnRefresh = nullptr;
    SchemeListWidget* m_list = nullptr;
    // Set only while the dialog runs; a logout closes it.
    QPointer<SchemeSwitchCfgWidget> m_switchDialog;
    QPointer<SchemeCopyWidget> m_copyDialog;
    TqLoFileAccessThread* m_fileThread = nullptr;
    TqLoFileAccessProgressWidget* m_fileProgress = nullptr; // made on first use
    QTimer* m_fileTimer = nullptr;
    SchemeListRefreshThread* m_refreshThread = nullptr;
    TqLoProgressWidget* m_progress = nullptr;
    TqLoAsyncOperateThread* m_asyncThread = nullptr;
    QString m_switchTarget;
    bool m_editAfterSwitch = false;
    QString m_exportPath;
};
