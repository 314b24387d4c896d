#pragma once
// The panel's state and its work: tree building and layout (construction),
// the read worker and single-node reads (read path). Flags that workers read
// are atomics; the pending-write set has its own lock.
#include <QFuture>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWaitCondition>

#include <atomic>
#include <functional>

#include "ITqLoParseUIXmlInterface.h"
#include "TqLoDeviceValues.h"
#include "TqLoParamAction.h"

class QScrollArea;
class QTimer;
class QVBoxLayout;
class QWidget;
class TqLoControlInterface;
class TqLoEditCalibPointDlg;
class TqLoOneParamWidget;
class TqLoParamGroupBox;
class TqLoSummaryParamWidget;
class ZEVCustomLabel;
class ZEVCustomPushButton;
struct CalibExport;

namespace TqLoParseUIXml {
class EnumParamValue;
class Node;
} // namespace TqLoParseUIXml

// The loading dialog every panel shows and waits for.
constexpr int kPanelLoadingId = 4112;
// Follows that dialog's visibility for the workers (GUI thread, once it exists).
void WatchPanelLoading();
bool PanelLoadingShown();
// Closes the message box a panel shows, if any.
void CloseCurrentMessageBox();

class TqLoSummaryParamWidgetPrivate : public QObject
{
    Q_OBJECT
public:
    using Node = TqLoParseUIXml::Node;

    TqLoSummaryParamWidgetPrivate(TqLoSummaryParamWidget* panel, bool bDarkStyle);
    ~TqLoSummaryParamWidgetPrivate() override;

    // Construction and lifecycle.
    void AttachDevice(TqLoControlInterface* pDevice, int nModuleId);
    void ParseUIXml(const QString& xml);
    void CreateGroup(Node* group);
    TqLoOneParamWidget* CreateNodeEditor(Node* node, QWidget* parent);
    void LinkSliderReverse(Node* node);
    void BuildScrollArea();
    void RetranslateUi();
    void ToggleAdvanced();
    void OnPanelShown();
    void OnPanelHidden();
    void Detach();
    Node* FindNodeByName(const QString& name) const;
    TqLoOneParamWidget* FindWidgetByNode(Node* node) const;

    // Read path.
    // bStop unset, a device, and the device still live.
    bool DeviceGuard() const;
    // The read worker's own guard: DeviceGuard, and no reload ending it.
    bool ReadGoesOn() const;
    void ReloadAllNodes();
    void ReadAllNodesProc();
    bool ReadNodeValue(Node* node, bool bUpdateAccess);
    void UpdateNodeAccess(Node* node);
    bool ReadFlagNode(const QString& name, bool bDefault);
    void ReadEnumEntryStates(TqLoParseUIXml::EnumParamValue* value);
    void UpdateRelatedNodes(Node* node, bool bEmit, bool bRereadRelations);
    bool IsWritePending(Node* node) const;
    // Runs `store`, the node's read result, unless the node's value holds an
    // edit, its write waits or the device went; false then.
    bool StoreRead(Node* node, const std::function<void()>& store);
    // The read worker's pause: up to `ms`, ended early by a stop or by
    // WakeReadWorker (the panel shown), so that neither waits out a sleep.
    void PauseReadWorker(int ms);
    void WakeReadWorker();
    // A pause the camera needs between a worker's steps: `ms`, ended at once
    // by a stop. False when the worker is to give up (DeviceGuard).
    bool PauseWorker(int ms);
    // Runs `work` in the global pool as one of the panel's counted workers.
    QFuture<void> StartWorker(std::function<void()> work);

    // Read on the GUI thread, as the workers read: under the module's mutex.
    bool ReadNodeLocked(Node* node, bool bUpdateAccess);

