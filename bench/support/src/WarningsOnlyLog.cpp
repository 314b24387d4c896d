#include "benchsupport/WarningsOnlyLog.h"

#include <cstdio>
#include <memory>

#include "OxaLog.h"

namespace benchsupport {

namespace {

class WarningsOnly : public oxalog::Sink {
public:
    void Write(int level, const char* module, const char* message) override
    {
        std::fprintf(stderr, "%s %s\n", module, message);
    }
    bool Wants(int level) const override { return level >= oxalog::Warn; }
    int SetConfigureFile(const char*) override { return oxalog::kNotSupported; }
    int DataBaseFind(const OXA_LOG_QUERY*, OXA_LOG_RESULT*) override { return oxalog::kNotSupported; }
};

} // namespace

void KeepLogWarningsOnly() { oxalog::SetSink(std::make_shared<WarningsOnly>()); }

} // namespace benchsupport
