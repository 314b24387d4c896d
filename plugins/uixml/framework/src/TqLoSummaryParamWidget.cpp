#include "TqLoSummaryParamWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QtConcurrent>
#include <QEvent>
#include <QHBoxLayout>
#include <QMutexLocker>
#include <QScrollArea>
#include <QVBoxLayout>

#include "TqLoLiveDevices.h"
#include "TqLoModelState.h"
#include "TqLoOneParamWidget.h"
#include "TqLoParamEditorFactory.h"
#include "TqLoParamGroupBox.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoProgressWidgets.h"
#include "TqLoFocusEditors.h"
#include "TqLoRoiEditors.h"
#include "TqLoSummaryParamWidgetPrivate.h"
#include "TqLoEditCalibPointDlg.h"
#include "TqLoDeviceValues.h"
#include "TqLoTrainingValues.h"
#include "TqLoUiXmlDocument.h"
#include "UiXmlKeywords.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomMainWindow.h"
#include "ZEVCustomPushButton.h"
#include "TqLoControlInterface.h"

using namespace TqLoParseUIXml;

namespace {
const QString kFoldDown = QStringLiteral(":/Client/ParameterWidget/ic_fold_down.png");
const QString kFoldUp = QStringLiteral(":/Client/ParameterWidget/ic_fold_up.png");

// Panels that may still hand out the shared histogram node (GUI thread).
int g_attachedPanels = 0;
} // namespace

// --- Panel -------------------------------------------------------------------------

TqLoSummaryParamWidget::TqLoSummaryParamWidget(TqLoControlInterface* pDevice, int nModuleId, bool bDarkStyle,
                                               QWidget* pParent)
    : ZEVCustomWidget(pParent), d(new TqLoSummaryParamWidgetPrivate(this, bDarkStyle))
{
    d->AttachDevice(pDevice, nModuleId);
    qRegisterMetaType<TqLoParseUIXml::Node*>("TqLoParseUIXml::Node*");
}

TqLoSummaryParamWidget::~TqLoSummaryParamWidget()
{
    // The workers end while the editors live; then the editors go before the
    // nodes they show (the widget base would hide them after, a hide event
    // reaching an editor whose node is gone).
    if (!d->bStop)
        d->Detach();
    delete d->pScrollArea;
    d->pScrollArea = nullptr;
    delete d;
    d = nullptr;
}

void TqLoSummaryParamWidget::Detach() { d->Detach(); }
void TqLoSummaryParamWidget::ReloadAllNodes() { d->ReloadAllNodes(); }
Node* TqLoSummaryParamWidget::FindNodeByName(const QString& name) const { return d->FindNodeByName(name); }
TqLoOneParamWidget* TqLoSummaryParamWidget::FindWidgetByNode(Node* pNode) const { return d->FindWidgetByNode(pNode); }
void TqLoSummaryParamWidget::ToggleAdvanced() { d->ToggleAdvanced(); }
const QList<Node*>& TqLoSummaryParamWidget::Nodes() const { return d->listNodes; }
const QList<TqLoOneParamWidget*>& TqLoSummaryParamWidget::Editors() const { return d->listEditors; }
const QList<TqLoParamGroupBox*>& TqLoSummaryParamWidget::GroupBoxes() const { return d->listGroupBoxes; }

void TqLoSummaryParamWidget::ApplyNodeValue(Node* pNode)
{
    // The image-region editor ends its drawing, which writes the drawn
    // region; every other node is written as it stands.
    if (pNode && pNode->nType == NODE_TYPE_IMAGE_ROI) {
        if (auto* editor = dynamic_cast<TqLoImageROIWidget*>(d->FindWidgetByNode(pNode)))
            editor->StopDrawing();
        return;
    }
    // The host placed or cancelled the focus area: its editor decides what to write.
    if (pNode && pNode->nType == NODE_TYPE_AREA_FOCUS) {
        if (auto* editor = dynamic_cast<TqLoAutoFocusParamWidget*>(d->FindWidgetByNode(pNode)))
            editor->HandleAreaRequest();
        return;
    }
    d->WriteNodeValue(pNode);
}

