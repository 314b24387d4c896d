// The camera's run modes on the result stream, its runtime statistics and
// the modules' display descriptions.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <json/json.h>

#include <chrono>
#include <set>
#include <thread>

#include "LoggedInFixture.h"
#include "StreamServer.h"
#include "device/DeviceFileCatalogue.h"
#include "device/FileStore.h"

namespace camsim::test {
namespace {

// Holes of the built-in parts: three to six per picture, limits 4..5.
const char* kScheme = R"({"name":"Run modes","modules":[
    {"id":1,"kind":"image"},
    {"id":2,"kind":"blobcount","params":{"BlobcountPolarity":0,"BlobcountThreshold":100,
        "BlobcountNumberLimitLow":4,"BlobcountNumberLimitHigh":5,
        "Roi":{"BoxRoiParameter":[{"CenterX":0.5,"CenterY":0.34375,"Width":0.625,"Height":0.1875,"Sign":true}]}}},
    {"id":3,"kind":"coderecog"},
    {"id":4,"kind":"conditionjudge"}]})";

class CamsimRunModes : public LoggedInFixture {
protected:
    void SetUp() override
    {
        CameraOptions o = cameraOptions("127.0.0.2", "SIM0002");
        o.frameRate = 50;
        startLoggedIn(o);
        // The test sends no heartbeats; a loaded machine may take seconds.
        ASSERT_EQ(gvcp.writeReg(0x0938, 20000), 0);
        std::string error;
        ASSERT_TRUE(camera->loadScheme(kScheme, &error)) << error;
    }
    void startAcquisition()
    {
        ASSERT_EQ(gvcp.writeReg(0x50004, ipv4("127.0.0.1")), 0);
        ASSERT_EQ(gvcp.writeReg(0x50000, server.port()), 0);
        ASSERT_EQ(writeFeature("AcquisitionStart", 1), 0);
        ASSERT_TRUE(server.accept(2000));
    }
    // The next frame's picture and result JSON; false when none came in time.
    bool nextFrame(Bytes* picture, Json::Value* result, int timeoutMs = 2000)
    {
        Frame f;
        if (!server.read(f.header, 96, timeoutMs) || !server.read(f.payload, be32(f.header.data() + 88)))
            return false;
        if (picture)
            *picture = Bytes(f.payload.begin(), f.payload.begin() + f.pictureSize());
        Bytes chunks(f.payload.begin() + f.pictureSize(), f.payload.end());
        auto all = chunksOf(chunks);
        std::string text(all[1001].begin(), all[1001].end());
        return !result || Json::Reader().parse(text, *result);
    }
    void writeTestImage(const std::string& name, const QByteArray& jpeg)
    {
        DeviceFiles files(
            *description, [this](uint32_t a, uint32_t n) { return gvcp.readMem(a, n); },
            [this](uint32_t a, const Bytes& d) {
                for (size_t done = 0; done < d.size(); done += 1460) {
                    Bytes piece(d.begin() + long(done), d.begin() + long(std::min(d.size(), done + 1460)));
                    if (uint16_t s = gvcp.writeMem(a + uint32_t(done), piece))
                        return s;
                }
                return uint16_t(0);
            },
            16 * 1460);
        Bytes field(name.begin(), name.end());
        field.resize(256, 0);
        ASSERT_EQ(gvcp.writeMem(addressOf("FileAccessName"), field), 0);
        ASSERT_EQ(files.write("TestImage", Bytes(jpeg.begin(), jpeg.end())), 0);
    }
    int64_t feature(const char* name)
    {
        auto v = gvcp.readReg(addressOf(name));
        return v ? int64_t(int32_t(*v)) : -1;
    }
    StreamServer server;
};

TEST_F(CamsimRunModes, TheBlobCountersLastCountFollowsItsRuns)
{
    ASSERT_EQ(writeFeature("AcquisitionMode", 0), 0);
    startAcquisition();
    Json::Value result;
    ASSERT_TRUE(nextFrame(nullptr, &result));
    int counted = -1;
    for (const auto& m : result["CurrentData"])
        if (m["nModuleID"].asInt() == 2)
            counted = m["nResultNum"].asInt();
    ASSERT_GE(counted, 3) << "the built-in parts have three to six holes";
    ASSERT_EQ(writeFeature("ModuleID", 2), 0);
    EXPECT_EQ(feature("BlobcountLastCount"), counted);
}

