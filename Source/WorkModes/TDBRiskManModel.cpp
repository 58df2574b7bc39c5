/*
 * Reads risk parameters and closing dates from the database on first request and keeps the results
 * in the base class's records. A record's state drives this: null means not read yet, and a
 * completed read turns it to false (nothing found) or true (value set), after which it is not read
 * again while that state lasts. A closing date takes two steps: the close-position parameter gives
 * a number of days, and a procedure then gets the product's last date with those days and answers
 * with a date. Both steps need the product's feed data; without it the record stays null.
 */
#include "Source/WorkModes/TDBRiskManModel.h"

#include "Source/Core/Database/TDatabaseLink.h"
#include "Source/Core/Database/TSqlDialect.h"
#include "Source/Core/Prices/TSubMgrTable.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TServerInstance.h"
#include "Source/WorkModes/TRiskManDates.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace {

const QString ClosePosDate = QStringLiteral("ClosePosDate");
const QString ScopeOrd = QStringLiteral("ORD");
const QString TagMarket = QStringLiteral("141");
const QString TagSymbol = QStringLiteral("0");
const QString AttributeItem = QStringLiteral("attribute");

void LogFailure(const QString &what, const QString &text)
{
    tolvLogMsg(QStringLiteral("Risk model: cannot read %1: %2").arg(what, text), tolvLogError);
}

} // namespace

TDBRiskManModel::TDBRiskManModel() = default;

// The feed's item holds a handler that captures this object, registered under its address, so it
// has to be removed before the object goes. The feed pointer is null when no subscription was made
// or the feed was destroyed first.
TDBRiskManModel::~TDBRiskManModel()
{
    if (m_attributeFeed && m_attributeFeed->containSymbol(AttributeItem))
        m_attributeFeed->symbolOf(AttributeItem)->DeleteAllOnData(this);
}

// Hands over one column of all rows or leaves the caller's vector untouched: the values are
// gathered in a local vector and moved out only when the fetch has ended without an error. The
// column is looked up per row, so its absence goes unnoticed when there are no rows.
bool TDBRiskManModel::ReadColumn(const QString &statement, const Values &values, const char *column,
                                 const QString &what, std::vector<QVariant> &rows)
{
    const QSqlDatabase db = TDatabaseLink::Database(DatabaseAlias);
    if (!db.isValid() || !db.isOpen()) {
        LogFailure(what, QStringLiteral("no connection to ") + DatabaseAlias);
        return false;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(statement)) {
        LogFailure(what, q.lastError().text());
        return false;
    }
    // An entry without a name is bound by position, one with a name to its ':name' placeholder. A
    // list has to use one kind throughout, since Qt does not mix them in one statement.
    for (const auto &[name, value] : values) {
        if (name.isEmpty())
            q.addBindValue(value);
        else
            q.bindValue(u':' + name, value);
    }
    if (!q.exec()) {
        LogFailure(what, q.lastError().text());
        return false;
    }
    std::vector<QVariant> read;
    while (q.next()) {
        const int i = q.record().indexOf(QLatin1String(column));
        if (i < 0) {
            LogFailure(what, QStringLiteral("Field '%1' not found").arg(QLatin1String(column)));
            return false;
        }
        read.push_back(q.value(i));
    }
    if (q.lastError().isValid()) {
        LogFailure(what, q.lastError().text());
        return false;
    }
    rows = std::move(read);
    return true;
}

bool TDBRiskManModel::ReadCallColumn(const QString &call, const Values &values, const char *column,
                                     const QString &what, std::vector<QVariant> &rows)
{
    TSqlDialect::NamedCall parsed;
    if (!TSqlDialect::ParseNamedCall(call, parsed)) {
        LogFailure(what, QStringLiteral("not a procedure call: ") + call);
        return false;
    }
    const QSqlDatabase db = TDatabaseLink::Database(DatabaseAlias);
    if (!db.isValid() || !db.isOpen()) {
        LogFailure(what, QStringLiteral("no connection to ") + DatabaseAlias);
        return false;
    }
    const QString statement = TSqlDialect::ForDatabase(db).ProcedureCall(parsed.Procedure, int(parsed.Names.size()));
    if (statement.isEmpty()) {
        LogFailure(what, QStringLiteral("the database has no stored procedures"));
        return false;
    }
    // By position, in the order the call names them; a name given no value
    // goes as null.
    Values ordered;
    // The given names carry their '@' and have to equal the parsed ones exactly. TradeDateQuery
    // gives six entries without names, the exchange first and the product last, so ReadColumn
    // binds them by position.
    for (const QString &name : parsed.Names) {
        QVariant value;
        for (const auto &[given, v] : values)
            if (given == name)
                value = v;
        ordered.emplace_back(QString(), value);
    }
    return ReadColumn(statement, ordered, column, what, rows);
}

