/*
 * Owns one portfolio per account and announces changes from two sources: a position change passes
 * through PortfolioUpdate at once, and dirty prices are found by allowUpdate on each timer tick.
 * Account events from the shared selection enter at AcctChange, which creates a missing portfolio
 * and re-runs the symbol sweep where the wanted accounts changed. The selection must outlive the
 * list, because the destructor still unregisters from it.
 */
#include "Source/Core/Accounts/TPortfolioList.h"

#include "Source/Core/Prices/TPriceClass.h"

#include <QSet>

namespace {

std::unique_ptr<TPortfolioList> &instance()
{
    static std::unique_ptr<TPortfolioList> l;
    return l;
}

} // namespace

TPortfolioList *TPortfolioList::GetInstance()
{
    return instance().get();
}

void TPortfolioList::SetInstance(std::unique_ptr<TPortfolioList> list)
{
    // The new list is in place before the former one is destroyed. For that moment both listen to
    // the selection, told apart by their own address as the key.
    instance() = std::move(list);
}

bool TPortfolioList::JustCalcFromSetting(const QString &value)
{
    // An empty or unknown setting counts as yes: "" and "0" give true, "No" and "n" give false.
    return !(value.startsWith(u'N') || value.startsWith(u'n'));
}

TPortfolioList::TPortfolioList(TGlobalSelection *selection)
    : m_selection(selection ? selection : TGlobalSelection::GetInstance())
{
    m_selection->Listen(TGlobalSelection::Channel(kAccountKey), this,
                        [this](const TSelectionChange &change) { AcctChange(change); });
    m_timer.setInterval(kDefaultInterval);
    // With the timer as context object the connection ends together with it, so the lambda cannot
    // run on a destroyed list.
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { allowUpdate(); });
    m_timer.start();
}

TPortfolioList::~TPortfolioList()
{
    m_timer.stop();
    m_selection->Remove(TGlobalSelection::Channel(kAccountKey), this);
    // m_owned is declared after Portfolios and so is destroyed before it; clearing first keeps the
    // index from holding freed portfolios.
    Portfolios.Clear();
}

TPortfolioClass *TPortfolioList::getPortfolio(const QString &account) const
{
    return Portfolios.GetItem(account);
}

TPortfolioClass *TPortfolioList::AddPortfolio(std::unique_ptr<TPortfolioClass> portfolio)
{
    if (!portfolio || portfolio->Account.isEmpty() || Portfolios.GetItem(portfolio->Account))
        return nullptr;
    TPortfolioClass *added = portfolio.get();
    // Bound and stored before the announcement, so that a listener can already find the portfolio
    // and change its positions.
    added->OnChange = [this](TPortfolioClass *p) { PortfolioUpdate(p); };
    m_owned.push_back(std::move(portfolio));
    Portfolios.AddItem(added->Account, added);
    FirePortfolioChange(added);
    return added;
}

void TPortfolioList::CreatePortfolioByAcct(const QString &account)
{
    if (account.isEmpty())
        return;
    auto portfolio = std::make_unique<TPortfolioClass>();
    // The account must be set first: it is the key, and AddPortfolio refuses an empty one.
    portfolio->SetAccount(account);
    AddPortfolio(std::move(portfolio));
}

void TPortfolioList::AcctChange(const TSelectionChange &change)
{
    QString account;
    bool noted = false;
    if (const auto *record = std::get_if<const TAttrObject *>(&change)) {
        // The current account was set.
        if (!*record)
            return;
        account = (*record)->getValue(kAccountKey);
        if (account == CurrentAccount)
            return;
        // The sweep below drops the former account's symbols unless a view
        // still watches it.
        CurrentAccount = account;
        noted = true;
    } else if (const auto *entry = std::get_if<const TListObject *>(&change)) {
        if (!*entry)
            return;
        account = (*entry)->Value;
        // The current account needs no sweep when its entry changes, since WantedSymbols includes
        // it whether or not it is listed.
        if (account != CurrentAccount) {
            if ((*entry)->State == TListObject::lsAdded)
                noted = true;
            else if ((*entry)->State == TListObject::lsRemoved)
                SubscribeAcctSymList(account, false);
        }
    } else {
        return;
    }
    // Creation precedes the sweep so that WantedSymbols can find the portfolio, with any positions
    // a subclass has given it.
    if (!account.isEmpty() && !getPortfolio(account))
        CreatePortfolioByAcct(account);
    if (noted)
        SubscribeAcctSymList(account, true);
}

