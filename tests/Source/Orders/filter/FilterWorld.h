#pragma once
// The order book filter's tests: an account model with client and member
// accounts, installed for one test, and orders, exchange orders and trades
// made field by field.
#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"

#include <functional>
#include <memory>
#include <ostream>

inline std::ostream &operator<<(std::ostream &os, const QString &text)
{
    return os << text.toStdString();
}

namespace filtertest {

class AccountBook : public TAccountModel
{
public:
    AccountBook() { TAccountModel::SetInstance(this); }
    ~AccountBook() override { TAccountModel::SetInstance(nullptr); }
    void EnumAccountByUser(const QString &, bool, int, bool, const TAccountEnumCallback &) override {}
    void EnumAccountByUserNMember(bool, int, int, const TAccountEnumCallback &) override {}
    void GetMoreAcctInfo(const QString &) override {}
    TAccount *GetAccountInfo(const QString &acctId) override { return Accounts.GetItem(acctId); }
    // Type 0 is a client account, any other a member's (2 hedge, 3 trading).
    TAccount *Add(const QString &acctId, int type, const QString &userId = QString(), const QByteArray &name = {})
    {
        auto a = std::make_unique<TAccount>();
        a->AcctId = acctId;
        a->AcctType = type;
        a->UserId = userId;
        a->AcctName = name;
        return Accounts.Add(acctId, std::move(a));
    }
};

using OrderSetup = std::function<void(TtolvOrder &)>;
using ExchSetup = std::function<void(TexchOrder &)>;
using TradeSetup = std::function<void(TtolvTrade &)>;

// A pending buy order of 100 of 00005 for an account no model knows.
inline std::unique_ptr<TtolvOrder> Order(const OrderSetup &setup = {})
{
    auto o = std::make_unique<TtolvOrder>();
    o->TolvOrderNo = "O1";
    o->Account = "NOBODY";
    o->User = "alice";
    o->Symbol = "00005";
    o->Side = 0;
    o->Status = 1;
    o->Quantity = 100;
    if (setup)
        setup(*o);
    return o;
}

inline std::unique_ptr<TexchOrder> ExchOrder(const ExchSetup &setup = {})
{
    auto x = std::make_unique<TexchOrder>();
    x->OrderNo = "X1";
    x->TolvOrderNo = "O1";
    x->Account = "NOBODY";
    x->User = "alice";
    x->Symbol = "00005";
    x->Side = 0;
    x->Status = 1;
    x->Quantity = 100;
    if (setup)
        setup(*x);
    return x;
}

inline std::unique_ptr<TtolvTrade> Trade(const TradeSetup &setup = {})
{
    auto t = std::make_unique<TtolvTrade>();
    t->TradeNo = "T1";
    t->ExchNo = "X1";
    t->Account = "NOBODY";
    t->User = "alice";
    t->Symbol = "00005";
    t->Side = 0;
    t->Status = 3;
    t->FillQty = 100;
    if (setup)
        setup(*t);
    return t;
}

} // namespace filtertest
