#pragma once
// Helpers of the connection suites: a ping stand-in first on PATH, a
// translator that marks the texts of one context, and records of cameras.
#include <QByteArray>
#include <QStringList>
#include <QTranslator>

#include "OxaDeviceInfo.h"
#include "lotqr/testsupport/TempDir.h"

namespace lotqr::connection::test {

// While it lives, "ping" on PATH is a script that answers (exit status 0)
// only for the addresses it was told, after an optional delay, and notes
// every address it was asked for. It sends nothing anywhere.
class PingStub {
public:
    PingStub();
    ~PingStub();
    PingStub(const PingStub&) = delete;
    PingStub& operator=(const PingStub&) = delete;

    void Answer(const QString& address);
    void SetDelaySeconds(double seconds);
    QStringList Pinged() const;

private:
    lotqr::test::TempDir m_dir;
    QByteArray m_oldPath;
};

// Translates every text of `context` to "[zh] " + source.
class MarkingTranslator : public QTranslator {
public:
    explicit MarkingTranslator(const char* context) : m_context(context) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int n = -1) const override;

private:
    QByteArray m_context;
};

// A vision-sensor camera record as device enumeration hands it over.
OXA_STRUCT_DEVICE_INFO CameraRecord(int deviceId, const char* serial, const char* userName = "",
                                    const char* model = "SC-2000");

} // namespace lotqr::connection::test
