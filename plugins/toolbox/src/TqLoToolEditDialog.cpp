#include "TqLoToolEditDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include <array>

#include "ITqLoParseUIXmlInterface.h"
#include "OxaLog.h"
#include "ToolBoxLanguage.h"
#include "TqLoControlInterface.h"
#include "TqLoLabelEdit.h"
#include "UiXmlPlugin.h"
#include "ZEVCustomLineWidget.h"
#include "TestRunIcons.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomWidget.h"
#include "ZevTools.h"

namespace {

TqLoToolEditDialog* g_currentEditDialog = nullptr;

// Module custom names travel in a 64-byte buffer.
constexpr int kCustomNameBuffer = 64;
const char* const kCalibrationModule = "matchcalib";

// The panel's actions the host hears of, renumbered; the others stay inside.
constexpr std::array<std::pair<int, int>, 12> kForwardedActions = {{
    {4, TOOLBOX_ACTION_IMAGE_FROM_HISTORY},
    {8, TOOLBOX_ACTION_ROI_DRAW_CHILD},
    {9, TOOLBOX_ACTION_ROI_RESYNC},
    {10, TOOLBOX_ACTION_ROI_SHAPE_SELECTED},
    {11, TOOLBOX_ACTION_ROI_EDIT_BEGIN},
    {12, TOOLBOX_ACTION_ROI_EDIT_END},
    {13, TOOLBOX_ACTION_ROI_UPDATED},
    {15, TOOLBOX_ACTION_ROI_SHOW},
    {24, TOOLBOX_ACTION_HISTOGRAM_UPDATED},
    {25, TOOLBOX_ACTION_HISTOGRAM_HIDE},
    {26, TOOLBOX_ACTION_PANEL_26},
    {40, TOOLBOX_ACTION_IMAGE_FOR_TRAIN},
}};

int HostAction(int panelAction)
{
    for (const auto& [panel, host] : kForwardedActions)
        if (panel == panelAction)
            return host;
    return 0;
}

ZEVCustomMainWindow* WindowAbove(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* window = qobject_cast<ZEVCustomMainWindow*>(w))
            return window;
    return nullptr;
}

void SetRunIcons(ZEVCustomPushButton* button, bool running)
{
    SetTestRunIcons(button, running);
    button->cSetIconAlign(Qt::AlignLeft);
    button->setIconSize(QSize(24, 24));
}

} // namespace

class TqLoToolEditDialogPrivate : public QObject {
    Q_OBJECT
public:
    TqLoToolEditDialogPrivate(TqLoControlInterface* control, bool saveMode, bool activateRoi,
                              const TqLoToolBox::BaseToolInfo& tool, TqLoToolEditDialog* dialog)
        : bSaveMode(saveMode), dialog(dialog), tool(tool), control(control), bActivateRoi(activateRoi)
    {
    }

    bool IsCalibrationTool() const
    {
        return control && control->FindModuleByID(tool.nModuleID).name == QLatin1String(kCalibrationModule);
    }

    bool IsBranchSubTool() const { return tool.nModuleID >= 0 && tool.nParentModuleID > 0; }

    void Send(int action, TqLoParseUIXml::Node* node = nullptr)
    {
        if (callback)
            callback(action, node, user);
    }

    static void OnPanelCallback(int action, TqLoParseUIXml::Node* node, void* user, TqLoControlInterface*)
    {
        auto* self = static_cast<TqLoToolEditDialogPrivate*>(user);
        const int hostAction = HostAction(action);
        if (self && hostAction)
            self->Send(hostAction, node);
    }

    void BuildParts()
    {
        uiXml = TqLoToolBox::LoadUiXmlPlugin();
        if (!uiXml) {
            LOTQR_LOG(oxalog::Error, "Tool edit dialog: the UI-XML plugin is not available");
            return;
        }
        panel = uiXml->CreateParamWidget(control, tool.nModuleID, true, dialog);
        codeWindow = uiXml->GetCodeWindow(panel);
        if (codeWindow)
            codeWindow->setParent(window);
        nameLabel = new TqLoLabelEdit(dialog);
        titleCloseButton = new ZEVCustomPushButton(dialog);
        testRunButton = new ZEVCustomPushButton(dialog);
        closeButton = new ZEVCustomPushButton(dialog);
        saveButton = new ZEVCustomPushButton(dialog);
        separator = new ZEVCustomLineWidget(dialog);
        if (IsCalibrationTool()) {
            executeButton = new ZEVCustomPushButton(dialog);
            executeButton->cSetControlClickEvent(true);
        }
        testRunButton->cSetControlClickEvent(true);
        if (panel)
            uiXml->SetActionCallback(panel, &TqLoToolEditDialogPrivate::OnPanelCallback, this);
    }

