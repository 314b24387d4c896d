// Tool cards: the texts a result gives (a long one elided, whole in the
// tooltip), the limits re-read when the current module's information
// changes, the edit flow that opens the tool's dialog through the real tool
// box, and the edit button.
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "TqLoControlManager.h"
#include "ToolItemListWidget.h"
#include "ToolItemWidget.h"
#include "ToolListFixture.h"
#include "ToolExhibitWidget.h"
#include "ZevTools.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/PoolWaitProbe.h"

namespace toollisttest {
namespace {

using Card = ToolItemWidget;

struct TextCase {
    const char* name;
    MODULE_RESULT result;
    QString text;
    QString range;
};

MODULE_RESULT Count(qint64 count, int status = 1)
{
    MODULE_RESULT r = Result(3, STATISTIC_NUMBER, status);
    r.resultData.nCountNum = count;
    r.resultData.nCountLimitLow = 1;
    r.resultData.nCountLimitHigh = 10000;
    return r;
}

MODULE_RESULT Similarity(int value, const QString& form = "int", float fvalue = 0)
{
    MODULE_RESULT r = Result(3, STATISTIC_SIMILARITY);
    r.resultData.strSimilarityValueType = form;
    r.resultData.nSimilarity = value;
    r.resultData.fSimilarity = fvalue;
    r.resultData.nSimilarityLimitLow = 60;
    r.resultData.nSimilarityLimitHigh = 100;
    return r;
}

MODULE_RESULT Measure(float value)
{
    MODULE_RESULT r = Result(3, STATISTIC_MEASURE);
    r.resultData.fMeasure = value;
    r.resultData.fMeasureLimitLow = 12.345f;
    r.resultData.fMeasureLimitHigh = 67.899f;
    return r;
}

MODULE_RESULT Exist(int ok, int revert, const QString& english = QString())
{
    MODULE_RESULT r = Result(3, STATISTIC_EXIST, 1, ok);
    r.resultData.nRevert = revert;
    r.resultData.strExistTextEn = english;
    r.resultData.strExistTextCn = QString::fromUtf8("存在");
    return r;
}

class ToolCardTest : public ToolListTest {
protected:
    std::unique_ptr<Card> Make(int flags, const QString& module = "blobcount", int parent = -1)
    {
        return std::make_unique<Card>(Tool(3, module, parent), host, flags);
    }
};

TEST_F(ToolCardTest, ResultsGiveTheCardsTexts)
{
    const TextCase cases[] = {
        {"count within four digits", Count(9999), "9999", "OK Range:1-10000"},
        {"count above four digits", Count(10000), "9999", "OK Range:1-10000"},
        {"count of a module not run", Count(5, 0), "--", "OK Range:1-10000"},
        {"integer similarity", Similarity(999), "999%", "OK Range:60%-100%"},
        {"integer similarity overflow", Similarity(1000), "999...%", "OK Range:60%-100%"},
        {"float similarity", Similarity(0, "FLOAT", 87.5f), "87.50%", "OK Range:60%-100%"},
        {"measure", Measure(3.14159f), "3.14", "OK Range:12.35-67.90"},
        {"existence without rule text", Exist(1, 0), "OK", "Exist = OK"},
        {"inverted existence without rule text", Exist(0, 1), "NG", "Not Exist = OK"},
        {"existence with rule text", Exist(1, 0, "Present"), "OK", "Present"},
        {"no statistic", Result(3, 7), "", ""},
    };
    for (const TextCase& c : cases) {
        auto card = Make(TOOL_CARD_RUN);
        card->SetRunResult(c.result);
        EXPECT_EQ(card->ResultText(), c.text) << c.name;
        EXPECT_EQ(card->RangeText(), c.range) << c.name;
        EXPECT_EQ(card->ResultState(), c.result.nResultStatus) << c.name;
    }
}

TEST_F(ToolCardTest, StatusTwoResetsAndOtherModulesAreIgnored)
{
    auto card = Make(TOOL_CARD_EDIT);
    card->SetRunResult(Count(42));
    MODULE_RESULT other = Count(7);
    other.nModuleID = 4;
    card->SetRunResult(other);
    EXPECT_EQ(card->ResultText(), "42") << "another module's result";
    card->SetRunResult(Count(8, 2));
    EXPECT_EQ(card->ResultText(), "");
    EXPECT_EQ(card->RangeText(), "");
    EXPECT_EQ(card->ResultState(), -1);
    EXPECT_EQ(card->GetLastResult().nModuleID, -1);
}

TEST_F(ToolCardTest, LanguageChangeRebuildsTheTexts)
{
    auto card = Make(TOOL_CARD_RUN);
    card->SetRunResult(Exist(1, 0, "Present"));
    TQRInterface::setLanguage(QStringLiteral("CH"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(card.get(), &change);
    EXPECT_EQ(card->RangeText(), QString::fromUtf8("存在"));
}

TEST_F(ToolCardTest, TheOverflowIsPaintedInThreeParts)
{
    const auto parts = Card::ResultTextParts("999...%", 367, 91);
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0].text, "999");
    EXPECT_EQ(parts[0].pixelSize, 22);
    EXPECT_EQ(parts[1].text, "...");
    EXPECT_EQ(parts[1].pixelSize, 15);
    EXPECT_EQ(parts[1].rect.left(), 367 + 42);
    EXPECT_EQ(parts[2].text, "%");
    EXPECT_EQ(parts[2].rect.left(), 367 + 52);
    EXPECT_EQ(Card::ResultTextParts("Exist = OK", 300, 87).value(0).pixelSize, 16);
    EXPECT_EQ(Card::ResultTextParts("42", 300, 87).value(0).rect, QRect(QPoint(300, 0), QPoint(379, 87)));
}

TEST_F(ToolCardTest, ToolStepCardsReReadTheirLimitsWhenTheModuleChanges)
{
    camera->SetIntNode("ImageCountNumberLimitLow", 3);
    camera->SetIntNode("ImageCountNumberLimitHigh", 7);
    camera->SetFloatNode("AnglemeasureMeasureLimitLow", 1.5f);
    camera->SetFloatNode("AnglemeasureMeasureLimitHigh", 2.25f);
    auto count = std::make_unique<Card>(Tool(3, "imagecount"), host, TOOL_CARD_EDIT);
    count->SetRunResult(Count(5));
    SetCurrentModuleId(3);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_MODULE_INFO_CHANGED, nullptr);
    EXPECT_EQ(count->RangeText(), "OK Range:3-7");

