#pragma once
// The device description as the converter needs it: feature elements by name.
#include <tinyxml2.h>

#include <map>
#include <string>
#include <vector>

namespace json2uixml {

struct EnumEntryInfo {
    std::string name;
    std::string displayName;
    std::string implementedNode;
    std::string availableNode;
    std::string lockedNode;
    int64_t value = 0;
};

class DeviceDescriptionIndex {
public:
    bool load(const char* xml, size_t size);
    const tinyxml2::XMLElement* feature(const std::string& name) const;
    std::vector<std::string> moduleKinds() const;
    std::vector<EnumEntryInfo> enumEntries(const std::string& name) const;
    static std::string childText(const tinyxml2::XMLElement* element, const char* child);

private:
    tinyxml2::XMLDocument m_doc;
    std::map<std::string, const tinyxml2::XMLElement*> m_byName;
};

} // namespace json2uixml
