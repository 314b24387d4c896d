// The IO settings bridge: reads the camera's IO configuration into the IO
// settings plugin and writes back what the user changes there.
#include "TqSmartCamClient.h"

#include <QRegularExpression>

#include <memory>

#include "AppPlugins.h"
#include "CameraSettings.h"
#include "OxaCamDefine.h"
#include "OxaJson2UiXml.h"
#include "OxaLog.h"
#include "PluginLoader.h"
#include "TqLoCamSettingInterface.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "ZEVCustomMessageBox.h"
#include "ZevTools.h"

namespace {
constexpr int kOutputLineMode = 2;
constexpr int kInputLineMode = 0;

// An entry is offered unless one of its availability nodes reads 0.
bool EntryAvailable(TqLoControlInterface* control, const char* nodeName)
{
    if (!*nodeName)
        return true;
    OXA_STRUCT_INTVALUE value{};
    return !control->GetIntegerNodeValue(nodeName, &value, false) || value.nCurValue != 0;
}

QByteArray Field(const char* text, size_t size)
{
    return QByteArray(text, int(qstrnlen(text, uint(size))));
}

// The text of the current value; a value missing from the map gets an
// empty entry, so the list shows it.
QString CurrentText(QMap<int, QString>* items, int current)
{
    return (*items)[current];
}
const QRegularExpression& TriggerActivationNode()
{
    static const QRegularExpression node(QStringLiteral("^Line(\\d+)TriggerActivation$"));
    return node;
}

// The nodes whose page value is a list position rather than an entry value.
bool IsIOListPosition(const QString& nodeName)
{
    return nodeName == QLatin1String("IOPolarity") || TriggerActivationNode().match(nodeName).hasMatch();
}
} // namespace

void TqSmartCamClient::LoadIOSettingPlugin()
{
    QObject* instance = lotqr::LoadPluginInstance(QStringLiteral("TqLoIOSetting"));
    m_ioPlugin = instance ? qobject_cast<TqLoIOSettingInterface*>(instance) : nullptr;
    if (!m_ioPlugin)
        return;
    m_ioPlugin->CreateWidget(nullptr);
    if (QWidget* widget = m_ioPlugin->GetWidget())
        widget->hide();
    m_ioPlugin->SetNodeValueCallback(&TqSmartCamClient::OnIONodeValueCallBack, this);
}

bool TqSmartCamClient::InitIOSettingWidget()
{
    if (!m_ioPlugin)
        return false;
    const bool selected = SelectIOModule();
    const bool reloaded = ReloadIOSetting();
    if (!selected || !reloaded)
        return false;
    LOTQR_LOG(oxalog::Debug, "ShowIOSettingWidget");
    if (TqLoCamSettingInterface* camSetting = GetCamSettingPlugin())
        camSetting->SyncTriggerDelay();
    return true;
}

bool TqSmartCamClient::SelectIOModule()
{
    TqLoControlInterface* control = CameraControl();
    return control && control->SetCurrentModule(control->FindModuleByName(QStringLiteral("iomodule")).id);
}

bool TqSmartCamClient::GetEnumNodeItems(const QString& node, QMap<int, QString>* items, int* current)
{
    TqLoControlInterface* control = CameraControl();
    if (!m_ioPlugin || !control)
        return false;
    items->clear();
    const QByteArray name = node.toLatin1();
    OXA_STRUCT_ENUMVALUE value{};
    if (!control->GetEnumNodeValue(name.constData(), &value, 0))
        return false;
    *current = int(value.nCurValue);
    auto entries = std::make_unique<ENUM_NAME_VALUE_LIST>();
    *entries = ENUM_NAME_VALUE_LIST{};
    if (!control->GetNodeEnumNameValue(name.constData(), entries.get()))
        return false;
    QMap<QString, QStringList> translations;
    control->GetFeatureTranslate(&translations);
    const bool english = TQRInterface::language() == QLatin1String("ENG");
    const uint count = qMin<uint>(entries->count, OXA_JSON2UIXML_MAX_ENTRIES);
    for (uint i = 0; i < count; ++i) {
        const QByteArray node1 = Field(entries->implementedNodes[i], sizeof entries->implementedNodes[i]);
        const QByteArray node2 = Field(entries->availableNodes[i], sizeof entries->availableNodes[i]);
        if (!EntryAvailable(control, node1.constData()) || !EntryAvailable(control, node2.constData()))
            continue;
        QString key = QString::fromUtf8(Field(entries->texts[i], sizeof entries->texts[i]));
        key.remove(QLatin1Char(' '));
        QString text = key;
        const QStringList translated = translations.value(key);
        if (translated.size() >= 2)
            text = english ? translated[0] : translated[1];
        items->insert(int(entries->values[i]), text);
    }
    return true;
}

bool TqSmartCamClient::GetIntNodeRange(const QString& node, QStringList* range, QString* value)
{
    TqLoControlInterface* control = CameraControl();
    if (!m_ioPlugin || !control)
        return false;
    range->clear();
    OXA_STRUCT_INTVALUE read{};
    if (!control->GetIntegerNodeValue(node.toLatin1().constData(), &read, false))
        return false;
    *value = QString::number(read.nCurValue);
    *range << QString::number(read.nMin) << QString::number(read.nMax) << QString::number(read.nInc);
    return true;
}

bool TqSmartCamClient::IOEntryValueAt(const QString& nodeName, int position, int* value) const
{
    QList<int> values = m_ioPolarityValues;
    if (nodeName != QLatin1String("IOPolarity")) {
        bool number = false;
        const int line = TriggerActivationNode().match(nodeName).captured(1).toInt(&number);
        values = number ? m_ioTriggerValues.value(line) : QList<int>();
    }
    if (position < 0 || position >= values.size())
        return false;
    *value = values[position];
    return true;
}

