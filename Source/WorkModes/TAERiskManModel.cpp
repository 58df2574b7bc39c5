/*
 * Asks the trading server for risk records on first use and stores the replies in the record
 * table. A record goes from Null to Requested when its query is sent and to True when the reply
 * brings its value; only a Null record causes a query, so repeated lookups do not ask again. A
 * closing date takes two steps: the ClosePosDate parameter yields a number of days, which goes
 * into a second query with the product's exchange and last date. The reply to the first step
 * restarts the lookup for the closing dates waiting on it.
 */
#include "Source/WorkModes/TAERiskManModel.h"

#include "Source/Links/orderITS.h"
#include "Source/WorkModes/TRiskManDates.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/TsubItem.h"

#include <QStringList>

namespace {

const QString ClosePosDate = QStringLiteral("ClosePosDate");
const QString ClosingDate = QStringLiteral("ClosingDate");
const QString ScopeOrd = QStringLiteral("ORD");
const QString TagMarket = QStringLiteral("141");
const QString TagSymbol = QStringLiteral("0");
const QString AttributeItem = QStringLiteral("attribute");

QString Trimmed(const TAttrObject &row, int id) { return row.getValue(id).trimmed(); }

} // namespace

TAERiskManModel::TAERiskManModel()
    : TAERiskManModel(orderITS::GetInstance())
{
}

TAERiskManModel::TAERiskManModel(orderITS *its)
    : m_its(its)
{
    if (!m_its)
        return;
    const void *owner = this;
    m_its->OnQueryRiskManAttributeValue.Set(owner,
                                            [this](const TAttrObject &row) { HandleQueryRiskManAttributeValue(row); });
    m_its->OnClosingDate.Set(owner, [this](const TAttrObject &row) { HandleQueryClosingDate(row); });
    m_its->OnClosePosDate.Set(owner, [this](const TAttrObject &row) { HandleQueryClosePosDataParam(row); });
}

TAERiskManModel::~TAERiskManModel()
{
    if (!m_its)
        return;
    m_its->OnQueryRiskManAttributeValue.Clear(this);
    m_its->OnClosingDate.Clear(this);
    m_its->OnClosePosDate.Clear(this);
    // The item's callback captures this object as well. The item is looked up by name again
    // because no pointer to it is kept.
    if (m_subscribed)
        if (TsubItem *item = m_its->Items.GetItem(AttributeItem))
            item->DeleteAllOnData(this);
}

TRiskManRecord *TAERiskManModel::GetRiskmanRecord(const QString &scope, const QString &keyTag,
                                                  const QString &keyValue, const QString &attrName)
{
    TRiskManRecord *record = TRiskManModel::GetRiskmanRecord(scope, keyTag, keyValue, attrName);
    // The caller gets the record back without waiting for the reply, so it has to check the state
    // before using the value; the arrival is told through Announce.
    if (record && record->State == TRiskManRecordStatus::rmRecStatusNull)
        QueryRiskDate(*record);
    return record;
}

void TAERiskManModel::QueryRiskDate(TRiskManRecord &record)
{
    if (!m_its)
        return;
    // This attribute has a query of its own because it also needs the product's underlying; the
    // others share the general query.
    if (record.AttrName == ClosePosDate) {
        QueryCloseDateParam(record);
        return;
    }
    m_its->QueryRiskManAttributeValue(record.Scope, record.KeyTag, record.KeyValue, record.AttrName);
    record.State = TRiskManRecordStatus::rmRecStatusRequested;
}

void TAERiskManModel::QueryCloseDateParam(TRiskManRecord &record)
{
    // The underlying comes with the product's price data; without it the
    // record stays new and the next request tries again.
    const TsubItem *item = TRiskManDates::ProductItem(record.KeyValue);
    if (!TRiskManDates::HasData(item))
        return;
    m_its->QueryClosePosDate(record.KeyValue, item->getValue(TRiskManDates::TagUnderlying), record.Scope, TagSymbol,
                             TagMarket, record.AttrName);
    record.State = TRiskManRecordStatus::rmRecStatusRequested;
}

TRiskManRecord *TAERiskManModel::GetSymbolClosingDateTime(const QString &symbol)
{
    TRiskManRecord *record = TRiskManModel::GetSymbolClosingDateTime(symbol);
    if (!record || record->State != TRiskManRecordStatus::rmRecStatusNull)
        return record;
    // The parameter is read through the installed model, which need not be this object. Without
    // product data the record stays Null, so a later call starts over.
    TRiskManModel *installed = GetInstance();
    if (!installed || !TRiskManDates::HasData(TRiskManDates::ProductItem(symbol)))
        return record;
    const QString key = record->Key;
    const TRiskManRecord *parameter = installed->GetRiskmanRecord(ScopeOrd, TagSymbol, symbol, ClosePosDate);
    // Asking may have answered at once and run this again: take the record
    // afresh.
    record = FindRecord(key);
    // A nested run may already have sent the query or given up, so the state must still be Null
    // here; otherwise the same closing date would be asked twice.
    if (!record || !parameter || parameter->State != TRiskManRecordStatus::rmRecStatusTrue ||
        record->State != TRiskManRecordStatus::rmRecStatusNull)
        return record;
    // When no number of days can be had from the parameter, the record stays Null and can be tried
    // again.
    if (const std::optional<int> days =
            TRiskManDates::ClosePosDays(parameter->Value, TRiskManDates::SessionOperatorCode()))
        QueryClosingDate(symbol, *days, *record);
    return record;
}

