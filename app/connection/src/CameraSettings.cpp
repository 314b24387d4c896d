// The camera settings dialog: its life, the Camera Info and More Setting
// pages, and the bus.
#include "CameraSettings.h"

#include <QDir>
#include <QEvent>
#include <QListWidgetItem>
#include <QTimer>

#include "AppGlobals.h"
#include "AsyncOperateType.h"
#include "ListenRegistry.h"
#include "ModifyPassword.h"
#include "OxaCamDefine.h"
#include "RecoverWidget.h"
#include "TQRFirmwareUpdateWidget.h"
#include "TqLoAsyncOperateThread.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "TqLoFileAccessThread.h"
#include "TqLoProgressWidgets.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomSaveDoneHintDlg.h"
#include "ZevTools.h"
#include "ZevToolsDialogs.h"

namespace {

constexpr int kTitleControls = 4;
constexpr int kListenGroup = 1;
constexpr int kSettingsWarningButtons = 3;
constexpr int kSettingsMessageButtons = 1;
constexpr int kUserIdBuffer = 256;
// A user ID is stored in 16 bytes with its terminating zero.
constexpr int kUserIdMaxBytes = 15;
constexpr const char* kCodePage = "UTF-8";
constexpr const char* kArchiveSuffix = ".tar.gz";

template <size_t N>
QString FieldText(const char (&field)[N])
{
    return TQRInterface::uchar2QString(reinterpret_cast<const unsigned char*>(field), int(N), kCodePage);
}

QString IpTypeText(unsigned current)
{
    if (current & 0x1u)
        return CameraSettings::tr("Static IP");
    if (current & 0x2u)
        return CameraSettings::tr("DHCP");
    if (current & 0x4u)
        return CameraSettings::tr("LLA");
    return QString();
}

} // namespace

CameraSettings::CameraSettings(QWidget* ioSettingsWidget, QWidget* parent)
    : ZEVCustomMainWindow(parent), m_ioWidget(ioSettingsWidget)
{
    if (!InitUi() || !InitLayout() || !InitConnect())
        return;
    ShowTimeModeControls(true);
    LoadCameraInfo();
    LoadTimeSettings();
    RetranslateUi();
    UpdatePageVisibility();
    setFixedSize(850, 600);
    cSetBackgroundColor(QStringLiteral("#FFFFFF"));
    cSetEnableButtonBar(false);
    cTitleBar()->cSetTitleControls(kTitleControls);
    ListenRegistry::GetInstance()->Register(this, kListenGroup);
    m_clockTimer->start();
}

CameraSettings::~CameraSettings()
{
    Release();
}

TqLoControlInterface* CameraSettings::CurrentControl()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->FindControl(GetCurrentCameraId()) : nullptr;
}

void CameraSettings::Release()
{
    if (m_clockTimer)
        m_clockTimer->stop();
    ListenRegistry::GetInstance()->Unregister(this);
    // The IO widget belongs to its plugin and outlives this dialog.
    if (m_ioWidget) {
        m_ioWidget->setParent(nullptr);
        m_ioWidget->hide();
        m_ioWidget = nullptr;
    }
    for (QWidget* dialog : {static_cast<QWidget*>(m_firmwareDlg), static_cast<QWidget*>(m_passwordDlg),
                            static_cast<QWidget*>(m_recoverDlg)})
        if (dialog)
            dialog->close();
}

void CameraSettings::notify(int msg, void*)
{
    if (msg != NOTIFY_CAMERA_LOGGED_OUT)
        return;
    Release();
    close();
}

void CameraSettings::SetCurrentPage(int page)
{
    if (page < PAGE_CAMERA_INFO || page > PAGE_MORE_SETTING || !m_pageList || !m_pageItems[page])
        return;
    m_pageList->setCurrentItem(m_pageItems[page]);
    m_currentPage = page;
    UpdatePageVisibility();
}

void CameraSettings::OnListWidgetClicked()
{
    for (int page = PAGE_CAMERA_INFO; page <= PAGE_MORE_SETTING; ++page)
        if (m_pageList->currentItem() == m_pageItems[page])
            m_currentPage = page;
    UpdatePageVisibility();
}

QWidget* CameraSettings::PageWidget(int page) const
{
    switch (page) {
    case PAGE_CAMERA_INFO:
        return m_infoPage;
    case PAGE_IO_SETTING:
        return m_ioWidget;
    case PAGE_CHECK_TIME:
        return m_timePage;
    case PAGE_MORE_SETTING:
        return m_morePage;
    default:
        return nullptr;
    }
}