bool TqLoSummaryParamWidget::ReloadNode(Node* pNode)
{
    if (!pNode) {
        d->ReloadAllNodes();
        return true;
    }
    if (pNode->nType == NODE_TYPE_IMAGE_ROI) {
        if (auto* editor = dynamic_cast<TqLoImageROIWidget*>(d->FindWidgetByNode(pNode)))
            editor->ReloadGeometry();
        return true;
    }
    const bool read = d->ReadNodeLocked(pNode, true);
    if (pNode->nType == NODE_TYPE_ROI) {
        if (!d->DeviceGuard())
            return false;
        QMutexLocker moduleLock(GetModuleMutex(d->nModuleId));
        QMutexLocker step(GetDeviceMutex(d->pDevice));
        d->pDevice->SetCurrentModule(d->nModuleId);
        return d->ReadRoi(pNode);
    }
    if (d->DeviceGuard())
        emit sigUpdated(pNode);
    return read;
}

void TqLoSummaryParamWidget::SetActionCallback(ParamActionCallback fn, void* pUserData)
{
    d->pfnActionCallback = fn;
    d->pUserData = fn ? pUserData : nullptr;
}

void TqLoSummaryParamWidget::SetRunningState(bool bRunning)
{
    for (TqLoParamGroupBox* box : qAsConst(d->listGroupBoxes))
        if (!box->SetTrainButtonsEnabled(!bRunning))
            box->SetRowsEnabled(bRunning ? box->IsResultJudgment() : true);
}

void TqLoSummaryParamWidget::SetEditorsEnabled(bool bEnable, const QList<Node*>& keep)
{
    for (TqLoOneParamWidget* editor : qAsConst(d->listEditors)) {
        bool kept = false;
        for (Node* n : keep)
            kept = kept || editor->ContainsNode(n);
        editor->SetParamEnabled(kept ? !bEnable : bEnable);
    }
}

void TqLoSummaryParamWidget::SetNodeRelation(const QString& name, const QVariant& value, const QStringList& targets)
{
    Node* source = d->FindNodeByName(name);
    if (!source)
        return;
    source->varRelationValue = value;
    source->listRelationTargets = targets;
    const bool visible = source->pValue && source->pValue->isEqual(value);
    for (Node* n : qAsConst(d->listNodes))
        if (targets.contains(n->strParamName) && n->pValue) {
            n->pValue->bVisible = visible;
            emit sigUpdated(n);
        }
}

void TqLoSummaryParamWidget::resizeEvent(QResizeEvent* event)
{
    if (d->pScrollArea && d->pScrollArea->widget())
        d->pScrollArea->widget()->setFixedWidth(width());
    ZEVCustomWidget::resizeEvent(event);
}

void TqLoSummaryParamWidget::showEvent(QShowEvent* event)
{
    if (d->pScrollArea)
        d->pScrollArea->viewport()->grabGesture(Qt::PanGesture);
    d->OnPanelShown();
    ZEVCustomWidget::showEvent(event);
}

void TqLoSummaryParamWidget::hideEvent(QHideEvent* event)
{
    d->OnPanelHidden();
    ZEVCustomWidget::hideEvent(event);
}

void TqLoSummaryParamWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        d->RetranslateUi();
    ZEVCustomWidget::changeEvent(event);
}

void TqLoSummaryParamWidget::cNotifyUpdateValue(const QString& key, const QString& value, int)
{
    if (key != QLatin1String("BackgroundColor") || !d->pScrollArea)
        return;
    for (QWidget* w : {d->pScrollArea->widget(), d->pScrollArea->viewport()})
        if (auto* custom = dynamic_cast<ZEVCustomObject*>(w))
            custom->cSetBackgroundColor(value);
}

// --- Construction ------------------------------------------------------------------------

