// The ring light row: its layout per device series, the position list, and
// clicks on the light picture.
#include <gtest/gtest.h>

#include <QSet>
#include <QTest>

#include "EditorTestSupport.h"
#include "TqLoDeviceValues.h"
#include "TqLoLightEditors.h"
#include "TqLoModelState.h"
#include "TqLoParamAction.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomTabCombo.h"

namespace {

using namespace TqLoParseUIXml;
using editortest::MakeRow;
using editortest::Row;

const char kLight[] = R"(<Node ui_param_display_type="light_ctrl" ui_display_en_name="Light">
    <SubNode ui_param_name="LightPosition" ui_param_type="Enumeration">
      <EnumEntry Name="UpLeft" Value="0" DisplayName="Up left"/><EnumEntry Name="Up" Value="1" DisplayName="Up"/>
      <EnumEntry Name="Down" Value="4" DisplayName="Down"/><EnumEntry Name="Centre" Value="6" DisplayName="Centre"/></SubNode>
    <SubNode ui_param_name="LightEnable" ui_param_type="Boolean"/>
    <SubNode ui_param_name="SightMode" ui_param_type="Enumeration">
      <EnumEntry Name="Off" Value="0"/><EnumEntry Name="NoExposue_On" Value="1"/></SubNode></Node>)";

struct LightRow {
    std::unique_ptr<Row> row;
    TqLoLightParamWidget* e = nullptr;
    LightParamValue* v = nullptr;

    void click(const QPoint& p) { QTest::mouseClick(e->Picture(), Qt::LeftButton, Qt::NoModifier, p); }
    // The kinds of change the next write sends, in order.
    QList<int> pending() const
    {
        QList<int> out;
        for (const LightParamValue::Change& c : v->listChanges)
            out << c.nKind;
        return out;
    }
    QList<int> changes() const
    {
        QList<int> out;
        for (const auto& a : row->reported())
            out << a.first;
        return out;
    }
};

LightRow MakeLight(int series)
{
    SetDeviceSeries(series);
    LightRow r;
    r.row = MakeRow(QString::fromLatin1(kLight));
    r.e = dynamic_cast<TqLoLightParamWidget*>(r.row->editor);
    r.v = r.e ? r.e->Value() : nullptr;
    SetDeviceSeries(0);
    return r;
}

// Centres of the pictures' places: up left, up centre, down centre, the sight.
const QPoint kUpLeft(10, 8);
const QPoint kUp(50, 8);
const QPoint kDown(50, 75);
const QPoint kSight(60, 55);

TEST(LightEditor, PictureOnlyOnSeries210EAnd210EM)
{
    struct Case {
        int series;
        bool lists;
    };
    for (const Case c : {Case{0, true}, Case{2, false}, Case{3, false}, Case{5, true}}) {
        SCOPED_TRACE(c.series);
        LightRow r = MakeLight(c.series);
        ASSERT_NE(r.v, nullptr);
        ASSERT_NE(r.e->Picture(), nullptr);
        EXPECT_EQ(r.e->ModeList() != nullptr, c.lists);
        EXPECT_EQ(r.e->TabList() != nullptr, c.lists);
        EXPECT_EQ(r.e->PositionLabel() != nullptr, c.lists);
        EXPECT_EQ(r.row->node->strParamName, "LightPosition") << "addressed by the position enumeration";
    }
}

// Each place shows its own three pictures, and a second row the same ones
// (found again, not read again).
TEST(LightEditor, EachPlaceHasItsOwnPictures)
{
    LightRow first = MakeLight(0);
    LightRow second = MakeLight(0);
    ASSERT_NE(first.v, nullptr);
    ASSERT_NE(second.v, nullptr);
    ASSERT_FALSE(first.v->mapPositions.isEmpty());
    QSet<qint64> seen;
    for (auto it = first.v->mapPositions.cbegin(); it != first.v->mapPositions.cend(); ++it) {
        const auto& p = it.value();
        for (const QPixmap* picture : {&p.pixNormal, &p.pixSelected, &p.pixBackground}) {
            EXPECT_FALSE(picture->isNull()) << it.key();
            seen << picture->cacheKey();
        }
        EXPECT_NE(p.pixNormal.toImage(), p.pixSelected.toImage()) << it.key();
        const auto& again = second.v->mapPositions.value(it.key());
        EXPECT_EQ(again.pixNormal.toImage(), p.pixNormal.toImage()) << it.key();
        EXPECT_EQ(again.pixBackground.toImage(), p.pixBackground.toImage()) << it.key();
    }
    EXPECT_EQ(seen.size(), 3 * first.v->mapPositions.size()) << "no picture stands for another";
    EXPECT_FALSE(first.v->pixBackground.isNull());
}

