/*
 * Test fixture that puts its own account model and order store in place of the process-wide ones,
 * so that a trade summary window can be opened on known orders. A test stores settings with Set,
 * fills the store with Place, calls Open, and then reads the window's model as text through Rows.
 * Open passes the account through the global selection, and References reads the count kept there
 * for an account. TearDown takes everything back in order, since the singletons hold plain
 * pointers to members of the fixture.
 */
#pragma once
// The trade summary over an AE-Mode account model (ACC1 and ACC2 of the
// user bob, whom the login alice may access; ACC9 of a user it may not),
// an order store of the test's own and message boxes answered OK and
// recorded. Settings go into the process configuration and are cleared
// again.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Account/TRv7TradeSummaryFrm.h"
#include "Source/Views/Account/TTradeSummaryModel.h"
#include "Source/WorkModes/TAEAccountModel.h"
#include "platform/MessageSeam.h"
#include "tests/Source/Views/Account/AccountListSite.h"
#include "tests/support/EventLoop.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace tradesummarytest {

// One order as the store holds it.
struct Ord {
    const char *number;
    const char *account;
    const char *symbol;
    int side = 0;
    int openClose = 1;
    qint64 filled = 0;
    int status = 2;
    qint32 flags490 = 0;
    bool groupParent = false;
    qint32 flags489 = 0;
};

class TradeSummaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The address of a member is handed over, so TearDown must reset the instance to null
        // before the fixture is destroyed.
        TAccountModel::SetInstance(&accounts);
        TTOLVOrderBaseList::SetInstance(&store);
        Add("ACC1", "bob");
        Add("ACC2", "bob");
        Add("ACC9", "zed");
        m_savedResponder = platform::SetMessageResponder([this](platform::MessageRequest &request) {
            boxes << request.text;
            return int(platform::mrOk);
        });
    }
    void TearDown() override
    {
        // The window goes first, while the store, the account model and the selection it was
        // opened on are still in place.
        frame.reset();
        platform::SetMessageResponder(m_savedResponder);
        TGlobalSelection::GetInstance()->setValue(TRv7TradeSummaryFrm::kAccountKey, QString());
        // Settings are blanked, not removed, and only those written through Set are known here; a
        // direct StoreIniValue in a test would stay for the tests after it.
        for (const auto &[section, key] : std::as_const(m_set))
            TUserConfigMgr::GetInstance()->StoreIniValue(section, key, "");
        TTOLVOrderBaseList::SetInstance(nullptr);
        TAccountModel::SetInstance(nullptr);
    }

    void Set(const QString &section, const QString &key, const QString &value)
    {
        TUserConfigMgr::GetInstance()->StoreIniValue(section, key, value);
        m_set.append({section, key});
    }
    void Add(const QString &id, const QString &user)
    {
        auto a = std::make_unique<TAccount>();
        a->AcctId = id;
        a->UserId = user;
        a->DisplayAcctName = "NAME " + id;
        accounts.AddNewAccount(std::move(a));
    }
    TtolvOrder *Place(const Ord &o)
    {
        auto order = std::make_unique<TtolvOrder>();
        order->TolvOrderNo = QString::fromLatin1(o.number);
        order->User = QStringLiteral("bob");
        order->Account = QString::fromLatin1(o.account);
        order->Symbol = QString::fromLatin1(o.symbol);
        order->Side = o.side;
        order->OpenClose = o.openClose;
        // The order counts as filled in full, but its quantity is never below 1: 4000 filled gives
        // 4000, and 0 filled gives 1.
        order->Quantity = std::max<qint64>(o.filled, 1);
        order->FillQty = o.filled;
        order->Status = o.status;
        order->OrderFlags3 = o.flags490;
        order->GroupMark = o.groupParent;
        order->OrderFlags2 = o.flags489;
        // The store takes over ownership; the returned pointer lets a test reach the order
        // afterwards without owning it.
        return store.AddOrder(std::move(order));
    }

    // A summary window on the account, shown, as the registry opens one.
    TRv7TradeSummaryFrm &Open(const QString &account = QStringLiteral("ACC1"))
    {
        // The account is selected before the window is cloned and shown, so the new window finds
        // it already set.
        TGlobalSelection::GetInstance()->setValue(TRv7TradeSummaryFrm::kAccountKey, account);
        // Clone runs before reset drops the old window, so on a second Open both exist for a
        // moment.
        frame.reset(static_cast<TRv7TradeSummaryFrm *>(prototype.Clone()));
        frame->show();
        return *frame;
    }
    // "SYMBOL|open long|close long|open short|close short" per row.
    QStringList Rows() const
    {
        QStringList rows;
        // Needs an earlier Open, since frame is null until then.
        const TTradeSummaryModel *model = frame->Model();
        for (int row = 0; row < model->DataRowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->CellText(row, column);
            rows << cells.join(u'|');
        }
        return rows;
    }
    int References(const QString &account) const
    {
        const TListObjectList *list =
            TGlobalSelection::GetInstance()->GetAttrDataList(TRv7TradeSummaryFrm::kAccountKey);
        const TListObject *entry = list ? list->GetItem(account) : nullptr;
        // An attribute without a list and an account without an entry both count as 0.
        return entry ? entry->RefCount : 0;
    }

    // Members are destroyed in reverse order, so the login outlives the account model declared
    // after it, and the store outlives the prototype and the window.
    accountlisttest::Login login{{"bob"}};
    TAEAccountModel accounts;
    TTOLVOrderList store;
    TRv7TradeSummaryFrm prototype;
    std::unique_ptr<TRv7TradeSummaryFrm> frame;
    QStringList boxes;

private:
    platform::MessageResponder m_savedResponder;
    QList<QPair<QString, QString>> m_set;
};

} // namespace tradesummarytest
