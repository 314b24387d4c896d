#include "device/ModuleFunction.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "device/CurrentScheme.h"
#include "device/DescriptionWriter.h"
#include "device/ModuleDocuments.h"
#include "device/RunFunction.h"
#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

namespace {
constexpr const char* kListCommand = "CommandAlgoModuleList";
constexpr const char* kAbilityCommand = "CommandDeviceAbiList";
constexpr const char* kSourceName = "SrcOperateModuleName";
constexpr const char* kPreModule = "PreModuleID";
constexpr const char* kAddCommand = "CommandAlgoModuleAdd";
constexpr const char* kDuplicateCommand = "CommandAlgoModuleDup";
constexpr const char* kDeleteCommand = "CommandAlgoModuleDel";
constexpr const char* kCurrentModule = "ModuleID";
constexpr const char* kAbilityListFile = "DeviceAbiList";
constexpr const char* kModuleJsonFile = "Json";
constexpr uint32_t kModuleNameSize = 64;
constexpr int64_t kLargestId = std::numeric_limits<int32_t>::max();

std::string customNameFeature(const ModuleKind& kind)
{
    return featurePrefix(kind.name) + "ModuleCustomName";
}

// Where a module sits: its list (top level or a module's sub-modules) and index.
struct Place {
    std::vector<ModuleInstance>* list = nullptr;
    size_t index = 0;
    bool topLevel = false;
    size_t parentIndex = 0; // a sub-module's parent in the top level
};

Place placeOf(std::vector<ModuleInstance>& top, int id)
{
    for (size_t i = 0; i < top.size(); ++i) {
        if (top[i].id == id)
            return {&top, i, true};
        auto& subs = top[i].subModules;
        for (size_t j = 0; j < subs.size(); ++j)
            if (subs[j].id == id)
                return {&subs, j, false, i};
    }
    return {};
}

bool holdsSubModules(const std::string& kind)
{
    const ModuleKind* k = findModuleKind(kind);
    return k && k->holdsSubModules;
}

// Parameter values come from scheme files too: a value of the wrong type
// reads as the default rather than failing.
int64_t integerOf(const Json::Value& v, const Json::Value& fallback)
{
    if (v.isBool())
        return v.asBool() ? 1 : 0;
    if (v.isInt64())
        return v.asInt64();
    if (v.isNumeric() && std::isfinite(v.asDouble()))
        return int64_t(std::fmax(std::fmin(v.asDouble(), double(kLargestId)), -double(kLargestId)));
    return fallback.isNull() ? 0 : integerOf(fallback, Json::Value());
}

double realOf(const Json::Value& v, const Json::Value& fallback)
{
    if (v.isNumeric())
        return v.asDouble();
    return fallback.isNumeric() ? fallback.asDouble() : 0.0;
}

std::string textOf(const Json::Value& v, const Json::Value& fallback)
{
    if (v.isString())
        return v.asString();
    return fallback.isString() ? fallback.asString() : std::string();
}

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The entries' display names and availability nodes for the description.
FeatureTable::EntryDetails entryDetails(const ParameterSpec& p)
{
    FeatureTable::EntryDetails details;
    for (const auto& [name, value] : p.entries) {
        DescriptionWriter::EntryDetails& d = details[name];
        if (const EntryText* text = entryText(name))
            d.displayName = text->displayName;
        auto available = p.entryAvailable.find(name);
        if (available != p.entryAvailable.end())
            d.availableNode = available->second;
    }
    return details;
}
} // namespace

