#include "XmlValues.h"

#include "genapi/Exceptions.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace lotqr::genapi::xml {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string Trimmed(const char* text)
{
    if (!text)
        return {};
    while (IsBlank(*text))
        ++text;
    const char* end = text + std::strlen(text);
    while (end > text && IsBlank(end[-1]))
        --end;
    return std::string(text, end);
}

[[noreturn]] void Bad(const std::string& node, const char* what, const std::string& text)
{
    throw PropertyException("Node '" + node + "': bad <" + what + "> value '" + text + "'");
}

} // namespace

int64_t IntegerText(const char* raw, const std::string& node, const char* what)
{
    const std::string text = Trimmed(raw);
    if (text.empty())
        Bad(node, what, text);
    const char* begin = text.c_str();
    const bool negative = *begin == '-';
    const char* digits = (negative || *begin == '+') ? begin + 1 : begin;
    int base = 10;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits += 2;
    }
    if (!*digits || *digits == '-' || *digits == '+')
        Bad(node, what, text);
    errno = 0;
    char* end = nullptr;
    const unsigned long long magnitude = std::strtoull(digits, &end, base);
    if (*end != '\0' || errno == ERANGE)
        Bad(node, what, text);
    // Hex texts spell bit patterns, so 0xFFFFFFFFFFFFFFFF is -1.
    if (!negative && base == 10 && magnitude > static_cast<unsigned long long>(INT64_MAX))
        Bad(node, what, text);
    if (negative && magnitude > static_cast<unsigned long long>(INT64_MAX) + 1)
        Bad(node, what, text);
    const uint64_t bits = negative ? (0 - static_cast<uint64_t>(magnitude)) : static_cast<uint64_t>(magnitude);
    return static_cast<int64_t>(bits);
}

int64_t Integer(const tinyxml2::XMLElement& element, const std::string& node)
{
    return IntegerText(element.GetText(), node, element.Name());
}

double Float(const tinyxml2::XMLElement& element, const std::string& node)
{
    const std::string text = Trimmed(element.GetText());
    if (text.empty())
        Bad(node, element.Name(), text);
    if (text.size() > 2 && (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')))
        return static_cast<double>(IntegerText(text.c_str(), node, element.Name()));
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0')
        Bad(node, element.Name(), text);
    return value;
}

AccessMode Access(const tinyxml2::XMLElement& element, const std::string& node)
{
    const std::string text = Trimmed(element.GetText());
    if (text == "RO")
        return AccessMode::RO;
    if (text == "WO")
        return AccessMode::WO;
    if (text == "RW")
        return AccessMode::RW;
    if (text == "NA")
        return AccessMode::NA;
    if (text == "NI")
        return AccessMode::NI;
    Bad(node, element.Name(), text);
}

std::string Text(const tinyxml2::XMLElement& element)
{
    return Trimmed(element.GetText());
}

std::string NodeName(const tinyxml2::XMLElement& element, const std::string& node)
{
    std::string name = Trimmed(element.GetText());
    if (name.empty())
        throw PropertyException("Node '" + node + "': <" + element.Name() + "> names no node");
    return name;
}

std::string Attribute(const tinyxml2::XMLElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    return value ? value : "";
}

std::string InnerXml(const tinyxml2::XMLElement& element)
{
    tinyxml2::XMLPrinter printer(nullptr, true);
    for (const tinyxml2::XMLNode* child = element.FirstChild(); child; child = child->NextSibling())
        child->Accept(&printer);
    return printer.CStr();
}

Child::Child(const tinyxml2::XMLElement& e) : element(e), name(e.Name()) {}

bool Is(const tinyxml2::XMLElement& element, const char* name)
{
    return std::strcmp(element.Name(), name) == 0;
}

} // namespace lotqr::genapi::xml