TEST(LightEditor, TabListOffersTheCentreAloneOrEveryOtherPlace)
{
    LightRow r = MakeLight(0);
    ASSERT_NE(r.v, nullptr);
    EXPECT_EQ(r.v->mapPositions.keys(), (QList<int>{1, 2, 3, 6}));
    auto offered = [&] {
        QStringList out;
        const ZEVCustomComboBox* box = r.e->TabList()->cComboBox();
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    };
    r.v->nCurrentPosition = 1;
    r.e->RetranslateUi();
    EXPECT_EQ(offered(), QStringList{"Centre"});
    EXPECT_EQ(r.e->TabList()->cCurrentValue(), 6);
    r.v->nCurrentPosition = 6;
    r.e->RetranslateUi();
    EXPECT_EQ(offered(), (QStringList{"Up left", "Up", "Down"}));
    EXPECT_EQ(r.e->TabList()->cCurrentValue(), 4);

    r.e->OnPositionValueChosen(1);
    EXPECT_EQ(r.v->nCurrentPosition, 3);
    EXPECT_EQ(r.pending(), QList<int>{3});
    r.e->ModeList()->setCurrentIndex(2);
    EXPECT_EQ(r.v->nMode, 2);
    EXPECT_EQ(r.pending(), (QList<int>{3, 1})) << "the choice stays to be sent";
    EXPECT_EQ(r.changes(), (QList<int>{PARAM_ACTION_VALUE_CHANGED, PARAM_ACTION_VALUE_CHANGED}));
}

TEST(LightEditor, RefreshEmitsNothing)
{
    LightRow r = MakeLight(0);
    ASSERT_NE(r.v, nullptr);
    r.v->nMode = 1;
    r.e->RetranslateUi();
    EXPECT_EQ(r.e->ModeList()->currentIndex(), 1);
    EXPECT_EQ(r.e->ModeList()->count(), 3);
    EXPECT_TRUE(r.changes().isEmpty());
    EXPECT_TRUE(r.pending().isEmpty());
}

TEST(LightEditor, ClicksOnPlacesAndSight)
{
    LightRow r = MakeLight(0);
    ASSERT_NE(r.v, nullptr);
    // Custom: a place flips and becomes current, the list follows.
    r.click(kUp);
    EXPECT_TRUE(r.v->mapPositions[3].bSelected);
    EXPECT_EQ(r.v->nCurrentPosition, 3);
    EXPECT_EQ(r.pending(), QList<int>{2});
    EXPECT_EQ(r.e->TabList()->cCurrentValue(), 1);
    // Outside every rectangle: nothing.
    r.v->listChanges.clear();
    r.click(QPoint(119, 45));
    EXPECT_TRUE(r.pending().isEmpty());
    EXPECT_EQ(r.changes().size(), 1);
    // All or none: places ignore clicks, the sight still flips.
    r.v->nMode = 1;
    r.click(kUpLeft);
    EXPECT_FALSE(r.v->mapPositions[2].bSelected);
    EXPECT_EQ(r.changes().size(), 1);
    r.click(kSight);
    EXPECT_TRUE(r.v->sight.bSelected);
    EXPECT_EQ(r.pending(), QList<int>{4});
    EXPECT_EQ(r.changes().size(), 2);
    // A disabled picture ignores everything.
    r.e->Picture()->setEnabled(false);
    r.click(kSight);
    EXPECT_TRUE(r.v->sight.bSelected);
}

TEST(LightEditor, Series210EClicksPlacesWhateverTheModeAndTheCentreToo)
{
    LightRow r = MakeLight(2);
    ASSERT_NE(r.v, nullptr);
    // This series' pictures are each the whole light; place them apart here.
    r.v->mapPositions[1].rect = QRect(0, 0, 20, 20);
    r.v->mapPositions[6].rect = QRect(0, 40, 20, 20);
    r.v->sight.rect = QRect();
    r.v->nMode = 2;
    r.e->Picture()->setFixedSize(40, 80);
    SetDeviceSeries(2);
    r.click(QPoint(10, 10));
    EXPECT_TRUE(r.v->mapPositions[1].bSelected);
    EXPECT_EQ(r.v->nCurrentPosition, 1);
    r.click(QPoint(10, 50));
    EXPECT_TRUE(r.v->mapPositions[6].bSelected);
    EXPECT_EQ(r.pending(), (QList<int>{2, 2})) << "each place switched";
    EXPECT_EQ(r.changes().size(), 2);
    SetDeviceSeries(0);
}

// Until the write takes them, each change waits with its newest data; one
// made again goes last, and a click replaces only the click on its place.
TEST(LightEditor, AChangeMadeAgainGoesLastWithItsNewestData)
{
    LightRow r = MakeLight(0);
    ASSERT_NE(r.v, nullptr);
    r.click(kUp);
    r.click(kSight);
    r.click(kDown);
    r.click(kUp);
    r.e->ModeList()->setCurrentIndex(2);
    r.e->ModeList()->setCurrentIndex(0);
    struct Sent {
        int kind;
        int position;
        bool on;
        int mode;
    };
    const Sent expected[] = {{4, 3, true, 0}, {2, 6, true, 0}, {2, 3, false, 0}, {1, 3, false, 0}};
    ASSERT_EQ(r.v->listChanges.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const LightParamValue::Change& c = r.v->listChanges[i];
        EXPECT_EQ(c.nKind, expected[i].kind);
        EXPECT_EQ(c.nPosition, expected[i].position);
        EXPECT_EQ(c.bOn, expected[i].on);
        EXPECT_EQ(c.nMode, expected[i].mode);
    }
    // The write takes them all; none is left for the next one.
    const auto taken = r.v->takeEdit().value<LightParamValue::Write>();
    EXPECT_EQ(taken.listChanges.size(), 4);
    EXPECT_TRUE(r.pending().isEmpty());
}

} // namespace
