/*
 * Turns fields of a database row into texts, numbers and booleans. The readers share one lookup
 * that throws on an absent column, and answer a null with their default before looking at the
 * text. All but the text reader then parse it; what does not parse goes to a shared helper that
 * throws with the value, the kind and the column.
 */
#include "Source/WorkModes/TDbRow.h"

#include "platform/NumberParse.h"

#include <QVariant>

#include <stdexcept>
#include <string>

namespace TDbRow {

namespace {

QVariant Field(const QSqlRecord &row, const char *column)
{
    const int i = row.indexOf(QLatin1String(column));
    if (i < 0)
        throw std::runtime_error(std::string("Field '") + column + "' not found");
    return row.value(i);
}

[[noreturn]] void NotA(const char *kind, const QVariant &v, const char *column)
{
    throw std::runtime_error("'" + v.toString().toStdString() + "' is not a valid " + kind + " in field " + column);
}

} // namespace

QString Text(const QSqlRecord &row, const char *column)
{
    const QVariant v = Field(row, column);
    return v.isNull() ? QString() : v.toString();
}

int Integer(const QSqlRecord &row, const char *column)
{
    const QVariant v = Field(row, column);
    if (v.isNull())
        return 0;
    int n = 0;
    if (!platform::TryStrToIntFull(v.toString().trimmed().toLatin1(), n))
        NotA("integer", v, column);
    return n;
}

double Number(const QSqlRecord &row, const char *column)
{
    const QVariant v = Field(row, column);
    if (v.isNull())
        return 0;
    double d = 0;
    if (!platform::TryParseDouble(v.toString(), d))
        NotA("number", v, column);
    return d;
}

// Letter case and outer blanks are ignored: " T " is true, a blank text is false, and "2" throws.
bool Boolean(const QSqlRecord &row, const char *column)
{
    const QVariant v = Field(row, column);
    if (v.isNull())
        return false;
    const QString t = v.toString().trimmed().toLower();
    if (t == u"1" || t == u"true" || t == u"t" || t == u"y" || t == u"yes")
        return true;
    if (t == u"0" || t == u"false" || t == u"f" || t == u"n" || t == u"no" || t.isEmpty())
        return false;
    // NotA does not return, so no value is needed after it.
    NotA("boolean", v, column);
}

} // namespace TDbRow
