// What the settings pages ask of the preview through their host callbacks
// (regions, base images, histograms, hints, anomaly-detection images) and
// the test-image operations and render-mode switch the bus asks for.
#include "TmLoRenderWidget.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QtDebug>
#include <cstring>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "BXRRenderWidget.h"
#include "BranchBaseImgInstance.h"
#include "ITqLoToolBoxInterface.h"
#include "ImportTestImageThread.h"
#include "ListenRegistry.h"
#include "OxaLog.h"
#include "QImageManagerWidget.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "TqLoDeviceImgImportWidget.h"
#include "TqLoFileAccessThread.h"
#include "TqLoHisrogramGrphic.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoProgressWidgets.h"
#include "TqLoROIInfoWidget.h"
#include "TqLoTrainingValues.h"
#include "ZEVCustomMessageBox.h"
#include "ZevTools.h"
#include "ZevToolsDialogs.h"

using TqLoParseUIXml::AbnormalDetectParamValue;
using TqLoParseUIXml::Node;

namespace {
// The camera takes a test image's name in a buffer of this many bytes,
// terminator included.
constexpr int kTestImageNameBuffer = 128;
constexpr int kLocalImageNameMax = 128;
constexpr int kProgressIntervalMs = 200;
constexpr int kStoredImagesAsBaseImage = 1;
constexpr int kStoredImagesForTraining = 2;
constexpr int kAccepted = 1;
constexpr int kConfirmed = 1;
constexpr int kOkButton = 1;
constexpr int kOkCancelButtons = 3;
constexpr int kTestImageRenderMode = 1;
constexpr int kPreviewToolsOpen = 2;

void Broadcast(int msg, void* arg = nullptr)
{
    ListenRegistry::GetInstance()->Broadcast(msg, arg);
}

ZEVCustomWidget* ToolEditPanel()
{
    ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin();
    return toolBox ? dynamic_cast<ZEVCustomWidget*>(toolBox->GetEditParamWidget()) : nullptr;
}

// Holds the panel that owns a node across a modal dialog: the node may be
// touched afterwards only while that panel lives.
class PanelGuard {
public:
    explicit PanelGuard(QWidget* panel) : m_had(panel != nullptr), m_panel(panel) {}
    bool NodeAlive() const { return !m_had || m_panel; }

private:
    bool m_had;
    QPointer<QWidget> m_panel;
};
} // namespace

// The tool box and the base-image page share their region codes; the
// branch editors number theirs after their base-image codes.
const TmLoRenderWidget::PageActionCodes TmLoRenderWidget::kToolBoxActions{
    TOOLBOX_ACTION_ROI_EDIT_BEGIN, TOOLBOX_ACTION_ROI_UPDATED, TOOLBOX_ACTION_ROI_SHOW,
    TOOLBOX_ACTION_ROI_SHAPE_SELECTED, TOOLBOX_ACTION_ROI_EDIT_END, -1, -1, -1, -1, -1};
const TmLoRenderWidget::PageActionCodes TmLoRenderWidget::kBaseImageActions{1, 3, 2, 4, 5, 0, 6, 7, 8, 9};
const TmLoRenderWidget::PageActionCodes TmLoRenderWidget::kBranchActions{4, 6, 5, 7, 8, 1, 2, 3, -1, -1};

void TmLoRenderWidget::OnToolBoxAction(int nAction, Node* node, void* user)
{
    if (user)
        static_cast<TmLoRenderWidget*>(user)->OnToolBox(nAction, node);
}

void TmLoRenderWidget::OnBaseImageAction(int nAction, Node* node, void* user)
{
    if (user)
        static_cast<TmLoRenderWidget*>(user)->OnPageAction(REGION_OWNER_BASE_IMAGE, kBaseImageActions, nAction, node);
}

void TmLoRenderWidget::OnBranchBaseImageAction(int nAction, Node* node, void* user)
{
    if (user)
        static_cast<TmLoRenderWidget*>(user)->OnPageAction(REGION_OWNER_BRANCH, kBranchActions, nAction, node);
}

