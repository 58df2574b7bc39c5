/*
 * Hides the differences between SQL Server, PostgreSQL and SQLite behind one object chosen from
 * the Qt driver name. It quotes names, builds catalogue queries and procedure calls, and can run
 * them on a given connection. CallProcedure builds its text with OutputProcedureCall and then
 * collects output values in the way the database returns them. ParseNamedCall stands apart: it
 * takes a written exec statement to pieces without touching a database.
 */
#include "Source/Core/Database/TSqlDialect.h"

#include <QSqlError>
#include <QSqlQuery>

TSqlDialect TSqlDialect::ForDriver(const QString &driverName)
{
    if (driverName.compare(QLatin1String("QPSQL"), Qt::CaseInsensitive) == 0)
        return TSqlDialect(PostgreSql);
    if (driverName.compare(QLatin1String("QSQLITE"), Qt::CaseInsensitive) == 0)
        return TSqlDialect(Sqlite);
    // Any other driver name, an empty one included, is taken as SQL Server.
    return TSqlDialect(SqlServer);
}

// Splits at dots and quotes each part, doubling the closing quote character inside it. For SQL
// Server dbo.a]b becomes [dbo].[a]]b]. A dot always separates, so a single name containing one
// cannot be expressed. PostgreSQL matches quoted names by exact letter case.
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
        // current_schemas(false) limits the search to schemas on the search path, leaving out the
        // implicit system ones.
        return QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_schema = ANY (current_schemas(false))"
                              " AND lower(table_name) = lower(?)");
    case Sqlite:
        break;
    }
    return QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND lower(name) = lower(?)");
}

// A query that cannot be prepared or run also gives false, so false alone does not prove that the
// table is absent.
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

// To tell the two meanings of false apart, look at error: it is written when the statement fails
// and left untouched when the column is simply not there.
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

// Three marks with ", " give "?, ?, ?"; a count of zero gives empty text, which ProcedureCall uses
// to leave out the argument part.
QString TSqlDialect::Placeholders(qsizetype count, QLatin1String separator)
{
    QString text;
    text.reserve(count * (1 + separator.size()));
    for (qsizetype i = 0; i < count; ++i) {
        if (i)
            text += separator;
        text += QLatin1Char('?');
    }
    return text;
}

QString TSqlDialect::ProcedureCall(const QString &procedure, int argumentCount) const
{
    const QString marks = Placeholders(argumentCount, QLatin1String(", "));
    switch (m_kind) {
    case SqlServer:
        return marks.isEmpty() ? QStringLiteral("EXEC ") + QuoteIdentifier(procedure)
                               : QStringLiteral("EXEC ") + QuoteIdentifier(procedure) + QLatin1Char(' ') + marks;
    case PostgreSql:
        return QStringLiteral("SELECT * FROM ") + QuoteIdentifier(procedure) + QLatin1Char('(') + marks +
               QLatin1Char(')');
    case Sqlite:
        break;
    }
    return QString();
}

namespace {

// Names the type for the CAST around each placeholder, which PostgreSQL needs to pick the function
// by its argument types. Types not listed go as text.
QString PostgreSqlType(QMetaType::Type type)
{
    switch (type) {
    case QMetaType::Double:
        return QStringLiteral("float8");
    case QMetaType::Int:
        return QStringLiteral("integer");
    case QMetaType::LongLong:
        return QStringLiteral("bigint");
    case QMetaType::Bool:
        return QStringLiteral("boolean");
    case QMetaType::QDate:
        return QStringLiteral("date");
    case QMetaType::QTime:
        return QStringLiteral("time");
    case QMetaType::QDateTime:
        return QStringLiteral("timestamp");
    default:
        return QStringLiteral("text");
    }
}

} // namespace

