#pragma once
// Qt's messages in the program's log. The qDebug lines of the program
// ("ToolBoxAction:N", "CurrentStatus 0", ...) belong in the log, not on the
// terminal: debug and info messages go to the log only (debug and info
// level); warnings, critical and fatal messages go to the log (warn, error,
// fatal) and on to the handler that was in place before, the terminal's.

namespace lotqr::startup {

// Installs the handler once per process; a second call changes nothing.
void InstallQtMessageLog();
// Puts back the handler that was in place before the install.
void RemoveQtMessageLog();

} // namespace lotqr::startup
