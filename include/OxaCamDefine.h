#pragma once
// Records, callback types and result codes of the camera interface
// (CCamInterface.h). Texts are NUL-terminated 8-bit strings.
#include <cstddef>
#include <cstdint>

// Transport types of a camera record.
constexpr unsigned int OXA_TLAYER_GIGE = 1;
constexpr unsigned int OXA_TLAYER_USB = 4;
constexpr unsigned int OXA_TLAYER_CAMERALINK = 8;
constexpr unsigned int OXA_TLAYER_GENTL = 16;
constexpr unsigned int OXA_TLAYER_VS = 64; // vision sensor: the smart camera plugin's only type

// Access modes.
constexpr unsigned int OXA_ACCESS_EXCLUSIVE = 1;
constexpr unsigned int OXA_ACCESS_MONITOR = 7;

// IP configuration types (ForceIPType).
constexpr unsigned int OXA_IP_CFG_LLA = 0x04000000;
constexpr unsigned int OXA_IP_CFG_STATIC = 0x05000000;
constexpr unsigned int OXA_IP_CFG_DHCP = 0x06000000;

// Exception message: the connection to the device is lost.
constexpr unsigned int OXA_CAM_EXCEPTION_DEV_DISCONNECT = 0x8001;

// Result codes of the camera interface.
constexpr int OXA_E_CAM_HANDLE = static_cast<int>(0x90006000u);      // no camera object
constexpr int OXA_E_CAM_PARAMETER = static_cast<int>(0x90006001u);   // null pointer, or record not of type 64
constexpr int OXA_E_CAM_RESOURCE = static_cast<int>(0x90006002u);    // memory exhausted
constexpr int OXA_E_CAM_CALLORDER = static_cast<int>(0x90006003u);   // no device handle: OpenDevice first
constexpr int OXA_E_CAM_NOT_SUPPORT = static_cast<int>(0x90006004u); // operation not supported
constexpr int OXA_E_CAM_NODATA = static_cast<int>(0x90006005u);
constexpr int OXA_E_CAM_OPEN_FILE = static_cast<int>(0x90006006u);
constexpr int OXA_E_CAM_BUFFER_OVER = static_cast<int>(0x90006007u);
// 0x90006100 to 0x90006914: SDK and device codes translated by the plugin.
constexpr int OXA_E_SDK_HANDLE = static_cast<int>(0x90006100u);
constexpr int OXA_E_SDK_UNKNOWN = static_cast<int>(0x900061FFu); // an SDK code without translation

// Type-specific part of a vision sensor's camera record.
typedef struct _OXA_STRUCT_VS_INFO_ {
    uint16_t nSpecVersionMajor;
    uint16_t nSpecVersionMinor;
    uint32_t nMacAddrHigh; // upper 16 bits of the MAC address
    uint32_t nMacAddrLow;  // lower 32 bits
    uint32_t nIpCfgOption;
    uint32_t nIpCfgCurrent;
    uint32_t nCurrentIp; // addresses: first octet in the most significant byte
    uint32_t nCurrentSubNetMask;
    uint32_t nDefaultGateWay;
    char chManufacturerName[32];
    char chManufacturerSpecificInfo[48];
    char chUserDefinedName[16];
    uint32_t nNetExport; // address of the host interface the device answered on
} OXA_STRUCT_VS_INFO;

// One device description, 600 bytes.
typedef struct _OXA_STRUCT_CAMERA_INFO_ {
    uint32_t nTLayerType;
    char chModelName[64];
    char chDeviceVersion[64];
    char chSerialNumber[64];
    union {
        OXA_STRUCT_VS_INFO stVsInfo;
        unsigned char chReserved[404];
    } SpecialInfo;
} OXA_STRUCT_CAMERA_INFO;
static_assert(sizeof(OXA_STRUCT_CAMERA_INFO) == 600, "camera record is 600 bytes");
static_assert(offsetof(OXA_STRUCT_CAMERA_INFO, SpecialInfo) == 196, "type-specific part after the three texts");
static_assert(offsetof(OXA_STRUCT_VS_INFO, nMacAddrHigh) == 4 && offsetof(OXA_STRUCT_VS_INFO, nCurrentIp) == 20 &&
                  offsetof(OXA_STRUCT_VS_INFO, chManufacturerName) == 32 &&
                  offsetof(OXA_STRUCT_VS_INFO, chUserDefinedName) == 112 &&
                  offsetof(OXA_STRUCT_VS_INFO, nNetExport) == 128,
              "vision sensor part in the device's order");

