#pragma once
// A frame's SOLUTION_RESULT inside a QVariant (Qt metatype "SOLUTION_RESULT"),
// as it travels in queued signals from the render thread to the GUI thread.
#include <QVariant>

#include "TqLoResultRecords.h"

void FromSolutionResult(QVariant& out, const SOLUTION_RESULT& result);
// A variant of another type gives an empty result.
void ToSolutionResult(const QVariant& variant, SOLUTION_RESULT& out);
