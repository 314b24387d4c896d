#include "CameraModule/DeviceDescription.h"
#include "SdkResult.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "TqVisionSensorControl.h"
#include "genapi/Exceptions.h"
#include "genapi/ZipArchive.h"

namespace tqvs {

int ParseFirstUrl(const char* text, size_t length, TQ_VS_GenICamXmlInfo& info)
{
    const std::string_view url(text, strnlen(text, length));
    size_t prefix = url.find("Local:");
    if (prefix == std::string_view::npos)
        prefix = url.find("local:");
    if (prefix == std::string_view::npos)
        return Code(TQ_VS_E_SDK_RESOURCE);
    const std::string_view rest = url.substr(prefix + 6);
    size_t end = rest.find(".zip");
    bool zipped = true;
    if (end == std::string_view::npos) {
        end = rest.find(".xml");
        zipped = false;
    }
    if (end == std::string_view::npos)
        return Code(TQ_VS_E_SDK_RESOURCE);
    end += 4;
    const size_t firstSemicolon = rest.find(';', end);
    if (firstSemicolon == std::string_view::npos)
        return Code(TQ_VS_E_SDK_RESOURCE);
    const std::string numbers(rest.substr(firstSemicolon + 1));
    char* next = nullptr;
    const unsigned long address = std::strtoul(numbers.c_str(), &next, 16);
    if (!next || *next != ';')
        return Code(TQ_VS_E_SDK_RESOURCE);
    const unsigned long size = std::strtoul(next + 1, nullptr, 16);
    if (size == 0 || size > kMaxDescriptionLength)
        return Code(TQ_VS_E_NET_PACKET);
    info.fileName = std::string(rest.substr(0, end));
    info.zipped = zipped;
    info.address = static_cast<uint32_t>(address);
    info.length = (static_cast<uint32_t>(size) + 3u) & ~3u;
    return 0;
}

int UnzipFirstFile(const uint8_t* archive, size_t archiveLength, char* buffer, uint32_t size, uint32_t& unpacked)
{
    std::string text;
    try {
        text = lotqr::genapi::UnzipFirstMember(archive, archiveLength, kMaxDescriptionLength);
    } catch (const lotqr::genapi::GenericException&) {
        return Code(TQ_VS_E_SDK_FILE);
    }
    unpacked = static_cast<uint32_t>(text.size());
    if (unpacked > size)
        return Code(TQ_VS_E_SDK_INPUT_BUFFER);
    std::memcpy(buffer, text.data(), text.size());
    return 0;
}

uint32_t StripByteOrderMark(char* text, uint32_t length)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    auto startsWith = [&](std::initializer_list<uint8_t> mark) {
        return length >= mark.size() && std::equal(mark.begin(), mark.end(), bytes);
    };
    if (!startsWith({0xEF, 0xBB, 0xBF}) && !startsWith({0xFE, 0xFF}) && !startsWith({0xFF, 0xFE})
        && !startsWith({0x00, 0x00, 0xFE, 0xFF}))
        return length;
    const std::string_view view(text, length);
    const size_t close = length > 4 ? view.find("?>", 4) : std::string_view::npos;
    if (close == std::string_view::npos)
        return length;
    size_t cut = close + 2;
    if (cut < length && text[cut] != '<')
        ++cut;
    std::memmove(text, text + cut, length - cut);
    return static_cast<uint32_t>(length - cut);
}

} // namespace tqvs