    camera->FailCall("GetIntegerNodeValue", lotqr::test::FakeControl::kDefaultFailure, 1);
    camera->SetIntNode("ImageCountNumberLimitHigh", 9);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_MODULE_INFO_CHANGED, nullptr);
    EXPECT_EQ(count->RangeText(), "OK Range:3-9") << "a failed read keeps the low limit";

    auto angle = std::make_unique<Card>(Tool(4, "anglemeasure"), host, TOOL_CARD_EDIT);
    MODULE_RESULT measure = Measure(1.0f);
    measure.nModuleID = 4;
    angle->SetRunResult(measure);
    SetCurrentModuleId(4);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_MODULE_INFO_CHANGED, nullptr);
    EXPECT_EQ(angle->RangeText(), "OK Range:1.50-2.25");
}

TEST_F(ToolCardTest, RunPageCardsAndContinuousRunsDoNotReadLimits)
{
    camera->SetIntNode("BlobcountNumberLimitLow", 3);
    auto run = Make(TOOL_CARD_RUN);
    run->SetRunResult(Count(5));
    SetCurrentModuleId(3);
    camera->ClearCallLog();
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_MODULE_INFO_CHANGED, nullptr);
    auto edit = Make(TOOL_CARD_EDIT);
    edit->SetRunResult(Count(5));
    SetRunState(RUN_MODE_CONTINUOUS);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_MODULE_INFO_CHANGED, nullptr);
    EXPECT_EQ(camera->CallCount("GetIntegerNodeValue"), 0);
    EXPECT_EQ(run->RangeText(), "OK Range:1-10000");
    EXPECT_EQ(edit->RangeText(), "OK Range:1-10000");
}

