// The camera settings dialog's controls, their layout, texts and connections.
#include "CameraSettings.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QListWidgetItem>
#include <QRegExpValidator>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "AsyncOperateType.h"
#include "TqLoAsyncOperateThread.h"
#include "TqLoFileAccessThread.h"
#include "TqLoProgressWidgets.h"
#include "ZEVCustom.h"
#include "ZEVCustomCalendar.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomLineWidget.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomRadioButton.h"
#include "ZEVCustomSpinBox.h"
#include "ZEVCustomWidget.h"
#include "ZevTools.h"

namespace {

constexpr int kSettingsRowHeight = 32;
constexpr int kValueWidth = 160;
constexpr int kModelValueWidth = 175;
constexpr const char* kServerPattern =
    "((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)";
// The pages are white: their inputs are drawn light, unlike the dark
// dialogs elsewhere.
constexpr const char* kContentStyle =
    ".QWidget{background-color:white;}"
    "QLineEdit, QAbstractSpinBox {background:#FFFFFF; color:#4C4C4C; border:1px solid #D1CFCF; border-radius:3px;"
    " padding:3px 6px; selection-background-color:#F76900;}"
    "QLineEdit:focus, QAbstractSpinBox:focus {border-color:#F76900;}"
    "QLineEdit:disabled, QAbstractSpinBox:disabled {color:#A3A3A3; background:#F2F3F5;}"
    "QCheckBox::indicator, QRadioButton::indicator {width:14px; height:14px; border:1px solid #B4B4B4;"
    " background:#FFFFFF;}"
    "QRadioButton::indicator {border-radius:8px;}"
    "QCheckBox::indicator:checked {background:#F76900; border-color:#F76900;}"
    "QRadioButton::indicator:checked {border-color:#F76900; background:qradialgradient(cx:0.5, cy:0.5,"
    " radius:0.5, fx:0.5, fy:0.5, stop:0 #F76900, stop:0.45 #F76900, stop:0.55 #FFFFFF, stop:1 #FFFFFF);}";
constexpr const char* kListStyle =
    "QListWidget{background-color:#FFFFFF;border:none;outline:none;}"
    "QListWidget::item{color:#666666;border-left:12px solid transparent;}"
    "QListWidget::item:hover{color:#f76900;}"
    "QListWidget::item:selected{color:#f76900;background-color:#F6F6F6;border-right:2px solid #F76900;}";

bool Chinese()
{
    return TQRInterface::language() == QLatin1String("CH");
}

ZEVCustomLabel* SectionTitle(QWidget* parent)
{
    auto* label = new ZEVCustomLabel(parent);
    QFont font(ZEVCustom::globalFontFamily());
    font.setPixelSize(18);
    font.setWeight(QFont::Bold);
    label->cSetFont(font);
    label->cSetFontColor(QStringLiteral("#464B57"));
    label->setFixedHeight(24);
    return label;
}

ZEVCustomLabel* TextLabel(QWidget* parent, const char* color)
{
    auto* label = new ZEVCustomLabel(parent);
    label->cSetFontSize(14);
    label->cSetFontColor(QString::fromLatin1(color));
    label->setFixedHeight(kSettingsRowHeight);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

ZEVCustomPushButton* SecondaryButton(QWidget* parent)
{
    auto* button = new ZEVCustomPushButton(parent);
    button->cSetStyleSelector(QStringLiteral("LO_Btn_Gray_WhiteBakground"));
    button->setFixedHeight(30);
    return button;
}

ZEVCustomSpinBox* SpinBox(QWidget* parent)
{
    auto* spin = new ZEVCustomSpinBox(parent);
    spin->setFixedSize(kValueWidth, kSettingsRowHeight);
    return spin;
}

QFormLayout* Form(int horizontal, int vertical)
{
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setHorizontalSpacing(horizontal);
    form->setVerticalSpacing(vertical);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
    return form;
}

} // namespace

bool CameraSettings::InitUi()
{
    m_pageList = new ZEVCustomListWidget(this);
    for (QListWidgetItem*& item : m_pageItems) {
        item = new QListWidgetItem(m_pageList);
        item->setSizeHint(QSize(166, 40));
    }
    m_save = new ZEVCustomPushButton(this);
    m_save->cSetStyleSelector(QStringLiteral("LO_Btn_Orangle_Main"));
    m_save->setFixedSize(88, kSettingsRowHeight);
    if (!InitInfoPage() || !InitTimePage() || !InitMorePage())
        return false;
    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    m_progress = new TqLoProgressWidget(this);
    m_asyncThread = new TqLoAsyncOperateThread(-1, this);
    m_fileThread = new TqLoFileAccessThread(-1, this);
    return true;
}

bool CameraSettings::InitInfoPage()
{
    m_infoPage = new ZEVCustomWidget(this);
    m_infoTitle = SectionTitle(m_infoPage);
    for (int row = 0; row < INFO_ROW_COUNT; ++row) {
        m_infoNames[row] = TextLabel(m_infoPage, "#666666");
        if (row == ROW_USER_ID)
            continue;
        m_infoValues[row] = TextLabel(m_infoPage, "#4C4C4C");
        m_infoValues[row]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_infoValues[row]->setFixedWidth(row == ROW_MODEL ? kModelValueWidth : kValueWidth);
    }
    m_userIdEdit = new ZEVCustomLineEdit(m_infoPage);
    m_userIdEdit->setFixedSize(kValueWidth, kSettingsRowHeight);
    return true;
}

bool CameraSettings::InitTimePage()
{
    m_timePage = new ZEVCustomWidget(this);
    m_timeTitle = SectionTitle(m_timePage);
    m_modeLabel = TextLabel(m_timePage, "#4C4C4C");
    m_manualRadio = new ZEVCustomRadioButton(m_timePage);
    m_ntpRadio = new ZEVCustomRadioButton(m_timePage);
    auto* modes = new QButtonGroup(m_timePage);
    for (ZEVCustomRadioButton* radio : {m_manualRadio, m_ntpRadio}) {
        radio->setFixedHeight(kSettingsRowHeight);
        radio->cSetFontSize(14);
        radio->cSetFontColor(QStringLiteral("#4C4C4C"));
        modes->addButton(radio);
    }
    m_manualRadio->setChecked(true);

    m_manualBox = new QWidget(m_timePage);
    m_deviceTimeLabel = TextLabel(m_manualBox, "#4C4C4C");
    m_deviceTimeValue = TextLabel(m_manualBox, "#4C4C4C");
    m_deviceTimeValue->setFixedWidth(kValueWidth);
    m_correctedTimeLabel = TextLabel(m_manualBox, "#4C4C4C");
    m_calendar = new ZEVCustomCalendar(m_manualBox, ZEVCustomCalendar::SingleStyle);
    m_calendar->cSetDateTimeSelectRange(QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
                                        QDateTime(QDate(2100, 1, 1), QTime(0, 0)));
    m_calendar->cSetDateFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Wider than the value column: the date, the time and the drop-down button need 200.
    m_calendar->setFixedSize(kValueWidth + 40, kSettingsRowHeight);
    m_syncCheck = new ZEVCustomCheckBox(m_manualBox);
    m_syncCheck->setFixedHeight(kSettingsRowHeight);
    // At least, not exactly, 112: "Synchronize with PC" needs more at 14 pixels.
    m_syncCheck->setMinimumWidth(112);
    m_syncCheck->cSetFontSize(14);
    m_syncCheck->cSetFontColor(QStringLiteral("#4C4C4C"));

    m_ntpBox = new QWidget(m_timePage);
    m_serverLabel = TextLabel(m_ntpBox, "#4C4C4C");
    m_serverEdit = new ZEVCustomLineEdit(m_ntpBox);
    m_serverEdit->setFixedSize(kValueWidth, kSettingsRowHeight);
    m_serverEdit->setValidator(
        new QRegExpValidator(QRegExp(QString::fromLatin1(kServerPattern)), m_serverEdit));
    m_portLabel = TextLabel(m_ntpBox, "#4C4C4C");
    m_portSpin = SpinBox(m_ntpBox);
    m_intervalLabel = TextLabel(m_ntpBox, "#4C4C4C");
    m_intervalSpin = SpinBox(m_ntpBox);
    return true;
}

bool CameraSettings::InitMorePage()
{
    m_morePage = new ZEVCustomWidget(this);
    m_quickTitle = SectionTitle(m_morePage);
    m_quickDescription = TextLabel(m_morePage, "#666666");
    m_quickDescription->setWordWrap(true);
    m_quickDescription->setMinimumHeight(kSettingsRowHeight);
    m_quickDescription->setMaximumHeight(QWIDGETSIZE_MAX);
    m_exportButton = SecondaryButton(m_morePage);
    m_importButton = SecondaryButton(m_morePage);
    m_otherTitle = SectionTitle(m_morePage);
    m_firmwareButton = SecondaryButton(m_morePage);
    m_passwordButton = SecondaryButton(m_morePage);
    m_resetButton = SecondaryButton(m_morePage);
    m_rebootButton = SecondaryButton(m_morePage);
    return true;
}

bool CameraSettings::InitLayout()
{
    m_pageList->setFixedWidth(165);
    m_pageList->setContentsMargins(16, 10, 50, 10);
    m_pageList->setFrameShape(QFrame::NoFrame);
    m_pageList->setGridSize(QSize(0, 40));
    m_pageList->setStyleSheet(QString::fromLatin1(kListStyle));
    m_pageList->setCurrentItem(m_pageItems[PAGE_CAMERA_INFO]);

    // Camera Info: the rows in the order the user reads them.
    auto* info = new QVBoxLayout(m_infoPage);
    info->setContentsMargins(0, 0, 0, 0);
    info->setSpacing(0);
    info->addWidget(m_infoTitle);
    info->addSpacing(18);
    QFormLayout* rows = Form(20, 8);
    const int nameWidth = Chinese() ? 72 : 120;
    for (int row = 0; row < INFO_ROW_COUNT; ++row) {
        m_infoNames[row]->setFixedWidth(nameWidth);
        rows->addRow(m_infoNames[row], row == ROW_USER_ID ? static_cast<QWidget*>(m_userIdEdit) : m_infoValues[row]);
    }
    info->addLayout(rows);

    // Check Time.
    const int timeNameWidth = Chinese() ? 100 : 150;
    for (ZEVCustomLabel* name : {m_deviceTimeLabel, m_correctedTimeLabel, m_serverLabel, m_portLabel, m_intervalLabel})
        name->setFixedWidth(timeNameWidth);
    auto* modeRow = new QHBoxLayout;
    modeRow->setContentsMargins(0, 0, 0, 0);
    modeRow->setSpacing(0);
    modeRow->addWidget(m_modeLabel);
    modeRow->addSpacing(22);
    modeRow->addWidget(m_manualRadio);
    modeRow->addSpacing(24);
    modeRow->addWidget(m_ntpRadio);
    modeRow->addStretch();
    auto* manual = new QVBoxLayout(m_manualBox);
    manual->setContentsMargins(0, 0, 0, 0);
    manual->setSpacing(0);
    QFormLayout* manualRows = Form(22, 18);
    manualRows->addRow(m_deviceTimeLabel, m_deviceTimeValue);
    manualRows->addRow(m_correctedTimeLabel, m_calendar);
    manual->addLayout(manualRows);
    auto* syncRow = new QHBoxLayout;
    syncRow->setContentsMargins(0, 16, 0, 0);
    syncRow->addWidget(m_syncCheck);
    syncRow->addStretch();
    manual->addLayout(syncRow);
    auto* ntp = new QVBoxLayout(m_ntpBox);
    ntp->setContentsMargins(0, 0, 0, 0);
    QFormLayout* ntpRows = Form(22, 18);
    ntpRows->addRow(m_serverLabel, m_serverEdit);
    ntpRows->addRow(m_portLabel, m_portSpin);
    ntpRows->addRow(m_intervalLabel, m_intervalSpin);
    ntp->addLayout(ntpRows);
    auto* time = new QVBoxLayout(m_timePage);
    time->setContentsMargins(0, 0, 0, 0);
    time->setSpacing(0);
    time->addWidget(m_timeTitle);
    time->addSpacing(18);
    time->addLayout(modeRow);
    time->addSpacing(18);
    time->addWidget(m_manualBox);
    time->addWidget(m_ntpBox);

    // More Setting.
    auto* quickButtons = new QHBoxLayout;
    quickButtons->setSpacing(12);
    quickButtons->addWidget(m_exportButton);
    quickButtons->addWidget(m_importButton);
    quickButtons->addStretch();
    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    for (ZEVCustomPushButton* b : {m_firmwareButton, m_passwordButton, m_resetButton, m_rebootButton})
        actions->addWidget(b);
    actions->addStretch();
    auto* more = new QVBoxLayout(m_morePage);
    more->setContentsMargins(0, 0, 0, 0);
    more->setSpacing(0);
    more->addWidget(m_quickTitle);
    more->addSpacing(8);
    more->addWidget(m_quickDescription);
    more->addSpacing(18);
    more->addLayout(quickButtons);
    more->addSpacing(32);
    more->addWidget(m_otherTitle);
    more->addSpacing(16);
    more->addLayout(actions);

    // The pages one above the other in the scroll area; one shows at a time.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("CameraSettingsContent"));
    content->setStyleSheet(QString::fromLatin1(kContentStyle));
    auto* pages = new QVBoxLayout(content);
    pages->setContentsMargins(42, 28, 64, 47);
    pages->setSpacing(0);
    pages->addWidget(m_infoPage);
    if (m_ioWidget)
        pages->addWidget(m_ioWidget);
    pages->addWidget(m_timePage);
    pages->addWidget(m_morePage);
    pages->addSpacing(24);
    pages->addWidget(m_save, 0, Qt::AlignLeft);
    pages->addStretch();
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setStyleSheet(
        QStringLiteral("QScrollArea {background-color:white; border:0px;padding:0px;margin:0px;}")
        + ZEVCustom::readFileContent(QStringLiteral(":/Client/QSS/CustomScrollBar_GrayWhite_LO.qss")));
    m_scrollArea->setWidget(content);

    auto* separator = new ZEVCustomLineWidget(this, ZEVCustomLineWidget::VerticalLine);
    separator->setFixedWidth(1);
    separator->cSetBackgroundColor(QStringLiteral("#D1CFCF"));
    auto* body = new QWidget(this);
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addWidget(m_pageList);
    columns->addWidget(separator);
    columns->addWidget(m_scrollArea, 1);
    cSetCentralWidget(body);
    return true;
}

bool CameraSettings::InitConnect()
{
    return connect(m_firmwareButton, &QPushButton::clicked, this, &CameraSettings::onBtnFirmwareUpdateClicked)
        && connect(m_passwordButton, &QPushButton::clicked, this, &CameraSettings::onBtnPasswordSettingClicked)
        && connect(m_resetButton, &QPushButton::clicked, this, &CameraSettings::onBtnRecoverSettingClicked)
        && connect(m_rebootButton, &QPushButton::clicked, this, &CameraSettings::onBtnRebootClicked)
        && connect(m_manualRadio, &QRadioButton::clicked, this, &CameraSettings::OnTimeCalibrationClicked)
        && connect(m_ntpRadio, &QRadioButton::clicked, this, &CameraSettings::OnTimeCalibrationClicked)
        && connect(m_clockTimer, &QTimer::timeout, this, &CameraSettings::OnTimeout)
        && connect(m_asyncThread, &TqLoAsyncOperateThread::SigAsyncProgress, this,
                   &CameraSettings::OnSigAsyncProgress, Qt::QueuedConnection)
        && connect(m_asyncThread, &TqLoAsyncOperateThread::SigEndAsyncOperate, this,
                   &CameraSettings::OnSigEndAsyncOperate, Qt::QueuedConnection)
        && connect(m_syncCheck, &QCheckBox::stateChanged, this, &CameraSettings::OnSyncToComputer)
        && connect(m_exportButton, &QPushButton::clicked, this, &CameraSettings::OnOutputQuickSetting)
        && connect(m_importButton, &QPushButton::clicked, this, &CameraSettings::OnInputQuickSetting)
        && connect(m_fileThread, &TqLoFileAccessThread::SigFileAccessThreadEnd, this,
                   &CameraSettings::OnFileAccessThreadEnd, Qt::QueuedConnection)
        && connect(m_pageList, &QListWidget::itemClicked, this, &CameraSettings::OnListWidgetClicked)
        && connect(m_save, &QPushButton::clicked, this, &CameraSettings::cOnOKClicked);
}

void CameraSettings::RetranslateUi()
{
    cTitleBar()->cSetTitleText(tr("Camera Settings"));
    const QString pageNames[] = {tr("Camera Info"), tr("IO Setting"), tr("Check Time"), tr("More Setting")};
    for (int page = 0; page < 4; ++page)
        m_pageItems[page]->setText(pageNames[page]);
    m_save->setText(tr("Save"));

    m_infoTitle->setText(tr("Camera Information"));
    const QString rowNames[INFO_ROW_COUNT] = {tr("Model"),        tr("Serial No."),   tr("User ID"),
                                              tr("Firmware Version"), tr("Manufacturer"), tr("IP Type"),
                                              tr("IP Address"),   tr("MAC Address"),  tr("Subnet Mask"),
                                              tr("Gateway")};
    for (int row = 0; row < INFO_ROW_COUNT; ++row)
        m_infoNames[row]->setText(rowNames[row]);

    RetranslateTimePage();

    m_quickTitle->setText(tr("Quick Settings"));
    m_quickDescription->setText(tr("Include IO Settings, Communication Settings, Check Time Settings"));
    m_exportButton->setText(tr("Export Settings"));
    m_importButton->setText(tr("Import Settings"));
    m_otherTitle->setText(tr("Other Settings"));
    m_firmwareButton->setText(tr("Firmware Upgrade"));
    m_passwordButton->setText(tr("Password Settings"));
    m_resetButton->setText(tr("Factory Reset"));
    m_rebootButton->setText(tr("Reboot"));
    for (ZEVCustomPushButton* b : {m_exportButton, m_importButton, m_firmwareButton, m_passwordButton, m_resetButton})
        b->setFixedWidth(b->sizeHint().width() + 16);
}

void CameraSettings::RetranslateTimePage()
{
    m_timeTitle->setText(tr("Time Correction"));
    m_modeLabel->setText(tr("Correction Mode"));
    m_manualRadio->setText(tr("Manually Correct"));
    m_ntpRadio->setText(tr("NTP"));
    m_deviceTimeLabel->setText(tr("Device Time"));
    m_correctedTimeLabel->setText(tr("Corrected Time"));
    m_syncCheck->setText(tr("Synchronize with PC"));
    m_serverLabel->setText(tr("Service Address"));
    m_portLabel->setText(tr("Ntp Port"));
    m_intervalLabel->setText(tr("Correcting Interval(H)"));
}

void CameraSettings::UpdatePageVisibility()
{
    if (!m_pageList || !m_infoPage || !m_timePage || !m_morePage || !m_save)
        return;
    m_infoPage->setVisible(m_currentPage == PAGE_CAMERA_INFO);
    if (m_ioWidget)
        m_ioWidget->setVisible(m_currentPage == PAGE_IO_SETTING);
    m_timePage->setVisible(m_currentPage == PAGE_CHECK_TIME);
    m_morePage->setVisible(m_currentPage == PAGE_MORE_SETTING);
    m_save->setVisible(m_currentPage == PAGE_CAMERA_INFO || m_currentPage == PAGE_CHECK_TIME);
}
