#pragma once
// The package's error log: a file name the chart frame sets ("error.log")
// and its host may change; empty means nothing is logged. A relative name
// lives in the user's log folder, so the log never lands wherever the
// program happened to be started.
#include <QString>

QString ErrorLogName();
void SetErrorLogName(const QString &name);
// The file a log line goes to; empty when ErrorLogName is empty.
QString ErrorLogFilePath();
// Appends text and a line end to the error log; nothing when no log is set.
void AppendToErrorLog(const QString &text);
