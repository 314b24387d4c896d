#include <gtest/gtest.h>

#include "IfModuleStatusReader.h"
#include "lotqr/testsupport/FakeControl.h"
#include "lotqr/testsupport/StubToolBox.h"

namespace {

class IfModuleStatusReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        toolBox.Add(3, QStringLiteral("ifmodule"));
        toolBox.Add(4, QStringLiteral("blob"));
        toolBox.Add(8, QStringLiteral("IfModule")); // the match is case-sensitive
        toolBox.Add(9, QStringLiteral("ifmodule"));
        control.SetStringNode(QStringLiteral("SINGLE_if_sub_status"), QStringLiteral("OK"));
        control.SetEnumNode(QStringLiteral("IfmoduleIfJudgeCondition"), 2, {0, 1, 2});
    }
    lotqr::test::StubToolBox toolBox;
    lotqr::test::FakeControl control;
};

TEST_F(IfModuleStatusReaderTest, ReadsEveryBranchToolAndEndsOnTheLast)
{
    const IfModuleStatusMap statuses = ReadIfModuleStatuses(toolBox, control);
    EXPECT_TRUE(toolBox.lastRefresh);
    EXPECT_EQ(statuses.keys(), (QList<int>{3, 9}));
    EXPECT_EQ(statuses.value(3).subStatus, QStringLiteral("OK"));
    EXPECT_EQ(statuses.value(9).judgeCondition.nCurValue, 2u);
    EXPECT_EQ(statuses.value(9).judgeCondition.nSupportedNum, 3u);
    EXPECT_EQ(control.GetCurrentModuleID(), 9);
}

TEST_F(IfModuleStatusReaderTest, AFailedReadLeavesItsPartEmpty)
{
    control.FailCall(QStringLiteral("GetStringNodeValue"));
    control.FailCall(QStringLiteral("GetEnumNodeValue"));
    const IfModuleStatusMap statuses = ReadIfModuleStatuses(toolBox, control);
    ASSERT_EQ(statuses.size(), 2);
    EXPECT_TRUE(statuses.value(3).subStatus.isEmpty());
    EXPECT_EQ(statuses.value(3).judgeCondition.nCurValue, 0u);
    EXPECT_EQ(statuses.value(3).judgeCondition.nSupportedNum, 0u);
}

TEST_F(IfModuleStatusReaderTest, NoBranchToolGivesAnEmptyMap)
{
    toolBox.tools.clear();
    toolBox.Add(4, QStringLiteral("blob"));
    EXPECT_TRUE(ReadIfModuleStatuses(toolBox, control).isEmpty());
}

} // namespace
