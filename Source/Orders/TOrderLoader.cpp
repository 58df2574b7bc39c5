/*
 * Turns rows of the order database into order, sub-order and trade records. A public loader builds
 * the SQL and a list of values in placeholder order; RunQuery opens, prepares, binds and executes;
 * the Load helpers then find the column positions once, fill one record per row through a column
 * table and move it to the sink. Nothing is kept between calls, and the connection is looked up
 * anew for each query. The number and order of the bound values must match the placeholders in the
 * text, so a filter and its BindList calls have to be changed together.
 */
#include "Source/Orders/TOrderLoader.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Core/Database/TSqlDialect.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Orders/TTolvDM.h"
#include "tolvlib/tolvLog.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {

const QString kAlias = QStringLiteral("tolvdata");

// Decides how FillRecord converts a column: Text through NumberOrText, Time through TimeText, and
// Status through the record's own RawStatus instead of updateField.
enum class TValueKind { Text, Time, Status };

// One column of a row and the tag it fills.
struct TMappedColumn
{
    const char *name;
    const char *tag;
    TValueKind kind = TValueKind::Text;
};

// Orders ("TOLVTrade_File"). "StatusFlags" is optional: it is read when the
// query returns it.
const TMappedColumn kOrderColumns[] = {
    {"Order_No", "6"}, {"Account", "10"}, {"Order_Type", "11"}, {"Symbol", "0"},
    {"Quantity", "4"}, {"Limit_Price", "3"}, {"User_No", "13"}, {"Hedge", "47"},
    {"Origin", "46"}, {"short_sell", "101"}, {"Fill", "34"}, {"instruction", "40"},
    {"instruction1", "489"}, {"price1", "41"}, {"price2", "42"}, {"price4", "494"},
    {"operatorflag", "400"}, {"DateTime_Modified", "33", TValueKind::Time},
    {"DateTime_Created", "501", TValueKind::Time}, {"reference", "74"}, {"Exchange", "20"},
    {"Original_no", "15"}, {"BasketID", "455"}, {"WaveID", "456"}, {"SystemRef", "457"},
    {"approvalID", "460"}, {"rejectID", "462"}, {"Message", "25"}, {"currency", "23"},
    {"CompSystemRef", "487"}, {"Status", "5", TValueKind::Status}, {"StatusFlags", "442"},
    {"Open_Close", "12"},
};

// Sub-orders ("Exch_File", with the order's side joined in). "remark" is
// optional.
const TMappedColumn kExchOrderColumns[] = {
    {"Order_No", "6"}, {"Exch_No", "7"}, {"Account", "10"}, {"Symbol", "0"},
    {"Quantity", "4"}, {"Price", "3"}, {"user_no", "13"}, {"Order_Type", "11"},
    {"Hedge", "47"}, {"Origin", "46"}, {"Shortsell", "101"},
    {"DateTime_Modified", "33", TValueKind::Time}, {"DateTime_Created", "501", TValueKind::Time},
    {"Exchange", "20"}, {"ExchangeDest", "78"}, {"remark", "25"}, {"Status", "5", TValueKind::Status},
};

// Trades ("Trans_File").
const TMappedColumn kTradeColumns[] = {
    {"Exch_No", "7"}, {"Tran_No", "8"}, {"Account", "10"}, {"Symbol", "0"},
    {"Quantity", "4"}, {"Trans_Price", "3"}, {"user_no", "13"}, {"Order_Type", "11"},
    {"Hedge", "47"}, {"Origin", "46"}, {"Shortsell", "101"}, {"Trade_Type", "43"},
    {"BrokerID", "45"}, {"exchange", "20"}, {"DateTime_Created", "33", TValueKind::Time},
    {"Status", "5", TValueKind::Status},
};

// Times are shown as the time of day only.
QString TimeText(const QVariant &value)
{
    // A full date and time is tried first, so "2024-03-05T09:30:15" gives "09:30:15". A pure time
    // value has no date and makes an invalid QDateTime, which is why toTime follows; what neither
    // can read is passed on as its raw text.
    const QDateTime when = value.toDateTime();
    if (when.isValid())
        return when.toString(QStringLiteral("hh:mm:ss"));
    const QTime time = value.toTime();
    if (time.isValid())
        return time.toString(QStringLiteral("hh:mm:ss"));
    return value.toString();
}

