/*
 * Writes and reads the fields of a text line in which a tag and its value are each closed by "|".
 * The DDSAdd functions append one such pair, so tag 5 with value 12 adds "5|12|", and the DDSRead
 * functions convert a single value already cut out of a line.
 */
#include "Source/Core/DDSLine.h"

#include "platform/FormatSettings.h"
#include "platform/CodePage.h"
#include "platform/NumberFormat.h"
#include "platform/NumberParse.h"

ECommandText::ECommandText(const QString &what, const QString &text)
    : std::invalid_argument(what.toStdString()), m_text(text)
{
}

// Reports the first offending character and returns a null string when there is none.
QString CommandTextFault(const QString &what, const QString &text)
{
    for (QChar c : text) {
        if (c == u'|')
            return QStringLiteral("%1 must not contain \"|\"").arg(what);
        if (c == u'\n' || c == u'\r')
            return QStringLiteral("%1 must not contain a line break").arg(what);
    }
    return QString();
}

void DDSAddInteger(QString &line, int tag, qint64 value)
{
    line += QString::number(tag);
    line += u'|';
    line += QString::number(value);
    line += u'|';
}

void DDSAddDouble(QString &line, int tag, double value)
{
    line += QString::number(tag);
    line += u'|';
    // Nine decimals are written whatever the value.
    line += platform::FormatFixed(value, 9, platform::DefaultFormatSettings());
    line += u'|';
}

// The check runs before the first append, so a refused text leaves the line as it was.
void DDSAddString(QString &line, int tag, const QString &text)
{
    // Only what splits a line is refused here: a carriage return read from a
    // server line is carried back unchanged.
    for (QChar c : text)
        if (c == u'|' || c == u'\n')
            throw ECommandText(CommandTextFault(QStringLiteral("The value of tag %1").arg(tag), text), text);
    line += QString::number(tag);
    line += u'|';
    line += text;
    line += u'|';
}

bool DDSReadInteger(QByteArrayView text, qint32 &value)
{
    return platform::TryStrToInt(text, value);
}

bool DDSReadDouble(QByteArrayView text, double &value)
{
    return platform::TryParseDouble(text, value);
}

// On failure value is left untouched.
bool DDSReadPrice(QByteArrayView text, TPrice &value)
{
    double v = 0;
    if (!platform::TryParseDouble(text, v))
        return false;
    value = v;
    return true;
}

void DDSReadText(QByteArrayView text, QString &value)
{
    value = platform::ToUnicode(text);
}