    // Write path.
    void WriteNodeValue(Node* node);
    QTimer* GetWriteTimer(Node* node);
    void setOneParamValueProc(Node* node);
    void SetWritePending(Node* node, bool bPending);
    // Runs on the write worker once a write took its copy of the value,
    // before it sends it; tests hold a write there.
    std::function<void(Node*)> fnWriteTaken;

    // Special readers (the node's document or several device values).
    bool ReadRoi(Node* node);
    bool ReadHistogram(Node* node, bool bTrigger);
    bool readColorFeatureParam(Node* node);
    bool ReadLight(Node* node);
    bool ReadSubSource(Node* node);
    bool ReadJudge(Node* node);
    bool ReadVarCalc(Node* node);
    bool ReadScript(Node* node);
    bool ReadRegExpRule(Node* node);

    // Special writers, run by the write worker under the module's mutex.
    // `taken` is the region's Write the write took.
    QString WriteRoi(Node* node, const QVariant& taken);
    // `taken` is the image region's Write the write took.
    bool WriteImageRoi(Node* node, const QVariant& taken);
    // `taken` is the light's Write the write took.
    bool WriteLight(Node* node, const QVariant& taken);
    // One of the light's changes; `bAfterMode`: a mode change went before
    // it in the same write.
    bool WriteLightChange(Node* node, TqLoParseUIXml::LightParamValue* light,
                          const TqLoParseUIXml::LightParamValue::Change& change, bool bAfterMode);
    // `taken` is the calculation's Write the write took.
    QString WriteVarCalc(Node* node, const QVariant& taken);
    // `taken` is the script's Write the write took.
    QString WriteScript(Node* node, const QVariant& taken);
    bool WriteAreaFocus(Node* node, const QVariant& taken);
    // The OCR model list: the list file chosen first (false stops the
    // caller), the camera's list read, the editor's operation carried out.
    bool SelectModelListFile(Node* node);
    bool ReadModelList(Node* node);
    bool WriteModelList(Node* node);
    void RefreshHistogramsAfterWrite(Node* node);
    void RefreshColorFeatureAfterWrite(Node* node);
    void RefreshOutlineAfterWrite(Node* node, bool bWriteResult);
    void ReadThumbnail();

    // Focus actions: workers behind the loading dialog that follow the
    // lens until it settles.
    void StartFocusPositionWrite(Node* node, int nAction);
    void FocusPositionProc(Node* node, int nAction);
    void StartFocusCommand(Node* node, int nAction);
    void FocusCommandProc(Node* node, int nAction);
    void WatchFocusMotion(const QString& statusNode, qint64 target);
    // Milliseconds of a monotonic clock for the focus watch's time limit;
    // tests put a faster one in.
    std::function<qint64()> fnFocusClock;
    // The lens is polled this often while it moves.
    int nFocusPollMs = 100;
    // Before the grab restarts after an image-region write (each attempt).
    int nRestartPauseMs = 100;

    // Training operations: the anomaly-detection and template writers (run
    // by the write worker) with their readers, and the training worker,
    // which runs without the module's mutex.
    QString WriteAnomalyDetect(Node* node);
    bool ReadAnomalyDetect(Node* node, bool bNotify);
    void StartTraining(Node* node);
    void TrainProc(Node* node);
    bool WriteTemplateTrain(Node* node);
    bool ReadTemplateTrain(Node* node);

    // Actions.
    void EnableOtherEditors(bool bEnable, Node* node);

    // Calibration: exports and the point dialog (GUI thread).
    void ExportMatchCalibData();
    void ExportBoardCalibData();
    bool CheckExportFileName(const QString& path);
    // False when the panel went while the dialog ran (nothing of it may be touched then).
    bool OpenCalibPointDialog(Node* node);
    bool ReadCalibPoints(Node* node);
    bool WriteCalibPoints(Node* node, int nTranslateTimes, int nRotateTimes, const QString& strData,
                          const QString& strOperator);

