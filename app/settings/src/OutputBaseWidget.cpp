#include "OutputBaseWidget.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "AppGlobals.h"
#include "ElidedText.h"
#include "ListenRegistry.h"
#include "TestRunIcons.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "TqLoResultRecords.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineWidget.h"
#include "ZEVCustomPushButton.h"

namespace {

TqLoControlInterface* CurrentControl()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->FindControl(-1) : nullptr;
}

// The editors that keep their settings until OK.
bool HasOkButton(const QString& moduleName)
{
    return moduleName == QLatin1String("logic") || moduleName == QLatin1String("format");
}

ZEVCustomMainWindow* MainWindowAbove(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* window = qobject_cast<ZEVCustomMainWindow*>(w))
            return window;
    return nullptr;
}

} // namespace

OutputBaseWidget::OutputBaseWidget(QWidget* parent, const QString& moduleName)
    : ZEVCustomMainWindow(parent), moduleName(moduleName)
{
    cSetEnableButtonBar(false);
    QWidget* host = parent ? parent->parentWidget() : nullptr;
    host = host ? host->parentWidget() : nullptr;
    if (!host)
        return;
    hostFound = true;
    hostWidget = host;
    // It lies inside the main window over the host rather than as a window of its own.
    if (ZEVCustomMainWindow* window = MainWindowAbove(host)) {
        setParent(window);
        topWindow = window;
    } else {
        topWindow = host;
    }
    host->installEventFilter(this);
    if (!CreateWidgets() || !ConnectSignals())
        return;
    FitToHost();
    RetranslateUi();
    ListenRegistry::GetInstance()->Register(this, 1);
    registered = true;
    cSetBorderWidth(0, ZEVCustom::EdgeAll, 0);
    connect(qApp, &QApplication::focusChanged, this, &OutputBaseWidget::KeepKeyboard);
}

OutputBaseWidget::~OutputBaseWidget()
{
    if (hostWidget)
        hostWidget->removeEventFilter(this);
    ListenRegistry::GetInstance()->Unregister(this);
}

bool OutputBaseWidget::CreateWidgets()
{
    titleLabel = new ZEVCustomLabel(this);
    titleLabel->cSetFontSize(18);
    titleLabel->cSetFontColor(QStringLiteral("#FFFFFF"));
    titleLabel->setFixedHeight(48);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    titleCloseButton = new ZEVCustomPushButton(this);
    titleCloseButton->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/icon_popup_close_normal.png"), 0);
    for (int state : {1, 2})
        titleCloseButton->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/icon_popup_close_click.png"),
                                              state);
    titleCloseButton->setFixedSize(32, 32);
    okButton = new ZEVCustomPushButton(this);
    closeButton = new ZEVCustomPushButton(this);
    testRunButton = new ZEVCustomPushButton(this);
    titleLine = new ZEVCustomLineWidget(this, ZEVCustomLineWidget::HorizontalLine);
    titleLine->setFixedHeight(1);
    titleLine->cSetBackgroundColor(QStringLiteral("#5D6474"), 0);
    titleLine->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    statusLabel = new ZEVCustomLabel(this);
    reasonLabel = NewElidedLine(this, 13, QStringLiteral("#FF8A8A"));
    for (ZEVCustomPushButton* button : {okButton, closeButton, testRunButton})
        button->setFixedSize(102, 40);
    okButton->cSetStyleSelector(QStringLiteral("LO_Btn_Orangle_Main"));
    closeButton->cSetStyleSelector(QStringLiteral("LO_Btn_Black_Sub"));
    testRunButton->cSetStyleSelector(QStringLiteral("LO_Btn_Black_Sub"));
    testRunButton->cSetIconAlign(Qt::AlignLeft);
    testRunButton->setIconSize(QSize(24, 24));
    SetTestRunIcons(testRunButton, false);
    okButton->setVisible(HasOkButton(moduleName));
    return true;
}

bool OutputBaseWidget::ConnectSignals()
{
    return connect(titleCloseButton, &QPushButton::clicked, this, &OutputBaseWidget::onCloseClicked) &&
           connect(closeButton, &QPushButton::clicked, this, &OutputBaseWidget::onCloseClicked) &&
           connect(okButton, &QPushButton::clicked, this, &OutputBaseWidget::onOKClicked) &&
           connect(testRunButton, &QPushButton::clicked, this, &OutputBaseWidget::onTestRunClicked) &&
           connect(this, &OutputBaseWidget::SigTestStatus, this, &OutputBaseWidget::onSigTestStatus);
}

void OutputBaseWidget::FitToHost()
{
    if (!hostWidget || !topWindow)
        return;
    const QPoint origin = topWindow->mapFromGlobal(hostWidget->mapToGlobal(QPoint(0, 0)));
    setGeometry(QRect(origin, hostWidget->size()));
}

bool OutputBaseWidget::SetContentWidget(QWidget* content)
{
    if (!content || !titleLabel)
        return false;
    contentWidget = content;
    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(0);
    titleRow->setContentsMargins(40, 0, 8, 0);
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(titleCloseButton);
    auto* buttonRow = new QHBoxLayout();
    buttonRow->setSpacing(0);
    buttonRow->setContentsMargins(24, 0, 24, 0);
    buttonRow->addWidget(statusLabel);
    buttonRow->addStretch();
    buttonRow->addWidget(testRunButton);
    buttonRow->addSpacing(12);
    buttonRow->addWidget(closeButton);
    buttonRow->addSpacing(12);
    buttonRow->addWidget(okButton);
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(titleRow);
    column->addWidget(titleLine);
    column->addSpacing(10);
    column->addWidget(content);
    column->addSpacing(15);
    column->addLayout(buttonRow);
    auto* reasonRow = new QHBoxLayout();
    reasonRow->setContentsMargins(24, 6, 24, 0);
    reasonRow->addWidget(reasonLabel);
    column->addLayout(reasonRow);
    column->addSpacing(16);
    auto* inner = new QWidget(this);
    inner->setLayout(column);
    inner->setStyleSheet(QStringLiteral(".QWidget{background-color:#393D47;}"));
    auto* outerLayout = new QHBoxLayout();
    outerLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->addWidget(inner);
    auto* outer = new QWidget(this);
    outer->setLayout(outerLayout);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setStyleSheet(QStringLiteral(".QWidget{background-color:#25272E;}"));
    cSetCentralWidget(outer);
    return true;
}

