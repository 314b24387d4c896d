#include <gtest/gtest.h>

#include "ITqLoToolBoxInterface.h"
#include "IfModuleStatusReader.h"
#include "lotqr/testsupport/FakeControl.h"

namespace {

// A tool box that only answers the scheme's tool list.
class ToolList : public ITqLoToolBoxInterface {
public:
    QList<TqLoToolBox::BaseToolInfo> tools;
    bool refreshed = false;

    void Add(int id, const QString& module)
    {
        TqLoToolBox::BaseToolInfo tool;
        tool.nModuleID = id;
        tool.strModuleName = module;
        tools.append(tool);
    }
    const QList<TqLoToolBox::BaseToolInfo>& GetModuleToolList(bool refresh) override
    {
        refreshed = refresh;
        return tools;
    }
    void SetControl(TqLoControlInterface*) override {}
    bool SetModuleResultDrawEnable(QMap<int, bool>) override { return false; }
    TqLoToolBox::BaseToolInfo ExecAddToolDialog(int, QWidget*, int) override { return {}; }
    void DeleteAddToolDialog() override {}
    TqLoToolBox::BaseToolInfo DuplicateModule(qint16) override { return {}; }
    void DeleteModule(qint16, bool) override {}
    QWidget* OpenToolEditDialog(qint16, bool, bool, QWidget*) override { return nullptr; }
    int GetEditModuleID() override { return -1; }
    void CloseToolEditDialog() override {}
    void SetActionCallback(ToolBoxActionCallback, void*) override {}
    QWidget* GetEditParamWidget() override { return nullptr; }
};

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
    ToolList toolBox;
    lotqr::test::FakeControl control;
};

TEST_F(IfModuleStatusReaderTest, ReadsEveryBranchToolAndEndsOnTheLast)
{
    const IfModuleStatusMap statuses = ReadIfModuleStatuses(toolBox, control);
    EXPECT_TRUE(toolBox.refreshed);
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
