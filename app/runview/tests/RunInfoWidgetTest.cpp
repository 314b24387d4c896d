// The statistics panel: which records change which part of it.
#include <QEvent>
#include <cstring>

#include "RunInfoWidget.h"
#include "RunPageFixture.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"

namespace lotqr::test {
namespace {

const QString kOk = QStringLiteral(":/Client/TqSmartCamClient/bg_ok.png");
const QString kNg = QStringLiteral(":/Client/TqSmartCamClient/bg_ng.png");
const QString kNone = QStringLiteral(":/Client/TqSmartCamClient/bg_no_type_en.png");

DEVICE_RUNTIME_INFO Record(qint64 total, qint64 ng, int result, const char* name = "Line 1")
{
    DEVICE_RUNTIME_INFO info = ZeroedRuntimeInfo();
    info.totalNumber = total;
    info.ngNumber = ng;
    info.runningResult = result;
    std::strncpy(info.currentSolutionName, name, sizeof info.currentSolutionName - 1);
    return info;
}

class RunInfoWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        SetRunState(RUN_MODE_STOP);
    }
    void TearDown() override { SetRunState(RUN_MODE_STOP); }
    void Show(const DEVICE_RUNTIME_INFO& info) { emit panel.SigUpdateRuntimeInfo(info); }

    RunInfoWidget panel;
};

TEST_F(RunInfoWidgetTest, RecordsChangeNameResultAndCounts)
{
    const struct {
        const char* name;
        DEVICE_RUNTIME_INFO record;
        int runState;
        const char* total;
        const char* ng;
        QString image;
    } steps[] = {
        {"first NG run", Record(10, 3, 1), RUN_MODE_STOP, "Total: 10", "NG: 3", kNg},
        {"an OK run", Record(11, 3, 0), RUN_MODE_STOP, "Total: 11", "NG: 3", kOk},
        {"another result value keeps the picture", Record(12, 3, 7), RUN_MODE_STOP, "Total: 12", "NG: 3", kOk},
        {"a smaller total keeps the counts", Record(5, 1, 1, "Line 2"), RUN_MODE_STOP, "Total: 12", "NG: 3", kNg},
        {"in a continuous run it counts", Record(5, 1, 0), RUN_MODE_CONTINUOUS, "Total: 5", "NG: 1", kOk},
        {"total 0 is no result", Record(0, 0, 1), RUN_MODE_STOP, "Total: 0", "NG: 0", kNone},
        {"counts past 2^31", Record(3000000000LL, 2500000000LL, 0), RUN_MODE_STOP, "Total: 3000000000",
         "NG: 2500000000", kOk},
        {"and a smaller one past 2^31 still keeps them", Record(2500000000LL, 1, 1), RUN_MODE_STOP,
         "Total: 3000000000", "NG: 2500000000", kNg},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        SetRunState(step.runState);
        Show(step.record);
        EXPECT_EQ(panel.TotalText(), step.total);
        EXPECT_EQ(panel.NgText(), step.ng);
        EXPECT_EQ(panel.ResultImage(), step.image);
        EXPECT_EQ(panel.SchemeName(), QString::fromUtf8(step.record.currentSolutionName));
    }
}

TEST_F(RunInfoWidgetTest, NothingChangesWhileUpdatesAreOff)
{
    Show(Record(4, 1, 0));
    panel.SetAcceptUpdates(false);
    Show(Record(9, 9, 1, "Other"));
    EXPECT_EQ(panel.TotalText(), "Total: 4");
    EXPECT_EQ(panel.SchemeName(), "Line 1");
    EXPECT_EQ(panel.ResultImage(), kOk);
    panel.ResetDisplay();
    EXPECT_EQ(panel.TotalText(), "Total: 0");
    EXPECT_EQ(panel.ResultImage(), kNone);
    EXPECT_FALSE(panel.AcceptsUpdates()) << "a reset leaves the flag";
}

TEST_F(RunInfoWidgetTest, TheSameNameLeavesTheLabelAlone)
{
    Show(Record(1, 0, 0));
    auto* label = panel.findChildren<ZEVCustomLabel*>().value(0);
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->cFullText(), "Line 1");
    label->setToolTip(QStringLiteral("marked"));
    Show(Record(2, 0, 0));
    EXPECT_EQ(label->toolTip(), "marked");
    Show(Record(3, 0, 0, "Line 9"));
    EXPECT_EQ(label->toolTip(), "Line 9");
}

TEST_F(RunInfoWidgetTest, ALanguageChangeRebuildsTheTextsAndTheNoResultPicture)
{
    auto* reset = panel.findChild<ZEVCustomPushButton*>();
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->text(), "Reset");
    EXPECT_EQ(reset->width(), reset->sizeHint().width() + 8);
    EXPECT_EQ(panel.ResultImage(), kNone);
    TQRInterface::setLanguage(QStringLiteral("CH"));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&panel, &change);
    EXPECT_EQ(panel.ResultImage(), ":/Client/TqSmartCamClient/bg_no_type.png");
    EXPECT_EQ(panel.TotalText(), "Total: 0");
    TQRInterface::setLanguage(QStringLiteral("ENG"));
}

} // namespace
} // namespace lotqr::test
