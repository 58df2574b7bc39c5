#pragma once
// A broker database that answers from the fuzz input: every statement a
// reader runs gets the next answer of a script, whatever the statement says,
// so the readers meet any columns, any value kinds, nulls, failures and
// output parameters. It looks like the broker's own database (the SQL Server
// dialect: procedures are called with "EXEC" and answer through their
// output parameters), which SQLite cannot stand in for.
//
// Script, one answer after another, each opened by a line "=" (a line "=!"
// makes that statement fail):
//   first line  the column names, "|"-separated
//   next lines  one row each, "|"-separated values
// A value "~" (or one missing) is null; "#text" an integer (the text when it
// is none), "%text" a real number (any the text reads as, infinities too),
// "@text" a date ("yyyy-MM-dd") or a date and time (ISO), "?0"/"?1" a
// boolean; anything else is text. Statements past the last answer get no
// columns and no rows. The output parameters of a call take the first row's
// values by position.
#include "Source/Core/Database/TDatabaseLink.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzConfig.h"
#include "tolvlib/tolvLog.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace fuzz {

struct DbAnswer {
    bool Fails = false;
    QStringList Columns;
    std::vector<QVariantList> Rows;
};

struct DbScript {
    std::vector<DbAnswer> Answers;
    size_t Next = 0;
    QStringList Statements; // as executed, in order

    static QVariant Value(const QByteArray &piece)
    {
        if (piece == "~")
            return QVariant(QMetaType::fromType<QString>());
        const QString rest = QString::fromUtf8(piece.mid(1));
        switch (piece.isEmpty() ? '\0' : piece.at(0)) {
        case '#': {
            bool ok = false;
            const qlonglong n = rest.toLongLong(&ok);
            return ok ? QVariant(n) : QVariant(rest);
        }
        case '%':
            return QVariant(rest.toDouble());
        case '@': {
            const QDate date = QDate::fromString(rest, Qt::ISODate);
            return date.isValid() ? QVariant(date) : QVariant(QDateTime::fromString(rest, Qt::ISODate));
        }
        case '?':
            return QVariant(rest == u"1");
        default:
            return QVariant(QString::fromUtf8(piece));
        }
    }

    // Reads the script; at most maxAnswers answers of at most maxRows rows.
    void Load(const QByteArray &text, size_t maxAnswers = 16, size_t maxRows = 64)
    {
        Answers.clear();
        Next = 0;
        Statements.clear();
        DbAnswer *open = nullptr;
        bool header = false;
        for (const QByteArray &line : text.split('\n')) {
            if (line.startsWith('=')) {
                if (Answers.size() >= maxAnswers) {
                    open = nullptr;
                    continue;
                }
                Answers.emplace_back();
                open = &Answers.back();
                open->Fails = line.startsWith("=!");
                header = true;
                continue;
            }
            if (!open)
                continue;
            if (header) {
                header = false;
                if (!line.isEmpty())
                    for (const QByteArray &name : line.split('|'))
                        open->Columns << QString::fromUtf8(name);
                continue;
            }
            if (open->Rows.size() >= maxRows)
                continue;
            QVariantList row;
            const QList<QByteArray> pieces = line.split('|');
            for (qsizetype i = 0; i < open->Columns.size(); ++i)
                row << (i < pieces.size() ? Value(pieces[i]) : QVariant(QMetaType::fromType<QString>()));
            open->Rows.push_back(row);
        }
    }

    const DbAnswer &Take(const QString &statement)
    {
        static const DbAnswer none;
        Statements << statement;
        return Next < Answers.size() ? Answers[Next++] : none;
    }

    static DbScript &Instance()
    {
        static DbScript script;
        return script;
    }
};

class ScriptResult : public QSqlResult
{
public:
    explicit ScriptResult(const QSqlDriver *driver) : QSqlResult(driver) {}

protected:
    bool prepare(const QString &query) override
    {
        setQuery(query);
        return true;
    }
    bool exec() override { return Answer(executedQuery().isEmpty() ? lastQuery() : executedQuery()); }
    bool reset(const QString &query) override
    {
        setQuery(query);
        return Answer(query);
    }
    QVariant data(int i) override
    {
        const QVariantList &row = m_answer.Rows.at(size_t(at()));
        return i >= 0 && i < row.size() ? row.at(i) : QVariant();
    }
    bool isNull(int i) override { return data(i).isNull(); }
    bool fetch(int i) override
    {
        if (i < 0 || size_t(i) >= m_answer.Rows.size())
            return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(int(m_answer.Rows.size()) - 1); }
    int size() override { return int(m_answer.Rows.size()); }
    int numRowsAffected() override { return 0; }
    QSqlRecord record() const override
    {
        QSqlRecord r;
        for (qsizetype i = 0; i < m_answer.Columns.size(); ++i) {
            QMetaType type = QMetaType::fromType<QString>();
            for (const QVariantList &row : m_answer.Rows)
                if (!row.at(i).isNull()) {
                    type = row.at(i).metaType();
                    break;
                }
            r.append(QSqlField(m_answer.Columns.at(i), type));
        }
        return r;
    }

private:
    bool Answer(const QString &statement)
    {
        m_answer = DbScript::Instance().Take(statement);
        setAt(QSql::BeforeFirstRow);
        if (m_answer.Fails) {
            m_answer = DbAnswer();
            setLastError(QSqlError(QStringLiteral("fuzz"), QStringLiteral("statement refused"),
                                   QSqlError::StatementError));
            setActive(false);
            return false;
        }
        for (int i = 0; i < boundValueCount(); ++i)
            if ((bindValueType(i) & QSql::Out) && !m_answer.Rows.empty() && i < m_answer.Rows.front().size())
                bindValue(i, m_answer.Rows.front().at(i), bindValueType(i));
        setSelect(true);
        setActive(true);
        return true;
    }

    DbAnswer m_answer;
};

class ScriptDriver : public QSqlDriver
{
public:
    bool hasFeature(DriverFeature feature) const override
    {
        return feature == PreparedQueries || feature == PositionalPlaceholders || feature == QuerySize;
    }
    bool open(const QString &, const QString &, const QString &, const QString &, int, const QString &) override
    {
        setOpen(true);
        setOpenError(false);
        return true;
    }
    void close() override { setOpen(false); }
    QSqlResult *createResult() const override { return new ScriptResult(this); }
};

// The broker database of every alias: the scripted one, opened once. The
// link stays installed for the whole run.
inline void UseScriptDatabase()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    static const QString name = QStringLiteral("fuzz_scripted");
    QSqlDatabase db = QSqlDatabase::addDatabase(new ScriptDriver, name);
    FUZZ_CHECK(db.open());
    static struct Link : TDatabaseLink {
        QSqlDatabase GetDatabase(const QString &) override { return QSqlDatabase::database(name, false); }
    } link;
    TDatabaseLink::SetInstance(&link);
}

// Once per run: the application object, a DB-Mode configuration, the
// scripted database and no log output (the readers log every bad answer).
inline void StartDbMode()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    EnsureApp();
    UseConfiguration("[CLIENT APP]\nConnectionMode=D\n");
    UseScriptDatabase();
    tolvLogSetSink([](const QString &, tolvLogLevel) {});
}

} // namespace fuzz
