#pragma once
// The alerts file: one record per alert, each the class library's binary
// component stream of a TAlert ("TPF0", class name, empty component name,
// the properties symbol/high/low that differ from their defaults, two end
// markers). Limits are 80-bit extended numbers, symbols single-byte text in
// the system code page.
#include "tickpanes/TAlert.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

QByteArray WriteAlertComponent(const TAlert &alert);

struct TAlertFileContent {
    std::vector<TAlert> alerts; // in file order
    bool exists = false;        // a file of that name was there
    bool complete = true;       // every byte was understood
    QStringList problems;       // what was skipped, and where
};

// Reads every record it can: a damaged record is skipped up to the next
// record signature and reported in problems.
TAlertFileContent ReadAlertStream(const QByteArray &bytes);
TAlertFileContent ReadAlertFile(const QString &fileName);

// Writes the file anew (atomically: a failed write leaves the old file).
// A file that was not read completely is first kept beside it as
// fileName + ".damaged", and when that copy fails nothing is written.
bool WriteAlertFile(const QString &fileName, const std::vector<const TAlert *> &alerts, bool previousReadComplete);
