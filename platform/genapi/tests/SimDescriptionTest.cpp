// The simulated camera's own description, fetched over GVCP from a running
// simulator, loaded into the node map and read back through a GVCP port.
#include "CameraFixture.h"
#include "GvcpTestClient.h"
#include "genapi/NodeMap.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

using namespace lotqr::genapi;
using camsim::test::GvcpTestClient;
using camsim::test::ipv4;

namespace {

// The bootstrap register that holds the description's "Local:" URL.
constexpr uint32_t kFirstUrl = 0x0200;
constexpr uint32_t kUrlSize = 512;

class GvcpPort : public IPort {
public:
    explicit GvcpPort(GvcpTestClient& client) : client_(client) {}
    AccessMode GetAccessMode() const override { return AccessMode::RW; }
    void Read(void* buffer, int64_t address, int64_t length) override
    {
        uint16_t status = 0;
        auto data = client_.readMem(static_cast<uint32_t>(address), static_cast<uint32_t>(length), &status);
        if (!data)
            throw static_cast<int>(status ? status : 0xFFFF);
        std::memcpy(buffer, data->data(), static_cast<size_t>(length));
    }
    void Write(const void* buffer, int64_t address, int64_t length) override
    {
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        if (uint16_t status = client_.writeMem(static_cast<uint32_t>(address), {bytes, bytes + length}))
            throw static_cast<int>(status);
    }

private:
    GvcpTestClient& client_;
};

class SimulatedCameraDescription : public camsim::test::CameraFixture {
protected:
    void SetUp() override
    {
        startCamera();
        client.target(ipv4("127.0.0.2"));
        auto url = client.readMem(kFirstUrl, kUrlSize);
        ASSERT_TRUE(url);
        // "Local:<file>;<hex address>;<hex length>"
        const std::string text(reinterpret_cast<const char*>(url->data()));
        const size_t first = text.find(';');
        const size_t second = text.find(';', first + 1);
        ASSERT_NE(second, std::string::npos) << text;
        const uint32_t address = static_cast<uint32_t>(std::stoul(text.substr(first + 1, second - first - 1), nullptr, 16));
        const uint32_t length = static_cast<uint32_t>(std::stoul(text.substr(second + 1), nullptr, 16));
        auto zip = client.readMem(address, length);
        ASSERT_TRUE(zip);
        map.LoadXmlFromZipData(zip->data(), zip->size());
        map.Connect(&port, "Device");
    }

