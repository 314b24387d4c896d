// Region shapes: reading and writing their JSON objects, validity, and the
// factory by shape kind.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <memory>
#include <typeindex>

#include "TqLoRoiTypeData.h"

namespace {

QJsonObject Json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

QString Compact(const QJsonObject& obj)
{
    return QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact));
}

struct ShapeCase {
    const char* label;
    int type;
    const char* read; // the object read
    bool valid;
    const char* written; // what toJson gives, compact with sorted keys
};

const ShapeCase kShapes[] = {
    {"point", ROI_TYPE_POINT, R"({"PointX":0.25,"PointY":0.5,"Sign":false})", true,
     R"({"PointX":0.25,"PointY":0.5,"Sign":false})"},
    {"point without Sign is a find shape", ROI_TYPE_POINT, R"({"PointX":0.25,"PointY":0.5})", true,
     R"({"PointX":0.25,"PointY":0.5,"Sign":true})"},
    {"Sign 0 is not a boolean: find", ROI_TYPE_POINT, R"({"PointX":0.25,"PointY":0.5,"Sign":0})", true,
     R"({"PointX":0.25,"PointY":0.5,"Sign":true})"},
    {"box", ROI_TYPE_BOX, R"({"CenterX":0.5,"CenterY":0.25,"Width":0.5,"Height":0.25,"Angle":30,"Sign":true})", true,
     R"({"Angle":30,"CenterX":0.5,"CenterY":0.25,"Height":0.25,"Sign":true,"Width":0.5})"},
    {"box with a number as text", ROI_TYPE_BOX, R"({"CenterX":"0.5","CenterY":0.5,"Width":1,"Height":1})", false, "{}"},
    {"box without size", ROI_TYPE_BOX, R"({"CenterX":0.5,"CenterY":0.5})", false, "{}"},
    {"rect", ROI_TYPE_RECT, R"({"X":0,"Y":0.125,"Width":0.5,"Height":0.5})", true,
     R"({"Height":0.5,"Sign":true,"Width":0.5,"X":0,"Y":0.125})"},
    {"rect off the image", ROI_TYPE_RECT, R"({"X":-1,"Y":0,"Width":0.5,"Height":0.5})", false, "{}"},
    {"circle", ROI_TYPE_CIRCLE, R"({"CenterX":0.5,"CenterY":0.5,"Radius":0.125})", true,
     R"({"CenterX":0.5,"CenterY":0.5,"Radius":0.125,"Sign":true})"},
    {"circle without radius", ROI_TYPE_CIRCLE, R"({"CenterX":0.5,"CenterY":0.5,"Radius":0})", false, "{}"},
    {"annulus with inner above outer", ROI_TYPE_ANNULAR,
     R"({"CenterX":0.5,"CenterY":0.5,"InRadius":0.4,"OutRadius":0.2,"StartAngle":0,"AngleExtend":90})", true,
     R"({"AngleExtend":90,"CenterX":0.5,"CenterY":0.5,"InRadius":0.4000000059604645,"OutRadius":0.20000000298023224,"Sign":true,"StartAngle":0})"},
    {"polygon of two", ROI_TYPE_POLYGON, R"({"PointInfo":[{"PointX":0,"PointY":0},{"PointX":0.5,"PointY":0.5}]})", false,
     "{}"},
    {"polygon of three", ROI_TYPE_POLYGON,
     R"({"PointInfo":[{"PointX":0,"PointY":0},7,{"PointX":0.5,"PointY":0.5},{"PointX":0.25,"PointY":0}],"Sign":false})",
     true,
     R"({"PointInfo":[{"PointX":0,"PointY":0},{"PointX":0.5,"PointY":0.5},{"PointX":0.25,"PointY":0}],"PointNum":3,"Sign":false})"},
    {"vector", ROI_TYPE_VECTOR, R"({"StartPointX":0.25,"StartPointY":0.25,"EndPointX":0.75,"EndPointY":0.25})", true,
     R"({"EndPointX":0.75,"EndPointY":0.25,"Sign":true,"StartPointX":0.25,"StartPointY":0.25})"},
    {"vector too short to write", ROI_TYPE_VECTOR,
     R"({"StartPointX":0.2,"StartPointY":0.2,"EndPointX":0.2,"EndPointY":0.20005})", true, "{}"},
    {"vector written though invalid", ROI_TYPE_VECTOR,
     R"({"StartPointX":-1,"StartPointY":-1,"EndPointX":0.5,"EndPointY":0.5})", false,
     R"({"EndPointX":0.5,"EndPointY":0.5,"Sign":true,"StartPointX":-1,"StartPointY":-1})"},
    {"line search writes only its role", ROI_TYPE_LINE_SEARCH, R"({"CenterX":0.5,"CenterY":0.5,"Width":0.1,"Height":0.1,"Sign":false})",
     true, R"({"Sign":false})"},
    {"point search writes only its role", ROI_TYPE_POINT_SEARCH, R"({"CenterX":0.5,"CenterY":0.5,"OutRadius":0.1})", true,
     R"({"Sign":true})"},
    {"no such kind", 3, R"({"Sign":false,"PointX":0.5})", false, R"({"Sign":false})"},
};

