#pragma once
// Records and result codes of the GenICam property tree: answers about a
// device description XML in fixed-size records. Texts are NUL-terminated and
// cut to their field.
#include <cstdint>

constexpr int OXA_E_PROPTREE_HANDLE = static_cast<int>(0x90003000u);
constexpr int OXA_E_PROPTREE_PARAMETER = static_cast<int>(0x90003001u); // null argument; name not in the tree; no Enumeration
constexpr int OXA_E_PROPTREE_RESOURCE = static_cast<int>(0x90003002u);
constexpr int OXA_E_PROPTREE_NOT_FOUND = static_cast<int>(0x90003003u); // XML does not parse; category not found
constexpr int OXA_E_PROPTREE_NO_TREE = static_cast<int>(0x90003004u);  // the tree was not built

// Node types by element name.
constexpr int OXA_NODE_TYPE_OTHER = 1;
constexpr int OXA_NODE_TYPE_INTEGER = 2;
constexpr int OXA_NODE_TYPE_BOOLEAN = 3;
constexpr int OXA_NODE_TYPE_COMMAND = 4;
constexpr int OXA_NODE_TYPE_FLOAT = 5;
constexpr int OXA_NODE_TYPE_REGISTER = 7;
constexpr int OXA_NODE_TYPE_STRINGREG = 8;
constexpr int OXA_NODE_TYPE_INTREG = 9;
constexpr int OXA_NODE_TYPE_MASKEDINTREG = 10;
constexpr int OXA_NODE_TYPE_STRUCTENTRY = 11;
constexpr int OXA_NODE_TYPE_CATEGORY = 12;
constexpr int OXA_NODE_TYPE_ENUMERATION = 13;
constexpr int OXA_NODE_TYPE_ENUMENTRY = 14;

// Visibility codes.
constexpr int OXA_NODE_VISIBILITY_BEGINNER = 0;
constexpr int OXA_NODE_VISIBILITY_EXPERT = 1;
constexpr int OXA_NODE_VISIBILITY_GURU = 2;
constexpr int OXA_NODE_VISIBILITY_INVISIBLE = 3;
constexpr int OXA_NODE_VISIBILITY_OTHER = 99;

constexpr unsigned int OXA_NODE_MAX_NUM = 128;
constexpr unsigned int OXA_NODE_NAME_SIZE = 64;
constexpr unsigned int OXA_NODE_TEXT_SIZE = 512;

typedef struct _OXA_STRUCT_NODE_FEATURE_ {
    int32_t nNodeType;
    int32_t nVisibility;
    char chDescription[OXA_NODE_TEXT_SIZE];
    char chDisplayName[OXA_NODE_TEXT_SIZE];
    char chToolTip[OXA_NODE_TEXT_SIZE];
    char chName[OXA_NODE_NAME_SIZE];
    char chIsImplemented[OXA_NODE_NAME_SIZE]; // node names
    char chIsAvailable[OXA_NODE_NAME_SIZE];
    char chIsLocked[OXA_NODE_NAME_SIZE];
    uint8_t bHasJson;
    uint8_t bAsynchProgress;
    uint8_t bLittleEndian; // 0 when there is no register data
    int32_t nPollingTime;
    int64_t nRegAddress; // 0 without register data or when it cannot be evaluated
    uint32_t nRegLength; // bytes; 0 without register data
    uint8_t chReserved[12];
} OXA_STRUCT_NODE_FEATURE;

typedef struct _OXA_STRUCT_NODE_LIST_ {
    uint32_t nNodeNum;
    char chNodeName[OXA_NODE_MAX_NUM][OXA_NODE_NAME_SIZE];
} OXA_STRUCT_NODE_LIST;

typedef struct _OXA_STRUCT_NODE_RELATION_ {
    uint32_t nAffectedNum;
    char chAffectedName[OXA_NODE_MAX_NUM][OXA_NODE_NAME_SIZE];
    uint32_t nSelectedNum;
    char chSelectedName[OXA_NODE_MAX_NUM][OXA_NODE_NAME_SIZE];
} OXA_STRUCT_NODE_RELATION;

typedef struct _OXA_STRUCT_ENUM_NAME_VALUE_ {
    uint32_t nEnumNum;
    char chEnumName[OXA_NODE_MAX_NUM][OXA_NODE_NAME_SIZE];
    char chDisplayName[OXA_NODE_MAX_NUM][OXA_NODE_TEXT_SIZE];
    char chIsImplemented[OXA_NODE_MAX_NUM][OXA_NODE_NAME_SIZE];
    char chIsAvailable[OXA_NODE_MAX_NUM][OXA_NODE_NAME_SIZE];
    char chIsLocked[OXA_NODE_MAX_NUM][OXA_NODE_NAME_SIZE];
    int32_t nEnumValue[OXA_NODE_MAX_NUM];
    uint8_t chReserved[16];
} OXA_STRUCT_ENUM_NAME_VALUE;
