#pragma once
// Waits on the GUI thread for work running elsewhere while the event loop
// goes on: windows paint and queued signals arrive, and the wait ends as
// soon as the work does rather than at the next poll.
#include <QFuture>

namespace lotqr {

// Returns once `future` no longer runs; at once when it does not run now.
void WaitWithEvents(const QFuture<void>& future);

} // namespace lotqr
