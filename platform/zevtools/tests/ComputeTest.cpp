#include <gtest/gtest.h>

#include <string>

#include "ZevTools.h"

namespace {

TEST(ZevToolsCompute, EvaluatesWithPrecedence)
{
    const std::pair<const char*, double> cases[] = {
        {"1+2*3", 7},        {"(1+2)*3", 9},         {"10/4", 2.5},      {"2-3-4", -5},
        {"8/2/2", 2},        {"-1", -1},             {"(-1)+(-1)*2", -3}, {" 1.5 + .5 ", 2},
        {"3.", 3},           {"--2", 2},             {"2*-3", -6},       {"+4", 4},
        {"( -1 ) * ( -1 )", 1}, {"0.1*10", 1},       {"7", 7},
    };
    for (const auto& [text, expected] : cases) {
        bool ok = false;
        EXPECT_DOUBLE_EQ(expected, TQRInterface::Compute(text, &ok)) << text;
        EXPECT_TRUE(ok) << text;
    }
}

TEST(ZevToolsCompute, RefusesDivisionByZeroAndGarbage)
{
    const std::string deep = std::string(1000, '(') + "1" + std::string(1000, ')');
    const std::string huge = std::string(400, '9') + "*" + std::string(400, '9');
    const char* cases[] = {
        "1/0", "1/(2-2)", "0/0", "", "   ", "1+", "(1+2", "1+2)", "1,5", "abc", "1..2", "1 2",
        "()", ".", "2*", ")(", "1e5", "2^3", "0x10", "1+2;", deep.c_str(), huge.c_str(),
    };
    for (const char* text : cases) {
        bool ok = true;
        EXPECT_EQ(0.0, TQRInterface::Compute(text, &ok)) << text;
        EXPECT_FALSE(ok) << text;
    }
    bool ok = true;
    TQRInterface::Compute(nullptr, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(0.0, TQRInterface::Compute("1/0")); // no flag wanted
}

TEST(ZevToolsCompute, ModerateNestingIsFine)
{
    const std::string nested = std::string(100, '(') + "2" + std::string(100, ')') + "*3";
    bool ok = false;
    EXPECT_DOUBLE_EQ(6, TQRInterface::Compute(nested.c_str(), &ok));
    EXPECT_TRUE(ok);
}

} // namespace
