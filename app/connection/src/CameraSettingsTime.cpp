// The Check Time page of the camera settings dialog: the camera's clock
// shown once a second, and its correction by hand, from the PC or by NTP.
#include "CameraSettings.h"

#include <QDateTime>
#include <QTimer>

#include "AsyncOperateType.h"
#include "OxaCamDefine.h"
#include "TqLoAsyncOperateThread.h"
#include "TqLoControlInterface.h"
#include "TqLoProgressWidgets.h"
#include "ZEVCustomCalendar.h"
#include "ZEVCustomCheckBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomRadioButton.h"
#include "ZEVCustomSpinBox.h"
#include "ZevTools.h"

namespace {

constexpr int kManual = 1;
constexpr int kNtp = 2;
constexpr int kTimeWarningButtons = 3;
constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";

// Range, step and value of an integer feature into a spin box; the value
// read, or -1 when the feature could not be read.
int LoadSpinBox(TqLoControlInterface* control, const char* feature, ZEVCustomSpinBox* spin)
{
    OXA_STRUCT_INTVALUE value{};
    if (!control->GetIntegerNodeValue(feature, &value, false))
        return -1;
    spin->setRange(int(value.nMin), int(value.nMax));
    spin->setSingleStep(int(qMax<qint64>(1, value.nInc)));
    spin->setValue(int(value.nCurValue));
    return int(value.nCurValue);
}

} // namespace

bool CameraSettings::SelectImageModule(TqLoControlInterface* control) const
{
    return control && control->SelectModuleByName(QStringLiteral("image")) >= 0;
}

void CameraSettings::ShowTimeModeControls(bool manual)
{
    for (QWidget* w : {static_cast<QWidget*>(m_deviceTimeLabel), static_cast<QWidget*>(m_deviceTimeValue),
                       static_cast<QWidget*>(m_correctedTimeLabel), static_cast<QWidget*>(m_calendar),
                       static_cast<QWidget*>(m_syncCheck), m_manualBox})
        w->setVisible(manual);
    for (QWidget* w : {static_cast<QWidget*>(m_serverLabel), static_cast<QWidget*>(m_serverEdit),
                       static_cast<QWidget*>(m_portLabel), static_cast<QWidget*>(m_portSpin),
                       static_cast<QWidget*>(m_intervalLabel), static_cast<QWidget*>(m_intervalSpin), m_ntpBox})
        w->setVisible(!manual);
}

void CameraSettings::LoadTimeSettings()
{
    TqLoControlInterface* control = CurrentControl();
    if (!SelectImageModule(control))
        return;
    OXA_STRUCT_ENUMVALUE mode{};
    if (control->GetEnumNodeValue("LoDeviceCalibrationType", &mode, 0)) {
        const bool manual = mode.nCurValue == unsigned(kManual);
        (manual ? m_manualRadio : m_ntpRadio)->setChecked(true);
        ShowTimeModeControls(manual);
        m_initialMode = int(mode.nCurValue);
    } else {
        m_manualRadio->setChecked(true);
        ShowTimeModeControls(true);
    }
    OXA_STRUCT_INTVALUE server{};
    if (control->GetIntegerNodeValue("LoDeviceNTPServerIP", &server, false)) {
        m_initialServer = TQRInterface::numIP2StrIP(quint32(server.nCurValue));
        m_serverEdit->setText(m_initialServer);
    }
    if (const int port = LoadSpinBox(control, "LoDeviceNTPPort", m_portSpin); port >= 0)
        m_initialPort = port;
    if (const int interval = LoadSpinBox(control, "LoDeviceNTPInterval", m_intervalSpin); interval >= 0)
        m_initialInterval = interval;
    QString text;
    if (control->GetStringNodeValue("LoDeviceTime", &text, nullptr, true))
        m_deviceTimeValue->setText(text);
    if (control->GetStringNodeValue("LoDeviceSettingTime", &text, nullptr, true)) {
        m_calendar->cSetDateTime(text);
        m_initialSettingTime = text;
    }
}

void CameraSettings::OnTimeCalibrationClicked()
{
    ShowTimeModeControls(m_manualRadio->isChecked());
}

void CameraSettings::OnTimeout()
{
    TqLoControlInterface* control = CurrentControl();
    if (!control || !m_deviceTimeValue || !m_syncCheck || !m_calendar)
        return;
    QString text;
    if (control->GetStringNodeValue("LoDeviceTime", &text, nullptr, true))
        m_deviceTimeValue->setText(text);
    if (m_syncCheck->isChecked())
        m_calendar->cSetDateTime(QDateTime::currentDateTime());
}

void CameraSettings::OnSyncToComputer(int nState)
{
    if (nState == Qt::Checked)
        m_calendar->cSetDateTime(QDateTime::currentDateTime());
    m_calendar->setEnabled(nState != Qt::Checked);
}

void CameraSettings::ApplyTimeSettings()
{
    const int mode = m_manualRadio->isChecked() ? kManual : kNtp;
    const QString time = m_calendar->cGetDateTime().toString(QLatin1String(kTimeFormat));
    const QString server = m_serverEdit->text();
    const int port = m_portSpin->value();
    const int interval = m_intervalSpin->value();
    if (mode == m_initialMode && time == m_initialSettingTime && server == m_initialServer && port == m_initialPort
        && interval == m_initialInterval)
        return;
    TqLoControlInterface* control = CurrentControl();
    if (!SelectImageModule(control))
        return;
    auto failed = [this] {
        ZEVCustomMessageBox::warning(this, tr("Setting time failed."), tr("Alarm"), kTimeWarningButtons, QString());
    };
    // A partly typed server has no number; nothing is written for it.
    if (mode == kNtp && !TQRInterface::CheckIpAble(server)) {
        failed();
        return;
    }
    if (!control->SetEnumNodeValue("LoDeviceCalibrationType", unsigned(mode))) {
        failed();
        return;
    }
    if (mode == kManual) {
        if (!control->SetStringNodeValue("LoDeviceSettingTime", time.toLocal8Bit().constData())
            || !control->SetCommandNodeValue("LoDeviceSettingTimeCommand"))
            failed();
        return;
    }
    if (!control->SetIntegerNodeValue("LoDeviceNTPServerIP", qint64(TQRInterface::strIP2IntIP(server)))
        || !control->SetIntegerNodeValue("LoDeviceNTPPort", port)
        || !control->SetIntegerNodeValue("LoDeviceNTPInterval", interval)
        || !control->SetCommandNodeValue("LoDeviceSettingTimeCommand")) {
        failed();
        return;
    }
    // A thread still following another operation would never end this one.
    if (m_asyncThread->SetOperateType(ASYNC_OP_SET_TIME))
        return;
    m_asyncThread->start();
    m_progress->Start(ASYNC_OP_SET_TIME);
    m_progress->exec();
}
