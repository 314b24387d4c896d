// Run-time binding of the encoder and the 3-D renderer: found only by
// absolute path in the application directory, picked up when installed
// later, and every renderer call ending cleanly with its code when absent.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include <dlfcn.h>

#include "FrameImageConverter.h"
#include "Render3DEngine.h"
#include "RuntimeLibraryBinding.h"
#include "TqCameraControl.h"
#include "lotqr/testsupport/TempDir.h"

namespace {

constexpr int kEntryMissing = RuntimeLibraryBinding::kEntryMissing;

class RuntimeBindingTest : public ::testing::Test {
public:
    void SetUp() override { Bind(folder.path()); }
    void TearDown() override
    {
        QDir::setCurrent(startDir);
        Render3DEngine::SetRemoteSessionForTesting(false);
        RuntimeLibraryBinding::SetLibraryFolder(std::string());
        RuntimeLibraryBinding::ForgetLibrariesForTesting();
    }
    static void Bind(const QString& dir)
    {
        RuntimeLibraryBinding::SetLibraryFolder(dir.toStdString());
        RuntimeLibraryBinding::ForgetLibrariesForTesting();
    }
    // Installs a copy of a library under a run-time file name.
    static QString Install(const QString& library, const QString& dir, const QString& name)
    {
        const QString target = dir + "/" + name;
        EXPECT_TRUE(QFile::copy(library, target)) << target.toStdString();
        return target;
    }
    // The calls the recording double installed at path has seen since last asked.
    static std::string TakeLog(const QString& path)
    {
        void* module = dlopen(path.toUtf8().constData(), RTLD_NOW | RTLD_NOLOAD);
        if (module == nullptr)
            return "not loaded";
        auto take = reinterpret_cast<const char* (*)()>(dlsym(module, "RECORDER_TakeLog"));
        std::string log = take != nullptr ? take() : "no log";
        dlclose(module);
        return log;
    }
    static bool EncodeGreyFrame(FrameImageConverter& converter)
    {
        const unsigned char pixels[6] = {0, 50, 100, 150, 200, 250};
        converter.SetFrame(pixels, 6, int(FramePixelType::kMono8), 3, 2);
        unsigned char out[3 * 2 * 3 + 1024];
        int length = 0;
        if (!converter.EncodeFrame(out, sizeof(out), &length))
            return false;
        QImage image;
        return image.loadFromData(out, length) && image.size() == QSize(3, 2)
            && qGray(image.pixel(2, 1)) == 250;
    }

