// The ring light's positions and sight, and the histogram value.
#include <gtest/gtest.h>

#include "TqLoDeviceValues.h"
#include "TqLoModelState.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoUiXmlDocument.h"

namespace TqLoParseUIXml {
namespace {

TEST(Light, PositionKeysFromEntryNames)
{
    const std::pair<const char*, int> names[] = {{"UpLeft", 2},     {"Up", 3},        {"up_right", 4}, {"DownLeft", 5},
                                                 {"Down", 6},       {"down_right", 7}, {"Left", 1},     {"centre", 1},
                                                 {"UPLEFTRIGHT", 2}};
    for (const auto& [name, key] : names)
        EXPECT_EQ(LightPositionFromName(QString::fromLatin1(name)), key) << name;
}

TEST(Light, PositionRectanglesOnThePicture)
{
    const QSize size(30, 20);
    const struct {
        int key;
        QRect rect;
    } cases[] = {
        {2, QRect(QPoint(0, 0), QPoint(29, 19))},  {3, QRect(QPoint(37, 0), QPoint(66, 19))},
        {4, QRect(QPoint(85, 0), QPoint(114, 19))}, {5, QRect(QPoint(0, 67), QPoint(29, 86))},
        {6, QRect(QPoint(37, 67), QPoint(66, 86))}, {7, QRect(QPoint(85, 67), QPoint(114, 86))},
        {1, QRect()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LightPositionRect(c.key, size, false, false), c.rect) << c.key;
        EXPECT_EQ(LightPositionRect(c.key, size, true, false), QRect(QPoint(0, 0), QPoint(29, 19))) << c.key;
        EXPECT_EQ(LightPositionRect(c.key, size, false, true), QRect(QPoint(0, 0), QPoint(29, 19))) << c.key;
    }
}

// A light row of the given sub-nodes: position and sight enumerations and a switch.
struct LightRow {
    Node root;
    QList<Node*> subNodes;
    LightParamValue* value = nullptr;
};

std::unique_ptr<LightRow> ReadLight(const QString& subNodes)
{
    auto row = std::make_unique<LightRow>();
    EXPECT_TRUE(BuildNodeTree(QStringLiteral("<Root><Group><Node ui_param_display_type=\"light_ctrl\">%1</Node></Group></Root>")
                                  .arg(subNodes),
                              nullptr, &row->root));
    Node* light = row->root.listChildren[0]->listChildren[0];
    row->subNodes = light->listChildren;
    row->value = light->valueAs<LightParamValue>();
    return row;
}

const char kLightSubNodes[] = R"(
    <SubNode ui_param_name="LightPosition" ui_param_type="Enumeration">
      <EnumEntry Name="UpLeft" Value="1"/><EnumEntry Name="Down" Value="2"/><EnumEntry Name="Centre" Value="4"/>
      <EnumEntry Name="Middle" Value="8"/></SubNode>
    <SubNode ui_param_name="LightEnable" ui_param_type="Boolean"/>
    <SubNode ui_param_name="LightSight" ui_param_type="Enumeration">
      <EnumEntry Name="Low" Value="5"/><EnumEntry Name="NoExposue_On" Value="6"/><EnumEntry Name="Off" Value="7"/>
    </SubNode>)";

TEST(Light, PositionsAndSightFromTheThreeSubNodes)
{
    SetDeviceSeries(0);
    auto row = ReadLight(QString::fromLatin1(kLightSubNodes));
    ASSERT_NE(row->value, nullptr);
    row->value->InitPositions(row->subNodes);
    EXPECT_FALSE(row->subNodes[0]->bReadFromDevice);
    EXPECT_FALSE(row->subNodes[1]->bReadFromDevice);
    EXPECT_TRUE(row->subNodes[2]->bReadFromDevice);
    EXPECT_EQ(row->value->mapPositions.keys(), (QList<int>{1, 2, 6}));
    EXPECT_EQ(row->value->mapPositions[1].entry.Name, "Middle") << "a later entry of the same key wins";
    EXPECT_EQ(row->value->mapPositions[6].entry.Value, 2);
    EXPECT_EQ(row->value->strPositionNode, "LightPosition");
    EXPECT_EQ(row->value->strSwitchNode, "LightEnable");
    EXPECT_EQ(row->value->strSightNode, "LightSight");
    // No pictures: their sizes are 0 x 0 and the rectangles follow the formulas.
    EXPECT_EQ(row->value->mapPositions[2].rect, QRect(QPoint(0, 0), QPoint(-1, -1)));
    EXPECT_EQ(row->value->sight.rect, QRect(QPoint(0, 49), QPoint(-1, 48)));

    row->value->InitSightValues(row->subNodes);
    EXPECT_EQ(row->value->sight.nSightOnValue, 6);
    EXPECT_EQ(row->value->sight.nSightOffValue, 7);
    row->subNodes[2]->valueAs<EnumParamValue>()->listEntries[1].bOffered = false;
    row->value->InitSightValues(row->subNodes);
    EXPECT_EQ(row->value->sight.nSightOnValue, 6) << "once only";

    LightParamValue fresh;
    fresh.InitSightValues(row->subNodes);
    EXPECT_EQ(fresh.sight.nSightOnValue, 5) << "without an on entry: the first offered that is not off";
    EXPECT_EQ(fresh.sight.nSightOffValue, 7);
}

TEST(Light, SeriesChangeTheSightsRectangles)
{
    auto row = ReadLight(QString::fromLatin1(kLightSubNodes));
    SetDeviceSeries(2); // VK210E
    row->value->InitPositions(row->subNodes);
    EXPECT_TRUE(row->value->sight.rect.isNull());
    EXPECT_TRUE(row->value->sight.rectShown.isNull());
    EXPECT_EQ(row->value->mapPositions[6].rect, QRect(QPoint(0, 0), QPoint(-1, -1)));
    SetDeviceSeries(3); // VK210EM
    row->value->InitPositions(row->subNodes);
    EXPECT_EQ(row->value->sight.rectShown, QRect(QPoint(32, 36), QPoint(49, 105)));
    SetDeviceSeries(0);
}

TEST(Light, TwoSubNodesAreNoLight)
{
    auto row = ReadLight(QStringLiteral(R"(<SubNode ui_param_type="Enumeration"><EnumEntry Name="Up" Value="1"/></SubNode>
        <SubNode ui_param_type="Boolean"/>)"));
    row->value->InitPositions(row->subNodes);
    EXPECT_TRUE(row->value->mapPositions.isEmpty());
    EXPECT_TRUE(row->subNodes[0]->bReadFromDevice);
}

TEST(Light, ItsDescriptionIsItsChangeFlag)
{
    LightParamValue light;
    light.bChanged = true;
    light.buildDescription();
    EXPECT_FALSE(light.bChanged);
    EXPECT_FALSE(light.updateDescription());
    light.bChanged = true;
    EXPECT_TRUE(light.updateDescription());
}

TEST(Histogram, ValueIsTheFirstSetValue)
{
    HistDataParamValue h;
    EXPECT_EQ(h.value().toLongLong(), -1);
    EXPECT_TRUE(h.setValue(40));
    EXPECT_FALSE(h.setValue(40));
    EXPECT_TRUE(h.setValue(QStringLiteral("x"))) << "a value that does not convert stores 0";
    EXPECT_EQ(h.nFirstSetValue, 0);
    EXPECT_EQ(h.nWriteMode, 0);
}

} // namespace
} // namespace TqLoParseUIXml
