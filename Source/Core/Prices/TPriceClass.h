#pragma once
// One shared price object per symbol for position views, P&L and alert
// models and order entry. It follows the symbol's price item on the
// subscription manager created last and marks itself dirty when a value
// that matters for valuation changes; the portfolio list polls the marks.
//
// Price objects live until the program ends: priceOf hands out borrowed
// pointers that stay valid.
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Core/Prices/TMarketStatusControl.h"
#include "tolvlib/TsubMgr.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>


class TPriceClass : public TChangeNotifier
{
public:
    // Every price update, changed or not (the plain list).
    static inline const TNotifyList<TPriceClass *> PriceUpdated{};
    // The stamp-duty mark changed.
    static inline const TNotifyChannel<TPriceClass *> StampDutyChannel{QStringLiteral("CID_STAMPDUTYUPDATE")};

    // The shared object of the symbol, made on first request. While it
    // holds no live subscription, every request subscribes it (static: a
    // one-time image instead of a live subscription).
    static TPriceClass *priceOf(const QString &symbol, bool isStatic = false);
    // The object if one was made; nothing is subscribed.
    static TPriceClass *Find(const QString &symbol);
    static int PriceCount();

    // The configuration's base currency (after login the server's).
    static QString baseCurrency();
    // Replaces the configuration as the source of the base currency.
    static void SetBaseCurrencyReader(std::function<QString()> reader);

    // Cleared by the main window while it installs the work-mode models, set
    // once they are installed; while false no price object subscribes.
    static bool PriceSubscriptionEnabled();
    static void SetPriceSubscriptionEnabled(bool enabled);
    // Set by the main window from "CLIENT APP" "OptionsPLPrice": bid and ask
    // changes also mark a price dirty.
    static bool OptionsPLPrice();
    static void SetOptionsPLPrice(bool on);

    // Clears Dirty of every price object.
    static void resetDirtyBit();
    // The subscription sweep: of the price objects that exist, those named
    // in the list are subscribed live, the others unsubscribed; ratio items
    // (symbols ending in "=") are left alone.
    static void resetSubscribeSymbol(const QStringList &symbols);

    explicit TPriceClass(const QString &symbol);
    ~TPriceClass() override;

    // The value in the base currency; nothing when the price's currency has
    // no usable ratio (logged as "FX Rate of %s not found"). A price in the
    // base currency or without a currency converts to the value itself.
    std::optional<double> inBaseCurrency(double value) const;
    // The item has live data without error, and a price in another currency
    // than the base one (no currency counts as another) has a usable ratio.
    bool isValid() const;

    void subscribePrice(bool isStatic);
    void unSubscribePrice();
    // Item callbacks.
    void PriceUpdate(TsubItem *sender);
    void StaticPriceUpdate(TsubItem *sender);
    // "CID_MARKETSTATUS" of the market status control.
    void MarketStatusUpdate(const TMarketStatusObj *status);

    // The price item, nullptr before a subscription or once its manager is gone.
    TsubItem *Item() const;
    // A live subscription is held on a manager that still exists.
    bool HoldsLiveSubscription() const;

    QString Symbol;
    double LastPrice = 0;  // attribute 3
    double RefPrice = 0;   // attribute 31
    double BidPrice = 0;   // attribute 1
    double AskPrice = 0;   // attribute 2
    int ProductType = 0;   // attribute 22
    QString Currency;      // attribute 23, first three characters
    QString MarketCode;    // attribute 20
    QString StatusText;    // attribute 5
    int MarketStatus = -2; // of MarketCode, for product type 3
    bool Dirty = false;
    // Attribute 403: "Y" (any case) 1, "N" 2, anything else 0.
    int StampDuty = 0;
    bool Wanted = false;
    bool Subscribed = false;

private:
    void ListenToMarketStatus();
    void DropMarketStatus();
    void ReleaseItem();

    // The watched owner of the item callbacks: they never run after the
    // price object is gone.
    QObject m_owner;
    TsubItem *m_item = nullptr;
    QPointer<TsubMgr> m_itemMgr;
    QPointer<TMarketStatusControl> m_statusControl;
    bool m_statusDropped = false;
};
