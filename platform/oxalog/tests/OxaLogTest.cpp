#include <gtest/gtest.h>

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
    int DataBaseFind(OXA_LOG_QUERY*, OXA_LOG_RESULT*) override { return 9; }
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
