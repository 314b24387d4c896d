#pragma once
// Reading the scalar texts of a description: numbers in decimal or 0x hex,
// access modes, and the inner XML of an element.
#include "genapi/Types.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace tinyxml2 {
class XMLElement;
}

namespace lotqr::genapi::xml {

// A child element of a node's element with its tag read once: a node's
// loader tries each child against a dozen tags, and tinyxml2 gives an
// element's name only through two calls into its library. Most tags differ
// from the one tried in their first letter.
struct Child {
    explicit Child(const tinyxml2::XMLElement& e);
    bool Is(const char* tag) const { return name[0] == tag[0] && std::strcmp(name, tag) == 0; }

    const tinyxml2::XMLElement& element;
    const char* const name;
};

// Each throws PropertyException naming the node and element for a bad text.
int64_t Integer(const tinyxml2::XMLElement& element, const std::string& node);
int64_t IntegerText(const char* text, const std::string& node, const char* what);
double Float(const tinyxml2::XMLElement& element, const std::string& node);
AccessMode Access(const tinyxml2::XMLElement& element, const std::string& node);
std::string Text(const tinyxml2::XMLElement& element);
// The node a pointer element (pInvalidator, pPort, ...) names; throws
// PropertyException when it names none.
std::string NodeName(const tinyxml2::XMLElement& element, const std::string& node);
std::string Attribute(const tinyxml2::XMLElement& element, const char* name);
// The element's children printed back as XML, without the element itself.
std::string InnerXml(const tinyxml2::XMLElement& element);
// Whether the element is one of names (a null-terminated list).
bool Is(const tinyxml2::XMLElement& element, const char* name);

} // namespace lotqr::genapi::xml