// Positions in the type-specific part (SpecialInfo.chReserved) of records
// from camera interfaces of the other transports. Only these fields are read
// or written here; a text field is NUL-terminated within its length.
constexpr size_t OXA_SPECIAL_INFO_SIZE = sizeof(OXA_STRUCT_CAMERA_INFO::SpecialInfo);

constexpr size_t OXA_GIGE_POS_MAC_HIGH = 0;
constexpr size_t OXA_GIGE_POS_MAC_LOW = 4;
constexpr size_t OXA_GIGE_POS_CURRENT_IP = 16;
constexpr size_t OXA_GIGE_POS_SUBNET_MASK = 20;
constexpr size_t OXA_GIGE_POS_MANUFACTURER = 28; // first filter group
constexpr size_t OXA_GIGE_LEN_MANUFACTURER = 32;
constexpr size_t OXA_GIGE_POS_NET_EXPORT = 220;   // host interface IP
constexpr size_t OXA_GIGE_POS_STREAM_DEST = 224;  // written by the multicast test
constexpr size_t OXA_GIGE_POS_STREAM_PORT = 228;  // written by the multicast test
constexpr size_t OXA_GIGE_POS_REACH_EXEMPT = 392; // non-zero: no local reachability test

constexpr size_t OXA_USB_POS_PORT_SIGNATURE = 0; // 4 bytes
constexpr size_t OXA_USB_POS_READY = 8;          // zero: not ready
constexpr size_t OXA_USB_POS_FILTER_TEXT = 204;  // first filter group
constexpr size_t OXA_USB_LEN_FILTER_TEXT = 64;
constexpr size_t OXA_USB_POS_USB_VERSION = 332;  // 0x300 and above: USB 3

constexpr size_t OXA_CAMERALINK_POS_PORT = 0; // device key and duplicate test
constexpr size_t OXA_CAMERALINK_LEN_PORT = 128;
constexpr size_t OXA_CAMERALINK_POS_FILTER_TEXT = 128; // first filter group
constexpr size_t OXA_CAMERALINK_LEN_FILTER_TEXT = 64;

constexpr size_t OXA_GENTL_POS_INTERFACE_ID = 0; // the GenTL interface the device belongs to
constexpr size_t OXA_GENTL_LEN_INTERFACE_ID = 64;
constexpr size_t OXA_GENTL_POS_KEY = 64; // part of the device key
constexpr size_t OXA_GENTL_LEN_KEY = 64;
constexpr size_t OXA_GENTL_POS_FILTER_TEXT = 128; // second filter group
constexpr size_t OXA_GENTL_LEN_FILTER_TEXT = 64;

static_assert(OXA_GIGE_POS_REACH_EXEMPT + 4 <= OXA_SPECIAL_INFO_SIZE, "GigE fields inside the part");
static_assert(OXA_GIGE_POS_MANUFACTURER + OXA_GIGE_LEN_MANUFACTURER <= OXA_GIGE_POS_NET_EXPORT,
              "GigE manufacturer text before the host interface IP");
static_assert(OXA_USB_POS_FILTER_TEXT + OXA_USB_LEN_FILTER_TEXT <= OXA_USB_POS_USB_VERSION &&
                  OXA_USB_POS_USB_VERSION + 4 <= OXA_SPECIAL_INFO_SIZE,
              "USB fields inside the part");
static_assert(OXA_CAMERALINK_POS_PORT + OXA_CAMERALINK_LEN_PORT <= OXA_CAMERALINK_POS_FILTER_TEXT &&
                  OXA_CAMERALINK_POS_FILTER_TEXT + OXA_CAMERALINK_LEN_FILTER_TEXT <= OXA_SPECIAL_INFO_SIZE,
              "Camera Link fields inside the part");
static_assert(OXA_GENTL_POS_KEY + OXA_GENTL_LEN_KEY <= OXA_GENTL_POS_FILTER_TEXT &&
                  OXA_GENTL_POS_FILTER_TEXT + OXA_GENTL_LEN_FILTER_TEXT <= OXA_SPECIAL_INFO_SIZE,
              "GenTL fields inside the part");

