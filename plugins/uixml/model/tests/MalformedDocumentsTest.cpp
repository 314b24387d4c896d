// Every loader of a camera document against bad documents: the defaults the
// loaders promise, and never a crash.
#include <gtest/gtest.h>

#include <functional>

#include "TqLoDeviceValues.h"
#include "TqLoEditingValues.h"
#include "TqLoHistogramDocuments.h"
#include "TqLoRegionDocuments.h"
#include "TqLoRegionValues.h"
#include "TqLoTrainingValues.h"

#include <QJsonDocument>

namespace TqLoParseUIXml {
namespace {

// A document of about 1 MiB: many shapes of every key, most of them bad.
QString Large()
{
    QString shapes;
    for (int i = 0; i < 9000; ++i)
        shapes += QStringLiteral(R"({"CenterX":0.5,"CenterY":0.5,"Width":"w","Height":0.1,"Sign":%1},7,)")
                      .arg(i % 2 ? "true" : "false");
    shapes.chop(1);
    return QStringLiteral(R"({"BoxRoiParameter":[%1],"PointParameter":[%1],"line_list":[{"point_list":[%1]}],
        "ImgList":[%1],"CurrentDataList":[%1],"InputList":[%1],"ChannelHHistParameter":[{"nNum":2000000000,"szValueX":"1","szValueY":"2"}],
        "Box1HistParameter":[%1]})")
        .arg(shapes);
}

const QStringList kBadDocuments = {
    QStringLiteral("not json at all"),
    QStringLiteral("[1,2,3]"),
    QStringLiteral(R"("text")"),
    QStringLiteral(R"({"BoxRoiParameter":"x","CircleRoiParameter":{},"line_list":7,"ImgList":"a","ImgPath":3,
        "CurrentDataList":"x","DefaultDataList":5,"InputList":{},"OutputList":7,"ChannelHHistParameter":"x",
        "Box1HistParameter":{},"MaxDataListNum":"9"})"),
    QStringLiteral(R"({"BoxRoiParameter":[1,"a",null,[]],"line_list":[1,[]],"ImgList":[1,"x"],
        "CurrentDataList":[1,"x"],"InputList":[1],"ChannelSHistParameter":[1,2],"Box1HistParameter":[1,[2]]})"),
    QStringLiteral(R"({"ChannelHHistParameter":[{"nNum":5,"szValueX":"1,2,3","szValueY":"1"}],
        "Box1HistParameter":[{"szValueX":"1,2,3","szValueY":"1,2"}],
        "PolygonRoiParameter":[{"PointNum":100000,"PointInfo":[{"PointX":0.1,"PointY":0.1}]}]})"),
    QStringLiteral(R"({"ChannelHHistParameter":[{"nNum":-5,"szValueX":"1","szValueY":"1"}],
        "ChannelIHistParameter":[{"nNum":1e300,"szValueX":"1","szValueY":"1e300"}]})"),
    // A member named twice: refused whole, as Qt's reader leaks the list it replaces.
    QStringLiteral(R"({"Box1HistParameter":[{"szValueX":"0","szValueY":"1"}],
        "Box1HistParameter":[{"szValueX":"1,2","szValueY":"1,2"}]})"),
    Large(),
};

struct Loader {
    const char* name;
    std::function<void(const QString&)> load;
    std::function<void()> expectDefaults;
};