// The output format's list as the client writes it: the blob count's count,
// a line end, a custom text, the status as PASS/FAIL and an array of the
// code text; the communication modules that send it.
std::string formatScheme(const std::string& countReference, bool serverOn)
{
    const std::string list =
        R"({"ModuleID":5,"ModuleName":"format","SubParamList":[)"
        R"({"IsCustomEdit":false,"ParamValue":")" + countReference + R"(","Separator":","},)"
        R"({"IsCustomEdit":false,"ParamValue":"\\r\\n","Separator":""},)"
        R"({"IsCustomEdit":true,"ParamValue":"ID","Separator":","},)"
        R"({"IsCustomEdit":false,"ParamValue":"<2 blobcount.SINGLE_param_status_string(%s)>[0]","Separator":",",)"
        R"("ResultOKCustom":"PASS","ResultNGCustom":"FAIL"},)"
        R"({"Array":[{"ParamValue":"<3 coderecog.CodeText(%s)>[*]","Separator":";"}],"Separator":","}]})";
    Json::Value scheme;
    Json::Reader().parse(kScheme, scheme);
    Json::Value format(Json::objectValue);
    format["id"] = 5;
    format["kind"] = "format";
    format["params"]["FormatEnable"] = true;
    format["params"]["Editing"]["AlgoPrivate"] = list;
    format["params"]["Editing"]["Entered"] = true;
    scheme["modules"].append(format);
    for (const auto& [id, on] : {std::pair<int, bool>{6, serverOn}, {7, false}}) {
        Json::Value server(Json::objectValue);
        server["id"] = id;
        server["kind"] = "tcpserver";
        server["params"]["tcpserver_enable"] = on;
        scheme["modules"].append(server);
    }
    return Json::FastWriter().write(scheme);
}

TEST_F(CamsimRunModes, EveryRunSendsTheOutputFormatsTextThroughTheSwitchedOnModules)
{
    std::string error;
    ASSERT_TRUE(camera->loadScheme(formatScheme("<2 blobcount.BlobCount(%0d)>[0]", true), &error)) << error;
    ASSERT_EQ(writeFeature("AcquisitionMode", 0), 0);
    startAcquisition();
    Json::Value result;
    ASSERT_TRUE(nextFrame(nullptr, &result));
    int counted = -1;
    bool blobOk = false;
    std::string code;
    for (const auto& m : result["CurrentData"]) {
        if (m["nModuleID"].asInt() == 2) {
            counted = m["nResultNum"].asInt();
            for (const auto& p : m["pInfo"])
                if (p["strParamName"].asString() == "SINGLE_param_status")
                    blobOk = p["pIntValue"][0].asInt() == 1;
        }
        if (m["nModuleID"].asInt() == 3)
            for (const auto& p : m["pInfo"])
                if (p["strParamName"].asString() == "CodeText" && !p["pStringValue"].empty())
                    code = p["pStringValue"][0]["strValue"].asString();
    }
    const std::vector<SentOutput> sent = camera->sentOutputs();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, std::to_string(counted) + ",\r\nID," + (blobOk ? "PASS" : "FAIL") + "," + code + ";,");
    EXPECT_EQ(sent[0].modules, (std::vector<std::pair<int, std::string>>{{6, "tcpserver"}}))
        << "only the switched-on module sends";
}

