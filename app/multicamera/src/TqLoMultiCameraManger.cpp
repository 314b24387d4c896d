#include "TqLoMultiCameraManger.h"

#include <QBoxLayout>
#include <QButtonGroup>

#include "AppGlobals.h"
#include "QLocalCfg.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "TqLoDeviceOptWidget.h"
#include "TqLoMultiFrameLayout.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSliderSpinBox.h"
#include "ZEVCustomTitleBar.h"
#include "ZEVCustomWidget.h"

namespace {

constexpr int kDivisionCounts[] = {1, 2, 4, 6, 9};
constexpr int kMultiCameraListMode = 1;
constexpr int kConnectDelayMaxMs = 10000;
constexpr int kCheckBoxStyle = 3;
constexpr int kSliderSpinBoxStyle = 1;

QString DivisionPicture(int count, const char* state)
{
    return QStringLiteral(":/Client/MultiCamera/ic_%1_pictures_%2.png").arg(count).arg(QLatin1String(state));
}

QVBoxLayout* ManagerColumn(int spacing)
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

void StyleOptionLabel(ZEVCustomLabel* label)
{
    label->cSetFontSize(14);
    label->cSetFontColor(QStringLiteral("#3C3E4D"));
    label->setMaximumWidth(240);
}

} // namespace

TqLoMultiCameraManger::TqLoMultiCameraManger(QWidget* parent) : ZEVCustomMainWindow(parent)
{
    InitWidgets();
    InitConnections();
    InitLayout();
    InitWindow();
}

void TqLoMultiCameraManger::InitWidgets()
{
    m_devicePanel = new TqLoDeviceOptWidget(kMultiCameraListMode, this);
    m_devicePanel->setFixedWidth(315);
    m_devicePanel->cSetBackgroundColor(QStringLiteral("#FFFFFF"));

    m_frameLayout = new TqLoMultiFrameLayout(this);
    m_frameLayout->setFixedHeight(350);

    m_heading = new ZEVCustomLabel(this);
    QFont bold = m_heading->font();
    bold.setWeight(75);
    m_heading->cSetFont(bold);
    m_heading->cSetFontSize(18);
    m_heading->cSetFontColor(QStringLiteral("#4A4A4A"));
    for (ZEVCustomLabel** label : {&m_runMonitorLabel, &m_maxWindowLabel, &m_reconnectLabel, &m_connectDelayLabel}) {
        *label = new ZEVCustomLabel(this);
        StyleOptionLabel(*label);
    }
    for (ZEVCustomCheckBox** box : {&m_runMonitor, &m_maxWindow, &m_reconnect}) {
        *box = new ZEVCustomCheckBox(this, kCheckBoxStyle);
        (*box)->setFixedSize(52, 32);
    }
    m_connectDelay = new ZEVCustomSliderSpinBox(this, kSliderSpinBoxStyle);
    m_connectDelay->setFixedSize(370, 32);
    m_connectDelay->cSetRange(0, kConnectDelayMaxMs);

    m_divisionGroup = new QButtonGroup(this);
    m_divisionGroup->setExclusive(false);
    for (int count : kDivisionCounts)
        AddDivisionButton(count);
}

void TqLoMultiCameraManger::AddDivisionButton(int count)
{
    auto* button = new ZEVCustomPushButton(this);
    button->cSetIcon(DivisionPicture(count, "normal"), ZEVCustom::Normal);
    button->cSetIcon(DivisionPicture(count, "select"), ZEVCustom::Hover);
    button->cSetIcon(DivisionPicture(count, "select"), ZEVCustom::Pressed);
    button->cSetBackgroundColor(QStringLiteral("#F1F1F1"), ZEVCustom::Hover);
    button->cSetIconAlign(Qt::AlignCenter);
    button->cSetFontColor(QStringLiteral("#333333"));
    button->setFixedSize(40, 40);
    button->setIconSize(QSize(40, 40));
    m_divisionButtons.insert(count, button);
    m_divisionGroup->addButton(button, count);
}

void TqLoMultiCameraManger::InitConnections()
{
    connect(m_devicePanel, &TqLoDeviceOptWidget::SigLogin, this, &TqLoMultiCameraManger::SigLogin);
    connect(m_devicePanel, &TqLoDeviceOptWidget::SigLogout, this,
            [this](long cameraId) { OnDevOptLogout(int(cameraId)); });
    connect(m_divisionGroup, &QButtonGroup::idClicked, this, &TqLoMultiCameraManger::SelectDivision);
}

void TqLoMultiCameraManger::InitLayout()
{
    auto* left = ManagerColumn(0);
    left->addWidget(m_devicePanel);

    auto* divisions = new QHBoxLayout;
    divisions->setContentsMargins(0, 0, 0, 0);
    divisions->setSpacing(0);
    for (ZEVCustomPushButton* button : qAsConst(m_divisionButtons)) {
        divisions->addWidget(button);
        divisions->addSpacing(14);
    }
    divisions->addStretch();

    auto* first = ManagerColumn(8);
    first->addWidget(m_runMonitorLabel);
    first->addWidget(m_runMonitor);
    first->addSpacing(8);
    first->addWidget(m_maxWindowLabel);
    first->addWidget(m_maxWindow);
    auto* second = ManagerColumn(8);
    second->addWidget(m_reconnectLabel);
    second->addWidget(m_reconnect);
    second->addSpacing(8);
    second->addWidget(m_connectDelayLabel);
    second->addWidget(m_connectDelay);
    auto* options = new QHBoxLayout;
    options->setContentsMargins(0, 0, 0, 0);
    options->addLayout(first);
    options->addStretch();
    options->addLayout(second);
    options->addSpacing(100);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(20, 10, 20, 20);
    right->setSpacing(0);
    right->addLayout(divisions);
    right->addSpacing(8);
    right->addWidget(m_frameLayout);
    right->addSpacing(10);
    right->addWidget(m_heading);
    right->addSpacing(10);
    right->addLayout(options);
    right->addStretch();

    // The options' dark texts are drawn on white, as the camera list is.
    auto* body = new ZEVCustomWidget(this);
    body->cSetBackgroundColor(QStringLiteral("#FFFFFF"));
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addLayout(left);
    columns->addLayout(right);
    cSetCentralWidget(body);
}