QString NumberOrText(const QVariant &value)
{
    // Floating columns come back as doubles; their shortest exact text keeps
    // "10.5" as "10.5" and 100 as "100".
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    // Trimming removes the padding of fixed-width text columns, which would otherwise become part
    // of the value.
    return value.toString().trimmed();
}

// The positions of a table's columns in one query's result, found once per
// query; -1 for a column the result lacks (the optional ones).
template <size_t N>
struct TColumnIndex
{
    // Runs parallel to the column table: at[i] belongs to columns[i]. The shared N lets the
    // compiler refuse an index made for a table of another length.
    int at[N];
};

template <size_t N>
TColumnIndex<N> IndexColumns(const QSqlRecord &record, const TMappedColumn (&columns)[N])
{
    TColumnIndex<N> index{};
    // QSqlRecord::indexOf ignores case, so "user_no" also finds "User_No". When a join returns a
    // name twice it answers the first one, which makes the order of the selected columns matter.
    for (size_t i = 0; i < N; ++i)
        index.at[i] = record.indexOf(QLatin1String(columns[i].name));
    return index;
}

// Fills a record (any class with updateField and the status mapping) from
// the current row. A null leaves the record's default.
template <class Record, size_t N>
void FillRecord(Record &record, const QSqlQuery &query, const TMappedColumn (&columns)[N],
                const TColumnIndex<N> &index)
{
    // Fields are set in the order of the column table, whatever order the query returns its
    // columns in.
    for (size_t i = 0; i < N; ++i) {
        const int at = index.at[i];
        if (at < 0)
            continue;
        const QVariant value = query.value(at);
        // Only a database null is skipped; an empty text is still handed to the record and
        // replaces its default.
        if (value.isNull())
            continue;
        switch (columns[i].kind) {
        case TValueKind::Text:
            record.updateField(QLatin1String(columns[i].tag), NumberOrText(value));
            break;
        case TValueKind::Time:
            record.updateField(QLatin1String(columns[i].tag), TimeText(value));
            break;
        case TValueKind::Status:
            // The database's status text goes through the record's RawStatus and is assigned
            // directly, so tag 5 of the column table is not used here.
            record.Status = record.RawStatus(value.toString().trimmed());
            break;
        }
    }
}

// A user or account list reaches a statement as one placeholder per entry
// with every entry bound (BindList), never as text. So the loaders need no
// FormatStringListAsQuotedString (each entry in single quotes, joined by
// ","; "''" when empty): such text quoted a name without escaping it, and a
// name holding a quote would have changed the statement. An empty list
// binds one empty text, which asks what "in ('')" asked.
//
// The placeholders of a list: "?" per entry, or one for the '' of an empty
// list.
QString Placeholders(const QStringList &entries)
{
    // Must yield as many placeholders as BindList appends values: three for three entries, and one
    // for an empty list. The explicit qsizetype gives both arguments of qMax the same type.
    return TSqlDialect::Placeholders(qMax<qsizetype>(1, entries.size()));
}

// Appends to what is already in values, so a list that a statement names several times needs one
// call per occurrence. Duplicate entries are kept, since Placeholders counts them too.
void BindList(QVariantList &values, const QStringList &entries)
{
    if (entries.isEmpty()) {
        values.append(QString());
        return;
    }
    for (const QString &entry : entries)
        values.append(entry);
}

// Runs one statement with its values bound in order and calls row for every
// row. False, logged, when there is no connection or the query fails.
template <class Row>
bool RunQuery(const QString &sql, const QVariantList &values, Row &&row)
{
    // Asked for on each run, so a database link installed later is used from the next query on.
    QSqlDatabase db = orderDatabase();
    if (!db.isValid() || !db.isOpen()) {
        tolvLogMsg(QStringLiteral("Order database: no open connection to \"%1\"; nothing loaded").arg(kAlias),
                   tolvLogError);
        return false;
    }
    QSqlQuery query(db);
    // Has to be set before the query is executed. It spares the driver from caching a large
    // result, and in return the row functions may only step ahead with next().
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        tolvLogMsg(QStringLiteral("Order database: ") + query.lastError().text(), tolvLogError);
        return false;
    }
    // Values are bound by position: the first one fills the first "?" in the text, and so on.
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (!query.exec()) {
        tolvLogMsg(QStringLiteral("Order database: ") + query.lastError().text(), tolvLogError);
        return false;
    }
    // Called once, also for an empty result, with the query standing before its first row. The
    // callee steps through the rows itself, which lets it look up the columns before the loop.
    row(query);
    return true;
}

