#include "Formula.h"

#include "genapi/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace lotqr::genapi;

namespace {

// Variables X=10, Y=3, NEGV=-7, F=2.5 (integer mode reads F as 2).
const std::map<std::string, double> kVariables = {{"X", 10}, {"Y", 3}, {"NEGV", -7}, {"F", 2.5}, {"VAR.Max", 99}};

std::optional<size_t> Lookup(const std::string& name)
{
    size_t index = 0;
    for (const auto& v : kVariables) {
        if (v.first == name)
            return index;
        ++index;
    }
    return std::nullopt;
}

double ValueAt(size_t index)
{
    auto it = kVariables.begin();
    std::advance(it, static_cast<long>(index));
    return it->second;
}

int64_t EvalInt(const std::string& text)
{
    return Formula::Parse(text, Arithmetic::Integer, Lookup).EvaluateInteger([](size_t i) {
        return static_cast<int64_t>(ValueAt(i));
    });
}

double EvalFloat(const std::string& text)
{
    return Formula::Parse(text, Arithmetic::Float, Lookup).EvaluateFloat(ValueAt);
}

struct Case {
    const char* text;
    int64_t integer;
    double real;
};

// Each formula evaluated both ways: integer arithmetic for the Int* kinds,
// double for SwissKnife and Converter.
const Case kCases[] = {
    {"1 + 2 * 3", 7, 7},
    {"(1 + 2) * 3", 9, 9},
    {"7 / 2", 3, 3.5},
    {"-7 / 2", -3, -3.5},
    {"7 % 3", 1, 1},
    {"2 ** 3 ** 2", 512, 512},  // right-associative
    {"-2 ** 2", -4, -4},        // power binds tighter than unary minus
    {"2 ** -1", 0, 0.5},
    {"X - Y - 1", 6, 6},        // left-associative
    {"X * Y + NEGV", 23, 23},
    {"0xFF & 0x0F | 0x30", 0x3F, 0x3F},
    {"6 ^ 3", 5, 5},
    {"~0", -1, -1},
    {"1 << 4 >> 2", 4, 4},
    {"1 + 1 << 2", 8, 8},       // shift below additive
    {"3 > 2 = 1", 1, 1},        // relational above equality
    {"2 <> 2", 0, 0},
    {"X >= 10 && Y < 3", 0, 0},
    {"X >= 10 || Y < 3", 1, 1},
    {"!0 + !5", 1, 1},
    {"1 | 2 && 0", 0, 0},       // && looser than |
    {"X > 5 ? Y : NEGV", 3, 3},
    {"X < 5 ? 1 : Y > 2 ? 2 : 3", 2, 2},
    {"SGN(NEGV) + ABS(NEGV) + NEG(1)", 5, 5},
    {"TRUNC(-2.7)", -2, -2},
    {"FLOOR(-2.5) + CEIL(2.1)", 0, 0},
    {"ROUND(F)", 2, 3},
    {"ROUND(3.14159, 2) * 100", 314, 314},  // a literal keeps its fraction in integer arithmetic
    {"SQRT(16) + EXP(0) + LN(1) + LG(100)", 7, 7},
    {"SIN(0) + COS(0) + TAN(0) + ASIN(0) + ACOS(1) + ATAN(0)", 1, 1},
    {"F * 2", 4, 5},
    {"VAR.Max + 1", 100, 100},
    {"1.5e1", 15, 15},
    {"0x7FFFFFFFFFFFFFFF + 1 < 0", 1, 0},  // integers wrap, doubles do not
    // A fraction makes its part of an integer formula real; the result is
    // cut toward zero.
    {"X * 0.25", 2, 2.5},
    {"NEGV * 0.5", -3, -3.5},
    {"X < 10.5", 1, 1},
    {"(X + 0.5) / 2", 5, 5.25},
    {"0.5 + 0.5 + X / 4", 3, 3.5},  // X / 4 stays an integer division
    {"X / 4 * 2.0", 4, 5},          // 2.0 has no fraction: all integer
    {"PI * 100", 314, 314.1592653589793},
};

TEST(Formula, EvaluatesTheOperatorTableInBothArithmetics)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EvalInt(c.text), c.integer);
        EXPECT_NEAR(EvalFloat(c.text), c.real, 1e-9);
    }
}