ModuleFunction::ModuleFunction(DeviceServices& services)
    : m_services(services), m_table(reg::ModuleFunctionBlock, reg::FunctionBlockSize)
{
    const auto ok = [](const Requester&) { return uint16_t(gvcp::Success); };
    // The lists are made when their files are read; the commands only announce the read.
    m_table.command(kListCommand, ok);
    m_table.command(kAbilityCommand, ok);
    m_table.text(
        kSourceName, kModuleNameSize,
        [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_sourceName;
        },
        [this](const Requester&, const std::string& v) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_sourceName = v;
            return uint16_t(gvcp::Success);
        });
    m_table.integer(
        kPreModule,
        [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_preModule;
        },
        [this](const Requester&, int64_t v) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_preModule = v;
            return uint16_t(gvcp::Success);
        },
        -1, kLargestId);
    m_table.command(kAddCommand, [this](const Requester&) { return addModule(); });
    m_table.command(kDuplicateCommand, [this](const Requester&) { return duplicateModule(); });
    m_table.command(kDeleteCommand, [this](const Requester&) { return deleteModule(); });
    m_table.integer(
        "LoAdjustModuleSeq",
        [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_adjustBy;
        },
        [this](const Requester&, int64_t v) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_adjustBy = v;
            return uint16_t(gvcp::Success);
        },
        -1024, 1024);
    m_table.command("CommandAdjustModule", [this](const Requester&) { return adjustModule(); });
    m_table.integer(
        kCurrentModule, [this] { return int64_t(currentModule()); },
        [this](const Requester&, int64_t id) { return select(id); }, -1, kLargestId);
    for (const auto& kind : moduleKinds()) {
        for (const ParameterSpec* p : featureParameters(kind))
            addParameter(kind, *p);
        addCustomName(kind);
    }
    // A camera always has an image source and a base image; a scheme loaded
    // later replaces these.
    if (m_services.scheme.modules().empty()) {
        m_services.scheme.edit([](std::vector<ModuleInstance>& top) {
            if (top.empty())
                top = standardModules();
        });
    }
}

void ModuleFunction::addParameter(const ModuleKind& kind, const ParameterSpec& p)
{
    const FeatureNodes nodes{p.implementedNode, p.availableNode, p.lockedNode};
    switch (p.type) {
    case ParameterSpec::Integer:
        if (p.derive) {
            m_table.integer(
                p.feature, [this, p] { return derivedValue(p); }, {}, int64_t(p.min), int64_t(p.max), p.increment,
                nodes);
            break;
        }
        m_table.integer(
            p.feature, [this, p] { return integerOf(parameter(p), p.defaultValue); },
            [this, p](const Requester&, int64_t v) { return setParameter(p, Json::Int64(v)); }, int64_t(p.min),
            int64_t(p.max), p.increment, nodes);
        break;
    case ParameterSpec::Boolean:
        m_table.boolean(
            p.feature, [this, p] { return int64_t(integerOf(parameter(p), p.defaultValue) != 0); },
            [this, p](const Requester&, int64_t v) { return setParameter(p, Json::Value(v != 0)); });
        break;
    case ParameterSpec::Enumeration:
        m_table.enumeration(
            p.feature, p.entries, [this, p] { return integerOf(parameter(p), p.defaultValue); },
            [this, p](const Requester&, int64_t v) { return setParameter(p, Json::Int64(v)); }, entryDetails(p));
        break;
    case ParameterSpec::Float:
        m_table.floating(
            p.feature, [this, p] { return realOf(parameter(p), p.defaultValue); },
            [this, p](const Requester&, double v) {
                if (!std::isfinite(v) || v < p.min || v > p.max)
                    return uint16_t(gvcp::InvalidParameter);
                return setParameter(p, Json::Value(v));
            },
            p.min, p.max);
        break;
    case ParameterSpec::Text:
        m_table.text(
            p.feature, (uint32_t(p.max) + 4u) & ~3u, [this, p] { return textOf(parameter(p), p.defaultValue); },
            [this, p](const Requester&, const std::string& v) {
                if (v.size() > size_t(p.max))
                    return uint16_t(gvcp::InvalidParameter);
                return setParameter(p, Json::Value(v));
            });
        break;
    }
    const std::string kindName = kind.name;
    m_table.guard(p.feature, [this, kindName] { return checkCurrent(kindName); });
}