// Record has to be named by the caller, as it cannot be deduced. An empty factory and one that
// returns null both lead to a plain Record, so the result is never null.
template <class Record, class Factory>
std::unique_ptr<Record> MakeRecord(const Factory &factory)
{
    if (factory)
        if (auto made = factory())
            return made;
    return std::make_unique<Record>();
}

void LoadOrders(const QString &sql, const QVariantList &values, const TOrderFactory &factory, const TOrderSink &sink)
{
    RunQuery(sql, values, [&](QSqlQuery &query) {
        // The positions hold for the whole result, so the search by name is paid once and not for
        // each row.
        const auto index = IndexColumns(query.record(), kOrderColumns);
        while (query.next()) {
            std::unique_ptr<TtolvOrder> order = MakeRecord<TtolvOrder>(factory);
            FillRecord(*order, query, kOrderColumns, index);
            // The move gives the record to the sink; without a sink, order still owns it and
            // deletes it at the end of the pass.
            if (sink)
                sink(std::move(order));
        }
    });
}

void LoadExchOrders(const QString &sql, const QVariantList &values, const TExchOrderFactory &factory,
                    const TExchOrderSink &sink, bool withTradeType = false)
{
    RunQuery(sql, values, [&](QSqlQuery &query) {
        const auto index = IndexColumns(query.record(), kExchOrderColumns);
        // trade_type is not in kExchOrderColumns, so it is looked up separately and only on
        // request; -1 switches the step below off for the ordinary loaders.
        const int tradeType = withTradeType ? query.record().indexOf(QStringLiteral("trade_type")) : -1;
        while (query.next()) {
            std::unique_ptr<TexchOrder> exch = MakeRecord<TexchOrder>(factory);
            FillRecord(*exch, query, kExchOrderColumns, index);
            if (tradeType >= 0 && !query.value(tradeType).isNull())
                exch->updateField(QStringLiteral("44"), NumberOrText(query.value(tradeType)));
            if (sink)
                sink(std::move(exch));
        }
    });
}

// The record class is a template parameter in place of a factory, so that plain and manual trades
// share the column table and the loop.
template <class Trade>
void LoadTradesAs(const QString &sql, const QVariantList &values,
                  const std::function<void(std::unique_ptr<Trade>)> &sink)
{
    RunQuery(sql, values, [&](QSqlQuery &query) {
        const auto index = IndexColumns(query.record(), kTradeColumns);
        while (query.next()) {
            auto trade = std::make_unique<Trade>();
            FillRecord(*trade, query, kTradeColumns, index);
            if (sink)
                sink(std::move(trade));
        }
    });
}

void LoadTrades(const QString &sql, const QVariantList &values, const TTradeSink &sink)
{
    LoadTradesAs<TtolvTrade>(sql, values, sink);
}

// Ends inside the where clause with a trailing space, so a further condition has to begin with
// "and". As an inner join it leaves out sub-orders whose order row does not exist.
const QString kExchJoin = QStringLiteral(
    "select e.*, o.Order_Type from Exch_File e, TOLVTrade_File o where e.Order_No = o.Order_No ");
// Goes last, after any added condition. It keeps the sub-orders of one order together, oldest
// first.
const QString kExchOrder = QStringLiteral("order by e.order_no, e.datetime_created ");

} // namespace

QSqlDatabase orderDatabase()
{
    if (TDatabaseLink::GetInstance())
        return TDatabaseLink::Database(kAlias);
    return TTolvDM::GetInstance()->GetDatabase(kAlias);
}

