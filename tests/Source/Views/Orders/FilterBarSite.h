/*
 * Lets a test fill an order store, open a view on it, work the filter bar and read back which
 * orders remain. Orders go into two places: the store, which is also installed as the shared order
 * list, and a plain list in the order they were added. Orders come first and the view second,
 * because the view is given the list as it stands when it is opened. Results come back as one
 * sorted string, so a test compares a whole filter outcome in a single line.
 */
#pragma once
// An order book view over a real order store with the filter bar live:
// orders of accounts A1 to A3 and symbols 00005, 00011 and 12345, the
// view's controls found by name, the bar's field chosen by its key.
#include "tests/Source/Views/Orders/OrderBookSite.h"

#include "Source/Orders/TFilterControl.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Orders/TOrderBookGridModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orderbooktest {

class FilterBarTest : public OrderBookTest
{
protected:
    // The shared list points at a member of the fixture, so it is set for each test and cleared in
    // TearDown. Clearing comes after the base class has torn down, so the store can still be
    // reached during that step.
    void SetUp() override
    {
        OrderBookTest::SetUp();
        TTOLVOrderBaseList::SetInstance(&store);
    }
    void TearDown() override
    {
        OrderBookTest::TearDown();
        TTOLVOrderBaseList::SetInstance(nullptr);
    }

    // Ownership passes to the store with the move, after which the local pointer is empty. The
    // list and the caller therefore use the pointer AddOrder returns, and tests may go on changing
    // the order through it.
    TtolvOrder *Add(const QString &no, const QString &account, const QString &symbol, int status = 1, int side = 0,
                    const QString &user = QStringLiteral("U1"))
    {
        auto order = Order(no, account, user, symbol);
        order->TolvOrderNo = no;
        order->Status = status;
        order->Side = side;
        order->Quantity = 1000;
        order->Price = 10;
        TtolvOrder *stored = store.AddOrder(std::move(order));
        list.append(stored);
        return stored;
    }
    // O1 A1 00005, O2 A1 00011, O3 A2 00005, O4 A3 12345 (cancelled).
    void Four()
    {
        Add("O1", "A1", "00005");
        Add("O2", "A1", "00011");
        Add("O3", "A2", "00005");
        Add("O4", "A3", "12345", 4);
    }
    TOrderBookFlyTreeView &Book(bool tree = false)
    {
        TOrderBookFlyTreeView &view = View(tree ? QStringList{"RUser", "RAccount"} : QStringList{});
        view.setColumnHeader({"ORDER_NO", "SYMBOL", "ACCOUNT", "QTY", "PRICE"});
        view.ViewShown = true;
        view.displayAll(list);
        return view;
    }
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. A control
    // that is not found is reported by name and null is returned.
    template <class T>
    static T *Find(const TOrderBookFlyTreeView &view, const char *name)
    {
        T *found = view.findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    // The position of a key in FilterKeyList is also its row in the combo box. The change handler
    // is called directly, so it runs even when the row was already current and the combo box
    // signals nothing.
    static void Field(TOrderBookFlyTreeView &view, const QString &key)
    {
        Find<QComboBox>(view, "FilterFieldName")->setCurrentIndex(int(view.FilterKeyList.indexOf(key)));
        view.FilterFieldNameChange();
    }
    // The order rows shown, by number, sorted.
    static QString Rows(const TOrderBookFlyTreeView &view)
    {
        QStringList out;
        // A hidden node is skipped with everything below it, so an order under a hidden group does
        // not count as shown. Group nodes are walked through but not listed. The std::function
        // lets the lambda call itself.
        const std::function<void(const TOrderBookNode *)> walk = [&](const TOrderBookNode *node) {
            for (const auto &child : node->Children) {
                if (child->Hidden)
                    continue;
                if (child->Kind == TOrderBookNode::Order)
                    out << child->Text();
                walk(child.get());
            }
        };
        walk(const_cast<TOrderBookFlyTreeView &>(view).GridModel()->Root());
        out.sort();
        return out.join(u' ');
    }

    TTOLVOrderList store;
    TOrderBookBaseView::TOrderList list;
};

} // namespace orderbooktest
