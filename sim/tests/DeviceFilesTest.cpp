// Device files through the Lo* blocks, over GVCP and the device-file channel.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>

#include <json/json.h>

#include <condition_variable>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <mutex>
#include <sstream>
#include <thread>

#include <OxaLog.h>
#include <zlib.h>

#include "CameraPicture.h"
#include "LoggedInFixture.h"
#include "device/AnomalyFunction.h"
#include "device/ColorTemplateModel.h"
#include "lotqr/testsupport/HostilePictures.h"
#include "lotqr/testsupport/ProcessFootprint.h"

namespace camsim::test {
namespace {

// A file of `size` bytes whose pattern follows `seed`.
Bytes seededFile(size_t size, uint8_t seed)
{
    Bytes bytes(size);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * seed + (i >> 16));
    return bytes;
}

class CamsimDeviceFiles : public LoggedInFixture {
protected:
    void SetUp() override
    {
        startLoggedIn(options());
        if (HasFatalFailure())
            return;
        auto port = gvcp.readReg(addressOf("GevPrivMCPHostPort"));
        ASSERT_TRUE(port);
        ASSERT_EQ(*port, camera->fileChannelPort());
        ASSERT_TRUE(tcp.connect(ipv4("127.0.0.1"), ipv4("127.0.0.2"), uint16_t(*port)));
    }
    virtual CameraOptions options() { return cameraOptions("127.0.0.2", "SIM0002"); }
    // Writes `bytes` at `offset` of the file open for writing.
    uint16_t writePiece(uint32_t offset, const Bytes& bytes)
    {
        Bytes seek;
        append32(seek, offset);
        append32(seek, uint32_t(bytes.size()));
        if (uint16_t status = tcp.writeMem(addressOf("LoFileSeek"), seek))
            return status;
        return tcp.writeMem(addressOf("LoFileAccessBuffer"), bytes);
    }
    Bytes openBlock(const char* file, const char* operation, uint32_t size)
    {
        Bytes block;
        append32(block, uint32_t(description->enumValue("LoFileSelector", file).value_or(0xFFFF)));
        append32(block, uint32_t(description->enumValue("LoFileOperationSelector", operation).value_or(0xFFFF)));
        append32(block, size);
        return block;
    }
    DeviceFiles overTcp()
    {
        return DeviceFiles(
            *description, [this](uint32_t a, uint32_t n) { return tcp.readMem(a, n); },
            [this](uint32_t a, const Bytes& d) { return tcp.writeMem(a, d); }, 0x100000);
    }
    // A device file read over TCP as JSON; null when it cannot be read.
    Json::Value readJson(const char* name)
    {
        auto bytes = overTcp().read(name);
        Json::Value doc;
        std::istringstream in(bytes ? std::string(bytes->begin(), bytes->end()) : std::string());
        in >> doc;
        return doc;
    }
    // A 256-byte text feature, read and written over GVCP.
    std::string text(const char* feature)
    {
        auto bytes = gvcp.readMem(addressOf(feature), 256);
        return bytes ? std::string(reinterpret_cast<const char*>(bytes->data())) : std::string("?");
    }
    uint16_t setText(const char* feature, const std::string& value)
    {
        Bytes b(value.begin(), value.end());
        b.resize(256, 0);
        return gvcp.writeMem(addressOf(feature), b);
    }
    // A file written whole, then a second one given up after its first
    // piece (the host opens the file to read instead): the first stays.
    void expectAWriteGivenUpToLeaveTheFileBefore()
    {
        const uint32_t size = 3u << 20;
        ASSERT_EQ(overTcp().write("Json", Bytes(size, 0x5A)), 0);
        ASSERT_EQ(tcp.writeMem(addressOf("LoFileOperation"), openBlock("Json", "Write", size)), 0);
        ASSERT_EQ(writePiece(0, Bytes(1u << 20, 0x11)), 0);
        EXPECT_EQ(overTcp().read("Json"), Bytes(size, 0x5A));
    }
    FileChannelClient tcp;
};

TEST_F(CamsimDeviceFiles, ErrorTextFileReadsTheSameOverBothChannels)
{
    auto viaGvcp = overGvcp().read("LoErrorCodeFile");
    auto viaTcp = overTcp().read("LoErrorCodeFile");
    ASSERT_TRUE(viaGvcp && viaTcp);
    EXPECT_EQ(*viaGvcp, *viaTcp);
    std::string text(viaTcp->begin(), viaTcp->end());
    EXPECT_NE(text.find("Num=\"0xA001\""), std::string::npos);
    EXPECT_NE(text.find("<Description::en>"), std::string::npos);

    auto modules = overTcp().read("ModuleList");
    ASSERT_TRUE(modules);
    std::string json(modules->begin(), modules->end());
    EXPECT_EQ(json.rfind("{\"status\":\"Success\",\"data\":[", 0), 0u) << json;
}

TEST_F(CamsimDeviceFiles, WrittenFilesReadBackAndSurviveInTheStateFolder)
{
    Bytes big(2 * 0x100000 + 12345);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = uint8_t(i * 31 + i / 997);
    ASSERT_EQ(setAccessName("ModuleA"), 0);
    ASSERT_EQ(overTcp().write("Json", big), 0);
    EXPECT_EQ(overTcp().read("Json"), big);

    Bytes small(5000, 0x5A);
    ASSERT_EQ(setAccessName("ModuleB"), 0);
    ASSERT_EQ(overGvcp().write("Json", small), 0);
    EXPECT_EQ(overGvcp().read("Json"), small);
    ASSERT_EQ(setAccessName("ModuleA"), 0);
    EXPECT_EQ(overGvcp().openRead("Json"), big.size()) << "the access name picks the file";

    QFile stored(QString::fromStdString(camera->stateFolder()) + "/files/Json.d/ModuleB");
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.size(), 5000);
}