// For an Int input and a Double output, SQL Server gets EXEC [p] ?, ? OUTPUT and PostgreSQL gets
// SELECT * FROM "p"(CAST(? AS integer), CAST(? AS float8)). SQLite gets a null string, which
// CallProcedure reports as an error.
QString TSqlDialect::OutputProcedureCall(const QString &procedure, const QList<ProcedureParameter> &parameters) const
{
    QStringList marks;
    switch (m_kind) {
    case SqlServer:
        for (const ProcedureParameter &p : parameters)
            marks << (p.Output ? QStringLiteral("? OUTPUT") : QStringLiteral("?"));
        return marks.isEmpty() ? QStringLiteral("EXEC ") + QuoteIdentifier(procedure)
                               : QStringLiteral("EXEC ") + QuoteIdentifier(procedure) + QLatin1Char(' ') +
                                     marks.join(QStringLiteral(", "));
    case PostgreSql:
        for (const ProcedureParameter &p : parameters)
            marks << QStringLiteral("CAST(? AS ") + PostgreSqlType(p.Type) + QLatin1Char(')');
        return QStringLiteral("SELECT * FROM ") + QuoteIdentifier(procedure) + QLatin1Char('(') +
               marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    case Sqlite:
        break;
    }
    return QString();
}

// values carries the inputs in and the results out, one entry per parameter in the same order. On
// failure it keeps its old content and error, if given, receives the reason.
bool TSqlDialect::CallProcedure(const QSqlDatabase &db, const QString &procedure,
                                const QList<ProcedureParameter> &parameters, QVariantList &values,
                                QString *error) const
{
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    const QString sql = OutputProcedureCall(procedure, parameters);
    if (sql.isEmpty())
        return fail(QStringLiteral("The database has no stored procedures"));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return fail(q.lastError().text());
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const ProcedureParameter &p = parameters.at(i);
        QVariant value = i < values.size() ? values.at(i) : QVariant();
        // A missing input is bound as a null of the declared type, so the driver still learns the
        // type.
        if (!value.isValid())
            value = QVariant(QMetaType(p.Type));
        // Only SQL Server hands output parameters back through the binding.
        const QSql::ParamType direction = p.Output && m_kind == SqlServer ? QSql::InOut : QSql::In;
        q.bindValue(int(i), value, direction);
    }
    if (!q.exec())
        return fail(q.lastError().text());
    QVariantList answered;
    answered.reserve(parameters.size());
    if (m_kind == SqlServer) {
        for (qsizetype i = 0; i < parameters.size(); ++i)
            answered << q.boundValue(int(i));
    } else {
        // A query can succeed without a row and without an error text, hence the message of its
        // own.
        if (!q.next())
            return fail(q.lastError().isValid() ? q.lastError().text()
                                                : QStringLiteral("The procedure answered no row"));
        // Counts output parameters only, as the row holds no column for plain inputs. With input,
        // output, input, output, columns 0 and 1 go to positions 1 and 3.
        int column = 0;
        for (qsizetype i = 0; i < parameters.size(); ++i) {
            const ProcedureParameter &p = parameters.at(i);
            if (p.Output)
                answered << q.value(column++);
            else
                answered << (i < values.size() ? values.at(i) : QVariant());
        }
    }
    values = answered;
    return true;
}

// Accepts exec, a procedure name and an optional comma list of :names. "EXEC dbo.Save :id, :name"
// yields dbo.Save with id and name. Anything else returns false and leaves call unchanged, since
// the result is built in a local copy.
bool TSqlDialect::ParseNamedCall(const QString &text, NamedCall &call)
{
    const QString t = text.trimmed();
    static const QLatin1String exec("exec");
    // The size test must come before at(), and the required space keeps "execute p" from passing
    // as exec.
    if (!t.startsWith(exec, Qt::CaseInsensitive) || t.size() <= exec.size() || !t.at(exec.size()).isSpace())
        return false;
    const QString rest = t.mid(exec.size()).trimmed();
    qsizetype end = 0;
    while (end < rest.size() && !rest.at(end).isSpace() && rest.at(end) != u',')
        ++end;
    NamedCall parsed;
    parsed.Procedure = rest.left(end);
    if (parsed.Procedure.isEmpty() || parsed.Procedure.startsWith(u':'))
        return false;
    const QString arguments = rest.mid(end).trimmed();
    if (!arguments.isEmpty()) {
        for (const QString &part : arguments.split(u',')) {
            const QString name = part.trimmed();
            // An empty part, as left by a trailing comma, fails here too.
            if (name.size() < 2 || name.at(0) != u':')
                return false;
            const QString bare = name.mid(1);
            // A space is not allowed inside a name, so ":a :b" without a comma is refused.
            for (const QChar c : bare)
                if (!(c.isLetterOrNumber() || c == u'_' || c == u'@'))
                    return false;
            parsed.Names << bare;
        }
    }
    call = parsed;
    return true;
}
