#pragma once
// The SEHK manual trades (trades whose trade type is not 0) and the manual
// exchange orders they belong to: read from the broker database at start and
// kept up to date from the order model. A manual trade counts as booked once
// its exchange order carries a client order number.
//
// A host creates the list, installs it (SetInstance), registers
// ReceiveManuTrade as a plain callback of its order model, gives it the
// database loaders and calls recoverFromDB. The list owns every trade and
// exchange order it holds; keys (trade numbers, exchange-order numbers)
// compare without regard to case and are kept in key order.
//
// Main thread only.
#include "rv7pack/TTOLVSEHKManuBaseList.h"
#include "Source/Core/Text/TOwnedElHashList.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>

class TexchOrder;
class TsubMgr;
class TtolvTrade;
class TtolvSEHKManuTrade;

namespace rv7pack {

class TTOLVSEHKManuList : public TTOLVSEHKManuBaseList
{
public:
    // The shapes of the program's manual-order loaders (orderLoadManuExches,
    // orderLoadManuTrades): each hands every record it reads, with its
    // ownership, to the sink.
    using TExchOrderSink = std::function<void(std::unique_ptr<TexchOrder>)>;
    using TManuTradeSink = std::function<void(std::unique_ptr<TtolvSEHKManuTrade>)>;
    using TManuExchLoader = std::function<void(const TExchOrderSink &)>;
    using TManuTradeLoader = std::function<void(const TManuTradeSink &)>;

    // Empty lists; the user set is the installed user profile's member list
    // and its own id, taken now (empty without a profile).
    TTOLVSEHKManuList();
    // Uninstalls itself when installed, then frees what it holds.
    ~TTOLVSEHKManuList() override;

    // The loaders recoverFromDB runs.
    void SetLoaders(TManuExchLoader exchLoader, TManuTradeLoader tradeLoader);
    // Empties both lists, then runs the exchange-order loader and the trade
    // loader (Loading is true meanwhile). A missing loader loads nothing.
    void recoverFromDB();
    bool Loading() const { return m_loading; }

    // The loaders' sinks.
    void loadTrade(std::unique_ptr<TtolvSEHKManuTrade> trade);
    void loadExch(std::unique_ptr<TexchOrder> exchOrder);

    // The order model's plain callback; data is the changed record (a
    // TPublishedRecord). A manual trade is copied into the list and the
    // list's own plain callbacks fire with the copy; an exchange order (not
    // a client order) is kept when its tag 43 is set or when a manual trade
    // of its number is held. Anything else is ignored.
    void ReceiveManuTrade(void *data, void *custom);

    // nullptr when the trade is no manual trade. A trade whose number is
    // held updates the held one and stays with the caller; otherwise the
    // list takes it (trade is left empty). An empty exchange becomes "SEHK".
    // Returns the given trade.
    TtolvSEHKManuTrade *AddTrade(std::unique_ptr<TtolvTrade> &trade);
    // An exchange order whose number is held updates the held one, which is
    // returned; otherwise a copy is stored and the given order returned. The
    // caller keeps what it passed.
    TexchOrder *AddExch(TexchOrder *exchOrder);

    // Registered on every stored trade: forwards to OnTradeUpdate.
    void TradeUpdate(void *data, void *custom);
    TChangeNotifyEvent OnTradeUpdate;

    void clearTrades();
    void clearExches();

    int getTradeCount() const override;
    // In trade-number order; nullptr outside 0..count-1.
    TtolvSEHKManuTrade *getTradeByIndex(int index) const override;
    TtolvSEHKManuTrade *getTradeByTradeNum(const QString &tradeNum) const override;
    // The held manual exchange order of that exchange-order number.
    TexchOrder *getExchByTradeNum(const QString &exchOrderNo) const;
    TexchOrder *getExchOrder(const QString &exchOrderNo) override { return getExchByTradeNum(exchOrderNo); }

    bool isMyUser(const QString &userId) const;
    // The users in order, each a quoted SQL text literal ("'" inside an id
    // doubled), joined by ",": "'a','B','o''k'"; empty for no users. For
    // logs and the host's own lists: the package's queries bind ids.
    QString getAccessableUserAsString() const;

    // The list takes its trades from the order model and the database only.
    void SubscribeTOLVTradeByExchange(const QString &) {}
    void subscribeUpdate() {}

private:
    TOwnedElHashList<TtolvSEHKManuTrade> m_trades{{true, Qt::CaseInsensitive}};
    TOwnedElHashList<TexchOrder> m_exches{{true, Qt::CaseInsensitive}};
    // Case-folded id -> id as given.
    std::map<QString, QString> m_users;
    // The price manager current when the list was made (kept, not used).
    QPointer<TsubMgr> m_subMgr;
    TManuExchLoader m_exchLoader;
    TManuTradeLoader m_tradeLoader;
    bool m_loading = false;
};

} // namespace rv7pack