void ModuleFunction::addCustomName(const ModuleKind& kind)
{
    const std::string feature = customNameFeature(kind);
    const std::string kindName = kind.name;
    m_table.text(
        feature, kModuleNameSize,
        [this] {
            const auto modules = m_services.scheme.modules();
            const ModuleInstance* m = findModule(modules, currentModule());
            return m ? m->customName : std::string();
        },
        [this](const Requester&, const std::string& name) {
            const int id = currentModule();
            uint16_t status = gvcp::ModuleNotFound;
            m_services.scheme.edit([&](std::vector<ModuleInstance>& top) {
                Place p = placeOf(top, id);
                if (p.list) {
                    (*p.list)[p.index].customName = name;
                    status = gvcp::Success;
                }
            });
            return status;
        });
    m_table.guard(feature, [this, kindName] { return checkCurrent(kindName); });
}

void ModuleFunction::describe(DescriptionWriter& x) const
{
    std::vector<std::string> features = {kListCommand, kAbilityCommand,    kSourceName,   kPreModule,
                                         kAddCommand,  kDuplicateCommand, kDeleteCommand, kCurrentModule};
    // One category per kind with the features that act on a module of that kind.
    for (const auto& kind : moduleKinds())
        features.push_back(kind.name);
    x.category(category(), features);
    for (const auto& kind : moduleKinds()) {
        std::vector<std::string> own;
        for (const ParameterSpec* p : featureParameters(kind))
            own.push_back(p->feature);
        own.push_back(customNameFeature(kind));
        x.category(kind.name, own);
    }
    m_table.describe(x);
}

std::optional<std::vector<uint8_t>> ModuleFunction::produceFile(const DeviceFileKind& kind,
                                                                 const std::string& accessName)
{
    const std::string file = kind.name;
    if (file == kModuleListFile) {
        std::set<int> booleanDraw;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            booleanDraw = m_booleanDraw;
        }
        return bytesOf(moduleListDocument(m_services.scheme.modules(), booleanDraw));
    }
    if (file == kAbilityListFile)
        return bytesOf(abilityListDocument());
    if (file == kModuleJsonFile)
        if (const ModuleKind* k = findModuleKind(accessName))
            return bytesOf(moduleDescriptionDocument(*k));
    return std::nullopt;
}

uint16_t ModuleFunction::takeFile(const DeviceFileKind& kind, const std::string& /*accessName*/,
                                  const std::vector<uint8_t>& bytes)
{
    if (std::string(kind.name) != kModuleListFile)
        return gvcp::Success;
    // The host writes the list back to switch result drawing; the rest of
    // the list stays the camera's.
    const auto flags = drawFlagsOf(std::string(bytes.begin(), bytes.end()));
    if (!flags)
        return gvcp::InvalidParameter;
    m_services.scheme.edit([&](std::vector<ModuleInstance>& top) {
        for (const auto& [id, flag] : *flags) {
            Place p = placeOf(top, id);
            if (p.list)
                (*p.list)[p.index].resultDraw = flag.draw;
        }
    });
    // The list reads back with each flag in the form it was written.
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& [id, flag] : *flags) {
        if (flag.asBoolean)
            m_booleanDraw.insert(id);
        else
            m_booleanDraw.erase(id);
    }
    return gvcp::Success;
}

int ModuleFunction::currentModule() const
{
    int id;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        id = m_current;
    }
    if (id < 0)
        return -1;
    return m_services.scheme.contains(id) ? id : -1;
}

uint16_t ModuleFunction::select(int64_t id)
{
    if (id >= 0 && !m_services.scheme.contains(int(id)))
        return gvcp::ModuleNotFound;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_current = id < 0 ? -1 : int(id);
    return gvcp::Success;
}

uint16_t ModuleFunction::checkCurrent(const std::string& kind) const
{
    const int id = currentModule();
    if (id < 0)
        return gvcp::ModuleNotSelected;
    const auto modules = m_services.scheme.modules();
    const ModuleInstance* m = findModule(modules, id);
    if (!m)
        return gvcp::ModuleNotSelected;
    return m->kind == kind ? uint16_t(gvcp::Success) : uint16_t(gvcp::ModuleKindMismatch);
}

