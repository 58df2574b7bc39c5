#pragma once
// Text readings the sectioned edit needs: whole numbers, comma texts and
// date/time texts, the last read with the injectable format settings, never
// with the process locale.
#include "platform/FormatSettings.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <limits>
#include <stdexcept>

namespace knobtext {

// Raised when a text is not the number, date or time it should be.
class EConvertError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Decimal with an optional sign, or hexadecimal after "$" or "0x";
// surrounding blanks are allowed.
int StrToInt(const QString &text);
bool TryStrToInt(const QString &text, int &value);
qint64 StrToInt64(const QString &text);

// The comma text of a string list: items holding blanks, commas or quotes
// are quoted, with quotes doubled; reading splits at commas and blanks
// outside quotes.
QString ToCommaText(const QStringList &items);
QStringList FromCommaText(const QString &text);

// A date, a time, or a date followed by a time, in the order of the short
// date format with its date and time separators; two-digit years go through
// the century window. Raises EConvertError for anything else.
QDateTime StrToDateTime(const QString &text, const platform::FormatSettings &fs);
QTime StrToTime(const QString &text, const platform::FormatSettings &fs);

} // namespace knobtext
