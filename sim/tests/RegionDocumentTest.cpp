// The region documents the camera takes: their form, the range of their
// coordinates, and the pixels they give a tool.
#include <gtest/gtest.h>

#include <QImage>

#include "device/RegionDocument.h"

namespace camsim {
namespace {

std::vector<uint8_t> bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

TEST(CamsimRegionDocument, TakesTheShapeArraysInFractionsOnly)
{
    const struct {
        const char* text;
        bool taken;
    } cases[] = {
        {"{}", true},
        {R"({"BoxRoiParameter":[{"CenterX":0.5,"CenterY":0.5,"Width":1,"Height":1,"Angle":30,"Sign":true}]})", true},
        {R"({"CircleRoiParameter":[{"CenterX":0,"CenterY":1,"Radius":0.25}],"PointParameter":[{"PointX":0.1,"PointY":0.2}]})",
         true},
        {R"({"PolygonRoiParameter":[{"PointNum":3,"PointInfo":[{"PointX":0,"PointY":0},{"PointX":1,"PointY":0},
            {"PointX":0.5,"PointY":1}],"Sign":false}]})",
         true},
        {R"({"AnnularRoiParameter":[{"CenterX":0.5,"CenterY":0.5,"InRadius":0.1,"OutRadius":0.2,"StartAngle":-90,
            "AngleExtend":400}],"RectRoiParameter":[],"VectorParameter":[{"StartPointX":0,"StartPointY":0,
            "EndPointX":1,"EndPointY":1}]})",
         true},
        {R"({"x":10,"y":20,"width":100,"height":50})", false},
        {R"({"BoxRoiParameter":[{"CenterX":1.5,"CenterY":0.5,"Width":0.1,"Height":0.1}]})", false},
        {R"({"BoxRoiParameter":[{"CenterX":0.5,"CenterY":-0.1,"Width":0.1,"Height":0.1}]})", false},
        {R"({"BoxRoiParameter":[{"CenterX":"0.5","CenterY":0.5,"Width":0.1,"Height":0.1}]})", false},
        {R"({"BoxRoiParameter":[{"CenterX":0.5,"CenterY":0.5,"Width":0.1}]})", false},
        {R"({"BoxRoiParameter":[{"CenterX":0.5,"CenterY":0.5,"Width":0.1,"Height":0.1,"Sign":1}]})", false},
        {R"({"BoxRoiParameter":{"CenterX":0.5}})", false},
        {R"({"BoxRoiParameter":[5]})", false},
        {R"({"PolygonRoiParameter":[{"PointInfo":[{"PointX":0,"PointY":0},{"PointX":1,"PointY":0}]}]})", false},
        {R"({"PolygonRoiParameter":[{"PointInfo":[{"PointX":0,"PointY":0},{"PointX":1,"PointY":0},
            {"PointX":0.5,"PointY":2}]}]})",
         false},
        {"[]", false},
        {"not json", false},
    };
    for (const auto& c : cases) {
        std::optional<Json::Value> doc = region::accept(bytes(c.text));
        EXPECT_EQ(doc.has_value(), c.taken) << c.text;
        if (doc) {
            EXPECT_FALSE(doc->isMember("RectRoiParameter")) << "empty arrays are not kept";
        }
    }
}

TEST(CamsimRegionDocument, FindShapesBoundTheRegionAndMasksAreLeftOut)
{
    QImage grey(200, 100, QImage::Format_Grayscale8);
    grey.fill(0);
    std::optional<Json::Value> doc = region::accept(bytes(R"({
        "BoxRoiParameter":[{"CenterX":0.25,"CenterY":0.5,"Width":0.2,"Height":0.2,"Sign":true},
                           {"CenterX":0.5,"CenterY":0.5,"Width":0.1,"Height":0.2,"Sign":false}],
        "CircleRoiParameter":[{"CenterX":0.75,"CenterY":0.5,"Radius":0.05}]})"));
    ASSERT_TRUE(doc);
    const inspect::Region r = region::resolve(*doc, grey);
    // Box x 30..70, y 40..60; circle of radius 10 px around (150, 50).
    EXPECT_EQ(r.x, 30);
    EXPECT_EQ(r.y, 40);
    EXPECT_EQ(r.width, 130);
    EXPECT_EQ(r.height, 20);
    EXPECT_TRUE(r.skipped(100, 50));
    EXPECT_FALSE(r.skipped(80, 50));
    EXPECT_FALSE(r.skipped(50, 50));

    const inspect::Region whole = region::resolve(Json::Value(Json::objectValue), grey);
    EXPECT_EQ(whole.width, 200);
    EXPECT_EQ(whole.height, 100);
    EXPECT_TRUE(whole.skip.isNull());

    // Rotated a quarter turn, a wide box stands upright.
    std::optional<Json::Value> turned = region::accept(
        bytes(R"({"BoxRoiParameter":[{"CenterX":0.5,"CenterY":0.5,"Width":0.2,"Height":0.2,"Angle":90}]})"));
    ASSERT_TRUE(turned);
    const inspect::Region upright = region::resolve(*turned, grey);
    EXPECT_EQ(upright.width, 20);
    EXPECT_EQ(upright.height, 40);
}

} // namespace
} // namespace camsim
