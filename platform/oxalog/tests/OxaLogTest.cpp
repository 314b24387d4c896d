#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "OxaLog.h"

namespace {

struct Line {
    int level;
    std::string module;
    std::string text;
};

class RecordingSink : public oxalog::Sink {
public:
    std::vector<Line> lines;
    std::string configured;
    void Write(int level, const char* module, const char* message) override
    {
        lines.push_back({level, module ? module : "", message});
    }
    int SetConfigureFile(const char* path) override
    {
        configured = path;
        return 7;
    }
    int DataBaseFind(const OXA_LOG_QUERY*, OXA_LOG_RESULT*) override { return 9; }
};

class OxaLogTest : public ::testing::Test {
protected:
    void SetUp() override { oxalog::SetSink(sink); }
    void TearDown() override { oxalog::SetSink(nullptr); }
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
};

struct Widget {
    void Refresh(int n) { LOTQR_LOG(oxalog::Warn, "refresh %d of %s", n, "list"); }
};

TEST_F(OxaLogTest, HouseFormPrefixesLineAndClassMethod)
{
    Widget().Refresh(3);
    ASSERT_EQ(sink->lines.size(), 1u);
    EXPECT_EQ(sink->lines[0].level, oxalog::Warn);
    EXPECT_EQ(sink->lines[0].module, "LOTQR");
    const std::string& text = sink->lines[0].text;
    EXPECT_EQ(text.substr(text.find('\t')), "\t<Widget::Refresh>,refresh 3 of list");
    EXPECT_EQ(text.front(), '<');
}

TEST_F(OxaLogTest, OnlyLevelsOneToSixAreWritten)
{
    for (int level : {0, 1, 6, 7, -1})
        OXA_LOG_Format(level, "M", "level %d", level);
    ASSERT_EQ(sink->lines.size(), 2u);
    EXPECT_EQ(sink->lines[0].text, "level 1");
    EXPECT_EQ(sink->lines[1].text, "level 6");
    EXPECT_EQ(OXA_LOG_Format(3, "M", nullptr), -1);
}

TEST_F(OxaLogTest, LongMessagesAreNotCut)
{
    const std::string big(5000, 'x');
    OXA_LOG_Format(3, "M", "%s|", big.c_str());
    ASSERT_EQ(sink->lines.size(), 1u);
    EXPECT_EQ(sink->lines[0].text, big + "|");
}

TEST_F(OxaLogTest, ConfigurationAndQueriesReachTheSink)
{
    EXPECT_EQ(OXA_LOG_SetConfigureFile("/tmp/log.properties"), 7);
    EXPECT_EQ(sink->configured, "/tmp/log.properties");
    EXPECT_EQ(OXA_LOG_DataBaseFind(nullptr, nullptr), 9);
    oxalog::SetSink(nullptr);
    EXPECT_EQ(OXA_LOG_DataBaseFind(nullptr, nullptr), oxalog::kNotSupported);
}

TEST(OxaLogConfiguration, WithoutTheLoggerPluginTheStderrSinkStays)
{
    // The test program's folder has no plugin folder, so the factory has no
    // logger to give and the default sink keeps answering.
    oxalog::SetSink(nullptr);
    EXPECT_EQ(OXA_LOG_SetConfigureFile("/nonexistent/log4cxx.properties"), 0);
    EXPECT_EQ(OXA_LOG_DataBaseFind(nullptr, nullptr), oxalog::kNotSupported);
    EXPECT_EQ(OXA_LOG_Format(oxalog::Info, "M", "still written"), 0);
}

TEST(OxaLogCallerName, ReducesSignaturesToClassAndMethod)
{
    const std::pair<const char*, const char*> cases[] = {
        {"void ns::Panel::Refresh(int) const", "Panel::Refresh"},
        {"int Free(char*)", "Free"},
        {"static void A::B::C::Run()", "C::Run"},
        {"Widget::Widget(QWidget*)", "Widget::Widget"},
    };
    for (const auto& [pretty, expected] : cases)
        EXPECT_EQ(oxalog::CallerName(pretty), expected) << pretty;
}

} // namespace