TEST_F(ToolCardTest, TheModuleInfoMessageTakesTheCustomName)
{
    Module blob = MakeModule(3, "blobcount");
    blob.customName = "Holes";
    Scheme({MakeModule(2, "edgefind"), blob});
    auto card = Make(TOOL_CARD_RUN);
    SetCurrentModuleId(3);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_MODULE_INFO_CHANGED, nullptr);
    EXPECT_EQ(card->ToolTitle(), "Holes 3");
}

TEST_F(ToolCardTest, DecliningTheStopQuestionChangesNothing)
{
    SetRunState(RUN_MODE_CONTINUOUS);
    SetCurrentModuleId(2);
    auto card = Make(TOOL_CARD_RUN);
    QSignalSpy selects(card.get(), &ToolBasicItem::SigSelectItem);
    hook.queueAnswer(2);
    card->OpenEdit(false);
    EXPECT_EQ(hook.last().kind, "ask");
    EXPECT_EQ(selects.count(), 1) << "the card asked its list first";
    EXPECT_EQ(GetCurrentModuleId(), 2);
    EXPECT_EQ(toolBox->GetEditModuleID(), -1);
    EXPECT_FALSE(card->IsEditLocked());
}

TEST_F(ToolCardTest, EditingOnTheRunPageStopsImageSavingAndOpensTheDialog)
{
    Scheme({MakeModule(3, "blobcount")});
    lotqr::test::FakeControlFactory::Instance().SetSaveImageDeviceId(kCameraId);
    SetRenderMode(1, false);
    branchtest::BusRecorder bus;
    auto card = Make(TOOL_CARD_RUN);
    card->OpenEdit(true);

    EXPECT_EQ(lotqr::test::FakeControlFactory::Instance().SaveImageStops(),
              (QList<QPair<int, int>>{{kCameraId, 1}}));
    EXPECT_TRUE(bus.messages.contains(QString::number(NOTIFY_STOP_RUN_FOR_EDIT)));
    EXPECT_EQ(GetRenderMode(), 0);
    EXPECT_EQ(GetPreviewToolsState(), 2);
    EXPECT_EQ(GetCurrentModuleId(), 3);
    EXPECT_TRUE(card->IsEditLocked());
    EXPECT_EQ(toolBox->GetEditModuleID(), 3);
    QWidget* dialog = nullptr;
    // The dialog lies inside the window of the page that parents it.
    for (QWidget* child : window.findChildren<QWidget*>())
        if (child->inherits("TqLoToolEditDialog"))
            dialog = child;
    ASSERT_NE(dialog, nullptr);
    QPushButton* save = nullptr;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == "Save")
            save = button;
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isHidden()) << "a run page edit saves";
    EXPECT_TRUE(uiXml->CallLog().join(";").contains("ActivateDefaultRoi")) << "a new tool's region is activated";
    EXPECT_EQ(bus.messages.last(), QString("%1(true)").arg(NOTIFY_RUN_BASE_IMAGE));

    dialog->close();
    EXPECT_FALSE(card->IsEditLocked());
}

TEST_F(ToolCardTest, TheBaseImageRunIsForcedOnlyForAChangeANewToolOrASubTool)
{
    Scheme({MakeModule(3, "blobcount"), MakeModule(6, "ifmodule", {MakeModule(7, "edgefind")})});
    struct Case {
        int current;
        bool isNew;
        int parent;
        bool forced;
    } cases[] = {{3, false, -1, false}, {2, false, -1, true}, {3, true, -1, true}, {3, false, 6, true}};
    for (const Case& c : cases) {
        SetCurrentModuleId(c.current);
        branchtest::BusRecorder bus;
        auto card = Make(TOOL_CARD_EDIT, "blobcount", c.parent);
        card->OpenEdit(c.isNew);
        EXPECT_EQ(bus.messages.last(), QString("%1(%2)").arg(NOTIFY_RUN_BASE_IMAGE).arg(c.forced ? "true" : "false"))
            << c.current << " " << c.isNew << " " << c.parent;
        toolBox->CloseToolEditDialog();
    }
}

