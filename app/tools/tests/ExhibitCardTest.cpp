// The run list's result cards over the real tool box: value texts, the
// counter, label widths, OK limits taken from results, slider releases
// written to the camera, the flow layout and branch cards, and the list.
#include <QJsonArray>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "OxaLog.h"
#include "QFlowLayout.h"
#include "ZEVCustomPushButton.h"
#include "QHistogramGraphic.h"
#include "ToolExhibitBranchWidget.h"
#include "ToolExhibitWidget.h"
#include "ToolListFixture.h"
#include "ToolListWidget.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomTrapezoidLabel.h"
#include "lotqr/testsupport/LanguageScope.h"
#include "lotqr/testsupport/LogCapture.h"

namespace toollisttest {
namespace {

MODULE_RESULT Count(int id, qint64 count, qint64 low, qint64 high, QVector<int64_t> xs = {1}, QVector<int64_t> ys = {1})
{
    MODULE_RESULT r = Result(id, STATISTIC_NUMBER);
    r.resultData.nCountNum = count;
    r.resultData.nCountLimitLow = low;
    r.resultData.nCountLimitHigh = high;
    r.resultData.vecCountX = xs;
    r.resultData.vecCountY = ys;
    return r;
}

MODULE_RESULT Similarity(int id, const QString& form, int value, float fvalue = 0, int low = 60, int high = 100)
{
    MODULE_RESULT r = Result(id, STATISTIC_SIMILARITY);
    r.resultData.strSimilarityValueType = form;
    r.resultData.nSimilarity = value;
    r.resultData.fSimilarity = fvalue;
    r.resultData.nSimilarityLimitLow = low;
    r.resultData.nSimilarityLimitHigh = high;
    r.resultData.vecSimilarityX = {50, 90};
    r.resultData.vecSimilarityY = {2, 5};
    return r;
}

MODULE_RESULT Measure(int id, float value, float low, float high)
{
    MODULE_RESULT r = Result(id, STATISTIC_MEASURE);
    r.resultData.fMeasure = value;
    r.resultData.fMeasureLimitLow = low;
    r.resultData.fMeasureLimitHigh = high;
    r.resultData.vecMeasureX = {10, 40, 70};
    r.resultData.vecMeasureY = {1, 3, 1};
    return r;
}

MODULE_RESULT Exist(int id, int ok, int revert, int good, int bad)
{
    MODULE_RESULT r = Result(id, STATISTIC_EXIST, 1, ok);
    r.resultData.nRevert = revert;
    r.resultData.nOkNum = good;
    r.resultData.nNgNum = bad;
    return r;
}

class ExhibitCardTest : public ToolListTest {
protected:
    std::unique_ptr<ToolExhibitWidget> Card(const QString& module, int id = 3, bool sub = false)
    {
        return std::make_unique<ToolExhibitWidget>(Tool(id, module), host, sub);
    }

    static QPair<int, int> Sliders(ToolExhibitWidget& card)
    {
        int low = 0;
        int high = 0;
        card.Histogram()->GetValidRange(&low, &high);
        return {low, high};
    }