constexpr unsigned int OXA_MAX_DEVICE_NUM = 256;

// One interface of a GenTL producer, 236 bytes, as a camera interface lists
// it; bytes beyond the named fields are passed on unchanged.
#pragma pack(push, 4)
typedef struct _OXA_STRUCT_GENTL_INTERFACE_ {
    char chInterfaceId[64];  // first half of the interface key; devices name their interface with it
    char chInterfaceKey[64]; // second half of the interface key
    unsigned char chReserved0[68];
    int32_t nInterfaceIndex; // given by the device enumeration library, base 70000
    unsigned char chReserved1[24];
    uint64_t nPassOn0;
    uint32_t nPassOn1;
} OXA_STRUCT_GENTL_INTERFACE;
#pragma pack(pop)
static_assert(sizeof(OXA_STRUCT_GENTL_INTERFACE) == 236, "GenTL interface record is 236 bytes");
static_assert(offsetof(OXA_STRUCT_GENTL_INTERFACE, chInterfaceKey) == 64, "interface key half at 64");
static_assert(offsetof(OXA_STRUCT_GENTL_INTERFACE, nInterfaceIndex) == 196, "interface id at 196");
static_assert(offsetof(OXA_STRUCT_GENTL_INTERFACE, nPassOn0) == 224, "pass-on field at 224");
static_assert(offsetof(OXA_STRUCT_GENTL_INTERFACE, nPassOn1) == 232, "pass-on field at 232");

// The records pointed to belong to the camera object.
typedef struct _OXA_STRUCT_GENTL_INTERFACE_LIST_ {
    uint32_t nInterfaceNum;
    OXA_STRUCT_GENTL_INTERFACE* pInterfaceInfo[OXA_MAX_DEVICE_NUM];
} OXA_STRUCT_GENTL_INTERFACE_LIST;

// The records pointed to belong to the camera object and stay valid until its
// next EnumDevices or its destruction.
typedef struct _OXA_STRUCT_CAMERA_INFO_LIST_ {
    uint32_t nDeviceNum;
    OXA_STRUCT_CAMERA_INFO* pDeviceInfo[OXA_MAX_DEVICE_NUM];
} OXA_STRUCT_CAMERA_INFO_LIST;

typedef struct _OXA_STRUCT_INTVALUE_ {
    int64_t nCurValue;
    int64_t nMax;
    int64_t nMin;
    int64_t nInc;
} OXA_STRUCT_INTVALUE;

typedef struct _OXA_STRUCT_FLOATVALUE_ {
    float fCurValue;
    float fMax;
    float fMin;
} OXA_STRUCT_FLOATVALUE;

constexpr unsigned int OXA_MAX_ENUM_ENTRIES = 128;

typedef struct _OXA_STRUCT_ENUMVALUE_ {
    uint32_t nCurValue;
    uint32_t nSupportedNum; // at most OXA_MAX_ENUM_ENTRIES
    uint32_t nSupportValue[OXA_MAX_ENUM_ENTRIES];
} OXA_STRUCT_ENUMVALUE;

// Device-file access. Callers clear the whole record before filling it.
typedef struct _OXA_STRUCT_FILE_ACCESS_ {
    const char* pFileName;
    unsigned char* pBuffer;
    uint32_t nBufferSize;
    uint32_t nOffset;
    uint32_t nTransferredLen; // out
    uint32_t nFileSize;       // out
    uint32_t nReserved[8];
} OXA_STRUCT_FILE_ACCESS;

typedef struct _OXA_STRUCT_EVENT_INFO_ {
    char chEventName[128];
    uint16_t nEventID;
    uint16_t nStreamChannel;
    uint32_t nBlockIdHigh;
    uint32_t nBlockIdLow;
    uint32_t nTimestampHigh;
    uint32_t nTimestampLow;
    void* pEventData;        // passed on from the SDK's event record unchanged
    uint32_t nEventDataSize; // passed on from the SDK's event record unchanged
    unsigned char chReserved[16];
    uint32_t nReserved[16];
} OXA_STRUCT_EVENT_INFO;

