/*
 * Gives each test an order book container over an order store of its own and takes both away
 * afterwards. SetUp installs the connection mode, the store and a responder that notes every
 * message box text in boxes; TearDown destroys the control and the window before it removes the
 * responders and the store. A test fills the store with the Add methods, opens a window with
 * Window, and writes or reads view sets through the static helpers.
 */
#pragma once
// An order book window's container over a real order store, with the
// window's control when a test asks for one; message boxes and the rename
// and new-view dialogs answered by the test.
#include "tests/Source/Views/Orders/OrderBookSite.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Orders/TChgNameFrm.h"
#include "Source/Views/Orders/TCustomColForm.h"
#include "Source/Views/Orders/TNewViewSelFrm.h"
#include "Source/Views/Orders/TOrderBookContainer.h"
#include "Source/Views/Orders/TOrderBookControl.h"
#include "Source/Views/Orders/TOrderBookInfo.h"
#include "Source/Views/Orders/TOrderHistory.h"
#include "jyxComponent/TColorCombobox.h"
#include "platform/MessageSeam.h"
#include "tests/support/EventLoop.h"

#include <QDir>
#include <QTemporaryDir>

namespace orderbooktest {

class ContainerTest : public OrderBookTest
{
protected:
    void SetUp() override
    {
        // Made first: making it installs the configured work mode, which
        // the login then sets to AE-Mode again.
        TRv7ApplicationProfile::GetInstance();
        SetRv7ConnectionModeSource([] { return int(cmAEMode); });
        OrderBookTest::SetUp();
        TTOLVOrderBaseList::SetInstance(&store);
        m_oldResponder = platform::SetMessageResponder([this](platform::MessageRequest &request) {
            boxes << request.text;
            return int(platform::mrOk);
        });
    }
    void TearDown() override
    {
        // The control was made on the container and the store, so it goes first and the window
        // second, while the store is still installed.
        control.reset();
        container.reset();
        platform::SetMessageResponder(m_oldResponder);
        // The dialogs' responders are static and may hold references to a test's local variables,
        // so none may outlast the test.
        TChgNameFrm::SetResponder({});
        TNewViewSelFrm::SetResponder({});
        // The profile is shared by all tests, and one of them turns this on; the next must find it
        // off.
        TRv7ApplicationProfile::GetInstance()->CustomView = false;
        OrderBookTest::TearDown();
        TTOLVOrderBaseList::SetInstance(nullptr);
    }

    // A window as a new one opens: its control first, then the default views.
    TOrderBookContainer &Window(bool withControl = true, bool defaults = true)
    {
        // A test that wants another window resets control and container first, because this
        // assignment would destroy the old window while its control still exists.
        container = std::make_unique<TOrderBookContainer>();
        container->resize(792, 400);
        if (withControl)
            control = std::make_unique<TOrderBookControl>(container.get(), &store);
        if (defaults)
            container->createdefaultvw();
        return *container;
    }

    // The store takes over the order; the pointer returned is for changing or comparing it while
    // the store lives. The exchange order and the trade below work the same way.
    TtolvOrder *Add(const QString &no, const QString &account, const QString &user, int status = 1)
    {
        auto order = Order(no, account, user);
        order->TolvOrderNo = no;
        order->Quantity = 1000;
        order->Status = status;
        order->Side = 0;
        return store.AddOrder(std::move(order));
    }
    TexchOrder *AddExch(const QString &no, const QString &orderNo)
    {
        auto sub = std::make_unique<TexchOrder>();
        sub->OrderNo = no;
        sub->TolvOrderNo = orderNo;
        return store.AddExchOrder(std::move(sub));
    }
    TtolvTrade *AddTrade(const QString &no, const QString &exchNo, const QString &user = QStringLiteral("alice"))
    {
        auto trade = std::make_unique<TtolvTrade>();
        trade->TradeNo = no;
        trade->ExchNo = exchNo;
        trade->FillQty = 100;
        trade->User = user;
        trade->Side = 1;
        return store.AddTrade(std::move(trade));
    }

    static std::unique_ptr<TOrderBookInfo> Info(const QString &name, bool tree)
    {
        auto info = std::make_unique<TOrderBookInfo>();
        info->ViewName = name;
        info->ViewType = tree ? vTree : vGrid;
        info->ColNames = QStringList{"ORDER_NO", "ACCOUNT"};
        return info;
    }
    static QString ViewSet(const QStringList &names)
    {
        std::vector<std::unique_ptr<TOrderBookInfo>> infos;
        // Views alternate between grid and tree, starting with a grid, so the second of V1 to V5
        // is a tree.
        for (int i = 0; i < names.size(); ++i)
            infos.push_back(Info(names[i], i % 2 == 1));
        return TOrderBookInfo::WriteViewSet(infos);
    }
    static QStringList Names(const QString &text)
    {
        std::vector<std::unique_ptr<TOrderBookInfo>> infos;
        TOrderBookInfo::ReadViewSet(text, infos);
        QStringList names;
        for (const auto &info : infos)
            names << info->ViewName;
        return names;
    }
    // Chooses a list entry as the user would.
    void Choose(int position)
    {
        container->ViewList()->setCurrentIndex(position);
        container->ViewListChange();
    }

    // Declared before the window and the control, so that as a member it is destroyed after both.
    TTOLVOrderList store;
    std::unique_ptr<TOrderBookContainer> container;
    std::unique_ptr<TOrderBookControl> control;
    QStringList boxes;

private:
    platform::MessageResponder m_oldResponder;
};

} // namespace orderbooktest
