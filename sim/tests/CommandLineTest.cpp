// camsim's options.
#include <gtest/gtest.h>

#include "CommandLine.h"

namespace camsim {
namespace {

CommandLine parse(QStringList args)
{
    args.prepend("camsim");
    return parseCommandLine(args);
}

TEST(CamsimCommandLine, OptionsReachTheCamera)
{
    CommandLine cl = parse({"--bind", "127.0.0.3", "--serial", "SN42", "--password", "pw", "--port", "4000",
                            "--second-port", "0", "--state", "/tmp/s", "--images", "/tmp/i", "--fps", "2.5",
                            "--drop", "0.25", "--silent", "--endless-pending", "--close-stream", "--corrupt-header", "--model", "M1",
                            "--heartbeat-timeout", "800", "--jpeg-bytes", "65536", "--series", "VK510",
                            "--scheme-capacity", "3", "--stall-scheme-operation", "--image-size", "2448x2048",
                            "--result-items", "50", "--fail-scheme-operation", "0xA000A00F", "--script-time", "250"});
    ASSERT_TRUE(cl.error.isEmpty()) << cl.error.toStdString();
    const CameraOptions& o = cl.options;
    EXPECT_EQ(o.bindAddress, "127.0.0.3");
    EXPECT_EQ(o.serial, "SN42");
    EXPECT_EQ(o.password, "pw");
    EXPECT_EQ(o.gvcpPort, 4000);
    EXPECT_EQ(o.secondGvcpPort, 0);
    EXPECT_EQ(o.stateFolder, "/tmp/s");
    EXPECT_EQ(o.imageFolder, "/tmp/i");
    EXPECT_DOUBLE_EQ(o.frameRate, 2.5);
    EXPECT_DOUBLE_EQ(o.faults.dropShare, 0.25);
    EXPECT_TRUE(o.faults.silent);
    EXPECT_TRUE(o.faults.endlessPendingOnFirstChannel);
    EXPECT_TRUE(o.faults.closeStreamMidFrame);
    EXPECT_TRUE(o.faults.corruptFrameHeader);
    EXPECT_EQ(o.model, "M1");
    EXPECT_EQ(o.heartbeatTimeoutMs, 800u);
    EXPECT_EQ(o.imageWidth, 2448u);
    EXPECT_EQ(o.imageHeight, 2048u);
    EXPECT_EQ(o.resultItems, 50);
    EXPECT_EQ(o.jpegBytes, 65536u);
    EXPECT_EQ(o.deviceSeries, "VK510");
    EXPECT_EQ(o.schemeCapacity, 3u);
    EXPECT_TRUE(o.faults.stallSchemeOperation);
    EXPECT_EQ(o.faults.failSchemeOperation, 0xA000A00Fu);
    EXPECT_EQ(o.scriptTimeLimitMs, 250u);
}

TEST(CamsimCommandLine, BadValuesAreRefusedWithAReason)
{
    for (QStringList args : {QStringList{"--port", "70000"}, QStringList{"--port", "0"}, QStringList{"--drop", "2"},
                             QStringList{"--fps", "0"}, QStringList{"--serial", "12345678901234567"},
                             QStringList{"--jpeg-bytes", "-1"}, QStringList{"--jpeg-bytes", "67108865"},
                             QStringList{"--series", "VK<510>"},
                             QStringList{"--scheme-capacity", "0"},
                             QStringList{"--unknown"}, QStringList{"stray"}, QStringList{"--image-size", "640"},
                             QStringList{"--image-size", "10x10"}, QStringList{"--result-items", "-1"},
                             QStringList{"--fail-scheme-operation", "0x1FFFFFFFF"}, QStringList{"--script-time", "9"},
                             QStringList{"--script-time", "60001"}})
        EXPECT_FALSE(parse(args).error.isEmpty()) << args.join(' ').toStdString();
}

TEST(CamsimCommandLine, HelpNamesEveryOption)
{
    CommandLine cl = parse({"--help"});
    EXPECT_TRUE(cl.helpWanted);
    for (const char* o : {"--bind", "--serial", "--model", "--user", "--password", "--port", "--second-port",
                          "--upgrade-port", "--file-port", "--images", "--state", "--fps", "--drop", "--silent", "--endless-pending",
                          "--close-stream", "--corrupt-header", "--heartbeat-timeout", "--jpeg-bytes", "--series",
                          "--scheme-capacity", "--stall-scheme-operation", "--image-size", "--result-items",
                          "--fail-scheme-operation", "--script-time"})
        EXPECT_TRUE(cl.helpText.contains(o)) << o;
}

} // namespace
} // namespace camsim