    // Whether any press on the histogram's slider strip grabs a button.
    static bool SlidersGrab(ToolExhibitWidget& card)
    {
        QHistogramGraphic* histogram = card.Histogram();
        histogram->show();
        QSignalSpy grabbed(histogram, &QHistogramGraphic::SigValidRangeChanging);
        for (int y = histogram->height() - 1; y > histogram->height() / 2 && grabbed.isEmpty(); --y)
            for (int x = 0; x < histogram->width() && grabbed.isEmpty(); x += 2) {
                QTest::mousePress(histogram, Qt::LeftButton, {}, QPoint(x, y));
                QTest::mouseRelease(histogram, Qt::LeftButton, {}, QPoint(x, y));
            }
        return !grabbed.isEmpty();
    }
};

TEST_F(ExhibitCardTest, ValuesAndRangesByStatistic)
{
    struct Case {
        const char* name;
        MODULE_RESULT record;
        QString value;
        QString range;
    } cases[] = {
        {"count", Count(3, 9999, 1, 10), "9999", "OK Range:1-10"},
        {"count above four digits", Count(3, 10000, 1, 10), "9999", "OK Range:1-10"},
        {"similarity", Similarity(3, "int", 999), "999%", "OK Range:60%-100%"},
        {"similarity overflow", Similarity(3, "int", 1000), "999...%", "OK Range:60%-100%"},
        {"float similarity", Similarity(3, "FLOAT", 0, 87.5f), "87.50%", "OK Range:60%-100%"},
        {"measure", Measure(3, 3.14159f, 1, 2), "3.14", "OK Range:1.00-2.00"},
        {"existence", Exist(3, 1, 0, 5, 2), "OK", "Exist = OK"},
        {"inverted existence", Exist(3, 0, 1, 5, 2), "NG", "Not Exist = OK"},
    };
    for (const Case& c : cases) {
        auto card = Card("blobcount");
        card->SetRunResult(c.record, 3);
        EXPECT_EQ(card->ValueText(), c.value) << c.name;
        EXPECT_EQ(card->RangeText(), c.range) << c.name;
    }
    auto card = Card("blobcount");
    MODULE_RESULT notRun = Count(3, 5, 1, 10);
    notRun.nSingleStatus = 0;
    card->SetRunResult(notRun, 3);
    EXPECT_EQ(card->ValueText(), "--");
    card->SetRunResult(Count(3, 7, 1, 10), 4);
    EXPECT_EQ(card->ValueText(), "--") << "another module's record";
    card->SetRunResult(Exist(3, 1, 0, 12, 3), 3);
    EXPECT_EQ(card->Counter()->OkCount(), 12);
    EXPECT_EQ(card->Counter()->NgCount(), 3);
    EXPECT_FALSE(card->CounterBox()->isHidden());
    EXPECT_TRUE(card->Histogram()->isHidden());
    MODULE_RESULT cleared = Count(3, 5, 1, 10);
    cleared.nSingleStatus = 2;
    card->SetRunResult(cleared, 3);
    EXPECT_EQ(card->ValueText(), "");
    EXPECT_TRUE(card->CounterBox()->isHidden());
}

TEST_F(ExhibitCardTest, TheCounterShrinksLargeNumbers)
{
    const QPair<int, int> sizes[] = {{99999, 24}, {100000, 20}, {999999, 20}, {1000000, 17}, {99999999, 15}};
    for (const auto& size : sizes)
        EXPECT_EQ(ZEVCustomTrapezoidLabel::NumberPixelSize(size.first), size.second) << size.first;
    EXPECT_EQ(ZEVCustomTrapezoidLabel::NumberText(123456789), "99999999");
    EXPECT_EQ(ZEVCustomTrapezoidLabel::NumberText(99999999), "99999999");
}

TEST_F(ExhibitCardTest, TheToolPictureStaysAboveTheChart)
{
    const QRect full(85, 0, 114, 68);
    const struct {
        const char* name;
        bool sub; // a card inside a branch card
        MODULE_RESULT result;
    } cases[] = {
        {"histogram", false, Count(3, 5, 1, 10)},
        {"histogram of a sub-card", true, Count(3, 5, 1, 10)},
        {"counter", false, Exist(3, 1, 0, 7, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto card = Card("blobcount", 3, c.sub);
        card->show();
        EXPECT_EQ(card->BackgroundArea(), full) << "no chart yet";
        card->SetRunResult(c.result, 3);
        card->layout()->activate();
        const QWidget* chart = card->Histogram()->isVisible() ? static_cast<QWidget*>(card->Histogram()) : card->CounterBox();
        ASSERT_TRUE(chart->isVisible());
        const QRect area = card->BackgroundArea();
        EXPECT_LE(area.bottom(), chart->geometry().top() - 1) << "behind the chart";
        EXPECT_GT(area.height(), 0);
        EXPECT_EQ(area.right(), full.right());
        EXPECT_NEAR(double(area.width()) / area.height(), double(full.width()) / full.height(), 0.05) << "not squeezed";
    }
}

TEST_F(ExhibitCardTest, LabelWidthsShareTheBottomRow)
{
    auto card = Card("blobcount");
    card->SetRunResult(Count(3, 42, 1, 10), 3);
    const QFontMetrics metrics(card->ValueLabel()->cFont());
    const int w = metrics.horizontalAdvance("42");
    ASSERT_GT(191 - w, 50);
    EXPECT_EQ(card->ValueLabel()->width(), w);
    EXPECT_EQ(card->RangeLabel()->width(), 191 - w);

    card->SetRunResult(Similarity(3, "FLOAT", 0, 123456789.0f), 3);
    ASSERT_LE(191 - metrics.horizontalAdvance(card->ValueText()), 50) << qPrintable(card->ValueText());
    EXPECT_EQ(card->RangeLabel()->width(), 50);
    EXPECT_EQ(card->ValueLabel()->width(), 141);
    auto sub = Card("blobcount", 3, true);
    sub->SetRunResult(Similarity(3, "FLOAT", 0, 123456789.0f), 3);
    EXPECT_EQ(sub->ValueLabel()->width(), 129);

    for (const char* module : {"linetool", "anglemeasure", "intensitymeasure", "edgefind"}) {
        auto measured = Card(module);
        measured->SetRunResult(Measure(3, 1.5f, 1, 2), 3);
        const bool shown = QString(module) != "edgefind";
        EXPECT_EQ(measured->RangeLabel()->isHidden(), !shown) << module;
        EXPECT_EQ(measured->ValueLabel()->width() == 191, !shown) << module;
    }
}

// The value and range labels keep their laid-out heights between results:
// after each result the card must look as one given the same results with
// no layout between them, laid out once.
TEST_F(ExhibitCardTest, TheBottomRowFollowsWhatItsHeightDependsOn)
{
    const auto layOut = [] {
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    };
    const auto exist = [](const char* text) {
        MODULE_RESULT r = Exist(3, 1, 0, 5, 2);
        r.resultData.strExistTextEn = QString::fromUtf8(text);
        return r;
    };
    MODULE_RESULT cleared = Count(3, 5, 1, 10);
    cleared.nSingleStatus = 2;
    struct Step {
        MODULE_RESULT record;
        QSize size {}; // the card's, when it is resized
    };
    struct Case {
        const char* name;
        const char* module;
        bool sub;
        QList<Step> steps;
    } cases[] = {
        {"a value past the row and back", "colormatch", false,
         {{Similarity(3, "FLOAT", 0, 80.5f)}, {Similarity(3, "FLOAT", 0, 123456789.0f)},
          {Similarity(3, "FLOAT", 0, 1.0f)}}},
        {"the same on a sub-card", "colormatch", true,
         {{Similarity(3, "FLOAT", 0, 80.5f)}, {Similarity(3, "FLOAT", 0, 1234567.0f)}, {Similarity(3, "FLOAT", 0, 2.0f)}}},
        {"the charts hidden and shown again", "blobcount", false,
         {{Count(3, 42, 1, 10)}, {cleared}, {Count(3, 7, 1, 10)}, {Exist(3, 0, 0, 1, 2)}}},
        {"a chart hidden with the same texts", "blobcount", false,
         {{Count(3, 42, 1, 10)}, {Result(3, STATISTIC_NONE)}, {Count(3, 43, 1, 10)}}},
        {"range texts of more lines and one again", "patternmatch", false,
         {{exist("one line")}, {exist("two\nlines")}, {exist("one\ntwo\nthree\nfour")}, {exist("one line")}}},
        {"a text in another script", "patternmatch", false,
         {{exist("Exist")}, {exist("\xe5\xad\x98\xe5\x9c\xa8\xe5\x8d\xb3\xe5\x90\x88\xe6\xa0\xbc")}, {exist("Exist")}}},
        {"a measure's range hidden", "edgefind", true,
         {{Measure(3, 1.5f, 1, 2)}, {Measure(3, 123456789.5f, 1, 2)}, {Measure(3, 2.5f, 1, 2)}}},
        {"a card resized", "blobcount", false,
         {{Count(3, 42, 1, 10)}, {Count(3, 43, 1, 10), QSize(220, 260)}, {Count(3, 44, 1, 10), QSize(220, 180)}}},
    };
    host->resize(600, 600);
    host->show();
    const auto apply = [](ToolExhibitWidget& card, const Step& step) {
        if (step.size.isValid())
            card.setFixedSize(step.size);
        card.SetRunResult(step.record, 3);
    };
    // Also with each result taken and laid out while the card is hidden.
    for (const bool hiddenBetween : {false, true}) {
        for (const Case& c : cases) {
            auto card = Card(c.module, 3, c.sub);
            card->show();
            layOut();
            for (int i = 0; i < c.steps.size(); ++i) {
                card->setHidden(hiddenBetween);
                apply(*card, c.steps[i]);
                layOut();
                card->show();
                layOut();
                auto reference = Card(c.module, 3, c.sub);
                reference->show();
                for (int j = 0; j <= i; ++j)
                    apply(*reference, c.steps[j]);
                layOut();
                const QString where = QStringLiteral("%1, step %2%3").arg(c.name).arg(i).arg(hiddenBetween ? ", hidden" : "");
                for (const auto& label : {&ToolExhibitWidget::ValueLabel, &ToolExhibitWidget::RangeLabel}) {
                    EXPECT_EQ(((*card).*label)()->geometry(), ((*reference).*label)()->geometry()) << qPrintable(where);
                    EXPECT_EQ(((*card).*label)()->text(), ((*reference).*label)()->text()) << qPrintable(where);
                }
                EXPECT_TRUE(card->grab().toImage() == reference->grab().toImage()) << qPrintable(where);
            }
        }
    }
}

// What the row's height does not follow lays nothing out again: a frame's
// new value of the same width changes its texts only.
TEST_F(ExhibitCardTest, ANewValueOfTheSameWidthAsksForNoLayout)
{
    struct Requests : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::LayoutRequest;
            return false;
        }
    } requests;
    host->show();
    auto card = Card("blobcount");
    card->show();
    card->SetRunResult(Count(3, 42, 1, 10), 3);
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QFontMetrics metrics(card->ValueLabel()->cFont());
    ASSERT_EQ(metrics.horizontalAdvance("42"), metrics.horizontalAdvance("43"));
    const QRect value = card->ValueLabel()->geometry();
    card->installEventFilter(&requests);
    card->SetRunResult(Count(3, 43, 1, 10), 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(card->ValueLabel()->text(), "43");
    EXPECT_EQ(card->ValueLabel()->geometry(), value);
    EXPECT_EQ(requests.count, 0);
}

TEST_F(ExhibitCardTest, ResultsCarryingOldLimitsAreNotAdoptedAfterAnEdit)
{
    auto card = Card("blobcount");
    card->SetRunResult(Count(3, 12, 5, 30, {4, 12}, {1, 1}), 3);
    camera->ClearCallLog();
    card->OnSigValidRangeChanged(10, 20);
    EXPECT_EQ(card->RangeText(), "OK Range:10-20");
    card->SetRunResult(Count(3, 12, 5, 30, {4, 12, 40}, {1, 2, 1}), 3);
    EXPECT_EQ(card->RangeText(), "OK Range:10-20");
    EXPECT_EQ(card->HistogramValues().value(40), 0) << "the histogram waits too";
    card->SetRunResult(Count(3, 12, 10, 20, {4, 12, 40}, {1, 2, 1}), 3);
    EXPECT_EQ(card->RangeText(), "OK Range:10-20");
    EXPECT_EQ(card->HistogramValues(), (QMap<int, int>{{4, 1}, {12, 2}, {40, 1}}));
    EXPECT_EQ(Sliders(*card), qMakePair(10, 20));
}

// Whatever the statistic, a record whose limits differ from the stored ones
// changes no limit, range text or bar; one carrying the stored ones does.
TEST_F(ExhibitCardTest, OnlyRecordsCarryingTheStoredLimitsAreAdopted)
{
    struct Case {
        const char* name;
        const char* module;
        MODULE_RESULT first;
        MODULE_RESULT other;   // other limits, a new bar at 40
        MODULE_RESULT stored;  // the stored limits (within tolerance), a new bar at 40
        QString range;
    } cases[] = {
        {"number", "blobcount", Count(3, 12, 5, 30, {4, 12}, {1, 1}), Count(3, 12, 5, 31, {4, 40}, {1, 3}),
         Count(3, 12, 5, 30, {4, 40}, {1, 3}), "OK Range:5-30"},
        {"number, low differs", "blobcount", Count(3, 12, 5, 30, {4, 12}, {1, 1}),
         Count(3, 12, 4, 30, {4, 40}, {1, 3}), Count(3, 12, 5, 30, {4, 40}, {1, 3}), "OK Range:5-30"},
        {"similarity", "blobcount", Similarity(3, "int", 80, 0, 60, 100), Similarity(3, "int", 80, 0, 60, 99),
         Similarity(3, "int", 80, 0, 60, 100), "OK Range:60%-100%"},
        {"similarity, low differs", "blobcount", Similarity(3, "int", 80, 0, 60, 100),
         Similarity(3, "int", 80, 0, 61, 100), Similarity(3, "int", 80, 0, 60, 100), "OK Range:60%-100%"},
        {"measure", "intensitymeasure", Measure(3, 40, 12.5f, 67.25f), Measure(3, 40, 12.5f, 67.2505f),
         Measure(3, 40, 12.50005f, 67.24995f), "OK Range:12.50-67.25"},
        {"measure, low differs", "intensitymeasure", Measure(3, 40, 12.5f, 67.25f), Measure(3, 40, 12.4995f, 67.25f),
         Measure(3, 40, 12.5f, 67.25f), "OK Range:12.50-67.25"},
    };
    for (Case& c : cases) {
        c.first.resultData.vecSimilarityX = c.first.resultData.vecMeasureX = {4, 12};
        c.first.resultData.vecSimilarityY = c.first.resultData.vecMeasureY = {1, 1};
        c.other.resultData.vecSimilarityX = c.other.resultData.vecMeasureX = {4, 40};
        c.other.resultData.vecSimilarityY = c.other.resultData.vecMeasureY = {1, 3};
        c.stored.resultData.vecSimilarityX = c.stored.resultData.vecMeasureX = {4, 40};
        c.stored.resultData.vecSimilarityY = c.stored.resultData.vecMeasureY = {1, 3};
        auto card = Card(c.module);
        card->SetRunResult(c.first, 3);
        ASSERT_EQ(card->RangeText(), c.range) << c.name;
        const QPair<int, int> sliders = Sliders(*card);
        card->SetRunResult(c.other, 3);
        EXPECT_EQ(card->RangeText(), c.range) << c.name;
        EXPECT_EQ(card->HistogramValues().value(40), 0) << c.name;
        EXPECT_EQ(Sliders(*card), sliders) << c.name;
        card->SetRunResult(c.stored, 3);
        EXPECT_EQ(card->HistogramValues().value(40), 3) << c.name;
        EXPECT_EQ(card->RangeText(), c.range) << c.name;
    }
}

// The range text follows every change of the limits it shows: after a
// reset, for another statistic with the same numbers, after a slider edit
// and in another language.
TEST_F(ExhibitCardTest, TheRangeTextFollowsEachChangeOfItsLimits)
{
    MODULE_RESULT cleared = Count(3, 5, 1, 10);
    cleared.nSingleStatus = 2;
    struct Case {
        const char* name;
        MODULE_RESULT first;
        MODULE_RESULT then;
        QString range;
    } cases[] = {
        {"new limits after a reset", Count(3, 12, 5, 30), Count(3, 12, 7, 40), "OK Range:7-40"},
        {"same numbers, other statistic", Count(3, 12, 60, 100), Similarity(3, "int", 80, 0, 60, 100),
         "OK Range:60%-100%"},
        {"same numbers, back to counting", Similarity(3, "int", 80, 0, 60, 100), Count(3, 12, 60, 100),
         "OK Range:60-100"},
        {"measure limits after a reset", Measure(3, 40, 12.5f, 67.25f), Measure(3, 40, 12.5f, 70), "OK Range:12.50-70.00"},
    };
    for (const Case& c : cases) {
        auto card = Card("intensitymeasure");
        card->SetRunResult(c.first, 3);
        card->SetRunResult(cleared, 3);
        card->SetRunResult(c.then, 3);
        EXPECT_EQ(card->RangeText(), c.range) << c.name;
        EXPECT_EQ(card->RangeLabel()->cFullText(), c.range) << c.name;
    }

    auto card = Card("blobcount");
    card->SetRunResult(Count(3, 12, 5, 30, {4, 12}, {1, 1}), 3);
    card->OnSigValidRangeChanged(10, 20);
    card->SetRunResult(Count(3, 12, 5, 30), 3);
    EXPECT_EQ(card->RangeText(), "OK Range:10-20") << "the edited limits, not the ones shown before";
    card->SetRunResult(Count(3, 12, 10, 20), 3);
    EXPECT_EQ(card->RangeText(), "OK Range:10-20");
    {
        lotqr::test::LanguageScope chinese(true, QStringLiteral("Client_zh_CN.qm"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(card.get(), &change);
        EXPECT_EQ(card->RangeText(), QString::fromUtf8("OK范围:10-20"));
        card->SetRunResult(Count(3, 13, 10, 20), 3);
        EXPECT_EQ(card->RangeText(), QString::fromUtf8("OK范围:10-20"));
    }
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(card.get(), &change);
    EXPECT_EQ(card->RangeText(), "OK Range:10-20");
}

// A card that showed a run of results looks exactly as one made for the
// last of them: nothing it keeps from frame to frame goes stale.
TEST_F(ExhibitCardTest, ACardAfterManyResultsLooksAsOneGivenOnlyTheLast)
{
    const auto frame = [](const QString& module, int i) {
        MODULE_RESULT r;
        if (module == "blobcount") {
            r = Count(3, i % 3 == 0 ? 7 : 40 + 1000 * i, 38, 45, {40, 41, 42}, {1 + i % 4, 2, 1 + i % 3});
        } else if (module == "colormatch") {
            // The last value too wide for the row: shown elided.
            r = Similarity(3, "FLOAT", 0, i == 6 ? 123456789.0f : 80.0f + i, 85, 100);
            r.resultData.vecSimilarityY = {1 + i % 2, 3 + i % 5};
        } else if (module == "intensitymeasure") {
            r = Measure(3, i == 5 ? 123456789.0f : 300.0f + 37.5f * i, 290, 310);
        } else {
            r = Exist(3, i % 2, 0, 5 + i, 2 * i);
        }
        r.nResultStatus = i % 3 != 0;
        r.nSingleStatus = i == 4 ? 0 : 1;
        return r;
    };
    host->resize(300, 300);
    host->show();
    for (const QString module : {"blobcount", "colormatch", "intensitymeasure", "pattern"}) {
        auto shown = Card(module);
        shown->show();
        for (int i = 0; i < 7; ++i) {
            shown->SetRunResult(frame(module, i), 3);
            shown->grab();
        }
        const MODULE_RESULT last = frame(module, 6);
        auto fresh = Card(module);
        fresh->show();
        fresh->SetRunResult(last, 3);
        EXPECT_EQ(shown->ValueLabel()->text(), fresh->ValueLabel()->text()) << qPrintable(module);
        EXPECT_EQ(shown->ValueLabel()->toolTip(), fresh->ValueLabel()->toolTip()) << qPrintable(module);
        EXPECT_EQ(shown->RangeLabel()->toolTip(), fresh->RangeLabel()->toolTip()) << qPrintable(module);
        EXPECT_EQ(shown->ValueLabel()->width(), fresh->ValueLabel()->width()) << qPrintable(module);
        EXPECT_TRUE(shown->grab().toImage() == fresh->grab().toImage()) << qPrintable(module);
    }
}

TEST_F(ExhibitCardTest, InconsistentHistogramListsAreLoggedAndIgnored)
{
    auto card = Card("blobcount");
    card->SetRunResult(Count(3, 12, 5, 30, {4, 12}, {1, 1}), 3);
    lotqr::test::LogCapture log;
    card->SetRunResult(Count(3, 12, 5, 30, {4, 12, 13}, {1, 1}), 3);
    EXPECT_EQ(log.Count(oxalog::Error, "<ToolExhibitWidget::SetRunResult>,Module Statstics Data Error"), 1);
    EXPECT_EQ(card->HistogramValues(), (QMap<int, int>{{4, 1}, {12, 1}}));
    EXPECT_EQ(card->RangeText(), "OK Range:5-30");
}

TEST_F(ExhibitCardTest, MeasureSlidersAreLockedAndRounded)
{
    auto card = Card("intensitymeasure");
    card->SetRunResult(Measure(3, 40.0f, 12.345f, 67.899f), 3);
    EXPECT_EQ(card->RangeText(), "OK Range:12.35-67.90");
    EXPECT_EQ(Sliders(*card), qMakePair(12, 68));
    card->resize(card->sizeHint());
    card->show();
    EXPECT_FALSE(SlidersGrab(*card)) << "a measure range is shown only";
    card->SetRunResult(Count(3, 12, 1, 100, {1, 100}, {1, 1}), 3);
    EXPECT_TRUE(SlidersGrab(*card)) << "a count range can be dragged";
}

TEST_F(ExhibitCardTest, SliderReleasesWriteTheLimitNodes)
{
    SetCurrentModuleId(3);
    {
        auto card = Card("imagecount");
        card->SetRunResult(Count(3, 5, 1, 10), 3);
        camera->ClearCallLog();
        card->OnSigValidRangeChanged(1, 10);
        EXPECT_EQ(Calls({"SetIntegerNodeValue", "SetFloatNodeValue"}), QStringList()) << "a release without a move";
        card->OnSigValidRangeChanged(3, 8);
        EXPECT_EQ(camera->NodeValue("ImageCountNumberLimitLow").toInt(), 3);
        EXPECT_EQ(camera->NodeValue("ImageCountNumberLimitHigh").toInt(), 8);
        EXPECT_EQ(card->RangeText(), "OK Range:3-8");
        EXPECT_EQ(Calls({"SetCurrentModule"}).last(), "SetCurrentModule(3)");
    }
    {
        auto card = Card("coderecog");
        card->SetRunResult(Similarity(3, "int", 80, 0, 60, 100), 3);
        camera->ClearCallLog();
        card->OnSigValidRangeChanged(70, 90);
        EXPECT_EQ(hook.last().text, "Don't change limit high.");
        EXPECT_EQ(hook.last().kind, "information");
        EXPECT_EQ(card->RangeText(), "OK Range:60%-100%");
        EXPECT_EQ(Calls({"SetIntegerNodeValue", "SetFloatNodeValue"}), QStringList());
    }
    // The float write first: the fake reads an integer node before a float one.
    for (const QString form : {"int", "FLOAT"}) {
        auto card = Card("colormatch");
        card->SetRunResult(Similarity(3, form, 80, 80.0f, 60, 100), 3);
        camera->ClearCallLog();
        card->OnSigValidRangeChanged(85, 100);
        if (form == "FLOAT")
            EXPECT_EQ(camera->NodeValue("ColormatchSimilarityLimit").toInt(), 85);
        else
            EXPECT_FLOAT_EQ(camera->NodeValue("ColormatchSimilarityLimit").toFloat(), 0.85f);
        EXPECT_EQ(camera->CallCount(form == "FLOAT" ? "SetIntegerNodeValue" : "SetFloatNodeValue"), 1) << qPrintable(form);
        EXPECT_EQ(card->RangeText(), "OK Range:85%-100%");
    }
}

TEST_F(ExhibitCardTest, RefusedWritesAreShownAndPutTheSlidersBack)
{
    auto card = Card("blobcount");
    card->SetRunResult(Count(3, 5, 1, 10), 3);
    camera->FailCall("SetIntegerNodeValue");
    card->Histogram()->SetValidRange(2, 9);
    card->OnSigValidRangeChanged(2, 9);
    EXPECT_EQ(hook.count(), 2) << "one box per refused write";
    EXPECT_EQ(hook.last().text, "Set BlobcountNumberLimitHigh failed.");
    EXPECT_EQ(hook.last().kind, "error");
    EXPECT_EQ(Sliders(*card), qMakePair(1, 10));
    EXPECT_EQ(card->RangeText(), "OK Range:1-10");

    // Only the low limit refused: the high one is kept, and the low slider
    // goes back although the last write went through.
    camera->FailCall("SetIntegerNodeValue", lotqr::test::FakeControl::kDefaultFailure, 1);
    hook.clear();
    card->Histogram()->SetValidRange(3, 8);
    card->OnSigValidRangeChanged(3, 8);
    EXPECT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().text, "Set BlobcountNumberLimitLow failed.");
    EXPECT_EQ(card->RangeText(), "OK Range:1-8");
    EXPECT_EQ(Sliders(*card), qMakePair(1, 8));

    camera->FailCall("SetIntegerNodeValue", 0, 0);
    camera->FailCall("SetCurrentModule");
    hook.clear();
    camera->ClearCallLog();
    card->OnSigValidRangeChanged(2, 9);
    EXPECT_EQ(hook.last().text, "SetCurrentModule failed.");
    EXPECT_EQ(camera->CallCount("SetIntegerNodeValue"), 0);
}

TEST_F(ExhibitCardTest, AFlowLayoutPutsTwoCardsInARowOf446)
{
    QWidget box;
    auto* flow = new QFlowLayout(&box, -1, 6, 6);
    flow->setContentsMargins(6, 0, 6, 0);
    QList<QWidget*> items;
    for (int i = 0; i < 3; ++i) {
        auto* item = new QWidget(&box);
        item->setFixedSize(206, 50);
        flow->addWidget(item);
        items << item;
    }
    flow->setGeometry(QRect(0, 0, 446, 200));
    EXPECT_EQ(items[0]->geometry(), QRect(6, 0, 206, 50));
    EXPECT_EQ(items[1]->geometry(), QRect(218, 0, 206, 50));
    EXPECT_EQ(items[2]->geometry(), QRect(6, 56, 206, 50));
    EXPECT_EQ(flow->heightForWidth(446), 106);
    EXPECT_EQ(flow->heightForWidth(230), 162) << "one per row";
    EXPECT_EQ(flow->itemAt(3), nullptr);
}

class ExhibitListTest : public ExhibitCardTest {
protected:
    void SetUp() override
    {
        ExhibitCardTest::SetUp();
        Scheme({MakeModule(1, "blobcount"),
                MakeModule(6, "ifmodule", {MakeModule(7, "edgefind"), MakeModule(8, "colormatch")}),
                MakeModule(2, "coderecog")});
        list = std::make_unique<ToolListWidget>(host);
        list->resize(466, 900);
        list->RefreshToolList();
    }
    ToolExhibitBranchWidget* Branch() const { return qobject_cast<ToolExhibitBranchWidget*>(list->CardAt(1)); }
    std::unique_ptr<ToolListWidget> list;
};

TEST_F(ExhibitListTest, BranchCardsGrowWithTheirSubTools)
{
    ASSERT_EQ(list->count(), 3);
    ASSERT_NE(Branch(), nullptr);
    EXPECT_EQ(Branch()->ItemSizeHint(), QSize(447, 272));
    EXPECT_EQ(Branch()->size(), QSize(447, 260));
    EXPECT_EQ(list->item(1)->sizeHint(), QSize(447, 272));
    EXPECT_EQ(list->item(0)->sizeHint(), QSize(226, 212));
    const QPair<int, QSize> sizes[] = {{0, {447, 77}}, {3, {447, 467}}};
    for (const auto& size : sizes) {
        TqLoToolBox::BaseToolInfo branch = Tool(6, "ifmodule");
        for (int i = 0; i < size.first; ++i)
            branch.subTools << Tool(10 + i, "blobcount", 6);
        ToolExhibitBranchWidget card(branch, host);
        EXPECT_EQ(card.ItemSizeHint(), size.second) << size.first;
        EXPECT_EQ(card.height(), size.second.height() - 12) << size.first;
    }
    camera->FailCall("GetSubscribeSourceByID");
    list->RefreshToolList();
    EXPECT_EQ(list->count(), 2) << "a branch card that cannot be built is left out";
}

TEST_F(ExhibitListTest, PressesSelectTheSubToolOrTheBranch)
{
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    ToolExhibitWidget* edge = Branch()->SubCards().value(0);
    ASSERT_NE(edge, nullptr);
    QTest::mouseClick(edge, Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_EQ(GetCurrentModuleId(), 7);
    EXPECT_TRUE(edge->IsSelected());
    QTest::mouseClick(Branch(), Qt::LeftButton, {}, QPoint(420, 30));
    EXPECT_EQ(GetCurrentModuleId(), 6);
    EXPECT_FALSE(edge->IsSelected());
    EXPECT_FALSE(Branch()->HasSelectedSubTool());

    list->OnSigEditTool(8);
    EXPECT_TRUE(Branch()->SubCards().value(1)->IsSelected());
    EXPECT_FALSE(list->CardAt(0)->IsSelected());
    list->OnSigEditTool(2);
    EXPECT_TRUE(list->CardAt(2)->IsSelected());
    EXPECT_EQ(GetCurrentModuleId(), 2);
}

TEST_F(ExhibitListTest, ResultsReachCardsAndSubCardsOnlyWhileRunning)
{
    SOLUTION_RESULT frame;
    frame.vecModuleResult << Count(1, 4, 1, 10) << Result(6, STATISTIC_NONE, 1, 1) << Measure(7, 2.5f, 1, 3)
                          << Exist(2, 1, 0, 3, 0);
    list->SetRunning(false);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_RESULT, &frame);
    EXPECT_EQ(static_cast<ToolExhibitWidget*>(list->CardAt(0))->ValueText(), "");
    list->SetRunning(true);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_RESULT, &frame);
    EXPECT_EQ(static_cast<ToolExhibitWidget*>(list->CardAt(0))->ValueText(), "4");
    EXPECT_EQ(Branch()->ResultLabel()->text(), "OK");
    EXPECT_EQ(Branch()->SubCards().value(0)->ValueText(), "2.50");

    // Module 8 never had a record, module 7 loses its own.
    SOLUTION_RESULT next;
    next.vecModuleResult << Count(1, 5, 1, 10);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_RESULT, &next);
    ToolExhibitWidget* edge = Branch()->SubCards().value(0);
    EXPECT_EQ(edge->ValueText(), "2.50") << "the value stays";
    EXPECT_TRUE(edge->Histogram()->isHidden());
    EXPECT_TRUE(edge->CounterBox()->isHidden());
    EXPECT_EQ(QColor(edge->ValueLabel()->cAttributeValue("FontColor")), QColor("#FF0020"));
    EXPECT_EQ(Branch()->ResultLabel()->text(), "--");

    list->ResetResults();
    EXPECT_EQ(static_cast<ToolExhibitWidget*>(list->CardAt(0))->ValueText(), "");
}

TEST_F(ExhibitListTest, TheBranchResultColourFollowsItsStateThroughSubCardResults)
{
    list->SetRunning(true);
    struct Step {
        int ok;
        const char* colour;
    } steps[] = {{1, "#2CC637"}, {0, "#FF0020"}, {0, "#FF0020"}, {1, "#2CC637"}};
    for (const Step& step : steps) {
        SOLUTION_RESULT frame;
        frame.vecModuleResult << Result(6, STATISTIC_NONE, 1, step.ok) << Measure(7, 2.5f, 1, 3);
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_RESULT, &frame);
        EXPECT_EQ(Branch()->ResultLabel()->text(), step.ok ? "OK" : "NG");
        EXPECT_EQ(QColor(Branch()->ResultLabel()->cAttributeValue("FontColor")), QColor(step.colour)) << step.ok;
    }
}

// Cards out of the list's view keep their results and draw them when they
// come into view, however they get there: a scroll, a taller list, a paint.
TEST_F(ExhibitListTest, CardsOutOfViewShowTheirLatestResultWhenSeen)
{
    list->resize(466, 200); // the first row only: the branch and the code card lie below
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    list->SetRunning(true);
    ToolExhibitWidget* edge = Branch()->SubCards().value(0);
    auto* code = static_cast<ToolExhibitWidget*>(list->CardAt(2));
    ASSERT_NE(edge, nullptr);
    for (float value : {2.5f, 3.25f}) {
        SOLUTION_RESULT frame;
        frame.vecModuleResult << Count(1, 4, 1, 10) << Result(6, STATISTIC_NONE, 1, value < 3)
                              << Measure(7, value, 1, 9) << Count(2, int(value * 4), 1, 20);
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_RESULT, &frame);
    }
    EXPECT_EQ(static_cast<ToolExhibitWidget*>(list->CardAt(0))->ValueLabel()->text(), "4") << "a card in view at once";