    GvcpTestClient client;
    GvcpPort port{client};
    NodeMap map{"Device"};
};

TEST_F(SimulatedCameraDescription, LoadsAndListsEveryFeatureWithItsKind)
{
    std::map<std::string, NodeKind> kinds;
    for (INode* node : map.GetNodes()) {
        kinds[node->GetName()] = node->GetKind();
        std::cout << NodeKindName(node->GetKind()) << ' ' << node->GetName() << '\n';
    }
    const std::pair<const char*, NodeKind> expected[] = {
        {"Root", NodeKind::Category},
        {"PayloadSize", NodeKind::Integer},
        {"AcquisitionStart", NodeKind::Command},
        {"AcquisitionFrameRate", NodeKind::FloatReg},
        {"EventSelector", NodeKind::Enumeration},
        {"DeviceUserID", NodeKind::StringReg},
        {"LoFileSelector", NodeKind::Enumeration},
        {"LoFileOperation", NodeKind::Register},
        {"LoFileAccessBuffer", NodeKind::Register},
        {"ChunkModeActive", NodeKind::Boolean},
        {"GevPrivMCPHostPort", NodeKind::Integer},
        {"FilePort", NodeKind::Port},
    };
    for (const auto& [name, kind] : expected) {
        ASSERT_EQ(kinds.count(name), 1u) << name;
        EXPECT_EQ(kinds[name], kind) << name;
    }
    std::string value, attribute;
    ASSERT_TRUE(map.GetNode("LoDeviceOldPassword")->GetProperty("Extension", value, attribute));
    EXPECT_NE(value.find("<Encrypt>MD5</Encrypt>"), std::string::npos);
    EXPECT_FALSE(map.Get<IEnumeration>("EventSelector")->GetSymbolics().empty());
    EXPECT_EQ(map.GetNode("LoFileAccessBuffer")->GetAccessMode(), AccessMode::NA) << "FilePort not connected";
}

const char* FailureKind(const GenericException& e)
{
    if (dynamic_cast<const AccessException*>(&e))
        return "AccessException";
    if (dynamic_cast<const OutOfRangeException*>(&e))
        return "OutOfRangeException";
    if (dynamic_cast<const PropertyException*>(&e))
        return "PropertyException";
    if (dynamic_cast<const LogicalErrorException*>(&e))
        return "LogicalErrorException";
    return "GenericException";
}

// What a client learns of a node: kind, access, value and range, or the
// kind of failure, one line.
std::string Reading(INode& node)
{
    std::ostringstream out;
    out << node.GetName() << '\t' << NodeKindName(node.GetKind()) << '\t';
    try {
        out << static_cast<int>(node.GetAccessMode()) << '\t';
        if (auto* n = dynamic_cast<IInteger*>(&node))
            out << n->GetMin() << ' ' << n->GetMax() << ' ' << n->GetInc() << ' ' << n->GetValue();
        else if (auto* n = dynamic_cast<IFloat*>(&node))
            out << n->GetMin() << ' ' << n->GetMax() << ' ' << n->GetValue();
        else if (auto* n = dynamic_cast<IBoolean*>(&node))
            out << n->GetValue();
        else if (auto* n = dynamic_cast<IString*>(&node))
            out << n->GetMaxLength() << " '" << n->GetValue() << "'";
        else if (auto* n = dynamic_cast<IEnumeration*>(&node)) {
            for (const std::string& symbolic : n->GetSymbolics())
                out << symbolic << ' ';
            out << n->GetIntValue();
        } else if (auto* n = dynamic_cast<IEnumEntry*>(&node))
            out << n->GetSymbolic() << ' ' << n->GetValue();
        else if (auto* n = dynamic_cast<IRegister*>(&node))
            out << n->GetAddress() << ' ' << n->GetLength();
        else if (auto* n = dynamic_cast<ICategory*>(&node))
            out << n->GetFeatures().size();
    } catch (const GenericException& e) {
        out << "fails: " << FailureKind(e);
    } catch (int code) {
        out << "port fails: " << code;
    } catch (const std::exception& e) {
        out << "fails: " << e.what();
    }
    return out.str();
}

// Values that differ from run to run: the port the file channel listens on,
// the camera's clock.
bool Volatile(const std::string& name)
{
    for (const char* changing : {"GevPrivMCPHostPort", "GevPrivMCPHostPortReg", "LoDeviceTime", "LoDeviceSettingTime"})
        if (name == changing)
            return true;
    return false;
}

// The readings of a fresh camera as recorded in the data file; a node the
// camera has added since is not compared, one it lost or reads otherwise is.
// LOTQR_GENAPI_RECORD=1 writes the file anew.
TEST_F(SimulatedCameraDescription, EveryFeatureReadsAsRecorded)
{
    const std::string path = GENAPI_TEST_DATA_DIR "/SimCameraReadings.txt";
    std::map<std::string, std::string> now;
    std::string record;
    for (INode* node : map.GetNodes()) {
        const std::string reading = Volatile(node->GetName()) ? node->GetName() + "\t*" : Reading(*node);
        now[node->GetName()] = reading;
        record += reading + '\n';
    }
    if (const char* env = std::getenv("LOTQR_GENAPI_RECORD"); env && std::string(env) == "1") {
        std::ofstream(path) << record;
        GTEST_SKIP() << "recorded " << path;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    int compared = 0;
    for (std::string line; std::getline(in, line);) {
        const std::string name = line.substr(0, line.find('\t'));
        ASSERT_EQ(now.count(name), 1u) << name << " is gone";
        EXPECT_EQ(now[name], line) << "(a camera that changed on purpose is recorded anew with LOTQR_GENAPI_RECORD=1)";
        ++compared;
    }
    EXPECT_GT(compared, 50);
}

TEST_F(SimulatedCameraDescription, ReadsFeaturesFromTheCameraOverGvcp)
{
    EXPECT_EQ(map.Get<IString>("DeviceSerialNumber")->GetValue(), "SIM0002");
    EXPECT_EQ(map.Get<IInteger>("GevHeartbeatTimeout")->GetValue(), 3000);
}

} // namespace