// A large file is answered before it reaches the state folder: reads find it
// at once, the file it replaces lends its memory and nothing of it shows,
// and a stopped camera has it in the folder.
TEST_F(CamsimDeviceFiles, LargeFilesReadBackAtOnceAndAreInTheStateFolderOnceTheCameraStops)
{
    // Large files: stored after their answers.
    const auto file = [](uint8_t seed) { return seededFile(8u << 20, seed); };
    ASSERT_EQ(setAccessName("A"), 0);
    ASSERT_EQ(overTcp().write("Json", file(3)), 0);
    ASSERT_EQ(overTcp().write("Json", file(5)), 0);
    EXPECT_EQ(overTcp().read("Json"), file(5));
    ASSERT_EQ(setAccessName("B"), 0);
    ASSERT_EQ(overTcp().write("Json", file(9)), 0);
    EXPECT_EQ(overGvcp().openRead("Json"), file(9).size());
    EXPECT_EQ(overTcp().read("Json"), file(9));
    ASSERT_EQ(overTcp().write("Json", file(7)), 0);
    camera->stop(); // right after the last write
    EXPECT_EQ(camera->status().filesBeingStored, 0u);
    for (const auto& [name, seed] : {std::pair<const char*, uint8_t>{"A", 5}, {"B", 7}}) {
        QFile stored(QString::fromStdString(camera->stateFolder()) + "/files/Json.d/" + name);
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = stored.readAll();
        EXPECT_TRUE(Bytes(bytes.begin(), bytes.end()) == file(seed)) << name;
    }
}

// A file the camera is still storing holds back no transfer that follows: a
// large one, or a small one for the same place that would be stored over it,
// is answered while that store is held in flight, reads back whole at once and
// lands in the folder after it; the status counts the file held, and a stop
// stores it.
TEST_F(CamsimDeviceFiles, AWriteThatFollowsIsAnsweredWhileTheFileBeforeIsBeingStored)
{
    const QString stored = QString::fromStdString(camera->stateFolder()) + "/files/Json.d/A";
    const auto folderBytes = [&stored] {
        QFile file(stored);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        return Bytes(bytes.begin(), bytes.end());
    };
    FaultSwitches holding;
    holding.holdFileStores = true;
    ASSERT_EQ(setAccessName("A"), 0);
    const struct {
        const char* why;
        Bytes next;
    } cases[] = {
        {"a large file", seededFile(8u << 20, 9)},
        {"a small file", seededFile(3000, 11)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        camera->setFaults(holding);
        ASSERT_EQ(overTcp().write("Json", seededFile(8u << 20, 3)), 0);
        EXPECT_EQ(camera->status().filesBeingStored, 1u);
        auto next = std::async(std::launch::async, [&] { return overTcp().write("Json", c.next); });
        const bool answered = next.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        EXPECT_TRUE(answered) << "the write waited for the store of the file before it";
        if (answered) {
            EXPECT_EQ(next.get(), 0);
            EXPECT_EQ(camera->status().filesBeingStored, 1u);
            EXPECT_TRUE(overTcp().read("Json") == c.next);
        }
        camera->setFaults({});
        if (!answered)
            next.get();
        for (int i = 0; i < 2000 && camera->status().filesBeingStored > 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(folderBytes() == c.next) << "the file that followed is the one kept";
    }
    camera->setFaults(holding);
    ASSERT_EQ(overTcp().write("Json", seededFile(8u << 20, 5)), 0);
    camera->stop();
    EXPECT_EQ(camera->status().filesBeingStored, 0u);
    EXPECT_TRUE(folderBytes() == seededFile(8u << 20, 5));
}

TEST_F(CamsimDeviceFiles, LargeFilesOpenUnderAPendingAcknowledge)
{
    const uint32_t size = 8u << 20;
    auto openBlock = [&](const char* operation, uint32_t bytes) {
        Bytes block;
        append32(block, uint32_t(*description->enumValue("LoFileSelector", "ScriptFile")));
        append32(block, uint32_t(*description->enumValue("LoFileOperationSelector", operation)));
        append32(block, bytes);
        return writeMemPacket(gvcp.nextId(), addressOf("LoFileOperation"), block);
    };
    // The answer follows the pending acknowledge within the time it announced.
    uint16_t openMs = 0;
    auto expectPendingThenSuccess = [&](const Bytes& packet) {
        auto first = gvcp.transact(ipv4("127.0.0.2"), 3966, packet, 500, false);
        ASSERT_TRUE(first);
        ASSERT_EQ(first->command(), 0x0089);
        const uint16_t ms = be16(first->payload() + 2);
        EXPECT_GT(ms, 100);
        openMs = ms;
        auto answer = gvcp.receive(ms + 5000); // the time is the camera's estimate
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->command(), 0x0087);
        EXPECT_EQ(answer->ackId(), first->ackId());
        EXPECT_EQ(answer->status(), 0);
    };
    expectPendingThenSuccess(openBlock("Write", size));
    const uint16_t setAsideMs = openMs;
    // Only the last piece: the file is complete (zeros before it) and stored,
    // on the file channel too under a pending acknowledge of the same request
    // that announces the time storing the whole file takes.
    Bytes seek;
    append32(seek, size - 0x100000);
    append32(seek, 0x100000);
    ASSERT_EQ(tcp.writeMem(addressOf("LoFileSeek"), seek), 0);
    Bytes last;
    append32(last, addressOf("LoFileAccessBuffer"));
    last.insert(last.end(), 0x100000, 0x5A);
    auto pending = tcp.command(0x0086, 77, last, false);
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->command, 0x0089);
    EXPECT_EQ(pending->status, 0);
    EXPECT_EQ(pending->ackId, 77);
    EXPECT_EQ(pending->payload, (Bytes{0, 0, uint8_t(setAsideMs >> 8), uint8_t(setAsideMs)}));
    auto stored = tcp.answer(false);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->command, 0x0087);
    EXPECT_EQ(stored->status, 0);
    EXPECT_EQ(stored->ackId, 77);
    EXPECT_EQ(stored->payload, (Bytes{0, 0x10, 0, 0}));
    expectPendingThenSuccess(openBlock("Read", 0));
    EXPECT_EQ(gvcp.readReg(addressOf("LoFileSize")), size);

    // A small file opens at once.
    auto small = gvcp.transact(ipv4("127.0.0.2"), 3966, openBlock("Write", 5000), 500, false);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->command(), 0x0087);
    EXPECT_EQ(small->status(), 0);
}