TEST_F(ToolCardTest, APressOnTheEditButtonEditsWhereverItIsReleased)
{
    Scheme({MakeModule(3, "blobcount")});
    auto card = Make(TOOL_CARD_EDIT);
    card->resize(card->ItemSizeHint());
    card->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card.get()));
    card->repaint(); // places the edit button
    QTest::mousePress(card.get(), Qt::LeftButton, {}, QPoint(310, 40));
    QTest::mouseRelease(card.get(), Qt::LeftButton, {}, QPoint(10, 80));
    EXPECT_EQ(toolBox->GetEditModuleID(), 3);

    toolBox->CloseToolEditDialog();
    QTest::mousePress(card.get(), Qt::LeftButton, {}, QPoint(150, 80));
    QTest::mouseRelease(card.get(), Qt::LeftButton, {}, QPoint(150, 80));
    EXPECT_EQ(toolBox->GetEditModuleID(), -1) << "a press beside the button";
}

TEST_F(ToolCardTest, ALongStatusTextEndsInAnEllipsisAndTheWholeOfItIsTheTooltip)
{
    const QString budget = "the script ran past its budget of 20000000 instructions";
    for (const int flags : {int(TOOL_CARD_RUN), int(TOOL_CARD_EDIT), TOOL_CARD_RUN | TOOL_CARD_BRANCH,
                            TOOL_CARD_EDIT | TOOL_CARD_BRANCH}) {
        SCOPED_TRACE(flags);
        const auto card = Make(flags, "script");
        card->resize(card->ItemSizeHint());
        card->SetRunResult(Exist(0, 0, budget));
        card->grab(); // painted: the shown text is measured there
        const QString shown = card->ShownRangeText();
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(budget.startsWith(shown.chopped(1))) << shown.toStdString();
        // The text starts left under the title and ends before the edit button.
        const QPoint onText(108, (flags & TOOL_CARD_BRANCH ? 13 : 17) + 40);
        QMouseEvent over(QEvent::MouseMove, onText, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(card.get(), &over);
        EXPECT_EQ(card->toolTip(), budget);
        QMouseEvent away(QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(card.get(), &away);
        EXPECT_TRUE(card->toolTip().isEmpty());

        // A text that fits is shown whole, without a tooltip.
        card->SetRunResult(Exist(1, 0, "doubled=12"));
        card->grab();
        EXPECT_EQ(card->ShownRangeText(), "doubled=12");
        QCoreApplication::sendEvent(card.get(), &over);
        EXPECT_TRUE(card->toolTip().isEmpty());
    }
}

TEST_F(ToolCardTest, SizesByKind)
{
    const QPair<int, QSize> sizes[] = {{1, {446, 92}}, {2, {366, 92}}, {5, {396, 84}}, {6, {326, 88}}};
    for (const auto& size : sizes)
        EXPECT_EQ(Make(size.first)->ItemSizeHint(), size.second) << size.first;
}

// The cards' pictures are read, converted to the pixmaps' format and scaled
// on Qt's pool: split over the pool from the GUI thread, a part's late
// release wrote into the GUI thread's stack.
TEST_F(ToolCardTest, CardsReadAndScaleTheirPicturesWithoutWaitingOnThePool)
{
    if (!lotqr::test::QtSplitsImageWork())
        GTEST_SKIP() << "this Qt converts large images without its pool";
    lotqr::test::ResetPoolWaits();
    for (const int flags : {int(TOOL_CARD_RUN), int(TOOL_CARD_EDIT), TOOL_CARD_RUN | TOOL_CARD_BRANCH,
                            TOOL_CARD_EDIT | TOOL_CARD_BRANCH}) {
        const auto card = Make(flags);
        card->resize(card->ItemSizeHint());
        EXPECT_FALSE(card->grab().isNull());
    }
    EXPECT_EQ(0, lotqr::test::PoolWaitsOutside()) << "list cards";
    lotqr::test::ResetPoolWaits();
    ToolExhibitWidget exhibit(Tool(3, "blobcount"), host, false);
    EXPECT_EQ(0, lotqr::test::PoolWaitsOutside()) << "result card made";
    exhibit.resize(400, 300);
    EXPECT_FALSE(exhibit.grab().isNull());
    EXPECT_EQ(0, lotqr::test::PoolWaitsOutside()) << "result card painted";
}

} // namespace
} // namespace toollisttest
