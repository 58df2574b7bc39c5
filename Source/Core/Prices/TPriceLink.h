#pragma once
// Where the currency and market-status models take their server data from.
// The work mode decides: DB-Mode reads the subscription manager of the
// order-data server line of the login's server instance, the network modes
// read the trading-server client. Both live in higher layers, so they reach
// these models through TPriceLink, and the layers above install how each is
// found (TWorkModePriceLink).
#include "tolvlib/TsubMgr.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>


class TPriceLink
{
public:
    using CodesHandler = std::function<void(const QStringList &codes)>;

    virtual ~TPriceLink() = default;

    // False once the feed behind the link is gone; its items are gone too.
    virtual bool IsAlive() const = 0;
    // The price item of the name, subscribed live; nullptr when the link is
    // gone. The item belongs to the feed.
    virtual TsubItem *SymbolOf(const QString &name) = 0;
    // Subscribes the named list (topic) of codes. The handler gets the codes
    // present at once when the list is complete or has any, and again with
    // all of them whenever more arrive; it is never called after the owner
    // is destroyed. One registration per owner and list.
    virtual void WatchList(const QString &name, QObject *owner, CodesHandler handler) = 0;
    virtual void UnwatchList(const QString &name, const QObject *owner) = 0;
};

// The link over a subscription manager: items from symbolOf, lists from the
// manager's group lists.
class TSubMgrPriceLink : public TPriceLink
{
public:
    explicit TSubMgrPriceLink(TsubMgr *manager);

    bool IsAlive() const override { return !m_manager.isNull(); }
    TsubItem *SymbolOf(const QString &name) override;
    void WatchList(const QString &name, QObject *owner, CodesHandler handler) override;
    void UnwatchList(const QString &name, const QObject *owner) override;
    TsubMgr *Manager() const { return m_manager.data(); }

private:
    QPointer<TsubMgr> m_manager;
};

// The work-mode rules that pick a model's link, with the facts they need
// from the layers above installed as hooks. Every hook has a default that
// works before anything is installed.
class TWorkModePriceLink
{
public:
    enum : int { wmDB = 0, wmInternet = 1, wmAE = 2 };

    // The work mode; by default the process's (Rv7ConnectionMode: the
    // application profile's, DB-Mode before the profile is made). The
    // reader replaces it (tests).
    static int WorkMode();
    static void SetWorkModeReader(std::function<int()> reader);
    // A "ConnectionMode" text as the application profile reads it: first
    // letter "I" i-Mode, "A" AE-Mode, anything else DB-Mode.
    static int WorkModeOf(const QString &connectionMode);

    // The name of the server instance the login belongs to; by default
    // none (empty), which leaves DB-Mode without a link.
    static QString LoginInstanceName();
    static void SetLoginInstanceReader(std::function<QString()> reader);

    // Makes the trading-server link of the network modes; by default none.
    using NetworkLinkFactory = std::function<std::unique_ptr<TPriceLink>()>;
    static void SetNetworkLinkFactory(NetworkLinkFactory factory);

    // The link of the current work mode, or nullptr (no link: nothing is
    // subscribed): DB-Mode the manager registered in the feed table
    // (TSubMgrTable) under the login instance's order data key, the network modes the
    // installed factory's link.
    static std::unique_ptr<TPriceLink> ForWorkMode();

    // Puts every hook back to its default (tests).
    static void ResetHooks();
};