TRiskManRecord *TDBRiskManModel::GetRiskmanRecord(const QString &scope, const QString &keyTag,
                                                  const QString &keyValue, const QString &attrName)
{
    TRiskManRecord *record = TRiskManModel::GetRiskmanRecord(scope, keyTag, keyValue, attrName);
    if (record && record->State == TRiskManRecordStatus::rmRecStatusNull)
        LoadFromDB(*record);
    return record;
}

void TDBRiskManModel::LoadFromDB(TRiskManRecord &record)
{
    if (record.AttrName == ClosePosDate) {
        LoadCloseDateParamFromDB(record);
        return;
    }
    std::vector<QVariant> rows;
    if (!ReadColumn(AttributeQuery,
                    {{QStringLiteral("TargetSystem"), record.Scope},
                     {QStringLiteral("ReceiverID"), record.KeyValue},
                     {QStringLiteral("ReceiverType"), record.KeyTag},
                     {QStringLiteral("Attribute"), record.AttrName}},
                    "Value", QStringLiteral("Riskman_File"), rows))
        return;
    // Reached only after a successful read: no rows leave the state at false, and a row whose
    // value is null still gives true, with an empty text.
    record.State = TRiskManRecordStatus::rmRecStatusFalse;
    // With several rows the last one wins.
    for (const QVariant &value : rows) {
        record.State = TRiskManRecordStatus::rmRecStatusTrue;
        record.Value = value.isNull() ? QString() : value.toString();
    }
}

void TDBRiskManModel::LoadCloseDateParamFromDB(TRiskManRecord &record)
{
    const TsubItem *item = TRiskManDates::ProductItem(record.KeyValue);
    // Without the product's data there is no underlying to send; the state stays null, so a later
    // request tries again.
    if (!TRiskManDates::HasData(item))
        return;
    std::vector<QVariant> rows;
    if (!ReadCallColumn(ClosePosQuery,
                        {{QStringLiteral("@Symbol"), record.KeyValue},
                         {QStringLiteral("@Underlyer"), item->getValue(TRiskManDates::TagUnderlying)},
                         {QStringLiteral("@TargetSystem"), record.Scope},
                         {QStringLiteral("@SymbolReceiverType"), TagSymbol},
                         {QStringLiteral("@UndReceiverType"), TagMarket},
                         {QStringLiteral("@Attribute"), record.AttrName}},
                        "Value", QStringLiteral("ClosePosDate of ") + record.KeyValue, rows))
        return;
    record.State = TRiskManRecordStatus::rmRecStatusFalse;
    for (const QVariant &value : rows) {
        record.State = TRiskManRecordStatus::rmRecStatusTrue;
        record.Value = value.isNull() ? QString() : value.toString();
    }
}

TRiskManRecord *TDBRiskManModel::GetSymbolClosingDateTime(const QString &symbol)
{
    TRiskManRecord *record = TRiskManModel::GetSymbolClosingDateTime(symbol);
    if (!record || record->State != TRiskManRecordStatus::rmRecStatusNull)
        return record;
    TRiskManModel *installed = GetInstance();
    if (!installed || !TRiskManDates::HasData(TRiskManDates::ProductItem(symbol)))
        return record;
    // Leaving null before the parameter is requested makes a nested request for this date return
    // at the check above instead of starting the same work again.
    record->State = TRiskManRecordStatus::rmRecStatusFalse;
    // The key is copied because the record is looked up afresh after the parameter request; the
    // pointer from before that call is not used again.
    const QString key = record->Key;
    const TRiskManRecord *parameter = installed->GetRiskmanRecord(ScopeOrd, TagSymbol, symbol, ClosePosDate);
    record = FindRecord(key);
    if (!record || !parameter)
        return record;
    // A parameter that could not be read is asked again with the date.
    if (parameter->State == TRiskManRecordStatus::rmRecStatusNull)
        record->State = TRiskManRecordStatus::rmRecStatusNull;
    // With no parameter found the state stays false and the date is not worked out again; after a
    // failed read it has just gone back to null.
    if (parameter->State != TRiskManRecordStatus::rmRecStatusTrue)
        return record;
    const std::optional<int> days =
        TRiskManDates::ClosePosDays(parameter->Value, TRiskManDates::SessionOperatorCode());
    if (!days)
        return record;
    LoadClosingDateFromDB(symbol, *days, *record);
    return record;
}

