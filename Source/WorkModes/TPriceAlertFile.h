#pragma once
// The user's alert file: one line "<Id>=<alert value>" per alert (the value
// is TPriceAlertObj's file form), in the system code page, lines ended by
// CR LF.
//
// Reading keeps every alert it can: a line whose value cannot be read is
// reported in problems and skipped, and the rest still load. Writing
// replaces the file in one step, so that a failed write leaves the old file
// whole; a file that was read only in part is first kept beside it as
// "<name>.damaged".
#include "Source/WorkModes/TPriceAlertObj.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

struct TPriceAlertFileContent {
    // In line order, stopped, without ids (the model numbers them).
    std::vector<std::unique_ptr<TPriceAlertObj>> alerts;
    bool exists = false;   // a file of that name was there
    bool complete = true;  // every line was read
    QStringList problems;  // what was skipped, and why
};

TPriceAlertFileContent ReadPriceAlertText(const QByteArray &bytes);
TPriceAlertFileContent ReadPriceAlertFile(const QString &fileName);

// The file's bytes for these alerts, in this order.
QByteArray WritePriceAlertText(const std::vector<const TPriceAlertObj *> &alerts);
// Writes the bytes as the file. With keepDamaged the file there is first
// copied to "<name>.damaged" (nothing is written when that fails). False,
// with the reason in error, when the file was not replaced.
bool SavePriceAlertFile(const QString &fileName, const QByteArray &bytes, bool keepDamaged, QString *error);
