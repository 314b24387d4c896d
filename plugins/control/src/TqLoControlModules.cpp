#include "TqLoControl.h"
#include "CameraJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QSet>

#include <cstring>
#include <functional>

#include "OxaLog.h"
#include "TqLoDeviceDocuments.h"
#include "TqLoParseResult.h"

namespace {
constexpr unsigned kSelectorJson = 0;
constexpr unsigned kSelectorModuleList = 7;
constexpr unsigned kSelectorAbilityList = 8;

const TqLoControlInterface::Module* FindIn(const QList<TqLoControlInterface::Module>& list,
                                           const std::function<bool(const TqLoControlInterface::Module&)>& match)
{
    for (const auto& m : list) {
        if (match(m))
            return &m;
        if (const auto* sub = FindIn(m.subModules, match))
            return sub;
    }
    return nullptr;
}

QSet<int> TopLevelIds(const QList<TqLoControlInterface::Module>& list)
{
    QSet<int> ids;
    for (const auto& m : list)
        ids.insert(m.id);
    return ids;
}

// Every id of the list, sub-modules included.
QSet<int> AllIds(const QList<TqLoControlInterface::Module>& list)
{
    QSet<int> ids;
    FindIn(list, [&ids](const TqLoControlInterface::Module& m) {
        ids.insert(m.id);
        return false;
    });
    return ids;
}

// Sets "ModuleResultDrawEnable" of the listed modules; true when any was set.
bool ApplyDrawEnable(QJsonArray* array, const QMap<int, bool>& enable)
{
    bool any = false;
    for (int i = 0; i < array->size(); ++i) {
        if (!array->at(i).isObject())
            continue;
        QJsonObject o = array->at(i).toObject();
        bool set = false;
        const int id = o.value(QStringLiteral("ModuleID")).toInt();
        if (enable.contains(id)) {
            o.insert(QStringLiteral("ModuleResultDrawEnable"), enable.value(id));
            set = true;
        }
        if (o.value(QStringLiteral("SubModuleList")).isArray()) {
            QJsonArray subs = o.value(QStringLiteral("SubModuleList")).toArray();
            if (ApplyDrawEnable(&subs, enable)) {
                o.insert(QStringLiteral("SubModuleList"), subs);
                set = true;
            }
        }
        if (set) {
            array->replace(i, o);
            any = true;
        }
    }
    return any;
}
} // namespace

bool TqLoControl::IsValidModule(const Module& module)
{
    return module.id >= 0;
}

bool TqLoControl::HasModuleId(int id) const
{
    for (const Module& m : m_modules) {
        if (m.id == id)
            return true;
        for (const Module& s : m.subModules)
            if (s.id == id)
                return true;
    }
    return false;
}

bool TqLoControl::RefreshModuleList()
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    if (!m_camera)
        return SetLastError(kCameraMissing);
    m_modules.clear();
    m_moduleListText.clear();
    if (!SetLastError(m_camera->SetCommandNodeValue("CommandAlgoModuleList")))
        return false;
    const unsigned n = ReadDeviceFile(kSelectorModuleList, nullptr, "ModuleList");
    if (n > 0)
        m_moduleListText = QByteArray(m_work.Data(), int(strnlen(m_work.Data(), n)));
    return n > 0 && TqLoDeviceDocuments::ReadModuleList(m_moduleListText, m_drawEnable, &m_modules);
}

bool TqLoControl::UpdateModuleList()
{
    return RefreshModuleList();
}

void TqLoControl::LoadDeviceAbiList()
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    if (!m_camera)
        return;
    m_abilities.clear();
    m_camera->SetCommandNodeValue("CommandDeviceAbiList");
    const unsigned n = ReadDeviceFile(kSelectorAbilityList, nullptr, "DeviceAbiList");
    if (n > 0)
        TqLoDeviceDocuments::ReadAbilityList(QByteArray(m_work.Data(), int(n)), &m_abilities);
}

