#include "Source/Core/Database/TSqlDialect.h"

#include <QSqlError>
#include <QSqlQuery>

TSqlDialect TSqlDialect::ForDriver(const QString &driverName)
{
    if (driverName.compare(QLatin1String("QPSQL"), Qt::CaseInsensitive) == 0)
        return TSqlDialect(PostgreSql);
    if (driverName.compare(QLatin1String("QSQLITE"), Qt::CaseInsensitive) == 0)
        return TSqlDialect(Sqlite);
    return TSqlDialect(SqlServer);
}

QString TSqlDialect::QuoteIdentifier(const QString &name) const
{
    const QStringList parts = name.split(QLatin1Char('.'));
    QStringList quoted;
    quoted.reserve(parts.size());
    for (QString part : parts) {
        if (m_kind == SqlServer)
            quoted << QLatin1Char('[') + part.replace(QLatin1String("]"), QLatin1String("]]")) + QLatin1Char(']');
        else
            quoted << QLatin1Char('"') + part.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
    }
    return quoted.join(QLatin1Char('.'));
}

QString TSqlDialect::TableExistsQuery() const
{
    switch (m_kind) {
    case SqlServer:
        return QStringLiteral("SELECT 1 FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_TYPE = 'BASE TABLE' AND TABLE_NAME = ?");
    case PostgreSql:
        return QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = ANY (current_schemas(false))"
                              " AND lower(table_name) = lower(?)");
    case Sqlite:
        break;
    }
    return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)");
}

bool TSqlDialect::TableExists(const QSqlDatabase &db, const QString &table) const
{
    QSqlQuery q(db);
    if (!q.prepare(TableExistsQuery()))
        return false;
    q.addBindValue(table);
    return q.exec() && q.next();
}

QString TSqlDialect::ColumnExistsQuery() const
{
    switch (m_kind) {
    case SqlServer:
        return QStringLiteral("SELECT o.[id] AS tid, o.[name] AS tname, c.[colid] AS cid, c.[name] AS cname"
                              " FROM syscolumns c INNER JOIN sysobjects o ON c.[id] = o.[id]"
                              " AND LTRIM(RTRIM(o.[name])) = LTRIM(RTRIM(?)) AND c.[name] = ?");
    case PostgreSql:
        return QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_schema = ANY (current_schemas(false))"
                              " AND lower(table_name) = lower(trim(?)) AND lower(column_name) = lower(?)");
    case Sqlite:
        break;
    }
    return QStringLiteral("SELECT 1 FROM pragma_table_info(trim(?)) WHERE lower(name) = lower(?)");
}

bool TSqlDialect::ColumnExists(const QSqlDatabase &db, const QString &table, const QString &column,
                               QString *error) const
{
    QSqlQuery q(db);
    if (!q.prepare(ColumnExistsQuery())) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    q.addBindValue(table);
    q.addBindValue(column);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return q.next();
}

QString TSqlDialect::ProcedureCall(const QString &procedure, int argumentCount) const
{
    QStringList marks;
    for (int i = 0; i < argumentCount; ++i)
        marks << QStringLiteral("?");
    switch (m_kind) {
    case SqlServer:
        return marks.isEmpty() ? QStringLiteral("EXEC ") + QuoteIdentifier(procedure)
                               : QStringLiteral("EXEC ") + QuoteIdentifier(procedure) + QLatin1Char(' ') +
                                     marks.join(QStringLiteral(", "));
    case PostgreSql:
        return QStringLiteral("SELECT * FROM ") + QuoteIdentifier(procedure) + QLatin1Char('(') +
               marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    case Sqlite:
        break;
    }
    return QString();
}
