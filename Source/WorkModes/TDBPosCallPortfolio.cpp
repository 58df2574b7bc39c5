/*
 * Fills two position lists from the broker database, one keyed by account for a chosen symbol and
 * one keyed by symbol for a chosen account. Choosing one empties the other, runs its query and
 * then announces its own list. Both queries go through one helper that binds the values in order
 * and hands each row to a lambda, which turns it into a position and adds it. The lambda writes
 * straight into the list, so a query that fails partway is followed by a clear and no half-read
 * list is announced.
 */
#include "Source/WorkModes/TDBPosCallPortfolio.h"

#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Core/Database/TSqlDialect.h"
#include "Source/WorkModes/TDbRow.h"
#include "tolvlib/tolvLog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <exception>

namespace {

void LogFailure(const QString &what, const QString &text)
{
    tolvLogMsg(QStringLiteral("Position calls: cannot read %1: %2").arg(what, text), tolvLogError);
}

QString TextOf(const QSqlRecord &row, const char *column)
{
    return TDbRow::Text(row, column).trimmed();
}

// A null quantity (no row of that day) is no number: 0.
QString QuantityOf(const QSqlRecord &row, const char *column)
{
    // The text is passed on as read, untrimmed and unconverted; SetQuantities gets a null as an
    // empty text.
    return TDbRow::Text(row, column);
}

// Runs the statement with the values bound in order and hands every row
// over; false, logged, when the connection or the statement fails or a row
// lacks a column.
template <class Row>
bool Read(const QString &alias, const QString &statement, const QVariantList &values, const QString &what, Row &&row)
{
    const QSqlDatabase db = TDatabaseLink::Database(alias);
    if (!db.isValid() || !db.isOpen()) {
        LogFailure(what, QStringLiteral("no connection to ") + alias);
        return false;
    }
    QSqlQuery q(db);
    // Rows are visited once, front to back, so they need not be cached; the setting has to come
    // before the query is executed.
    q.setForwardOnly(true);
    if (!q.prepare(statement)) {
        LogFailure(what, q.lastError().text());
        return false;
    }
    for (const QVariant &value : values)
        q.addBindValue(value);
    if (!q.exec()) {
        LogFailure(what, q.lastError().text());
        return false;
    }
    // TDbRow throws when a column is missing; caught here, the exception becomes a logged failure
    // and does not reach the caller.
    try {
        while (q.next())
            row(q.record());
    } catch (const std::exception &e) {
        LogFailure(what, QString::fromUtf8(e.what()));
        return false;
    }
    // next() returns false at the end of the rows and also when a fetch fails; the last error
    // tells the two apart.
    if (q.lastError().isValid()) {
        LogFailure(what, q.lastError().text());
        return false;
    }
    return true;
}

} // namespace

TDBPosCallPortfolio::TDBPosCallPortfolio() = default;

TDBPosCallPortfolio::~TDBPosCallPortfolio() = default;

void TDBPosCallPortfolio::setSymbol(const QString &symbol)
{
    TPosCallPortfolio::setSymbol(symbol);
    m_acctList.Clear();
    QueryPosBySymbol(symbol, LoginUsers());
    AnnounceList(m_symList);
}

void TDBPosCallPortfolio::setAccount(const QString &account)
{
    TPosCallPortfolio::setAccount(account);
    m_symList.Clear();
    QueryPosByAccount(account);
    AnnounceList(m_acctList);
}

void TDBPosCallPortfolio::QueryPosBySymbol(const QString &symbol, const QStringList &users)
{
    m_symList.Clear();
    QVariantList values;
    // No users would leave "in ()", which is no SQL: one '' matches nobody.
    if (users.isEmpty())
        values << QString();
    for (const QString &user : users)
        values << user;
    // The placeholders are counted before the symbol is appended: with two users the list gets two
    // marks, and four values are bound, the users first and then the symbol for each of the two
    // comparisons.
    const QString statement = SymbolStatement.arg(TSqlDialect::Placeholders(values.size()));
    values << symbol << symbol;
    const bool ok = Read(DatabaseAlias, statement, values, QStringLiteral("the positions in ") + symbol,
                         [this](const QSqlRecord &row) {
                             const QString account = TextOf(row, "Account");
                             std::unique_ptr<TPositionCallData> data = NewSymModeData();
                             data->Account = account;
                             data->setSymbol(TextOf(row, "Symbol"));
                             data->User = TextOf(row, "user_no");
                             data->SetQuantities(QuantityOf(row, "CurrentLong"), QuantityOf(row, "CurrentShort"),
                                                 QuantityOf(row, "BODLong"), QuantityOf(row, "BODShort"));
                             m_symList.Add(account, std::move(data));
                         });
    if (!ok)
        m_symList.Clear();
}

// The default statement starts from the current positions (a left join), so unlike symbol mode it
// does not list a position held only at the beginning of the day.
void TDBPosCallPortfolio::QueryPosByAccount(const QString &account)
{
    m_acctList.Clear();
    const bool ok = Read(DatabaseAlias, AccountStatement, {account}, QStringLiteral("the positions of ") + account,
                         [this](const QSqlRecord &row) {
                             const QString symbol = TextOf(row, "Symbol");
                             std::unique_ptr<TPositionCallData> data = NewAcctModeData();
                             data->Account = TextOf(row, "Account");
                             data->setSymbol(symbol);
                             data->User = TextOf(row, "user_no");
                             data->SetQuantities(QuantityOf(row, "CurrentLong"), QuantityOf(row, "CurrentShort"),
                                                 QuantityOf(row, "BODLong"), QuantityOf(row, "BODShort"));
                             m_acctList.Add(symbol, std::move(data));
                         });
    if (!ok)
        m_acctList.Clear();
}
