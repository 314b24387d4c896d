#pragma once
// Collects the log lines written through the log library while it lives.
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

namespace oxalog {
class Sink;
}

namespace lotqr::test {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    // Lines at `level` that contain `text`.
    int Count(int level, const QString& text) const;

private:
    class Sink;
    std::shared_ptr<Sink> m_sink;
    std::shared_ptr<oxalog::Sink> m_previous;
};

} // namespace lotqr::test