void OutputBaseWidget::SetTitleText(const QString& text)
{
    if (titleLabel)
        titleLabel->setText(text);
}

bool OutputBaseWidget::SaveSettings() { return true; }

void OutputBaseWidget::reject()
{
    EndTestRun();
    bool again = true;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_BASE_IMAGE, WritesAsEdited() ? &again : nullptr);
    ZEVCustomMainWindow::reject();
}

void OutputBaseWidget::done(int result)
{
    EndTestRun();
    ZEVCustomMainWindow::done(result);
}

void OutputBaseWidget::EndTestRun()
{
    // However the editor ends, a test run it started ends with it: the
    // application's current module is no longer the one run alone.
    if (testIdle)
        return;
    SetCurrentModuleId(-1);
    testIdle = true;
    SetTestRunLook();
    if (contentWidget)
        contentWidget->setEnabled(true);
}

void OutputBaseWidget::ConfirmSettings() { reject(); }

void OutputBaseWidget::onOKClicked() { ConfirmSettings(); }

void OutputBaseWidget::onCloseClicked() { reject(); }

void OutputBaseWidget::onTestRunClicked()
{
    if (testIdle) {
        TqLoControlInterface* control = CurrentControl();
        if (!control)
            return;
        SetCurrentModuleId(control->GetCurrentModuleID());
        if (!SaveSettings())
            return;
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_SINGLE_MODULE, nullptr);
        testIdle = false;
        SetTestRunLook();
        if (contentWidget)
            contentWidget->setEnabled(false);
    } else {
        EndTestRun();
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_RUN_BASE_IMAGE, nullptr);
    }
}

void OutputBaseWidget::SetTestRunLook()
{
    if (!testRunButton)
        return;
    SetTestRunIcons(testRunButton, !testIdle);
    testRunButton->setText(testIdle ? tr("Test Run") : tr("Stop Run"));
}

void OutputBaseWidget::onSigTestStatus(bool bOK, QString reasonEn, QString reasonCn)
{
    lastTestOk = bOK;
    lastReason = {reasonEn, reasonCn};
    if (statusLabel) {
        statusLabel->setText(bOK ? tr("Normal") : tr("Abnormal"));
        statusLabel->cSetFontColor(bOK ? QStringLiteral("#00ff00") : QStringLiteral("#FF8A8A"), 0);
        const QString reason = lastReason.Text();
        statusLabel->setToolTip(reason);
        ShowElided(reasonLabel, reason);
        reasonLabel->setVisible(!reason.isEmpty());
    }
    testState = bOK ? 3 : 2;
}

void OutputBaseWidget::notify(int msg, void* arg)
{
    if (msg == NOTIFY_EDIT_PAGE_LEFT) {
        // Closed without the base-image run: the page that runs it is gone.
        ZEVCustomMainWindow::reject();
        return;
    }
    if (msg != NOTIFY_LOHEME_RESULT || !arg)
        return;
    const auto* result = static_cast<const SOLUTION_RESULT*>(arg);
    for (const MODULE_RESULT& module : result->vecModuleResult)
        if (module.strModuleName == moduleName) {
            const ModuleStatusTexts reason = ModuleFailureReason(module);
            emit SigTestStatus(module.nResultStatus != 0, reason.english, reason.chinese);
        }
}

bool OutputBaseWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == hostWidget && hostWidget) {
        if (event->type() == QEvent::Resize)
            FitToHost();
        else if (event->type() == QEvent::Destroy)
            hostWidget = nullptr;
    }
    return ZEVCustomMainWindow::eventFilter(watched, event);
}

void OutputBaseWidget::showEvent(QShowEvent* event)
{
    ZEVCustomMainWindow::showEvent(event);
    // Laid over the page, not a window of its own, it would leave the
    // keyboard on the page's button behind it, out of Esc's reach.
    if (!isWindow() && !isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

void OutputBaseWidget::KeepKeyboard(QWidget* old, QWidget* now)
{
    // A row's button that had the keyboard goes with its row; the keyboard
    // would then fall to nothing or to the page behind, out of Esc's reach.
    if (isWindow() || !isVisible() || !old || (old != this && !isAncestorOf(old)))
        return;
    if (now && (now == this || isAncestorOf(now) || now->window() != window()))
        return;
    // Once the widget that lost it is gone.
    QTimer::singleShot(0, this, [this] {
        QWidget* focus = QApplication::focusWidget();
        if (isVisible() && (!focus || (focus != this && !isAncestorOf(focus) && focus->window() == window())))
            setFocus(Qt::OtherFocusReason);
    });
}

void OutputBaseWidget::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void OutputBaseWidget::RetranslateUi()
{
    if (!okButton)
        return;
    okButton->setText(tr("OK"));
    closeButton->setText(HasOkButton(moduleName) ? tr("Cancel") : tr("Close"));
    SetTestRunLook();
    if (!statusLabel->text().isEmpty())
        onSigTestStatus(lastTestOk, lastReason.english, lastReason.chinese);
}
