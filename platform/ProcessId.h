#pragma once
// The number that tells two running copies of the client apart wherever
// they share a name (the margin simulation's run keys, for one). It is the process id; tests fix it, so that the keys they
// expect are known in advance.
#include <QtGlobal>

namespace platform {

// The fixed number when one is set, else the process id.
qint64 ProcessId();

// Fixes the number (0 goes back to the process id); returns the one set
// before.
qint64 SetProcessIdForTests(qint64 id);

class ScopedProcessId
{
public:
    explicit ScopedProcessId(qint64 id) : m_saved(SetProcessIdForTests(id)) {}
    ~ScopedProcessId() { SetProcessIdForTests(m_saved); }
    ScopedProcessId(const ScopedProcessId &) = delete;
    ScopedProcessId &operator=(const ScopedProcessId &) = delete;

private:
    qint64 m_saved;
};

} // namespace platform
