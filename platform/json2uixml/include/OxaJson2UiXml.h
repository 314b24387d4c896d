#pragma once
// UI-XML converter: knows the device description handed to it at login and
// turns a module's JSON parameter description into the UI XML its panel
// reads. It also answers feature and enumeration lookups on that description.
// Every call returns 0 on success or one of the codes below.
#include <cstddef>
#include <cstdint>

typedef uint64_t OXA_JSON2UIXML_HANDLE;

constexpr int OXA_JSON2UIXML_E_HANDLE = 0x90006000;    // unknown or null handle
constexpr int OXA_JSON2UIXML_E_PARAMETER = 0x90006001; // null argument
constexpr int OXA_JSON2UIXML_E_NODATA = 0x90006005;    // nothing known under the name
constexpr int OXA_JSON2UIXML_E_BUFFER = 0x90006007;    // output does not fit
constexpr int OXA_JSON2UIXML_E_FORMAT = 0x90006104;    // description or JSON does not parse

constexpr unsigned OXA_JSON2UIXML_MAX_MODULES = 256;
constexpr unsigned OXA_JSON2UIXML_NAME_SIZE = 64;
constexpr unsigned OXA_JSON2UIXML_TEXT_SIZE = 512;
constexpr unsigned OXA_JSON2UIXML_MAX_ENTRIES = 128;

// The module kinds the device supports.
struct CAPABILITY_LIST {
    uint32_t count;
    char names[OXA_JSON2UIXML_MAX_MODULES][OXA_JSON2UIXML_NAME_SIZE];
};
static_assert(sizeof(CAPABILITY_LIST) == 16388, "CAPABILITY_LIST is 16388 bytes");

// What the description says of one feature. All texts are zero-terminated.
struct NODE_FEATURE {
    char name[OXA_JSON2UIXML_NAME_SIZE];
    char kind[OXA_JSON2UIXML_NAME_SIZE];          // element tag: "Integer", "Enumeration", ...
    char displayName[OXA_JSON2UIXML_TEXT_SIZE];
    char toolTip[OXA_JSON2UIXML_TEXT_SIZE];
    char description[OXA_JSON2UIXML_TEXT_SIZE - 56];
    char implementedNode[OXA_JSON2UIXML_NAME_SIZE]; // pIsImplemented
    char availableNode[OXA_JSON2UIXML_NAME_SIZE];   // pIsAvailable
    char lockedNode[OXA_JSON2UIXML_NAME_SIZE];      // pIsLocked
    uint8_t accessMode;                             // 0 unknown, 1 RO, 2 WO, 3 RW
    uint8_t streamable;                             // <Streamable>Yes</Streamable>
    uint8_t reserved[38];
};
static_assert(sizeof(NODE_FEATURE) == 1840, "NODE_FEATURE is 1840 bytes");
static_assert(offsetof(NODE_FEATURE, implementedNode) == 1608, "feature node names at 1608");
static_assert(offsetof(NODE_FEATURE, availableNode) == 1672, "feature node names at 1672");
static_assert(offsetof(NODE_FEATURE, lockedNode) == 1736, "feature node names at 1736");
static_assert(offsetof(NODE_FEATURE, streamable) == 1801, "flag at 1801");

// The entries of an enumeration feature, in document order.
struct ENUM_NAME_VALUE_LIST {
    uint32_t count;
    char names[OXA_JSON2UIXML_MAX_ENTRIES][OXA_JSON2UIXML_NAME_SIZE];
    char texts[OXA_JSON2UIXML_MAX_ENTRIES][OXA_JSON2UIXML_TEXT_SIZE];
    char implementedNodes[OXA_JSON2UIXML_MAX_ENTRIES][OXA_JSON2UIXML_NAME_SIZE];
    char availableNodes[OXA_JSON2UIXML_MAX_ENTRIES][OXA_JSON2UIXML_NAME_SIZE];
    char lockedNodes[OXA_JSON2UIXML_MAX_ENTRIES][OXA_JSON2UIXML_NAME_SIZE];
    uint32_t values[OXA_JSON2UIXML_MAX_ENTRIES];
    uint8_t reserved[16];
};
static_assert(sizeof(ENUM_NAME_VALUE_LIST) == 98836, "ENUM_NAME_VALUE_LIST is 98836 bytes");
static_assert(offsetof(ENUM_NAME_VALUE_LIST, texts) == 8196, "entry texts at 8196");
static_assert(offsetof(ENUM_NAME_VALUE_LIST, values) == 98308, "entry values at 98308");

// The text may end early at a zero byte; size bounds what is read.
int OXA_JSON2UIXML_Create(OXA_JSON2UIXML_HANDLE* handle, const char* genicamXml, unsigned size);
int OXA_JSON2UIXML_Destroy(OXA_JSON2UIXML_HANDLE handle);
// Module kinds: the categories listed by the description's "ModuleCapability" category.
int OXA_JSON2UIXML_GetCapability(OXA_JSON2UIXML_HANDLE handle, CAPABILITY_LIST* list);
int OXA_JSON2UIXML_ParseJsonBuf(OXA_JSON2UIXML_HANDLE handle, const char* moduleName, const char* json,
                                unsigned length);
// The UI XML of a parsed module, zero-terminated; *length excludes the zero.
int OXA_JSON2UIXML_GetXmlData(OXA_JSON2UIXML_HANDLE handle, const char* moduleName, char* buffer,
                              unsigned capacity, unsigned* length);
int OXA_JSON2UIXML_GetNodeFeature(OXA_JSON2UIXML_HANDLE handle, const char* name, NODE_FEATURE* feature);
int OXA_JSON2UIXML_GetNodeEnumNameValue(OXA_JSON2UIXML_HANDLE handle, const char* name,
                                        ENUM_NAME_VALUE_LIST* list);
