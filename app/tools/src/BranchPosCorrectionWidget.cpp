#include "BranchPosCorrectionWidget.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "ITqLoParseUIXmlInterface.h"
#include "ListenRegistry.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineWidget.h"
#include "TestRunIcons.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomWidget.h"

namespace {

TqLoControlInterface* PosCorrectionControl()
{
    TqLoControlManager* manager = TqLoControlManager::Instance();
    return manager ? manager->FindControl(-1) : nullptr;
}

// The scheme page a dialog of the tool lists covers.
QWidget* SchemePageAbove(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (w->inherits("SchemeEditWidget") || w->inherits("SchemeRunWidget"))
            return w;
    return nullptr;
}

QWidget* MainWindowAbove(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<ZEVCustomMainWindow*>(w))
            return w;
    return nullptr;
}

void RunBaseImage(bool again)
{
    bool flag = again;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_BASE_IMAGE, again ? &flag : nullptr);
}

} // namespace

BranchPosCorrectionWidget::BranchPosCorrectionWidget(int nModuleId, QWidget* parent)
    : ZEVCustomMainWindow(parent), m_moduleId(nModuleId)
{
    m_hostPage = SchemePageAbove(parent);
    QWidget* window = MainWindowAbove(m_hostPage);
    if (window) {
        // Inside that window, over the page, rather than a window of its own.
        setParent(window);
        m_window = window;
    } else {
        m_window = m_hostPage;
    }
    if (m_hostPage) {
        m_hostPage->installEventFilter(this);
        FitToPage();
    }
    cSetBackgroundColor(QStringLiteral("#292c34"));
    cSetTitleVisible(false);
    cSetEnableButtonBar(false);
    if (InitUi() && InitConnections() && InitLayout()) {
        RetranslateUi();
        cSetBorderWidth(0, ZEVCustom::EdgeAll, 0);
    }
}

BranchPosCorrectionWidget::~BranchPosCorrectionWidget()
{
    if (m_hostPage)
        m_hostPage->removeEventFilter(this);
    ITqLoParseUIXmlInterface* uiXml = GetParseUIXmlPlugin();
    if (m_panel && uiXml) {
        uiXml->DestroyParamWidget(m_panel);
        m_panel = nullptr;
    }
}

void BranchPosCorrectionWidget::SetCallback(ToolBoxActionCallback fn, void* user)
{
    m_callback = fn;
    m_user = user;
}

int BranchPosCorrectionWidget::PreviewAction(int panelAction)
{
    switch (panelAction) {
    case 3: return 1;  // image from the current frame
    case 4: return 2;  // image from the history
    case 5: return 3;  // image from the PC
    case 11: return 4; // region editing begins
    case 15: return 5; // region shown
    case 13: return 6; // region updated
    case 10: return 7; // shape selected
    case 12: return 8; // region editing ends
    default: return 0;
    }
}

bool BranchPosCorrectionWidget::InitUi()
{
    ITqLoParseUIXmlInterface* uiXml = GetParseUIXmlPlugin();
    TqLoControlInterface* control = PosCorrectionControl();
    if (!uiXml || !control)
        return false;
    QString image;
    if (!control->GetStringNodeValue("IfmoduleExternAlgoRunImgName", &image, nullptr, true))
        image.clear();
    control->SetIntegerNodeValue("ExternAlgoRunMode", 1);
    control->SetQStringNodeValue("ExternAlgoRunImgName", image);
    control->ClearRender();
    RunBaseImage(true);

    m_titleLabel = new ZEVCustomLabel(this);
    m_closeMark = new ZEVCustomPushButton(this);
    m_closeButton = new ZEVCustomPushButton(this);
    m_testButton = new ZEVCustomPushButton(this);
    m_separator = new ZEVCustomLineWidget(this);
    m_titleLayout = new QHBoxLayout;
    m_buttonLayout = new QHBoxLayout;
    m_mainLayout = new QVBoxLayout;

    m_titleLabel->cSetFontSize(18);
    m_titleLabel->cSetFontColor(QStringLiteral("#FFFFFF"));
    m_titleLabel->setFixedHeight(48);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_closeMark->cSetBackgroundImage(QStringLiteral(":Client/TqSmartCamClient/icon_popup_close_normal.png"), 0);
    m_closeMark->cSetBackgroundImage(QStringLiteral(":Client/TqSmartCamClient/icon_popup_close_click.png"), 1);
    m_closeMark->cSetBackgroundImage(QStringLiteral(":Client/TqSmartCamClient/icon_popup_close_click.png"), 2);
    m_closeMark->setFixedSize(24, 24);
    for (ZEVCustomPushButton* b : {m_testButton, m_closeButton}) {
        b->setFixedSize(102, 40);
        b->cSetStyleSelector(QStringLiteral("LO_Btn_Black_Sub"));
    }
    m_testButton->cSetIconAlign(Qt::AlignLeft);
    m_testButton->setIconSize(QSize(24, 24));
    SetTestRunIcons(m_testButton, false);
    m_separator->cSetLineType(ZEVCustomLineWidget::HorizontalLine);
    m_separator->setFixedHeight(1);
    m_separator->cSetBackgroundColor(QStringLiteral("#5D6474"));
    m_separator->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_panel = uiXml->CreateParamWidget(control, m_moduleId, true, this);
    uiXml->SetActionCallback(m_panel, &BranchPosCorrectionWidget::PanelCallback, this);
    if (m_panel)
        m_panel->cSetBackgroundColor(QStringLiteral("#393D47"));
    return true;
}

