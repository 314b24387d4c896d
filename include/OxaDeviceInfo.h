#pragma once
// Records of found devices and network adapters: plain fixed-size data,
// copied whole by value from the device enumeration library through the
// device tree and the login path into the device control object.
// Texts are NUL-terminated 8-bit texts; records are zero-filled before use.
#include <cstddef>
#include <cstdint>

#include "OxaCamDefine.h"

// State of a found device (the state field of the device record).
enum _OXA_DEV_STATE_ {
    OXA_DEV_STATE_UNKNOWN = 0,
    OXA_DEV_STATE_GIGE_FREE = 1,
    OXA_DEV_STATE_GIGE_INUSE = 2,
    OXA_DEV_STATE_GIGE_NOREACHABLE = 3,
    OXA_DEV_STATE_GIGE_MULTICAST = 6,
    OXA_DEV_STATE_USB3_FREE = 8,
    OXA_DEV_STATE_USB3_INUSE = 9,
    OXA_DEV_STATE_USB3_NOT_READY = 12,
    OXA_DEV_STATE_USB2_FREE = 13,
    OXA_DEV_STATE_USB2_INUSE = 14,
    OXA_DEV_STATE_USB2_NOT_READY = 17,
    OXA_DEV_STATE_CAMERALINK = 18,
    OXA_DEV_STATE_GENTL = 21,
    OXA_DEV_STATE_VS_FREE = 25,
    OXA_DEV_STATE_VS_INUSE = 26,
    OXA_DEV_STATE_VS_NOREACHABLE = 27,
    OXA_DEV_STATE_VS_CONNECTED = 28, // set by the client while logged in
    OXA_DEV_STATE_VS_GRABBING = 29,  // set by the client while the device runs
};

// The PC adapter a GigE or vision-sensor device was found on.
typedef struct _OXA_STRUCT_DEVICE_NETWORK_ {
    uint8_t bFound; // 1: an adapter with the device's host interface IP is listed
    char chHumanReadableName[64];
    char chModel[64];
    char chMac[64];
    uint32_t nLinkSpeed; // Mbit/s; 1000 when no adapter was found
    uint32_t nIp;
    uint32_t nMask;
    uint32_t nGateway;
} OXA_STRUCT_DEVICE_NETWORK;

constexpr unsigned int OXA_USB_PORT_SIGNATURES = 16;

// The host controller of a USB device.
typedef struct _OXA_STRUCT_USB_CONTROLLER_ {
    int32_t nControllerIndex;
    char chDescription[64];
    char chVendorId[64];  // "0x%X"
    char chDeviceId[64];  // "0x%X"; identifies the controller between passes
    char chSubSystemId[64];
    char chRevision[64];
    uint8_t chPortSignatures[OXA_USB_PORT_SIGNATURES][4];
} OXA_STRUCT_USB_CONTROLLER;

// One found device (Qt meta type "OXA_STRUCT_DEVICE_INFO").
typedef struct _OXA_STRUCT_DEVICE_INFO_ {
    int32_t nDeviceID; // transport's id base plus a running number; 0 if never enumerated
    int32_t nDeviceState; // an _OXA_DEV_STATE_ value
    OXA_STRUCT_CAMERA_INFO stCameraInfo;
    OXA_STRUCT_DEVICE_NETWORK stDeviceNetwork;
    OXA_STRUCT_USB_CONTROLLER stUsbController;
    OXA_STRUCT_GENTL_INTERFACE stGenTLInterface;
    uint8_t bRemote; // 1: added by address
    unsigned char chReserved[16];
} OXA_STRUCT_DEVICE_INFO;

constexpr unsigned int OXA_NETWORK_MAX_IP = 16;

typedef struct _OXA_STRUCT_NETWORK_IP_ {
    uint32_t nIp;
    uint32_t nMask;
    uint32_t nGateway;
} OXA_STRUCT_NETWORK_IP;

// One host network adapter (Qt meta type "OXA_NETWORK").
typedef struct _OXA_NETWORK_ {
    int32_t NetId; // base 80000 plus a running number, keyed by the MAC text
    char chHumanReadableName[64];
    char chModel[64];
    char chMac[64]; // upper-case hex byte pairs joined by "-"
    uint32_t nLinkSpeed;
    uint32_t ipNum; // valid entries of stIp, at most 16
    OXA_STRUCT_NETWORK_IP stIp[OXA_NETWORK_MAX_IP];
} OXA_NETWORK;

// Record of adapter, USB host controller and GenTL interface events.
typedef struct _OXA_STRUCT_NETWORK_EVENT_ {
    uint32_t nKind; // adapter: the enumerator's transport flags; 4 USB controller; 16 GenTL interface
    union {
        OXA_NETWORK stNetwork;
        OXA_STRUCT_USB_CONTROLLER stUsbController;
        OXA_STRUCT_GENTL_INTERFACE stGenTLInterface;
    } Record;
} OXA_STRUCT_NETWORK_EVENT;


static_assert(offsetof(OXA_STRUCT_DEVICE_INFO, stCameraInfo) == 8, "id and state before the camera record");
static_assert(offsetof(OXA_STRUCT_DEVICE_INFO, stDeviceNetwork) == 608, "adapter part after the camera record");
static_assert(offsetof(OXA_STRUCT_DEVICE_NETWORK, nLinkSpeed) == 196 && sizeof(OXA_STRUCT_DEVICE_NETWORK) == 212,
              "device network part: found flag, three texts, speed, address, mask, gateway");
static_assert(offsetof(OXA_STRUCT_USB_CONTROLLER, chPortSignatures) == 324, "sixteen port signatures last");
static_assert(offsetof(OXA_NETWORK, stIp) == 204 && sizeof(OXA_NETWORK) == 204 + 16 * 12,
              "adapter record: id, three texts, speed, count, sixteen addresses");
static_assert(offsetof(OXA_STRUCT_NETWORK_EVENT, Record) == 4,
              "event record: kind word, then the record");
