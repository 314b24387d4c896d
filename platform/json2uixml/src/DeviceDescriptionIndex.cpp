#include "DeviceDescriptionIndex.h"

#include <cstdlib>
#include <cstring>

namespace json2uixml {

namespace {
// The category of the description that lists one category per module kind.
constexpr const char* kCapabilityCategory = "ModuleCapability";
} // namespace

bool DeviceDescriptionIndex::load(const char* xml, size_t size)
{
    m_byName.clear();
    size = strnlen(xml, size);
    if (m_doc.Parse(xml, size) != tinyxml2::XML_SUCCESS || m_doc.RootElement() == nullptr)
        return false;
    for (auto* e = m_doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* name = e->Attribute("Name");
        if (name && *name)
            m_byName.emplace(name, e);
    }
    return true;
}

const tinyxml2::XMLElement* DeviceDescriptionIndex::feature(const std::string& name) const
{
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

std::string DeviceDescriptionIndex::childText(const tinyxml2::XMLElement* element, const char* child)
{
    const tinyxml2::XMLElement* c = element ? element->FirstChildElement(child) : nullptr;
    return c && c->GetText() ? c->GetText() : std::string();
}

std::vector<std::string> DeviceDescriptionIndex::moduleKinds() const
{
    std::vector<std::string> kinds;
    const tinyxml2::XMLElement* category = feature(kCapabilityCategory);
    if (!category || std::strcmp(category->Name(), "Category") != 0)
        return kinds;
    for (auto* f = category->FirstChildElement("pFeature"); f; f = f->NextSiblingElement("pFeature"))
        if (f->GetText())
            kinds.emplace_back(f->GetText());
    return kinds;
}

std::vector<EnumEntryInfo> DeviceDescriptionIndex::enumEntries(const std::string& name) const
{
    std::vector<EnumEntryInfo> entries;
    const tinyxml2::XMLElement* e = feature(name);
    if (!e || std::strcmp(e->Name(), "Enumeration") != 0)
        return entries;
    for (auto* entry = e->FirstChildElement("EnumEntry"); entry; entry = entry->NextSiblingElement("EnumEntry")) {
        EnumEntryInfo info;
        info.name = entry->Attribute("Name") ? entry->Attribute("Name") : "";
        info.displayName = childText(entry, "DisplayName");
        if (info.displayName.empty())
            info.displayName = info.name;
        info.implementedNode = childText(entry, "pIsImplemented");
        info.availableNode = childText(entry, "pIsAvailable");
        info.lockedNode = childText(entry, "pIsLocked");
        info.value = std::strtoll(childText(entry, "Value").c_str(), nullptr, 0);
        entries.push_back(info);
    }
    return entries;
}

} // namespace json2uixml
