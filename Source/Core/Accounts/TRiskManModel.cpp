/*
 * Keeps a table of risk attributes and brings it up to date from the server's items. Records enter
 * the table when somebody asks through GetRiskmanRecord; HandleAttributeUpdate then overwrites the
 * held ones and announces each ordinary update. A closing-position date parameter takes its own
 * path: it resets the closing dates that depend on it, fetches them again and announces those. The
 * user model reads approval limits out of the same table, through the installed model.
 */
#include "Source/Core/Accounts/TRiskManModel.h"

#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include <QStringList>

#include <cmath>

namespace {

std::unique_ptr<TRiskManModel> &RiskManModelInstalled()
{
    static std::unique_ptr<TRiskManModel> model;
    return model;
}

const QString ClosingDate = QStringLiteral("ClosingDate");
const QString ClosePosDate = QStringLiteral("ClosePosDate");
const QString ScopeOrd = QStringLiteral("ORD");
const QString TagMarket = QStringLiteral("141");
const QString TagSymbol = QStringLiteral("0");
const QString TagUser = QStringLiteral("13");

} // namespace

QString TRiskManRecord::MakeKey(const QString &scope, const QString &keyTag, const QString &keyValue,
                                const QString &attrName)
{
    // The control character keeps neighbouring parts apart: "AB" with "C" and "A" with "BC" would
    // otherwise join to the same key.
    const QChar sep(1);
    return scope + sep + keyTag + sep + keyValue + sep + attrName;
}

TRiskManModel *TRiskManModel::GetInstance() { return RiskManModelInstalled().get(); }

void TRiskManModel::SetInstance(std::unique_ptr<TRiskManModel> model) { RiskManModelInstalled() = std::move(model); }

TRiskManModel::TRiskManModel() = default;

TRiskManModel::~TRiskManModel()
{
    m_notifier.ClearAllCallback();
    m_notifier.ClearAllChanelCallback();
}

TRiskManRecord *TRiskManModel::GetRiskmanRecord(const QString &scope, const QString &keyTag, const QString &keyValue,
                                                const QString &attrName)
{
    const QString key = TRiskManRecord::MakeKey(scope, keyTag, keyValue, attrName);
    // A held record is returned whatever its State, so a caller must check State before it uses
    // Value.
    if (TRiskManRecord *held = m_records.GetItem(key))
        return held;
    auto record = std::make_unique<TRiskManRecord>();
    record->Key = key;
    record->Scope = scope;
    record->KeyTag = keyTag;
    record->KeyValue = keyValue;
    record->AttrName = attrName;
    return m_records.Add(key, std::move(record));
}

void TRiskManModel::ClearRiskmanRecord(const QString &scope, const QString &keyTag, const QString &keyValue,
                                       const QString &attrName)
{
    // Taking the record out frees it, so a pointer obtained earlier for this key must not be used
    // afterwards.
    m_records.Take(TRiskManRecord::MakeKey(scope, keyTag, keyValue, attrName));
}

void TRiskManModel::ClearAllRiskmanRecord() { m_records.Clear(); }

void TRiskManModel::SubscribeAttribute() {}

TRiskManRecord *TRiskManModel::GetSymbolClosingDateTime(const QString &symbol)
{
    if (symbol.isEmpty())
        return nullptr;
    // The qualified call goes past a variant's override: this version finds or makes the record
    // and fetches nothing.
    return TRiskManModel::GetRiskmanRecord(ScopeOrd, TagMarket, symbol, ClosingDate);
}

void TRiskManModel::RegisterAttributeCallBack(void *custom, TChangeNotifyEvent callback, const QObject *guard)
{
    // The custom pointer identifies the registration; RemoveAttributeCallBack needs the same one
    // to find it again.
    m_notifier.RegisterChannelizedCallback(AttributeUpdateChannel.Name(), std::move(callback), custom, guard);
}

void TRiskManModel::RemoveAttributeCallBack(const void *custom)
{
    m_notifier.RemoveChannelizedCallback(AttributeUpdateChannel.Name(), custom);
}

void TRiskManModel::Announce(const TRiskManRecord *record) { m_notifier.Fire(AttributeUpdateChannel, record); }

void TRiskManModel::HandleAttributeUpdate(TsubItem *item)
{
    // An item in state -2 is dropped before it is logged, stored or announced.
    if (!item || item->State == -2)
        return;
    tolvLogMsg(QStringLiteral("DDS>|") + item->getAttrValueList(), tolvLogInfo);
    const QString name = item->getValue(AttrName);
    // Diverted before an update record is built, so listeners never hear of the parameter itself
    // from here, only of the closing dates fetched again because of it.
    if (name == ClosePosDate) {
        HandleClosePosDateParamUpdate(item);
        return;
    }
    TRiskManRecord update;
    update.Scope = item->getValue(AttrScope);
    update.KeyTag = item->getValue(AttrKeyTag);
    update.KeyValue = item->getValue(AttrKeyValue);
    update.AttrName = name;
    update.Value = item->getValue(AttrValue);
    update.Key = TRiskManRecord::MakeKey(update.Scope, update.KeyTag, update.KeyValue, update.AttrName);
    // Only the exact texts "0" and "1" count as false and true; anything else, an empty text
    // included, leaves the record at null.
    const QString state = item->getValue(AttrState);
    update.State = state == u"0"   ? TRiskManRecordStatus::rmRecStatusFalse
                   : state == u"1" ? TRiskManRecordStatus::rmRecStatusTrue
                                   : TRiskManRecordStatus::rmRecStatusNull;
    // Only what somebody asked for is kept; the announcement goes out anyway.
    if (TRiskManRecord *held = m_records.GetItem(update.Key)) {
        held->State = update.State;
        held->Value = update.Value;
    }
    Announce(&update);
}