// The line about a stored file does not delay the last piece's acknowledge:
// a log that holds that line until the client has the answer still gets it.
TEST_F(CamsimDeviceFiles, AStoredFileIsLoggedAfterItsLastPieceIsAcknowledged)
{
    struct HeldLines : oxalog::Sink {
        std::mutex mutex;
        std::condition_variable changed;
        bool acknowledged = false;
        std::vector<std::pair<std::string, bool>> lines; // with whether the answer had come
        void Write(int, const char*, const char* message) override
        {
            if (std::strncmp(message, "device file ", 12) != 0)
                return;
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait_for(lock, std::chrono::seconds(2), [&] { return acknowledged; });
            lines.emplace_back(message, acknowledged);
            changed.notify_all();
        }
        int SetConfigureFile(const char*) override { return 0; }
        int DataBaseFind(const OXA_LOG_QUERY*, OXA_LOG_RESULT*) override { return -1; }
    };
    ASSERT_EQ(setAccessName("held"), 0);
    const auto sink = std::make_shared<HeldLines>();
    const auto previous = oxalog::CurrentSink();
    oxalog::SetSink(sink);
    const uint16_t status = overTcp().write("Json", Bytes(3000, 0x21));
    std::unique_lock<std::mutex> lock(sink->mutex);
    sink->acknowledged = true;
    sink->changed.notify_all();
    sink->changed.wait_for(lock, std::chrono::seconds(5), [&] { return !sink->lines.empty(); });
    lock.unlock();
    oxalog::SetSink(previous);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(sink->lines.size(), 1u);
    EXPECT_EQ(sink->lines[0].first, "device file Json/held stored, 3000 bytes");
    EXPECT_TRUE(sink->lines[0].second) << "logged before the acknowledge";
}

TEST_F(CamsimDeviceFiles, BytesNoPieceWroteReadAsZeroAfterAnEarlierFile)
{
    // The memory of the first file serves the second: nothing of it may show.
    const uint32_t size = 600u << 10;
    ASSERT_EQ(setAccessName("Full"), 0);
    ASSERT_EQ(overTcp().write("Json", Bytes(size, 0x77)), 0);
    ASSERT_EQ(setAccessName("Sparse"), 0);
    ASSERT_EQ(tcp.writeMem(addressOf("LoFileOperation"), openBlock("Json", "Write", size)), 0);
    ASSERT_EQ(writePiece(300u << 10, Bytes(100u << 10, 0x11)), 0);
    ASSERT_EQ(writePiece(size - (100u << 10), Bytes(100u << 10, 0x22)), 0);

    Bytes expected(size, 0);
    std::fill(expected.begin() + (300 << 10), expected.begin() + (400 << 10), 0x11);
    std::fill(expected.end() - (100 << 10), expected.end(), 0x22);
    EXPECT_EQ(overTcp().read("Json"), expected);
    ASSERT_EQ(setAccessName("Full"), 0);
    EXPECT_EQ(overTcp().read("Json"), Bytes(size, 0x77));
}

TEST_F(CamsimDeviceFiles, APieceReachingPastTheFilesEndIsAnsweredWholeAfterSmallCommands)
{
    // Its bytes do not lie whole in the file, so the answer is built in the
    // connection's own memory, which has carried only small commands so far.
    const Bytes file = {1, 2, 3, 4, 5, 6, 7};
    ASSERT_EQ(tcp.writeMem(addressOf("LoFileOperation"), openBlock("Json", "Write", uint32_t(file.size()))), 0);
    ASSERT_EQ(writePiece(0, file), 0);
    ASSERT_EQ(tcp.writeMem(addressOf("LoFileOperation"), openBlock("Json", "Read", 0)), 0);
    Bytes seek;
    append32(seek, 0);
    append32(seek, reg::FileAccessBufferSize);
    ASSERT_EQ(tcp.writeMem(addressOf("LoFileSeek"), seek), 0);

    Bytes expected(reg::FileAccessBufferSize, 0);
    std::copy(file.begin(), file.end(), expected.begin());
    EXPECT_EQ(tcp.readMem(addressOf("LoFileAccessBuffer"), reg::FileAccessBufferSize), expected);
    // The next small answer still fits where the large one was built.
    EXPECT_EQ(tcp.readMem(addressOf("LoFileAccessBuffer"), 8), Bytes(expected.begin(), expected.begin() + 8));
}

class CamsimDeviceFilesInMemory : public CamsimDeviceFiles {
protected:
    CameraOptions options() override
    {
        CameraOptions o = CamsimDeviceFiles::options();
        o.deviceFilesInMemory = true;
        return o;
    }
};

TEST_F(CamsimDeviceFiles, AWriteGivenUpLeavesTheStoredFileWhole) { expectAWriteGivenUpToLeaveTheFileBefore(); }

TEST_F(CamsimDeviceFilesInMemory, AWriteGivenUpLeavesTheFileKeptWhole) { expectAWriteGivenUpToLeaveTheFileBefore(); }

