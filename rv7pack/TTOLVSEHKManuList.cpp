/*
 * Records reach the two lists by two paths that meet in AddTrade and AddExch: the database loaders
 * through loadTrade and loadExch, and the order model through ReceiveManuTrade. A record whose
 * number is already held is assigned onto the held one instead of replacing it. Only the
 * order-model path fires the list's own callbacks.
 */
#include "rv7pack/TTOLVSEHKManuList.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Records/TPublishedRecord.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "tolvlib/TsubMgr.h"

#include <QStringList>

namespace rv7pack {

TTOLVSEHKManuList::TTOLVSEHKManuList() : m_subMgr(TsubMgr::last())
{
    if (!TUserProfile::IsInstalled())
        return;
    const TUserProfile *profile = TUserProfile::GetInstance();
    // Trimming also removes a carriage return left by the split, and blank lines are dropped. The
    // first spelling of an id wins, because emplace leaves an existing key alone: a member "b2"
    // and a user id "B2" give one entry, "b2".
    QStringList ids = profile->Member.split(u'\n');
    ids << profile->UserId;
    for (const QString &line : ids) {
        const QString id = line.trimmed();
        if (!id.isEmpty())
            m_users.emplace(id.toCaseFolded(), id);
    }
}

TTOLVSEHKManuList::~TTOLVSEHKManuList()
{
    // Another list may have been installed since; that one is left in place.
    if (GetInstance() == this)
        SetInstance(nullptr);
    clearTrades();
    clearExches();
}

void TTOLVSEHKManuList::SetLoaders(TManuExchLoader exchLoader, TManuTradeLoader tradeLoader)
{
    m_exchLoader = std::move(exchLoader);
    m_tradeLoader = std::move(tradeLoader);
}

void TTOLVSEHKManuList::recoverFromDB()
{
    // The flag is reset by the destructor, so Loading goes back to false even when a loader
    // throws.
    struct LoadingScope {
        bool &flag;
        explicit LoadingScope(bool &f) : flag(f) { flag = true; }
        ~LoadingScope() { flag = false; }
    } loading(m_loading);

    // Adding only updates or appends, so without this a record gone from the database would stay
    // in the list.
    clearTrades();
    clearExches();
    if (m_exchLoader)
        m_exchLoader([this](std::unique_ptr<TexchOrder> exchOrder) { loadExch(std::move(exchOrder)); });
    if (m_tradeLoader)
        m_tradeLoader([this](std::unique_ptr<TtolvSEHKManuTrade> trade) { loadTrade(std::move(trade)); });
}

void TTOLVSEHKManuList::loadTrade(std::unique_ptr<TtolvSEHKManuTrade> trade)
{
    // AddTrade takes a reference to a base-class pointer, hence the move. When the number is
    // already held, the trade stays in this local and is freed on return.
    std::unique_ptr<TtolvTrade> given(std::move(trade));
    AddTrade(given);
}

void TTOLVSEHKManuList::loadExch(std::unique_ptr<TexchOrder> exchOrder)
{
    AddExch(exchOrder.get());
}

void TTOLVSEHKManuList::ReceiveManuTrade(void *data, void * /*custom*/)
{
    // The caller must pass the address as a TPublishedRecord pointer: a void pointer made from
    // another class of the object is not adjusted by this cast.
    auto *record = static_cast<TPublishedRecord *>(data);
    if (!record)
        return;
    if (const auto *trade = dynamic_cast<const TtolvTrade *>(record)) {
        if (trade->TradeType == 0)
            return;
        auto copy = std::make_unique<TtolvSEHKManuTrade>();
        copy->assign(*trade);
        std::unique_ptr<TtolvTrade> given(std::move(copy));
        TtolvSEHKManuTrade *added = AddTrade(given);
        // A copy of a trade already held is not stored: it lives for the fire
        // and goes with `given`.
        FireEvent(static_cast<TPublishedRecord *>(added));
        return;
    }
    auto *exchOrder = dynamic_cast<TexchOrder *>(record);
    // A client order can pass the first cast as well, so the second one is needed to keep it out.
    if (!exchOrder || dynamic_cast<TtolvOrder *>(exchOrder))
        return;
    if (exchOrder->Value43 != 0) {
        AddExch(exchOrder);
        return;
    }
    // The exchange order's number is looked up as a trade number. The type is tested again because
    // loaded trades enter through AddTrade, which does not look at it.
    const TtolvSEHKManuTrade *held = getTradeByTradeNum(exchOrder->OrderNo);
    if (held && held->TradeType != 0)
        AddExch(exchOrder);
}

TtolvSEHKManuTrade *TTOLVSEHKManuList::AddTrade(std::unique_ptr<TtolvTrade> &trade)
{
    auto *manual = dynamic_cast<TtolvSEHKManuTrade *>(trade.get());
    if (!manual)
        return nullptr;
    // Set before the lookup, so that a held trade receives the filled-in exchange through assign
    // too.
    if (manual->Exch.isEmpty())
        manual->Exch = QStringLiteral("SEHK");
    if (TtolvSEHKManuTrade *held = m_trades.GetItem(manual->TradeNo)) {
        held->assign(*manual);
        return manual;
    }
    // Only a stored trade calls back: one the caller keeps may outlive the list.
    manual->RegisterCallback([this](void *data, void *custom) { TradeUpdate(data, custom); }, nullptr);
    // The given pointer lets go first, so that the list's pointer is the sole owner of the object;
    // manual still points to it.
    trade.release();
    m_trades.Add(manual->TradeNo, std::unique_ptr<TtolvSEHKManuTrade>(manual));
    return manual;
}

TexchOrder *TTOLVSEHKManuList::AddExch(TexchOrder *exchOrder)
{
    if (!exchOrder)
        return nullptr;
    if (TexchOrder *held = m_exches.GetItem(exchOrder->OrderNo)) {
        held->assign(*exchOrder);
        return held;
    }
    auto copy = std::make_unique<TexchOrder>();
    copy->assign(*exchOrder);
    // Read before the call: the order in which arguments are evaluated is not fixed, and copy
    // could already be empty when its number is read.
    const QString number = copy->OrderNo;
    m_exches.Add(number, std::move(copy));
    return exchOrder;
}

void TTOLVSEHKManuList::TradeUpdate(void *data, void *custom)
{
    if (OnTradeUpdate)
        OnTradeUpdate(data, custom);
}

void TTOLVSEHKManuList::clearTrades()
{
    m_trades.Clear();
}

void TTOLVSEHKManuList::clearExches()
{
    m_exches.Clear();
}

int TTOLVSEHKManuList::getTradeCount() const
{
    return m_trades.Count();
}

TtolvSEHKManuTrade *TTOLVSEHKManuList::getTradeByIndex(int index) const
{
    return m_trades.GetByIndex(index);
}

TtolvSEHKManuTrade *TTOLVSEHKManuList::getTradeByTradeNum(const QString &tradeNum) const
{
    return m_trades.GetItem(tradeNum);
}

TexchOrder *TTOLVSEHKManuList::getExchByTradeNum(const QString &exchOrderNo) const
{
    return m_exches.GetItem(exchOrderNo);
}

bool TTOLVSEHKManuList::isMyUser(const QString &userId) const
{
    return m_users.count(userId.toCaseFolded()) > 0;
}

QString TTOLVSEHKManuList::getAccessableUserAsString() const
{
    QStringList quoted;
    // The order follows the folded key, not the spelling: ids "b" and "A" give 'A','b'.
    for (const auto &[folded, id] : m_users) {
        QString literal = id;
        literal.replace(u'\'', QLatin1String("''"));
        quoted << u'\'' + literal + u'\'';
    }
    return quoted.join(u',');
}

} // namespace rv7pack