TEST(RoiTypeData, EachKindReadsAndWritesItsObject)
{
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<ROITypeData> shape = MakeRoiTypeData(c.type);
        shape->readJson(Json(c.read));
        EXPECT_EQ(shape->isValid(), c.valid);
        EXPECT_EQ(Compact(shape->toJson()), QString::fromLatin1(c.written));
    }
}

TEST(RoiTypeData, FactoryByKind)
{
    const std::pair<int, std::type_index> kinds[] = {
        {1, typeid(ROIPointTypeData)},     {2, typeid(ROIBoxTypeData)},          {4, typeid(ROIRectTypeData)},
        {8, typeid(ROICircleTypeData)},    {16, typeid(ROIAnnularTypeData)},     {32, typeid(ROIPolygonTypeData)},
        {64, typeid(ROIVectorTypeData)},   {128, typeid(ROILineSearchTypeData)}, {256, typeid(ROIPointSearchTypeData)},
        {512, typeid(ROIBoxTypeData)},     {0, typeid(ROITypeData)},            {3, typeid(ROITypeData)},
        {1024, typeid(ROITypeData)},
    };
    for (const auto& [kind, type] : kinds) {
        std::unique_ptr<ROITypeData> shape(CreateRoiTypeData(kind));
        const ROITypeData& made = *shape;
        EXPECT_EQ(std::type_index(typeid(made)), type) << kind;
        EXPECT_TRUE(shape->bSign);
    }
    std::unique_ptr<ROITypeData> full(CreateRoiTypeData(ROI_TYPE_FULL));
    EXPECT_FALSE(static_cast<ROIBoxTypeData*>(full.get())->bFull) << "the caller makes it full";
    EXPECT_FALSE(full->isValid());
}

TEST(RoiTypeData, AFullImageBoxStaysFull)
{
    ROIBoxTypeData box;
    box.readJson(Json(R"({"CenterX":0.5,"CenterY":0.5,"Width":1,"Height":1,"Angle":0})"));
    EXPECT_TRUE(box.bFull);
    EXPECT_TRUE(box.bEditable) << "reading never touches it";
    box.readJson(Json(R"({"CenterX":0.5,"CenterY":0.5,"Width":0.5,"Height":1,"Angle":0})"));
    EXPECT_TRUE(box.bFull) << "reading never clears it";
    ROIBoxTypeData tilted;
    tilted.readJson(Json(R"({"CenterX":0.5,"CenterY":0.5,"Width":1,"Height":1,"Angle":0.5})"));
    EXPECT_FALSE(tilted.bFull);
    ROIBoxTypeData copy = box;
    EXPECT_TRUE(copy.bFull);
    EXPECT_EQ(copy.fWidth, 0.5f);
}

TEST(RoiTypeData, APolygonKeepsItsVerticesWithoutAnArray)
{
    ROIPolygonTypeData polygon;
    polygon.readJson(Json(R"({"PointInfo":[{"PointX":0,"PointY":0},{"PointX":1,"PointY":0},{"PointX":1,"PointY":1}]})"));
    polygon.readJson(Json(R"({"PointInfo":{"PointX":0},"Sign":false})"));
    EXPECT_EQ(polygon.listPoints.size(), 3);
    EXPECT_FALSE(polygon.bSign);
    polygon.readJson(Json(R"({"PointInfo":[{"PointY":0.5}]})"));
    ASSERT_EQ(polygon.listPoints.size(), 1);
    EXPECT_EQ(polygon.listPoints[0].x, -1.0f);
}

TEST(RoiTypeData, SearchShapesGiveTheirPartsWithTheirRole)
{
    ROIPointSearchTypeData point;
    EXPECT_FALSE(point.bHasSearchArea);
    point.readJson(Json(R"({"CenterX":0.5,"CenterY":0.5,"InRadius":0.1,"OutRadius":0.2,"Sign":false})"));
    EXPECT_TRUE(point.bHasSearchArea);
    bool isBox = true;
    const QJsonObject ring = point.searchAreaToJson(&isBox);
    EXPECT_FALSE(isBox);
    EXPECT_EQ(ring.value("Sign").toBool(true), false);
    EXPECT_TRUE(ring.contains("OutRadius"));
    point.readJson(Json(R"({"CenterX":0.5,"CenterY":0.5,"Width":0.2,"Height":0.2})"));
    EXPECT_TRUE(point.searchAreaToJson(&isBox).contains("Width"));
    EXPECT_TRUE(isBox);
    EXPECT_TRUE(point.pointToJson().isEmpty()) << "the drawn point was never read";

    ROILineSearchTypeData line;
    line.bSign = false;
    line.pLine->fStartX = line.pLine->fStartY = 0.1f;
    line.pLine->fEndX = 0.9f;
    line.pLine->fEndY = 0.1f;
    EXPECT_TRUE(line.isValid());
    EXPECT_EQ(line.lineToJson().value("Sign").toBool(true), false);
    EXPECT_TRUE(line.boxToJson().isEmpty());
}

} // namespace
