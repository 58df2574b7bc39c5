/*
 * Gives order book tests a controlled process-wide state and takes it away again afterwards. SetUp
 * installs the fixture's own session and account model as the global instances, while the fixture
 * keeps ownership of both. A test then adds settings, rights, accounts and orders through the
 * helpers and opens its views on top of them. TearDown destroys the views first, while those
 * instances are still installed, then blanks the recorded settings and clears the instances.
 */
#pragma once
// An order book view over an AE-Mode account model without a server, a
// price manager without a server (the test writes the items' values), and
// a session whose entitlements the test grants. Settings go into the
// process configuration and are cleared again.
#include "tests/Source/Views/Account/AccountListSite.h"

#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <QList>
#include <QPair>

#include <gtest/gtest.h>

#include <memory>

namespace orderbooktest {

class OrderBookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.LoginID = "alice";
        TRv7BaseSessionModel::SetInstance(&session);
        TAccountModel::SetInstance(&accounts);
    }
    void TearDown() override
    {
        views.clear();
        // Settings are blanked, not put back, so a value stored before the test is not recovered.
        for (const auto &[section, key] : std::as_const(m_set))
            TUserConfigMgr::GetInstance()->StoreIniValue(section, key, "");
        TAccountModel::SetInstance(nullptr);
        TRv7BaseSessionModel::SetInstance(nullptr);
    }

    void Set(const QString &section, const QString &key, const QString &value)
    {
        TUserConfigMgr::GetInstance()->StoreIniValue(section, key, value);
        m_set.append({section, key});
    }
    // Deployment settings are stored into "Preference", which "CLIENT APP" reads.
    void App(const QString &key, const QString &value) { Set("Preference", key, value); }
    // The table key is upper-cased, while the record keeps the spelling given.
    void Entitle(const char *right)
    {
        session.EntitlementTable().Add(QString::fromLatin1(right).toUpper(),
                                       std::make_unique<TCustomRecord>(QString::fromLatin1(right)));
    }

    // Ownership moves to the model, so the pointer returned is looked up there by id. The user is
    // the one named in the login member.
    TAccount *AddAccount(const QString &id, const QString &name, bool details = true)
    {
        auto a = std::make_unique<TAccount>();
        a->AcctId = id;
        a->UserId = "bob";
        a->DisplayAcctName = name;
        a->SetOwnAccount(details);
        accounts.AddNewAccount(std::move(a));
        return accounts.GetAccountInfo(id);
    }

    static std::unique_ptr<TtolvOrder> Order(const QString &no, const QString &account, const QString &user,
                                             const QString &symbol = QStringLiteral("00005"))
    {
        auto order = std::make_unique<TtolvOrder>();
        order->OrderNo = no;
        order->Account = account;
        order->User = user;
        order->Symbol = symbol;
        order->Currency = QStringLiteral("HKD");
        return order;
    }

    TOrderBookFlyTreeView &View(const QStringList &groups = {})
    {
        views.push_back(std::make_unique<TOrderBookFlyTreeView>(nullptr, groups));
        return *views.back();
    }

    accountlisttest::Login login{{"bob"}};
    TRv7TestingSessionModel session;
    TAEAccountModel accounts;
    TsubMgr prices{nullptr};
    // Held by pointer so that a reference from View() stays valid when a later call grows the
    // vector.
    std::vector<std::unique_ptr<TOrderBookFlyTreeView>> views;

private:
    QList<QPair<QString, QString>> m_set;
};

} // namespace orderbooktest