TEST_F(CamsimDeviceFilesInMemory, FilesWrittenOpenAtOnceReadBackAndStayOutOfTheStateFolder)
{
    const uint32_t size = 8u << 20;
    auto opened = tcp.command(0x0086, 901, [&] {
        Bytes p;
        append32(p, addressOf("LoFileOperation"));
        Bytes block = openBlock("ScriptFile", "Write", size);
        p.insert(p.end(), block.begin(), block.end());
        return p;
    }(), false);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->command, 0x0087) << "no pending acknowledge";
    EXPECT_EQ(opened->status, 0);

    // A file replaced lends its memory to the next one written; the files
    // kept stay as they were written.
    const auto file = [](uint8_t seed) { return seededFile(2u << 20, seed); };
    ASSERT_EQ(setAccessName("A"), 0);
    ASSERT_EQ(overTcp().write("Json", file(3)), 0);
    ASSERT_EQ(overTcp().write("Json", file(5)), 0);
    ASSERT_EQ(setAccessName("B"), 0);
    ASSERT_EQ(overTcp().write("Json", file(7)), 0);
    EXPECT_EQ(overTcp().read("Json"), file(7));
    ASSERT_EQ(setAccessName("A"), 0);
    EXPECT_EQ(overTcp().read("Json"), file(5));
    EXPECT_EQ(overGvcp().openRead("Json"), file(5).size());
    EXPECT_FALSE(QDir(QString::fromStdString(camera->stateFolder()) + "/files/Json.d").exists());
}

// A line per file kept in memory would be written on the benchmarked host's
// own cores: it is a debug line, not even worked out when nobody keeps it.
TEST_F(CamsimDeviceFilesInMemory, AFileKeptIsLoggedAtDebugLevelOnly)
{
    struct Lines : oxalog::Sink {
        explicit Lines(int threshold) : threshold(threshold) {}
        const int threshold;
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<std::pair<int, std::string>> lines;
        bool Wants(int level) const override { return level >= threshold; }
        void Write(int level, const char*, const char* message) override
        {
            if (std::strncmp(message, "device file ", 12) != 0)
                return;
            std::lock_guard<std::mutex> lock(mutex);
            lines.emplace_back(level, message);
            changed.notify_all();
        }
        int SetConfigureFile(const char*) override { return 0; }
        int DataBaseFind(const OXA_LOG_QUERY*, OXA_LOG_RESULT*) override { return -1; }
    };
    const auto previous = oxalog::CurrentSink();
    ASSERT_EQ(setAccessName("kept"), 0);
    // A line held back is written at the latest while the next file is
    // stored: once the second write is answered, the first one's is out.
    const auto info = std::make_shared<Lines>(oxalog::Info);
    oxalog::SetSink(info);
    EXPECT_EQ(overTcp().write("Json", Bytes(3000, 0x21)), 0);
    EXPECT_EQ(overTcp().write("Json", Bytes(4000, 0x22)), 0);
    const auto debug = std::make_shared<Lines>(oxalog::Debug);
    oxalog::SetSink(debug);
    EXPECT_EQ(overTcp().write("Json", Bytes(5000, 0x23)), 0);
    std::unique_lock<std::mutex> lock(debug->mutex);
    debug->changed.wait_for(lock, std::chrono::seconds(5), [&] { return !debug->lines.empty(); });
    lock.unlock();
    oxalog::SetSink(previous);
    std::lock_guard<std::mutex> infoLock(info->mutex);
    EXPECT_TRUE(info->lines.empty()) << info->lines.front().second;
    ASSERT_EQ(debug->lines.size(), 1u);
    EXPECT_EQ(debug->lines[0].first, oxalog::Debug);
    EXPECT_EQ(debug->lines[0].second, "device file Json/kept kept in memory, 5000 bytes");
}

TEST_F(CamsimDeviceFiles, NamesFromTheWireStayInsideTheStateFolder)
{
    QDir state(QString::fromStdString(camera->stateFolder()));
    // The state folder lies in the shared temporary folder: only a path that
    // the write made counts.
    const bool hadX = QFile::exists(state.filePath("../x"));
    const bool hadEscape = QFile::exists(state.filePath("../../escape"));
    ASSERT_EQ(setAccessName("../../escape/../x"), 0);
    ASSERT_EQ(overTcp().write("Json", Bytes{1, 2, 3}), 0);
    EXPECT_EQ(QFile::exists(state.filePath("../x")), hadX);
    EXPECT_EQ(QFile::exists(state.filePath("../../escape")), hadEscape);
    QStringList stored;
    QDirIterator it(state.filePath("files/Json.d"), QDir::Files);
    while (it.hasNext())
        stored << it.next();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(stored.first().startsWith(state.filePath("files/Json.d/")));
}

TEST_F(CamsimDeviceFiles, RefusalsCarryTheirStatus)
{
    uint16_t status = 0;
    Bytes block;
    append32(block, 9999);
    append32(block, 0);
    append32(block, 0);
    EXPECT_EQ(tcp.writeMem(addressOf("LoFileOperation"), block), 0x9001) << "no such file kind";
    EXPECT_EQ(overTcp().write("ModuleList", Bytes{1}), 0x8002) << "only a module list is taken back";
    EXPECT_EQ(overTcp().write("DeviceAbiList", Bytes{1}), 0x8004) << "the ability list is the camera's";
    EXPECT_FALSE(overTcp().openRead("NoSuchFile", &status));

    ASSERT_EQ(overTcp().openRead("LoErrorCodeFile"), overTcp().read("LoErrorCodeFile")->size());
    Bytes seek;
    append32(seek, 0);
    append32(seek, 16);
    ASSERT_EQ(tcp.writeMem(addressOf("LoFileSeek"), seek), 0);
    EXPECT_EQ(tcp.writeMem(addressOf("LoFileAccessBuffer"), Bytes(16, 0)), 0x8006) << "file opened for reading";

    auto tooBig = tcp.command(0x0084, 77, [] {
        Bytes p;
        append32(p, 0x01000000);
        append32(p, 0x100001);
        return p;
    }());
    ASSERT_TRUE(tooBig);
    EXPECT_EQ(tooBig->status, 0x8002);
    EXPECT_EQ(tooBig->ackId, 77);
    EXPECT_TRUE(tooBig->payload.empty());
}