TqLoSummaryParamWidgetPrivate::TqLoSummaryParamWidgetPrivate(TqLoSummaryParamWidget* panel, bool dark)
    : QObject(panel), bDarkStyle(dark), pRootNode(new Node), pMessageNode(new Node), pPanel(panel),
      pGroupLayout(new QVBoxLayout)
{
    pTopWindow = FindTopWindow();
    ZEVCustomLoadingDialog::initLoading(kPanelLoadingId);
    WatchPanelLoading();
    pGroupLayout->setContentsMargins(0, 0, 0, 0);
    pGroupLayout->setSpacing(0);
    connUpdated = connect(pPanel, &TqLoSummaryParamWidget::sigUpdated, this,
                          &TqLoSummaryParamWidgetPrivate::OnNodeUpdated);
    connAction = connect(pPanel, &TqLoSummaryParamWidget::sigParamAction, this,
                         &TqLoSummaryParamWidgetPrivate::OnParamAction);
}

TqLoSummaryParamWidgetPrivate::~TqLoSummaryParamWidgetPrivate()
{
    if (!bStop)
        Detach();
    // Before the nodes: the point dialog's run ends with it.
    delete pCalibDialog.data();
    pHistNode = pHistNode2 = pColorFeatureNode = pEditingRoiNode = nullptr;
    delete pRootNode;
    delete pMessageNode;
    // The shared histogram node goes with the last panel, not while another
    // panel (or its queued actions) may still hold it.
    if (bAttached && --g_attachedPanels == 0)
        ReleaseSharedHistogramNode();
}

QWidget* TqLoSummaryParamWidgetPrivate::FindTopWindow() const
{
    QWidget* w = pPanel;
    while (w && !qobject_cast<ZEVCustomMainWindow*>(w))
        w = w->parentWidget();
    if (w && w->parentWidget()) {
        QWidget* up = w->parentWidget();
        while (up && !qobject_cast<ZEVCustomMainWindow*>(up))
            up = up->parentWidget();
        if (up)
            w = up;
    }
    return w;
}

void TqLoSummaryParamWidgetPrivate::AttachDevice(TqLoControlInterface* device, int moduleId)
{
    if (!device)
        return;
    pDevice = device;
    AddLiveDevice(device);
    nModuleId = moduleId;
    bAttached = true;
    ++g_attachedPanels;
    const TqLoControlInterface::Module module = device->FindModuleByID(moduleId);
    SetDeviceSeries(device->GetDeviceSeries());
    ParseUIXml(device->GetModuleXml(module.name));
    ReloadAllNodes();
}

void TqLoSummaryParamWidgetPrivate::ParseUIXml(const QString& xml)
{
    // The nodes first, straight from the text; a text the reader refuses
    // builds nothing.
    QList<Node*> nodes;
    if (!BuildNodeTree(xml, pDevice, pRootNode, &nodes))
        return;
    listNodes << nodes;
    // The scroll area and its style sheet come first: rows built inside their
    // final style are polished once, where a sheet reaching a built tree
    // would polish every widget of it again.
    BuildScrollArea();
    for (Node* group : qAsConst(pRootNode->listChildren))
        CreateGroup(group);
    pGroupLayout->addStretch(1);
    for (QComboBox* combo : pContent->findChildren<QComboBox*>()) {
        combo->installEventFilter(this);
        for (QObject* child : combo->children())
            if (child->isWidgetType() && static_cast<QWidget*>(child)->isWindow())
                child->installEventFilter(this);
    }
    LinkSliderReverse(pRootNode);
    RetranslateUi();
}