namespace {

// Keeps the lines at `threshold` and above, like the stderr sink.
class ThresholdSink : public RecordingSink {
public:
    explicit ThresholdSink(int threshold) : m_threshold(threshold) {}
    bool Wants(int level) const override { return level >= m_threshold; }

private:
    int m_threshold;
};

struct Probe {
    // "%n" stores how far the line got: only a line that is formatted stores it.
    static int Formatted(int level)
    {
        int stored = -1;
        OXA_LOG_Format(level, "M", "abc%n", &stored);
        return stored;
    }
    void Count(int level, int& evaluated) { LOTQR_LOG(level, "call %d", ++evaluated); }
};

// A sink that says on stderr what reaches it, and whether it had already ended.
class MarkingSink : public RecordingSink {
public:
    static inline bool ended = false;
    ~MarkingSink() override
    {
        ended = true;
        std::fputs("sink ended; ", stderr);
    }
    void Write(int, const char*, const char* message) override
    {
        std::fprintf(stderr, ended ? "after its end: %s\n" : "kept: %s\n", message);
    }
};

// Logs from its destructor, as a table of camera handles ended at exit does.
struct LogsAtExit {
    ~LogsAtExit() { OXA_LOG_Format(oxalog::Error, "test", "handle closed at exit"); }
};

// The sink installed ends where the log's state would, writing out what it
// holds; a line logged after that goes to stderr ("<level> <module> <text>"),
// not to the ended sink.
TEST(OxaLogExit, ALineFromAStaticDestructorAfterTheSinkEndedGoesToStderr)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static LogsAtExit closer; // made before the log's own state, so ended after it
            oxalog::SetSink(std::make_shared<MarkingSink>());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "sink ended; [A-Z]+ +test handle closed at exit");
}

} // namespace

TEST(OxaLogLevels, ALineTheSinkDoesNotKeepIsNeitherFormattedNorWritten)
{
    auto sink = std::make_shared<ThresholdSink>(oxalog::Info);
    oxalog::SetSink(sink);
    EXPECT_EQ(Probe::Formatted(oxalog::Debug), -1);
    EXPECT_EQ(Probe::Formatted(oxalog::Info), 3);
    int evaluated = 0;
    Probe().Count(oxalog::Trace, evaluated);
    EXPECT_EQ(evaluated, 0);
    Probe().Count(oxalog::Error, evaluated);
    EXPECT_EQ(evaluated, 1);
    ASSERT_EQ(sink->lines.size(), 2u);
    EXPECT_EQ(sink->lines[0].text, "abc");
    EXPECT_EQ(sink->lines[1].text.substr(sink->lines[1].text.find('\t')), "\t<Probe::Count>,call 1");
    // A sink that says nothing of levels keeps them all.
    auto all = std::make_shared<RecordingSink>();
    oxalog::SetSink(all);
    EXPECT_EQ(Probe::Formatted(oxalog::Trace), 3);
    EXPECT_EQ(all->lines.size(), 1u);
    oxalog::SetSink(nullptr);
}

TEST(OxaLogLevels, TheStderrSinkFormatsOnlyFromItsThreshold)
{
    ASSERT_EQ(setenv("LOTQR_LOG_LEVEL", "5", 1), 0);
    oxalog::SetSink(nullptr);
    const int belowThreshold = Probe::Formatted(oxalog::Warn);
    const bool warnEnabled = oxalog::Enabled(oxalog::Warn), errorEnabled = oxalog::Enabled(oxalog::Error);
    const int atThreshold = Probe::Formatted(oxalog::Error);
    unsetenv("LOTQR_LOG_LEVEL");
    oxalog::SetSink(nullptr);
    EXPECT_EQ(belowThreshold, -1);
    EXPECT_FALSE(warnEnabled);
    EXPECT_TRUE(errorEnabled);
    EXPECT_EQ(atThreshold, 3);
    EXPECT_TRUE(oxalog::Enabled(oxalog::Info));
}