QString CameraSettings::InfoValue(InfoRow row) const
{
    if (row == ROW_USER_ID)
        return m_userIdEdit ? m_userIdEdit->text() : QString();
    return row >= 0 && row < INFO_ROW_COUNT && m_infoValues[row] ? m_infoValues[row]->text() : QString();
}

void CameraSettings::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_pageList)
        RetranslateUi();
}

void CameraSettings::cOnOKClicked()
{
    if (m_currentPage == PAGE_CAMERA_INFO)
        ApplyUserID();
    else if (m_currentPage == PAGE_CHECK_TIME)
        ApplyTimeSettings();
}

// --- Camera Info ---------------------------------------------------------------------

void CameraSettings::LoadCameraInfo()
{
    TqLoControlInterface* control = CurrentControl();
    if (!control)
        return;
    QString firmware;
    control->GetStringNodeValue("DeviceFirmwareVersion", &firmware, nullptr, true);
    OXA_STRUCT_CAMERA_INFO camera{};
    control->GetDeviceInfo(&camera);
    const auto& vs = camera.SpecialInfo.stVsInfo;
    m_infoValues[ROW_MODEL]->setText(FieldText(camera.chModelName));
    m_infoValues[ROW_SERIAL]->setText(FieldText(camera.chSerialNumber));
    m_infoValues[ROW_FIRMWARE]->setText(firmware);
    m_infoValues[ROW_MANUFACTURER]->setText(FieldText(vs.chManufacturerName));
    m_infoValues[ROW_IP_TYPE]->setText(IpTypeText(vs.nIpCfgCurrent));
    m_infoValues[ROW_IP]->setText(TQRInterface::numIP2StrIP(vs.nCurrentIp));
    m_infoValues[ROW_MAC]->setText(TQRInterface::int2StringMacAddress(vs.nMacAddrHigh, vs.nMacAddrLow));
    m_infoValues[ROW_MASK]->setText(TQRInterface::numIP2StrIP(vs.nCurrentSubNetMask));
    m_infoValues[ROW_GATEWAY]->setText(TQRInterface::numIP2StrIP(vs.nDefaultGateWay));
    m_initialUserId = FieldText(vs.chUserDefinedName);
    m_userIdEdit->setText(m_initialUserId);
}

void CameraSettings::ApplyUserID()
{
    const QString userId = m_userIdEdit->text();
    if (userId == m_initialUserId)
        return;
    TqLoControlInterface* control = CurrentControl();
    if (!control)
        return;
    char buffer[kUserIdBuffer] = {};
    if (TQRInterface::string2Char(userId, buffer, kUserIdBuffer, kCodePage) > kUserIdMaxBytes) {
        ZEVCustomMessageBox::warning(this, tr("User ID should contain less than 15 characters."), tr("Alarm"),
                                     kSettingsWarningButtons, QString());
        return;
    }
    if (control->SetDeviceUserID(buffer))
        return;
    OXA_STRUCT_CAMERA_INFO camera{};
    control->GetDeviceInfo(&camera);
    m_userIdEdit->setText(FieldText(camera.SpecialInfo.stVsInfo.chUserDefinedName));
    ZEVCustomMessageBox::warning(this, tr("Renaming user ID failed."), tr("Alarm"), kSettingsWarningButtons, QString());
}

// --- More Setting ----------------------------------------------------------------------

template <class Dialog>
void CameraSettings::RunSubDialog(Dialog*& dialog)
{
    if (!dialog) {
        auto* made = new Dialog(this);
        if (!connect(made, &Dialog::sigLogout, this, &CameraSettings::OnSigLogout)) {
            delete made;
            return;
        }
        dialog = made;
    }
    dialog->exec();
}

void CameraSettings::onBtnFirmwareUpdateClicked()
{
    RunSubDialog(m_firmwareDlg);
}

void CameraSettings::onBtnPasswordSettingClicked()
{
    RunSubDialog(m_passwordDlg);
}

void CameraSettings::onBtnRecoverSettingClicked()
{
    RunSubDialog(m_recoverDlg);
}

void CameraSettings::OnSigLogout()
{
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOGOUT_CURRENT_CAMERA, nullptr);
    close();
}

