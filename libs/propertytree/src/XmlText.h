#pragma once
// Null-safe access to the texts and children of tinyxml2 elements.
#include <cstring>
#include <string>
#include <tinyxml2.h>

namespace proptree {

using tinyxml2::XMLElement;

inline std::string Text(const XMLElement* element)
{
    const char* text = element != nullptr ? element->GetText() : nullptr;
    return text != nullptr ? std::string(text) : std::string();
}

inline const XMLElement* Child(const XMLElement* element, const char* tag)
{
    return element != nullptr ? element->FirstChildElement(tag) : nullptr;
}

inline std::string ChildText(const XMLElement* element, const char* tag)
{
    return Text(Child(element, tag));
}

inline std::string NameOf(const XMLElement* element)
{
    const char* name = element->Attribute("Name");
    return name != nullptr ? std::string(name) : std::string();
}

inline bool Is(const XMLElement* element, const char* tag)
{
    return element != nullptr && std::strcmp(element->Name(), tag) == 0;
}

} // namespace proptree