TEST_F(CamsimRunModes, TheScheduledOutputSendsTheTextAfterItsDelay)
{
    std::string error;
    ASSERT_TRUE(camera->loadScheme(formatScheme("<2 blobcount.BlobCount(%0d)>[0]", true), &error)) << error;
    ASSERT_EQ(writeFeature("LoScheduledTransTime", 300), 0);
    ASSERT_EQ(writeFeature("LoScheduledTransEnable", 1), 0);
    ASSERT_EQ(writeFeature("AcquisitionMode", 0), 0);
    const auto asked = std::chrono::steady_clock::now();
    startAcquisition();
    ASSERT_TRUE(nextFrame(nullptr, nullptr));
    const auto framed = std::chrono::steady_clock::now();
    if (framed - asked < std::chrono::milliseconds(250)) {
        EXPECT_TRUE(camera->sentOutputs().empty()) << "not before its delay";
    }
    const auto deadline = framed + std::chrono::seconds(10);
    while (camera->sentOutputs().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::vector<SentOutput> sent = camera->sentOutputs();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_GE(sent[0].at - asked, std::chrono::milliseconds(300));
}

TEST_F(CamsimRunModes, ANewFormatsListTakenAsItIsBuildsItsText)
{
    // The format module never edited: its list read and entered unchanged.
    Json::Value scheme;
    Json::Reader().parse(formatScheme("<2 blobcount.BlobCount(%0d)>[0]", true), scheme);
    scheme["modules"][4]["params"].removeMember("Editing");
    std::string error;
    ASSERT_TRUE(camera->loadScheme(Json::FastWriter().write(scheme), &error)) << error;
    ASSERT_EQ(writeFeature("ModuleID", 5), 0);
    const auto list = overGvcp().read("AlgoPrivate");
    ASSERT_TRUE(list);
    ASSERT_EQ(overGvcp().write("AlgoPrivate", *list), 0);
    ASSERT_EQ(writeFeature("CommandFormatEnsure", 1), 0);
    ASSERT_EQ(writeFeature("AcquisitionMode", 0), 0);
    startAcquisition();
    ASSERT_TRUE(nextFrame(nullptr, nullptr));
    const std::vector<SentOutput> sent = camera->sentOutputs();
    ASSERT_EQ(sent.size(), 1u) << std::string(list->begin(), list->end());
    EXPECT_EQ(sent[0].text, "Result,");
}

TEST_F(CamsimRunModes, ATextThatCannotBeBuiltSendsTheFailurePromptOrNothing)
{
    std::string error;
    ASSERT_TRUE(camera->loadScheme(formatScheme("<9 blobcount.BlobCount(%0d)>[0]", true), &error)) << error;
    ASSERT_EQ(writeFeature("AcquisitionMode", 0), 0);
    startAcquisition();
    const auto formatOk = [](const Json::Value& result) {
        for (const auto& m : result["CurrentData"])
            if (m["nModuleID"].asInt() == 5)
                for (const auto& p : m["pInfo"])
                    if (p["strParamName"].asString() == "SINGLE_param_status")
                        return p["pIntValue"][0].asInt() == 1;
        return true;
    };
    Json::Value result;
    ASSERT_TRUE(nextFrame(nullptr, &result));
    EXPECT_FALSE(formatOk(result)) << "the module that is gone fails the text";
    std::string status;
    for (const auto& m : result["CurrentData"])
        for (const auto& p : m["pInfo"])
            if (m["nModuleID"].asInt() == 5 && p["strParamName"].asString() == "SINGLE_rst_string_en")
                status = p["pStringValue"][0]["strValue"].asString();
    EXPECT_EQ(status, "row 1 (<9 blobcount.BlobCount(%0d)>[0]) does not resolve") << "the status text names the row";
    EXPECT_TRUE(camera->sentOutputs().empty()) << "without the failure prompt nothing goes out";

    ASSERT_EQ(writeFeature("FormatAbnormalEnable", 1), 0);
    Bytes prompt{'E', 'R', 'R', 0};
    ASSERT_EQ(gvcp.writeMem(addressOf("FormatAbnormalString"), prompt), 0);
    ASSERT_EQ(writeFeature("AcquisitionStart", 1), 0);
    ASSERT_TRUE(nextFrame(nullptr, &result));
    const std::vector<SentOutput> sent = camera->sentOutputs();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, "ERR");
}

TEST_F(CamsimRunModes, OnceModeRunsOncePerStartOnTheOpenStream)
{
    ASSERT_EQ(writeFeature("AcquisitionMode", 0), 0);
    startAcquisition();
    Json::Value result;
    ASSERT_TRUE(nextFrame(nullptr, &result));
    EXPECT_EQ(result["LoDeviceSolutionTotalNumber"].asInt(), 1);
    EXPECT_FALSE(nextFrame(nullptr, nullptr, 300)) << "one run only";

    ASSERT_EQ(writeFeature("AcquisitionStart", 1), 0) << "started again while the stream is open";
    ASSERT_TRUE(nextFrame(nullptr, &result));
    EXPECT_EQ(result["LoDeviceSolutionTotalNumber"].asInt(), 2);
    EXPECT_FALSE(server.accept(100)) << "no new connection";
    EXPECT_FALSE(nextFrame(nullptr, nullptr, 300));
}

