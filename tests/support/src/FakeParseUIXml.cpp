#include "lotqr/testsupport/FakeParseUIXml.h"

#include "TqLoRoiTypeData.h"
#include "ZEVCustomWidget.h"

namespace lotqr::test {
namespace {
FakeParseUIXml* g_current = nullptr;
}

QString FakeUiXmlAppDir()
{
    return QStringLiteral(LOTQR_FAKE_UIXML_APP_DIR);
}

FakeParseUIXml::FakeParseUIXml()
{
    g_current = this;
}

FakeParseUIXml::~FakeParseUIXml()
{
    if (g_current == this)
        g_current = nullptr;
}

FakeParseUIXml* FakeParseUIXml::Current()
{
    return g_current;
}

QString FakeParseUIXml::Name(ZEVCustomWidget* panel) const
{
    if (!panel)
        return QStringLiteral("null");
    return m_moduleIds.contains(panel) ? QStringLiteral("panel%1").arg(m_moduleIds.value(panel))
                                       : QStringLiteral("unknown");
}

void FakeParseUIXml::Log(const QString& operation, const QStringList& args)
{
    m_log << operation + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')');
}

ZEVCustomWidget* FakeParseUIXml::LastPanel() const
{
    for (int i = m_panels.size() - 1; i >= 0; --i)
        if (m_panels[i])
            return m_panels[i];
    return nullptr;
}

QWidget* FakeParseUIXml::CodeWindowOf(ZEVCustomWidget* panel) const
{
    return m_codeWindows.value(panel);
}

bool FakeParseUIXml::FireAction(ZEVCustomWidget* panel, int action, TqLoParseUIXml::Node* node)
{
    const Callback c = m_callbacks.value(panel);
    if (!c.fn)
        return false;
    c.fn(action, node, c.user, c.device);
    return true;
}

ZEVCustomWidget* FakeParseUIXml::CreateParamWidget(TqLoControlInterface* device, int moduleId, bool darkStyle,
                                                   QWidget* parent)
{
    Log(QStringLiteral("CreateParamWidget"),
        {QString::number(moduleId), darkStyle ? QStringLiteral("dark") : QStringLiteral("light")});
    if (m_createFails)
        return nullptr;
    auto* panel = new ZEVCustomWidget(parent);
    panel->setObjectName(QStringLiteral("FakeParamPanel"));
    panel->setMinimumSize(320, 240);
    m_panels << panel;
    m_moduleIds[panel] = moduleId;
    m_devices[panel] = device;
    if (m_withCodeWindow) {
        auto* code = new QWidget(panel);
        code->setObjectName(QStringLiteral("FakeCodeWindow"));
        m_codeWindows[panel] = code;
    }
    return panel;
}

void FakeParseUIXml::SetFeatureTranslateMap(const QMap<QString, QStringList>& map)
{
    Log(QStringLiteral("SetFeatureTranslateMap"), {QString::number(map.size())});
}

void FakeParseUIXml::DestroyParamWidget(ZEVCustomWidget* panel)
{
    Log(QStringLiteral("DestroyParamWidget"), {Name(panel)});
    if (!panel)
        return;
    m_callbacks.remove(panel);
    m_running.remove(panel);
    if (QWidget* code = m_codeWindows.take(panel))
        code->deleteLater();
    m_moduleIds.remove(panel);
    m_devices.remove(panel);
    panel->deleteLater();
}

void FakeParseUIXml::ApplyNodeValue(ZEVCustomWidget* panel, TqLoParseUIXml::Node* node)
{
    Log(QStringLiteral("ApplyNodeValue"), {Name(panel), node ? QStringLiteral("node") : QStringLiteral("null")});
}

bool FakeParseUIXml::ReloadNode(ZEVCustomWidget* panel, TqLoParseUIXml::Node*)
{
    Log(QStringLiteral("ReloadNode"), {Name(panel)});
    return false;
}

TqLoParseUIXml::Node* FakeParseUIXml::FindNode(ZEVCustomWidget* panel, const QString& paramName)
{
    Log(QStringLiteral("FindNode"), {Name(panel), paramName});
    return m_foundNode;
}

void FakeParseUIXml::SetNodeRelation(ZEVCustomWidget* panel, const QString& paramName, QVariant, QStringList)
{
    Log(QStringLiteral("SetNodeRelation"), {Name(panel), paramName});
}

void FakeParseUIXml::SetRunningState(ZEVCustomWidget* panel, bool running)
{
    Log(QStringLiteral("SetRunningState"), {Name(panel), running ? QStringLiteral("true") : QStringLiteral("false")});
    if (panel)
        m_running[panel] = running;
}

ROITypeData* FakeParseUIXml::CreateRoiTypeData(int roiType)
{
    Log(QStringLiteral("CreateRoiTypeData"), {QString::number(roiType)});
    return m_roiFactory ? m_roiFactory(roiType) : ::CreateRoiTypeData(roiType);
}

void FakeParseUIXml::ActivateDefaultRoi(ZEVCustomWidget* panel)
{
    Log(QStringLiteral("ActivateDefaultRoi"), {Name(panel)});
}

QWidget* FakeParseUIXml::GetCodeWindow(ZEVCustomWidget* panel)
{
    Log(QStringLiteral("GetCodeWindow"), {Name(panel)});
    return m_codeWindows.value(panel);
}

void FakeParseUIXml::SetModuleResult(ZEVCustomWidget* panel, const QVector<DISPLAY_ITEM>& displayItems)
{
    Log(QStringLiteral("SetModuleResult"), {Name(panel), QString::number(displayItems.size())});
}

void FakeParseUIXml::SetActionCallback(ZEVCustomWidget* panel, ParamActionCallback fn, void* user)
{
    Log(QStringLiteral("SetActionCallback"), {Name(panel), fn ? QStringLiteral("set") : QStringLiteral("null")});
    if (!panel)
        return;
    if (!fn) {
        m_callbacks.remove(panel);
        return;
    }
    m_callbacks[panel] = Callback{fn, user, m_devices.value(panel)};
}

} // namespace lotqr::test
