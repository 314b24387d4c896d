#include "lotqr/testsupport/LogCapture.h"

#include <mutex>

#include "OxaLog.h"

namespace lotqr::test {

class LogCapture::Sink : public oxalog::Sink {
public:
    void Write(int level, const char*, const char* message) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines << qMakePair(level, QString::fromUtf8(message ? message : ""));
    }
    int SetConfigureFile(const char*) override { return 0; }
    int DataBaseFind(const OXA_LOG_QUERY*, OXA_LOG_RESULT*) override { return oxalog::kNotSupported; }

    mutable std::mutex mutex;
    QList<QPair<int, QString>> lines;
};

LogCapture::LogCapture() : m_sink(std::make_shared<Sink>()), m_previous(oxalog::CurrentSink())
{
    oxalog::SetSink(m_sink);
}

LogCapture::~LogCapture()
{
    oxalog::SetSink(m_previous);
}

int LogCapture::Count(int level, const QString& text) const
{
    std::lock_guard<std::mutex> lock(m_sink->mutex);
    int count = 0;
    for (const auto& line : m_sink->lines)
        count += line.first == level && line.second.contains(text) ? 1 : 0;
    return count;
}

} // namespace lotqr::test