bool TmLoRenderWidget::OnPageAction(int owner, const PageActionCodes& codes, int nAction, Node* node)
{
    if (nAction < 0)
        return false;
    if (nAction == codes.show || nAction == codes.showAgain)
        ShowParamRoi(owner, node);
    else if (nAction == codes.beginEdit)
        BeginEditRoi(node);
    else if (nAction == codes.startDraw)
        StartDrawRoi(owner, node);
    else if (nAction == codes.clear)
        ClearRoi(GetRoiDrawId(node));
    else if (nAction == codes.setCurrentBaseImage)
        SetCurrentImageAsBaseImage();
    else if (nAction == codes.importStoredBaseImage)
        ImportBaseImageFromCamera(node);
    else if (nAction == codes.importLocalBaseImage)
        ImportBaseImageFromPC(node);
    else if (nAction == codes.runSingleModule)
        Broadcast(NOTIFY_RUN_SINGLE_MODULE);
    else if (nAction == codes.runBaseImage)
        Broadcast(NOTIFY_RUN_BASE_IMAGE);
    else
        return false;
    return true;
}

void TmLoRenderWidget::OnToolBox(int nAction, Node* node)
{
    qDebug("ToolBoxAction:%d", nAction);
    if (OnPageAction(REGION_OWNER_TOOL_BOX, kToolBoxActions, nAction, node))
        return;
    switch (nAction) {
    case TOOLBOX_ACTION_SAVE_MODE_CLOSED:
        Broadcast(NOTIFY_STOP_FOR_DEVICE_OPERATION);
        RestoreRenderMode();
        if (GetPreviewToolsState() == kPreviewToolsOpen)
            SetPreviewToolsState(0);
        break;
    case TOOLBOX_ACTION_TEST_RUN_START:
        m_histograms->SetPanelsEnabled(false);
        Broadcast(NOTIFY_RUN_SINGLE_MODULE);
        break;
    case TOOLBOX_ACTION_TEST_RUN_STOP:
        m_histograms->SetPanelsEnabled(true);
        Broadcast(NOTIFY_RUN_BASE_IMAGE);
        break;
    case TOOLBOX_ACTION_HISTOGRAM_UPDATED:
        m_histograms->ShowHistogram(ToolEditPanel(), node);
        break;
    case TOOLBOX_ACTION_HISTOGRAM_HIDE:
        m_histograms->CloseHistogram(node);
        break;
    case TOOLBOX_ACTION_ROI_DRAW_CHILD:
        if (node)
            ShowHintAnimation(node->mapAttributes.value(QStringLiteral("ui_hint_type")));
        break;
    case TOOLBOX_ACTION_ROI_RESYNC:
        if (m_roiInfo->isVisible())
            m_roiInfo->hide();
        break;
    case TOOLBOX_ACTION_EDIT_CLOSED:
        if (ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin())
            toolBox->GetModuleToolList(true);
        Broadcast(NOTIFY_MODULE_INFO_CHANGED);
        break;
    case TOOLBOX_ACTION_SHOW_FEATURE_SELECTOR:
    case TOOLBOX_ACTION_SHOW_TOOL_LIST: {
        // The tool lists keep the view and open the next add-tool dialog on it.
        int view = nAction == TOOLBOX_ACTION_SHOW_FEATURE_SELECTOR ? 0 : 1;
        Broadcast(NOTIFY_BRANCH_STATE, &view);
        break;
    }
    case TOOLBOX_ACTION_IMAGE_FROM_HISTORY:
        ChooseAnomalyImages(node);
        break;
    case TOOLBOX_ACTION_EXECUTE:
        m_histograms->SetPanelsEnabled(false);
        Broadcast(NOTIFY_RUN_ONCE);
        break;
    case TOOLBOX_ACTION_SAVE:
        Broadcast(NOTIFY_LOHEME_NAME_CHANGED);
        break;
    case TOOLBOX_ACTION_IMAGE_FOR_TRAIN:
        SetCurrentImageAsAnomalyImage(node);
        break;
    default:
        break;
    }
}

void TmLoRenderWidget::SetCurrentImageAsBaseImage()
{
    Broadcast(NOTIFY_RUN_ONCE); // the camera takes a new image first
    if (ZEVCustomMessageBox::ask(this, tr("Set the current image as base image?"), QString(), kOkCancelButtons)
        != kConfirmed) {
        Broadcast(NOTIFY_RUN_BASE_IMAGE);
        return;
    }
    TqLoControlInterface* control = GetDeviceControl();
    if (!control)
        return;
    bool ok = control->SetCurrentImageAsBaseImage();
    Broadcast(NOTIFY_RUN_BASE_IMAGE, &ok);
    if (!ok)
        ZEVCustomMessageBox::warning(this, tr("Setting base image failed."), QString(), kOkButton);
}

