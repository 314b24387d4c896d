#include "device/CurrentScheme.h"

#include <algorithm>

namespace camsim {

namespace {
Json::Value moduleToJson(const ModuleInstance& m)
{
    Json::Value v(Json::objectValue);
    v["id"] = m.id;
    v["kind"] = m.kind;
    v["customName"] = m.customName;
    v["resultDraw"] = m.resultDraw;
    v["params"] = m.params;
    Json::Value subs(Json::arrayValue);
    for (const auto& s : m.subModules)
        subs.append(moduleToJson(s));
    v["subModules"] = subs;
    return v;
}

bool moduleFromJson(const Json::Value& v, ModuleInstance& m, int depth, std::string* error)
{
    if (!v.isObject() || !v["id"].isInt() || !v["kind"].isString() || v["kind"].asString().empty()) {
        if (error)
            *error = "a module needs an integer \"id\" and a \"kind\"";
        return false;
    }
    m.id = v["id"].asInt();
    m.kind = v["kind"].asString();
    m.customName = v["customName"].isString() ? v["customName"].asString() : std::string();
    m.resultDraw = !v["resultDraw"].isBool() || v["resultDraw"].asBool();
    m.params = v["params"].isObject() ? v["params"] : Json::Value(Json::objectValue);
    const Json::Value& subs = v["subModules"];
    if (subs.isArray()) {
        if (depth > 0 && !subs.empty()) {
            if (error)
                *error = "sub-modules nest one level only";
            return false;
        }
        for (const auto& s : subs) {
            ModuleInstance sub;
            if (!moduleFromJson(s, sub, depth + 1, error))
                return false;
            m.subModules.push_back(std::move(sub));
        }
    }
    return true;
}

int largestId(const std::vector<ModuleInstance>& modules)
{
    int largest = 0;
    for (const auto& m : modules)
        largest = std::max({largest, m.id, largestId(m.subModules)});
    return largest;
}
} // namespace

const ModuleInstance* findModule(const std::vector<ModuleInstance>& top, int id)
{
    for (const auto& m : top) {
        if (m.id == id)
            return &m;
        for (const auto& s : m.subModules)
            if (s.id == id)
                return &s;
    }
    return nullptr;
}

std::string CurrentScheme::name() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_name;
}

void CurrentScheme::setName(const std::string& name)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_name = name;
        ++m_revision;
    }
    changed();
}

std::vector<ModuleInstance> CurrentScheme::modules() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_modules;
}

std::optional<ModuleInstance> CurrentScheme::module(int id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (const ModuleInstance* m = findModule(m_modules, id))
        return *m;
    return std::nullopt;
}

bool CurrentScheme::contains(int id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return findModule(m_modules, id) != nullptr;
}

std::vector<ModuleInstance> CurrentScheme::modules(uint64_t* revision) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    *revision = m_revision;
    return m_modules;
}

void CurrentScheme::edit(const std::function<void(std::vector<ModuleInstance>&)>& change)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        change(m_modules);
        m_nextId = std::max(m_nextId, largestId(m_modules) + 1);
        ++m_revision;
    }
    changed();
}

int CurrentScheme::nextModuleId()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nextId++;
}

Json::Value CurrentScheme::toJson() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Json::Value doc(Json::objectValue);
    doc["name"] = m_name;
    doc["nextModuleId"] = m_nextId;
    Json::Value modules(Json::arrayValue);
    for (const auto& m : m_modules)
        modules.append(moduleToJson(m));
    doc["modules"] = modules;
    return doc;
}

bool CurrentScheme::fromJson(const Json::Value& doc, std::string* error)
{
    if (!doc.isObject() || !doc["name"].isString() || !doc["modules"].isArray()) {
        if (error)
            *error = "a scheme needs a \"name\" and a \"modules\" array";
        return false;
    }
    std::vector<ModuleInstance> modules;
    for (const auto& v : doc["modules"]) {
        ModuleInstance m;
        if (!moduleFromJson(v, m, 0, error))
            return false;
        modules.push_back(std::move(m));
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_name = doc["name"].asString();
        m_modules = std::move(modules);
        m_nextId = std::max(doc["nextModuleId"].isInt() ? doc["nextModuleId"].asInt() : 1, largestId(m_modules) + 1);
        ++m_revision;
    }
    changed();
    return true;
}

void CurrentScheme::setObserver(std::function<void()> observer)
{
    std::lock_guard<std::mutex> lock(m_observerMutex);
    m_observer = observer ? std::make_shared<const std::function<void()>>(std::move(observer)) : nullptr;
}

void CurrentScheme::changed() const
{
    std::shared_ptr<const std::function<void()>> observer;
    {
        std::lock_guard<std::mutex> lock(m_observerMutex);
        observer = m_observer;
    }
    if (observer)
        (*observer)();
}

} // namespace camsim