void TPortfolioList::AcctMonChange(const TSelectionChange &) {}

void TPortfolioList::RegisterPortfolioChange(void *custom, TChangeNotifyEvent callback, const QObject *guard)
{
    RegisterChannelizedCallback(PortfolioChangeChannel.Name(), std::move(callback), custom, guard);
}

void TPortfolioList::RemovePortfolioChange(const void *custom)
{
    RemoveChannelizedCallback(PortfolioChangeChannel.Name(), custom);
}

void TPortfolioList::FirePortfolioChange(TPortfolioClass *portfolio)
{
    Fire(PortfolioChangeChannel, portfolio);
}

void TPortfolioList::PortfolioUpdate(TPortfolioClass *portfolio)
{
    FirePortfolioChange(portfolio);
    // Announced now: the next poll must not announce the same change again.
    portfolio->Dirty = false;
}

void TPortfolioList::setTimerInterval(int milliseconds)
{
    // An interval of 0 would make QTimer fire on every pass of the event loop. Setting a new one
    // on the running timer starts the wait afresh.
    if (milliseconds > 0)
        m_timer.setInterval(milliseconds);
}

// Example: A1 is watched and holds X and Y, A2 is listed with RefCount 0, and the current account
// A3 holds Y and Z. The result is X, Y, Z.
QStringList TPortfolioList::WantedSymbols() const
{
    QStringList accounts;
    if (const TListObjectList *list = m_selection->GetAttrDataList(kAccountKey)) {
        for (int i = 0; i < list->Count(); ++i) {
            const TListObject *entry = list->GetByIndex(i);
            if (entry->RefCount > 0)
                accounts << entry->Value;
        }
    }
    if (!CurrentAccount.isEmpty() && !accounts.contains(CurrentAccount))
        accounts << CurrentAccount;
    QStringList symbols;
    QSet<QString> seen;
    for (const QString &account : accounts) {
        const TPortfolioClass *portfolio = getPortfolio(account);
        if (!portfolio)
            continue;
        for (int i = 0; i < portfolio->Positions.Count(); ++i) {
            const QString &symbol = portfolio->Positions.GetByIndex(i)->Symbol;
            if (!seen.contains(symbol)) {
                seen.insert(symbol);
                symbols << symbol;
            }
        }
    }
    return symbols;
}

void TPortfolioList::SubscribeAcctSymList(const QString &, bool)
{
    // Passes the complete wanted set each time, which is why added and removed accounts need no
    // separate handling.
    TPriceClass::resetSubscribeSymbol(WantedSymbols());
}

bool TPortfolioList::IsSelected(const QString &account) const
{
    return account == CurrentAccount || m_selection->IsInDataList(kAccountKey, account)
        || m_selection->IsInDataList(kMonitorAccountKey, account);
}

void TPortfolioList::allowUpdate()
{
    // By position: a listener may add portfolios while one is announced.
    for (int i = 0; i < Portfolios.Count(); ++i) {
        TPortfolioClass *portfolio = Portfolios.GetByIndex(i);
        if (JustCalcCurrentAcct && !IsSelected(portfolio->Account))
            continue;
        bool changed = false;
        portfolio->evaluateDirtyBit(changed);
        // Tests Dirty and not changed, because a portfolio marked dirty earlier reports no change
        // but still has to be announced.
        if (portfolio->Dirty) {
            FirePortfolioChange(portfolio);
            portfolio->Dirty = false;
        }
    }
    // Only after the loop: portfolios share price objects, so a reset inside it would hide a
    // change from the portfolios still to come.
    TPriceClass::resetDirtyBit();
}
