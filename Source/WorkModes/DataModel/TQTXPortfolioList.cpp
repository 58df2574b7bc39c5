/*
 * Turns the trading server's position messages into portfolios and positions, and selection
 * changes into subscriptions. A message finds or creates its portfolio, then its position,
 * overwrites the fields it carries and fires the update channels. AcctChange and AcctMonChange
 * share ListEntryChange, so an account that leaves one list keeps its subscription while it is
 * current or in the other list. The constructor registers the handlers with the client and the
 * selection; the destructor takes them back.
 */
#include "Source/WorkModes/DataModel/TQTXPortfolioList.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/orderITS.h"
#include "tolvlib/TAttrObject.h"

#include <iterator>
#include <memory>
#include <utility>

namespace {

const QString kSelfAccountBack = QStringLiteral("CID_SELFACCOUNTBACK");

// Text that is no whole number in int range reads as 0: "12.5" and an empty text both give 0. A
// field that is present but unreadable therefore sets the position's value to 0 rather than
// keeping the old one.
std::int32_t WholeNumber(const QString &text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? v : 0;
}

// Reads in the C locale whatever the user's settings: "1.5" gives 1.5, while "1,5" gives 0.
double Number(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : 0;
}

// The fields of a position message, by tag.
constexpr std::pair<int, std::int32_t TPositionDataClass::*> kWholeFields[] = {
    {991, &TPositionDataClass::PosInt1}, {990, &TPositionDataClass::PosInt2}, {16, &TPositionDataClass::LongQty},
    {19, &TPositionDataClass::ShortQty}, {479, &TPositionDataClass::PosInt3}, {480, &TPositionDataClass::PosInt4}};
constexpr std::pair<int, double TPositionDataClass::*> kPriceFields[] = {{1, &TPositionDataClass::PosValue1},
                                                                         {2, &TPositionDataClass::PosValue2}};

// The login's member accounts (either may be empty).
QStringList LoginMemberAccounts()
{
    // The profile is read anew on each call, so account codes filled in after login count from the
    // next message on. Without an installed profile no position counts as the login's own.
    if (!TUserProfile::IsInstalled())
        return {};
    const TUserProfile *me = TUserProfile::GetInstance();
    QStringList out;
    for (const QString &a : {me->SelfAccount, me->SecondAccount})
        if (!a.isEmpty())
            out << a;
    return out;
}

} // namespace

TQTXPortfolioList::TQTXPortfolioList(TGlobalSelection *selection)
    : TPortfolioList(selection), m_its(orderITS::GetInstance())
{
    if (m_its) {
        // The handlers capture this, so each registration made here needs its counterpart in the
        // destructor, under the same owner pointer.
        m_its->OnAccountPosition.Set(static_cast<const void *>(this),
                                     [this](const TAttrObject &record) { processPositionMsg(record); });
        m_its->RegisterChannelizedCallback(
            kSelfAccountBack, [this](void *data, void *) { UpdateSelfAccount(data); }, this);
    }
    Selection()->Listen(TGlobalSelection::Channel(kMonitorAccountKey), this,
                        [this](const TSelectionChange &change) { AcctMonChange(change); });
    if (Rv7ConnectionMode() == cmIMode) {
        TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
        const QString login = session ? session->LoginID : QString();
        if (!login.isEmpty()) {
            // Current before it joins 4007, so that the list's announcement
            // does not subscribe it a second time.
            CurrentAccount = login;
            Selection()->AddListValue(kMonitorAccountKey, login);
            SubscribePosition(login);
        }
    }
}

TQTXPortfolioList::~TQTXPortfolioList()
{
    Selection()->Remove(TGlobalSelection::Channel(kMonitorAccountKey), this);
    // The QPointer is null once the client is destroyed, and then there is nothing left to take
    // back.
    if (m_its) {
        m_its->OnAccountPosition.Clear(static_cast<const void *>(this));
        m_its->RemoveChannelizedCallback(kSelfAccountBack, this);
    }
}

void TQTXPortfolioList::CreatePortfolioByAcct(const QString &account)
{
    TPortfolioList::CreatePortfolioByAcct(account);
}

void TQTXPortfolioList::SubscribePosition(const QString &account)
{
    if (!m_its || account.isEmpty())
        return;
    m_its->SubscribeAccountPosition(account);
    if (!getPortfolio(account))
        CreatePortfolioByAcct(account);
    // Looked up again because CreatePortfolioByAcct returns nothing; the mark is set only if a
    // portfolio now exists.
    if (TPortfolioClass *p = getPortfolio(account))
        p->ModelFlag1 = true;
}

void TQTXPortfolioList::UnSubscribePosition(const QString &account)
{
    if (!m_its || account.isEmpty())
        return;
    m_its->UnSubscribeAccountPosition(account);
    // The portfolio and its positions stay. Only the marks go, so IsLoaded answers false until
    // another message for the account arrives.
    if (TPortfolioClass *p = getPortfolio(account)) {
        p->ModelFlag1 = false;
        p->ModelFlag2 = false;
    }
}

