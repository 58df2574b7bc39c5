#pragma once
// The few places where the SQL texts of the program depend on the database
// product: quoting an identifier, asking the catalogue whether a table
// exists and calling a stored procedure. The broker database is SQL Server
// (reached through ODBC); PostgreSQL and SQLite serve test and stand-alone
// installations. Values never go into the generated text: every generated
// statement carries placeholders ("?") that the caller binds in order.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class TSqlDialect
{
public:
    enum Kind { SqlServer, PostgreSql, Sqlite };

    explicit TSqlDialect(Kind kind = SqlServer) : m_kind(kind) {}
    // By Qt driver name: "QPSQL" PostgreSQL, "QSQLITE" SQLite, anything else
    // (ODBC) SQL Server.
    static TSqlDialect ForDriver(const QString &driverName);
    static TSqlDialect ForDatabase(const QSqlDatabase &db) { return ForDriver(db.driverName()); }

    Kind GetKind() const { return m_kind; }

    // One identifier, or a dotted name part by part ("dbo.User_File"):
    // [name] with "]" doubled on SQL Server, "name" with '"' doubled
    // elsewhere. Whatever the text holds, it stays one name.
    QString QuoteIdentifier(const QString &name) const;

    // A query with one placeholder, the table name, that answers a row when
    // the table exists (in the current schema search path; letter case
    // ignored as the broker database ignores it).
    QString TableExistsQuery() const;
    // Runs TableExistsQuery on the connection; false also on an error.
    bool TableExists(const QSqlDatabase &db, const QString &table) const;

    // A query with two placeholders, the table and the column name, that
    // answers a row when the table has that column: the catalogue views on
    // SQL Server (sysobjects, syscolumns), the information schema on
    // PostgreSQL, the table's column list on SQLite.
    QString ColumnExistsQuery() const;
    // Runs ColumnExistsQuery; false on an error too, with its text in *error.
    bool ColumnExists(const QSqlDatabase &db, const QString &table, const QString &column,
                      QString *error = nullptr) const;

    // The statement that calls a stored procedure with argumentCount
    // placeholders and returns its rows: "EXEC [proc] ?, ?" on SQL Server,
    // SELECT * FROM "proc"(?, ?) on PostgreSQL (a set-returning function).
    // SQLite has no stored procedures: empty.
    QString ProcedureCall(const QString &procedure, int argumentCount) const;

private:
    Kind m_kind;
};
