// A tool's region through the real control plugin to the simulated camera
// and back: the document the model builds is the one the camera takes,
// gives back and inspects.
#include "ControlChainFixture.h"

#include "CameraTools.h"

#include <QDir>
#include <QImage>


#include "TqLoRegionDocuments.h"
#include "TqLoRegionValues.h"
#include "lotqr/testsupport/TempDir.h"

namespace TqLoParseUIXml {
namespace {

constexpr unsigned kInvalidParameter = 0xA0008002;

const char kScheme[] = R"({"name":"Squares","modules":[
    {"id":1,"kind":"image"},
    {"id":2,"kind":"blobcount","params":{"BlobcountPolarity":1,"BlobcountThreshold":128,
        "BlobcountNumberLimitLow":0,"BlobcountNumberLimitHigh":100}}]})";

// A find value paired with its mask value, as the reader pairs them.
struct RegionPair {
    ROIParamValue find;
    ROIParamValue mask;
    RegionPair()
    {
        mask.bFind = false;
        for (ROIParamValue* v : {&find, &mask}) {
            v->listTypeExprs = QStringList{QStringLiteral("box")};
            v->nRoiTypeMask = ROI_TYPE_BOX;
        }
        find.pPartner = &mask;
        mask.pPartner = &find;
    }
};

// A box over the pixels x..x+w, y..y+h of the 400 x 200 picture.
std::unique_ptr<ROIBoxTypeData> Box(int x, int y, int w, int h, bool find)
{
    auto box = std::make_unique<ROIBoxTypeData>();
    box->bSign = find;
    box->fCenterX = float((x + w / 2.0) / 400);
    box->fCenterY = float((y + h / 2.0) / 200);
    box->fWidth = float(w / 400.0);
    box->fHeight = float(h / 200.0);
    return box;
}

const ROIBoxTypeData* OnlyBox(const ROIParamValue& v)
{
    const auto it = v.mapShapes.find(ROI_TYPE_BOX);
    if (it == v.mapShapes.end() || it->second.size() != 1)
        return nullptr;
    return dynamic_cast<const ROIBoxTypeData*>(it->second.front().get());
}

class RegionChain : public lotqr::chain::ControlChainFixture {
protected:
    lotqr::chain::ChainOptions firstChainOptions() override
    {
        EXPECT_TRUE(uixmltest::BlobSquares().save(QDir(m_pictures.path()).filePath("squares.png")));
        lotqr::chain::ChainOptions o = lotqr::chain::chainOptions();
        o.camera.imageFolder = m_pictures.path().toStdString();
        return o;
    }
    void SetUp() override
    {
        ControlChainFixture::SetUp();
        std::string error;
        ASSERT_TRUE(camera().loadScheme(kScheme, &error)) << error;
        ASSERT_TRUE(control()->RefreshModuleList()) << lastError();
        ASSERT_TRUE(control()->SetCurrentModule(2)) << lastError();
    }
    void TearDown() override
    {
        control()->SetImageCallback(nullptr, nullptr);
        ControlChainFixture::TearDown();
    }

    // The blob count of the next run; -1 when none came.
    int nextBlobCount() { return uixmltest::NextRun(control(), 2).blobs; }

private:
    lotqr::test::TempDir m_pictures;
};

TEST_F(RegionChain, DrawnRegionsRoundTripAndDecideWhatTheToolCounts)
{
    EXPECT_EQ(QStringLiteral("{}"), control()->GetModuleRoi()) << "no region yet";
    EXPECT_EQ(nextBlobCount(), 8) << "the whole picture";

    // Find the first four squares (x 0..190), leave out the second (x 55..95).
    RegionPair drawn;
    drawn.find.mapShapes[ROI_TYPE_BOX].push_back(Box(0, 50, 190, 100, true));
    drawn.mask.mapShapes[ROI_TYPE_BOX].push_back(Box(55, 80, 40, 40, false));
    ASSERT_TRUE(control()->SetModuleRoi(MakeRegionDocument(&drawn.find))) << lastError();

    RegionPair read;
    LoadRegionDocument(control()->GetModuleRoi(), &read.find, true);
    for (const ROIParamValue* v : {&read.find, &read.mask}) {
        const ROIParamValue* was = v == &read.find ? &drawn.find : &drawn.mask;
        const ROIBoxTypeData* box = OnlyBox(*v);
        const ROIBoxTypeData* expected = OnlyBox(*was);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->bSign, expected->bSign);
        EXPECT_FLOAT_EQ(box->fCenterX, expected->fCenterX);
        EXPECT_FLOAT_EQ(box->fCenterY, expected->fCenterY);
        EXPECT_FLOAT_EQ(box->fWidth, expected->fWidth);
        EXPECT_FLOAT_EQ(box->fHeight, expected->fHeight);
        EXPECT_FLOAT_EQ(box->fAngle, 0.0f);
    }
    EXPECT_EQ(nextBlobCount(), 3) << "inside the find box, not under the mask";

    // Refused with the camera's error; the region stays.
    const QString kept = control()->GetModuleRoi();
    for (const char* refused : {R"({"height":100,"width":190,"x":0,"y":50})",
                                R"({"BoxRoiParameter":[{"CenterX":1.5,"CenterY":0.5,"Width":0.1,"Height":0.1}]})"}) {
        EXPECT_FALSE(control()->SetModuleRoi(QString::fromLatin1(refused))) << refused;
        EXPECT_EQ(kInvalidParameter, control()->GetLastErrorCode()) << refused;
        EXPECT_FALSE(control()->GetLastErrorString().isEmpty()) << refused;
        EXPECT_EQ(kept, control()->GetModuleRoi());
    }
}

} // namespace
} // namespace TqLoParseUIXml
