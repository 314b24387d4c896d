#include <gtest/gtest.h>

#include "lotqr/testsupport/FakeControl.h"

namespace {

using lotqr::test::FakeControl;

TEST(FakeControl, NodesReadBackWhatWasScriptedOrWritten)
{
    FakeControl fake;
    fake.SetEnumNode("IOPolarity", 1, {0, 1});
    fake.SetIntNode("LineBackTime", 5, 0, 100, 5);

    _OXA_STRUCT_ENUMVALUE_ enumValue{};
    ASSERT_TRUE(fake.GetEnumNodeValue("IOPolarity", &enumValue, 0));
    EXPECT_EQ(enumValue.nCurValue, 1u);
    EXPECT_EQ(enumValue.nSupportedNum, 2u);

    ASSERT_TRUE(fake.SetIntegerNodeValue("LineBackTime", 40));
    _OXA_STRUCT_INTVALUE_ intValue{};
    ASSERT_TRUE(fake.GetIntegerNodeValue("LineBackTime", &intValue, false));
    EXPECT_EQ(intValue.nCurValue, 40);
    EXPECT_EQ(intValue.nMax, 100);

    bool flag = true;
    EXPECT_FALSE(fake.GetBoolNodeValue("Unknown", &flag, 0));
    EXPECT_NE(fake.GetLastErrorCode(), 0u);
}

TEST(FakeControl, ModuleBooleanNodesAreKeptPerModule)
{
    FakeControl fake;
    fake.SetBoolNode(FakeControl::ModuleNodeName(3, "udp_enable"), true);
    bool on = false;
    ASSERT_TRUE(fake.GetModuleBoolNodeValueByID(3, "udp_enable", &on));
    EXPECT_TRUE(on);
    ASSERT_TRUE(fake.SetModuleBoolNodeValueByID(4, "udp_enable", true));
    ASSERT_TRUE(fake.SetModuleBoolNodeValueByID(3, "udp_enable", false));
    ASSERT_TRUE(fake.GetModuleBoolNodeValueByID(3, "udp_enable", &on));
    EXPECT_FALSE(on);
    EXPECT_EQ(fake.NodeValue(FakeControl::ModuleNodeName(4, "udp_enable")), QVariant(true));
    EXPECT_FALSE(fake.NodeValue("udp_enable").isValid()) << "not the plain node";

    fake.FailCall("SetModuleBoolNodeValueByID", FakeControl::kDefaultFailure, 1);
    EXPECT_FALSE(fake.SetModuleBoolNodeValueByID(3, "udp_enable", true));
    EXPECT_EQ(fake.NodeValue(FakeControl::ModuleNodeName(3, "udp_enable")), QVariant(false)) << "a refused write";
}

TEST(FakeControl, ScriptedFailureRecordsTheCodeForTheGivenCount)
{
    FakeControl fake;
    fake.FailCall("StartGrabbing", 0x90006003u, 1);
    EXPECT_FALSE(fake.StartGrabbing());
    EXPECT_EQ(fake.GetLastErrorCode(), 0x90006003u);
    EXPECT_TRUE(fake.StartGrabbing());
    EXPECT_EQ(fake.GetLastErrorCode(), 0u);
    EXPECT_EQ(fake.CallCount("StartGrabbing"), 2);
}

TEST(FakeControl, CallLogCarriesArgumentsButNoPassword)
{
    FakeControl fake;
    fake.SetResult("GetCurrentSolutionName", "scheme1");
    EXPECT_TRUE(fake.Login("admin", "secret"));
    EXPECT_TRUE(fake.SetEnumNodeValue("Line0Mode", 2));
    EXPECT_EQ(fake.GetCurrentSolutionName(), "scheme1");
    EXPECT_TRUE(fake.CheckLoginPassword("secret"));
    EXPECT_EQ(fake.CallLog(),
              QStringList({"Login(admin)", "SetEnumNodeValue(Line0Mode, 2)", "GetCurrentSolutionName()"}));
}

TEST(FakeControl, ModulesAreFoundInSubModules)
{
    FakeControl fake;
    TqLoControlInterface::Module branch, inner;
    branch.id = 1;
    branch.name = "ifmodule";
    inner.id = 7;
    inner.parentId = 1;
    inner.name = "blob";
    branch.subModules = {inner};
    fake.SetModules({branch});
    EXPECT_EQ(fake.FindModuleByID(7).name, "blob");
    EXPECT_FALSE(fake.IsValidModule(fake.FindModuleByID(8)));
    EXPECT_EQ(fake.DuplicateModule(1).id, 2);
}

} // namespace

// The test-image list other suites script their camera with.
TEST(FakeControl, TestImagesAreListedReadMovedImportedAndDeletedByName)
{
    FakeControl fake;
    fake.SetTestImages({{"a.jpg", "", "-1", "AAAA"}, {"b.png", "", "1", "BB"}});
    fake.SetStoredImages({{"s.jpg", "", "0", "SSS"}});
    ASSERT_TRUE(fake.WriteTestImage("c.jpg", "CC", 2));
    ASSERT_TRUE(fake.ImportSavedImageAsTestImage("s.jpg"));
    EXPECT_FALSE(fake.ImportSavedImageAsTestImage("none.jpg"));
    ASSERT_TRUE(fake.ChangeTestImagePos(1, 4));
    EXPECT_FALSE(fake.ChangeTestImagePos(5, 1));

    void* buffer = nullptr;
    int length = 0;
    ASSERT_TRUE(fake.GetAllTestImages(&buffer, &length));
    const QByteArray list(static_cast<const char*>(buffer), length);
    EXPECT_TRUE(list.contains(R"("TotleNum":"4")")) << list.constData();
    EXPECT_LT(list.indexOf("b.png"), list.indexOf("c.jpg"));
    EXPECT_LT(list.indexOf("s.jpg"), list.indexOf("a.jpg")) << "moved to the end";

    char small[2] = {};
    unsigned size = 0;
    ASSERT_TRUE(fake.ReadTestImage("a.jpg", small, sizeof small, &size));
    EXPECT_EQ(size, 4u) << "the full size, also to a buffer too small";
    EXPECT_FALSE(fake.ReadTestImage("gone.jpg", small, sizeof small, &size));
    ASSERT_TRUE(fake.DeleteTestImage("a.jpg"));
    EXPECT_FALSE(fake.DeleteTestImage("a.jpg"));
    EXPECT_NE(fake.GetLastErrorCode(), 0u);
    EXPECT_EQ(fake.TestImages().size(), 3);
    ASSERT_TRUE(fake.CleanAllTestImages());
    EXPECT_TRUE(fake.TestImages().isEmpty());
}
