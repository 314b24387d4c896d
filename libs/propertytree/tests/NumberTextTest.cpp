#include "NumberText.h"

#include <gtest/gtest.h>

namespace {

struct NumberCase {
    const char* text;
    bool isNumber;
    int32_t value;
};

TEST(NumberText, ReadsAsTheDescriptionDoes)
{
    const NumberCase cases[] = {
        {"", true, 0},           {"42", true, 42},          {"0x20", true, 32},         {"0xfF", true, 255},
        {"12ab", true, 12},      {"abc", true, 0},          {"0x", true, 0},            {"0xFFFFFFFF", true, INT32_MAX},
        {"99999999999", true, INT32_MAX}, {"-1", false, 0}, {"+1", false, 0},           {"1 ", false, 0},
        {"0X10", false, 0},      {"Width", false, 0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(c.isNumber, proptree::IsNumberText(c.text));
        if (c.isNumber) {
            EXPECT_EQ(c.value, proptree::NumberTextValue(c.text));
        }
    }
}

} // namespace
