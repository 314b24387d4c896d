#pragma once
// Counts Qt's waits for image work split over its global thread pool, made
// from threads outside that pool. Such a wait holds a semaphore on the waiting
// thread's stack, and a part's release still writes to it after the wait may
// have ended, into whatever frame lies there by then. The probe defines
// QSemaphore::acquire itself and hands each call on to Qt Core's; a program
// that links it (target lotqr_test_pool_probe) exports its symbols, so that
// Qt Gui's calls reach the probe first.
namespace lotqr::test {

// Waits made outside the pool since the last ResetPoolWaits().
int PoolWaitsOutside();
void ResetPoolWaits();
// Whether this Qt splits a 640 x 480 conversion over its pool at all; where
// it does not, there is nothing to count.
bool QtSplitsImageWork();

} // namespace lotqr::test