// Runs asked for in a row go out in turn at the frame rate: until its frame
// is written each one waits in the status, and once none waits the camera's
// total is the last frame's.
TEST_F(CamsimRunModes, RunsAskedInARowWaitInTheStatusUntilTheirFramesAreWritten)
{
    ASSERT_EQ(writeFeature("AcquisitionMode", 0), 0);
    startAcquisition();
    ASSERT_TRUE(nextFrame(nullptr, nullptr));
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(writeFeature("AcquisitionStart", 1), 0);
    CameraStatus status = camera->status();
    EXPECT_GE(status.solutionTotal + int64_t(status.runsWaiting), 4) << "each run asked for was made or waits";

    Json::Value result;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(nextFrame(nullptr, &result));
    EXPECT_EQ(result["LoDeviceSolutionTotalNumber"].asInt(), 4);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((status = camera->status()).runsWaiting > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(status.runsWaiting, 0u);
    EXPECT_EQ(status.solutionTotal, 4);
    EXPECT_FALSE(nextFrame(nullptr, nullptr, 300)) << "no run left";
}

TEST_F(CamsimRunModes, TriggeredContinuousRunsMakeAFramePerSoftwareTrigger)
{
    ASSERT_EQ(writeFeature("TriggerMode", 1), 0);
    startAcquisition();
    EXPECT_FALSE(nextFrame(nullptr, nullptr, 400)) << "no frame without a trigger";
    ASSERT_EQ(writeFeature("TriggerSoftware", 1), 0);
    Json::Value result;
    ASSERT_TRUE(nextFrame(nullptr, &result));
    EXPECT_FALSE(nextFrame(nullptr, nullptr, 300)) << "one frame per trigger";
    ASSERT_EQ(writeFeature("TriggerMode", 0), 0);
    ASSERT_EQ(writeFeature("AcquisitionStart", 1), 0);
    EXPECT_TRUE(nextFrame(nullptr, nullptr)) << "free running again";
}

TEST_F(CamsimRunModes, ContinuousModeStreamsUntilTheModeChanges)
{
    EXPECT_EQ(feature("AcquisitionMode"), 2) << "a new camera runs continuously";
    startAcquisition();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(nextFrame(nullptr, nullptr)) << i;
    EXPECT_EQ(feature("LoDeviceSolutionRunningState"), 1);
    ASSERT_EQ(writeFeature("AcquisitionMode", 0), 0);
    while (nextFrame(nullptr, nullptr, 300)) {
    } // a frame on its way may still come
    int64_t total = feature("LoDeviceSolutionTotalNumber");
    EXPECT_FALSE(nextFrame(nullptr, nullptr, 300));
    EXPECT_EQ(feature("LoDeviceSolutionTotalNumber"), total) << "no more runs";
    ASSERT_EQ(writeFeature("AcquisitionMode", 2), 0);
    EXPECT_TRUE(nextFrame(nullptr, nullptr)) << "continuous again on the same stream";
}

// Two dark holes on a bright plate, inside the blob tool's region.
// A grey picture with `count` dark square holes in a row.
QByteArray holes(int count)
{
    QImage picture(640, 480, QImage::Format_Grayscale8);
    picture.fill(200);
    for (int y = 150; y < 180; ++y)
        for (int i = 0; i < count; ++i)
            for (int x = 200 + 60 * i; x < 230 + 60 * i; ++x)
                picture.scanLine(y)[x] = 10;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 95);
    return jpeg;
}

QByteArray twoHoles()
{
    return holes(2);
}

