#pragma once
// Records of the UI-XML converter that cross the device control interface.
#include <cstdint>

#define OXA_JSON2UIXML_MAX_ENUM_ENTRIES 128

// The entries of one enumeration node: name, display text, the two nodes
// that decide whether the entry is available, and its value. 98836 bytes.
struct ENUM_NAME_VALUE_LIST {
    uint32_t nCount; // at most OXA_JSON2UIXML_MAX_ENUM_ENTRIES
    char chName[OXA_JSON2UIXML_MAX_ENUM_ENTRIES][64];
    char chText[OXA_JSON2UIXML_MAX_ENUM_ENTRIES][512];
    char chNodeName1[OXA_JSON2UIXML_MAX_ENUM_ENTRIES][64];
    char chNodeName2[OXA_JSON2UIXML_MAX_ENUM_ENTRIES][64];
    char chUnused[OXA_JSON2UIXML_MAX_ENUM_ENTRIES][64]; // not read by this system
    uint32_t nValue[OXA_JSON2UIXML_MAX_ENUM_ENTRIES];
    uint8_t reserved[16];
};
static_assert(sizeof(ENUM_NAME_VALUE_LIST) == 98836, "converter record layout");
