#pragma once
// Result and display records of one result frame, shared by the device
// control plugin (which fills them), the main program and the UI-XML plugin.
// Field types and order are fixed: receivers read the records directly.
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstddef>
#include <cstdint>

// One value of a result parameter; only the member of its type is set.
struct RESULT_VALUE {
    int nType = 0; // 1 integer, 2 float, 3 string
    int nIntValue = 0;
    float fFloatValue = 0.0f;
    QString strValue;
    int nLength = 0;
};

// One element of a module's "pInfo" array.
struct RESULT_PARAM {
    int nValueStatus = 0;
    int nParamType = 0; // 1 integers, 2 floats, 3 strings
    int nValueNum = 0;
    QString strParamName;
    QString strResultTypeName;
    QString strEnName;
    QVector<RESULT_VALUE> vecValues;
};

// One named value of a display item, filled per frame from the result.
struct DISPLAY_FEATURE {
    bool bShowWhenToolSelect = false;
    int nPositionType = 0;
    QString strName;
    QString strMapping;
    QString strMappingCn;
    QString strValueEn;
    QString strValueCn;
    QString strValueType;
    QStringList listTextEn;
    QStringList listTextCn;
    RESULT_PARAM result;
};

// Item kinds of DISPLAY_ITEM::nItemType.
enum DisplayItemType {
    DISPLAY_ITEM_OTHER = 0,
    DISPLAY_ITEM_TEXT = 1,
    DISPLAY_ITEM_LINE = 2,
    DISPLAY_ITEM_POINT = 3,
    DISPLAY_ITEM_RECT = 4,
    DISPLAY_ITEM_CIRCLE = 5,
    DISPLAY_ITEM_RING = 6,
    DISPLAY_ITEM_POLYLINE = 7,
    DISPLAY_ITEM_ARROW = 8,
    DISPLAY_ITEM_ARROW_PATH = 9,
    DISPLAY_ITEM_UNDISPLAY = 10,
};

// One drawing element of a module's display description.
struct DISPLAY_ITEM {
    QString strName;
    QString strType;
    int nItemType = DISPLAY_ITEM_OTHER;
    QString strOKColor;
    QString strNGColor;
    QString strHotColor;
    int nOpacity = 0;
    int nLineType = 0;
    int nLineWidth = 0;
    bool bIsDisplay = false;
    QVector<DISPLAY_FEATURE> vecFeatures;
};

// Typed results of a module, by module type.
struct MODULE_RESULT_DATA {
    int nModuleType = 0; // 1 existence, 2 count, 3 similarity, 4 measurement

    int nExistState = 0;
    int nRevert = 0;
    int nOkNum = 0;
    int nNgNum = 0;
    // The camera's status texts: the existence rule, or for a module
    // without a statistic (module type 0) why it failed.
    QString strExistTextCn;
    QString strExistTextEn;

    int64_t nCountNum = 0;
    int64_t nCountLimitLow = 0;
    int64_t nCountLimitHigh = 0;
    int64_t nCountGroupNum = 0;
    QVector<int64_t> vecCountX;
    QVector<int64_t> vecCountY;

    QString strSimilarityValueType = QStringLiteral("int");
    int nSimilarity = 0;
    float fSimilarity = 0.0f;
    int nSimilarityLimitLow = 0;
    int nSimilarityLimitHigh = 0;
    int nSimilarityGroupNum = 0;
    QVector<int> vecSimilarityX;
    QVector<int> vecSimilarityY;

    float fMeasure = 0.0f;
    float fMeasureLimitLow = 0.0f;
    float fMeasureLimitHigh = 0.0f;
    int nMeasureGroupNum = 0;
    QVector<int> vecMeasureX;
    QVector<int> vecMeasureY;
};

// The result of one module of the running scheme.
struct MODULE_RESULT {
    int nStatus = 0;
    int nSingleStatus = 0;
    int nParamStatus = 0;
    int nResultStatus = 0; // 1 when the three statuses are non-zero and both status entries were present
    int nModuleID = -1;
    QString strModuleName;
    QString strDisplayName;
    int nModuleTime = 0;
    int nAlgorithmTime = 0;
    int nResultNum = 0;
    int nTestRunPos = 0;
    MODULE_RESULT_DATA resultData;
    QVector<DISPLAY_ITEM> vecDisplayItem;
};

// The result of one frame; an empty result has all counts 0 and no modules.
struct SOLUTION_RESULT {
    QString strSolutionName;
    int nTotalNum = 0;
    int nNgNum = 0;
    int nRunningResult = 0; // 0 OK, 1 NG
    int nProcessTime = 0;
    QVector<MODULE_RESULT> vecModuleResult;
};
Q_DECLARE_METATYPE(SOLUTION_RESULT)

// Chunk data of a frame: the mask chunks, then the parsed layout as the
// last entry. The list's owner owns the entries' buffers.
struct CHUNK_ENTRY {
    void* pData;
    int64_t nChunkId; // -1: empty entry
    uint32_t nLength;
    uint32_t nCapacity;
    int32_t nWords[32]; // module id, width, height, format, 28 reserved
};

inline constexpr int kChunkListCapacity = 128;

struct CHUNK_LIST {
    uint32_t nCount;
    CHUNK_ENTRY entries[kChunkListCapacity];
};

// Where one number lies inside a chunk; lengths other than 2 and 4 read as 0.
struct CHUNK_FIELD {
    int32_t nOffset;
    int32_t nLength;
    bool bLittleEndian;
};

// The parsed chunk layout ("DataFormat"); travels as the last chunk entry.
struct CHUNK_LAYOUT {
    int32_t nMaskChunkId;
    CHUNK_FIELD maskData;
    CHUNK_FIELD maskModuleId;
    CHUNK_FIELD maskWidth;
    CHUNK_FIELD maskHeight;
    CHUNK_FIELD maskFormat;
    uint8_t reserved[16];
    int32_t nResultChunkId;
    CHUNK_FIELD resultData;
};

static_assert(sizeof(CHUNK_FIELD) == 12, "CHUNK_FIELD is 12 bytes");
static_assert(sizeof(CHUNK_LAYOUT) == 96, "CHUNK_LAYOUT is a 96-byte block");
static_assert(offsetof(CHUNK_LAYOUT, nResultChunkId) == 80, "result chunk id at byte 80");
