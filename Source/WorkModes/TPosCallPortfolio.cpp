/*
 * Keeps position-call rows current: a TPositionCallData copies values from its price item,
 * registers for the ratio of the currency it found there, and calls its owner function after a
 * change. The portfolio binds that function when it makes the row, and it leads to
 * PosCallBySymUpdate or PosCallByAcctUpdate, which call the mode's event and then fire its
 * channel. The function holds a plain pointer to the portfolio, so the rows must be freed before
 * the portfolio is.
 */
#include "Source/WorkModes/TPosCallPortfolio.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Prices/TCurrencyProcessor.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "platform/CodePage.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <cmath>

namespace {

std::unique_ptr<TPosCallPortfolio> &Installed()
{
    static std::unique_ptr<TPosCallPortfolio> instance;
    return instance;
}

double NumberOrZero(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

// Text with a decimal point, such as "3.0", and numbers beyond 32 bits fail the conversion and
// count as 0.
qint32 WholeOrZero(const QString &text)
{
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Price values arrive as text of the system code page; the Chinese names
// are bytes of their own code page inside it.
QString Decoded(const TsubItem &item, int tag, int codePage)
{
    const QString *value = item.findValue(tag);
    if (!value || value->isEmpty())
        return QString();
    return DeCodeChinese(platform::FromUnicode(*value), codePage);
}

bool HoldsImage(const TsubItem &item)
{
    return item.State == 1 || item.State == 3;
}

} // namespace

// --- TPositionCallData

TPositionCallData::TPositionCallData(OwnerEvent owner)
    : m_owner(std::move(owner))
{
}

TPositionCallData::~TPositionCallData()
{
    // The item belongs to its manager, so m_item may be used only while the manager lives; the
    // QPointer turns null when the manager is destroyed, and then there is no callback left to
    // take back.
    if (m_subscribed && m_manager && m_item)
        m_item->DeleteAllOnData(this);
    if (m_ratios)
        m_ratios->RemoveRatioUpdate(this);
}

void TPositionCallData::Notify()
{
    if (m_owner)
        m_owner(*this);
}

void TPositionCallData::setSymbol(const QString &symbol)
{
    Symbol = symbol;
    subscribePrice();
}

void TPositionCallData::subscribePrice()
{
    // The price callback is registered once per object, so give an object its symbol only once.
    // The returns below leave m_subscribed false, and a later setSymbol can then try again.
    if (m_subscribed || Symbol.isEmpty())
        return;
    TsubMgr *manager = TsubMgr::last();
    if (!manager)
        return;
    m_manager = manager;
    m_item = manager->symbolOf(Symbol);
    if (!m_item)
        return;
    // An item that already holds its image is read at once, as the next callback may be long in
    // coming. This calls the owner from inside setSymbol, so whatever the owner reads, such as the
    // quantities, should be set before the symbol.
    if (HoldsImage(*m_item))
        PriceUpdate(m_item);
    m_item->AddOnData(static_cast<const void *>(this), [this](TsubItem *item) { PriceUpdate(item); });
    m_subscribed = true;
}

void TPositionCallData::PriceUpdate(TsubItem *item)
{
    if (!item || !HoldsImage(*item))
        return;
    // The currency is read first because subscribeRatio looks the ratio up by it. An empty one
    // leaves the present ratio and registration alone.
    Currency = item->getValue(23);
    if (!Currency.isEmpty())
        subscribeRatio();
    Name = item->getValue(21);
    ChineseName = Decoded(*item, 36, 950);
    SimplifiedChineseName = Decoded(*item, 505, 936);
    Tag22 = WholeOrZero(item->getValue(22));
    Tag5 = WholeOrZero(item->getValue(5));
    Price = NumberOrZero(item->getValue(3));
    Exchange = item->getValue(20);
    Tag14 = item->getValue(14);
    Notify();
}

void TPositionCallData::subscribeRatio()
{
    TCurrencyProcessor *processor = TCurrencyProcessor::GetInstance();
    if (!processor)
        return;
    if (const TCurrencyData *data = processor->GetCurrencys(Currency)) {
        CurrencyRatio = data->Ratio;
        // A ratio of 7.8 is announced and a ratio of 1 is not, 1 being the default. Coming from
        // PriceUpdate, this announcement goes out before the new names and price are read; the
        // Notify at the end of PriceUpdate follows with those.
        if (std::fabs(CurrencyRatio - 1) > 1e-6)
            Notify();
    }
    // Each price update that carries a currency comes through here again, so the earlier
    // registration is taken back first. It may also be with a processor that has since been
    // replaced.
    if (m_ratios)
        m_ratios->RemoveRatioUpdate(this);
    m_ratios = processor;
    processor->Notifier().Listen(TCurrencyProcessor::RatioUpdateChannel, this,
                                 [this](const TCurrencyData *const &data) {
                                     if (data)
                                         RatioUpdate(*data);
                                 });
}

void TPositionCallData::RatioUpdate(const TCurrencyData &currency)
{
    // The channel is not split by currency, so each row picks out its own.
    if (currency.CurrencyCode != Currency)
        return;
    CurrencyRatio = currency.Ratio;
    Notify();
}

void TPositionCallData::SetQuantities(const QString &currentLong, const QString &currentShort,
                                      const QString &bodLong, const QString &bodShort)
{
    CurrentLong = NumberOrZero(currentLong);
    CurrentShort = NumberOrZero(currentShort);
    BODLong = NumberOrZero(bodLong);
    BODShort = NumberOrZero(bodShort);
}

// --- TPositionCallList

TPositionCallData *TPositionCallList::Add(const QString &key, std::unique_ptr<TPositionCallData> data)
{
    TPositionCallData *raw = data.get();
    m_items.push_back({key, std::move(data)});
    // Two rows added under the key A1 both stay in m_items and count as 2, but the index keeps
    // pointing at the first.
    if (!m_first.contains(key))
        m_first.insert(key, raw);
    return raw;
}

TPositionCallData *TPositionCallList::getPosCallItemByKey(const QString &key) const
{
    return m_first.value(key, nullptr);
}

void TPositionCallList::Clear()
{
    // The index goes first: an object's destructor may reach back into the
    // portfolio, which must not find it any more.
    m_first.clear();
    // The swap leaves m_items empty before any row is destroyed; the rows are freed when gone goes
    // out of scope.
    std::vector<Entry> gone;
    gone.swap(m_items);
}

// --- TPosCallPortfolio

TPosCallPortfolio *TPosCallPortfolio::GetInstance()
{
    return Installed().get();
}

void TPosCallPortfolio::SetInstance(std::unique_ptr<TPosCallPortfolio> portfolio)
{
    // The new portfolio is in place before the old one is destroyed, so GetInstance does not
    // answer the dying object during its destructor.
    Installed() = std::move(portfolio);
}

TPosCallPortfolio::TPosCallPortfolio() = default;

TPosCallPortfolio::~TPosCallPortfolio()
{
    // The objects go before the events and channels they call.
    m_symList.Clear();
    m_acctList.Clear();
    m_notifier.ClearAllCallback();
    m_notifier.ClearAllChanelCallback();
}

void TPosCallPortfolio::setAccount(const QString &account)
{
    m_account = account;
    m_symbol.clear();
}

void TPosCallPortfolio::setSymbol(const QString &symbol)
{
    m_symbol = symbol;
    m_account.clear();
}

TPositionCallData *TPosCallPortfolio::getPosCallDataSymMode(const QString &account) const
{
    return m_symList.getPosCallItemByKey(account);
}

TPositionCallData *TPosCallPortfolio::getPosCallDataAcctMode(const QString &symbol) const
{
    return m_acctList.getPosCallItemByKey(symbol);
}

QStringList TPosCallPortfolio::LoginUsers()
{
    QStringList users;
    if (!TUserProfile::IsInstalled())
        return users;
    const TUserProfile *profile = TUserProfile::GetInstance();
    const TCustomRecordTable &accessible = profile->GetAccessableUser();
    // Order is kept and repeats are dropped: accessible users U1, U2, U1 with the own id U3 give
    // U1, U2, U3.
    for (int i = 0; i < accessible.Count(); ++i)
        if (const TCustomRecord *record = accessible.GetByIndex(i); record && !users.contains(record->Id))
            users << record->Id;
    if (!profile->UserId.isEmpty() && !users.contains(profile->UserId))
        users << profile->UserId;
    return users;
}

void TPosCallPortfolio::ClearAllData()
{
    m_symList.Clear();
    m_acctList.Clear();
    m_symbol.clear();
    m_account.clear();
}

void TPosCallPortfolio::PosCallBySymUpdate(const TPosCallUpdate &update)
{
    if (OnPosCallBySymUpdate.Assigned())
        OnPosCallBySymUpdate(update);
    // The last argument is the address of the list when one is set, otherwise that of the changed
    // row. The cast is there only because Fire takes a pointer to non-const.
    m_notifier.Fire(SymUpdateChannel, update, const_cast<void *>(update.List
                                                                     ? static_cast<const void *>(update.List)
                                                                     : static_cast<const void *>(update.Data)));
}

void TPosCallPortfolio::PosCallByAcctUpdate(const TPosCallUpdate &update)
{
    if (OnPosCallByAcctUpdate.Assigned())
        OnPosCallByAcctUpdate(update);
    m_notifier.Fire(AcctUpdateChannel, update, const_cast<void *>(update.List
                                                                      ? static_cast<const void *>(update.List)
                                                                      : static_cast<const void *>(update.Data)));
}

std::unique_ptr<TPositionCallData> TPosCallPortfolio::NewSymModeData()
{
    return std::make_unique<TPositionCallData>(
        [this](TPositionCallData &data) { PosCallBySymUpdate(TPosCallUpdate{&data, nullptr}); });
}

std::unique_ptr<TPositionCallData> TPosCallPortfolio::NewAcctModeData()
{
    return std::make_unique<TPositionCallData>(
        [this](TPositionCallData &data) { PosCallByAcctUpdate(TPosCallUpdate{&data, nullptr}); });
}

void TPosCallPortfolio::AnnounceList(const TPositionCallList &list)
{
    // Both modes announce a loaded list on the account-mode routine, as the
    // views listening there expect.
    PosCallByAcctUpdate(TPosCallUpdate{nullptr, &list});
}
