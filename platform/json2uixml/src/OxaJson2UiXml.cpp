#include "OxaJson2UiXml.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "DeviceDescriptionIndex.h"
#include "ModuleUiXml.h"

namespace {

// One converter: the description it was made for and the modules parsed so far.
struct Converter {
    json2uixml::DeviceDescriptionIndex description;
    std::map<std::string, std::string> moduleXml;
};

// Handles are numbers, never pointers, so that a stale one is refused.
class ConverterTable {
public:
    OXA_JSON2UIXML_HANDLE add(std::unique_ptr<Converter> c)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const OXA_JSON2UIXML_HANDLE h = ++m_last;
        m_items.emplace(h, std::shared_ptr<Converter>(std::move(c)));
        return h;
    }
    bool remove(OXA_JSON2UIXML_HANDLE h)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_items.erase(h) > 0;
    }
    std::shared_ptr<Converter> find(OXA_JSON2UIXML_HANDLE h)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_items.find(h);
        return it == m_items.end() ? nullptr : it->second;
    }

private:
    std::mutex m_mutex;
    OXA_JSON2UIXML_HANDLE m_last = 0;
    std::map<OXA_JSON2UIXML_HANDLE, std::shared_ptr<Converter>> m_items;
};

ConverterTable& table()
{
    static ConverterTable t;
    return t;
}

// Copies text into a zero-terminated field of n bytes, cut to fit.
void copyText(char* field, size_t n, const std::string& text)
{
    const size_t len = std::min(text.size(), n - 1);
    std::memcpy(field, text.data(), len);
    field[len] = '\0';
}

uint8_t accessCode(const std::string& mode)
{
    if (mode == "RO")
        return 1;
    if (mode == "WO")
        return 2;
    if (mode == "RW")
        return 3;
    return 0;
}

} // namespace

int OXA_JSON2UIXML_Create(OXA_JSON2UIXML_HANDLE* handle, const char* genicamXml, unsigned size)
{
    if (!handle || !genicamXml)
        return OXA_JSON2UIXML_E_PARAMETER;
    auto c = std::make_unique<Converter>();
    if (!c->description.load(genicamXml, size))
        return OXA_JSON2UIXML_E_FORMAT;
    *handle = table().add(std::move(c));
    return 0;
}

int OXA_JSON2UIXML_Destroy(OXA_JSON2UIXML_HANDLE handle)
{
    return table().remove(handle) ? 0 : OXA_JSON2UIXML_E_HANDLE;
}

int OXA_JSON2UIXML_GetCapability(OXA_JSON2UIXML_HANDLE handle, CAPABILITY_LIST* list)
{
    auto c = table().find(handle);
    if (!c)
        return OXA_JSON2UIXML_E_HANDLE;
    if (!list)
        return OXA_JSON2UIXML_E_PARAMETER;
    std::memset(list, 0, sizeof *list);
    for (const std::string& kind : c->description.moduleKinds()) {
        if (list->count == OXA_JSON2UIXML_MAX_MODULES)
            break;
        copyText(list->names[list->count++], OXA_JSON2UIXML_NAME_SIZE, kind);
    }
    return 0;
}

int OXA_JSON2UIXML_ParseJsonBuf(OXA_JSON2UIXML_HANDLE handle, const char* moduleName, const char* json,
                                unsigned length)
{
    auto c = table().find(handle);
    if (!c)
        return OXA_JSON2UIXML_E_HANDLE;
    if (!moduleName || !json)
        return OXA_JSON2UIXML_E_PARAMETER;
    std::string xml, error;
    if (!json2uixml::moduleUiXml(std::string(json, strnlen(json, length)), c->description, &xml, &error))
        return OXA_JSON2UIXML_E_FORMAT;
    c->moduleXml[moduleName] = xml;
    return 0;
}

int OXA_JSON2UIXML_GetXmlData(OXA_JSON2UIXML_HANDLE handle, const char* moduleName, char* buffer,
                              unsigned capacity, unsigned* length)
{
    auto c = table().find(handle);
    if (!c)
        return OXA_JSON2UIXML_E_HANDLE;
    if (!moduleName || !buffer || !length)
        return OXA_JSON2UIXML_E_PARAMETER;
    auto it = c->moduleXml.find(moduleName);
    if (it == c->moduleXml.end())
        return OXA_JSON2UIXML_E_NODATA;
    *length = static_cast<unsigned>(it->second.size());
    if (it->second.size() >= capacity)
        return OXA_JSON2UIXML_E_BUFFER;
    std::memcpy(buffer, it->second.c_str(), it->second.size() + 1);
    return 0;
}

int OXA_JSON2UIXML_GetNodeFeature(OXA_JSON2UIXML_HANDLE handle, const char* name, NODE_FEATURE* feature)
{
    auto c = table().find(handle);
    if (!c)
        return OXA_JSON2UIXML_E_HANDLE;
    if (!name || !feature)
        return OXA_JSON2UIXML_E_PARAMETER;
    const tinyxml2::XMLElement* e = c->description.feature(name);
    if (!e)
        return OXA_JSON2UIXML_E_NODATA;
    using Index = json2uixml::DeviceDescriptionIndex;
    std::memset(feature, 0, sizeof *feature);
    copyText(feature->name, sizeof feature->name, name);
    copyText(feature->kind, sizeof feature->kind, e->Name());
    copyText(feature->displayName, sizeof feature->displayName, Index::childText(e, "DisplayName"));
    copyText(feature->toolTip, sizeof feature->toolTip, Index::childText(e, "ToolTip"));
    copyText(feature->description, sizeof feature->description, Index::childText(e, "Description"));
    copyText(feature->implementedNode, sizeof feature->implementedNode, Index::childText(e, "pIsImplemented"));
    copyText(feature->availableNode, sizeof feature->availableNode, Index::childText(e, "pIsAvailable"));
    copyText(feature->lockedNode, sizeof feature->lockedNode, Index::childText(e, "pIsLocked"));
    feature->accessMode = accessCode(Index::childText(e, "AccessMode"));
    feature->streamable = Index::childText(e, "Streamable") == "Yes" ? 1 : 0;
    return 0;
}

int OXA_JSON2UIXML_GetNodeEnumNameValue(OXA_JSON2UIXML_HANDLE handle, const char* name, ENUM_NAME_VALUE_LIST* list)
{
    auto c = table().find(handle);
    if (!c)
        return OXA_JSON2UIXML_E_HANDLE;
    if (!name || !list)
        return OXA_JSON2UIXML_E_PARAMETER;
    const tinyxml2::XMLElement* e = c->description.feature(name);
    if (!e || std::strcmp(e->Name(), "Enumeration") != 0)
        return OXA_JSON2UIXML_E_NODATA;
    std::memset(list, 0, sizeof *list);
    for (const auto& entry : c->description.enumEntries(name)) {
        if (list->count == OXA_JSON2UIXML_MAX_ENTRIES)
            break;
        const uint32_t i = list->count++;
        copyText(list->names[i], OXA_JSON2UIXML_NAME_SIZE, entry.name);
        copyText(list->texts[i], OXA_JSON2UIXML_TEXT_SIZE, entry.displayName);
        copyText(list->implementedNodes[i], OXA_JSON2UIXML_NAME_SIZE, entry.implementedNode);
        copyText(list->availableNodes[i], OXA_JSON2UIXML_NAME_SIZE, entry.availableNode);
        copyText(list->lockedNodes[i], OXA_JSON2UIXML_NAME_SIZE, entry.lockedNode);
        list->values[i] = static_cast<uint32_t>(entry.value);
    }
    return 0;
}