void TAERiskManModel::QueryClosingDate(const QString &product, int days, TRiskManRecord &record)
{
    // Set first so that the early returns below leave it in place: a product without an exchange
    // or a last date ends as False, and later lookups do not ask for it again.
    record.State = TRiskManRecordStatus::rmRecStatusFalse;
    const TsubItem *item = TRiskManDates::ProductItem(product);
    if (!item || !m_its)
        return;
    const QString exchange = item->getValue(TRiskManDates::TagExchange);
    const QString lastDate = item->getValue(TRiskManDates::TagLastDate);
    if (exchange.isEmpty() || lastDate.isEmpty())
        return;
    // The days go out negated: a parameter giving 3 days is sent as -3 beside the last date.
    m_its->QueryClosingDate(product, exchange, lastDate, -days);
    record.State = TRiskManRecordStatus::rmRecStatusRequested;
}

void TAERiskManModel::HandleQueryRiskManAttributeValue(const TAttrObject &row)
{
    // Fields 200 to 203 must be in the order scope, key tag, key value, attribute name, as in
    // GetRiskmanRecord, or the record is not found. A reply that matches no record is dropped.
    const QString key =
        TRiskManRecord::MakeKey(Trimmed(row, 200), Trimmed(row, 201), Trimmed(row, 202), Trimmed(row, 203));
    TRiskManRecord *record = FindRecord(key);
    if (!record)
        return;
    record->State = TRiskManRecordStatus::rmRecStatusTrue;
    record->Value = Trimmed(row, 204);
    Announce(record);
}

void TAERiskManModel::HandleQueryClosePosDataParam(const TAttrObject &row)
{
    const QString product = Trimmed(row, 0);
    const QString attribute = Trimmed(row, 203);
    if (attribute != ClosePosDate)
        return;
    if (TRiskManRecord *record = FindRecord(TRiskManRecord::MakeKey(Trimmed(row, 200), TagSymbol, product, attribute))) {
        record->State = TRiskManRecordStatus::rmRecStatusTrue;
        record->Value = Trimmed(row, 204);
        Announce(record);
    }
    // Has to follow the storing above, since the closing-date lookup goes no further until the
    // parameter's state is True. It runs even when no record matched the reply.
    QueryClosingDateBySeries(product);
}

void TAERiskManModel::QueryClosingDateBySeries(const QString &product)
{
    // The keys first: asking may change the table.
    QStringList keys;
    const TElHashList<TRiskManRecord> &list = Records();
    for (int i = 0; i < list.Count(); ++i) {
        const TRiskManRecord *r = list.GetByIndex(i);
        if (r->AttrName == ClosingDate && r->KeyValue == product)
            keys << r->Key;
    }
    // The lookup goes by product, not by key: once one pass has sent the query, a later pass finds
    // the record no longer Null and returns.
    for (const QString &key : keys)
        if (FindRecord(key))
            GetSymbolClosingDateTime(product);
}

void TAERiskManModel::HandleQueryClosingDate(const TAttrObject &row)
{
    const QString product = Trimmed(row, 0);
    // Closing dates are filed under tag 141, while the ClosePosDate parameter of the same product
    // is filed under tag 0; with the wrong tag the record would not be found.
    TRiskManRecord *record = FindRecord(TRiskManRecord::MakeKey(ScopeOrd, TagMarket, product, ClosingDate));
    if (!record)
        return;
    record->State = TRiskManRecordStatus::rmRecStatusTrue;
    record->Value = Trimmed(row, 200);
    Announce(record);
}

void TAERiskManModel::SubscribeAttribute()
{
    if (!m_its)
        return;
    TsubItem *item = m_its->SubscribeSymbol(AttributeItem);
    if (!item)
        return;
    item->AddOnData(static_cast<const void *>(this), [this](TsubItem *s) { HandleAttributeUpdate(s); });
    // Set only once the callback is in place, as it tells the destructor that there is one to
    // remove.
    m_subscribed = true;
    // An item that already holds data is handled now instead of waiting for its next change.
    if (TRiskManDates::HasData(item))
        HandleAttributeUpdate(item);
}
