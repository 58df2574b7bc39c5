#pragma once
// A turn run in a child process of its own. Two sizes of one workload run in
// turns (TInTurns) share the heap: a round of 1,000 records that follows one
// of 20,000 takes its blocks from the free lists and pools the large round
// left, scattered over far more memory than a small round ever uses, and
// costs up to twice what it costs after rounds of its own size. Each child
// starts from the parent's heap as it stands, which no turn changes, so
// every turn of a side starts alike, as a benchmark of that side alone
// does, while both sides still run under the same load.
#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace benchsupport {

// fn() answers a count (nanoseconds charged, say) of zero or more; the
// child hands it back through a pipe and ends without the program's exit
// handlers. -1 when the child could not run or did not answer.
template <class Fn>
qint64 InChild(Fn fn)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    // Output still buffered would be written again by the child's copy.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    if (pid == 0) {
        close(fds[0]);
        const qint64 value = fn();
        const ssize_t written = write(fds[1], &value, sizeof value);
        _exit(written == ssize_t(sizeof value) ? 0 : 1);
    }
    close(fds[1]);
    qint64 value = -1;
    size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fds[0], reinterpret_cast<char *>(&value) + got, sizeof value - got);
        if (n <= 0)
            break;
        got += size_t(n);
    }
    close(fds[0]);
    int status = 0;
    pid_t waited;
    do
        waited = waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    return got == sizeof value && waited == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? value : -1;
}

} // namespace benchsupport