TEST_F(CamsimDeviceFiles, OcrModelsAreKeptUpToTheMaximumBesideTheBuiltInOne)
{
    auto listed = [this] {
        auto bytes = overTcp().read("ModelMng");
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    };
    auto setText = [this](const char* feature, const std::string& text) {
        Bytes value(text.begin(), text.end());
        value.resize(256, 0);
        return gvcp.writeMem(addressOf(feature), value);
    };
    const std::string before = listed();
    EXPECT_NE(before.find("\"max_model_num\":4"), std::string::npos) << before;
    EXPECT_NE(before.find("\"is_deletable\":0"), std::string::npos) << "the built-in model: " << before;
    for (const char* name : {"a.bin", "b.bin", "c.bin"}) {
        ASSERT_EQ(setAccessName(name), 0);
        EXPECT_EQ(overTcp().write("DlModel", Bytes{1, 2}), 0) << name;
    }
    EXPECT_NE(listed().find("\"model_name\":\"c.bin\""), std::string::npos);
    ASSERT_EQ(setAccessName("d.bin"), 0);
    EXPECT_EQ(overTcp().write("DlModel", Bytes{1}), 0xB010) << "a fifth model";
    ASSERT_EQ(setAccessName("a.bin"), 0);
    EXPECT_EQ(overTcp().write("DlModel", Bytes{3}), 0) << "a model replaced";
    ASSERT_EQ(setAccessName("../x.bin"), 0);
    EXPECT_EQ(overTcp().write("DlModel", Bytes{1}), 0x8002) << "a name the camera could not list as sent";

    EXPECT_EQ(setText("OcrModelDelete", "ocr_general.bin"), 0x8004) << "the built-in model stays";
    EXPECT_EQ(setText("OcrModelDelete", "nothing.bin"), 0x9001);
    EXPECT_EQ(setText("OcrModelDelete", "b.bin"), 0);
    EXPECT_EQ(listed().find("b.bin"), std::string::npos);
    EXPECT_EQ(setText("OcrModelSelect", "a.bin"), 0xB001) << "chosen per character-recognition module";
}

TEST_F(CamsimDeviceFiles, OtherHostsCannotWriteFiles)
{
    FileChannelClient intruder;
    ASSERT_TRUE(intruder.connect(ipv4("127.0.0.7"), ipv4("127.0.0.2"), camera->fileChannelPort()));
    Bytes block(12, 0);
    EXPECT_EQ(intruder.writeMem(addressOf("LoFileOperation"), block), 0x8006);
}

TEST_F(CamsimDeviceFiles, AHeaderThatIsNotOursClosesTheChannel)
{
    Bytes junk{0x13, 0x37, 0, 0, 0, 0, 0, 4, 0, 0, 0, 1, 1, 2, 3, 4};
    ASSERT_TRUE(tcp.sendRaw(junk));
    EXPECT_TRUE(tcp.closedByPeer(30000));
    FileChannelClient again;
    ASSERT_TRUE(again.connect(ipv4("127.0.0.1"), ipv4("127.0.0.2"), camera->fileChannelPort()));
    EXPECT_TRUE(again.readMem(0x0000, 4)) << "the camera serves the next connection";
}

using CamsimFileChannelStop = LoggedInFixture;

TEST_F(CamsimFileChannelStop, StoppingTheCameraEndsAConnectionWaitingForItsNextCommand)
{
    auto client = std::make_unique<FileChannelClient>();
    ASSERT_TRUE(client->connect(ipv4("127.0.0.1"), ipv4("127.0.0.2"), camera->fileChannelPort()));
    ASSERT_TRUE(client->readMem(0x0000, 4)) << "the channel's thread now waits for the next command";
    std::thread stopping([this] { camera->stop(); });
    EXPECT_TRUE(client->closedByPeer(30000)) << "the camera closes the channels it stops";
    client.reset(); // a camera that kept waiting stops once the host closes
    stopping.join();
}