TEST_F(CamsimRunModes, BaseImageModeRunsOnTheSchemesBaseImage)
{
    const QByteArray jpeg = twoHoles();
    ASSERT_FALSE(jpeg.isEmpty());
    FileStore store(QDir(QString::fromStdString(camera->stateFolder())).filePath("files").toStdString());
    ASSERT_TRUE(store.write(*findDeviceFileKind("BaseImage"), "Run modes", Bytes(jpeg.begin(), jpeg.end())));

    ASSERT_EQ(writeFeature("CommandImageMode", 1), 0);
    ASSERT_EQ(writeFeature("AcquisitionMode", 3), 0);
    startAcquisition();
    Bytes picture;
    Json::Value result;
    ASSERT_TRUE(nextFrame(&picture, &result));
    EXPECT_EQ(picture, Bytes(jpeg.begin(), jpeg.end())) << "the base image is sent as it is";
    const Json::Value& blobs = result["CurrentData"][1];
    EXPECT_EQ(blobs["nResultNum"].asInt(), 2);
    EXPECT_EQ(result["LoDeviceSolutionRunningResult"].asInt(), 1) << "NG: two holes are below the limit";
    EXPECT_FALSE(nextFrame(nullptr, nullptr, 300)) << "one run";
    ASSERT_EQ(writeFeature("AcquisitionStart", 1), 0);
    Bytes again;
    ASSERT_TRUE(nextFrame(&again, nullptr));
    EXPECT_EQ(again, picture) << "the same base image every time";
}

TEST_F(CamsimRunModes, ABaseImageThatIsNoPictureGivesWayToTheFirstImage)
{
    FileStore store(QDir(QString::fromStdString(camera->stateFolder())).filePath("files").toStdString());
    const std::string junk = "not a picture";
    ASSERT_TRUE(store.write(*findDeviceFileKind("BaseImage"), "Run modes", Bytes(junk.begin(), junk.end())));
    ASSERT_EQ(writeFeature("AcquisitionMode", 3), 0);
    startAcquisition();
    Bytes picture;
    Json::Value result;
    ASSERT_TRUE(nextFrame(&picture, &result));
    ASSERT_GT(picture.size(), 2u);
    EXPECT_EQ(picture[0], 0xFF);
    EXPECT_EQ(picture[1], 0xD8);
    EXPECT_EQ(result["CurrentData"][1]["nResultNum"].asInt(), 3) << "the first part has three holes";
}

TEST_F(CamsimRunModes, TestImageModeRunsOnTheTestImageOnlyWhenAsked)
{
    const QByteArray jpeg = twoHoles();
    writeTestImage("t1.jpg", jpeg);

    ASSERT_EQ(writeFeature("AcquisitionMode", 7), 0);
    startAcquisition();
    EXPECT_FALSE(nextFrame(nullptr, nullptr, 300)) << "starting alone runs nothing";
    ASSERT_EQ(writeFeature("TestImageRunOnce", 1), 0);
    Bytes picture;
    Json::Value result;
    ASSERT_TRUE(nextFrame(&picture, &result));
    EXPECT_EQ(picture, Bytes(jpeg.begin(), jpeg.end())) << "the test image is what ran";
    EXPECT_EQ(result["CurrentData"].size(), 4u);
    EXPECT_EQ(result["CurrentData"][1]["nResultNum"].asInt(), 2);
    EXPECT_FALSE(nextFrame(nullptr, nullptr, 300));
}

