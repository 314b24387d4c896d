#include "SwissKnifeFormula.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct FormulaCase {
    const char* formula;
    int64_t value;
};

TEST(SwissKnifeFormula, EvaluatesIntegerExpressions)
{
    const std::map<std::string, int64_t> variables{{"BASE", 0x1000}, {"IDX", 3}, {"W", 640}, {"H", 480}};
    const FormulaCase cases[] = {
        {"BASE + 4 * IDX", 0x100C},
        {"(W * H) / 2", 153600},
        {"2 ** 3 ** 2", 512},
        {"IDX = 3 ? W : H", 640},
        {"IDX <> 3 ? W : H", 480},
        {"(BASE >> 8) & 0xF | 0x20", 0x20},
        {"-IDX + ~0 + !0", -3},
        {"W >= 640 && H < 480 || IDX % 2", 1},
        {"ABS(0 - W) + SGN(NEG(H))", 639},
        {"0x10 ^ 0x11", 1},
    };
    for (const FormulaCase& c : cases) {
        SCOPED_TRACE(c.formula);
        int64_t value = 0;
        ASSERT_TRUE(proptree::EvaluateFormula(c.formula, variables, &value));
        EXPECT_EQ(c.value, value);
    }
}

TEST(SwissKnifeFormula, RefusesWhatItCannotEvaluate)
{
    const std::map<std::string, int64_t> variables{{"A", 1}};
    const std::string deep = std::string(5000, '(') + "1" + std::string(5000, ')');
    for (const std::string& formula :
         {std::string("A / 0"), std::string("A % 0"), std::string("B + 1"), std::string("A +"), std::string("(A"),
          std::string("A ? 1"), std::string("FOO(A)"), std::string(""), deep, std::string(5000, '-') + "1"}) {
        SCOPED_TRACE(formula.substr(0, 40));
        int64_t value = 77;
        EXPECT_FALSE(proptree::EvaluateFormula(formula, variables, &value));
        EXPECT_EQ(77, value);
    }
}

} // namespace