void TRiskManModel::RefetchClosingDate(const QString &key)
{
    TRiskManRecord *record = m_records.GetItem(key);
    if (!record)
        return;
    // Reset before the fetch, so that the old answer no longer counts as loaded while a new one is
    // sought.
    record->State = TRiskManRecordStatus::rmRecStatusNull;
    // Copied out first, because the fetch may replace the record and leave the pointer dangling.
    const QString symbol = record->KeyValue;
    GetSymbolClosingDateTime(symbol);
    // A variant may have replaced the record while fetching.
    if (const TRiskManRecord *now = m_records.GetItem(key))
        Announce(now);
}

// A market item concerns the closing date of every requested symbol on that market, a symbol item
// only that symbol's. In both cases a symbol is refetched only when its own parameter record,
// under tag "0", is already in the table.
void TRiskManModel::HandleClosePosDateParamUpdate(TsubItem *item)
{
    if (!item)
        return;
    const QString scope = item->getValue(AttrScope);
    const QString keyTag = item->getValue(AttrKeyTag);
    const QString keyValue = item->getValue(AttrKeyValue);
    const QString attrName = item->getValue(AttrName);

    // The keys first: fetching may add records to the table.
    auto closingDateKeys = [this](const QString &symbol) {
        QStringList keys;
        const TElHashList<TRiskManRecord> &list = m_records.List();
        for (int i = 0; i < list.Count(); ++i) {
            const TRiskManRecord *r = list.GetByIndex(i);
            // A null symbol, as the market branch passes, selects the closing dates of all
            // symbols.
            if (r->AttrName == ClosingDate && (symbol.isNull() || r->KeyValue == symbol))
                keys << r->Key;
        }
        return keys;
    };

    if (keyTag == TagMarket) {
        // The market of a symbol comes from its static data, so without a manager nothing can be
        // matched and the records stay as they are.
        TsubMgr *mgr = TsubMgr::last();
        if (!mgr)
            return;
        for (const QString &key : closingDateKeys(QString())) {
            // Looked up anew for each key, since an earlier refetch in this loop may have changed
            // the table.
            const TRiskManRecord *closing = m_records.GetItem(key);
            if (!closing)
                continue;
            const QString symbol = closing->KeyValue;
            const TsubItem *stat = mgr->SymbolOfStatic(symbol);
            // A symbol without static data is skipped: its market is unknown.
            if (!stat || stat->getValue(141) != keyValue)
                continue;
            TRiskManRecord *param = m_records.GetItem(TRiskManRecord::MakeKey(scope, TagSymbol, symbol, attrName));
            if (!param)
                continue;
            // The market's change also makes the symbol's own parameter stale, so it goes back to
            // null before the closing date is fetched.
            param->State = TRiskManRecordStatus::rmRecStatusNull;
            RefetchClosingDate(key);
        }
    } else if (keyTag == TagSymbol) {
        TRiskManRecord *param = m_records.GetItem(TRiskManRecord::MakeKey(scope, TagSymbol, keyValue, attrName));
        if (!param)
            return;
        param->Value = item->getValue(AttrValue);
        // Unlike in HandleAttributeUpdate, "0" becomes null here rather than false, and every
        // other state becomes true.
        param->State = item->getValue(AttrState) == u"0" ? TRiskManRecordStatus::rmRecStatusNull
                                                         : TRiskManRecordStatus::rmRecStatusTrue;
        for (const QString &key : closingDateKeys(keyValue))
            RefetchClosingDate(key);
    }
}

double TUserRiskManModel::ApprovalLimit(const QString &user, const QString &attrName)
{
    // The installed model is preferred because each model has its own table, and its override of
    // GetRiskmanRecord is the one that may fetch.
    TRiskManModel *model = GetInstance() ? GetInstance() : this;
    const TRiskManRecord *record = model->GetRiskmanRecord(ScopeOrd, TagUser, user, attrName);
    // Null, false and requested all give -1. The first question for a user usually ends here, as
    // the record may only just have been made.
    if (!record || record->State != TRiskManRecordStatus::rmRecStatusTrue)
        return -1;
    bool ok = false;
    // "50000" gives 50000; an empty or non-numeric text clears ok and gives -1.
    const double value = record->Value.toDouble(&ok);
    // "inf" and "nan" parse but are no limit.
    return ok && std::isfinite(value) ? value : -1;
}

double TUserRiskManModel::GetApprovalLimitLowerBound(const QString &user)
{
    return ApprovalLimit(user, QStringLiteral("APPRLMTDW"));
}

double TUserRiskManModel::GetApprovalLimitUpperBound(const QString &user)
{
    return ApprovalLimit(user, QStringLiteral("APPRLMTUP"));
}
