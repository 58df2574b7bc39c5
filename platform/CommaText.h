#pragma once
// The comma text of a string list, as the GUI class library's string lists
// write and read it: items holding blanks, commas or quotes (and empty
// items) are quoted, with quotes doubled; reading splits at commas and at
// blanks outside quotes.
#include <QString>
#include <QStringList>

namespace platform {

QString ToCommaText(const QStringList &items);
QStringList FromCommaText(const QString &text);

// The value of a "name=value" list, as the GUI class library's string lists
// look it up: the text after the first "=" of the first item of that name,
// names compared without regard to case; empty when none is named so.
QString ValueOfName(const QStringList &items, QStringView name);

} // namespace platform
