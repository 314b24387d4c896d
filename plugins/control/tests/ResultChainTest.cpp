// A continuous run through the whole chain: the parsed results the image
// callback receives hold what the simulated camera computed on each picture.
#include <algorithm>
#include "ControlChainFixture.h"

#include <QMutex>
#include <QMutexLocker>

#include <chrono>
#include <thread>

#include "TqLoResultRecords.h"

namespace lotqr::chain {
namespace {

// Holes of the built-in part p are 3 + p % 4 and its bar code reads 1000 + p;
// the scheme is OK with four or five holes.
const char* kHolesAndCodesScheme = R"({"name":"Holes and codes","modules":[
    {"id":1,"kind":"image"},
    {"id":2,"kind":"blobcount","customName":"Holes","params":{"BlobcountPolarity":0,"BlobcountThreshold":100,
        "BlobcountNumberLimitLow":4,"BlobcountNumberLimitHigh":5,
        "Roi":{"BoxRoiParameter":[{"CenterX":0.5,"CenterY":0.34375,"Width":0.625,"Height":0.1875,"Sign":true}]}}},
    {"id":3,"kind":"coderecog"}]})";
constexpr int kPictures = 8;

int holesOf(int run) { return 3 + (run - 1) % kPictures % 4; }
bool okRun(int run) { return holesOf(run) >= 4 && holesOf(run) <= 5; }

struct Received {
    QMutex mutex;
    std::vector<SOLUTION_RESULT> results;
    std::vector<unsigned> lengths;

    static void OnImage(const TqLoControlInterface::ImageFrame* frame, const void* result, const void*, void* user)
    {
        auto* self = static_cast<Received*>(user);
        if (!frame || !result)
            return;
        QMutexLocker lock(&self->mutex);
        self->results.push_back(*static_cast<const SOLUTION_RESULT*>(result));
        self->lengths.push_back(frame->length);
    }
    size_t count()
    {
        QMutexLocker lock(&mutex);
        return results.size();
    }
};

class ResultChain : public ControlChainFixture {
protected:
    ChainOptions firstChainOptions() override
    {
        ChainOptions o = chainOptions();
        o.camera.frameRate = 20;
        return o;
    }
    void SetUp() override
    {
        ControlChainFixture::SetUp();
        std::string error;
        ASSERT_TRUE(camera().loadScheme(kHolesAndCodesScheme, &error)) << error;
    }
    void TearDown() override
    {
        control()->StopRun();
        control()->SetImageCallback(nullptr, nullptr);
        ControlChainFixture::TearDown();
    }
};

const MODULE_RESULT* moduleWithId(const SOLUTION_RESULT& r, int id)
{
    for (const auto& m : r.vecModuleResult)
        if (m.nModuleID == id)
            return &m;
    return nullptr;
}

TEST_F(ResultChain, ContinuousRunDeliversTheCamerasResultsParsed)
{
    Received received;
    control()->SetImageCallback(&Received::OnImage, &received);
    ASSERT_TRUE(control()->StartContinuousRun()) << lastError();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (received.count() < 6 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(control()->StopRun()) << lastError();
    control()->SetImageCallback(nullptr, nullptr);

    QMutexLocker lock(&received.mutex);
    ASSERT_GE(received.results.size(), 6u);
    int previous = 0;
    for (size_t i = 0; i < received.results.size(); ++i) {
        const SOLUTION_RESULT& r = received.results[i];
        const int run = r.nTotalNum; // the camera's run number names the picture
        SCOPED_TRACE("run " + std::to_string(run));
        EXPECT_GT(run, previous) << "newest results only, in order";
        previous = run;
        EXPECT_GT(received.lengths[i], 0u) << "the picture comes with its result";
        EXPECT_EQ(QStringLiteral("Holes and codes"), r.strSolutionName);
        int ng = 0;
        for (int k = 1; k <= run; ++k)
            ng += okRun(k) ? 0 : 1;
        EXPECT_EQ(ng, r.nNgNum);
        EXPECT_EQ(okRun(run) ? 0 : 1, r.nRunningResult);
        ASSERT_EQ(3, r.vecModuleResult.size());

        const MODULE_RESULT* blobs = moduleWithId(r, 2);
        ASSERT_NE(nullptr, blobs);
        EXPECT_EQ(QStringLiteral("blobcount"), blobs->strModuleName);
        EXPECT_EQ(QStringLiteral("Holes"), blobs->strDisplayName);
        EXPECT_EQ(holesOf(run), blobs->nResultNum);
        EXPECT_EQ(okRun(run) ? 1 : 0, blobs->nResultStatus);
        EXPECT_EQ(1, blobs->nSingleStatus) << "an NG count is a result too, shown on the tool's card";
        EXPECT_EQ(okRun(run) ? 1 : 0, blobs->nParamStatus);
        EXPECT_EQ(2, blobs->resultData.nModuleType) << "a count result";
        EXPECT_EQ(holesOf(run), blobs->resultData.nCountNum);
        EXPECT_EQ(4, blobs->resultData.nCountLimitLow);
        EXPECT_EQ(5, blobs->resultData.nCountLimitHigh);
        // The histogram of the counts so far holds this run's count.
        EXPECT_TRUE(blobs->resultData.vecCountX.contains(holesOf(run)));
        EXPECT_EQ(blobs->resultData.vecCountX.size(), blobs->resultData.vecCountY.size());
        EXPECT_TRUE(std::is_sorted(blobs->resultData.vecCountX.begin(), blobs->resultData.vecCountX.end()));
        // The display description's text line is filled from this frame.
        bool countLine = false;
        for (const DISPLAY_ITEM& item : blobs->vecDisplayItem)
            for (const DISPLAY_FEATURE& f : item.vecFeatures)
                if (f.strName == QStringLiteral("Content")) {
                    EXPECT_EQ(QStringList{QStringLiteral("Count:%1").arg(holesOf(run))}, f.listTextEn);
                    countLine = true;
                }
        EXPECT_TRUE(countLine);

        const MODULE_RESULT* code = moduleWithId(r, 3);
        ASSERT_NE(nullptr, code);
        EXPECT_EQ(1, code->resultData.nModuleType) << "an existence result";
        EXPECT_EQ(1, code->resultData.nExistState);
        EXPECT_EQ(QString::number(1000 + (run - 1) % kPictures), code->resultData.strExistTextEn);
        EXPECT_EQ(1, code->nResultStatus);
    }
}

// Three committed grey tags, one sample each: every picture's region is
// nearest one of them, within the loose tolerance.
const char* kColourScheme = R"({"name":"Colours","modules":[
    {"id":1,"kind":"image"},
    {"id":2,"kind":"colorrecognition","params":{"ColorrecognitionTolerance":2,
        "ColorTemplateModelName":"ColorTemplate_2.bin","ColorTemplateCommitted":[
        {"label_id":1,"label_name":"Dark","sample_list":[{"sample_id":1,"sample_img_name":"1.jpg","mean":[40,40,40]}]},
        {"label_id":2,"label_name":"Mid","sample_list":[{"sample_id":2,"sample_img_name":"2.jpg","mean":[128,128,128]}]},
        {"label_id":3,"label_name":"Bright","sample_list":[{"sample_id":3,"sample_img_name":"3.jpg","mean":[215,215,215]}]}]}}]})";

