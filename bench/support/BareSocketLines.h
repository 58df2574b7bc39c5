#pragma once
// The baseline the line links are measured against: a bare socket reading
// into one buffer and cutting at LF in place (an unfinished line moves to the
// buffer's front), counting the non-empty lines.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpSocket>

#include <cstring>
#include <time.h>
#include <vector>

namespace benchsocket {

// CPU time of the calling thread.
inline double ThreadSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Connects to 127.0.0.1:port and reads until wanted lines have come (or a
// minute has passed). Returns the lines counted; cpuSeconds gets the calling
// thread's processor time from the connect on.
inline long long CountBareSocketLines(quint16 port, long long wanted, double &cpuSeconds)
{
    QTcpSocket socket;
    long long lines = 0;
    std::vector<char> buf(1 << 18);
    size_t have = 0;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
        for (;;) {
            const qint64 n = socket.read(buf.data() + have, qint64(buf.size() - have));
            if (n <= 0)
                break;
            have += size_t(n);
            const char *d = buf.data();
            size_t from = 0;
            while (const void *lf = std::memchr(d + from, '\n', have - from)) {
                const size_t at = size_t(static_cast<const char *>(lf) - d);
                if (at > from)
                    ++lines;
                from = at + 1;
            }
            std::memmove(buf.data(), d + from, have - from);
            have -= from;
        }
    });
    QElapsedTimer t;
    t.start();
    const double cpu = ThreadSeconds();
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    while (lines < wanted && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    cpuSeconds = ThreadSeconds() - cpu;
    return lines;
}

} // namespace benchsocket
