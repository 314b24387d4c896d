// The image module's lens and ring light rows through the real panel and
// editors onto the simulated camera, on a series whose light row is only its
// picture (VK210E, and VK210EM with its aiming light) and on one with the
// mode and place lists (VK310).
#include "ControlChainFixture.h"

#include <QMutexLocker>
#include <QSemaphore>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "CameraTools.h"
#include "EditorTestSupport.h"
#include "HostedPanel.h"
#include "PanelTestSupport.h"
#include "TqLoDeviceValues.h"
#include "TqLoFocusEditors.h"
#include "TqLoLightEditors.h"
#include "TqLoLiveDevices.h"
#include "TqLoParamAction.h"
#include "TqLoSummaryParamWidgetPrivate.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomSlider.h"
#include "ZEVCustomTabCombo.h"

namespace {

using namespace TqLoParseUIXml;
using paneltest::HostedPanel;
using paneltest::WaitFor;

struct Series {
    const char* name;
    int code; // GetDeviceSeries
    bool pictureOnly; // the light row shows no mode or place list
};

void PrintTo(const Series& s, std::ostream* out)
{
    *out << s.name;
}

std::string SeriesName(const ::testing::TestParamInfo<Series>& info)
{
    return info.param.name;
}

class SeriesPanelChain : public lotqr::chain::ControlChainFixture, public ::testing::WithParamInterface<Series> {
protected:
    lotqr::chain::ChainOptions firstChainOptions() override
    {
        lotqr::chain::ChainOptions o = lotqr::chain::chainOptions();
        o.camera.deviceSeries = GetParam().name;
        return o;
    }

    std::unique_ptr<HostedPanel> showImage()
    {
        EXPECT_EQ(control()->GetDeviceSeries(), GetParam().code);
        EXPECT_TRUE(uixmltest::SelectTool(control(), "image")) << lastError();
        return paneltest::ShowHostedPanel(control(), control()->FindModuleByName("image").id);
    }

    // Waits for the end of the write that `act` starts on the row's node.
    bool written(HostedPanel& p, TqLoOneParamWidget* row, const std::function<void()>& act)
    {
        p.host.actions.clear();
        act();
        return WaitFor([&] { return p.host.asked(PARAM_ACTION_NODE_WRITE_DONE, row->GetNode()); });
    }