void TmLoRenderWidget::ImportBaseImageFromCamera(Node* node)
{
    if (!node)
        return;
    TqLoDeviceImgImportWidget dialog(this, kStoredImagesAsBaseImage);
    if (dialog.exec() != kAccepted)
        return;
    const QStringList names = dialog.GetSelectedImages();
    TqLoControlInterface* control = GetDeviceControl();
    if (!control)
        return;
    const bool ok = !names.isEmpty() && control->ImportSavedImageAsBaseImage(names.first().toLocal8Bit().constData());
    if (ok) {
        bool again = true;
        Broadcast(NOTIFY_RUN_BASE_IMAGE, &again);
    } else {
        ZEVCustomMessageBox::warning(this, tr("Importing base image from acquired images failed."), QString(),
                                     kOkCancelButtons);
    }
}

void TmLoRenderWidget::ImportBaseImageFromPC(Node* node)
{
    if (!node || !GetDeviceControl())
        return;
    const QString path = TQRInterface::getOpenFileName(nullptr, tr("Select Local Image"), QString(),
                                                       QStringLiteral("image(*.jpg *.bmp *.png)"));
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();
    if (name.size() > kLocalImageNameMax) {
        ZEVCustomMessageBox::error(this, tr("Image name length is larger than %1").arg(kLocalImageNameMax),
                                   tr("Prompt"), kOkButton);
        return;
    }
    if (!m_fileAccess)
        return;
    m_fileAccess->SetParam(FILE_ACCESS_IMPORT_BASE_IMAGE, path, name);
    m_fileAccess->start();
    ShowFileAccessProgress(true); // returns when the transfer ended
    bool again = true;
    Broadcast(NOTIFY_RUN_BASE_IMAGE, &again);
}

void TmLoRenderWidget::SetCurrentImageAsAnomalyImage(Node* node)
{
    const PanelGuard guard(ToolEditPanel());
    Broadcast(NOTIFY_RUN_ONCE);
    if (ZEVCustomMessageBox::ask(this, tr("Set the current image as exception detect image?"), QString(),
                                 kOkCancelButtons)
        != kConfirmed) {
        Broadcast(NOTIFY_RUN_BASE_IMAGE);
        return;
    }
    if (!guard.NodeAlive())
        return; // the dialog's panel went while the question was open
    auto* value = node ? node->valueAs<AbnormalDetectParamValue>() : nullptr;
    TqLoControlInterface* control = GetDeviceControl();
    if (!value || !control)
        return;
    bool ok = control->SetEnumNodeValue(value->strImageTypeNode.toLocal8Bit().constData(),
                                        unsigned(value->nCurImageType));
    Broadcast(NOTIFY_RUN_BASE_IMAGE, &ok);
    if (!ok) {
        ZEVCustomMessageBox::warning(this, tr("Failed to import image"), QString(), kOkButton);
        return;
    }
    if (guard.NodeAlive())
        value->bImported = true;
}

void TmLoRenderWidget::ChooseAnomalyImages(Node* node)
{
    if (!node)
        return;
    if (auto* value = node->valueAs<AbnormalDetectParamValue>())
        value->listDeviceImages.clear();
    const PanelGuard guard(ToolEditPanel());
    TqLoDeviceImgImportWidget dialog(this, kStoredImagesForTraining);
    if (dialog.exec() != kAccepted || !guard.NodeAlive())
        return;
    const QStringList names = dialog.GetSelectedImages();
    auto* value = node->valueAs<AbnormalDetectParamValue>();
    if (value && !names.isEmpty())
        value->listDeviceImages = names; // the panel reads them
}

void TmLoRenderWidget::ShowHintAnimation(const QString& name)
{
    if (!m_roiInfo)
        return;
    const QString suffix = TQRInterface::language() == QLatin1String("CH") ? QString() : QStringLiteral("_en");
    m_roiInfo->move(1, 37);
    m_roiInfo->setFixedSize(260, 204);
    m_roiInfo->SetMovieFile(QStringLiteral(":/Client/TqSmartCamClient/%1.gif").arg(name + suffix));
    m_roiInfo->StartMovie();
    m_roiInfo->setVisible(!m_roiInfo->isVisible());
}

void TmLoRenderWidget::ShowFileAccessProgress(bool import)
{
    if (!m_progress)
        m_progress = new TqLoFileAccessProgressWidget(1, this);
    else
        m_progress->SetMode(import ? 1 : 0);
    m_progressTimer->start(kProgressIntervalMs);
    m_progress->exec();
}

void TmLoRenderWidget::OnUpdateFileAccessProgress()
{
    TqLoControlInterface* control = GetDeviceControl();
    qint64 total = 0, current = 0;
    if (!control || !control->GetFileAccessProgress(&total, &current))
        return;
    qDebug("Total %d Cur %d", int(total), int(current));
    if (m_progress) {
        m_progress->SetMaximum(total);
        m_progress->SetValue(current);
    }
}