void TQTXPortfolioList::processPositionMsg(const TAttrObject &record)
{
    const QString account = record.getValue(10);
    if (account.isEmpty())
        return;
    TPortfolioClass *portfolio = getPortfolio(account);
    // The numbers are read before the portfolio is used: with a hundred
    // thousand positions its table entry, the portfolio and the position
    // each come from memory, and reading the numbers needs none of them.
    std::int32_t whole[std::size(kWholeFields)];
    // Presence is kept apart from the value, so a partial message leaves the other fields alone:
    // with tag 16 at "5" and no tag 19, LongQty becomes 5 and ShortQty keeps its value.
    bool wholeGiven[std::size(kWholeFields)];
    for (size_t i = 0; i < std::size(kWholeFields); ++i) {
        const QString *value = record.findValue(kWholeFields[i].first);
        wholeGiven[i] = value != nullptr;
        whole[i] = value ? WholeNumber(*value) : 0;
    }
    if (!portfolio) {
        CreatePortfolioByAcct(account);
        portfolio = getPortfolio(account);
        if (!portfolio)
            return;
    }
    // Set before the symbol is looked at, so a message that names an account but no symbol still
    // marks the portfolio as loaded.
    portfolio->ModelFlag2 = true;
    const QString symbol = record.getValue(21);
    if (symbol.isEmpty())
        return;
    TPositionDataClass *position = portfolio->getPosData(symbol);
    double prices[std::size(kPriceFields)];
    bool pricesGiven[std::size(kPriceFields)];
    for (size_t i = 0; i < std::size(kPriceFields); ++i) {
        const QString *value = record.findValue(kPriceFields[i].first);
        pricesGiven[i] = value != nullptr;
        prices[i] = value ? Number(*value) : 0;
    }
    if (!position) {
        auto made = std::make_unique<TPositionDataClass>();
        made->setSymbol(symbol);
        // The portfolio's text where it is the same, shared: the positions of
        // an account then read one copy of its code, not one each.
        made->Account = portfolio->Account == account ? portfolio->Account : account;
        // The portfolio takes over ownership here; from now on the position is reached through the
        // returned pointer, as made is empty after the move.
        position = portfolio->AddPosData(std::move(made));
    }
    for (size_t i = 0; i < std::size(kWholeFields); ++i)
        if (wholeGiven[i])
            position->*kWholeFields[i].second = whole[i];
    for (size_t i = 0; i < std::size(kPriceFields); ++i)
        if (pricesGiven[i])
            position->*kPriceFields[i].second = prices[i];
    // The fields and this mark are set before either channel fires, so listeners read the finished
    // position.
    portfolio->Dirty = true;

    Fire(PositionDataUpdateChannel, position);
    if (LoginMemberAccounts().contains(account))
        Fire(SelfPositionUpdateChannel, position);
}

// Returns true only for an added account that was subscribed here, which tells the caller to
// subscribe its symbol list as well. An account in both lists that leaves list 10 is still found
// in 4007, so nothing is cancelled; leaving 4007 afterwards cancels it, unless it is current.
bool TQTXPortfolioList::ListEntryChange(const TListObject &entry, int other)
{
    const QString &account = entry.Value;
    if (account.isEmpty() || account == CurrentAccount || Selection()->IsInDataList(other, account))
        return false;
    if (entry.State == TListObject::lsAdded) {
        SubscribePosition(account);
        return true;
    }
    if (entry.State == TListObject::lsRemoved) {
        UnSubscribePosition(account);
        SubscribeAcctSymList(account, false);
    }
    return false;
}

// Takes two kinds of change: a record that names the new current account, or an entry added to or
// removed from the account list.
void TQTXPortfolioList::AcctChange(const TSelectionChange &change)
{
    QString account;
    bool counts = false;
    if (const auto *record = std::get_if<const TAttrObject *>(&change)) {
        if (!*record)
            return;
        account = (*record)->getValue(kAccountKey);
        if (account != CurrentAccount) {
            const QString previous = CurrentAccount;
            // The former current account is let go only when neither list holds it, since a
            // monitor may still show its positions.
            if (!previous.isEmpty() && !Selection()->IsInDataList(kAccountKey, previous)
                && !Selection()->IsInDataList(kMonitorAccountKey, previous)) {
                UnSubscribePosition(previous);
                SubscribeAcctSymList(previous, false);
            }
            CurrentAccount = account;
            counts = true;
            // The new current account's positions are wanted too.
            if (!account.isEmpty()) {
                const TPortfolioClass *p = getPortfolio(account);
                // An account already subscribed, for example through the monitors' list, is not
                // asked for a second time.
                if (!p || !IsSubscribed(*p))
                    SubscribePosition(account);
            }
        }
    } else if (const auto *entry = std::get_if<const TListObject *>(&change)) {
        if (!*entry)
            return;
        account = (*entry)->Value;
        counts = ListEntryChange(**entry, kMonitorAccountKey);
    } else {
        return;
    }
    // Done before the symbol list is subscribed, and also for a change that does not count, so the
    // account named has a portfolio to look up.
    if (!account.isEmpty() && !getPortfolio(account))
        CreatePortfolioByAcct(account);
    if (counts)
        SubscribeAcctSymList(account, true);
}

// The mirror of the list branch of AcctChange: here the account list is the one that can keep an
// account subscribed. Changes that are not list entries are ignored.
void TQTXPortfolioList::AcctMonChange(const TSelectionChange &change)
{
    const auto *entry = std::get_if<const TListObject *>(&change);
    if (!entry || !*entry)
        return;
    const QString account = (*entry)->Value;
    const bool counts = ListEntryChange(**entry, kAccountKey);
    if (!account.isEmpty() && !getPortfolio(account))
        CreatePortfolioByAcct(account);
    if (counts)
        SubscribeAcctSymList(account, true);
}

// The data serves only as a signal and is not read. Joining the list is announced to
// AcctMonChange, which then subscribes the accounts not yet covered.
void TQTXPortfolioList::UpdateSelfAccount(void *data)
{
    if (!data)
        return;
    for (const QString &account : LoginMemberAccounts())
        Selection()->AddListValue(kMonitorAccountKey, account);
}
