// Records the fuzz targets' seed corpora from a simulated camera: the
// datagrams it answers with, a stretch of its result stream, its description
// (plain and zipped), its device files, the chunks of its frames, the
// commands a client sends it, and the client's own settings and login store
// as the program writes them. Run inside a network namespace:
//   scripts/fuzz-seeds
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <tinyxml2.h>

#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "ChunkLayout.h"
#include "DeviceTestSupport.h"
#include "GvcpTestClient.h"
#include "LocalLoginInfo.h"
#include "QLocalCfg.h"
#include "StreamServer.h"
#include "TqLoControl.h"
#include "camsim/SimulatedCamera.h"
#include "device/DeviceDescription.h"
#include "device/DisplayDescriptions.h"
#include "device/ZipWriter.h"

namespace {

using camsim::test::Bytes;
using camsim::test::ipv4;

constexpr const char* kCamera = "127.0.0.2";
constexpr const char* kPassword = "Seed-Pass-1";
constexpr uint16_t kGvcpPort = 3966;
constexpr uint16_t kUpgradePort = 8000;
constexpr uint32_t kFirstUrl = 0x0200;
constexpr uint32_t kControlPrivilege = 0x0A00;
constexpr uint32_t kMessagePort = 0x0B00;
constexpr uint32_t kMessageDestination = 0x0B10;
constexpr uint32_t kMessageTimeout = 0x0B14;
constexpr uint32_t kMessageRetries = 0x0B18;
constexpr uint32_t kStreamHostPort = 0x50000;
constexpr uint32_t kStreamHostIp = 0x50004;
constexpr uint32_t kAcquisitionStart = 0x60000;
constexpr uint32_t kResultChunkId = 1001;

std::string g_root;

void Save(const std::string& folder, const std::string& name, const std::string& bytes)
{
    const std::string dir = g_root + "/" + folder;
    QDir().mkpath(QString::fromStdString(dir));
    std::ofstream(dir + "/" + name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    std::printf("  %s/%s (%zu bytes)\n", folder.c_str(), name.c_str(), bytes.size());
}

void Save(const std::string& folder, const std::string& name, const Bytes& bytes)
{
    Save(folder, name, std::string(bytes.begin(), bytes.end()));
}

// The camera's answer to one command, as it arrived; the command framed as
// the camera's fuzz target reads datagrams (channel, length, bytes).
void SaveAnswer(camsim::test::GvcpTestClient& client, const std::string& name, const Bytes& command)
{
    if (auto answer = client.transact(ipv4(kCamera), kGvcpPort, command, 1000, false))
        Save("sdk/corpus/gvcp_answer", name, answer->bytes);
    Bytes framed = {0, uint8_t(command.size() >> 8), uint8_t(command.size())};
    framed.insert(framed.end(), command.begin(), command.end());
    Save("camsim/corpus/camsim_gvcp", name, framed);
}

void RecordControlChannel(camsim::test::GvcpTestClient& client)
{
    using namespace camsim::test;
    SaveAnswer(client, "discovery", commandPacket(0x11, 0x0002, client.nextId()));
    SaveAnswer(client, "read_register", readRegPacket(client.nextId(), 0x0934));
    SaveAnswer(client, "read_first_url", readMemPacket(client.nextId(), kFirstUrl, 512));
    SaveAnswer(client, "write_register", writeRegPacket(client.nextId(), 0x0938, 3000));
    SaveAnswer(client, "unaligned_read", readRegPacket(client.nextId(), 0x0935));
    SaveAnswer(client, "write_memory", writeMemPacket(client.nextId(), 0x0E8, Bytes(16, 'n')));
    SaveAnswer(client, "login", writeMemPacket(client.nextId(), kControlPrivilege, privilegeBlock("admin", md5Hex(kPassword))));
}

void RecordUpgradeReply(camsim::test::GvcpTestClient& client)
{
    const Bytes query = {0x40, 0, 0, 4, 0, 0, 0, 1}; // progress query, sequence 1
    if (client.send(ipv4(kCamera), kUpgradePort, query))
        if (auto reply = client.receive(1000))
            Save("sdk/corpus/gvcp_answer", "upgrade_reply", reply->bytes);
}

void RecordEvent(camsim::test::GvcpTestClient& client, camsim::SimulatedCamera& camera)
{
    camsim::test::GvcpTestClient sink("127.0.0.1");
    client.writeReg(kMessageDestination, ipv4("127.0.0.1"));
    client.writeReg(kMessagePort, sink.localPort());
    client.writeReg(kMessageTimeout, 50);
    client.writeReg(kMessageRetries, 0);
    // Nobody acknowledges: the camera gives up after one try.
    for (bool extended : {false, true}) {
        auto sent = std::async(std::launch::async, [&] { return camera.sendEvent("IoInputChanged", extended, "IN1=1"); });
        if (auto message = sink.receive(1000))
            Save("sdk/corpus/gvcp_answer", extended ? "event_extended" : "event", message->bytes);
        sent.wait();
    }
    client.writeReg(kMessagePort, 0);
}

// The part of a description that events, device files and chunks need:
// those categories, every node they reach, and Root listing only them.
// Small enough for a fuzz target to run it thousands of times a second.
std::string TrimmedDescription(const std::string& xml)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS)
        return {};
    tinyxml2::XMLElement* root = document.RootElement();
    std::map<std::string, tinyxml2::XMLElement*> nodes;
    for (tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
        if (const char* name = e->Attribute("Name"))
            nodes[name] = e;
    const std::set<std::string> categories = {"EventControl", "FileAccessControl", "ChunkDataControl"};
    std::vector<std::string> pending(categories.begin(), categories.end());
    for (const auto& [name, element] : nodes)
        if (name.rfind("Chunk", 0) == 0 || name.rfind("LoFile", 0) == 0 || std::string(element->Name()) == "Port")
            pending.push_back(name);
    std::set<std::string> kept = {"Root"};
    while (!pending.empty()) {
        const std::string name = pending.back();
        pending.pop_back();
        const auto found = nodes.find(name);
        if (found == nodes.end() || !kept.insert(name).second)
            continue;
        std::vector<const tinyxml2::XMLElement*> inside{found->second};
        while (!inside.empty()) {
            const tinyxml2::XMLElement* e = inside.back();
            inside.pop_back();
            if (const char* text = e->GetText())
                pending.emplace_back(text);
            for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
                inside.push_back(c);
        }
    }
    for (const auto& [name, element] : nodes)
        if (!kept.count(name))
            root->DeleteChild(element);
    tinyxml2::XMLElement* rootCategory = nodes["Root"];
    for (tinyxml2::XMLElement* f = rootCategory->FirstChildElement("pFeature"); f;) {
        tinyxml2::XMLElement* next = f->NextSiblingElement("pFeature");
        if (!f->GetText() || !categories.count(f->GetText()))
            rootCategory->DeleteChild(f);
        f = next;
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    return printer.CStr();
}

std::string RecordDescription(camsim::test::GvcpTestClient& client)
{
    const std::string xml = camsim::test::fetchDescription(client);
    const std::string trimmed = TrimmedDescription(xml);
    QTemporaryDir scratch;
    const Bytes zip = camsim::zipSingleFile(scratch.filePath(QStringLiteral("description")).toStdString(),
                                            camsim::kDescriptionFileName, trimmed);
    for (const char* folder : {"genicam/corpus/nodemap", "sdk/corpus/device_files"})
        Save(folder, "camsim_files_events_chunks.zip", zip);
    for (const char* folder : {"genicam/corpus/nodemap", "genicam/corpus/property_tree", "sdk/corpus/device_files"})
        Save(folder, "camsim_files_events_chunks.xml", trimmed);
    return xml;
}

void RecordDeviceFiles(camsim::test::GvcpTestClient& client, const std::string& xml)
{
    camsim::test::Description description(xml);
    camsim::test::DeviceFiles files(
        description, [&](uint32_t a, uint32_t n) { return client.readMem(a, n); },
        [&](uint32_t a, const Bytes& d) { return client.writeMem(a, d); }, 1024);
    if (auto errors = files.read("LoErrorCodeFile"))
        Save("sdk/corpus/error_text", "camsim.xml", *errors);
    for (const char* kind : {"blobcount", "edgefind", "coderecog", "conditionjudge"})
        if (auto display = camsim::displayDescription(kind))
            Save("control/corpus/display_description", kind, *display);
}

// Frames of a scheme with a tool of each kind: the stream as it arrived, and
// the chunk data, result JSON and chunk layout of its first frame.
void RecordStream(camsim::test::GvcpTestClient& client, camsim::SimulatedCamera& camera, const std::string& xml)
{
    using camsim::test::be32;
    camera.loadScheme(R"({"name":"Seeds","modules":[{"id":1,"kind":"image"},{"id":2,"kind":"blobcount"},)"
                      R"({"id":3,"kind":"edgefind"},{"id":4,"kind":"intensitymeasure"},{"id":5,"kind":"coderecog"}]})");
    camsim::test::StreamServer server;
    client.writeReg(kStreamHostIp, ipv4("127.0.0.1"));
    client.writeReg(kStreamHostPort, server.port());
    if (auto pending = client.transact(ipv4(kCamera), kGvcpPort,
                                       camsim::test::writeRegPacket(client.nextId(), kAcquisitionStart, 1), 1000, false))
        Save("sdk/corpus/gvcp_answer", "pending", pending->bytes);
    if (!server.accept(3000))
        return;
    Bytes stream;
    Bytes header, payload;
    for (int frame = 0; frame < 2; ++frame) {
        if (!server.read(header, 96) || !server.read(payload, be32(header.data() + 88)))
            return;
        stream.insert(stream.end(), header.begin(), header.end());
        stream.insert(stream.end(), payload.begin(), payload.end());
        if (frame == 0)
            Save("sdk/corpus/result_stream", "one_frame", stream);
    }
    Save("sdk/corpus/result_stream", "two_frames", stream);

    const uint32_t pictureSize = be32(header.data() + 52);
    const Bytes chunkData(payload.begin() + pictureSize, payload.end());
    smartcam::ChunkLayout layout;
    layout.Learn(xml.data(), int(xml.size()));
    const std::string& format = layout.DataFormat();
    std::string framed{char(format.size() >> 8), char(format.size())};
    framed += format;
    framed.append(chunkData.begin(), chunkData.end());
    Save("control/corpus/chunk_data", "camsim_frame", framed);
    auto chunks = camsim::test::chunksOf(chunkData);
    Save("control/corpus/result_json", "camsim_frame", chunks[kResultChunkId]);
}

void RecordFileChannel()
{
    using namespace camsim::test;
    // READMEM and WRITEMEM with the channel's 12-byte headers.
    auto header = [](uint16_t command, uint32_t length, uint16_t id) {
        Bytes b = {0x42, 0x01};
        append16(b, command);
        append32(b, length);
        append16(b, 0);
        append16(b, id);
        return b;
    };
    Bytes read = header(0x0084, 8, 1);
    append32(read, kFirstUrl);
    append32(read, 512);
    Save("camsim/corpus/camsim_file_channel", "read_memory", read);
    Bytes write = header(0x0086, 4 + 8, 2);
    append32(write, 0x0E8);
    write.insert(write.end(), 8, 'w');
    Save("camsim/corpus/camsim_file_channel", "write_memory", write);
    Bytes both = read;
    both.insert(both.end(), write.begin(), write.end());
    Save("camsim/corpus/camsim_file_channel", "read_then_write", both);
}

// The client's own files, as the program writes them.
void RecordClientFiles()
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    LocalLoginInfo* logins = LocalLoginInfo::GetInstance();
    logins->EnableAutoLogin(QStringLiteral("SIM0002"), QStringLiteral("camsim"));
    logins->EnableAutoLogin(QStringLiteral("SIM0003"), QStringLiteral("Seed-Pass-1"));
    logins->SaveLoginInfo();
    QFile store(LocalLoginInfo::StorePath());
    if (store.open(QIODevice::ReadOnly))
        Save("app/corpus/login_store", "two_cameras", store.readAll().toStdString());
    LocalLoginInfo::DestroyInstance();

    QLocalCfg* config = QLocalCfg::GetInstance();
    config->SetAddCameraIP(QStringLiteral("127.0.0.2"));
    config->SetStayTop(QStringLiteral("SIM0002"), true);
    config->SetStayTop(QStringLiteral("SIM0003"), true);
    config->SetCameraBindRender({{{0, 0}, QStringLiteral("SIM0002")}, {{0, 1}, QStringLiteral("SIM0003")}});
    config->SetRunMonitor(true);
    QLocalCfg::DestroyInstance();
    QFile ini(home.path() + QStringLiteral("/LOTQR/LocalConfig.ini"));
    if (ini.open(QIODevice::ReadOnly))
        Save("app/corpus/local_cfg", "two_cameras.ini", ini.readAll().toStdString());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <fuzz folder>\n", argv[0]);
        return 2;
    }
    g_root = argv[1];
    camsim::CameraOptions options;
    options.bindAddress = kCamera;
    options.serial = "SIM0002";
    options.password = kPassword;
    options.imageWidth = 64;
    options.imageHeight = 48;
    camsim::SimulatedCamera camera(options);
    std::string error;
    if (!camera.start(&error)) {
        std::fprintf(stderr, "camera: %s\n", error.c_str());
        return 1;
    }
    camsim::test::GvcpTestClient client("127.0.0.1");
    client.target(ipv4(kCamera));
    if (client.login("admin", kPassword) != 0) {
        std::fprintf(stderr, "login refused\n");
        return 1;
    }
    std::printf("recording seeds into %s\n", g_root.c_str());
    RecordControlChannel(client);
    RecordUpgradeReply(client);
    RecordEvent(client, camera);
    const std::string xml = RecordDescription(client);
    RecordDeviceFiles(client, xml);
    RecordFileChannel();
    RecordStream(client, camera, xml);
    client.writeReg(kControlPrivilege, 0);
    camera.stop();
    RecordClientFiles();
    return 0;
}