void TmLoRenderWidget::OnSigFileAccessThreadEnd(int nThreadType, bool bResult, QString)
{
    if (m_progress) {
        m_progress->SetMaximum(0);
        m_progress->SetValue(0);
        m_progress->close();
    }
    m_progressTimer->stop();
    if (nThreadType == FILE_ACCESS_IMPORT_BASE_IMAGE && !bResult)
        ZEVCustomMessageBox::error(this, tr("Importing base image from PC failed."), QString(), kOkButton);
}

void TmLoRenderWidget::ImportTestImage(const QString& name)
{
    if (!m_importThread)
        return;
    m_importThread->SetText(tr("Importing..."));
    m_importThread->SetImportType(ImportTestImageThread::ImportOneImage);
    m_importThread->SetImageName(name);
    m_importThread->start();
}

void TmLoRenderWidget::ImportTestImagesFromPC(const QStringList& paths)
{
    if (!m_importThread)
        return;
    m_importThread->SetText(tr("Importing..."));
    m_importThread->SetImportType(ImportTestImageThread::ImportLocalFiles);
    m_importThread->SetImportFiles(paths);
    m_importThread->start();
}

void TmLoRenderWidget::ImportTestImagesFromCamera(const QStringList& names)
{
    if (!m_importThread)
        return;
    m_importThread->SetText(tr("Importing..."));
    m_importThread->SetImportType(ImportTestImageThread::ImportStoredImages);
    m_importThread->SetCameraImageNames(names);
    m_importThread->start();
}

void TmLoRenderWidget::OnSigImportTestImage(QString strName, QImage img)
{
    m_testImages->AddImageCount(1);
    m_testImages->AddTestImage(strName, img);
}

void TmLoRenderWidget::OnSigImportTestImageErr(QString strError)
{
    ZEVCustomMessageBox::error(this, strError, QString(), kOkButton);
}

bool TmLoRenderWidget::DeleteTestImage(int index)
{
    TqLoControlInterface* control = GetDeviceControl();
    if (!m_testImages || !control)
        return false;
    const QByteArray name = m_testImages->GetTestImageName(index).toUtf8();
    if (name.size() >= kTestImageNameBuffer) {
        // Cut to fit, the name could be another image's.
        LOTQR_LOG(oxalog::Error, "Delete Img Name %s Failed %s", name.constData(), "name too long");
        return false;
    }
    char buffer[kTestImageNameBuffer] = {};
    std::memcpy(buffer, name.constData(), size_t(name.size()));
    if (!control->DeleteTestImage(buffer)) {
        LOTQR_LOG(oxalog::Error, "Delete Img Name %s Failed %s", buffer,
                  control->GetLastErrorString().toUtf8().constData());
        return false;
    }
    m_testImages->RemoveTestImage(index);
    m_testImages->AddImageCount(-1);
    return true;
}

bool TmLoRenderWidget::ClearTestImages()
{
    TqLoControlInterface* control = GetDeviceControl();
    if (!control || !control->CleanAllTestImages())
        return false;
    m_testImages->ClearTestImages();
    ResetDisplay();
    return true;
}

void TmLoRenderWidget::SetCurRunIndex(int index)
{
    TqLoControlInterface* control = GetDeviceControl();
    if (!control)
        return;
    if (control->SetTestImageRunPos(index))
        emit SigRunOnce();
    else
        LOTQR_LOG(oxalog::Error, "SetTestImgCurrentRunPos failed");
}

bool TmLoRenderWidget::EnableTestImages(bool testMode)
{
    TqLoControlInterface* control = GetDeviceControl();
    return !control || control->SetTestImageEnable(testMode);
}

void TmLoRenderWidget::OnRenderModeChanged(bool bApply)
{
    ClearRoi(-1);
    ClearDisplay();
    const bool testMode = GetRenderMode() == kTestImageRenderMode;
    if (!bApply) {
        m_testImages->setVisible(testMode);
        return;
    }
    if (!EnableTestImages(testMode)) {
        ZEVCustomMessageBox::error(this, tr("Set run mode failed"), tr("Prompt"), kOkButton);
        return;
    }
    ShowImage(QImage());
    m_testImages->setVisible(testMode);
    if (testMode && !m_testImagesLoaded) {
        m_testImages->ReloadTestImages(); // once per login
        m_testImagesLoaded = true;
    }
}
