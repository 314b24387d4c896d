#include "NumberText.h"

#include <cctype>
#include <cstdint>

namespace proptree {
namespace {

bool HasHexPrefix(const std::string& text)
{
    return text.compare(0, 2, "0x") == 0;
}

} // namespace

bool IsNumberText(const std::string& text)
{
    for (size_t i = HasHexPrefix(text) ? 2 : 0; i < text.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

int32_t NumberTextValue(const std::string& text)
{
    const bool hex = HasHexPrefix(text);
    const int base = hex ? 16 : 10;
    int64_t value = 0;
    for (size_t i = hex ? 2 : 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int digit;
        if (std::isdigit(c))
            digit = c - '0';
        else if (hex)
            digit = std::tolower(c) - 'a' + 10;
        else
            break;
        value = value * base + digit;
        if (value > INT32_MAX)
            return INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

} // namespace proptree
