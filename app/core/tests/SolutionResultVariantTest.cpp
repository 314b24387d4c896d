// A frame's result in a QVariant and back, as it crosses threads.
#include <gtest/gtest.h>

#include "SolutionResultVariant.h"

namespace {

TEST(SolutionResultVariant, RoundTripKeepsTheModulesAndOtherTypesGiveAnEmptyResult)
{
    SOLUTION_RESULT result;
    result.strSolutionName = QStringLiteral("Line 1");
    result.nTotalNum = 12;
    MODULE_RESULT module;
    module.nModuleID = 4;
    result.vecModuleResult << module;
    QVariant variant;
    FromSolutionResult(variant, result);
    EXPECT_STREQ(variant.typeName(), "SOLUTION_RESULT");

    SOLUTION_RESULT back;
    ToSolutionResult(variant, back);
    EXPECT_EQ(back.strSolutionName, "Line 1");
    EXPECT_EQ(back.nTotalNum, 12);
    ASSERT_EQ(back.vecModuleResult.size(), 1);
    EXPECT_EQ(back.vecModuleResult[0].nModuleID, 4);

    for (const QVariant& other : {QVariant(), QVariant(12), QVariant(QStringLiteral("x"))}) {
        ToSolutionResult(other, back);
        EXPECT_EQ(back.nTotalNum, 0);
        EXPECT_TRUE(back.strSolutionName.isEmpty());
        EXPECT_TRUE(back.vecModuleResult.isEmpty());
    }
}

} // namespace
