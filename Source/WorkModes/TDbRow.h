#pragma once
// Reading one row of a broker-database table the way the work-mode models
// need it: by column name (letter case ignored), null as 0, false or empty.
// A column that is missing or holds what is not a value of the asked kind
// throws std::runtime_error with a text for the log; the caller decides
// what a bad row means.
#include <QSqlRecord>
#include <QString>

namespace TDbRow {

QString Text(const QSqlRecord &row, const char *column);
int Integer(const QSqlRecord &row, const char *column);
double Number(const QSqlRecord &row, const char *column);
bool Boolean(const QSqlRecord &row, const char *column);

} // namespace TDbRow