TEST_F(CamsimDeviceFiles, ConnectionsThatEndedLeaveNoThreadBehind)
{
    // An ended thread that nobody joins keeps its stack mapped: a host that
    // connected again and again ran the camera out of memory maps.
    const auto maps = [] {
        QFile file(QStringLiteral("/proc/self/maps"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : -1;
    };
    const Bytes junk{0x13, 0x37, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    const int before = maps();
    for (int i = 0; i < 300; ++i) {
        FileChannelClient client;
        ASSERT_TRUE(client.connect(ipv4("127.0.0.1"), ipv4("127.0.0.2"), camera->fileChannelPort()));
        ASSERT_TRUE(client.sendRaw(junk));
        ASSERT_TRUE(client.closedByPeer(5000));
    }
    EXPECT_LT(maps() - before, 150) << "two maps a connection would be 600";
}

TEST_F(CamsimDeviceFiles, AnomalyToolKeepsItsTrainingSetsBuildsAModelAndTakesItBack)
{
    ASSERT_TRUE(camera->loadScheme(
        R"({"name":"A","modules":[{"id":0,"kind":"image"},{"id":1,"kind":"baseimage"},{"id":2,"kind":"anomalydetect"}]})"));
    ASSERT_EQ(writeFeature("ModuleID", 2), 0);
    auto training = [this] { return readJson("AlgoPrivate"); };
    EXPECT_EQ(writeFeature("AnomalyDetectStartTrain", 1), 0xB011) << "no OK image yet";

    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(200, 200, 200));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "JPG"));
    const Bytes bytes(jpeg.begin(), jpeg.end());
    ASSERT_EQ(writeFeature("LoTrainImgType", 0), 0);
    ASSERT_EQ(setAccessName("image.jpg"), 0);
    ASSERT_EQ(overTcp().write("TrainImage", bytes), 0);
    ASSERT_EQ(writeFeature("LoTrainImgType", 1), 0);
    ASSERT_EQ(overTcp().write("TrainImage", bytes), 0);
    Json::Value doc = training();
    ASSERT_EQ(doc["ImgList"].size(), 2u) << doc;
    EXPECT_EQ(doc["ImgList"][0]["ImgType"].asString(), "OK");
    EXPECT_EQ(doc["ImgList"][1]["ImgType"].asString(), "NG");
    EXPECT_TRUE(doc["ImgList"][0]["BoxRoiParameter"].empty()) << "not run yet";
    const std::string okName = doc["ImgList"][0]["ImgName"].asString();
    EXPECT_NE(okName, doc["ImgList"][1]["ImgName"].asString());
    ASSERT_EQ(setAccessName(doc["ImgPath"].asString() + okName), 0);
    EXPECT_EQ(overTcp().read("TrainImage").value_or(Bytes()), bytes) << "read back as folder and name";

    // Training takes longer than a client waits for an answer: announced.
    auto announced = gvcp.transact(ipv4("127.0.0.2"), 3966,
                                   writeRegPacket(gvcp.nextId(), addressOf("AnomalyDetectStartTrain"), 1), 500, false);
    ASSERT_TRUE(announced);
    EXPECT_EQ(announced->command(), 0x0089);
    EXPECT_GE(be16(announced->payload() + 2), 500);
    auto trained = gvcp.receive(5000);
    ASSERT_TRUE(trained);
    EXPECT_EQ(trained->command(), 0x0083);
    EXPECT_EQ(trained->status(), 0);
    EXPECT_EQ(gvcp.readReg(addressOf("AnomalyDetectModelBuildType")).value_or(0), 1u);
    EXPECT_EQ(gvcp.readReg(addressOf("AnomalyDetectTrainOkNum")).value_or(0), 1u);
    EXPECT_EQ(gvcp.readReg(addressOf("AnomalyDetectTrainNgNum")).value_or(0), 1u);
    const std::string model = text("AnomalyDetectModelName");
    EXPECT_EQ(model, "AnomalyModel_2.bin");
    ASSERT_EQ(setAccessName(model), 0);
    const Bytes modelBytes = overTcp().read("DlModel").value_or(Bytes());
    ASSERT_FALSE(modelBytes.empty());
    const auto models = overTcp().read("ModelMng").value_or(Bytes());
    EXPECT_EQ(std::string(models.begin(), models.end()).find("AnomalyModel"), std::string::npos)
        << "not one of the character models";

    EXPECT_EQ(setText("AnomalyDetectDeleteModelName", "other.bin"), 0x9001);
    EXPECT_EQ(setText("AnomalyDetectDeleteModelName", model), 0);
    EXPECT_EQ(gvcp.readReg(addressOf("AnomalyDetectModelBuildType")).value_or(1), 0u);
    EXPECT_EQ(training()["ImgList"].size(), 2u) << "the sets stay";

    // The model's file brought back under another name is the model again;
    // a file of another kind is refused.
    ASSERT_EQ(setAccessName("Saved.bin"), 0);
    EXPECT_EQ(overTcp().write("DlModel", Bytes{1, 2, 3}), 0x8002);
    ASSERT_EQ(overTcp().write("DlModel", modelBytes), 0);
    EXPECT_EQ(text("AnomalyDetectModelName"), "Saved.bin");
    EXPECT_EQ(gvcp.readReg(addressOf("AnomalyDetectTrainOkNum")).value_or(0), 1u);

    EXPECT_EQ(setText("AnomalyDetectDeleteTrainImage", "nothing.jpg"), 0x9001);
    EXPECT_EQ(setText("AnomalyDetectDeleteTrainImage", okName), 0);
    ASSERT_EQ(writeFeature("AnomalyDetectDelTarinImgType", 1), 0);
    EXPECT_TRUE(training()["ImgList"].empty());
}

