#pragma once
// Bounded waiting on the main thread's event loop for tests.
#include <functional>

namespace testsupport {

// Runs the event loop until pred() holds or timeoutMs passes; returns pred().
// The wait is only a bound for a test that fails: it lasts at least
// MinimumWaitMs, so that a slow or loaded machine never fails a test by its
// clock (no test asserts an upper time limit).
constexpr int MinimumWaitMs = 20000;
bool WaitUntil(const std::function<bool()> &pred, int timeoutMs = 5000);

// The floor above is for tests. A tool that plays scenarios with bounds its
// user chose (the brokersim program) takes them as they are.
void SetExactWaits(bool exact);

// Runs the event loop for the given time.
void Pump(int ms);

} // namespace testsupport
