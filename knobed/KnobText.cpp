/*
 * Reads whole numbers from text, int through the platform's parser and 64-bit through the local
 * ParseInt64, and turns a failed reading into an EConvertError unless the caller chose the Try
 * form.
 */
#include "knobed/KnobText.h"

#include "platform/IniFile.h"

namespace knobtext {

namespace {

[[noreturn]] void Fail(const QString &what, const QString &text)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the text itself stays
    // as it is.
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, what).toStdString());
}

// Writes out only on success. " -$1F " gives -31, while a bare "-", "$" or "0x" has no digits left
// and fails.
bool ParseInt64(const QString &text, qint64 &out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    int i = 0;
    bool negative = false;
    if (t[i] == u'-' || t[i] == u'+') {
        negative = t[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < t.size() && t[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= t.size())
        return false;
    qint64 value = 0;
    for (; i < t.size(); ++i) {
        const int digit = t[i].isDigit() ? t[i].unicode() - u'0'
                        : (base == 16 && t[i].toLower() >= u'a' && t[i].toLower() <= u'f') ? t[i].toLower().unicode() - u'a' + 10
                                                                                          : -1;
        // isDigit() also accepts digits of other scripts; their distance from '0' is larger than
        // any base here, so they are refused at this point.
        if (digit < 0 || digit >= base)
            return false;
        value = value * base + digit;
        // Testing after each digit keeps the next multiplication within 64 bits: at most 2^40 * 16
        // + 15.
        if (value > (qint64(1) << 40))
            return false;
    }
    out = negative ? -value : value;
    return true;
}

} // namespace

bool TryStrToInt(const QString &text, int &value)
{
    // Hexadecimal texts may name all 32 bits, as colours do.
    return platform::ParseDelphiInt(text, value);
}

int StrToInt(const QString &text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        Fail(QStringLiteral("integer value"), text);
    return value;
}

qint64 StrToInt64(const QString &text)
{
    qint64 v = 0;
    if (!ParseInt64(text, v))
        Fail(QStringLiteral("integer value"), text);
    return v;
}


} // namespace knobtext