    list->scrollToItem(list->item(1));
    EXPECT_EQ(Branch()->ResultLabel()->text(), "NG") << "shown by the scroll itself";
    QCoreApplication::processEvents();
    EXPECT_EQ(edge->ValueLabel()->text(), "3.25");
    EXPECT_FALSE(edge->Histogram()->isHidden());
    EXPECT_EQ(QColor(Branch()->ResultLabel()->cAttributeValue("FontColor")), QColor("#FF0020"));

    list->resize(466, 900);
    QCoreApplication::processEvents();
    EXPECT_EQ(code->ValueLabel()->text(), "13");

    // Out of view again and changed, then moved into view by the rows above
    // going: the list hears of no scroll, the card's painting shows it.
    list->resize(466, 200);
    list->scrollToItem(list->item(0));
    QCoreApplication::processEvents();
    SOLUTION_RESULT later;
    later.vecModuleResult << Result(6, STATISTIC_NONE, 1, 1) << Count(2, 17, 1, 20);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_RESULT, &later);
    EXPECT_EQ(code->ValueText(), "17") << "the result is kept";
    list->setRowHidden(0, true);
    QCoreApplication::processEvents();
    list->grab();
    EXPECT_EQ(Branch()->ResultLabel()->text(), "OK");
    EXPECT_EQ(QColor(Branch()->ResultLabel()->cAttributeValue("FontColor")), QColor("#2CC637"));
    list->setRowHidden(1, true);
    QCoreApplication::processEvents();
    list->grab();
    EXPECT_EQ(code->ValueLabel()->text(), "17");
}

