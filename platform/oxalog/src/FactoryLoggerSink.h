#pragma once
#include <memory>

#include "OxaLog.h"

class CInterface;
class OxaLogger;

namespace oxalog {

// Forwards every call to the logger the interface factory makes for
// interface id 5. The factory library is looked up at run time, so the
// front end never needs it to link.
class FactoryLoggerSink final : public Sink {
public:
    using ReleaseFn = int (*)(CInterface*);

    // Null when the factory library or its logger plugin is not there.
    static std::shared_ptr<FactoryLoggerSink> Create();
    // Takes the logger over; release gives it back to the factory.
    FactoryLoggerSink(OxaLogger* logger, ReleaseFn release) : m_logger(logger), m_release(release) {}
    ~FactoryLoggerSink() override;
    FactoryLoggerSink(const FactoryLoggerSink&) = delete;
    FactoryLoggerSink& operator=(const FactoryLoggerSink&) = delete;

    void Write(int level, const char* module, const char* message) override;
    int SetConfigureFile(const char* path) override;
    int DataBaseFind(const OXA_LOG_QUERY* query, OXA_LOG_RESULT* result) override;

private:
    OxaLogger* const m_logger;
    const ReleaseFn m_release;
};

} // namespace oxalog