TEST_F(ResultChain, AColourRunNamesTheNearestTagOnTheToolsResult)
{
    std::string error;
    ASSERT_TRUE(camera().loadScheme(kColourScheme, &error)) << error;
    Received received;
    control()->SetImageCallback(&Received::OnImage, &received);
    ASSERT_TRUE(control()->StartContinuousRun()) << lastError();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (received.count() < 3 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(control()->StopRun()) << lastError();
    control()->SetImageCallback(nullptr, nullptr);

    QMutexLocker lock(&received.mutex);
    ASSERT_GE(received.results.size(), 3u);
    for (const SOLUTION_RESULT& r : received.results) {
        const MODULE_RESULT* colour = moduleWithId(r, 2);
        ASSERT_NE(nullptr, colour);
        EXPECT_EQ(1, colour->resultData.nModuleType) << "an existence result";
        EXPECT_TRUE(QStringList({"Dark", "Mid", "Bright"}).contains(colour->resultData.strExistTextEn))
            << qPrintable(colour->resultData.strExistTextEn);
        EXPECT_EQ(1, colour->nResultStatus);
        bool tagLine = false;
        for (const DISPLAY_ITEM& item : colour->vecDisplayItem)
            for (const DISPLAY_FEATURE& f : item.vecFeatures)
                if (f.strName == QStringLiteral("Content")) {
                    EXPECT_EQ(QStringList{"Tag:" + colour->resultData.strExistTextEn}, f.listTextEn);
                    tagLine = true;
                }
        EXPECT_TRUE(tagLine);
    }
}

TEST_F(ResultChain, FilterRulesTurnTheRunsWhoseCodeNoRuleMatchesNg)
{
    // The rule editor's text: only the first four parts' codes pass.
    const QString rules = QStringLiteral("<?xml version = \"1.0\" encoding = \"GB2312\"?>\n<Rules><Rule>\n"
                                         "  <Name>Rule1</Name>\n  <RegularExpression>^100[0-3]$</RegularExpression>\n"
                                         " </Rule>\n</Rules>\n");
    ASSERT_TRUE(control()->RefreshModuleList()) << lastError();
    ASSERT_TRUE(control()->SetRegExpRule(3, rules)) << lastError();
    QString back;
    ASSERT_TRUE(control()->GetRegExpRule(3, &back)) << lastError();
    EXPECT_EQ(rules, back);
    EXPECT_FALSE(control()->SetRegExpRule(
        3, QStringLiteral("<Rules><Rule><Name>a</Name><RegularExpression>(a</RegularExpression></Rule></Rules>")))
        << "an expression the syntax rejects";
    EXPECT_EQ(0x8002u, control()->GetLastErrorCode() & 0xFFFFu) << lastError();

    Received received;
    control()->SetImageCallback(&Received::OnImage, &received);
    ASSERT_TRUE(control()->StartContinuousRun()) << lastError();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (received.count() < size_t(kPictures) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(control()->StopRun()) << lastError();
    control()->SetImageCallback(nullptr, nullptr);

    QMutexLocker lock(&received.mutex);
    ASSERT_GE(received.results.size(), size_t(kPictures));
    for (const SOLUTION_RESULT& r : received.results) {
        const int part = (r.nTotalNum - 1) % kPictures;
        SCOPED_TRACE("part " + std::to_string(part));
        const MODULE_RESULT* code = moduleWithId(r, 3);
        ASSERT_NE(nullptr, code);
        EXPECT_EQ(part <= 3 ? 1 : 0, code->nResultStatus);
        EXPECT_EQ(QString::number(1000 + part), code->resultData.strExistTextEn) << "the read text stays on the card";
        if (part > 3) {
            EXPECT_EQ(1, r.nRunningResult) << "the run is NG";
        }
    }
}

} // namespace
} // namespace lotqr::chain