TEST_F(ExhibitListTest, TheBranchNamesItsCondition)
{
    const QJsonArray outputs = {QJsonObject{{"PubName", "BlobCount"}, {"PubNameType", "int"}}};
    const QJsonArray data = {QJsonObject{{"ModuleID", 1}, {"ModuleName", "blobcount"}, {"SubObject", outputs}}};
    camera->SetResult("GetSubscribeSourceByID", QJsonObject{{"data", data}}.toVariantMap());
    camera->SetFeatureTranslate({{"BlobCount", {"Count", "Count cn", "", ""}}});
    SetIfModuleStatusMap({{6, OkConditionStatus("1 blobcount.BlobCount")}});
    list->RefreshToolList();
    const QString sentence = Branch()->BuildConditionText();
    EXPECT_TRUE(sentence.startsWith("Running the branch when the result of condition")) << qPrintable(sentence);
    EXPECT_TRUE(sentence.endsWith(" is OK")) << qPrintable(sentence);
    SetIfModuleStatusMap({{6, OkConditionStatus("9 edgefind.Edge")}});
    EXPECT_EQ(Branch()->BuildConditionText(), "Add a condition for running the branch.");
    SetIfModuleStatusMap({});
}

TEST_F(ExhibitListTest, TheEditButtonOpensTheToolsDialogAndHighlightsItsCard)
{
    ToolExhibitWidget* colour = Branch()->SubCards().value(1);
    ASSERT_NE(colour, nullptr);
    branchtest::BusRecorder bus;
    QTest::mouseClick(colour->EditButton(), Qt::LeftButton);
    EXPECT_EQ(toolBox->GetEditModuleID(), 8);
    EXPECT_EQ(GetCurrentModuleId(), 8);
    EXPECT_TRUE(colour->IsSelected());
    EXPECT_EQ(bus.messages.last(), QString("%1(true)").arg(NOTIFY_RUN_BASE_IMAGE));
    toolBox->CloseToolEditDialog();

    SetRunState(RUN_MODE_CONTINUOUS);
    hook.queueAnswer(2);
    SetCurrentModuleId(1);
    QTest::mouseClick(colour->EditButton(), Qt::LeftButton);
    EXPECT_EQ(hook.last().kind, "ask");
    EXPECT_EQ(toolBox->GetEditModuleID(), -1);
}

} // namespace
} // namespace toollisttest
