#pragma once
// The pictures of a test-run button that starts and stops a run of one tool
// (the tool edit dialog, the branch position correction).
#include <QString>

#include "ZEVCustomPushButton.h"

inline void SetTestRunIcons(ZEVCustomPushButton* button, bool running)
{
    const QString base = QStringLiteral(":/Client/ParameterWidget/");
    const QString plain = base + (running ? QStringLiteral("btn_stop_run.png") : QStringLiteral("btn_test_run.png"));
    const QString pressed =
        base + (running ? QStringLiteral("btn_stop_run_sel.png") : QStringLiteral("btn_test_run_sel.png"));
    button->cSetIcon(plain, 0);
    button->cSetIcon(plain, 1);
    button->cSetIcon(pressed, 2);
}
