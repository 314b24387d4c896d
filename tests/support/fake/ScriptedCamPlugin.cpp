// Factory plugin of the scripted camera interface (lotqr/testsupport/ScriptedCamera.h).
#include "OxaPluginEntry.h"
#include "lotqr/testsupport/ScriptedCamera.h"

OXA_DEFINE_PLUGIN(lotqr::test::ScriptedCamera, "ScriptedCam", OXA_INTERFACE_CAMERA)
