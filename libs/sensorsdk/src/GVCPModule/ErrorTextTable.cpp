#include "GVCPModule/ErrorTextTable.h"

#include <cstdio>

#include "CameraXml.h"
#include "TqVisionSensorControl.h"

namespace tqvs {

int ErrorTextTable::Load(const char* buffer, size_t length)
{
    if (!buffer || length == 0)
        return static_cast<int>(TQ_VS_E_SDK_PARAMETER);
    if (CrowdedCameraXmlLine(buffer, length) != 0)
        return static_cast<int>(TQ_VS_E_SDK_PARAMETER);
    auto document = std::make_unique<tinyxml2::XMLDocument>();
    if (document->Parse(buffer, length) != tinyxml2::XML_SUCCESS || !document->RootElement())
        return static_cast<int>(TQ_VS_E_SDK_PARAMETER);
    std::map<uint32_t, const tinyxml2::XMLElement*> entries;
    for (const tinyxml2::XMLElement* child = document->RootElement()->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        const char* number = child->Attribute("Num");
        unsigned int code = 0;
        if (number && sscanf(number, "0x%x", &code) == 1)
            entries[code] = child;
    }
    m_document = std::move(document);
    m_entries = std::move(entries);
    return 0;
}

const char* ErrorTextTable::Description(uint32_t code, int language) const
{
    auto it = m_entries.find(code);
    if (it == m_entries.end() || (language != 0 && language != 1))
        return nullptr;
    const tinyxml2::XMLElement* text = it->second->FirstChildElement(language == 0 ? "Description::en" : "Description::cn");
    return text ? text->GetText() : nullptr;
}

} // namespace tqvs