    // The first read has been reported (also set by Detach).
    bool FirstPassDone() const { return bFirstPassDone; }

public slots:
    void OnNodeUpdated(TqLoParseUIXml::Node* node);
    void OnParamAction(int nAction, TqLoParseUIXml::Node* node);
    void OnWriteTimeout();
    void OnCalibPointDataChanged(TqLoParseUIXml::Node* node, int nTranslateTimes, int nRotateTimes, QString strData,
                                 QString strOperator);

public:
    bool bAdvancedShown = false;
    bool bDarkStyle;
    std::atomic<bool> bStop{false};
    std::atomic<bool> bStopRead{false}; // a reload ends the read worker alone
    bool bColorFeatureBusy = false;
    std::atomic<bool> bFirstPassDone{false};
    std::atomic<bool> bColorMatchRoiDefault{false};
    std::atomic<bool> bShown{false};
    bool bReadWhenShown = false; // a reload waits for the panel to be shown
    Node* pHistNode = nullptr;
    Node* pHistNode2 = nullptr;
    Node* pColorFeatureNode = nullptr;
    Node* pEditingRoiNode = nullptr;
    Node* pThumbnailNode = nullptr;
    Node* pRootNode;
    Node* pMessageNode;
    QList<Node*> listHiddenNodes;
    int nModuleId = -1;
    TqLoControlInterface* pDevice = nullptr;
    TqLoSummaryParamWidget* pPanel;
    ParamActionCallback pfnActionCallback = nullptr;
    QFuture<void> futureWrite;
    QFuture<void> futureRead;
    void* pUserData = nullptr;
    QList<TqLoOneParamWidget*> listEditors;
    QList<TqLoParamGroupBox*> listGroupBoxes;
    QList<Node*> listNodes;
    QSet<Node*> setPendingWrites; // guarded by mutexPending
    QWidget* pTopWindow = nullptr;
    // The running point dialog holds a node: it goes with the panel.
    QPointer<TqLoEditCalibPointDlg> pCalibDialog;
    ZEVCustomLabel* pAdvancedLabel = nullptr;
    ZEVCustomPushButton* pFoldButton = nullptr;
    QVBoxLayout* pGroupLayout;
    QScrollArea* pScrollArea = nullptr;
    QWidget* pContent = nullptr; // the scroll area's widget, parent of the group boxes
    QString strScrollBarSheet;
    QMap<Node*, QTimer*> mapWriteTimers;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* FindTopWindow() const;
    void ExportCalibData(const CalibExport& texts);
    bool TakeNodeFromDevice(Node* node);
    // Writes the node's value by its type from `value`, the write's copy
    // (takeEdit); check false when a failure is not to be reported.
    bool WriteByType(Node* node, const QVariant& value, bool* check, QString* error);
    QString FailureText(Node* node);
    // The text a worker leaves for the message box (pMessageNode's name).
    void SetMessageText(const QString& text);
    // The oldest text left for a box and not shown yet (pMessageNode's name
    // when none is left), so two warnings from one write both show.
    QString TakeMessageText();
    // A warning for the GUI thread to show, from any thread.
    void PostWarning(const QString& text);
    // The focus workers' common end: relations, the done report that closes
    // the loading dialog, and the warning of a refused write.
    void EndFocusAction(Node* actionNode, Node* written, bool ok);
    // A modal box with pMessageNode's text: 3 warning, 1 information. False
    // when the panel was destroyed while the box was open.
    bool ShowMessage(int hintStyle);

    QMutex mutexWake;
    QWaitCondition condWake;
    quint64 nWakes = 0; // guarded by mutexWake
    mutable QMutex mutexPending;
    QStringList listMessageTexts; // guarded by mutexPending
    // Every worker the panel started; Detach waits for all of them.
    QMutex mutexWorkers;
    bool bAttached = false; // counted among the attached panels
    QList<QFuture<void>> listWorkers;
    QMetaObject::Connection connUpdated;
    QMetaObject::Connection connAction;
};
