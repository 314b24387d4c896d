#include "CommandLine.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace camsim {

namespace {
// Frames must fit the host's receive buffers (the stream's payload size).
constexpr uint32_t kMaxJpegBytes = 64u << 20;
// A script's run: long enough to start its runner, short enough for a camera.
constexpr uint32_t kMinScriptTimeMs = 10;
constexpr uint32_t kMaxScriptTimeMs = 60000;

bool toPort(const QString& text, uint16_t* port, bool allowZero)
{
    bool ok = false;
    uint value = text.toUInt(&ok);
    if (!ok || value > 65535 || (value == 0 && !allowZero))
        return false;
    *port = uint16_t(value);
    return true;
}
} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    CommandLine result;
    CameraOptions& o = result.options;
    QCommandLineParser p;
    p.setApplicationDescription("Simulated smart camera: serves the device protocol (GVCP, device files, "
                                "result stream, events, firmware upgrade) until interrupted.");
    QCommandLineOption help({"h", "help"}, "Show this help.");
    QCommandLineOption bind("bind", "IPv4 address the camera answers on.", "address",
                            QString::fromStdString(o.bindAddress));
    QCommandLineOption serial("serial", "Serial number (at most 16 bytes).", "text", QString::fromStdString(o.serial));
    QCommandLineOption model("model", "Model name.", "text", QString::fromStdString(o.model));
    QCommandLineOption series("series", "Product series the camera claims in \"DeviceSeries\" (letters, digits "
                                        "and _; empty: no such feature).",
                              "name", QString::fromStdString(o.deviceSeries));
    QCommandLineOption user("user", "User name the login must give.", "name", QString::fromStdString(o.userName));
    QCommandLineOption password("password", "Login password the camera starts with (a password changed on the "
                                            "camera and kept in the state folder wins).",
                                "text", QString::fromStdString(o.password));
    QCommandLineOption port("port", "GVCP control port.", "port", QString::number(o.gvcpPort));
    QCommandLineOption secondPort("second-port", "Second control channel port (0: none, and no file-based upgrade).", "port",
                                  QString::number(o.secondGvcpPort));
    QCommandLineOption upgradePort("upgrade-port", "Firmware upgrade port.", "port", QString::number(o.upgradePort));
    QCommandLineOption filePort("file-port", "Device-file TCP port (0: system chosen).", "port",
                                QString::number(o.fileChannelPort));
    QCommandLineOption heartbeat("heartbeat-timeout", "Initial heartbeat timeout in ms.", "ms",
                                 QString::number(o.heartbeatTimeoutMs));
    QCommandLineOption images("images", "Folder of images to stream (default: a generated set).", "folder");
    QCommandLineOption state("state", "Folder that keeps the camera's files across restarts (default: a "
                                      "temporary folder).",
                             "folder");
    QCommandLineOption fps("fps", "Result frames per second while running.", "rate", QString::number(o.frameRate));
    QCommandLineOption jpegBytes("jpeg-bytes", "Size every streamed JPEG is padded to (0: as encoded).", "bytes",
                                 QString::number(o.jpegBytes));
    QCommandLineOption imageSize("image-size", "Size of the generated pictures.", "WxH",
                                 QString("%1x%2").arg(o.imageWidth).arg(o.imageHeight));
    QCommandLineOption resultItems("result-items",
                                   "Result parameters each frame carries at least (numbered ones fill up).", "count",
                                   QString::number(o.resultItems));
    QCommandLineOption drop("drop", "Fault: share (0..1) of GVCP datagrams to ignore.", "share", "0");
    QCommandLineOption silent("silent", "Fault: answer nothing on the control channels.");
    QCommandLineOption endlessPending("endless-pending",
                                      "Fault: every command on the first control channel gets a pending "
                                      "acknowledge and never its answer (the second channel answers).");
    QCommandLineOption closeStream("close-stream", "Fault: close the result stream in the middle of every 10th frame (the camera then connects again).");
    QCommandLineOption corruptHeader("corrupt-header", "Fault: send every 10th frame as a lone header with a broken magic.");
    QCommandLineOption schemeCapacity("scheme-capacity", "Schemes the camera's scheme store holds.", "count",
                                      QString::number(o.schemeCapacity));
    QCommandLineOption scriptTime("script-time",
                                  "Wall-clock bound of one run of a script tool in ms: a run past it is "
                                  "killed and NG.",
                                  "ms", QString::number(o.scriptTimeLimitMs));
    QCommandLineOption stallScheme("stall-scheme-operation",
                                   "Fault: scheme operations (load, save, copy, ...) stop halfway.");
    QCommandLineOption failScheme("fail-scheme-operation",
                                  "Fault: the next long scheme operation fails with this device code "
                                  "(e.g. 0xA000A00F: switching and going back both failed).",
                                  "code", "0");
    p.addOptions({help, bind, serial, model, series, user, password, port, secondPort, upgradePort, filePort,
                  heartbeat, images, state, fps, jpegBytes, imageSize, resultItems, drop, silent, endlessPending, closeStream,
                  corruptHeader, schemeCapacity, scriptTime, stallScheme, failScheme});
    result.helpText = p.helpText();

    if (!p.parse(arguments)) {
        result.error = p.errorText();
        return result;
    }
    if (!p.positionalArguments().isEmpty()) {
        result.error = "unexpected argument: " + p.positionalArguments().first();
        return result;
    }
    result.helpWanted = p.isSet(help);

    o.bindAddress = p.value(bind).toStdString();
    o.bindAddressForced = p.isSet(bind);
    o.serial = p.value(serial).toStdString();
    o.model = p.value(model).toStdString();
    o.deviceSeries = p.value(series).toStdString();
    o.userName = p.value(user).toStdString();
    o.password = p.value(password).toStdString();
    o.imageFolder = p.value(images).toStdString();
    o.stateFolder = p.value(state).toStdString();
    if (o.serial.empty() || o.serial.size() > 16) {
        result.error = "--serial must have 1 to 16 bytes";
        return result;
    }
    // The name becomes an enumeration entry of the description.
    if (o.deviceSeries.size() > 32 || !QRegularExpression("^[A-Za-z0-9_]*$").match(p.value(series)).hasMatch()) {
        result.error = "--series must be at most 32 letters, digits or _";
        return result;
    }
    if (o.userName.size() > 16) {
        result.error = "--user must have at most 16 bytes";
        return result;
    }
    if (!toPort(p.value(port), &o.gvcpPort, false) || !toPort(p.value(secondPort), &o.secondGvcpPort, true)
        || !toPort(p.value(upgradePort), &o.upgradePort, false) || !toPort(p.value(filePort), &o.fileChannelPort, true)) {
        result.error = "a port must be a number from 1 to 65535 (0 where allowed)";
        return result;
    }
    bool ok = false;
    o.heartbeatTimeoutMs = p.value(heartbeat).toUInt(&ok);
    if (!ok || o.heartbeatTimeoutMs < 100) {
        result.error = "--heartbeat-timeout must be at least 100 ms";
        return result;
    }
    o.frameRate = p.value(fps).toDouble(&ok);
    if (!ok || o.frameRate <= 0.0 || o.frameRate > 1000.0) {
        result.error = "--fps must be above 0 and at most 1000";
        return result;
    }
    o.jpegBytes = p.value(jpegBytes).toUInt(&ok);
    if (!ok || o.jpegBytes > kMaxJpegBytes) {
        result.error = QString("--jpeg-bytes must be a number of bytes up to %1").arg(kMaxJpegBytes);
        return result;
    }
    const QStringList size = p.value(imageSize).split('x');
    bool widthOk = false, heightOk = false;
    if (size.size() == 2) {
        o.imageWidth = size[0].toUInt(&widthOk);
        o.imageHeight = size[1].toUInt(&heightOk);
    }
    if (!widthOk || !heightOk || o.imageWidth < 64 || o.imageHeight < 48 || o.imageWidth > 8192
        || o.imageHeight > 8192) {
        result.error = "--image-size must be WxH from 64x48 to 8192x8192";
        return result;
    }
    o.resultItems = p.value(resultItems).toInt(&ok);
    if (!ok || o.resultItems < 0 || o.resultItems > 10000) {
        result.error = "--result-items must be from 0 to 10000";
        return result;
    }
    o.faults.dropShare = p.value(drop).toDouble(&ok);
    if (!ok || o.faults.dropShare < 0.0 || o.faults.dropShare > 1.0) {
        result.error = "--drop must be a share from 0 to 1";
        return result;
    }
    o.schemeCapacity = p.value(schemeCapacity).toUInt(&ok);
    if (!ok || o.schemeCapacity < 1 || o.schemeCapacity > 1000) {
        result.error = "--scheme-capacity must be from 1 to 1000";
        return result;
    }
    o.scriptTimeLimitMs = p.value(scriptTime).toUInt(&ok);
    if (!ok || o.scriptTimeLimitMs < kMinScriptTimeMs || o.scriptTimeLimitMs > kMaxScriptTimeMs) {
        result.error = QString("--script-time must be from %1 to %2 ms").arg(kMinScriptTimeMs).arg(kMaxScriptTimeMs);
        return result;
    }
    o.faults.stallSchemeOperation = p.isSet(stallScheme);
    o.faults.failSchemeOperation = p.value(failScheme).toUInt(&ok, 0);
    if (!ok) {
        result.error = "--fail-scheme-operation must be a 32-bit code (decimal or 0x...)";
        return result;
    }
    o.faults.silent = p.isSet(silent);
    o.faults.endlessPendingOnFirstChannel = p.isSet(endlessPending);
    o.faults.closeStreamMidFrame = p.isSet(closeStream);
    o.faults.corruptFrameHeader = p.isSet(corruptHeader);
    return result;
}

} // namespace camsim
