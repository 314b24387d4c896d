// The camera's scheme store through its features and device files: named
// commands with their progress, the failures it reports, and a store that
// outlives the camera with its state folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <json/json.h>

#include <chrono>
#include <thread>

#include "LoggedInFixture.h"

namespace camsim::test {
namespace {

class CamsimSchemes : public LoggedInFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(state.isValid());
        CameraOptions o = cameraOptions("127.0.0.2", "SIM0002");
        o.stateFolder = state.path().toStdString();
        o.schemeCapacity = 3;
        startLoggedIn(o);
    }
    uint16_t writeText(const char* feature, const std::string& text)
    {
        Bytes b(text.begin(), text.end());
        b.resize(*description->length(feature), 0);
        return gvcp.writeMem(addressOf(feature), b);
    }
    uint16_t command(const char* name, const std::string& source = {}, const std::string& target = {})
    {
        EXPECT_EQ(writeText("SrcOperateSolutionName", source), 0);
        EXPECT_EQ(writeText("DstOperateSolutionName", target), 0);
        return writeFeature(name, 1);
    }
    int64_t value(const char* feature) { return int32_t(gvcp.readReg(addressOf(feature)).value_or(0xFFFFFFFF)); }
    // Follows the running operation to its end, as the host's progress dialog does.
    bool finished()
    {
        for (int i = 0; i < 200; ++i) {
            if (value("LoPushState") != 0)
                return false;
            if (value("LoPushRate") == 100)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::vector<std::string> names()
    {
        EXPECT_EQ(writeFeature("CommandProjectList", 1), 0);
        auto bytes = overGvcp().read("ProjectList");
        Json::Value doc;
        std::vector<std::string> out;
        if (!bytes || !Json::Reader().parse(std::string(bytes->begin(), bytes->end()), doc))
            return out;
        EXPECT_TRUE(doc["status"].isString());
        for (const auto& e : doc["data"])
            out.push_back(e["Name"].asString());
        return out;
    }
    std::string current()
    {
        auto b = gvcp.readMem(addressOf("LoDeviceCurrentSolutionName"), 64);
        return b ? std::string(reinterpret_cast<const char*>(b->data())) : std::string();
    }
    std::optional<Bytes> solutionFile(const std::string& name)
    {
        Bytes text(name.begin(), name.end());
        text.resize(256, 0);
        EXPECT_EQ(gvcp.writeMem(addressOf("FileAccessName"), text), 0);
        return overGvcp().read("Solution");
    }

    QTemporaryDir state;
    using Names = std::vector<std::string>;
};

TEST_F(CamsimSchemes, ANewCameraHasOneSchemeAndLongCommandsReportProgress)
{
    EXPECT_EQ(names(), Names{"Solution1"});
    EXPECT_EQ(current(), "Solution1");

    ASSERT_EQ(command("CommandProjectCopy", "Solution1", "方案二"), 0);
    EXPECT_EQ(value("LoPushType"), 7);
    EXPECT_EQ(command("CommandProjectDel", "Solution1"), 0x8007) << "busy while the copy runs";
    ASSERT_TRUE(finished());
    EXPECT_EQ(names(), (Names{"Solution1", "方案二"}));

    ASSERT_EQ(command("CommandProjectLoad", "方案二"), 0);
    ASSERT_TRUE(finished());
    EXPECT_EQ(current(), "方案二");
    ASSERT_EQ(command("CommandEditSolutionName", "方案二", "Renamed"), 0);
    ASSERT_TRUE(finished());
    EXPECT_EQ(current(), "Renamed");
    EXPECT_EQ(names(), (Names{"Solution1", "Renamed"}));

    // Names from the wire never name the store's files.
    for (const QString& f : QDir(state.path() + "/schemes").entryList(QDir::Files))
        EXPECT_TRUE(f == "current" || f.startsWith("scheme-")) << f.toStdString();
}

TEST_F(CamsimSchemes, RefusalsCarryTheirStatusAndChangeNothing)
{
    struct Case {
        const char* command;
        const char* source;
        const char* target;
        uint16_t status;
    };
    const Case cases[] = {
        {"CommandProjectLoad", "nope", "", 0xA101},
        {"CommandProjectCopy", "nope", "x", 0xA101},
        {"CommandProjectCopy", "Solution1", "Solution1", 0xA102},
        {"CommandEditSolutionName", "Solution1", "", 0x8002},
        {"CommandProjectDel", "Solution1", "", 0xA104},
        {"CommandProjectDel", "nope", "", 0xA101},
        {"CommandSolutionSwitchParam", "", "nope", 0xA101},
    };
    for (const Case& c : cases)
        EXPECT_EQ(command(c.command, c.source, c.target), c.status) << c.command << " " << c.source;
    EXPECT_EQ(names(), Names{"Solution1"});

    // Capacity 3: two copies fill it.
    for (const char* target : {"B", "C"}) {
        ASSERT_EQ(command("CommandProjectCopy", "Solution1", target), 0);
        ASSERT_TRUE(finished());
    }
    EXPECT_EQ(command("CommandProjectCopy", "Solution1", "D"), 0xA103);
    EXPECT_EQ(command("CommandProjectCreate"), 0xA103);

    // A file that is not a scheme, and one whose name is taken, are refused.
    EXPECT_EQ(overGvcp().write("Solution", Bytes{'{', '}'}), 0xA105);
    auto exported = solutionFile("B");
    ASSERT_TRUE(exported && !exported->empty());
    EXPECT_EQ(overGvcp().write("Solution", *exported), 0xA102);
    EXPECT_EQ(names(), (Names{"Solution1", "B", "C"}));
}

TEST_F(CamsimSchemes, AStalledOperationHoldsUntilReleased)
{
    FaultSwitches f;
    f.stallSchemeOperation = true;
    camera->setFaults(f);
    ASSERT_EQ(command("CommandProjectSaveAs", "", "Later"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(value("LoPushRate"), 50);
    EXPECT_EQ(value("LoPushState"), 0);
    EXPECT_EQ(command("CommandProjectCreate"), 0x8007);
    EXPECT_EQ(names(), Names{"Solution1"}) << "nothing changes before the end";
    camera->setFaults({});
    ASSERT_TRUE(finished());
    EXPECT_EQ(current(), "Later");
}

TEST_F(CamsimSchemes, ANewSchemeRunsUntitledUntilItsFirstSaveNamesIt)
{
    ASSERT_EQ(command("CommandProjectCreate"), 0);
    ASSERT_TRUE(finished());
    EXPECT_EQ(current(), "Untitled");
    EXPECT_EQ(names(), Names{"Solution1"}) << "an unsaved scheme is not listed";

    EXPECT_EQ(command("CommandProjectSave", "Solution1"), 0xA102);
    EXPECT_EQ(command("CommandProjectSave", "Untitled"), 0xA102);
    EXPECT_EQ(command("CommandProjectCopy", "Solution1", "Untitled"), 0xA102);
    ASSERT_EQ(command("CommandProjectSave", "Line2"), 0);
    ASSERT_TRUE(finished());
    EXPECT_EQ(current(), "Line2");
    EXPECT_EQ(names(), (Names{"Solution1", "Line2"}));

    // Loading another scheme discards an unsaved one.
    ASSERT_EQ(command("CommandProjectCreate"), 0);
    ASSERT_TRUE(finished());
    ASSERT_EQ(command("CommandProjectLoad", "Solution1"), 0);
    ASSERT_TRUE(finished());
    EXPECT_EQ(current(), "Solution1");
    EXPECT_EQ(names(), (Names{"Solution1", "Line2"}));
}

TEST_F(CamsimSchemes, TheFailureSwitchFailsTheNextOperationOnce)
{
    FaultSwitches f;
    f.failSchemeOperation = 0xA000A00F;
    camera->setFaults(f);
    ASSERT_EQ(command("CommandProjectCopy", "Solution1", "Kept"), 0);
    EXPECT_FALSE(finished());
    EXPECT_EQ(value("LoPushState"), 1);
    EXPECT_EQ(uint32_t(value("LoProjErrorCode")), 0xA000A00Fu);
    EXPECT_EQ(names(), Names{"Solution1"}) << "the failed copy stored nothing";

    ASSERT_EQ(command("CommandProjectCopy", "Solution1", "Kept"), 0);
    ASSERT_TRUE(finished());
    EXPECT_EQ(value("LoProjErrorCode"), 0);
    EXPECT_EQ(names(), (Names{"Solution1", "Kept"}));
}

TEST_F(CamsimSchemes, TheStoreOutlivesTheCameraWithItsStateFolder)
{
    ASSERT_EQ(command("CommandProjectCreate"), 0);
    ASSERT_TRUE(finished());
    ASSERT_EQ(command("CommandProjectSave", "Line2"), 0);
    ASSERT_TRUE(finished());
    ASSERT_EQ(writeFeature("SolutionSwitchMode", 1), 0);
    ASSERT_EQ(writeText("SolutionSwitchString", "go"), 0);
    ASSERT_EQ(command("CommandSolutionSwitchParam", "", "Line2"), 0);
    auto before = solutionFile("Line2");
    ASSERT_TRUE(before);

    camera->stop();
    CameraOptions o = cameraOptions("127.0.0.3", "SIM0003");
    o.stateFolder = state.path().toStdString();
    camera = &startCamera(o);
    gvcp.target(ipv4("127.0.0.3"));
    ASSERT_EQ(gvcp.login("admin", "Sim-Pass-1"), 0);

    EXPECT_EQ(names(), (Names{"Solution1", "Line2"}));
    EXPECT_EQ(current(), "Line2");
    EXPECT_EQ(solutionFile("Line2"), before);
}

} // namespace
} // namespace camsim::test