Json::Value ModuleFunction::parameter(const ParameterSpec& p) const
{
    const auto modules = m_services.scheme.modules();
    const ModuleInstance* m = findModule(modules, currentModule());
    if (!m || !m->params.isMember(p.feature))
        return p.defaultValue;
    return m->params[p.feature];
}

int64_t ModuleFunction::derivedValue(const ParameterSpec& p) const
{
    const int id = currentModule();
    const auto modules = m_services.scheme.modules();
    const ModuleInstance* m = findModule(modules, id);
    std::optional<ModuleOutcome> last;
    if (auto* run = m_services.find<RunFunction>())
        last = run->lastOutcome(id);
    return p.derive(m ? m->params : Json::Value(Json::objectValue), last ? &*last : nullptr);
}

bool ModuleFunction::isLocked(const ParameterSpec& p) const
{
    if (p.lockedNode.empty())
        return false;
    const int id = currentModule();
    const auto modules = m_services.scheme.modules();
    const ModuleInstance* m = findModule(modules, id);
    const ModuleKind* kind = m ? findModuleKind(m->kind) : nullptr;
    if (!kind)
        return false;
    for (const ParameterSpec* lock : featureParameters(*kind))
        if (lock->feature == p.lockedNode)
            return lock->derive ? derivedValue(*lock) != 0 : integerOf(parameter(*lock), lock->defaultValue) != 0;
    return false;
}

namespace {
// A judgement range's limit written past its other limit ("...LimitLow" and
// "...LimitHigh", the other one as set or by default).
bool limitsCrossed(const ModuleInstance& m, const std::string& feature, const Json::Value& value)
{
    static const std::string low = "LimitLow", high = "LimitHigh";
    auto endsWith = [&](const std::string& s) {
        return feature.size() > s.size() && feature.compare(feature.size() - s.size(), s.size(), s) == 0;
    };
    const bool isLow = endsWith(low);
    if ((!isLow && !endsWith(high)) || !value.isNumeric())
        return false;
    const std::string other = feature.substr(0, feature.size() - (isLow ? low : high).size()) + (isLow ? high : low);
    Json::Value otherValue = m.params[other];
    if (otherValue.isNull())
        if (const ModuleKind* kind = findModuleKind(m.kind))
            for (const ParameterSpec* spec : featureParameters(*kind))
                if (spec->feature == other)
                    otherValue = spec->defaultValue;
    if (!otherValue.isNumeric())
        return false;
    return isLow ? value.asDouble() > otherValue.asDouble() : value.asDouble() < otherValue.asDouble();
}
} // namespace

uint16_t ModuleFunction::setParameter(const ParameterSpec& p, const Json::Value& value)
{
    // A locked parameter is the camera's to set (a host's node map refuses too).
    if (isLocked(p))
        return gvcp::WriteProtect;
    const int id = currentModule();
    uint16_t status = gvcp::ModuleNotSelected;
    m_services.scheme.edit([&](std::vector<ModuleInstance>& top) {
        Place place = placeOf(top, id);
        if (!place.list)
            return;
        ModuleInstance& m = (*place.list)[place.index];
        if (limitsCrossed(m, p.feature, value)) {
            status = gvcp::LimitsCrossed;
            return;
        }
        m.params[p.feature] = value;
        status = gvcp::Success;
    });
    return status;
}

