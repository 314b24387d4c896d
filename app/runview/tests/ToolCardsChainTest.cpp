// The run page's result cards fed by a continuous run of a simulated camera
// through the real chain: values, counters and growing histograms, a count
// slider written to the camera, and a branch whose tools go to "--" when its
// condition stops holding.
#include "QHistogramGraphic.h"
#include "RunPageChainFixture.h"
#include "ToolExhibitBranchWidget.h"
#include "ToolExhibitWidget.h"
#include "ToolListWidget.h"
#include "ZEVCustomTrapezoidLabel.h"

namespace lotqr::chain {
namespace {

// Holes of the built-in part p are 3 + p % 4; four or five make the counter
// OK, and the branch runs its tools only then.
const char* kTools = R"({"name":"Cards","modules":[
    {"id":0,"kind":"image"},
    {"id":2,"kind":"blobcount","customName":"Holes","params":{"BlobcountPolarity":0,"BlobcountThreshold":100,
        "BlobcountNumberLimitLow":4,"BlobcountNumberLimitHigh":5,"Roi":{"BoxRoiParameter":[
        {"CenterX":0.5,"CenterY":0.34375,"Width":0.625,"Height":0.1875,"Sign":true}]}}},
    {"id":3,"kind":"edgefind"},
    {"id":4,"kind":"coderecog"},
    {"id":5,"kind":"colormatch"},
    {"id":6,"kind":"ifmodule","params":{"SINGLE_if_sub_status":"2 blobcount.ModuleStatus","IfmoduleIfJudgeCondition":1},
     "subModules":[{"id":7,"kind":"intensitymeasure"},{"id":8,"kind":"patternmatch"}]}]})";

int HistogramTotal(const ToolExhibitWidget* card)
{
    int total = 0;
    for (int count : card->HistogramValues())
        total += count;
    return total;
}

class ToolCardsChainTest : public RunPageChainTest {
protected:
    const char* Scheme() const override { return kTools; }

    void SetUp() override
    {
        RunPageChainTest::SetUp();
        list = page->StatisticsList();
        ASSERT_NE(list, nullptr);
    }

    ToolExhibitWidget* Card(int row) const { return qobject_cast<ToolExhibitWidget*>(list->CardAt(row)); }
    ToolExhibitBranchWidget* Branch() const { return qobject_cast<ToolExhibitBranchWidget*>(list->CardAt(4)); }

    ToolListWidget* list = nullptr;
};

TEST_F(ToolCardsChainTest, ContinuousRunsFillTheCardsAndASliderReachesTheCamera)
{
    ASSERT_EQ(list->count(), 5) << "one card per top-level tool";
    ASSERT_NE(Branch(), nullptr);
    ASSERT_EQ(Branch()->SubCards().size(), 2);
    EXPECT_TRUE(Branch()->BuildConditionText().contains("2 ")) << qPrintable(Branch()->BuildConditionText());
    EXPECT_TRUE(Branch()->BuildConditionText().startsWith("Running the branch when the result of condition"))
        << qPrintable(Branch()->BuildConditionText());

    page->RunButton()->click();
    ToolExhibitWidget* holes = Card(0);
    ASSERT_TRUE(ProcessEventsUntil([&] { return HistogramTotal(holes) >= 6; }, 30000)) << HistogramTotal(holes);
    EXPECT_FALSE(holes->Histogram()->isHidden());
    EXPECT_EQ(holes->RangeText(), "OK Range:4-5");
    EXPECT_FALSE(Card(1)->ValueText().isEmpty()) << "the edge position";
    EXPECT_FALSE(Card(2)->CounterBox()->isHidden()) << "the code reader counts";
    EXPECT_GT(Card(2)->Counter()->OkCount() + Card(2)->Counter()->NgCount(), 0);
    EXPECT_TRUE(Card(3)->ValueText().endsWith('%')) << qPrintable(Card(3)->ValueText());
    const int seen = HistogramTotal(holes);
    ASSERT_TRUE(ProcessEventsUntil([&] { return HistogramTotal(holes) > seen; }, 30000)) << "the histogram grows";

    // A run with 3 or 6 holes leaves the branch's tools not run.
    ToolExhibitWidget* brightness = Branch()->SubCards().value(0);
    ASSERT_TRUE(ProcessEventsUntil([&] { return brightness->ValueText() == "--"; }, 30000))
        << qPrintable(brightness->ValueText());
    ASSERT_TRUE(ProcessEventsUntil([&] { return brightness->ValueText().contains('.'); }, 30000))
        << "and the next OK run runs them";

    // The slider's release writes the new low limit; later results carry it.
    holes->OnSigValidRangeChanging();
    holes->OnSigValidRangeChanged(3, 5);
    EXPECT_EQ(holes->RangeText(), "OK Range:3-5");
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            for (const SOLUTION_RESULT& r : bus.results)
                for (const MODULE_RESULT& m : r.vecModuleResult)
                    if (m.nModuleID == 2 && m.resultData.nCountLimitLow == 3)
                        return true;
            return false;
        },
        30000));
    EXPECT_EQ(hook.count(), 0) << qPrintable(hook.last().text);
}

} // namespace
} // namespace lotqr::chain
