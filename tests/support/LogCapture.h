#pragma once
// Collects every log line written while it lives, through the log's test
// sink (one capture at a time).
#include "tolvlib/tolvLog.h"

#include <QString>
#include <QStringList>

namespace testsupport {

class LogCapture
{
public:
    LogCapture()
    {
        Store().clear();
        tolvLogSetSink(&Sink);
    }
    ~LogCapture() { tolvLogSetSink(nullptr); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList Lines() const { return Store(); }
    // Lines containing the text.
    QStringList Matching(const QString &text) const { return Store().filter(text); }
    int Count(const QString &text) const { return int(Matching(text).size()); }
    bool Contains(const QString &text) const { return Count(text) > 0; }
    void Clear() { Store().clear(); }

private:
    static QStringList &Store()
    {
        static QStringList lines;
        return lines;
    }
    static void Sink(const QString &line, tolvLogLevel) { Store() << line; }
};

} // namespace testsupport
