#pragma once
// What the process reads and writes, as the kernel counts it (/proc/self/io):
// calls and bytes since this was made. A check that a file is written or
// read once rather than once per setting counts rather than times.
#include <QByteArray>
#include <QFile>

namespace testsupport {

class IoCounter
{
public:
    IoCounter() : m_start(Now()) {}
    // Write calls and bytes handed to them since construction.
    qint64 WriteCalls() const { return Now().writeCalls - m_start.writeCalls; }
    qint64 WrittenBytes() const { return Now().written - m_start.written; }
    // Bytes read since construction (the count's own reading of
    // /proc/self/io included: a few hundred bytes a time).
    qint64 ReadBytes() const { return Now().read - m_start.read; }

private:
    struct Counts {
        qint64 writeCalls = 0;
        qint64 written = 0;
        qint64 read = 0;
    };
    static Counts Now()
    {
        Counts out;
        QFile f(QStringLiteral("/proc/self/io"));
        if (!f.open(QIODevice::ReadOnly))
            return out;
        for (const QByteArray &line : f.readAll().split('\n')) {
            const QByteArray value = line.mid(line.indexOf(':') + 1).trimmed();
            if (line.startsWith("syscw:"))
                out.writeCalls = value.toLongLong();
            else if (line.startsWith("wchar:"))
                out.written = value.toLongLong();
            else if (line.startsWith("rchar:"))
                out.read = value.toLongLong();
        }
        return out;
    }
    Counts m_start;
};

} // namespace testsupport
