#include "tests/tolvlib/transport/LogCapture.h"

namespace {
QStringList g_lines;
void Sink(const QString &line, tolvLogLevel) { g_lines << line; }
} // namespace

LogCapture::LogCapture()
{
    g_lines.clear();
    tolvLogSetSink(&Sink);
}

LogCapture::~LogCapture()
{
    tolvLogSetSink(nullptr);
}

QStringList LogCapture::Lines() const
{
    return g_lines;
}

QStringList LogCapture::Matching(const QString &text) const
{
    return g_lines.filter(text);
}

void LogCapture::Clear()
{
    g_lines.clear();
}
