#pragma once
// A module's status text as the camera sent it ("SINGLE_rst_string_en" and
// "_cn"), shown in the language of the user interface: an existence rule,
// or why a module without a statistic (an output, a communication module)
// failed.
#include <QString>

#include "TqLoResultRecords.h"

// Both texts, kept so that a change of language shows the other.
struct ModuleStatusTexts {
    QString english;
    QString chinese;
    QString Text() const; // in the interface's language
    bool IsEmpty() const { return english.isEmpty() && chinese.isEmpty(); }
};

QString ModuleStatusText(const MODULE_RESULT_DATA& data);
// Why the module failed: its status texts while its result is not OK, else none.
ModuleStatusTexts ModuleFailureReason(const MODULE_RESULT& result);
