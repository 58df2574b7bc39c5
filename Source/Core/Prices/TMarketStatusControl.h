#pragma once
// The trading status of every market and sub-market, from the status item
// "EXCH_STATUS" of the work mode's price link: each update names a market
// (attribute 20, cut at its first "_"), a status (attribute 5) and maybe a
// sub-market (attribute 75). The status codes are the servers'; they are
// stored and passed on unchanged.
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Core/Prices/TPriceLink.h"
#include "tolvlib/TElHashList.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class TsubItem;

class TMarketStatusObj
{
public:
    QString Market;
    // -1 until a status arrives.
    int Status = -1;
    // Empty for a market entry.
    QString SubMarket;
};

class TMarketStatusControl : public QObject
{
public:
    // Fired with the entry on every status update of it, changed or not.
    static inline const TNotifyChannel<const TMarketStatusObj *> MarketStatusChannel{
        QStringLiteral("CID_MARKETSTATUS")};
    static inline const TNotifyChannel<const TMarketStatusObj *> SubMarketStatusChannel{
        QStringLiteral("CID_SUBMARKETSTATUS")};
    static inline const QString StatusItemName = QStringLiteral("EXCH_STATUS");

    // The installed control, made on first use when none was installed.
    static TMarketStatusControl *GetInstance();
    // Installs a control (the main window makes it once the link exists);
    // the one installed before is freed. nullptr uninstalls.
    static void SetInstance(std::unique_ptr<TMarketStatusControl> control);
    // The installed control, nullptr when none (GetInstance would make one).
    static TMarketStatusControl *Installed();

    // Links to the work mode's price feed (TWorkModePriceLink).
    TMarketStatusControl();
    // Subscribes the status item on the link, applies what it holds already
    // and follows its updates. Without a link nothing is subscribed and
    // every status reads -1.
    explicit TMarketStatusControl(std::unique_ptr<TPriceLink> link);
    ~TMarketStatusControl() override;

    // The status of the market named by the text before the first "_";
    // -1 when unknown.
    int GetMarketStatus(const QString &market) const;
    // Both trimmed. With a sub-market: that entry's status, -1 when it is
    // unknown (the market's own status does not stand in for it); without
    // one: the market's status.
    int GetMarketStatus(const QString &market, const QString &subMarket) const;

    void RegisterMarketStatusCallback(void *custom, TChangeNotifyEvent callback, const QObject *guard = nullptr);
    void RemoveMarketStatusCallback(const void *custom);
    void RegisterSubMarketStatusCallback(void *custom, TChangeNotifyEvent callback, const QObject *guard = nullptr);
    void RemoveSubMarketStatusCallback(const void *custom);
    // Typed listeners: Notifier().Listen(MarketStatusChannel, ...).
    TChangeNotifier &Notifier() { return m_notifier; }

    // The status item's callback.
    void OnMktStatusUpdate(TsubItem *sender);

    bool HasLink() const { return m_link && m_link->IsAlive(); }
    // The status item followed, nullptr without one.
    const TsubItem *StatusItem() const { return HasLink() ? m_item : nullptr; }

    // The last report of every exchange and sub-market (attribute 20 as
    // sent, with attribute 75), each a stand-alone copy of the item's values
    // in live state, in the order they first came. The item holds only the
    // latest report: a view opened after the others came shows every
    // exchange from these at once, rather than after the server's next round.
    const std::vector<std::unique_ptr<TsubItem>> &Reports() const { return m_reports; }

    TElHashList<TMarketStatusObj> Markets;
    TElHashList<TMarketStatusObj> SubMarkets;

private:
    TMarketStatusObj *Entry(TElHashList<TMarketStatusObj> &table, const QString &key, const QString &market,
                            const QString &subMarket);
    // Keeps a copy of the report as the last of its exchange and sub-market.
    void Remember(const TsubItem &report);

    std::unique_ptr<TPriceLink> m_link;
    TsubItem *m_item = nullptr;
    std::vector<std::unique_ptr<TMarketStatusObj>> m_owned;
    std::vector<std::unique_ptr<TsubItem>> m_reports;
    TChangeNotifier m_notifier;
};
