// The colour-feature and box histograms and the anomaly-detection training
// image list.
#include <gtest/gtest.h>

#include <climits>

#include "TqLoDeviceValues.h"
#include "TqLoHistogramDocuments.h"
#include "TqLoTrainingValues.h"

namespace TqLoParseUIXml {
namespace {

using Bins = QMap<int, int>;

TEST(ColorFeatureHistograms, TheLastObjectOfEachChannelCounts)
{
    ColorFeatureParamValue v;
    LoadColorFeatureHistograms(QStringLiteral(R"({
        "ChannelHHistParameter":[{"nNum":1,"szValueX":"9","szValueY":"0.5"},
                                 {"nNum":2,"szValueX":"1,2","szValueY":"0.257,0.999"}],
        "ChannelSHistParameter":[{"nNum":3,"szValueX":"0,1,x","szValueY":"0.1,0.2,0.3"}, 7]})"),
                               &v);
    EXPECT_EQ(v.mapChannelH, (Bins{{1, 25}, {2, 99}})) << "heights times 100, truncated";
    EXPECT_EQ(v.mapChannelS, (Bins{{0, 30}, {1, 20}})) << "a bin that is no number is bin 0 (the last wins)";
    EXPECT_TRUE(v.mapChannelI.isEmpty()) << "a missing channel is emptied";
    LoadColorFeatureHistograms(QString(), &v);
    EXPECT_EQ(v.mapChannelH.size(), 2) << "an empty text changes nothing";
    // Mend: a count beyond the lists reads what the lists hold.
    LoadColorFeatureHistograms(QStringLiteral(R"({"ChannelIHistParameter":[{"nNum":1000,"szValueX":"1,2","szValueY":"0.5"}]})"), &v);
    EXPECT_EQ(v.mapChannelI, (Bins{{1, 50}}));
    EXPECT_TRUE(v.mapChannelH.isEmpty());
    // Heights beyond an int are the int range's ends, no number is 0.
    LoadColorFeatureHistograms(QStringLiteral(R"({"ChannelHHistParameter":[{"nNum":3,"szValueX":"1,2,3",
        "szValueY":"1e300,-1e300,nan"}]})"), &v);
    EXPECT_EQ(v.mapChannelH, (Bins{{1, INT_MAX}, {2, INT_MIN}, {3, 0}}));
}

TEST(BoxHistogram, RoundedHeightsOfTheEditorsOwnBox)
{
    HistDataParamValue first;
    LoadBoxHistogram(QStringLiteral(R"({"Box1HistParameter":[{"szValueX":"0,1","szValueY":"2.5,2.49"},
        {"szValueX":"5,6,7","szValueY":"1,1"},{"other":1},{}],"Box2HistParameter":[{"szValueX":"9","szValueY":"9"}]})"),
                     &first);
    EXPECT_EQ(first.mapHistogram, (Bins{{0, 0}, {1, 2}}))
        << "2.5 gives 3 but bin 0 of the element without lists ends as 0; 2.49 gives 2";
    HistDataParamValue second;
    second.nIndex = 1;
    second.mapHistogram = {{42, 1}};
    LoadBoxHistogram(QStringLiteral(R"({"Box1HistParameter":[{"szValueX":"1","szValueY":"1"}],
        "Box2HistParameter":[{"szValueX":"3","szValueY":"2.5"}]})"),
                     &second);
    EXPECT_EQ(second.mapHistogram, (Bins{{3, 3}}));
    LoadBoxHistogram(QStringLiteral("nothing"), &second);
    EXPECT_TRUE(second.mapHistogram.isEmpty()) << "emptied whatever the text holds";
}

TEST(TrainImageList, NamesAndBoxesByClass)
{
    AbnormalDetectParamValue v;
    for (const char* name : {"a", "b", "c", "d", "e"})
        v.listOkImages << AbnormalDetectParamValue::ImageData{0, QString::fromLatin1(name), QImage()};
    LoadTrainImageList(QStringLiteral(R"({"ImgPath":"/data/train/","ImgList":[
        {"ImgName":"ok1.jpg","ImgType":"OK","BoxRoiParameter":[{"CenterX":0.5,"CenterY":0.5,"Width":0.2,"Height":0.2}]},
        {"ImgName":"ng1.jpg","ImgType":"ok"},
        {"ImgName":"ok2.jpg","ImgType":"OK","BoxRoiParameter":[5]},
        {"ImgName":"ok3.jpg","ImgType":"OK"},
        {"ImgType":"OK"},
        {"ImgName":"never.jpg","ImgType":"OK"}]})"),
                       &v);
    EXPECT_EQ(v.strImageDir, "/data/train/");
    ASSERT_EQ(v.listOkImages.size(), 5) << "entries past the document's count stay";
    EXPECT_EQ(v.listOkImages[0].strName, "ok1.jpg");
    EXPECT_EQ(v.listOkImages[2].strName, "ok3.jpg");
    EXPECT_EQ(v.listOkImages[3].strName, "d");
    ASSERT_EQ(v.listNgImages.size(), 1) << "'ok' in lower case is an NG image";
    EXPECT_EQ(v.listNgImages[0].strName, "ng1.jpg");
    EXPECT_TRUE(v.mapOkBoxes.value("ok1.jpg").isValid());
    EXPECT_FALSE(v.mapOkBoxes.contains("ok2.jpg")) << "an entry that is no object is no box";
    EXPECT_FALSE(v.mapOkBoxes.contains("ok3.jpg")) << "nothing found on it: no box at all";
    EXPECT_FALSE(v.mapNgBoxes.contains("ng1.jpg"));
    EXPECT_FALSE(v.mapOkBoxes.contains("never.jpg")) << "an image without a name ends the list";

    // A run that found nothing on an image takes its box away.
    AbnormalDetectParamValue again = v;
    again.mapOkBoxes.insert("other.jpg", ROIBoxTypeData());
    LoadTrainImageList(QStringLiteral(R"({"ImgList":[{"ImgName":"ok1.jpg","ImgType":"OK","BoxRoiParameter":[]}]})"),
                       &again);
    EXPECT_FALSE(again.mapOkBoxes.contains("ok1.jpg"));
    EXPECT_TRUE(again.mapOkBoxes.contains("other.jpg")) << "names the document does not hold keep theirs";

    v.listOkImages << AbnormalDetectParamValue::ImageData{0, "ok1.jpg", QImage()};
    RemoveTrainImage(true, "ok1.jpg", &v);
    EXPECT_EQ(v.listOkImages.size(), 5);
    EXPECT_EQ(v.listOkImages[0].strName, "ok2.jpg") << "the first of the name only";
    EXPECT_EQ(v.listOkImages.last().strName, "ok1.jpg");
    EXPECT_FALSE(v.mapOkBoxes.contains("ok1.jpg"));

    RemoveTrainImage(true, v.listOkImages[0].strName, &v);
    EXPECT_EQ(v.listOkImages[0].strName, "ok3.jpg") << "the name of the entry that goes";
    EXPECT_FALSE(v.mapOkBoxes.contains("ok2.jpg"));
}

} // namespace
} // namespace TqLoParseUIXml
