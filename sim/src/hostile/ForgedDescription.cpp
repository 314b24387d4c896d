#include "hostile/ForgedDescription.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <unzip.h>

#include "device/ZipWriter.h"
#include "net/Socket.h"
#include "protocol/Bootstrap.h"
#include "protocol/GvcpProtocol.h"

namespace camsim::hostile {
namespace {

constexpr uint16_t kChunk = 1024;
constexpr int kTries = 5;
constexpr int kAnswerWaitMs = 500;
constexpr size_t kBombBytes = size_t{40} << 20;
constexpr size_t kFloodBytes = size_t{15} << 20; // within the 16 MiB a description may unpack to

void fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

// One READMEM of the honest camera, retried a few times.
bool readMemory(net::UdpSocket& socket, const net::Endpoint& camera, uint32_t address, uint16_t count,
                uint16_t requestId, wire::Bytes& out)
{
    wire::Bytes command;
    wire::Writer w(command);
    w.u8(gvcp::kKey);
    w.u8(gvcp::kFlagAckRequired);
    w.u16(gvcp::ReadMemCmd);
    w.u16(8);
    w.u16(requestId);
    w.u32(address);
    w.u16(0);
    w.u16(count);
    uint8_t answer[gvcp::kMaxDatagram];
    for (int attempt = 0; attempt < kTries; ++attempt) {
        socket.sendTo(camera, command.data(), command.size());
        const long n = socket.receive(answer, sizeof answer, nullptr, nullptr, kAnswerWaitMs);
        if (n < long(gvcp::kHeaderSize + 4) || wire::getU16(answer) != gvcp::Success
            || wire::getU16(answer + 6) != requestId)
            continue;
        out.insert(out.end(), answer + gvcp::kHeaderSize + 4, answer + n);
        return true;
    }
    return false;
}

bool unzipFirst(const wire::Bytes& archive, const std::string& scratchFolder, std::string& text)
{
    const std::string path = scratchFolder + "/honest-description.zip";
    {
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(archive.data()), std::streamsize(archive.size()));
    }
    unzFile zip = unzOpen64(path.c_str());
    if (!zip)
        return false;
    bool ok = unzGoToFirstFile(zip) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK;
    char buffer[16384];
    for (int n = 0; ok && (n = unzReadCurrentFile(zip, buffer, sizeof buffer)) != 0;) {
        if (n < 0)
            ok = false;
        else
            text.append(buffer, size_t(n));
    }
    unzCloseCurrentFile(zip);
    unzClose(zip);
    std::remove(path.c_str());
    return ok;
}

std::string insertBeforeEnd(const std::string& xml, const std::string& nodes)
{
    const std::string end = "</RegisterDescription>";
    const size_t at = xml.rfind(end);
    return at == std::string::npos ? xml : xml.substr(0, at) + nodes + xml.substr(at);
}

std::string forgedText(Misbehaviour m, const std::string& xml)
{
    switch (m) {
    case Misbehaviour::MalformedDescription:
        return xml.substr(0, xml.size() / 2) + "<Integer Name=\"Cut\"><pValue>";
    case Misbehaviour::CyclicDescription:
        // Each is available only when the other is: a loop no load check sees,
        // met only when a client reads one of them.
        return insertBeforeEnd(xml, std::string("<Integer Name=\"") + kHostileLoopFeature
                                        + "\"><pIsAvailable>HostileLoopB</pIsAvailable><Value>1</Value></Integer>"
                                          "<Integer Name=\"HostileLoopB\"><pIsAvailable>"
                                        + kHostileLoopFeature + "</pIsAvailable><Value>1</Value></Integer>\n");
    case Misbehaviour::HugeRegisterDescription:
        return insertBeforeEnd(xml, std::string("<StringReg Name=\"") + kHostileHugeTextFeature
                                        + "\"><Address>0x0</Address><Length>0x7FFFFFF0</Length>"
                                          "<AccessMode>RO</AccessMode><pPort>Device</pPort></StringReg>\n");
    case Misbehaviour::DescriptionElementFlood: {
        std::string filler;
        filler.reserve(kFloodBytes);
        while (filler.size() < kFloodBytes)
            filler += "<f/>";
        return insertBeforeEnd(xml, filler);
    }
    case Misbehaviour::DescriptionZipBomb: {
        // Empty elements the loader would turn into a node each.
        std::string filler;
        filler.reserve(kBombBytes);
        while (filler.size() < kBombBytes)
            filler += "<HostileFiller/>";
        return insertBeforeEnd(xml, filler);
    }
    default:
        return {};
    }
}

} // namespace

bool fetchDescription(uint32_t honestIp, uint16_t port, const std::string& scratchFolder, std::string& xml,
                      std::string* error)
{
    net::UdpSocket socket;
    if (!socket.bind(0, 0, false, error))
        return false;
    const net::Endpoint camera {honestIp, port};
    uint16_t requestId = 1;
    wire::Bytes url;
    if (!readMemory(socket, camera, reg::FirstUrl, reg::UrlSize, requestId++, url)) {
        fail(error, "honest camera: no First URL");
        return false;
    }
    char name[128] = {};
    unsigned address = 0, length = 0;
    const std::string text(url.begin(), url.end());
    if (std::sscanf(text.c_str(), "Local:%127[^;];%x;%x", name, &address, &length) != 3 || length == 0) {
        fail(error, "honest camera: unreadable First URL '" + text + "'");
        return false;
    }
    wire::Bytes archive;
    for (uint32_t done = 0; done < length; done += kChunk)
        if (!readMemory(socket, camera, address + done, uint16_t(std::min<uint32_t>(kChunk, (length - done + 3) & ~3u)),
                        requestId++, archive)) {
            fail(error, "honest camera: description unreadable");
            return false;
        }
    archive.resize(length);
    if (!unzipFirst(archive, scratchFolder, xml)) {
        fail(error, "honest camera: description archive unreadable");
        return false;
    }
    return true;
}

std::vector<uint8_t> forgeDescription(Misbehaviour m, const std::string& honestXml, const std::string& scratchFolder)
{
    const std::string text = forgedText(m, honestXml);
    if (text.empty())
        return {};
    return zipSingleFile(scratchFolder + "/forged-description.zip", "HostileCamera.xml", text);
}

std::string forgedUrl(size_t length)
{
    char url[128];
    std::snprintf(url, sizeof url, "Local:HostileCamera.zip;%x;%zx", kForgedAddress, length);
    return url;
}

} // namespace camsim::hostile