TqLoControlInterface::Module TqLoControl::AddModule(const QString& moduleName, int preModuleId)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    if (!m_camera)
        return Module();
    if (!SetLastError(m_camera->SetStringNodeValue("SrcOperateModuleName", moduleName.toLocal8Bit().constData())))
        return Module();
    SetLastError(m_camera->SetIntegerNodeValue("PreModuleID", preModuleId));
    if (!SetLastError(m_camera->SetCommandNodeValue("CommandAlgoModuleAdd")))
        return Module();
    GetModuleXml(moduleName);
    m_parser->GetModuleDisplayItems(moduleName);
    const QList<Module> before = m_modules;
    RefreshModuleList();
    const QSet<int> beforeIds = TopLevelIds(before);
    for (const Module& entry : m_modules) {
        if (preModuleId != 0 && entry.id == preModuleId) {
            QSet<int> known;
            for (const Module& old : before)
                if (old.id == preModuleId)
                    for (const Module& s : old.subModules)
                        known.insert(s.id);
            for (const Module& s : entry.subModules)
                if (!known.contains(s.id))
                    return s;
            continue;
        }
        if (!beforeIds.contains(entry.id))
            return entry;
    }
    return Module();
}

TqLoControlInterface::Module TqLoControl::DuplicateModule(int id)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    if (!SetCurrentModule(id) || !SetCommandNodeValue("CommandAlgoModuleDup"))
        return Module();
    // A branch's tool is copied inside its branch: look at every level.
    const QSet<int> before = AllIds(m_modules);
    RefreshModuleList();
    const Module* copy = FindIn(m_modules, [&before](const Module& m) { return !before.contains(m.id); });
    return copy ? *copy : Module();
}

bool TqLoControl::DeleteModule(int id)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    if (!m_camera || !HasModuleId(id))
        return SetLastError(kCameraMissing);
    if (!SetCurrentModule(id))
        return false;
    if (!SetLastError(m_camera->SetCommandNodeValue("CommandAlgoModuleDel")))
        return false;
    for (int i = 0; i < m_modules.size(); ++i)
        if (m_modules[i].id == id) {
            m_modules.removeAt(i);
            return true;
        }
    for (Module& m : m_modules)
        for (int i = 0; i < m.subModules.size(); ++i)
            if (m.subModules[i].id == id) {
                m.subModules.removeAt(i);
                return true;
            }
    return true;
}

TqLoControlInterface::Module TqLoControl::FindModuleByID(int id)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    const Module* m = FindIn(m_modules, [id](const Module& x) { return x.id == id; });
    return m ? *m : Module();
}

TqLoControlInterface::Module TqLoControl::FindModuleByName(const QString& name)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    const Module* m = FindIn(m_modules, [&name](const Module& x) { return x.name == name; });
    return m ? *m : Module();
}

int TqLoControl::SelectModuleByName(const QString& name)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    Module m = FindModuleByName(name);
    if (!IsValidModule(m))
        m = AddModule(name, 0);
    return SetCurrentModule(m.id) ? m.id : -1;
}

bool TqLoControl::SetCurrentModule(int id)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    if (!m_camera || !HasModuleId(id))
        return SetLastError(kCameraMissing);
    LOTQR_LOG(3, "SetCurrentModule,  nModuleID : %d", id);
    return SetLastError(m_camera->SetIntegerNodeValue("ModuleID", id));
}

int TqLoControl::GetCurrentModuleID()
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    OXA_STRUCT_INTVALUE v{};
    return GetIntegerNodeValue("ModuleID", &v, true) ? int(v.nCurValue) : -1;
}

bool TqLoControl::SetModuleCustomName(int id, const char* name)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    Module* found = nullptr;
    std::function<void(QList<Module>&)> walk = [&](QList<Module>& list) {
        for (Module& m : list) {
            if (found)
                return;
            if (m.id == id) {
                found = &m;
                return;
            }
            walk(m.subModules);
        }
    };
    walk(m_modules);
    if (!found || found->name.isEmpty() || !name)
        return false;
    QString feature = found->name;
    feature[0] = feature[0].toUpper();
    feature += QStringLiteral("ModuleCustomName");
    // The device names its current module: select this one first, or the
    // name lands on whichever module of the kind was current.
    if (!SetCurrentModule(id) || !SetStringNodeValue(feature.toLocal8Bit().constData(), name))
        return false;
    found->customName = QString::fromUtf8(name);
    return true;
}

