#pragma once
// The device's error-text file: code -> English and Chinese description.
#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

namespace tqvs {

class ErrorTextTable {
public:
    // Parses the file; children of the root with a "Num" attribute ("0x%x")
    // describe one code each (a later one replaces an earlier one).
    int Load(const char* buffer, size_t length);
    bool Loaded() const { return !m_entries.empty(); }
    // 0 English, 1 Chinese; null when the code or its text is unknown.
    // The text lives as long as the table.
    const char* Description(uint32_t code, int language) const;

private:
    std::unique_ptr<tinyxml2::XMLDocument> m_document;
    std::map<uint32_t, const tinyxml2::XMLElement*> m_entries;
};

} // namespace tqvs