bool BranchPosCorrectionWidget::InitLayout()
{
    if (!m_titleLayout || !m_buttonLayout || !m_mainLayout)
        return false;
    m_titleLayout->setSpacing(0);
    m_titleLayout->setContentsMargins(40, 0, 8, 0);
    m_titleLayout->addWidget(m_titleLabel);
    m_titleLayout->addWidget(m_closeMark);
    m_buttonLayout->setSpacing(0);
    m_buttonLayout->addStretch();
    m_buttonLayout->addWidget(m_testButton);
    m_buttonLayout->addSpacing(12);
    m_buttonLayout->addWidget(m_closeButton);
    m_buttonLayout->addSpacing(12);
    m_mainLayout->setSpacing(0);
    m_mainLayout->addLayout(m_titleLayout);
    m_mainLayout->addWidget(m_separator);
    m_mainLayout->addSpacing(10);
    if (m_panel)
        m_mainLayout->addWidget(m_panel, 1);
    else
        m_mainLayout->addStretch(1);
    m_mainLayout->addSpacing(15);
    m_mainLayout->addLayout(m_buttonLayout);
    m_mainLayout->addSpacing(16);

    auto* body = new ZEVCustomWidget(this);
    body->cSetBackgroundColor(QStringLiteral("#393D47"));
    body->setLayout(m_mainLayout);
    auto* frame = new ZEVCustomWidget(this);
    frame->cSetBorderWidth(0, ZEVCustom::EdgeAll, 0);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(16, 16, 16, 16);
    frameLayout->addWidget(body);
    cSetCentralWidget(frame);
    return true;
}

bool BranchPosCorrectionWidget::InitConnections()
{
    return connect(m_closeMark, SIGNAL(clicked()), this, SLOT(onCloseClicked())) &&
           connect(m_closeButton, SIGNAL(clicked()), this, SLOT(onCloseClicked())) &&
           connect(m_testButton, SIGNAL(clicked()), this, SLOT(onTestRunClicked())) &&
           connect(this, SIGNAL(SigTestStatus(bool)), this, SLOT(onSigTestStatus(bool)));
}

void BranchPosCorrectionWidget::RetranslateUi()
{
    if (!m_titleLabel || !m_closeButton || !m_testButton)
        return;
    m_titleLabel->setText(tr("Fixture"));
    m_closeButton->setText(tr("Close"));
    m_testButton->setText(m_testIdle ? tr("Test") : tr("Stop"));
}

void BranchPosCorrectionWidget::FitToPage()
{
    if (!m_hostPage)
        return;
    const QPoint origin = m_window && m_window != m_hostPage
                              ? m_window->mapFromGlobal(m_hostPage->mapToGlobal(QPoint(0, 0)))
                              : QPoint(0, 0);
    setGeometry(QRect(origin, m_hostPage->size()));
}

void BranchPosCorrectionWidget::onCloseClicked()
{
    close();
}

void BranchPosCorrectionWidget::onTestRunClicked()
{
    if (!m_testButton)
        return;
    SetTestRunIcons(m_testButton, m_testIdle);
    if (m_testIdle) {
        TqLoControlInterface* control = PosCorrectionControl();
        if (!control)
            return;
        SetCurrentModuleId(control->GetCurrentModuleID());
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_SINGLE_MODULE, nullptr);
        m_testButton->setText(tr("Stop"));
    } else {
        RunBaseImage(false);
        m_testButton->setText(tr("Test"));
    }
    m_testIdle = !m_testIdle;
    if (m_panel)
        m_panel->setEnabled(m_testIdle);
}

void BranchPosCorrectionWidget::onSigTestStatus(bool)
{
    close();
}

bool BranchPosCorrectionWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_hostPage) {
        if (event->type() == QEvent::Resize)
            FitToPage();
        else if (event->type() == QEvent::Destroy)
            m_hostPage = nullptr;
    }
    return ZEVCustomMainWindow::eventFilter(watched, event);
}

void BranchPosCorrectionWidget::closeEvent(QCloseEvent* event)
{
    ZEVCustomMainWindow::closeEvent(event);
    TqLoControlInterface* control = PosCorrectionControl();
    if (!GetParseUIXmlPlugin() || !control)
        return;
    control->SetIntegerNodeValue("ExternAlgoRunMode", 0);
    m_testIdle = true;
    if (m_testButton) {
        SetTestRunIcons(m_testButton, false);
        RetranslateUi();
    }
    if (m_panel)
        m_panel->setEnabled(true);
    SetCurrentModuleId(-1);
    RunBaseImage(true);
}

void BranchPosCorrectionWidget::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void BranchPosCorrectionWidget::OnPanelAction(int nAction, TqLoParseUIXml::Node* node)
{
    if (!node)
        return;
    if (m_callback)
        m_callback(PreviewAction(nAction), node, m_user);
}

void BranchPosCorrectionWidget::PanelCallback(int action, TqLoParseUIXml::Node* node, void* user,
                                              TqLoControlInterface*)
{
    if (auto* self = static_cast<BranchPosCorrectionWidget*>(user))
        self->OnPanelAction(action, node);
}