TEST_F(CamsimDeviceFiles, ColourTemplateTagsSamplesCommitsAndTheModelFile)
{
    ASSERT_TRUE(camera->loadScheme(
        R"({"name":"C","modules":[{"id":0,"kind":"image"},{"id":1,"kind":"baseimage"},{"id":2,"kind":"colorrecognition"}]})"));
    ASSERT_EQ(writeFeature("ModuleID", 2), 0);
    auto samples = [this] { return readJson("SampleMng"); };
    auto picture = [](QColor colour) {
        QImage image(80, 60, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        EXPECT_TRUE(buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "JPG"));
        return Bytes(jpeg.begin(), jpeg.end());
    };
    Json::Value doc = samples();
    EXPECT_EQ(doc["max_label_num"].asInt(), 8);
    EXPECT_EQ(doc["max_sample_num_in_label"].asInt(), 5);
    EXPECT_TRUE(doc["label_list"].empty() && doc["img_list"].empty()) << doc;

    ASSERT_EQ(setAccessName("image.jpg"), 0);
    ASSERT_EQ(overTcp().write("TrainImage", picture(Qt::red)), 0);
    const std::string red = text("ColorrecognitionLastUploadImgName");
    ASSERT_EQ(overTcp().write("TrainImage", picture(Qt::blue)), 0);
    const std::string blue = text("ColorrecognitionLastUploadImgName");
    EXPECT_NE(red, blue) << "one name from the host, two images on the camera";
    EXPECT_EQ(overTcp().write("TrainImage", Bytes{1, 2, 3}), 0x8002);
    doc = samples();
    ASSERT_EQ(doc["img_list"].size(), 2u) << doc;
    EXPECT_EQ(doc["img_list"][0]["img_name"].asString(), red);
    const std::string samplePath = doc["sample_file_path"].asString();

    const std::string sampleOf = "*addsample_1_" + red;
    EXPECT_EQ(setText("ColorrecognitionCombinedOperation", sampleOf), 0x8002) << "no tag 1 yet";
    ASSERT_EQ(setText("ColorrecognitionCombinedOperation", "*addlabel_1_Red_one"), 0);
    EXPECT_EQ(setText("ColorrecognitionCombinedOperation", sampleOf), 0xB013) << "no box drawn";
    const std::string box = R"({"BoxRoiParameter":[{"CenterX":0.5,"CenterY":0.5,"Width":0.5,"Height":0.5,"Angle":30,"Sign":true}]})";
    ASSERT_EQ(overTcp().write("ModelRoi", Bytes(box.begin(), box.end())), 0);
    ASSERT_EQ(writeFeature("CommandAlgoModelRoi", 1), 0);
    ASSERT_EQ(setText("ColorrecognitionCombinedOperation", sampleOf), 0);
    const std::string first = text("ColorrecognitionLastGeneSampleName");
    EXPECT_EQ(first, "1.jpg");
    ASSERT_EQ(setAccessName(samplePath + first), 0);
    const Bytes cut = overTcp().read("TrainImage").value_or(Bytes());
    const QImage sample = QImage::fromData(cut.data(), int(cut.size()));
    EXPECT_EQ(sample.size(), QSize(40, 30)) << "the box's size, upright";
    EXPECT_GT(qRed(sample.pixel(20, 15)), 200);
    EXPECT_EQ(setText("ColorrecognitionCombinedOperation", "*addsample_1_nothing.jpg"), 0x8002);
    ASSERT_EQ(setText("ColorrecognitionCombinedOperation", "*addlabel_2_Blue"), 0);
    ASSERT_EQ(setText("ColorrecognitionCombinedOperation", "*addsample_2_" + blue), 0);
    EXPECT_EQ(setText("ColorrecognitionCombinedOperation", "*addlabel_3_Blue"), 0x8002) << "a name twice";
    EXPECT_EQ(setText("ColorrecognitionCombinedOperation", "*editlabel_2_Red_one"), 0x8002);
    ASSERT_EQ(setText("ColorrecognitionCombinedOperation", "*editlabel_2_Navy"), 0);
    EXPECT_EQ(setText("ColorrecognitionCombinedOperation", "*renamelabel_2_X"), 0x8002);

    ASSERT_EQ(writeFeature("ColorrecognitionGenerateModel", 1), 0);
    const std::string model = text("ColorrecognitionModelName");
    EXPECT_EQ(model, "ColorTemplate_2.bin");
    ASSERT_EQ(setAccessName(model), 0);
    const Bytes modelBytes = overTcp().read("DlModel").value_or(Bytes());
    const auto labels = decodeColorTemplate(modelBytes);
    ASSERT_TRUE(labels);
    ASSERT_EQ(labels->size(), 2u);
    EXPECT_EQ(labels->at(1).name, "Navy");
    EXPECT_EQ(labels->at(0).samples.at(0).picture, cut);

    // Working changes, then a cancel: back to the commit.
    ASSERT_EQ(writeFeature("ColorrecognitionDeleteLabelId", 2), 0);
    ASSERT_EQ(writeFeature("ColorrecognitionDeleteSampleId", 1), 0);
    EXPECT_EQ(writeFeature("ColorrecognitionDeleteSampleId", 1), 0x8002);
    EXPECT_EQ(samples()["label_list"].size(), 1u);
    EXPECT_EQ(writeFeature("ColorrecognitionCancelModel", 0), 0x8002);
    ASSERT_EQ(writeFeature("ColorrecognitionCancelModel", 1), 0);
    doc = samples();
    ASSERT_EQ(doc["label_list"].size(), 2u) << doc;
    EXPECT_EQ(doc["label_list"][0]["sample_list"][0]["sample_img_name"].asString(), "1.jpg");

    EXPECT_EQ(setText("ColorrecognitionDeleteModelName", "other.bin"), 0x9001);
    ASSERT_EQ(setText("ColorrecognitionDeleteModelName", model), 0);
    EXPECT_EQ(text("ColorrecognitionModelName"), "");
    EXPECT_TRUE(samples()["label_list"].empty());
    ASSERT_EQ(setText("ColorrecognitionDeleteImageName", red), 0);
    EXPECT_EQ(setText("ColorrecognitionDeleteImageName", red), 0x9001);
    EXPECT_EQ(samples()["img_list"].size(), 1u);

    // The model's file brings its tags back; a file of another kind is refused.
    ASSERT_EQ(setAccessName("Model.bin"), 0);
    EXPECT_EQ(overTcp().write("DlModel", Bytes{1, 2, 3}), 0x8002);
    ASSERT_EQ(overTcp().write("DlModel", modelBytes), 0);
    EXPECT_EQ(text("ColorrecognitionModelName"), model);
    doc = samples();
    ASSERT_EQ(doc["label_list"].size(), 2u) << doc;
    EXPECT_EQ(doc["label_list"][1]["label_name"].asString(), "Navy");
    ASSERT_EQ(setAccessName(samplePath + "1.jpg"), 0);
    EXPECT_EQ(overTcp().read("TrainImage").value_or(Bytes()), cut);
    ASSERT_EQ(setAccessName(model), 0);
    EXPECT_EQ(overTcp().read("DlModel").value_or(Bytes()), modelBytes) << "the export gives the same bytes";

    // Past the limits: five samples a tag, eight tags.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(setText("ColorrecognitionCombinedOperation", "*addsample_2_" + blue), 0) << i;
    EXPECT_EQ(setText("ColorrecognitionCombinedOperation", "*addsample_2_" + blue), 0xB012);
    for (int id = 3; id <= 8; ++id)
        ASSERT_EQ(setText("ColorrecognitionCombinedOperation", "*addlabel_" + std::to_string(id) + "_T"
                                                                  + std::to_string(id)), 0);
    EXPECT_EQ(setText("ColorrecognitionCombinedOperation", "*addlabel_9_T9"), 0xB012);

    // Another tool's module: the features refuse, its document is empty.
    ASSERT_EQ(writeFeature("ModuleID", 1), 0);
    EXPECT_EQ(writeFeature("ColorrecognitionGenerateModel", 1), 0xB002);
    EXPECT_TRUE(samples()["label_list"].empty());
}

