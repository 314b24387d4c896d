// Run control through the whole chain: what each run mode writes to the
// camera, in which order, what the camera then runs, and the runtime
// statistics read back.
#include "ControlChainFixture.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

namespace lotqr::chain {
namespace {

// Holes of the built-in parts are 3, 4, 5, 6, 3, 4, ...: pictures 0, 3 and 4
// fall outside the limits 4..5 and make the scheme NG.
const char* kHolesScheme = R"({"name":"Holes","modules":[
    {"id":1,"kind":"image"},
    {"id":2,"kind":"blobcount","params":{"BlobcountPolarity":0,"BlobcountThreshold":100,
        "BlobcountNumberLimitLow":4,"BlobcountNumberLimitHigh":5,
        "Roi":{"BoxRoiParameter":[{"CenterX":0.5,"CenterY":0.34375,"Width":0.625,"Height":0.1875,"Sign":true}]}}},
    {"id":3,"kind":"coderecog"}]})";

bool eventually(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The camera's account of the run-control writes it took, in order.
std::vector<std::string> runSteps(const CapturedLog& log)
{
    const std::vector<std::pair<const char*, const char*>> marks = {
        {"run control: AcquisitionMode = ", "mode "},
        {"run control: CommandImageMode = ", "image mode "},
        {"run control: TestImageRunOnce", "test image run"},
        {"acquisition start again", "start again"},
        {"acquisition start for", "start"},
        {"acquisition stopped", "stop"},
    };
    std::vector<std::string> steps;
    for (const std::string& line : log.lines())
        for (const auto& [text, step] : marks) {
            size_t at = line.find(text);
            if (at == std::string::npos)
                continue;
            std::string s = step;
            if (s.back() == ' ')
                s += line.substr(at + std::strlen(text), 1);
            steps.push_back(s);
            break;
        }
    return steps;
}

// The holes counted with limits that take every picture, judged by a
// judgement whose document the operator wrote.
std::string JudgedScheme(const char* judgement, const char* document)
{
    std::string escaped;
    for (const char* c = document; *c; ++c) {
        if (*c == '"' || *c == '\\')
            escaped += '\\';
        escaped += *c;
    }
    return std::string(R"({"name":"Judged","modules":[
    {"id":1,"kind":"image"},
    {"id":2,"kind":"blobcount","params":{"BlobcountPolarity":0,"BlobcountThreshold":100,
        "BlobcountNumberLimitLow":0,"BlobcountNumberLimitHigh":100,
        "Roi":{"BoxRoiParameter":[{"CenterX":0.5,"CenterY":0.34375,"Width":0.625,"Height":0.1875,"Sign":true}]}}},
    {"id":3,"kind":")") + judgement + R"(","params":{"Editing":{"AlgoPrivate":")" + escaped + R"("}}}]})";
}

class RunControlChain : public ControlChainFixture {
protected:
    void SetUp() override
    {
        ControlChainFixture::SetUp();
        std::string error;
        ASSERT_TRUE(camera().loadScheme(kHolesScheme, &error)) << error;
    }
    void TearDown() override
    {
        control()->StopRun();
        ControlChainFixture::TearDown();
    }
    // Runs `step` and returns the run-control steps the camera saw meanwhile.
    std::vector<std::string> stepsOf(const std::function<bool()>& step)
    {
        CapturedLog log;
        EXPECT_TRUE(step()) << lastError();
        return runSteps(log);
    }
    bool framesAfter(uint64_t sent, uint64_t more = 1)
    {
        return eventually([&] { return camera().status().framesSent >= sent + more; });
    }
    using Steps = std::vector<std::string>;
};

TEST_F(RunControlChain, EachRunModeWritesItsSequenceAndTheCameraRunsIt)
{
    uint64_t sent = camera().status().framesSent;
    EXPECT_EQ(stepsOf([&] { return control()->StartContinuousRun(); }), (Steps{"mode 2", "start"}));
    EXPECT_TRUE(control()->IsContinuousRunning());
    EXPECT_TRUE(control()->GetStateFlag());
    EXPECT_TRUE(framesAfter(sent, 3)) << "frames keep coming";

    EXPECT_EQ(stepsOf([&] { return control()->RunOnce(); }), (Steps{"mode 0", "start again"}))
        << "run once on the open stream";
    EXPECT_FALSE(control()->IsContinuousRunning());

    EXPECT_EQ(stepsOf([&] { return control()->RunBaseImageMode(); }),
              (Steps{"stop", "image mode 1", "mode 3", "start"}));
    EXPECT_TRUE(control()->IsBaseImageRunning());
    sent = camera().status().framesSent;
    EXPECT_EQ(stepsOf([&] { return control()->RunBaseImageMode(); }), (Steps{"mode 3", "start again"}))
        << "the image mode is already on: no restart";
    EXPECT_TRUE(framesAfter(sent));

    EXPECT_EQ(stepsOf([&] { return control()->RunSingleModule(); }),
              (Steps{"stop", "image mode 0", "mode 6", "start"}));
    EXPECT_FALSE(control()->IsBaseImageRunning());

    sent = camera().status().framesSent;
    EXPECT_EQ(stepsOf([&] { return control()->RunTestImageOnce(); }), (Steps{"mode 7", "test image run"}));
    EXPECT_TRUE(control()->IsContinuousRunning());
    EXPECT_TRUE(framesAfter(sent));

    EXPECT_EQ(stepsOf([&] { return control()->StopRun(); }), (Steps{"image mode 0", "mode 0", "stop"}));
    EXPECT_FALSE(control()->GetStateFlag());
    EXPECT_FALSE(camera().status().acquiring);
}

