#pragma once
// Keeps a bench's output to its figures: the log front end writes warnings
// and errors to stderr and drops the progress lines (a simulated camera in
// the bench's process logs every login and stop).

namespace benchsupport {

void KeepLogWarningsOnly();

} // namespace benchsupport
