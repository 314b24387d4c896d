#include "OxaLog.h"
void Caller(const char* name) { LOTQR_LOG(oxalog::Info, "count %d", name); }
