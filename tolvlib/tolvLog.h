#pragma once
// The process-wide log: one dated log file for errors, warnings and
// information, and a separate dump file for the wire lines (dump level).
#include <QByteArray>
#include <QString>
#include <exception>

enum tolvLogLevel { tolvLogError = 0, tolvLogWarning = 1, tolvLogInfo = 2, tolvLogDump = 3 };

// Opens the log (continued when last written today, else started anew) and
// remembers the dump file name; the dump file is created on the first dump
// line. A log that cannot be opened leaves logging off.
void tolvLogOpen(const QString &logFileName, const QString &dumpFileName);
void tolvLogMsg(const QString &text, tolvLogLevel level);
// Wire text in the system code page.
void tolvLogMsg(const QByteArray &text, tolvLogLevel level);
// Text already in single bytes (a line rendered for the wire, nearly always
// plain ASCII): filed without a wide copy when no sink, stamp or level
// word needs one. Latin-1 characters above ASCII are logged as such.
void tolvLogMsg(QLatin1StringView text, tolvLogLevel level);
inline void tolvLogMsg(const char *text, tolvLogLevel level) { tolvLogMsg(QString::fromUtf8(text), level); }
void tolvLogTimeStamp(bool on);
void tolvLogClose();
// True while a log file is open (logging on).
bool tolvLogIsOpen();

// Exception reports: "Exception " + message at error level, then the
// caller's text (when not empty) at info level.
void tolvLogTrace(const std::exception &e, const QString &text);
void dumpTrace(const std::exception &e, const QByteArray &text);
// For a handler that threw something that is not a std::exception.
void dumpTrace(const QByteArray &text);

// A message sink that tests install to see every line written at any level
// (also while logging is off). Pass nullptr to remove it.
using tolvLogSink = void (*)(const QString &line, tolvLogLevel level);
void tolvLogSetSink(tolvLogSink sink);
