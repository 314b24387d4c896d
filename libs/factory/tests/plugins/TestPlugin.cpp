// One source for the factory's test plugins; each build sets the name, the
// interface id and the fault it carries:
//   TEST_PLUGIN_NAME, TEST_PLUGIN_ID                   (always)
//   TEST_PLUGIN_REVISION                                a record version of 1.0.x
//   TEST_PLUGIN_NO_DEINIT                               no OXA_Plugin_DeInit entry
//   TEST_PLUGIN_NULL_CREATE                             registers without Create
//   TEST_PLUGIN_CREATE_FAILS                            Create returns null
//   TEST_PLUGIN_REGISTER_TWICE                          registers its record twice
#include "OxaPluginEntry.h"

#include <atomic>

#ifndef TEST_PLUGIN_REVISION
#define TEST_PLUGIN_REVISION 0
#endif

namespace {

std::atomic<int> g_live{0};
std::atomic<int> g_deinits{0};

class TestObject : public CInterface {
public:
    TestObject() { ++g_live; }
    ~TestObject() override { --g_live; }
    const char* GetInterfaceName() override { return TEST_PLUGIN_NAME; }
};

CInterface* Create()
{
#ifdef TEST_PLUGIN_CREATE_FAILS
    return nullptr;
#else
    return oxaplugin::Create<TestObject>();
#endif
}

} // namespace

extern "C" OXA_API_EXPORT int TestPlugin_LiveObjects() { return g_live; }
extern "C" OXA_API_EXPORT int TestPlugin_DeInitCalls() { return g_deinits; }

extern "C" OXA_API_EXPORT int OXA_Plugin_Init(const OXA_PLUGIN_HOST* host)
{
    OXA_PLUGIN_INFO info = {TEST_PLUGIN_NAME, 1, 0, TEST_PLUGIN_REVISION, TEST_PLUGIN_ID, &Create, &oxaplugin::Destroy};
#ifdef TEST_PLUGIN_NULL_CREATE
    info.Create = nullptr;
#endif
#ifdef TEST_PLUGIN_REGISTER_TWICE
    host->Register(&info, host->pContext);
#endif
    return host->Register(&info, host->pContext);
}

#ifndef TEST_PLUGIN_NO_DEINIT
extern "C" OXA_API_EXPORT int OXA_Plugin_DeInit()
{
    ++g_deinits;
    return 0;
}
#endif
