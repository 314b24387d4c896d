// A factory plugin whose object is no camera interface, under an interface
// id nothing else offers: callers that cast what the factory made must
// refuse it.
#include "CInterface.h"
#include "OxaPluginEntry.h"
#include "lotqr/testsupport/ScriptedCamera.h"

namespace {

class NotACamera : public CInterface {
public:
    const char* GetInterfaceName() override { return "NotACamera"; }
};

} // namespace

OXA_DEFINE_PLUGIN(NotACamera, "NotACamera", lotqr::test::kNotACameraInterfaceId)