    qint64 lightPosition() const
    {
        OXA_STRUCT_ENUMVALUE v{};
        EXPECT_TRUE(control()->GetEnumNodeValue("LightPosition", &v, 1)) << lastError();
        return v.nCurValue;
    }
    // The switch of each place (entry value) at the camera; the camera's
    // position enumeration is put back where it stood.
    std::map<qint64, bool> litPlaces(const LightParamValue& light) const
    {
        const qint64 before = lightPosition();
        std::map<qint64, bool> lit;
        for (auto it = light.mapPositions.cbegin(); it != light.mapPositions.cend(); ++it) {
            if (it.key() == 1)
                continue;
            bool on = false;
            EXPECT_TRUE(control()->SetEnumNodeValue("LightPosition", unsigned(it.value().entry.Value)));
            EXPECT_TRUE(control()->GetBoolNodeValue("LightEnable", &on, 1));
            lit[it.value().entry.Value] = on;
        }
        EXPECT_TRUE(control()->SetEnumNodeValue("LightPosition", unsigned(before)));
        return lit;
    }
    // The places the value shows lit, by entry value.
    static std::map<qint64, bool> shownLit(const LightParamValue& light)
    {
        std::map<qint64, bool> lit;
        for (auto it = light.mapPositions.cbegin(); it != light.mapPositions.cend(); ++it)
            if (it.key() != 1)
                lit[it.value().entry.Value] = it.value().bSelected;
        return lit;
    }
    static std::map<qint64, bool> allPlaces(const LightParamValue& light, bool on)
    {
        std::map<qint64, bool> lit = shownLit(light);
        for (auto& place : lit)
            place.second = on;
        return lit;
    }
    static void click(TqLoLightParamWidget* row, const QRect& place)
    {
        ASSERT_FALSE(place.isEmpty());
        QTest::mouseClick(row->Picture(), Qt::LeftButton, Qt::NoModifier, place.center());
    }
};

TEST_P(SeriesPanelChain, TheLensFocusesAndMovesToItsTargetWhileThePanelFollows)
{
    editortest::LanguageScope english(false);
    auto p = showImage();
    auto* focus = p->firstEditor<TqLoAutoFocusParamWidget>();
    auto* lens = p->firstEditor<TqLoFocusPositionParamWidget>();
    ASSERT_TRUE(focus && lens);
    Node* position = p->node("FocusPosition");
    ASSERT_NE(position, nullptr);

    // Automatic focus: the loading dialog stays until the lens settled.
    p->host.actions.clear();
    focus->FocusButton()->click();
    EXPECT_TRUE(ZEVCustomLoadingDialog::isLoading(kPanelLoadingId));
    ASSERT_TRUE(WaitFor([&] { return p->host.asked(PARAM_ACTION_NODE_WRITE_DONE, focus->GetNode()); }));
    EXPECT_FALSE(ZEVCustomLoadingDialog::isLoading(kPanelLoadingId));
    EXPECT_EQ(position->value().toLongLong(), 620) << "mirrored while it moved";
    OXA_STRUCT_INTVALUE status{};
    ASSERT_TRUE(control()->GetIntegerNodeValue("FocusStatus", &status, true));
    EXPECT_EQ(status.nCurValue, 0);

    // A target on the slider moves the lens there.
    ASSERT_TRUE(written(*p, lens, [&] {
        lens->Slider()->cSetValue(303);
        lens->OnSliderReleased();
    }));
    EXPECT_EQ(position->value().toLongLong(), 300);
    OXA_STRUCT_INTVALUE r{};
    ASSERT_TRUE(control()->GetIntegerNodeValue("FocusPosition", &r, true));
    EXPECT_EQ(r.nCurValue, 300);
    p->panel->Detach();
}

TEST_P(SeriesPanelChain, LightClicksLightThePlacesAtTheCameraAndTheReaderLeavesTheLightWhereItReports)
{
    editortest::LanguageScope english(false);
    auto p = showImage();
    auto* row = p->firstEditor<TqLoLightParamWidget>();
    ASSERT_TRUE(row && row->Value() && row->Picture());
    LightParamValue& light = *row->Value();
    ASSERT_EQ(light.mapPositions.size(), 7) << "six places and the centre from the camera's entries";
    EXPECT_EQ(row->ModeList() == nullptr, GetParam().pictureOnly);
    EXPECT_GT(row->Picture()->width(), 0);
    // The camera starts with the whole ring lit.
    ASSERT_EQ(litPlaces(light), allPlaces(light, true));

    if (GetParam().pictureOnly) {
        // The picture is the centre, which stands for the whole ring.
        EXPECT_EQ(light.nCurrentPosition, 1);
        EXPECT_TRUE(light.mapPositions[1].bSelected);
        ASSERT_TRUE(written(*p, row, [&] { click(row, light.mapPositions[1].rect); }));
        EXPECT_FALSE(light.mapPositions[1].bSelected);
        EXPECT_EQ(litPlaces(light), allPlaces(light, false));
        ASSERT_TRUE(written(*p, row, [&] { click(row, light.mapPositions[1].rect); }));
        EXPECT_EQ(litPlaces(light), allPlaces(light, true));

        // The reader reads the switch where the camera stands and never
        // moves it.
        const qint64 up = light.mapPositions[3].entry.Value;
        ASSERT_TRUE(control()->SetEnumNodeValue("LightPosition", unsigned(up)));
        ASSERT_TRUE(control()->SetBoolNodeValue("LightEnable", false));
        ASSERT_TRUE(p->panel->ReloadNode(row->GetNode()));
        EXPECT_FALSE(light.mapPositions[1].bSelected);
        EXPECT_EQ(lightPosition(), up);
    } else {
        EXPECT_EQ(light.nMode, 1) << "all lit";
        EXPECT_EQ(row->ModeList()->currentIndex(), 1);
        // Custom reads each place's switch; a click then puts one place out.
        ASSERT_TRUE(written(*p, row, [&] { row->ModeList()->setCurrentIndex(0); }));
        EXPECT_EQ(shownLit(light), allPlaces(light, true));
        ASSERT_TRUE(written(*p, row, [&] { click(row, light.mapPositions[3].rect); }));
        std::map<qint64, bool> expected = allPlaces(light, true);
        expected[light.mapPositions[3].entry.Value] = false;
        EXPECT_EQ(litPlaces(light), expected);

        // None, then two places lit by clicks.
        ASSERT_TRUE(written(*p, row, [&] { row->ModeList()->setCurrentIndex(2); }));
        EXPECT_EQ(litPlaces(light), allPlaces(light, false));
        ASSERT_TRUE(written(*p, row, [&] { row->ModeList()->setCurrentIndex(0); }));
        ASSERT_TRUE(written(*p, row, [&] { click(row, light.mapPositions[6].rect); }));
        ASSERT_TRUE(written(*p, row, [&] { click(row, light.mapPositions[2].rect); }));
        expected = allPlaces(light, false);
        expected[light.mapPositions[6].entry.Value] = true;
        expected[light.mapPositions[2].entry.Value] = true;
        EXPECT_EQ(litPlaces(light), expected);

        // The reader probes every place from an unlit one and leaves the
        // camera on the place it reports as current: the first lit one.
        ASSERT_TRUE(control()->SetEnumNodeValue("LightPosition", unsigned(light.mapPositions[4].entry.Value)));
        for (auto& place : light.mapPositions)
            place.bSelected = false;
        ASSERT_TRUE(p->panel->ReloadNode(row->GetNode()));
        EXPECT_EQ(light.nMode, 0);
        EXPECT_EQ(light.nCurrentPosition, 2);
        EXPECT_EQ(shownLit(light), expected);
        EXPECT_EQ(lightPosition(), light.mapPositions[2].entry.Value);
    }

    // The aiming light, where the series' picture shows it.
    if (!light.sight.rect.isEmpty()) {
        ASSERT_TRUE(written(*p, row, [&] { click(row, light.sight.rect); }));
        OXA_STRUCT_ENUMVALUE sight{};
        ASSERT_TRUE(control()->GetEnumNodeValue("SightMode", &sight, 1));
        EXPECT_EQ(qint64(sight.nCurValue), light.sight.nSightOnValue);
        EXPECT_EQ(light.sight.nSightOnValue, 1);
    }
    p->panel->Detach();
}

// Two changes of the light row made before the write runs.
struct TwoLightChanges {
    const char* name;
    bool allLit;                   // the camera starts with the whole ring lit (mode All), else the places in `lit`
    std::vector<int> lit;          // keys of the places lit at the start
    std::vector<int> shownLit;     // keys the row shows lit before the changes (stale after All)
    std::function<void()> first;
    std::function<void()> second;
    std::vector<std::string> sent; // the light's writes the camera took, "feature=value", in order
    std::vector<int> litAfter;     // keys lit at the camera afterwards
    bool sightAfter;
};

// Each change starts a write at once. Whether the first write takes both
// changes or only its own while the second waits for the next, the camera
// takes each, in the order made, and the row ends showing where it stands.
TEST_P(SeriesPanelChain, EveryLightChangeMadeBeforeTheWriteRunsReachesTheCameraInOrder)
{
    editortest::LanguageScope english(false);
    QSemaphore taken, madeSecond;
    std::atomic<bool> holdFirstWrite{false};
    auto p = showImage();
    auto* row = p->firstEditor<TqLoLightParamWidget>();
    ASSERT_TRUE(row && row->Value() && row->Picture());
    LightParamValue& light = *row->Value();
    Node* node = row->GetNode();
    TqLoSummaryParamWidgetPrivate* d = p->panel->Private();
    // The second change is made once the first write took the value.
    d->fnWriteTaken = [&](Node* n) {
        if (n == node && holdFirstWrite.exchange(false)) {
            taken.release();
            madeSecond.tryAcquire(1, 60000);
        }
    };
    auto entry = [&](int key) { return light.mapPositions[key].entry.Value; };
    auto place = [&](int key) { click(row, light.mapPositions[key].rect); };
    auto sight = [&] { click(row, light.sight.rect); };
    // Places by key: 2 to 4 up, 5 to 7 down; their entry values are key - 2.
    const std::vector<TwoLightChanges> pictureOnly = {
        {"the sight, then the light", false, {}, {}, sight, [&] { place(1); },
         {"SightMode=1", "LightPosition=6", "LightEnable=1"}, {2, 3, 4, 5, 6, 7}, true},
    };
    const std::vector<TwoLightChanges> withLists = {
        {"a mode, then a click on a place", true, {}, {3},
         [&] { row->ModeList()->setCurrentIndex(0); }, // custom: the write reads each place
         [&] { place(3); },                            // shown lit: put out
         {"LightPosition=0", "LightPosition=1", "LightPosition=2", "LightPosition=3", "LightPosition=4",
          "LightPosition=5", "LightPosition=1", "LightEnable=0"},
         {2, 4, 5, 6, 7}, false},
        {"the sight, then a click on a place", false, {2}, {2}, sight, [&] { place(3); },
         {"SightMode=1", "LightPosition=1", "LightEnable=1"}, {2, 3}, true},
        {"a place chosen in the list, then a mode", false, {2}, {2},
         [&] { emit row->TabList()->sigValueChanged(4); }, // the place of key 6
         [&] { row->ModeList()->setCurrentIndex(2); },      // none
         {"LightPosition=4", "LightPosition=6", "LightEnable=0"}, {}, false},
        {"a click on a place, then a place chosen in the list", false, {2}, {2}, [&] { place(3); },
         [&] { emit row->TabList()->sigValueChanged(4); },
         {"LightPosition=1", "LightEnable=1", "LightPosition=4"}, {2, 3}, false},
        {"clicks on two places", false, {2}, {2}, [&] { place(3); }, [&] { place(6); },
         {"LightPosition=1", "LightEnable=1", "LightPosition=4", "LightEnable=1"}, {2, 3, 6}, false},
    };
    if (GetParam().pictureOnly && light.sight.rect.isEmpty())
        GTEST_SKIP() << "one place and no aiming light: no second kind of change";
    for (const TwoLightChanges& c : GetParam().pictureOnly ? pictureOnly : withLists)
        for (const bool oneWrite : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (oneWrite ? ", one write takes both" : ", one write each"));
            // The camera's light as the case starts, read into the row.
            ASSERT_TRUE(control()->SetEnumNodeValue("SightMode", unsigned(light.sight.nSightOffValue)));
            ASSERT_TRUE(control()->SetEnumNodeValue("LightPosition", unsigned(entry(1))));
            ASSERT_TRUE(control()->SetBoolNodeValue("LightEnable", c.allLit));
            for (int key : c.lit) {
                ASSERT_TRUE(control()->SetEnumNodeValue("LightPosition", unsigned(entry(key))));
                ASSERT_TRUE(control()->SetBoolNodeValue("LightEnable", true));
            }
            ASSERT_TRUE(p->panel->ReloadNode(node));
            for (auto it = light.mapPositions.begin(); it != light.mapPositions.end(); ++it)
                if (it.key() != 1 || GetParam().pictureOnly)
                    it->bSelected = std::find(c.shownLit.begin(), c.shownLit.end(), it.key()) != c.shownLit.end();
            row->RetranslateUi();
            if (!GetParam().pictureOnly) {
                ASSERT_EQ(light.nMode, c.allLit ? 1 : 0);
            }
            camera().clearWriteJournal();

            p->host.actions.clear();
            if (oneWrite) {
                // The first write waits for the module until both are made.
                QMutexLocker module(GetModuleMutex(d->nModuleId));
                c.first();
                c.second();
            } else {
                holdFirstWrite = true;
                c.first();
                ASSERT_TRUE(WaitFor([&] { return taken.tryAcquire(); }, 60000));
                c.second();
                madeSecond.release();
            }
            // Each change started a write; the second may find nothing left.
            const auto writeDone = qMakePair(int(PARAM_ACTION_NODE_WRITE_DONE), node);
            ASSERT_TRUE(WaitFor([&] { return p->host.actions.count(writeDone) == 2; }, 60000));
            std::vector<std::string> sent;
            for (const auto& e : camera().writeJournal())
                if (e.feature == "LightPosition" || e.feature == "LightEnable" || e.feature == "SightMode")
                    sent.push_back(e.feature + "=" + e.value);
            EXPECT_EQ(sent, c.sent);

            std::map<qint64, bool> expected = allPlaces(light, false);
            for (int key : c.litAfter)
                expected[entry(key)] = true;
            OXA_STRUCT_ENUMVALUE sightMode{};
            ASSERT_TRUE(control()->GetEnumNodeValue("SightMode", &sightMode, 1));
            EXPECT_EQ(qint64(sightMode.nCurValue) == light.sight.nSightOnValue, c.sightAfter);
            EXPECT_EQ(light.sight.bSelected, c.sightAfter) << "the row shows the camera's aiming light";
            if (GetParam().pictureOnly) {
                EXPECT_EQ(litPlaces(light), expected);
                EXPECT_EQ(light.mapPositions[1].bSelected, !c.litAfter.empty());
                continue;
            }
            const qint64 standing = lightPosition();
            EXPECT_EQ(litPlaces(light), expected);
            if (light.nMode == 0) {
                EXPECT_EQ(shownLit(light), expected) << "the row shows the camera's places";
                EXPECT_EQ(entry(light.nCurrentPosition), standing) << "and where the camera stands";
            }
        }
    p->panel->Detach();
}

INSTANTIATE_TEST_SUITE_P(Series, SeriesPanelChain,
                         ::testing::Values(Series{"VK210E", 2, true}, Series{"VK210EM", 3, true},
                                           Series{"VK310", 4, false}), SeriesName);

} // namespace