// Every "TestImageRunOnce" runs all test images from the first, whatever the
// run position, and tells the end; after the host's "AcquisitionStop" closed
// the stream, the next one opens it again to the server the host keeps.
TEST_F(CamsimRunModes, TestImageModeRunsEveryTestImageFromTheFirstThenTellsTheEndEachTime)
{
    GvcpTestClient events{"127.0.0.1"};
    ASSERT_EQ(gvcp.writeReg(0x0B10, ipv4("127.0.0.1")), 0);
    ASSERT_EQ(gvcp.writeReg(0x0B00, events.localPort()), 0);
    const QByteArray pictures[] = {holes(1), holes(2), holes(3)};
    for (int i = 0; i < 3; ++i)
        writeTestImage("t" + std::to_string(i) + ".jpg", pictures[i]);
    ASSERT_EQ(writeFeature("TestImgCurrentRunPos", 2), 0) << "counted from 1: the second";
    const auto end = description->enumValue("EventSelector", "TestImageEnd_OK");
    ASSERT_TRUE(end);
    const auto sweepEnded = [&] {
        auto event = events.receive(2000);
        while (event && be16(event->bytes.data() + 10) != uint16_t(*end))
            event = events.receive(2000); // the acquisition's own events
        return event.has_value();
    };

    ASSERT_EQ(writeFeature("AcquisitionMode", 7), 0);
    startAcquisition();
    for (int sweep = 0; sweep < 2; ++sweep) {
        ASSERT_EQ(writeFeature("TestImageRunOnce", 1), 0);
        if (sweep > 0) {
            ASSERT_TRUE(server.accept(2000)) << "the stream opens again for the sweep";
        }
        for (int i = 0; i < 3; ++i) {
            Bytes picture;
            Json::Value result;
            ASSERT_TRUE(nextFrame(&picture, &result)) << "sweep " << sweep << ", image " << i;
            EXPECT_EQ(picture, Bytes(pictures[i].begin(), pictures[i].end())) << "sweep " << sweep << ", image " << i;
            EXPECT_EQ(result["CurrentData"][1]["nResultNum"].asInt(), i + 1);
        }
        ASSERT_TRUE(sweepEnded()) << "no TestImageEnd_OK after the last test image of sweep " << sweep;
        EXPECT_FALSE(nextFrame(nullptr, nullptr, 300)) << "nothing after the last test image";
        EXPECT_EQ(feature("TestImgCurrentRunPos"), 2) << "the run position is the host's";
        ASSERT_EQ(writeFeature("AcquisitionStop", 1), 0) << "the host ends the sweep";
        EXPECT_FALSE(camera->status().acquiring);
    }
    EXPECT_EQ(feature("LoDeviceSolutionTotalNumber"), 6);

    // Without the host's server (port register 0) a sweep has nowhere to go.
    ASSERT_EQ(gvcp.writeReg(0x50000, 0), 0);
    ASSERT_EQ(writeFeature("TestImageRunOnce", 1), 0);
    EXPECT_FALSE(server.accept(300));
    EXPECT_FALSE(camera->status().acquiring);
}

TEST_F(CamsimRunModes, SingleModuleModeRunsTheCurrentModuleAfterTheImageSource)
{
    ASSERT_EQ(writeFeature("ModuleID", 3), 0);
    ASSERT_EQ(writeFeature("AcquisitionMode", 6), 0);
    startAcquisition();
    Json::Value result;
    ASSERT_TRUE(nextFrame(nullptr, &result));
    ASSERT_EQ(result["CurrentData"].size(), 2u);
    EXPECT_EQ(result["CurrentData"][0]["ModuleName"].asString(), "image");
    EXPECT_EQ(result["CurrentData"][1]["nModuleID"].asInt(), 3);
    EXPECT_FALSE(nextFrame(nullptr, nullptr, 300)) << "one run";
}

TEST_F(CamsimRunModes, ImageSavingAddsEachRunsPictureToTheStoredImages)
{
    const auto storedCount = [&] {
        EXPECT_EQ(writeFeature("SaveImageInquire", 1), 0);
        auto bytes = overGvcp().read("ImageList");
        Json::Value list;
        EXPECT_TRUE(bytes && Json::Reader().parse(std::string(bytes->begin(), bytes->end()), list));
        return std::stoi(list["TotleNum"].asString());
    };
    const int before = storedCount();
    std::string error;
    ASSERT_TRUE(camera->loadScheme(R"({"name":"Saving","modules":[{"id":1,"kind":"image"},
        {"id":2,"kind":"saveimage","params":{"saveimage_enable":true,"SaveimageCondition":0}}]})",
                                   &error))
        << error;
    ASSERT_EQ(writeFeature("AcquisitionMode", 0), 0);
    startAcquisition();
    Json::Value result;
    ASSERT_TRUE(nextFrame(nullptr, &result));
    EXPECT_EQ(result["CurrentData"][1]["ModuleName"].asString(), "saveimage");
    EXPECT_EQ(result["CurrentData"][1]["nStatus"].asInt(), 1);
    EXPECT_EQ(storedCount(), before + 1);

    // The newest 100 pictures added stay.
    ASSERT_EQ(writeFeature("AcquisitionMode", 2), 0);
    ASSERT_EQ(writeFeature("AcquisitionStart", 1), 0);
    for (int i = 0; i < 101; ++i)
        ASSERT_TRUE(nextFrame(nullptr, nullptr)) << i;
    EXPECT_EQ(storedCount(), before + 100);
}

