#pragma once
// Bounded waiting on the main thread's event loop for tests.
#include <functional>

namespace testsupport {

// Runs the event loop until pred() holds or timeoutMs passes; returns pred().
bool WaitUntil(const std::function<bool()> &pred, int timeoutMs = 5000);

// Runs the event loop for the given time.
void Pump(int ms);

} // namespace testsupport
