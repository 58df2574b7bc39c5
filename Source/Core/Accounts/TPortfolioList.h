#pragma once
// The portfolios of the accounts the user works with. Every 5 seconds the
// list looks at the price marks of each portfolio's positions and
// announces each portfolio whose prices changed on "CID_PORTFOLIOCHANGE";
// which symbols stay subscribed follows the accounts selected in the shared
// selection (its current account and account list 10). The work modes
// install a subclass that fills the positions from server messages.
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "tolvlib/TElHashList.h"

#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

class TPortfolioList : public TChangeNotifier
{
public:
    static inline const TNotifyChannel<TPortfolioClass *> PortfolioChangeChannel{
        QStringLiteral("CID_PORTFOLIOCHANGE")};
    // Shared selection keys: the accounts views watch (and the current
    // account's channel), and the accounts of the account monitors.
    static constexpr int kAccountKey = 10;
    static constexpr int kMonitorAccountKey = 4007;
    static constexpr int kDefaultInterval = 5000;

    // The installed list; nullptr until the main window installs one.
    static TPortfolioList *GetInstance();
    // Installs (and owns) the list; the one installed before is freed.
    static void SetInstance(std::unique_ptr<TPortfolioList> list);

    // "CLIENT APP" "justCalcCurrentAcct_portfolios": false only when it
    // begins with "N" or "n".
    static bool JustCalcFromSetting(const QString &value);

    // Follows the account channel of the selection (the process selection
    // when none is given); the poll timer runs from here on.
    explicit TPortfolioList(TGlobalSelection *selection = nullptr);
    ~TPortfolioList() override;

    TPortfolioClass *getPortfolio(const QString &account) const;
    int PortfolioCount() const { return Portfolios.Count(); }

    // Makes, names and adds the account's portfolio and announces it; an
    // empty account (or one that has a portfolio) does nothing. Subclasses
    // add their subscriptions of position data.
    virtual void CreatePortfolioByAcct(const QString &account);
    // Account selection changes from the selection's account channel.
    virtual void AcctChange(const TSelectionChange &change);
    virtual void AcctMonChange(const TSelectionChange &change);

    void RegisterPortfolioChange(void *custom, TChangeNotifyEvent callback, const QObject *guard = nullptr);
    void RemovePortfolioChange(const void *custom);
    void FirePortfolioChange(TPortfolioClass *portfolio);
    // A portfolio's own change: announced at once, and not again by the poll.
    void PortfolioUpdate(TPortfolioClass *portfolio);

    // Milliseconds; values not above 0 are ignored.
    void setTimerInterval(int milliseconds);
    int TimerInterval() const { return m_timer.interval(); }
    // The symbols of the selected accounts' positions (see the .cpp).
    QStringList WantedSymbols() const;
    // Re-runs the subscription sweep; the arguments only name the occasion.
    void SubscribeAcctSymList(const QString &account = QString(), bool flag = false);
    // The poll (every timer tick).
    void allowUpdate();

    // Only the current account and the selected ones are polled.
    bool JustCalcCurrentAcct = true;
    QString CurrentAccount;
    TElHashList<TPortfolioClass> Portfolios;

protected:
    // Binds the portfolio's change to this list, stores and announces it.
    TPortfolioClass *AddPortfolio(std::unique_ptr<TPortfolioClass> portfolio);
    TGlobalSelection *Selection() const { return m_selection; }

private:
    bool IsSelected(const QString &account) const;

    TGlobalSelection *m_selection;
    std::vector<std::unique_ptr<TPortfolioClass>> m_owned;
    QTimer m_timer;
};