// Sends the product's last date as both start and end with the days negated, so 3 days go out as
// -3, and takes the result from EndDate. A missing or unreadable last date leaves the state false;
// a failed call or a bad date in the answer puts it back to null.
void TDBRiskManModel::LoadClosingDateFromDB(const QString &product, int days, TRiskManRecord &record)
{
    const TsubItem *item = TRiskManDates::ProductItem(product);
    record.State = TRiskManRecordStatus::rmRecStatusFalse;
    if (!item)
        return;
    const QString exchange = item->getValue(TRiskManDates::TagExchange);
    const QString lastText = item->getValue(TRiskManDates::TagLastDate);
    if (lastText.isEmpty())
        return;
    const QDate lastDate = TRiskManDates::ReadLastDate(lastText);
    if (!lastDate.isValid()) {
        // The feed's data, not the database's: asking again would not help.
        tolvLogMsg(QStringLiteral("Risk model: '%1' is not a last date (yyyy/mm/dd) of %2").arg(lastText, product),
                   tolvLogError);
        return;
    }
    std::vector<QVariant> rows;
    if (!ReadCallColumn(TradeDateQuery,
                        {{QStringLiteral("@Str_Exchange_Code"), exchange},
                         {QStringLiteral("@Str_Market_Code"), QStringLiteral("")},
                         {QStringLiteral("@dt_StartDate"), lastDate},
                         {QStringLiteral("@Int_Day"), -days},
                         {QStringLiteral("@dt_EndDate"), lastDate},
                         {QStringLiteral("@Str_Handle"), product}},
                        "EndDate", QStringLiteral("the closing date of ") + product, rows)) {
        record.State = TRiskManRecordStatus::rmRecStatusNull;
        return;
    }
    // Collected in a local text, so that a bad date in a later row leaves the record's old value
    // alone; with several rows the last date wins.
    QString value;
    for (const QVariant &end : rows) {
        const QDate date = TRiskManDates::DateOf(end);
        if (!date.isValid()) {
            LogFailure(QStringLiteral("the closing date of ") + product,
                       QStringLiteral("'%1' is not a date in field EndDate").arg(end.toString()));
            record.State = TRiskManRecordStatus::rmRecStatusNull;
            return;
        }
        value = TRiskManDates::WriteClosingDate(date);
    }
    if (!rows.empty()) {
        record.Value = value;
        record.State = TRiskManRecordStatus::rmRecStatusTrue;
    }
}

// Finds the feed by login, then server instance, then the instance's order data key; a missing
// instance or feed is logged and ends the attempt.
void TDBRiskManModel::SubscribeAttribute()
{
    const QString login = TRv7BaseSessionModel::GetInstance()->GetLoginID();
    TServerInstance *instance = TRv7ConnectionManager::GetInstance()->GetServerInstanceByID(login, false);
    if (!instance) {
        tolvLogMsg(QStringLiteral("Risk model: no server instance serves the login %1; attributes not subscribed")
                       .arg(login),
                   tolvLogError);
        return;
    }
    TsubMgr *manager = TSubMgrTable::GetInstance()->Examine(TSubMgrTable::OrderDataKey(instance->InstanceID));
    if (!manager) {
        tolvLogMsg(QStringLiteral("Risk model: no order data feed for instance %1; attributes not subscribed")
                       .arg(instance->InstanceID),
                   tolvLogError);
        return;
    }
    TsubItem *item = manager->symbolOf(AttributeItem);
    if (!item)
        return;
    m_attributeFeed = manager;
    item->AddOnData(static_cast<const void *>(this), [this](TsubItem *s) { HandleAttributeUpdate(s); });
    // Data that arrived before the handler was added is handled at once, without waiting for the
    // next change.
    if (TRiskManDates::HasData(item))
        HandleAttributeUpdate(item);
}