TEST(MalformedDocuments, EveryLoaderKeepsItsDefaultsAndNeverCrashes)
{
    ROIParamValue region;
    region.listTypeExprs = QStringList{"box && circle"};
    region.nRoiTypeMask = ROI_TYPE_BOX | ROI_TYPE_CIRCLE;
    ROIParamValue search;
    search.bNeedBack = true;
    search.listTypeExprs = QStringList{"line && point"};
    search.nRoiTypeMask = ROI_TYPE_LINE_SEARCH | ROI_TYPE_POINT_SEARCH;
    ColorFeatureParamValue color;
    HistDataParamValue histogram;
    AbnormalDetectParamValue training;
    VarCalcParamValue calculation;
    ScriptParamValue script;

    const auto validBoxes = [](const ROIParamValue& v) {
        int valid = 0;
        for (const auto& [type, shapes] : v.mapShapes)
            for (const auto& shape : shapes)
                valid += shape->isValid() ? 1 : 0;
        return valid;
    };
    const Loader loaders[] = {
        {"region document", [&](const QString& t) { LoadRegionDocument(t, &region, true); },
         [&] { EXPECT_EQ(validBoxes(region), 0); }},
        {"search region document", [&](const QString& t) { LoadRegionDocument(t, &search, true); },
         [&] { EXPECT_EQ(validBoxes(search), 0); }},
        {"feature points", [&](const QString& t) { LoadFeaturePoints(t, &region); },
         [&] {
             for (const auto& p : region.listFeaturePoints)
                 EXPECT_FALSE(p->isValid() && static_cast<ROIPointTypeData*>(p.get())->fPointX != 0);
         }},
        {"colour feature", [&](const QString& t) { LoadColorFeatureHistograms(t, &color); },
         [&] { EXPECT_LE(color.mapChannelH.size() + color.mapChannelS.size() + color.mapChannelI.size(), 2); }},
        {"box histogram", [&](const QString& t) { LoadBoxHistogram(t, &histogram); },
         [&] { EXPECT_LE(histogram.mapHistogram.size(), 1); }},
        {"training images", [&](const QString& t) { LoadTrainImageList(t, &training); },
         [&] {
             EXPECT_TRUE(training.listOkImages.isEmpty());
             EXPECT_TRUE(training.listNgImages.isEmpty());
             EXPECT_TRUE(training.strImageDir.isEmpty());
         }},
        {"variable calculation", [&](const QString& t) { calculation.FromJson(t); },
         [&] {
             for (const auto& item : calculation.listItems)
                 EXPECT_TRUE(item.ParamName.isEmpty());
         }},
        {"script", [&](const QString& t) { script.FromJson(t); },
         [&] {
             for (const auto& v : script.listInputs)
                 EXPECT_TRUE(v.VariableName.isEmpty());
         }},
    };
    for (const Loader& loader : loaders)
        for (const QString& document : kBadDocuments) {
            SCOPED_TRACE(std::string(loader.name) + ": " + document.left(60).toStdString());
            loader.load(document);
            loader.expectDefaults();
        }
    QString text;
    calculation.nPendingOp = 2;
    EXPECT_EQ(calculation.ApplyEdit(&text), 0) << "a value read from bad documents still writes";
    EXPECT_FALSE(MakeRegionDocument(&region).contains("Width\":\"w"));
}

TEST(MalformedDocuments, ATemplateDocumentEndsAtItsFirstBadEntryAndKeepsWhatCameBefore)
{
    const QString good = QStringLiteral(R"({"label_id":1,"label_name":"red","sample_list":[{"sample_id":1,"sample_img_name":"1.jpg"}]})");
    struct Case {
        const char* label_list;
        const char* img_list;
        int labels; // read before the failure
    };
    const Case cases[] = {
        {"7", "[]", 0},
        {"[%1,3]", "[]", 1},
        {"[%1,{\"label_id\":2,\"sample_list\":{}}]", "[]", 1},
        {"[%1,{\"label_id\":2,\"sample_list\":[{},\"x\"]}]", "[]", 1},
        {"[%1]", "{}", 1},
        {"[%1]", "[{\"img_name\":\"a\"},5]", 1},
    };
    for (const Case& c : cases) {
        const QString text = QStringLiteral(R"({"max_label_num":5,"max_sample_num_in_label":5,"label_list":%1,"img_list":%2})")
                                 .arg(QString::fromLatin1(c.label_list).arg(good), QString::fromLatin1(c.img_list));
        SCOPED_TRACE(text.toStdString());
        TemplateTrainParamValue v;
        const QJsonObject document = QJsonDocument::fromJson(text.toUtf8()).object();
        ASSERT_FALSE(document.isEmpty());
        EXPECT_FALSE(ReadTemplateTrainDocument(document, &v, [](const QString&, QImage*) { return true; }));
        EXPECT_EQ(v.listLabels.size(), c.labels);
        EXPECT_LE(v.listImages.size(), 1);
    }
    TemplateTrainParamValue v;
    EXPECT_FALSE(ReadTemplateTrainDocument(QJsonObject(), &v, {}));
    EXPECT_FALSE(ReadTemplateTrainDocument(QJsonObject(), nullptr, {}));
}

TEST(MalformedDocuments, NullValuesAreIgnored)
{
    LoadRegionDocument(QStringLiteral("{}"), nullptr, true);
    LoadFeaturePoints(QStringLiteral("{}"), nullptr);
    LoadColorFeatureHistograms(QStringLiteral("{}"), nullptr);
    LoadBoxHistogram(QStringLiteral("{}"), nullptr);
    LoadTrainImageList(QStringLiteral("{}"), nullptr);
    RemoveTrainImage(true, QStringLiteral("x"), nullptr);
    int count = 7;
    QStringList xs, ys;
    ReadChannelHistogram(QJsonValue(3), &count, &xs, &ys);
    EXPECT_EQ(count, 7) << "a channel that is no array sets nothing";
}

} // namespace
} // namespace TqLoParseUIXml
