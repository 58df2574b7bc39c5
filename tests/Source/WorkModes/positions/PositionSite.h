#pragma once
// The trading server and its client (the shared trading site) with what the
// position models need around them: the work mode, an AE-Mode account model
// of the simulated accounts, the portfolio list of the work modes, a
// stand-in account-group model, a selection of the test's own and the fund
// and position monitor model on a clock the test moves.
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/WorkModes/DataModel/TQTXPortfolioList.h"
#include "Source/WorkModes/DataModel/TRv7PositionFundMonModel.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "Source/WorkModes/TAccountGroupLink.h"
#include "tests/Source/WorkModes/support/AccountSite.h"

#include <QStringList>

#include <memory>

namespace positiontest {

// The account-group model's part the monitor model uses.
class FakeGroups : public TAccountGroupLink
{
public:
    TChangeNotifier &Notifier() override { return notifier; }
    void SubscribeGroups(const QString &user) override { subscribed << user; }
    void Announce(TAccount *account) { notifier.FireChannelizedEvent(NewAccountChannel, account); }

    TChangeNotifier notifier;
    QStringList subscribed;
};

struct PositionSite : workmodetest::Site {
    TGlobalSelection selection;
    TAEAccountModel accounts{&its};
    FakeGroups groups;
    double now = 46000.0; // days
    TQTXPortfolioList *portfolios = nullptr;
    std::unique_ptr<TRv7PositionFundMonModel> monitor;

    explicit PositionSite(int mode = cmAEMode)
    {
        workmodetest::SetWorkMode(mode);
        TAccountModel::SetInstance(&accounts);
        TAccountGroupLink::SetInstance(&groups);
    }
    ~PositionSite()
    {
        monitor.reset();
        TPortfolioList::SetInstance(nullptr);
        TAccountGroupLink::SetInstance(nullptr);
        TAccountModel::SetInstance(nullptr);
    }
    // The portfolio list, then the model (which listens to it), as the main
    // window builds them.
    void Build()
    {
        auto list = std::make_unique<TQTXPortfolioList>(&selection);
        portfolios = list.get();
        TPortfolioList::SetInstance(std::move(list));
        monitor = std::make_unique<TRv7PositionFundMonModel>([this] { return now; }, &selection);
    }
    TAccount *AddAccount(const QString &code, const QString &user, int type = 0)
    {
        auto a = std::make_unique<TAccount>();
        a->AcctId = code;
        a->UserId = user;
        a->AcctType = type;
        accounts.AddNewAccount(std::move(a));
        return accounts.GetAccountInfo(code);
    }
    // Holders of the value in a shared list (0 when it has none).
    int Refs(int key, const QString &value) const
    {
        const TListObjectList *list = selection.GetAttrDataList(key);
        const TListObject *entry = list ? list->GetItem(value) : nullptr;
        return entry ? entry->RefCount : 0;
    }
    // Values with holders in a shared list, in the order they came.
    QStringList Held(int key) const
    {
        QStringList out;
        if (const TListObjectList *list = selection.GetAttrDataList(key))
            for (int i = 0; i < list->Count(); ++i)
                if (list->GetByIndex(i)->RefCount > 0)
                    out << list->GetByIndex(i)->Value;
        return out;
    }
    int CountSent(const QByteArray &prefix) const { return int(workmodetest::SentLines(*this, prefix).size()); }
};

} // namespace positiontest