void TqLoMultiCameraManger::InitWindow()
{
    cTitleBar()->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    cSetButtons(OkButton | CancelButton);
    cSetEnableButtonBar(true);
    setFixedSize(1080, 700);
}

QMap<int, QString> TqLoMultiCameraManger::GetDivisionTexts()
{
    return {{1, tr("1-Window")}, {2, tr("2-Window")}, {4, tr("4-Window")}, {6, tr("6-Window")}, {9, tr("9-Window")}};
}

void TqLoMultiCameraManger::LoadSettings()
{
    m_heading->setText(tr("Default Settings"));
    m_runMonitorLabel->setText(tr("Default Startup Run Monitoring"));
    m_maxWindowLabel->setText(tr("Default Maximize"));
    m_reconnectLabel->setText(tr("Reconnect"));
    m_connectDelayLabel->setText(tr("Stop Connecting Camera After (ms)"));
    if (QLocalCfg* settings = QLocalCfg::GetInstance()) {
        m_runMonitor->setChecked(settings->IsRunMonitor());
        m_maxWindow->setChecked(settings->IsMaxWindow());
        m_reconnect->setChecked(settings->IsReconnect());
        m_connectDelay->cSetRange(0, kConnectDelayMaxMs);
        m_connectDelay->cSetValue(settings->GetConnectDelayTime());
    }
    cTitleBar()->cSetTitleText(tr("Camera Management"));
    setWindowTitle(tr("Camera Management"));
    m_devicePanel->RetranslateUi();
    const QMap<int, QString> tips = GetDivisionTexts();
    for (auto it = m_divisionButtons.constBegin(); it != m_divisionButtons.constEnd(); ++it)
        it.value()->setToolTip(tips.value(it.key()));
}

void TqLoMultiCameraManger::SelectDivision(int count)
{
    const int selected = count == 0 ? 1 : count;
    for (auto it = m_divisionButtons.constBegin(); it != m_divisionButtons.constEnd(); ++it) {
        it.value()->cSetIcon(DivisionPicture(it.key(), it.key() == selected ? "select" : "normal"), ZEVCustom::Normal);
        it.value()->update();
    }
    m_frameLayout->SetDivision(selected);
}

int TqLoMultiCameraManger::ExecWithLayout(const CellLayout& layout)
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    if (!registry)
        return 0;
    LoadSettings();
    m_devicePanel->UpdateCameraItemIcons();
    SelectDivision(GetMultiFrameCount());
    QMap<ZEVCustomMultiSquare::CeilIndex, CAMERA_CELL_INFO> cells;
    for (auto it = layout.constBegin(); it != layout.constEnd(); ++it) {
        TqLoControlInterface* control = registry->FindControl(it.value());
        if (!control)
            continue;
        cells.insert(it.key(), CAMERA_CELL_INFO{it.value(), control->GetDisplayName()});
    }
    m_frameLayout->ShowLayout(cells);
    return exec();
}

void TqLoMultiCameraManger::GetLayout(CellLayout& layout) const
{
    m_frameLayout->GetLayout(layout);
}

void TqLoMultiCameraManger::cOnOKClicked()
{
    SetMultiFrameCount(m_frameLayout->GetDivision());
    if (QLocalCfg* settings = QLocalCfg::GetInstance()) {
        settings->SetRunMonitor(m_runMonitor->isChecked());
        settings->SetMaxWindow(m_maxWindow->isChecked());
        settings->SetReconnect(m_reconnect->isChecked());
        settings->SetConnectDelayTime(int(m_connectDelay->cGetValue()));
    }
    if (!m_reconnect->isChecked())
        m_devicePanel->ClearReconnectCameras();
    ZEVCustomMainWindow::cOnOKClicked();
}

void TqLoMultiCameraManger::SetAutoRefresh(bool enable)
{
    if (enable)
        m_devicePanel->StartAutoRefresh();
    else
        m_devicePanel->StopAutoRefresh();
}

void TqLoMultiCameraManger::ScheduleLogin(const QStringList& serials, int delayMs)
{
    m_devicePanel->ScheduleLogin(serials, delayMs);
    m_devicePanel->UpdateCameraItemIcons();
}

void TqLoMultiCameraManger::AddReconnectCamera(const QString& serial)
{
    m_devicePanel->AddReconnectCamera(serial);
}

void TqLoMultiCameraManger::LogoutOfflineCamera(int cameraId)
{
    m_devicePanel->LogoutOfflineCamera(cameraId);
}

void TqLoMultiCameraManger::LogoutCameras(const QList<int>& cameraIds, const QString& loadingText)
{
    m_devicePanel->LogoutCamerasWithDialog(cameraIds, loadingText);
}

void TqLoMultiCameraManger::OnDevOptLogin(int nCameraID)
{
    emit SigLogin(nCameraID);
}

void TqLoMultiCameraManger::OnDevOptLogout(int nCameraID)
{
    m_frameLayout->RemoveCamera(nCameraID);
    emit SigLogout(nCameraID);
}

void TqLoMultiCameraManger::OnFrameLayoutClicked(int nIndex)
{
    SelectDivision(nIndex);
}