void TqLoSummaryParamWidgetPrivate::CreateGroup(Node* group)
{
    if (group->bAdvanced && !pFoldButton) {
        pAdvancedLabel = CreateTitleLabel(pContent, bDarkStyle);
        pFoldButton = new ZEVCustomPushButton(pContent);
        pFoldButton->cSetBackgroundImage(kFoldDown);
        connect(pFoldButton, &QPushButton::clicked, this, &TqLoSummaryParamWidgetPrivate::ToggleAdvanced);
        pAdvancedLabel->installEventFilter(this); // a click on the header folds too
        auto* header = new QHBoxLayout;
        header->setContentsMargins(24, 24, 0, 0);
        header->setSpacing(0);
        header->addWidget(pAdvancedLabel);
        header->addSpacing(4);
        header->addWidget(pFoldButton);
        header->addStretch();
        pGroupLayout->addLayout(header);
    }
    const QList<Node*>& nodes = group->listChildren;
    // The box (its title needs the rows' nodes) before the editors, so that
    // they are born in their final parent.
    auto* box = new TqLoParamGroupBox(group, bDarkStyle, pContent);
    QList<TqLoOneParamWidget*> editors;
    for (Node* node : qAsConst(nodes))
        if (TqLoOneParamWidget* editor = CreateNodeEditor(node, box))
            editors << editor;
    for (TqLoOneParamWidget* editor : qAsConst(editors)) {
        editor->InitWidget();
        box->AddRow(editor);
        connect(editor, &TqLoOneParamWidget::sigAction, this, &TqLoSummaryParamWidgetPrivate::OnParamAction);
    }
    listEditors << editors;
    pGroupLayout->addWidget(box);
    listGroupBoxes << box;
    // Module 5 shows nothing until its first read has been reported (so the
    // camera's answers decide which of its groups appear at all). Other boxes
    // are left to show with the panel: showing one now would polish it and
    // lay it out while its siblings are still being built.
    if (nModuleId == 5)
        box->hide();
}

TqLoOneParamWidget* TqLoSummaryParamWidgetPrivate::CreateNodeEditor(Node* node, QWidget* parent)
{
    TqLoOneParamWidget* editor = CreateParamEditor(node, bDarkStyle, parent);
    if (editor)
        editor->SetMainWindow(pTopWindow);
    if (node->nType == NODE_TYPE_HIST_EDIT) {
        if (auto* h = node->valueAs<HistDataParamValue>())
            (h->nIndex != 0 ? pHistNode2 : pHistNode) = node;
    } else if (node->nType == NODE_TYPE_COLOR_FEATURE && node->valueAs<ColorFeatureParamValue>()) {
        pColorFeatureNode = node;
        OnParamAction(PARAM_ACTION_COLOR_FEATURE_READ, node);
    } else if (auto* t = node->valueAs<TemplateTrainParamValue>()) {
        t->pNode = node;
    }
    return editor;
}

void TqLoSummaryParamWidgetPrivate::LinkSliderReverse(Node* node)
{
    for (Node* c : qAsConst(node->listChildren)) {
        const auto it = c->mapAttributes.constFind(QStringLiteral("ui_param_slider_reverse"));
        if (it != c->mapAttributes.constEnd())
            if (Node* target = FindNodeByName(it.value()))
                target->listLinkedNodes << c;
        LinkSliderReverse(c);
    }
}

void TqLoSummaryParamWidgetPrivate::BuildScrollArea()
{
    pContent = new ZEVCustomWidget(pPanel);
    pContent->setLayout(pGroupLayout);
    pScrollArea = new QScrollArea(pPanel);
    pScrollArea->setViewport(new ZEVCustomWidget);
    // The area's viewport takes pan gestures, and while it holds them Qt
    // looks for a gesture in every event sent to any widget below it (maps
    // made and dropped per event: a twentieth of a build and of its first
    // polish). No gesture begins on a panel not shown: it takes them at show.
    pScrollArea->viewport()->ungrabGesture(Qt::PanGesture);
    // The sheet styles vertical scroll bars only. Set on the area it would put
    // every row under a style-sheet style (a third of the build's time), so
    // it goes to the area's bar and to the list pop-ups of the rows'
    // combo boxes, the only other vertical bars a panel shows, each when
    // first shown.
    strScrollBarSheet = ZEVCustom::readFileContent(bDarkStyle
                                                       ? QStringLiteral(":/Client/QSS/CustomScrollBar_DarkBlack_LO.qss")
                                                       : QStringLiteral(":/Client/QSS/CustomScrollBar_GrayWhite_LO.qss"));
    pScrollArea->verticalScrollBar()->installEventFilter(this);
    pScrollArea->setWidget(pContent);
    pScrollArea->setWidgetResizable(true);
    pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(pPanel);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(0);
    layout->addWidget(pScrollArea);
}