void orderLoadUserOrders(bool loadAll, const QStringList *users, const TOrderFactory &factory, const TOrderSink &sink)
{
    QString sql = QStringLiteral("select * from TOLVTrade_File ");
    QVariantList values;
    if (!loadAll) {
        if (!users)
            return;
        const QString list = Placeholders(*users);
        if (TRv7ApplicationProfile::GetInstance()->OrderUserByAcct) {
            // Continues "from TOLVTrade_File " and so gives that table the alias O. The condition
            // on C.user_no also drops orders without a customer row, since a null matches no
            // entry, even though the join itself would keep them.
            sql += QStringLiteral("O LEFT JOIN Customer_file C on C.Account = O.Account ");
            // One arg call replaces every %1, so the list stands three times in the text. For
            // users A and B that makes six placeholders, bound as A, B, A, B, A, B by the loop
            // below.
            sql += QStringLiteral("where (O.user_no in (%1) or O.runner in (%1)) and C.user_no in (%1) ").arg(list);
            for (int i = 0; i < 3; ++i)
                BindList(values, *users);
        } else {
            sql += QStringLiteral("where user_no in (%1) or runner in (%1) ").arg(list);
            // Two lists here, one for user_no and one for runner, hence two rounds of binding.
            for (int i = 0; i < 2; ++i)
                BindList(values, *users);
        }
    }
    sql += QStringLiteral("order by Order_No ");
    LoadOrders(sql, values, factory, sink);
}

void orderLoadUserExchOrders(bool loadAll, const QStringList *users, const TExchOrderFactory &factory,
                             const TExchOrderSink &sink)
{
    QString sql = kExchJoin;
    QVariantList values;
    if (!loadAll) {
        // Without a user table the filter matches nobody, as an empty one does.
        const QStringList none;
        // A reference, so the user list is not copied; none is a named variable because it has to
        // outlive this line.
        const QStringList &who = users ? *users : none;
        // The parentheses are needed: "and" binds tighter than "or", so without them a matching
        // runner would bypass the join condition and pair his orders with unrelated sub-orders.
        sql += QStringLiteral("and (e.user_no in (%1) or o.runner in (%1)) ").arg(Placeholders(who));
        for (int i = 0; i < 2; ++i)
            BindList(values, who);
    }
    sql += kExchOrder;
    LoadExchOrders(sql, values, factory, sink);
}

void orderLoadUserTrades(bool loadAll, const QStringList *users, const TTradeSink &sink)
{
    QString sql = QStringLiteral("select * from Trans_File ");
    QVariantList values;
    if (!loadAll) {
        const QStringList none;
        const QStringList &who = users ? *users : none;
        const QString list = Placeholders(who);
        sql += QStringLiteral("where user_no in (%1) ").arg(list);
        // The runner is taken from the order, so the trade is traced through its sub-order:
        // exch_no leads to Exch_File and order_no from there to TOLVTrade_File.
        sql += QStringLiteral(" OR exch_no IN (SELECT e.exch_no FROM exch_file e, TOLVTrade_file o "
                              "WHERE e.order_no = o.order_no AND o.runner IN (%1)) ")
                   .arg(list);
        // The first round fills the user_no list and the second the runner list, which is the
        // order they have in the text.
        for (int i = 0; i < 2; ++i)
            BindList(values, who);
    }
    sql += QStringLiteral("order by DateTime_Created ");
    LoadTrades(sql, values, sink);
}

void orderLoadAccountOrders(const QStringList &accounts, const TOrderFactory &factory, const TOrderSink &sink)
{
    QVariantList values;
    BindList(values, accounts);
    // The list occurs once in the text, so the single BindList above matches it.
    LoadOrders(QStringLiteral("select * from TOLVTrade_File where Account in (%1) order by Order_No ")
                   .arg(Placeholders(accounts)),
               values, factory, sink);
}

void orderLoadAccountOrders(const QString &account, const TOrderFactory &factory, const TOrderSink &sink)
{
    // The braces make a list of one value for the single "?"; an empty account is bound like any
    // other text.
    LoadOrders(QStringLiteral("select * from TOLVTrade_File where Account = ? order by Order_No "), {account},
               factory, sink);
}

