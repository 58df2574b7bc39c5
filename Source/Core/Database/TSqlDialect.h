#pragma once
// The few places where the SQL texts of the program depend on the database
// product: quoting an identifier, asking the catalogue whether a table
// exists and calling a stored procedure. The broker database is SQL Server
// (reached through ODBC); PostgreSQL and SQLite serve test and stand-alone
// installations. Values never go into the generated text: every generated
// statement carries placeholders ("?") that the caller binds in order.
#include <QMetaType>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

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
    // count positional placeholders for a bound list, "?,?,?" with the
    // given separator (the same in every dialect); empty for 0.
    static QString Placeholders(qsizetype count, QLatin1String separator = QLatin1String(","));

    // One parameter of a procedure that answers through output parameters.
    struct ProcedureParameter {
        QString Name;                              // as the procedure declares it ("@CmsRate")
        QMetaType::Type Type = QMetaType::QString; // QString, Double, Int, LongLong, Bool, QDate, QTime
                                                   // or QDateTime
        bool Output = false;                       // input/output: bound in, read back
    };
    // The statement that calls such a procedure with one placeholder per
    // parameter, in order: "EXEC [proc] ?, ? OUTPUT" on SQL Server (the
    // output parameters bound in and out); on PostgreSQL
    // SELECT * FROM "proc"(CAST(? AS type), ...), a function whose INOUT
    // parameters come back as its one row. SQLite: empty.
    QString OutputProcedureCall(const QString &procedure, const QList<ProcedureParameter> &parameters) const;
    // Runs that call: values[i] goes to parameter i (a null of the
    // parameter's type where values is short or the value is invalid). On
    // success values holds one entry per parameter, the output parameters'
    // with what the procedure answered; on failure false, values untouched
    // and the driver's text in *error.
    bool CallProcedure(const QSqlDatabase &db, const QString &procedure,
                       const QList<ProcedureParameter> &parameters, QVariantList &values,
                       QString *error = nullptr) const;

    // A procedure call written as the broker database's scripts write it,
    // "exec proc :@First, :@Second": the procedure and the parameter names
    // (without ":"), in order. Qt's named binding does not take "@", so the
    // caller binds the values by position into ProcedureCall(Procedure,
    // Names.size()). False when the text is not such a call.
    struct NamedCall {
        QString Procedure;
        QStringList Names;
    };
    static bool ParseNamedCall(const QString &text, NamedCall &call);

private:
    Kind m_kind;
};
