#pragma once
// What the process writes, as the kernel counts it (/proc/self/io): write
// calls and bytes since this was made. A check that a file is written once
// rather than once per setting counts the writes rather than timing them.
#include <QByteArray>
#include <QFile>

namespace testsupport {

class WriteCounter
{
public:
    WriteCounter() : m_start(Now()) {}
    // Write calls since construction.
    qint64 Calls() const { return Now().calls - m_start.calls; }
    // Bytes handed to write calls since construction.
    qint64 Bytes() const { return Now().bytes - m_start.bytes; }

private:
    struct Counts {
        qint64 calls = 0;
        qint64 bytes = 0;
    };
    static Counts Now()
    {
        Counts out;
        QFile f(QStringLiteral("/proc/self/io"));
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray &line : f.readAll().split('\n')) {
            if (line.startsWith("syscw:"))
                out.calls = line.mid(6).trimmed().toLongLong();
            else if (line.startsWith("wchar:"))
                out.bytes = line.mid(6).trimmed().toLongLong();
        }
        return out;
    }
    Counts m_start;
};

} // namespace testsupport