uint16_t ModuleFunction::addModule()
{
    std::string name;
    int64_t pre;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        name = m_sourceName;
        pre = m_preModule;
    }
    const ModuleKind* kind = findModuleKind(name);
    if (!kind)
        return gvcp::ModuleKindUnknown;
    ModuleInstance added;
    added.id = m_services.scheme.nextModuleId();
    added.kind = kind->name;
    added.params = defaultParameters(*kind);
    uint16_t status = gvcp::Success;
    m_services.scheme.edit([&](std::vector<ModuleInstance>& top) {
        if (pre <= 0) {
            top.push_back(added);
            return;
        }
        Place p = placeOf(top, int(pre));
        if (!p.list) {
            status = gvcp::ModuleNotFound;
            return;
        }
        ModuleInstance& anchor = (*p.list)[p.index];
        // Inside a module that holds others; sub-modules nest one level only,
        // so a module that holds others goes after the anchor's top-level module.
        if (p.topLevel && holdsSubModules(anchor.kind) && !kind->holdsSubModules)
            anchor.subModules.push_back(added);
        else if (!p.topLevel && kind->holdsSubModules)
            top.insert(top.begin() + std::ptrdiff_t(p.parentIndex) + 1, added);
        else
            p.list->insert(p.list->begin() + std::ptrdiff_t(p.index) + 1, added);
    });
    if (status == gvcp::Success)
        select(added.id);
    return status;
}

uint16_t ModuleFunction::duplicateModule()
{
    const int id = currentModule();
    const auto modules = m_services.scheme.modules();
    const ModuleInstance* original = findModule(modules, id);
    if (!original)
        return gvcp::ModuleNotSelected;
    ModuleInstance copy = *original;
    copy.id = m_services.scheme.nextModuleId();
    for (auto& s : copy.subModules)
        s.id = m_services.scheme.nextModuleId();
    uint16_t status = gvcp::ModuleNotFound;
    m_services.scheme.edit([&](std::vector<ModuleInstance>& top) {
        Place p = placeOf(top, id);
        if (!p.list)
            return;
        // At the end of its list, where the host appends the copy's card:
        // the places the host later moves tools by are the camera's own.
        p.list->push_back(copy);
        status = gvcp::Success;
    });
    if (status == gvcp::Success)
        select(copy.id);
    return status;
}

uint16_t ModuleFunction::deleteModule()
{
    const int id = currentModule();
    if (id < 0)
        return gvcp::ModuleNotSelected;
    uint16_t status = gvcp::ModuleNotFound;
    m_services.scheme.edit([&](std::vector<ModuleInstance>& top) {
        Place p = placeOf(top, id);
        if (!p.list)
            return;
        p.list->erase(p.list->begin() + std::ptrdiff_t(p.index));
        status = gvcp::Success;
    });
    select(-1);
    return status;
}

// Moves the current module "LoAdjustModuleSeq" places among the modules the
// tool box lists: the tools at the top level (the image source and the other
// classes keep their places) or its branch's sub-modules.
uint16_t ModuleFunction::adjustModule()
{
    const int id = currentModule();
    if (id < 0)
        return gvcp::ModuleNotSelected;
    int64_t by = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        by = m_adjustBy;
    }
    uint16_t status = gvcp::ModuleNotFound;
    m_services.scheme.edit([&](std::vector<ModuleInstance>& top) {
        Place p = placeOf(top, id);
        if (!p.list)
            return;
        std::vector<size_t> places;
        for (size_t i = 0; i < p.list->size(); ++i) {
            const ModuleKind* kind = findModuleKind((*p.list)[i].kind);
            if (!p.topLevel || (kind && kind->classfy == 2))
                places.push_back(i);
        }
        const auto at = std::find(places.begin(), places.end(), p.index);
        const int64_t from = at - places.begin();
        const int64_t to = from + by;
        if (at == places.end() || to < 0 || to >= int64_t(places.size())) {
            status = gvcp::InvalidParameter;
            return;
        }
        std::vector<ModuleInstance> tools;
        for (size_t i : places)
            tools.push_back((*p.list)[i]);
        ModuleInstance moved = tools[size_t(from)];
        tools.erase(tools.begin() + from);
        tools.insert(tools.begin() + to, moved);
        for (size_t k = 0; k < places.size(); ++k)
            (*p.list)[places[k]] = tools[k];
        status = gvcp::Success;
    });
    return status;
}

} // namespace camsim