    lotqr::test::TempDir folder;  // the application directory of each case
    const QString startDir = QDir::currentPath();
    const QString standIn = QStringLiteral(LOTQR_TEST_APP_DIR "/libTqCameraControl.so");
    const QString recorder = QStringLiteral(LOTQR_RECORDING_RUNTIME);
};

TEST_F(RuntimeBindingTest, TheEncoderStandInEncodesFrames)
{
    Bind(QStringLiteral(LOTQR_TEST_APP_DIR));
    FrameImageConverter converter;
    EXPECT_TRUE(EncodeGreyFrame(converter));
}

TEST_F(RuntimeBindingTest, AMissingEncoderFailsUntilOneIsInstalled)
{
    FrameImageConverter before;
    EXPECT_FALSE(EncodeGreyFrame(before));
    TQ_CC_SAVE_IMAGE_PARAM request{};
    EXPECT_EQ(RuntimeLibraryBinding::SaveImageThroughSdk(&request), kEntryMissing);

    Install(standIn, folder.path(), "libTqCameraControl.so");
    FrameImageConverter after;
    EXPECT_TRUE(EncodeGreyFrame(after));
}

TEST_F(RuntimeBindingTest, ALibraryInTheWorkingDirectoryIsIgnored)
{
    lotqr::test::TempDir work;
    const QString decoy = Install(recorder, work.path(), "libTqCameraControl.so");
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    for (const std::string& dir : {folder.path().toStdString(), std::string(), std::string(".")}) {
        RuntimeLibraryBinding::SetLibraryFolder(dir);  // given, the program's own, relative
        RuntimeLibraryBinding::ForgetLibrariesForTesting();
        FrameImageConverter converter;
        EXPECT_FALSE(EncodeGreyFrame(converter)) << dir;
    }
    EXPECT_EQ(TakeLog(decoy), "not loaded");
}

TEST_F(RuntimeBindingTest, EngineZeroOffersNoParameterReadAndNoCameraReset)
{
    const QString bxr = Install(recorder, folder.path(), "libBXR_3DRender.so");
    const QString kestrel = Install(recorder, folder.path(), "libKestrel3DRender.so");
    RuntimeLibraryBinding sdk(RuntimeLibraryBinding::RoleSdk);
    ASSERT_EQ(sdk.EngineType(), RENDER_ENGINE_BXR_3D);
    char value[RuntimeLibraryBinding::kParamValueSize] = {};
    EXPECT_EQ(sdk.GetParam("LineNum", value), RuntimeLibraryBinding::kEntryNotOffered);
    EXPECT_EQ(sdk.ResetCamera(), kEntryMissing);
    EXPECT_EQ(sdk.CreateHandle(nullptr, 10, 10), kEntryMissing);  // the SDK role loads no renderer
    EXPECT_EQ(TakeLog(bxr), "not loaded");
    EXPECT_EQ(TakeLog(kestrel), "not loaded");
}

TEST_F(RuntimeBindingTest, WithoutARendererEveryCallEndsWithItsCode)
{
    Render3DEngine engine;
    int window = 0;
    EXPECT_EQ(engine.CreateView(&window, 1921, 100), Render3DEngine::kNoRenderer);
    EXPECT_EQ(engine.CreateView(&window, 100, 5001), Render3DEngine::kNoRenderer);
    EXPECT_EQ(engine.CreateView(&window, 1920, 5000), kEntryMissing);
    EXPECT_EQ(engine.CreateView(&window, 1920, 5000), kEntryMissing);  // no window was recorded
    EXPECT_EQ(engine.UpdateData("abc", 3, false), kEntryMissing);
    EXPECT_EQ(engine.Resize(10, 10), kEntryMissing);
    EXPECT_EQ(engine.SetParam(PointCloudParam::kRate, "5"), Render3DEngine::kNoRenderer);
    EXPECT_EQ(engine.SetParam(PointCloudParam::kLineNum, "2"), kEntryMissing);
    char value[RuntimeLibraryBinding::kParamValueSize] = {};
    EXPECT_EQ(engine.GetParam(PointCloudParam::kUserMaxZ, value), kEntryMissing);
    engine.DestroyView();
    engine.ResetCamera();
    Render3DEngine::SetRemoteSessionForTesting(true);
    EXPECT_EQ(engine.CreateView(&window, 100, 100), Render3DEngine::kRefused);
}

TEST_F(RuntimeBindingTest, ARendererGetsItsCallsWithTheRightArguments)
{
    const QString kestrel = Install(recorder, folder.path(), "libKestrel3DRender.so");
    Render3DEngine engine;
    int window = 0, other = 0;
    EXPECT_EQ(engine.CreateView(&window, 1921, 100), Render3DEngine::kNoRenderer);
    EXPECT_EQ(TakeLog(kestrel), "");  // refused before any call
    ASSERT_EQ(engine.CreateView(&window, 640, 480), 0);
    char expected[128];
    std::snprintf(expected, sizeof(expected), "create handle %p 0 640 480\n", static_cast<void*>(&window));
    EXPECT_EQ(TakeLog(kestrel), expected);
    EXPECT_EQ(engine.CreateView(&window, 640, 480), 0);
    engine.DestroyView();
    EXPECT_EQ(engine.CreateView(&window, 640, 480), 0);  // the bound window is kept across destroy
    EXPECT_EQ(TakeLog(kestrel), "destroy own\n");
    EXPECT_EQ(engine.CreateView(&other, 320, 200), 0);
    EXPECT_EQ(engine.UpdateData("123456789012", 12, false), 0);
    EXPECT_EQ(engine.UpdateData("123456789012", 12, true), 0);
    EXPECT_EQ(engine.Resize(800, 600), 0);
    engine.ResetCamera();
    EXPECT_EQ(engine.SetParam(PointCloudParam::kRate, "5"), Render3DEngine::kNoRenderer);
    EXPECT_EQ(engine.SetParam(PointCloudParam::kLineNum, "2"), 0);
    char value[RuntimeLibraryBinding::kParamValueSize] = {};
    EXPECT_EQ(engine.GetParam(PointCloudParam::kUserMinZ, value), 0);
    EXPECT_STREQ(value, "7");
    std::snprintf(expected, sizeof(expected), "create handle %p 0 320 200\n", static_cast<void*>(&other));
    EXPECT_EQ(TakeLog(kestrel), std::string(expected)
                                    + "update 1 12\nupdate 3 12\nresize 800 600\nreset\nset LineNum 2\nget UserMinZ\n");
}

} // namespace
