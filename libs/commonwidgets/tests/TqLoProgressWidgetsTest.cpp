#include <gtest/gtest.h>

#include <QTest>

#include "AsyncOperateType.h"
#include "TqLoProgressWidgets.h"
#include "lotqr/testsupport/FakeControl.h"

namespace {

TEST(FileAccessProgress, ValueBeforeAnyMaximumChangesNothing)
{
    TqLoFileAccessProgressWidget dialog(1);
    dialog.SetValue(5);
    EXPECT_EQ(dialog.CountText(), QStringLiteral("0/0 imported."));
    EXPECT_EQ(dialog.PercentText(), QStringLiteral("0%"));
}

TEST(FileAccessProgress, CountsAndPercentInImportMode)
{
    TqLoFileAccessProgressWidget dialog(1);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Importing Progress"));
    dialog.SetMaximum(7);
    dialog.SetValue(3);
    EXPECT_EQ(dialog.CountText(), QStringLiteral("3/7 imported."));
    EXPECT_EQ(dialog.PercentText(), QStringLiteral("42%"));
}

TEST(FileAccessProgress, NewTotalRestartsTheCount)
{
    TqLoFileAccessProgressWidget dialog(0);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Exporting Progress"));
    dialog.SetMaximum(10);
    dialog.SetValue(4);
    dialog.SetMaximum(20);
    EXPECT_EQ(dialog.CountText(), QStringLiteral("0/20 exported."));
    dialog.SetMaximum(20); // same total: ignored
    dialog.SetValue(15);
    EXPECT_EQ(dialog.CountText(), QStringLiteral("15/20 exported."));
    EXPECT_EQ(dialog.PercentText(), QStringLiteral("75%"));
}

TEST(FileAccessProgress, TotalsBeyondAnIntAreCounted)
{
    TqLoFileAccessProgressWidget dialog(1);
    const qint64 total = Q_INT64_C(6000000000);
    dialog.SetMaximum(total);
    dialog.SetValue(total / 2);
    EXPECT_EQ(dialog.CountText(), QStringLiteral("3000000000/6000000000 imported."));
    EXPECT_EQ(dialog.PercentText(), QStringLiteral("50%"));
}

struct TitleCase {
    int type;
    const char* title;
};

class OperationProgressTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(OperationProgressTitle, TitleByOperationType)
{
    TqLoProgressWidget dialog;
    dialog.Start(GetParam().type);
    EXPECT_EQ(dialog.TitleText(), QString::fromLatin1(GetParam().title));
    EXPECT_EQ(dialog.PercentText(), QStringLiteral("0%"));
}

INSTANTIATE_TEST_SUITE_P(
    Types, OperationProgressTitle,
    ::testing::Values(TitleCase{ASYNC_OP_SWITCH_LOHEME, "Progress for Switching Project"},
                      TitleCase{ASYNC_OP_SAVE_LOHEME, "Progress for Saving Project"},
                      TitleCase{ASYNC_OP_SAVE_AS_LOHEME, "Progress for Saving As"},
                      TitleCase{ASYNC_OP_CREATE_LOHEME, "Progress for Creating Project"},
                      TitleCase{ASYNC_OP_IMPORT_LOHEME, "Progress for Importing Project"},
                      TitleCase{ASYNC_OP_SET_TIME, "Set Time Progress"},
                      TitleCase{ASYNC_OP_COPY_LOHEME, "Copy Project Progress"},
                      TitleCase{ASYNC_OP_RENAME_LOHEME, "Rename Project Progress"},
                      TitleCase{ASYNC_OP_RECOVER_DEVICE, "Recover Device Progress"},
                      TitleCase{ASYNC_OP_EXPORT_CAMERA_LOG, "Export Camera Log"},
                      TitleCase{ASYNC_OP_IMPORT_QUICK_SETTING, "Progress for Importing Quick Setting"},
                      TitleCase{11, ""}, TitleCase{0, ""}),
    [](const auto& info) { return "Type" + std::to_string(info.param.type); });

TEST(OperationProgress, UnknownTypeGivesAnEmptyTitleAtTheLeastWidth)
{
    TqLoProgressWidget dialog;
    dialog.Start(11);
    EXPECT_EQ(dialog.TitleText(), QString());
    EXPECT_EQ(dialog.width(), 200 + 150);
    EXPECT_EQ(dialog.height(), 96);
}

TEST(OperationProgress, ProgressOnlyBetweenStartAndHiding)
{
    TqLoProgressWidget dialog;
    dialog.SetProgress(30);
    EXPECT_EQ(dialog.PercentText(), QString()) << "ignored before Start";
    dialog.show();
    dialog.Start(ASYNC_OP_SAVE_LOHEME);
    dialog.SetProgress(30);
    EXPECT_EQ(dialog.PercentText(), QStringLiteral("30%"));
    dialog.hide();
    dialog.SetProgress(60);
    EXPECT_EQ(dialog.PercentText(), QStringLiteral("30%"));
    dialog.show();
    dialog.Start(ASYNC_OP_SAVE_LOHEME);
    EXPECT_EQ(dialog.PercentText(), QStringLiteral("0%"));
    dialog.SetProgress(60);
    EXPECT_EQ(dialog.PercentText(), QStringLiteral("60%"));
}

TEST(ProgressPoller, SameParentReusesTheDialog)
{
    QWidget parent;
    TqLoProgressEasyWidget::StartProgress(&parent, nullptr);
    TqLoFileAccessProgressWidget* first = TqLoProgressEasyWidget::Instance()->Dialog();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    TqLoProgressEasyWidget::StopProgress();
    EXPECT_FALSE(first->isVisible());
    TqLoProgressEasyWidget::StartProgress(&parent, nullptr);
    EXPECT_EQ(TqLoProgressEasyWidget::Instance()->Dialog(), first);
    TqLoProgressEasyWidget::StopProgress();
}

TEST(ProgressPoller, PollsTheCameraEveryHalfSecondUntilStopped)
{
    QWidget parent;
    lotqr::test::FakeControl camera;
    TqLoProgressEasyWidget::StartProgress(&parent, &camera);
    QTest::qWait(1200);
    const int polls = camera.CallCount(QStringLiteral("GetFileAccessProgress"));
    EXPECT_GE(polls, 1);
    EXPECT_LE(polls, 3);
    TqLoProgressEasyWidget::StopProgress();
    QTest::qWait(600);
    EXPECT_EQ(camera.CallCount(QStringLiteral("GetFileAccessProgress")), polls);
}

TEST(ProgressPoller, ForgetsTheDialogWhenItsParentGoes)
{
    {
        QWidget parent;
        TqLoProgressEasyWidget::StartProgress(&parent, nullptr);
        TqLoProgressEasyWidget::StopProgress();
    }
    EXPECT_EQ(TqLoProgressEasyWidget::Instance()->Dialog(), nullptr);
    QWidget other;
    TqLoProgressEasyWidget::StartProgress(&other, nullptr);
    EXPECT_NE(TqLoProgressEasyWidget::Instance()->Dialog(), nullptr);
    TqLoProgressEasyWidget::StopProgress();
}

} // namespace