void TqLoSummaryParamWidgetPrivate::RetranslateUi()
{
    if (pAdvancedLabel)
        pAdvancedLabel->setText(tr("Extend Parameter"));
}

bool TqLoSummaryParamWidgetPrivate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pAdvancedLabel && event->type() == QEvent::MouseButtonRelease)
        ToggleAdvanced();
    // The area's bar and a combo box's pop-up (made with the box or later)
    // take the scroll-bar sheet when first shown, before they are drawn.
    if (event->type() == QEvent::ChildAdded && qobject_cast<QComboBox*>(watched)) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
    } else if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* shown = static_cast<QWidget*>(watched);
        const bool areaBar = pScrollArea && shown == pScrollArea->verticalScrollBar();
        if (areaBar || qobject_cast<QComboBox*>(shown->parentWidget())) {
            shown->removeEventFilter(this);
            if ((areaBar || shown->isWindow()) && shown->styleSheet().isEmpty())
                shown->setStyleSheet(strScrollBarSheet);
        }
    }
    return QObject::eventFilter(watched, event);
}

void TqLoSummaryParamWidgetPrivate::ToggleAdvanced()
{
    bAdvancedShown = !bAdvancedShown;
    if (pFoldButton) {
        pFoldButton->cSetBackgroundImage(bAdvancedShown ? kFoldUp : kFoldDown);
        pFoldButton->update();
    }
    for (TqLoParamGroupBox* box : qAsConst(listGroupBoxes))
        if (box->IsAdvanced())
            box->UpdateVisibility(bAdvancedShown);
}

void TqLoSummaryParamWidgetPrivate::OnPanelHidden()
{
    // A minimised main window keeps its panels reading.
    if (pTopWindow && pTopWindow->isMinimized())
        return;
    // The dialog is hidden by a GUI-thread event, so sleeping until the next
    // event cannot miss its end (and does not spin while it shows).
    while (ZEVCustomLoadingDialog::isLoading(kPanelLoadingId))
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QMutexLocker lock(GetModuleMutex(nModuleId));
    bShown = false;
}

void TqLoSummaryParamWidgetPrivate::Detach()
{
    emit pPanel->sigParamAction(PARAM_ACTION_ROI_EDIT_END, nullptr);
    bStop = true;
    WakeReadWorker();
    bFirstPassDone = true;
    {
        QMutexLocker lock(GetModuleMutex(nModuleId));
        listNodes.clear();
        listEditors.clear();
        if (pDevice)
            RemoveLiveDevice(pDevice);
    }
    disconnect(connUpdated);
    disconnect(connAction);
    ZEVCustomLoadingDialog::hideLoading(kPanelLoadingId);
    TqLoProgressEasyWidget::StopProgress();
    CloseCurrentMessageBox();
    QList<QFuture<void>> workers;
    {
        QMutexLocker lock(&mutexWorkers);
        workers.swap(listWorkers);
    }
    for (QFuture<void>& f : workers)
        f.waitForFinished();
    futureWrite.waitForFinished();
    futureRead.waitForFinished();
    pDevice = nullptr;
    pfnActionCallback = nullptr;
}

Node* TqLoSummaryParamWidgetPrivate::FindNodeByName(const QString& name) const
{
    for (Node* n : listNodes)
        if (n->strParamName == name)
            return n;
    return nullptr;
}

TqLoOneParamWidget* TqLoSummaryParamWidgetPrivate::FindWidgetByNode(Node* node) const
{
    if (!node)
        return nullptr;
    for (TqLoOneParamWidget* e : listEditors)
        if (e->ContainsNode(node))
            return e;
    return nullptr;
}

QFuture<void> TqLoSummaryParamWidgetPrivate::StartWorker(std::function<void()> work)
{
    QFuture<void> f = QtConcurrent::run(std::move(work));
    QMutexLocker lock(&mutexWorkers);
    listWorkers.erase(std::remove_if(listWorkers.begin(), listWorkers.end(),
                                     [](const QFuture<void>& w) { return w.isFinished(); }),
                      listWorkers.end());
    listWorkers << f;
    return f;
}
