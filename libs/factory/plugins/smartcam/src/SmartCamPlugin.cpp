// The plugin's two entries: registers CSmartCamera for the camera interface.
#include "CSmartCamera.h"
#include "OxaPluginEntry.h"

OXA_DEFINE_PLUGIN(CSmartCamera, "OxaCamSmart", OXA_INTERFACE_CAMERA)
