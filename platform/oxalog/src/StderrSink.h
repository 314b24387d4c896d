#pragma once
#include "OxaLog.h"

namespace oxalog {

// Writes lines at or above a threshold to stderr; the threshold comes from
// the LOTQR_LOG_LEVEL environment variable (1..6, default 3).
class StderrSink final : public Sink {
public:
    StderrSink();
    void Write(int level, const char* module, const char* message) override;
    bool Wants(int level) const override { return level >= m_threshold; }
    int SetConfigureFile(const char* path) override;
    int DataBaseFind(const OXA_LOG_QUERY* query, OXA_LOG_RESULT* result) override;

private:
    int m_threshold;
};

} // namespace oxalog
