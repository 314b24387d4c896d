#include "OxaLog.h"
void Caller(int count) { LOTQR_LOG(oxalog::Info, "count %d", count); }