void orderLoadAccountExchOrders(const QStringList &accounts, const TExchOrderFactory &factory,
                                const TExchOrderSink &sink)
{
    QVariantList values;
    BindList(values, accounts);
    // The filter sits between the join and the sort, and it tests the account of the sub-order
    // row, not that of the order.
    LoadExchOrders(kExchJoin + QStringLiteral("and e.Account in (%1) ").arg(Placeholders(accounts)) + kExchOrder,
                   values, factory, sink);
}

void orderLoadAccountExchOrders(const QString &account, const TExchOrderFactory &factory,
                                const TExchOrderSink &sink)
{
    LoadExchOrders(kExchJoin + QStringLiteral("and e.Account = ? ") + kExchOrder, {account}, factory, sink);
}

void orderLoadAccountTrades(const QStringList &accounts, const TTradeSink &sink)
{
    QVariantList values;
    BindList(values, accounts);
    LoadTrades(QStringLiteral("select * from Trans_File where Account in (%1) order by DateTime_Created ")
                   .arg(Placeholders(accounts)),
               values, sink);
}

void orderLoadAccountTrades(const QString &account, const TTradeSink &sink)
{
    LoadTrades(QStringLiteral("select * from Trans_File where Account = ? order by DateTime_Created "), {account},
               sink);
}

void orderLoadExchOrdersByOrderNum(const QString &orderNo, const TExchOrderFactory &factory,
                                   const TExchOrderSink &sink)
{
    // The brackets hold one placeholder, so "12,13" is compared as a single order number and not
    // as two.
    LoadExchOrders(kExchJoin + QStringLiteral("and o.Order_No in (?) ") + kExchOrder, {orderNo}, factory, sink);
}

void orderLoadTradesByOrderNum(const QString &orderNo, const TTradeSink &sink)
{
    // Trades are found through the sub-orders of the order. A subquery instead of a join returns
    // each trade once, however many sub-order rows share its exch_no.
    LoadTrades(QStringLiteral("select t.* from Trans_File t where t.exch_no in "
                              "(select e.exch_no from exch_file e where e.order_no = ?) "
                              "order by DateTime_Created "),
               {orderNo}, sink);
}

void orderLoadTradesByExchNum(const QString &exchNo, const TTradeSink &sink)
{
    LoadTrades(QStringLiteral("select t.* from Trans_File t where t.exch_no in (?) order by DateTime_Created "),
               {exchNo}, sink);
}

void orderLoadOrders(const TOrderFactory &factory, const TOrderSink &sink)
{
    LoadOrders(QStringLiteral("select * from TOLVTrade_File order by Order_No "), {}, factory, sink);
}

void orderLoadExchOrders(const TExchOrderFactory &factory, const TExchOrderSink &sink)
{
    LoadExchOrders(kExchJoin + kExchOrder, {}, factory, sink);
}

void orderLoadTrades(const TTradeSink &sink)
{
    LoadTrades(QStringLiteral("select * from Trans_File order by DateTime_Created "), {}, sink);
}

void orderLoadManuExches(const TExchOrderSink &sink)
{
    // The join with trans_file gives one row per manual trade: a sub-order with trades of types 1
    // and 2 reaches the sink twice, once with each type. Trades whose type is 0 or null are left
    // out. The final true makes LoadExchOrders read trade_type into tag 44.
    LoadExchOrders(QStringLiteral("select e.*, o.Order_Type, t.trade_type from Exch_File e, TOLVTrade_File o, "
                                  "trans_file t where e.Order_No = o.Order_No and t.exch_no = e.exch_no "
                                  "and t.trade_type <> 0 order by e.order_no, e.datetime_created "),
                   {}, TExchOrderFactory(), sink, true);
}

void orderLoadManuTrades(const TManuTradeSink &sink)
{
    // Trades without a sub-order row drop out through the join. The sub-order's exchange is
    // selected as well, for tag 20 in kTradeColumns.
    LoadTradesAs<TtolvSEHKManuTrade>(QStringLiteral("select trans_file.*, exch_file.exchange "
                                                    "from exch_file, trans_file where trans_file.trade_type <> 0 "
                                                    "and trans_file.exch_no = exch_file.exch_no "
                                                    "order by trans_file.DateTime_Created"),
                                     {}, sink);
}
