#pragma once
// The SQL scripts of tests/support/sql, run on any open connection: the
// tests run them in their own schema, the broker simulator's demo site in
// the demo's order database, so both read one copy of each table.
#include <QSqlDatabase>
#include <QString>

namespace testsupport {

// The full path of a script of tests/support/sql by file name ("orderdb.sql").
QString SqlScriptPath(const QString &name);

// Runs the script's statements (separated by ";", "--" comment lines
// skipped) on db, stopping at the first that fails; then *error names the
// statement (or the file) and says why.
bool RunSqlScript(QSqlDatabase db, const QString &name, QString *error = nullptr);

} // namespace testsupport