TEST_F(RunControlChain, RuntimeStatisticsCountTheCamerasRunsUntilReset)
{
    TqLoControlInterface::RuntimeInfo info;
    std::memset(&info, 0, sizeof info);
    ASSERT_TRUE(control()->GetRuntimeInfo(&info)) << lastError();
    EXPECT_EQ(0, info.totalNumber);
    EXPECT_EQ(0, info.runningState);

    for (int run = 0; run < 6; ++run)
        ASSERT_TRUE(control()->RunOnce()) << run << ": " << lastError();
    ASSERT_TRUE(framesAfter(0, 6));
    std::memset(&info, 0, sizeof info);
    ASSERT_TRUE(control()->GetRuntimeInfo(&info)) << lastError();
    EXPECT_EQ(6, info.totalNumber);
    EXPECT_EQ(3, info.ngNumber) << "pictures 0, 3 and 4";
    EXPECT_EQ(0, info.runningResult) << "OK: picture 5 has four holes";
    EXPECT_EQ(0, info.runningState) << "single runs are not a continuous run";
    EXPECT_GE(info.runningTime, 0);

    ASSERT_TRUE(control()->ResetRunCount()) << lastError();
    std::memset(&info, 0, sizeof info);
    ASSERT_TRUE(control()->GetRuntimeInfo(&info)) << lastError();
    EXPECT_EQ(0, info.totalNumber);
    EXPECT_EQ(0, info.ngNumber);

    ASSERT_TRUE(control()->StartContinuousRun()) << lastError();
    std::memset(&info, 0, sizeof info);
    ASSERT_TRUE(control()->GetRuntimeInfo(&info)) << lastError();
    EXPECT_EQ(1, info.runningState) << "running continuously";
    ASSERT_TRUE(control()->StopRun()) << lastError();
    std::memset(&info, 0, sizeof info);
    ASSERT_TRUE(control()->GetRuntimeInfo(&info)) << lastError();
    EXPECT_EQ(0, info.runningState);
    for (size_t i = 0; i < sizeof info.reserved; ++i)
        ASSERT_EQ(0, info.reserved[i]) << "reserved bytes stay zero";
}

TEST_F(RunControlChain, TheJudgementsDecideTheRunsAsTheirDocumentsSay)
{
    const struct {
        const char* judgement;
        const char* document;
        int ng;
    } cases[] = {
        // Pictures 0, 3 and 4 have 3 or 6 holes.
        {"conditionjudge",
         R"({"JudgeMode":"1","ConditionList":[{"ParamValue":"2 blobcount.BlobCount","DataType":"int","LowRange":"4","HighRange":"5"}]})",
         3},
        {"conditionjudge",
         R"({"JudgeMode":"2","ConditionList":[{"ParamValue":"2 blobcount.BlobCount","DataType":"int","LowRange":"4","HighRange":"5"},
             {"ParamValue":"2 blobcount.ModuleStatus","DataType":"int","LowRange":"1","HighRange":"1"}]})",
         0},
        // NAND of two OK statuses; the logic judgement counts as a tool.
        {"logicjudge",
         R"({"LogicalMode":"4","LogicParamList":[{"ParamValue":"2 blobcount.ModuleStatus"},{"ParamValue":"2 blobcount.ModuleStatus"}]})",
         6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        std::string error;
        ASSERT_TRUE(camera().loadScheme(JudgedScheme(c.judgement, c.document), &error)) << error;
        ASSERT_TRUE(control()->ResetRunCount()) << lastError();
        const uint64_t sent = camera().status().framesSent;
        for (int run = 0; run < 6; ++run)
            ASSERT_TRUE(control()->RunOnce()) << run << ": " << lastError();
        ASSERT_TRUE(framesAfter(sent, 6));
        TqLoControlInterface::RuntimeInfo info;
        std::memset(&info, 0, sizeof info);
        ASSERT_TRUE(control()->GetRuntimeInfo(&info)) << lastError();
        EXPECT_EQ(6, info.totalNumber);
        EXPECT_EQ(c.ng, info.ngNumber);
    }
}

} // namespace
} // namespace lotqr::chain