bool TqSmartCamClient::IOError(const QString& text)
{
    ZEVCustomMessageBox::error(this, text, tr("Prompt"));
    return false;
}

bool TqSmartCamClient::ReloadIOSetting()
{
    TqLoControlInterface* control = CameraControl();
    if (!m_ioPlugin || !control)
        return false;
    qDeleteAll(m_ioLines);
    m_ioLines.clear();

    m_ioPolarityValues.clear();
    m_ioTriggerValues.clear();
    const int series = control->GetDeviceSeries();
    if (series == TqLoControlInterface::DEVICE_SERIES_VK510 || series == TqLoControlInterface::DEVICE_SERIES_VK710) {
        m_ioPlugin->SetOutputTypeItems(QStringList(), QString());
    } else {
        QMap<int, QString> items;
        int current = 0;
        if (!GetEnumNodeItems(QStringLiteral("IOPolarity"), &items, &current))
            return IOError(tr("Getting I/O polarity failed."));
        m_ioPolarityName = CurrentText(&items, current);
        m_ioPolarityValues = items.keys();
        m_ioPlugin->SetOutputTypeItems(items.values(), m_ioPolarityName);
    }

    QStringList range;
    QString value;
    if (!GetIntNodeRange(QStringLiteral("LineBackTime"), &range, &value))
        return IOError(tr("Get IO SyncTime failed"));
    m_ioPlugin->SetSyncTimeInfo(range, value);

    OXA_STRUCT_INTVALUE total{};
    if (!control->GetIntegerNodeValue("LineTotalNum", &total, false))
        return IOError(tr("Get LineTotalNum failed"));
    m_ioLineCount = int(total.nCurValue);
    m_ioPlugin->SetLineCount(m_ioLineCount);

    IOLineInfo line; // reused from line to line
    for (int i = 0; i < m_ioLineCount; ++i) {
        line.strLineName = QStringLiteral("LINE%1").arg(i);
        int mode = 0;
        if (!GetEnumNodeItems(QStringLiteral("Line%1Mode").arg(i), &line.mapLineModeEntries, &mode))
            return IOError(tr("Getting LINE%1 mode failed.").arg(i));
        line.strLineMode = CurrentText(&line.mapLineModeEntries, mode);
        QList<int> triggerValues;
        if (mode == kOutputLineMode) {
            line.strTriggerActivation.clear();
            line.strDebouncerTime.clear();
            line.strLineExtra = m_ioPolarityName;
        } else {
            line.strTriggerActivation.clear();
            if (mode == kInputLineMode) {
                int activation = 0;
                if (!GetEnumNodeItems(QStringLiteral("Line%1TriggerActivation").arg(i),
                                      &line.mapTriggerActivationEntries, &activation))
                    return IOError(tr("Getting triggering event of LINE%1 failed.").arg(i));
                line.strTriggerActivation = CurrentText(&line.mapTriggerActivationEntries, activation);
                triggerValues = line.mapTriggerActivationEntries.keys();
            }
            if (!GetIntNodeRange(QStringLiteral("Line%1DebouncerTime").arg(i), &line.listDebouncerRange,
                                 &line.strDebouncerTime))
                return IOError(tr("Getting LINE%1 debounce time failed.").arg(i));
            line.strLineExtra.clear();
        }
        m_ioLines << new IOLineInfo(line);
        m_ioTriggerValues << triggerValues;
    }
    QList<IOLineInfo> copy;
    for (const IOLineInfo* entry : m_ioLines)
        copy << *entry;
    m_ioPlugin->SetLineInfoList(copy);
    return true;
}

bool TqSmartCamClient::WriteIONode(int type, const QString& nodeName, int value)
{
    TqLoControlInterface* control = CameraControl();
    if (!control)
        return false;
    const QByteArray name = nodeName.toLatin1();
    bool written = false;
    switch (type) {
    case PARAM_TYPE_ENUM:
        if (IsIOListPosition(nodeName)) {
            // Unavailable entries are left out and entry values need not
            // run 0, 1, 2: the position names the entry, not its value.
            int entryValue = 0;
            if (!IOEntryValueAt(nodeName, value, &entryValue)) {
                ReloadIOSetting();
                return false;
            }
            value = entryValue;
        }
        written = control->SetEnumNodeValue(name.constData(), unsigned(value));
        break;
    case PARAM_TYPE_INT:
        written = control->SetIntegerNodeValue(name.constData(), value);
        break;
    case PARAM_TYPE_COMMAND:
        written = control->SetCommandNodeValue(name.constData());
        break;
    default:
        return false;
    }
    if (!written)
        // The page would otherwise keep showing a value the camera refused.
        ZEVCustomMessageBox::error(this, control->GetLastErrorString(), tr("Prompt"));
    if (type == PARAM_TYPE_ENUM || !written)
        ReloadIOSetting();
    return written;
}

void TqSmartCamClient::OnSigIOSetting()
{
    if (!InitIOSettingWidget())
        return;
    {
        CameraSettings dialog(m_ioPlugin->GetWidget(), this);
        dialog.SetCurrentPage(1);
        dialog.exec();
    }
    if (m_ioPlugin->GetWidget())
        m_ioPlugin->CancelTrigger();
}

void TqSmartCamClient::OnIOSettingActionCallBack(int action, TqLoParseUIXml::Node*, void* user)
{
    if (action == 0 && user)
        emit static_cast<TqSmartCamClient*>(user)->SigIOSetting();
}

void TqSmartCamClient::OnIONodeValueCallBack(ParamType type, QString nodeName, int value, void* user)
{
    if (user)
        static_cast<TqSmartCamClient*>(user)->WriteIONode(type, nodeName, value);
}