void CameraSettings::onBtnRebootClicked()
{
    if (ZEVCustomMessageBox::ask(this, tr("Be sure to reboot?"), tr("Prompt"), kSettingsWarningButtons, QString(), false) != 1)
        return;
    TqLoControlInterface* control = CurrentControl();
    if (!control)
        return;
    if (!control->RebootDevice())
        ZEVCustomMessageBox::warning(this, tr("Reboot failed!"), tr("Alarm"), kSettingsWarningButtons, QString());
    // Rebooting or not, the camera's session is over.
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOGOUT_CURRENT_CAMERA, nullptr);
    close();
}

void CameraSettings::OnOutputQuickSetting()
{
    const QString path = ZEVCustom::getSaveFileName(this, tr("Export Setting"), QString(), QStringLiteral("QuickSetting"),
                                                    tr("Setting") + QStringLiteral("(*.tar.gz)"),
                                                    QStringLiteral("tar.gz"));
    if (path.isEmpty())
        return;
    m_exportPath = path;
    m_fileThread->SetParam(FILE_ACCESS_EXPORT_DEVICE_CONFIG, path, QString());
    m_fileThread->start();
}

void CameraSettings::OnInputQuickSetting()
{
    const QString path = TQRInterface::getOpenFileName(this, tr("Select Setting File"), QString(),
                                                       tr("Setting File") + QStringLiteral("(*tar.gz)"));
    if (path.isEmpty() || !path.endsWith(QLatin1String(kArchiveSuffix)) || m_import.running)
        return;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_STOP_FOR_DEVICE_OPERATION, nullptr);
    m_import = ImportRun();
    m_import.running = true;
    m_fileThread->SetParam(FILE_ACCESS_IMPORT_DEVICE_CONFIG, path, QString());
    m_fileThread->start();
    if (m_asyncThread->SetOperateType(ASYNC_OP_IMPORT_QUICK_SETTING))
        m_import.operationEnded = true; // a running thread reports another operation
    else
        m_asyncThread->start();
    m_progress->Start(ASYNC_OP_IMPORT_QUICK_SETTING);
    m_progress->exec();
}

void CameraSettings::EndImportPart(bool fileJob, bool succeeded)
{
    if (!m_import.running)
        return;
    (fileJob ? m_import.fileEnded : m_import.operationEnded) = true;
    m_import.succeeded = m_import.succeeded && succeeded;
    if (!m_import.fileEnded || !m_import.operationEnded)
        return;
    m_import.running = false;
    m_progress->SetProgress(0);
    m_progress->close();
    if (!m_import.succeeded) {
        ZEVCustomMessageBox::error(this, tr("Importing setting file failed."), tr("Prompt"), kSettingsMessageButtons,
                                   QString());
        return;
    }
    LoadTimeSettings();
    TqLoControlInterface* control = CurrentControl();
    if (!control)
        return;
    control->RefreshModuleList();
    QWidget* mainWindow = GetMainWindow();
    if (!mainWindow || parentWidget() != mainWindow)
        return;
    QMetaObject::invokeMethod(mainWindow, "ReloadIOSetting");
    ZEVCustomMessageBox::simple(this, tr("Importing setting file succeeded."), QString(), tr("Prompt"), 0, true);
}

void CameraSettings::OnFileAccessThreadEnd(int nThreadType, bool bResult, QString)
{
    if (nThreadType == FILE_ACCESS_IMPORT_DEVICE_CONFIG) {
        EndImportPart(true, bResult);
        return;
    }
    m_progress->SetProgress(0);
    m_progress->close();
    if (nThreadType != FILE_ACCESS_EXPORT_DEVICE_CONFIG)
        return;
    if (!bResult) {
        ZEVCustomMessageBox::error(this, tr("Exporting failed."), tr("Prompt"), kSettingsMessageButtons, QString());
        return;
    }
    ZEVCustomSaveDoneHintDlg hint(this, QString(), QString());
    hint.SetMsgText(tr("Setting file exported."), QDir::toNativeSeparators(m_exportPath), false);
    hint.exec();
}

void CameraSettings::OnSigAsyncProgress(qlonglong nProgress)
{
    m_progress->SetProgress(nProgress);
}

void CameraSettings::OnSigEndAsyncOperate(int nThreadType, QString strInfo, bool bResult)
{
    if (nThreadType == ASYNC_OP_IMPORT_QUICK_SETTING) {
        EndImportPart(false, bResult);
        return;
    }
    m_progress->SetProgress(0);
    m_progress->close();
    if (nThreadType != ASYNC_OP_SET_TIME)
        return;
    if (bResult)
        close();
    else
        ZEVCustomMessageBox::error(this, strInfo, tr("Prompt"), kSettingsMessageButtons, QString());
}