// A grey PNG of side x side black pixels that decodes whole: some sixty
// kilobytes that take side² bytes once decoded.
Bytes blankGreyPng(uint32_t side)
{
    Bytes idat;
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, Z_BEST_COMPRESSION), Z_OK);
    std::vector<uint8_t> row(side + 1, 0); // filter byte 0, then the pixels
    uint8_t out[1 << 16];
    for (uint32_t y = 0; y < side; ++y) {
        z.next_in = row.data();
        z.avail_in = uInt(row.size());
        do {
            z.next_out = out;
            z.avail_out = sizeof out;
            deflate(&z, y + 1 == side ? Z_FINISH : Z_NO_FLUSH);
            idat.insert(idat.end(), out, out + (sizeof out - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto chunk = [&png](const char* type, const Bytes& data) {
        Bytes body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        for (int i = 3; i >= 0; --i)
            png.push_back(uint8_t(data.size() >> (8 * i)));
        png.insert(png.end(), body.begin(), body.end());
        const uLong crc = crc32(0, body.data(), uInt(body.size()));
        for (int i = 3; i >= 0; --i)
            png.push_back(uint8_t(crc >> (8 * i)));
    };
    Bytes header;
    for (int i = 3; i >= 0; --i)
        header.push_back(uint8_t(side >> (8 * i)));
    header.insert(header.end(), header.begin(), header.end());
    header.insert(header.end(), {8, 0, 0, 0, 0}); // 8-bit grey, no interlace
    chunk("IHDR", header);
    chunk("IDAT", idat);
    chunk("IEND", {});
    return png;
}

Bytes bytesOf(const QByteArray& b) { return Bytes(b.begin(), b.end()); }

// Pictures that decode, but into more than the camera may spend on one
// (pixels or scans), are refused from their header and markers with the
// camera's error status on every path a host uploads them by, before a pixel
// is decoded: the camera's memory stays where it was.
TEST_F(CamsimDeviceFiles, PicturesBeyondTheLimitsAreRefusedOnEveryUploadPath)
{
    ASSERT_TRUE(camera->loadScheme(R"({"name":"U","modules":[{"id":0,"kind":"image"},{"id":1,"kind":"baseimage"},)"
                                   R"({"id":2,"kind":"anomalydetect"},{"id":3,"kind":"colorrecognition"}]})"));
    const QByteArray progressive = lotqr::test::EncodedPicture("jpeg", QSize(64, 48), true);
    const struct {
        const char* name;
        Bytes bytes;
    } refused[] = {
        {"a JPEG of one scan more than allowed",
         bytesOf(lotqr::test::JpegWithLastScanRepeated(progressive, kMaxJpegScans - 10 + 1))},
        {"a JPEG of ten thousand scans", bytesOf(lotqr::test::JpegWithLastScanRepeated(progressive, 10000))},
        {"a PNG of 8200 x 8200", blankGreyPng(8200)},
        {"a PNG claiming 20000 x 20000",
         bytesOf(lotqr::test::PngClaimingSize(lotqr::test::EncodedPicture("png"), QSize(20000, 20000)))},
        {"a GIF on a screen of 17920 x 14648", bytesOf(lotqr::test::GifOnScreen(QSize(17920, 14648)))},
    };
    const Bytes accepted = bytesOf(progressive);
    const auto template_ = [](const Bytes& picture) { return encodeColorTemplate({{1, "Red", {{1, picture}}}}); };
    const struct {
        const char* path;
        int module;
        const char* file;
        const char* accessName;
        std::function<Bytes(const Bytes&)> wrap;
    } paths[] = {
        {"test image", 0, "TestImage", "t.jpg", nullptr},
        {"base image", 0, "BaseImage", "b.jpg", nullptr},
        {"anomaly training image", 2, "TrainImage", "a.jpg", nullptr},
        {"colour training image", 3, "TrainImage", "c.jpg", nullptr},
        {"colour template", 3, "DlModel", "Model.bin", template_},
    };
    const lotqr::test::ProcessFootprint before = lotqr::test::ProcessFootprint::Now();
    for (const auto& path : paths) {
        ASSERT_EQ(writeFeature("ModuleID", uint32_t(path.module)), 0) << path.path;
        ASSERT_EQ(setAccessName(path.accessName), 0) << path.path;
        const auto wrapped = [&](const Bytes& picture) { return path.wrap ? path.wrap(picture) : picture; };
        EXPECT_EQ(overTcp().write(path.file, wrapped(accepted)), 0) << path.path;
        for (const auto& picture : refused) {
            ASSERT_FALSE(picture.bytes.empty()) << picture.name;
            EXPECT_EQ(overTcp().write(path.file, wrapped(picture.bytes)), 0x8002) << path.path << ": " << picture.name;
        }
    }
    const long grownKiB = lotqr::test::ProcessFootprint::Now().peakResidentKiB - before.peakResidentKiB;
    EXPECT_LT(grownKiB, 100 * 1024) << "the camera decoded a refused picture";
}

TEST(CamsimAnomalyBox, TheBoxBoundsWhatDiffersFromTheMedianGrey)
{
    QImage picture(100, 50, QImage::Format_Grayscale8);
    picture.fill(128);
    EXPECT_TRUE(AnomalyFunction::featureBox(picture).isNull()) << "a uniform picture has no feature";
    for (int y = 10; y < 20; ++y)
        for (int x = 40; x < 60; ++x)
            picture.setPixel(x, y, qRgb(10, 10, 10));
    const Json::Value box = AnomalyFunction::featureBox(picture);
    ASSERT_TRUE(box.isObject());
    EXPECT_DOUBLE_EQ(box["CenterX"].asDouble(), 0.5);
    EXPECT_DOUBLE_EQ(box["CenterY"].asDouble(), 0.3);
    EXPECT_DOUBLE_EQ(box["Width"].asDouble(), 0.2);
    EXPECT_DOUBLE_EQ(box["Height"].asDouble(), 0.2);
}

} // namespace
} // namespace camsim::test