// Called on a thread of the SDK; message OXA_CAM_EXCEPTION_DEV_DISCONNECT means
// the connection is lost.
typedef void (*OXA_CAM_EXCEPTION_CB)(unsigned int nMsgType, void* pUser);
// Called on the SDK's event thread; the record is valid only during the call.
typedef void (*OXA_CAM_EVENT_CB)(OXA_STRUCT_EVENT_INFO* pEventInfo, void* pUser);

// Result item types.
constexpr int OXA_RESULT_ITEM_IMAGE_INFO = 0; // 48 bytes, OXA_STRUCT_IMAGE_INFO
constexpr int OXA_RESULT_ITEM_CHUNK_INFO = 1; // 60 bytes, OXA_STRUCT_CHUNK_INFO; never made by the smart camera plugin
constexpr int OXA_RESULT_ITEM_CHUNK_DATA = 2; // the frame's chunk data, in the held frame
constexpr int OXA_RESULT_ITEM_DATA_FORMAT = 3; // the chunk-layout JSON "DataFormat", no NUL

typedef struct _OXA_STRUCT_RESULT_ITEM_ {
    unsigned char* pData;
    int32_t nType;
    int32_t nLength;    // valid bytes in pData
    uint32_t nCapacity; // buffer size; in the first item: the number of items the array was made with
    uint32_t nReserved[4];
} OXA_STRUCT_RESULT_ITEM;

// Filled by GetResultData; array and buffers belong to the camera object and
// stay valid until the list is passed to ReleaseResultData.
typedef struct _OXA_STRUCT_RESULT_LIST_ {
    int32_t nCount;
    OXA_STRUCT_RESULT_ITEM* pItems;
} OXA_STRUCT_RESULT_LIST;

// Content of the type-0 item, little-endian.
#pragma pack(push, 1)
typedef struct _OXA_STRUCT_IMAGE_INFO_ {
    uint16_t nWidth;  // 0 for compressed frames
    uint16_t nHeight; // 0 for compressed frames
    uint32_t nPixelType; // compressed frames carry 0x80180001
    uint32_t nBlockIdLow;
    uint32_t nTimestampHigh;
    uint32_t nTimestampLow;
    uint32_t nReserved0;
    uint64_t nHostTimeMs; // when the SDK received the frame, ms since 1970 UTC
    uint32_t nReserved1;
    uint32_t nImageSize;
    uint64_t nImageAddress; // image bytes in the SDK's frame buffer, until release
} OXA_STRUCT_IMAGE_INFO;
#pragma pack(pop)
static_assert(sizeof(OXA_STRUCT_IMAGE_INFO) == 48, "image information is 48 bytes");

// Content of the type-1 item: the frame's chunk values, little-endian.
#pragma pack(push, 1)
typedef struct _OXA_STRUCT_CHUNK_INFO_ {
    uint32_t nValue[13];
    uint16_t nShortValue[4];
} OXA_STRUCT_CHUNK_INFO;
#pragma pack(pop)
static_assert(sizeof(OXA_STRUCT_CHUNK_INFO) == 60, "chunk information is 60 bytes");
static_assert(offsetof(OXA_STRUCT_CHUNK_INFO, nShortValue) == 52, "the u16 values after the thirteen u32");

// Decoding a compressed frame (DecodeFrameData). Callers clear the record;
// the decoder fills the destination and reports the size it needs, also when
// the destination is too small.
typedef struct _OXA_STRUCT_DECODE_PARAM_ {
    const void* pSrcData;
    uint32_t nSrcDataLen;
    uint32_t nReserved0[3];
    void* pDstBuf;
    uint32_t nDstBufSize;
    uint32_t nDstBufLen; // out: the size needed
    uint32_t nReserved1[8];
} OXA_STRUCT_DECODE_PARAM;
static_assert(offsetof(OXA_STRUCT_DECODE_PARAM, nSrcDataLen) == 8 && offsetof(OXA_STRUCT_DECODE_PARAM, pDstBuf) == 24 &&
                  offsetof(OXA_STRUCT_DECODE_PARAM, nDstBufSize) == 32 &&
                  offsetof(OXA_STRUCT_DECODE_PARAM, nDstBufLen) == 36 && sizeof(OXA_STRUCT_DECODE_PARAM) == 72,
              "decode record layout");
