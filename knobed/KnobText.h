#pragma once
// Text readings the sectioned edit needs besides the platform's date and
// time readings: whole numbers. Comma texts are the platform's
// (platform/CommaText.h).
#include <QString>
#include <QStringList>
#include <limits>
#include <stdexcept>

namespace knobtext {

// Raised when a text is not the number, date, time or colour it should be.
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

} // namespace knobtext
