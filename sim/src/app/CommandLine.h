#pragma once
// The camsim program's options, turned into a camera's options.
#include <QString>
#include <QStringList>

#include "camsim/CameraOptions.h"

namespace camsim {

struct CommandLine {
    CameraOptions options;
    bool helpWanted = false;
    QString helpText;
    QString error; // empty when the arguments were good
};

// `arguments` includes the program name first, as QCoreApplication gives it.
CommandLine parseCommandLine(const QStringList& arguments);

} // namespace camsim
