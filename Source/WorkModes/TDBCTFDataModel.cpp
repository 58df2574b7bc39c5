/*
 * Fills the base model's brokers from tradefeed_file with one parameterised query. LoadAllData
 * empties the brokers, cleans the two filter lists, has Statement build the SQL for their sizes,
 * binds the values and turns each row into a trade through TradeOf. A missing column or an
 * unusable quantity throws and drops the whole load. Success and the handled failures alike end in
 * Finish, so listeners are told either way.
 */
#include "Source/WorkModes/TDBCTFDataModel.h"

#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Core/Database/TSqlDialect.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/WorkModes/TDbRow.h"
#include "tolvlib/tolvLog.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <cmath>
#include <exception>

namespace {

const QString kHead = QStringLiteral("select tran_no, symbol, quantity, trans_price, status,order_type, account, "
                                     "datetime_created, brokerid, exch_dest");
const QString kOrder = QStringLiteral(" ORDER BY exch_dest asc, datetime_created desc");

void LogFailure(const QString &text)
{
    tolvLogMsg(QStringLiteral("Turnover: cannot read tradefeed_file: ") + text, tolvLogError);
}

// A list of blanks only comes back empty and so means no filter; " A ", "" and "B" give "A" and
// "B". The placeholder counts must be taken from this result, not from the raw list.
QStringList NonEmpty(const QStringList &items)
{
    QStringList kept;
    for (const QString &item : items)
        if (!item.trimmed().isEmpty())
            kept << item.trimmed();
    return kept;
}

// The time of day the trade was made, as "hh:mm".
QString TimeOf(const QSqlRecord &row)
{
    // QSqlRecord compares field names without regard to case, so this finds datetime_created from
    // the select.
    const int i = row.indexOf(QStringLiteral("Datetime_created"));
    if (i < 0)
        throw std::runtime_error("Field 'Datetime_created' not found");
    const QVariant value = row.value(i);
    // A null or unreadable time becomes 00:00 instead of failing the load, as the time plays no
    // part in the turnover.
    if (value.isNull())
        return QStringLiteral("00:00");
    QDateTime at = value.toDateTime();
    if (!at.isValid())
        at = QDateTime::fromString(value.toString().trimmed(), Qt::ISODate);
    return at.isValid() ? at.time().toString(QStringLiteral("hh:mm")) : QStringLiteral("00:00");
}

// The quantity rounded to a whole number of the trade's 64 bits; a number
// past them is no quantity (rounding it would give any value, even one of
// the other sign).
qint64 QuantityOf(const QSqlRecord &row)
{
    const double quantity = TDbRow::Number(row, "Quantity");
    // Written as a negated comparison so that NaN, for which every such comparison is false, is
    // refused too. The bound is 2^63; below it llround is well defined and rounds halves away from
    // zero, 2.5 to 3 and -2.5 to -3.
    if (!(std::fabs(quantity) < 9223372036854775808.0))
        throw std::runtime_error(
            QStringLiteral("'%1' is not a quantity in field Quantity").arg(quantity).toStdString());
    return std::llround(quantity);
}

std::unique_ptr<TtolvTrade> TradeOf(const QSqlRecord &row)
{
    auto trade = std::make_unique<TtolvTrade>();
    trade->TradeNo = TDbRow::Text(row, "Tran_No").trimmed();
    trade->Symbol = TDbRow::Text(row, "Symbol").trimmed();
    trade->FillQty = QuantityOf(row);
    trade->FillPrice = TDbRow::Number(row, "Trans_Price");
    trade->Status = TDbRow::Integer(row, "Status");
    // The order type becomes the side, by which the broker picks Value0 or Value1; a trade with
    // another value is loaded but adds to neither.
    trade->Side = decltype(trade->Side)(TDbRow::Integer(row, "Order_Type"));
    trade->Account = TDbRow::Text(row, "Account").trimmed();
    trade->ExeTime = TimeOf(row);
    trade->Exch = TDbRow::Text(row, "Exch_Dest").trimmed();
    return trade;
}

} // namespace

TDBCTFDataModel::TDBCTFDataModel() = default;

TDBCTFDataModel::~TDBCTFDataModel() = default;

// Takes only the list sizes, since values are bound later. With two exchanges and one account the
// text has four placeholders: the status, one account, then two exchanges.
QString TDBCTFDataModel::Statement(qsizetype exchangeCount, qsizetype accountCount)
{
    if (exchangeCount == 0 && accountCount == 0)
        return kHead + QStringLiteral("  from tradefeed_file where status = ?") + kOrder;
    QString sql = kHead + QStringLiteral(" from tradefeed_file where status = ?");
    if (accountCount > 0)
        sql += QStringLiteral("  and account not in ( ") + TSqlDialect::Placeholders(accountCount) + u')';
    if (exchangeCount > 0)
        sql += QStringLiteral("  and exch_dest in ( ") + TSqlDialect::Placeholders(exchangeCount) + u')';
    return sql + kOrder;
}

void TDBCTFDataModel::LoadAllData(const QStringList &exchangeList, const QStringList &accountList)
{
    ClearBrokers();
    const QStringList exchanges = NonEmpty(exchangeList);
    const QStringList accounts = NonEmpty(accountList);

    const QSqlDatabase db = TDatabaseLink::Database(DatabaseAlias);
    if (!db.isValid() || !db.isOpen()) {
        LogFailure(QStringLiteral("no connection to ") + DatabaseAlias);
        // With no brokers left this sets the totals to 0, so figures of the previous load do not
        // stay on show.
        Finish();
        return;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(Statement(exchanges.size(), accounts.size()))) {
        LogFailure(q.lastError().text());
        Finish();
        return;
    }
    // Binding is by position: status, accounts, exchanges, the order in which Statement writes
    // them and not that of the parameters.
    q.addBindValue(DoneStatus);
    for (const QString &account : accounts)
        q.addBindValue(account);
    for (const QString &exchange : exchanges)
        q.addBindValue(exchange);
    if (!q.exec()) {
        LogFailure(q.lastError().text());
        Finish();
        return;
    }
    try {
        while (q.next())
            AddTrade(TradeOf(q.record()));
        // next() returns false at the end of the rows and also on a read error; only lastError
        // tells a full result from a broken one.
        if (q.lastError().isValid())
            throw std::runtime_error(q.lastError().text().toStdString());
    } catch (const std::exception &e) {
        // Half a day's trades would show a wrong turnover: none is shown.
        LogFailure(QString::fromUtf8(e.what()));
        ClearBrokers();
    }
    Finish();
}