TEST_F(CamsimRunModes, StatisticsCountRunsAndNgUntilReset)
{
    EXPECT_EQ(feature("LoDeviceSolutionRunningState"), 0);
    ASSERT_EQ(writeFeature("AcquisitionMode", 0), 0);
    startAcquisition();
    int ng = 0, last = -1;
    std::set<int> holes;
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            ASSERT_EQ(writeFeature("AcquisitionStart", 1), 0);
        }
        Json::Value result;
        ASSERT_TRUE(nextFrame(nullptr, &result)) << i;
        last = result["LoDeviceSolutionRunningResult"].asInt();
        ng += last == 1 ? 1 : 0;
        EXPECT_EQ(result["LoDeviceSolutionNgNumber"].asInt(), ng) << i;
        holes.insert(result["CurrentData"][1]["nResultNum"].asInt());
        const Json::Value& judge = result["CurrentData"][3];
        EXPECT_EQ(judge["pInfo"][1]["pIntValue"][0].asInt(), 1 - last) << "the judgement decides";
    }
    EXPECT_EQ(holes, (std::set<int>{3, 4, 5, 6})) << "each picture gives its own count";
    EXPECT_GT(ng, 0);
    EXPECT_LT(ng, 6);
    EXPECT_EQ(feature("LoDeviceSolutionTotalNumber"), 6);
    EXPECT_EQ(feature("LoDeviceSolutionNgNumber"), ng);
    EXPECT_EQ(feature("LoDeviceSolutionRunningResult"), last);
    EXPECT_EQ(feature("LoDeviceSolutionRunningState"), 0) << "single runs are not a continuous run";
    EXPECT_GE(feature("LoDeviceSolutionRunningTime"), 0);

    ASSERT_EQ(writeFeature("LoDeviceCmdResetNumber", 1), 0);
    EXPECT_EQ(feature("LoDeviceSolutionTotalNumber"), 0);
    EXPECT_EQ(feature("LoDeviceSolutionNgNumber"), 0);
    ASSERT_EQ(writeFeature("AcquisitionStart", 1), 0);
    Json::Value result;
    ASSERT_TRUE(nextFrame(nullptr, &result));
    EXPECT_EQ(result["LoDeviceSolutionTotalNumber"].asInt(), 1) << "counting starts again";

    ASSERT_EQ(writeFeature("AcquisitionMode", 2), 0);
    EXPECT_EQ(feature("LoDeviceSolutionRunningState"), 1) << "running continuously";
    ASSERT_EQ(writeFeature("AcquisitionStop", 1), 0);
    EXPECT_TRUE(server.closedByPeer(2000));
    EXPECT_EQ(feature("LoDeviceSolutionRunningState"), 0);
}

TEST_F(CamsimRunModes, EachModuleKindHasADisplayDescription)
{
    DeviceFiles files(
        *description, [this](uint32_t a, uint32_t n) { return gvcp.readMem(a, n); },
        [this](uint32_t a, const Bytes& d) { return gvcp.writeMem(a, d); }, 16 * 1460);
    auto setAccessName = [this](const std::string& name) {
        Bytes text(name.begin(), name.end());
        text.resize(256, 0);
        return gvcp.writeMem(addressOf("FileAccessName"), text);
    };
    for (const char* kind : {"image", "blobcount", "edgefind", "intensitymeasure", "coderecog", "colorrecognition",
                             "conditionjudge", "logicjudge", "combinationjudge", "script", "iomodule"}) {
        ASSERT_EQ(setAccessName(kind), 0);
        auto bytes = files.read("DisplayJson");
        ASSERT_TRUE(bytes) << kind;
        Json::Value doc;
        ASSERT_TRUE(Json::Reader().parse(std::string(bytes->begin(), bytes->end()), doc)) << kind;
        ASSERT_TRUE(doc["EItems"].isArray()) << kind;
        ASSERT_FALSE(doc["EItems"].empty()) << kind;
        for (const auto& item : doc["EItems"]) {
            EXPECT_TRUE(item["Type"].isString()) << kind;
            EXPECT_TRUE(item["Opacity"].isString()) << kind << ": numbers travel as text";
            EXPECT_TRUE(item["Features"].isArray()) << kind;
        }
    }
}

} // namespace
} // namespace camsim::test
