#pragma once
// Interface factory: creates interface objects by id from the plugins found
// in the "Plugins" folder of the application directory, and the records a
// plugin registers itself with.
#include "CInterface.h"

#if defined(__GNUC__)
#define OXA_API_EXPORT __attribute__((visibility("default")))
#else
#define OXA_API_EXPORT
#endif

// Interface ids.
constexpr int OXA_INTERFACE_CAMERA = 2; // CCamInterface, plugin "OxaCamSmart"
constexpr int OXA_INTERFACE_LOGGER = 5; // OxaLogger, plugin "Log4CxxPlugin"

// Result codes of the factory and of the plugin entries.
constexpr int OXA_E_PLUGIN_PARAMETER = static_cast<int>(0x90008001u); // null out pointer, host, Register or object
constexpr int OXA_E_PLUGIN_NO_FACTORY = static_cast<int>(0x90008002u); // the factory object does not exist
constexpr int OXA_E_PLUGIN_VERSION = static_cast<int>(0x90008004u); // record version other than 1.0.0
constexpr int OXA_E_PLUGIN_ENTRY = static_cast<int>(0x90008005u); // OXA_Plugin_Init or OXA_Plugin_DeInit missing
constexpr int OXA_E_PLUGIN_LOAD = static_cast<int>(0x90008006u); // empty path, or the library cannot be loaded
constexpr int OXA_E_PLUGIN_EXISTS = static_cast<int>(0x90008007u); // library already loaded, or name already registered
constexpr int OXA_E_PLUGIN_NONE_LOADED = static_cast<int>(0x90008008u); // no plugin file, or none loaded and registered
// Shared with the camera interface block.
constexpr int OXA_E_PLUGIN_RECORD = static_cast<int>(0x90006001u); // null name/Create/Destroy, or null context
constexpr int OXA_E_PLUGIN_NO_CREATOR = static_cast<int>(0x90006002u); // no plugin serves the id, or Create failed

// The only record version the factory accepts.
constexpr int OXA_PLUGIN_VERSION_MAJOR = 1;
constexpr int OXA_PLUGIN_VERSION_MINOR = 0;
constexpr int OXA_PLUGIN_VERSION_REVISION = 0;

typedef CInterface* (*OXA_PLUGIN_CREATE_FN)();
typedef int (*OXA_PLUGIN_DESTROY_FN)(void* object);

// Filled by a plugin (may live on its stack; the factory copies it).
typedef struct OXA_PLUGIN_INFO {
    const char* pName; // must stay valid while the plugin library is loaded
    int nMajor;
    int nMinor;
    int nRevision;
    int nInterfaceId;
    OXA_PLUGIN_CREATE_FN Create;   // new object, or null when memory runs out
    OXA_PLUGIN_DESTROY_FN Destroy; // kept by the factory, never called by it
} OXA_PLUGIN_INFO;

typedef int (*OXA_PLUGIN_REGISTER_FN)(const OXA_PLUGIN_INFO* info, void* context);

// Built by the factory and passed to each plugin's init entry.
typedef struct OXA_PLUGIN_HOST {
    void* pContext;                  // passed back unchanged to Register
    OXA_PLUGIN_REGISTER_FN Register;
} OXA_PLUGIN_HOST;

// Entries every plugin library exports by name.
typedef int (*OXA_PLUGIN_INIT_FN)(const OXA_PLUGIN_HOST* host);
typedef int (*OXA_PLUGIN_DEINIT_FN)();
constexpr const char* OXA_PLUGIN_INIT_ENTRY = "OXA_Plugin_Init";
constexpr const char* OXA_PLUGIN_DEINIT_ENTRY = "OXA_Plugin_DeInit";

extern "C" {
// Creates one object of the interface; on 0 *ppInterface holds it and the
// caller owns it until OxaReleaseInstance.
OXA_API_EXPORT int OxaCreateInstance(int nInterfaceId, CInterface** ppInterface);
// Destroys the object through its virtual destructor; null is ignored. Always 0.
OXA_API_EXPORT int OxaReleaseInstance(CInterface* pInterface);
}
