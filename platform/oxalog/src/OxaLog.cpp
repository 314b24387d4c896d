#include "OxaLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "FactoryLoggerSink.h"
#include "StderrSink.h"

namespace oxalog {
namespace {

// One bit per level the sink keeps, asked when it is installed: Enabled()
// runs before every line and on hot paths, so it reads them without a lock.
unsigned WantedLevels(const Sink& sink)
{
    unsigned wanted = 0;
    for (int level = Trace; level <= Fatal; ++level)
        if (sink.Wants(level))
            wanted |= 1u << level;
    return wanted;
}

struct SinkSlot {
    std::mutex mutex;
    std::shared_ptr<Sink> sink = std::make_shared<StderrSink>();
    bool isDefault = true; // the stderr sink, not one installed by hand
    std::atomic<unsigned> wanted {WantedLevels(*sink)};

    // Under `mutex`.
    void Put(std::shared_ptr<Sink> next, bool nextIsDefault)
    {
        wanted.store(WantedLevels(*next), std::memory_order_release);
        sink = std::move(next);
        isDefault = nextIsDefault;
    }
};

// At the point of the process's end where a static slot would end, the sink
// installed is ended (the factory's logger writes out what it still holds)
// and the stderr sink takes its place for the static destructors after it.
struct SinkEnder {
    SinkSlot& slot;
    ~SinkEnder()
    {
        std::shared_ptr<Sink> ended;
        {
            std::lock_guard<std::mutex> lock(slot.mutex);
            ended = slot.sink;
            slot.Put(std::make_shared<StderrSink>(), true);
        }
        // Ended outside the lock: a logger may log while it closes.
    }
};

SinkSlot& Slot()
{
    // Made on first use and never ended: logging runs in static destructors
    // (a table of camera handles closed at exit logs each close), and a slot
    // made after such a table would otherwise end before it.
    alignas(SinkSlot) static unsigned char storage[sizeof(SinkSlot)];
    static SinkSlot* const slot = new (storage) SinkSlot;
    static const SinkEnder ender {*slot};
    return *slot;
}

// Once the log configuration is handed over, the factory's logger takes
// over from the stderr default; a sink installed by hand stays.
void InstallFactoryLoggerOverDefault()
{
    SinkSlot& slot = Slot();
    {
        std::lock_guard<std::mutex> lock(slot.mutex);
        if (!slot.isDefault)
            return;
    }
    std::shared_ptr<Sink> logger = FactoryLoggerSink::Create();
    if (!logger)
        return;
    std::lock_guard<std::mutex> lock(slot.mutex);
    if (slot.isDefault)
        slot.Put(std::move(logger), false);
}

} // namespace

void SetSink(std::shared_ptr<Sink> sink)
{
    const bool isDefault = !sink;
    if (!sink)
        sink = std::make_shared<StderrSink>();
    SinkSlot& slot = Slot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    slot.Put(std::move(sink), isDefault);
}

std::shared_ptr<Sink> CurrentSink()
{
    SinkSlot& slot = Slot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    return slot.sink;
}

bool Enabled(int level)
{
    if (level < Trace || level > Fatal)
        return CurrentSink()->Wants(level);
    return (Slot().wanted.load(std::memory_order_acquire) >> level) & 1u;
}

std::string CallerName(const char* pretty)
{
    // "int ns::Class::Method(int) const" -> "Class::Method"
    if (!pretty)
        return {};
    std::string s(pretty);
    const size_t paren = s.find('(');
    if (paren != std::string::npos)
        s.erase(paren);
    const size_t space = s.rfind(' ');
    if (space != std::string::npos)
        s.erase(0, space + 1);
    const size_t last = s.rfind("::");
    if (last == std::string::npos)
        return s;
    const size_t before = last == 0 ? std::string::npos : s.rfind("::", last - 1);
    return before == std::string::npos ? s : s.substr(before + 2);
}

} // namespace oxalog

int OXA_LOG_Format(int level, const char* module, const char* format, ...)
{
    if (level < oxalog::Trace || level > oxalog::Fatal || !format)
        return -1;
    if (!oxalog::Enabled(level))
        return 0;
    const std::shared_ptr<oxalog::Sink> sink = oxalog::CurrentSink();
    if (!sink->Wants(level))
        return 0;

    char small[512];
    std::vector<char> large;
    const char* text = small;

    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (needed < 0) {
        va_end(copy);
        return -1;
    }
    if (static_cast<size_t>(needed) >= sizeof small) {
        large.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(large.data(), large.size(), format, copy);
        text = large.data();
    }
    va_end(copy);

    sink->Write(level, module, text);
    return 0;
}

int OXA_LOG_SetConfigureFile(const char* path)
{
    oxalog::InstallFactoryLoggerOverDefault();
    return oxalog::CurrentSink()->SetConfigureFile(path);
}

int OXA_LOG_DataBaseFind(const OXA_LOG_QUERY* query, OXA_LOG_RESULT* result)
{
    return oxalog::CurrentSink()->DataBaseFind(query, result);
}
