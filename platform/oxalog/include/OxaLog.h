#pragma once
// Log library front end. Every component writes its log lines through
// OXA_LOG_Format; where they end up is decided by the installed sink
// (stderr until the logger plugin is installed in its place).
#include <memory>
#include <string>

struct OXA_LOG_QUERY;
struct OXA_LOG_RESULT;

#if defined(__GNUC__)
#define OXA_LOG_PRINTF(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))
#else
#define OXA_LOG_PRINTF(fmtIndex, firstArg)
#endif

// Levels 1..6: trace, debug, info, warn, error, fatal. Returns 0, or -1 for a
// level outside that range or a null format (nothing is written then).
int OXA_LOG_Format(int level, const char* module, const char* format, ...) OXA_LOG_PRINTF(3, 4);
// Hands the log configuration file to the sink. With the stderr default in
// place it first puts the interface factory's logger (id 5) there, when the
// factory and its log plugin are present. Returns the sink's code.
int OXA_LOG_SetConfigureFile(const char* path);
// Log-history query, answered by the sink (not supported by stderr).
int OXA_LOG_DataBaseFind(const OXA_LOG_QUERY* query, OXA_LOG_RESULT* result);

namespace oxalog {

enum Level { Trace = 1, Debug = 2, Info = 3, Warn = 4, Error = 5, Fatal = 6 };

// The module name of the main program and the device control plugin.
inline constexpr const char* kModule = "LOTQR";
// Code returned by queries the installed sink cannot answer.
inline constexpr int kNotSupported = static_cast<int>(0x90005000u);

class Sink {
public:
    virtual ~Sink() = default;
    virtual void Write(int level, const char* module, const char* message) = 0;
    // Whether a line of `level` is kept (the front end formats none that is not), asked once
    // per level when the sink is installed; keeps every level unless the sink says otherwise.
    virtual bool Wants(int /*level*/) const { return true; }
    virtual int SetConfigureFile(const char* path) = 0;
    virtual int DataBaseFind(const OXA_LOG_QUERY* query, OXA_LOG_RESULT* result) = 0;
};

// Replaces the sink for all later calls; null restores the stderr sink.
// Calls already running finish on the sink they started with.
void SetSink(std::shared_ptr<Sink> sink);
std::shared_ptr<Sink> CurrentSink();
// Whether the current sink keeps lines of `level`: lets a caller skip
// working out arguments for a line nobody keeps.
bool Enabled(int level);

// "Class::Method" from a compiler function signature (__PRETTY_FUNCTION__).
std::string CallerName(const char* prettyFunction);

} // namespace oxalog

// The house form of a log line: "<line>\t<Class::Method>," then the message.
// Neither the caller's name nor the arguments are worked out for a level the
// sink does not keep.
#define LOTQR_LOG(level, fmt, ...) LOTQR_LOG_MODULE(oxalog::kModule, level, fmt, ##__VA_ARGS__)

// The house form for a library that logs under a module name of its own.
#define LOTQR_LOG_MODULE(module, level, fmt, ...)                                          \
    (oxalog::Enabled(level)                                                                \
         ? OXA_LOG_Format((level), (module), "<%d>\t<%s>," fmt, __LINE__,                   \
                          oxalog::CallerName(__PRETTY_FUNCTION__).c_str(), ##__VA_ARGS__) \
         : 0)
