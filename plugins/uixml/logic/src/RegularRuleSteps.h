#pragma once
// What the rule dialogs and rows share: building in named steps that stop at
// the first failure, and the light dialog frame.
#include <QSize>

#include <functional>
#include <initializer_list>

class ZEVCustomMainWindow;

namespace RegularRuleSteps {

struct Step {
    const char* name; // "InitCtrl", "InitLayout", "InitSignals"
    std::function<bool()> run;
};

enum class Log { OxaLog, QtCritical };

// Runs the steps in order; the first that fails is logged as "failed to <name>"
// (at level 5 with the caller's name, or to the Qt critical log) and stops.
bool Run(const char* caller, Log log, std::initializer_list<Step> steps);

// Light background, an OK bar, a close button and a fixed size.
void SetUpDialogFrame(ZEVCustomMainWindow* dialog, const QSize& size);

} // namespace RegularRuleSteps
