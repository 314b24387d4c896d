#include "SolutionResultVariant.h"

namespace {
int RegisteredType()
{
    static const int type = qRegisterMetaType<SOLUTION_RESULT>("SOLUTION_RESULT");
    return type;
}
} // namespace

void FromSolutionResult(QVariant& out, const SOLUTION_RESULT& result)
{
    RegisteredType();
    out = QVariant::fromValue(result);
}

void ToSolutionResult(const QVariant& variant, SOLUTION_RESULT& out)
{
    out = variant.userType() == RegisteredType() ? variant.value<SOLUTION_RESULT>() : SOLUTION_RESULT();
}
