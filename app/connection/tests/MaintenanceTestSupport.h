#pragma once
// Helpers of the maintenance dialog suites: the bus messages heard, and a
// modal hook answer that shows a progress dialog until its owner closes it.
#include <QList>

#include <functional>

#include "ITqLoListen.h"

class ZEVCustomModalHook;

namespace lotqr::connection::test {

// Every bus message broadcast while it lives, with what `probe` said at the
// moment (e.g. how many message boxes had been shown).
class BusLog : public ITqLoListen {
public:
    explicit BusLog(std::function<int()> probe = nullptr);
    ~BusLog();
    BusLog(const BusLog&) = delete;
    BusLog& operator=(const BusLog&) = delete;

    void notify(int msg, void* arg) override;
    QList<int> messages;
    QList<int> probes;

private:
    std::function<int()> m_probe;
};

// Pumps events until `done` holds or `ms` ran out; returns `done()`.
bool ProcessEventsUntil(const std::function<bool()>& done, int ms = 60000);

// Dialogs (not message boxes) run under `hook` are shown and wait until
// something closes them; one still open after the deadline is rejected.
void ShowDialogsUntilClosed(ZEVCustomModalHook& hook, int ms = 60000);

} // namespace lotqr::connection::test