TEST(Formula, KnowsPiAndE)
{
    EXPECT_NEAR(EvalFloat("PI"), M_PI, 1e-12);
    EXPECT_NEAR(EvalFloat("E"), M_E, 1e-12);
    EXPECT_NEAR(EvalFloat("ATAN(1) * 4"), M_PI, 1e-12);
}

TEST(Formula, ShortCircuitsAndTernarySkipTheBranchNotTaken)
{
    int reads = 0;
    const auto formula = Formula::Parse("X > 0 ? 1 : Y", Arithmetic::Integer, Lookup);
    EXPECT_EQ(formula.EvaluateInteger([&](size_t i) {
        ++reads;
        return static_cast<int64_t>(ValueAt(i));
    }), 1);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(EvalInt("0 && 1 / 0"), 0);  // the division never runs
    EXPECT_EQ(EvalInt("1 || 1 / 0"), 1);
}

TEST(Formula, IntegerDivisionByZeroIsAnErrorNotACrash)
{
    EXPECT_THROW(EvalInt("1 / (X - 10)"), RuntimeException);
    EXPECT_THROW(EvalInt("1 % 0"), RuntimeException);
    EXPECT_EQ(EvalInt("(0 - 0x7FFFFFFFFFFFFFFF - 1) / -1"), INT64_MIN);
    EXPECT_TRUE(std::isinf(EvalFloat("1 / 0")));
}

// Ranges are computed from a value's extremes: there an overflow must stop
// at the end it runs into rather than wrap to the other.
TEST(Formula, SaturatesOnlyWhenAsked)
{
    const struct {
        const char* text;
        int64_t wrapped, saturated;
    } cases[] = {
        {"0x7FFFFFFFFFFFFFFF + X", INT64_MIN + 9, INT64_MAX},
        {"(0 - 0x7FFFFFFFFFFFFFFF) - X", INT64_MAX - 8, INT64_MIN},
        {"0x7FFFFFFFFFFFFFFF * NEGV", INT64_MIN + 7, INT64_MIN},
        {"X ** 40", -5047021154770878464, INT64_MAX},
        {"NEGV ** 41", 6596974204628493241, INT64_MIN},
        {"0 - (0 - 0x7FFFFFFFFFFFFFFF - 1)", INT64_MIN, INT64_MAX},
        {"(0 - 0x7FFFFFFFFFFFFFFF - 1) / -1", INT64_MIN, INT64_MAX},
        {"ABS(0 - 0x7FFFFFFFFFFFFFFF - 1)", INT64_MIN, INT64_MAX},
        {"X * 3 - 1", 29, 29},
    };
    const auto read = [](size_t i) { return static_cast<int64_t>(ValueAt(i)); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Formula formula = Formula::Parse(c.text, Arithmetic::Integer, Lookup);
        EXPECT_EQ(formula.EvaluateInteger(read), c.wrapped);
        EXPECT_EQ(formula.EvaluateInteger(read, Overflow::Saturate), c.saturated);
    }
}

TEST(Formula, ListsEachVariableOnce)
{
    const auto formula = Formula::Parse("X + Y * X", Arithmetic::Float, Lookup);
    EXPECT_EQ(formula.Variables(), (std::vector<size_t>{*Lookup("X"), *Lookup("Y")}));
}

TEST(Formula, RejectsMalformedTextAtParseTime)
{
    for (const char* text : {"", "1 +", "(1", "1)", "Z + 1", "SQRT 2", "1 ? 2", "3 $ 4", "0x", "12abc", "ROUND(1,)"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Formula::Parse(text, Arithmetic::Float, Lookup), PropertyException);
    }
}

TEST(Formula, RejectsRunawayNestingInsteadOfOverflowingTheStack)
{
    const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    EXPECT_THROW(Formula::Parse(deep, Arithmetic::Integer, Lookup), PropertyException);
    const std::string unary(100000, '-');
    EXPECT_THROW(Formula::Parse(unary + "1", Arithmetic::Integer, Lookup), PropertyException);
    // Long flat chains are fine: they do not nest.
    std::string sum = "1";
    for (int i = 0; i < 10000; ++i)
        sum += "+1";
    EXPECT_EQ(EvalInt(sum), 10001);
}

} // namespace