    void StyleParts()
    {
        dialog->cSetBackgroundColor(QStringLiteral("#292c34"));
        dialog->cSetBorderWidth(0, ZEVCustom::EdgeAll, 0);
        if (!nameLabel)
            return;
        if (panel)
            panel->cSetBackgroundColor(QStringLiteral("#393d47"));
        nameLabel->cSetFontSize(18);
        nameLabel->cSetFontColor(QStringLiteral("#FFFFFF"));
        nameLabel->SetEditVisible(false);
        titleCloseButton->cSetBackgroundImage(QStringLiteral(":/Client/Button/topbar_close.png"), 0);
        titleCloseButton->cSetBackgroundImage(QStringLiteral(":/Client/Button/topbar_close_sel.png"), 1);
        titleCloseButton->cSetBackgroundImage(QStringLiteral(":/Client/Button/topbar_close_dis.png"), 3);
        titleCloseButton->setFixedSize(32, 32);
        for (ZEVCustomPushButton* b : {testRunButton, executeButton}) {
            if (!b)
                continue;
            b->setFixedHeight(40);
            b->cSetStyleSelector(QStringLiteral("LO_Btn_Black_Sub"));
        }
        for (ZEVCustomPushButton* b : {closeButton, saveButton}) {
            b->setFixedSize(102, 40);
            b->cSetStyleSelector(QStringLiteral("LO_Btn_Black_Sub"));
        }
        separator->cSetLineType(ZEVCustomLineWidget::HorizontalLine);
        separator->setFixedHeight(1);
        separator->cSetBackgroundColor(QStringLiteral("#5D6474"));
        separator->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    void LayOut()
    {
        if (!panel || !nameLabel)
            return;
        auto* content = new ZEVCustomWidget(dialog);
        content->cSetBackgroundColor(QStringLiteral("#393d47"));
        auto* column = new QVBoxLayout(content);
        column->setSpacing(0);
        column->setContentsMargins(0, 0, 0, 0);

        auto* titleRow = new QHBoxLayout;
        titleRow->setSpacing(0);
        titleRow->setContentsMargins(40, 10, 8, 10);
        titleRow->addStretch();
        titleRow->addWidget(nameLabel);
        titleRow->addStretch();
        titleRow->addWidget(titleCloseButton);
        titleRow->addSpacing(3);

        auto* buttonRow = new QHBoxLayout;
        buttonRow->setSpacing(0);
        buttonRow->setContentsMargins(24, 0, 24, 0);
        buttonRow->addStretch();
        buttonRow->addWidget(testRunButton);
        buttonRow->addSpacing(12);
        if (executeButton) {
            buttonRow->addWidget(executeButton);
            buttonRow->addSpacing(12);
        }
        buttonRow->addWidget(closeButton);
        buttonRow->addWidget(saveButton);

        column->addLayout(titleRow);
        column->addWidget(separator);
        column->addSpacing(10);
        column->addWidget(panel, 1);
        column->addSpacing(15);
        column->addLayout(buttonRow);
        column->addSpacing(16);

        auto* outer = new QWidget(dialog);
        auto* outerLayout = new QVBoxLayout(outer);
        outerLayout->setSpacing(0);
        outerLayout->setContentsMargins(16, 16, 16, 16);
        outerLayout->addWidget(content);
        dialog->cSetCentralWidget(outer);
    }

    void Connect()
    {
        if (!nameLabel)
            return;
        connect(titleCloseButton, &QPushButton::clicked, dialog, &QWidget::close);
        connect(closeButton, &QPushButton::clicked, dialog, &QWidget::close);
        connect(saveButton, &QPushButton::clicked, this, &TqLoToolEditDialogPrivate::OnSave);
        connect(testRunButton, &QPushButton::clicked, this, &TqLoToolEditDialogPrivate::OnTestRun);
        if (executeButton)
            connect(executeButton, &QPushButton::clicked, this, &TqLoToolEditDialogPrivate::OnExecute);
        connect(nameLabel, &TqLoLabelEdit::cSigEditVisible, this, &TqLoToolEditDialogPrivate::OnNameEditVisible);
    }

    void RetranslateUi()
    {
        if (!nameLabel)
            return;
        const QString name = !tool.strCustomName.isEmpty()          ? tool.strCustomName
                             : TqLoToolBox::RecordTextsChinese() ? tool.strDisplayNameCn
                                                                   : tool.strDisplayName;
        nameLabel->SetText(name);
        nameLabel->SetFixedWidth(300);
        shownName = nameLabel->GetText();

        SetRunIcons(testRunButton, running);
        testRunButton->setText(running ? tr("Stop Running") : tr("Test Running"));
        testRunButton->setFixedWidth(testRunButton->sizeHint().width() + 15);
        if (executeButton) {
            SetRunIcons(executeButton, running);
            executeButton->setText(tr("Execute"));
            executeButton->setFixedWidth(testRunButton->sizeHint().width() + 15);
        }
        closeButton->setText(tr("Close"));
        saveButton->setText(tr("Save"));
    }

    // The dialog covers the host widget; the code window takes the strip to
    // its right, up to the window's edge.
    void FitToParent()
    {
        if (!parentWidget || !window)
            return;
        const QPoint origin = parentWidget == window ? QPoint(0, 0) : parentWidget->mapTo(window, QPoint(0, 0));
        const QRect area(origin, parentWidget->size());
        dialog->setGeometry(area);
        if (codeWindow)
            codeWindow->setGeometry(area.right() + 1, area.top(), window->width() - area.right() - 1, area.height());
    }

    // A branch's tools run on the image the branch keeps while edited.
    void EnterBranchImage()
    {
        if (!control || !IsBranchSubTool())
            return;
        control->SetCurrentModule(tool.nParentModuleID);
        QString image;
        if (!control->GetStringNodeValue("IfmoduleExternAlgoRunImgName", &image, nullptr, true))
            image.clear();
        control->SetIntegerNodeValue("ExternAlgoRunMode", 1);
        control->SetQStringNodeValue("ExternAlgoRunImgName", image);
        control->ClearRender();
        control->SetCurrentModule(tool.nModuleID);
    }

    void DetachPanel(bool announce)
    {
        if (!panel)
            return;
        if (uiXml) {
            uiXml->SetActionCallback(panel, nullptr, nullptr);
            uiXml->DestroyParamWidget(panel);
        }
        panel = nullptr;
        if (announce) {
            Send(TOOLBOX_ACTION_HISTOGRAM_HIDE);
            Send(TOOLBOX_ACTION_ROI_EDIT_END);
        }
    }

    void OnClosing()
    {
        if (closed)
            return;
        closed = true;
        DetachPanel(true);
        Send(TOOLBOX_ACTION_ROI_RESYNC);
        if (running && !bSaveMode)
            Send(TOOLBOX_ACTION_TEST_RUN_STOP);
        if (bSaveMode)
            Send(TOOLBOX_ACTION_SAVE_MODE_CLOSED);
        Send(TOOLBOX_ACTION_EDIT_CLOSED);
        if (control && IsBranchSubTool())
            control->SetIntegerNodeValue("ExternAlgoRunMode", 0);
    }

public slots:
    void OnSave()
    {
        QPointer<TqLoToolEditDialog> alive(dialog);
        Send(TOOLBOX_ACTION_SAVE);
        if (alive)
            alive->close();
    }

    void OnTestRun()
    {
        running = !running;
        if (!control || !callback)
            return;
        if (executeButton)
            executeButton->setEnabled(!running);
        RetranslateUi();
        if (uiXml && panel)
            uiXml->SetRunningState(panel, running);
        if (running) {
            control->SetCurrentModule(tool.nModuleID);
            Send(TOOLBOX_ACTION_TEST_RUN_START);
            Send(TOOLBOX_ACTION_HISTOGRAM_HIDE);
        } else {
            Send(TOOLBOX_ACTION_TEST_RUN_STOP);
        }
    }

    void OnExecute()
    {
        if (!control || !callback)
            return;
        control->SetCurrentModule(tool.nModuleID);
        Send(TOOLBOX_ACTION_EXECUTE);
    }

    void OnNameEditVisible(bool editing)
    {
        if (!control || editing)
            return;
        if (nameLabel->GetText() == shownName)
            return;
        char buffer[kCustomNameBuffer];
        TQRInterface::string2Char(nameLabel->GetText(), buffer, sizeof buffer, "UTF-8");
        if (control->SetModuleCustomName(tool.nModuleID, buffer))
            tool.strCustomName = TQRInterface::char2QString(buffer, -1, "UTF-8");
        else
            LOTQR_LOG(oxalog::Error, "SetModuleCustomName %d Failed; error code : %x", tool.nModuleID,
                      control->GetLastErrorCode());
        RetranslateUi();
    }

public:
    bool running = false;
    bool bSaveMode;
    bool closed = false;
    QString shownName;
    TqLoToolEditDialog* dialog;
    TqLoToolBox::BaseToolInfo tool;
    ZEVCustomWidget* panel = nullptr;
    QPointer<QWidget> codeWindow;
    ITqLoParseUIXmlInterface* uiXml = nullptr;
    TqLoLabelEdit* nameLabel = nullptr;
    ZEVCustomLineWidget* separator = nullptr;
    ZEVCustomPushButton* titleCloseButton = nullptr;
    ZEVCustomPushButton* testRunButton = nullptr;
    ZEVCustomPushButton* executeButton = nullptr;
    ZEVCustomPushButton* closeButton = nullptr;
    ZEVCustomPushButton* saveButton = nullptr;
    TqLoControlInterface* control;
    QWidget* window = nullptr;
    QPointer<QWidget> parentWidget;
    ToolBoxActionCallback callback = nullptr;
    void* user = nullptr;
    bool bActivateRoi;
};

TqLoToolEditDialog::TqLoToolEditDialog(TqLoControlInterface* control, bool bSaveMode, bool bActivateRoi,
                                       const TqLoToolBox::BaseToolInfo& tool, QWidget* parent)
    : ZEVCustomMainWindow(parent), d(new TqLoToolEditDialogPrivate(control, bSaveMode, bActivateRoi, tool, this))
{
    d->parentWidget = parent;
    cSetTitleVisible(false);
    cSetEnableButtonBar(false);
    // It lies inside the host's window rather than as a window of its own.
    ZEVCustomMainWindow* window = WindowAbove(parent);
    d->window = window ? window : parent;
    if (d->window)
        setParent(d->window);
    d->BuildParts();
    d->StyleParts();
    d->RetranslateUi();
    d->LayOut();
    d->FitToParent();
    if (d->nameLabel) {
        d->closeButton->setVisible(!bSaveMode);
        d->saveButton->setVisible(bSaveMode);
    }
    if (parent)
        parent->installEventFilter(this);
    d->Connect();
    d->EnterBranchImage();
    setAttribute(Qt::WA_DeleteOnClose);
    g_currentEditDialog = this;
}

TqLoToolEditDialog::~TqLoToolEditDialog()
{
    if (g_currentEditDialog == this)
        g_currentEditDialog = nullptr;
    d->control = nullptr;
    if (d->parentWidget)
        d->parentWidget->removeEventFilter(this);
    d->DetachPanel(false);
    if (d->codeWindow && d->codeWindow->parent() != this)
        delete d->codeWindow;
}

TqLoToolEditDialog* TqLoToolEditDialog::Current()
{
    return g_currentEditDialog;
}

void TqLoToolEditDialog::SetActionCallback(ToolBoxActionCallback fn, void* pUser)
{
    d->callback = fn;
    d->user = pUser;
}

int TqLoToolEditDialog::GetModuleID() const { return d->tool.nModuleID; }
QWidget* TqLoToolEditDialog::GetParamWidget() const { return d->panel; }
void TqLoToolEditDialog::DestroyParamPanel() { d->DetachPanel(true); }
TqLoLabelEdit* TqLoToolEditDialog::NameLabel() const { return d->nameLabel; }
ZEVCustomPushButton* TqLoToolEditDialog::TestRunButton() const { return d->testRunButton; }
ZEVCustomPushButton* TqLoToolEditDialog::ExecuteButton() const { return d->executeButton; }
ZEVCustomPushButton* TqLoToolEditDialog::CloseButton() const { return d->closeButton; }
ZEVCustomPushButton* TqLoToolEditDialog::SaveButton() const { return d->saveButton; }
ZEVCustomPushButton* TqLoToolEditDialog::TitleCloseButton() const { return d->titleCloseButton; }
QWidget* TqLoToolEditDialog::CodeWindow() const { return d->codeWindow; }
bool TqLoToolEditDialog::IsTestRunning() const { return d->running; }

bool TqLoToolEditDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == d->parentWidget) {
        if (event->type() == QEvent::Resize)
            d->FitToParent();
        else if (event->type() == QEvent::Destroy)
            d->parentWidget = nullptr;
    }
    return ZEVCustomMainWindow::eventFilter(watched, event);
}

void TqLoToolEditDialog::closeEvent(QCloseEvent* event)
{
    ZEVCustomMainWindow::closeEvent(event);
    if (event->isAccepted())
        d->OnClosing();
}

void TqLoToolEditDialog::showEvent(QShowEvent* event)
{
    ZEVCustomMainWindow::showEvent(event);
    if (d->bActivateRoi && d->panel && d->uiXml)
        d->uiXml->ActivateDefaultRoi(d->panel);
    if (d->codeWindow)
        d->codeWindow->show();
}

void TqLoToolEditDialog::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        d->RetranslateUi();
}

#include "TqLoToolEditDialog.moc"