bool TqLoControl::SetModuleResultDrawEnable(const QMap<int, bool>& enable)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    m_drawEnable = enable;
    QJsonObject root;
    if (!TqLoDeviceDocuments::ReadListDocument(m_moduleListText, &root))
        return false;
    QJsonArray data = root.value(QStringLiteral("data")).toArray();
    if (!ApplyDrawEnable(&data, enable)) {
        RefreshModuleList();
        return true;
    }
    root.insert(QStringLiteral("data"), data);
    const QByteArray out = QJsonDocument(root).toJson(QJsonDocument::Compact);
    if (!SetLastError(WriteDeviceFile("ModuleList", kSelectorModuleList, out.constData(), out.size())))
        return false;
    RefreshModuleList();
    return true;
}

QString TqLoControl::GetModuleXml(const QString& moduleName)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    const QString cached = m_uiXmlCache.value(moduleName);
    if (!cached.isEmpty())
        return cached;
    QString text;
    if (m_capabilities.contains(moduleName)) {
        const QByteArray name = moduleName.toLocal8Bit();
        const unsigned n = ReadDeviceFile(kSelectorJson, name.constData(), "Json");
        if (n > 0 && SetLastError(OXA_JSON2UIXML_ParseJsonBuf(m_converter, name.constData(), m_work.Data(), n))) {
            m_work.Clear();
            unsigned length = 0;
            if (SetLastError(OXA_JSON2UIXML_GetXmlData(m_converter, name.constData(), m_work.Data(),
                                                       m_work.Capacity(), &length)))
                text = QString::fromUtf8(m_work.Data(), int(strnlen(m_work.Data(), m_work.Capacity())));
        }
    }
    m_uiXmlCache.insert(moduleName, text);
    return text;
}

QList<TqLoControlInterface::ModuleAbility> TqLoControl::AbilitiesOfClass(int classfy) const
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    QList<ModuleAbility> out;
    for (const ModuleAbility& a : m_abilities)
        if (a.classfy == classfy)
            out << a;
    return out;
}

QList<TqLoControlInterface::Module> TqLoControl::ModulesOfClass(int classfy) const
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    QSet<QString> names;
    for (const ModuleAbility& a : m_abilities)
        if (a.classfy == classfy)
            names.insert(a.moduleName);
    QList<Module> out;
    for (const Module& m : m_modules)
        if (names.contains(m.name))
            out << m;
    return out;
}

QList<TqLoControlInterface::ModuleAbility> TqLoControl::GetClassfyAbilities1() { return AbilitiesOfClass(1); }
QList<TqLoControlInterface::ModuleAbility> TqLoControl::GetClassfyAbilities2() { return AbilitiesOfClass(2); }
QList<TqLoControlInterface::ModuleAbility> TqLoControl::GetClassfyAbilities3() { return AbilitiesOfClass(3); }
QList<TqLoControlInterface::ModuleAbility> TqLoControl::GetClassfyAbilities4() { return AbilitiesOfClass(4); }
QList<TqLoControlInterface::ModuleAbility> TqLoControl::GetClassfyAbilities5() { return AbilitiesOfClass(5); }
QList<TqLoControlInterface::Module> TqLoControl::GetClassfyModules1() { return ModulesOfClass(1); }
QList<TqLoControlInterface::Module> TqLoControl::GetClassfyModules2() { return ModulesOfClass(2); }
QList<TqLoControlInterface::Module> TqLoControl::GetClassfyModules3() { return ModulesOfClass(3); }
QList<TqLoControlInterface::Module> TqLoControl::GetClassfyModules4() { return ModulesOfClass(4); }
QList<TqLoControlInterface::Module> TqLoControl::GetClassfyModules5() { return ModulesOfClass(5); }

void TqLoControl::GetModuleDrawEnableMap(QMap<int, bool>* out)
{
    std::lock_guard<std::recursive_mutex> step(m_moduleMutex);
    if (!out)
        return;
    out->clear();
    for (const Module& m : GetClassfyModules2())
        out->insert(m.id, m.resultDrawEnable > 0);
}
