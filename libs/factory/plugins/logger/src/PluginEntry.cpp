// The plugin's two entries: registers LogCxx as "Log4CxxPlugin" 1.0.0 for
// the logger interface.
#include "LogCxx.h"
#include "OxaPluginEntry.h"

OXA_DEFINE_PLUGIN(logplugin::LogCxx, "Log4CxxPlugin", OXA_INTERFACE_LOGGER)
