// The Order menu's completed and outstanding order books, opened by their
// registered names as the menu opens them, over a real order list: each
// lists its own states in every view of its window, once the list has
// loaded, when opened after that, and when a desktop brings it back with
// views an earlier build saved showing every state.
#include "Source/App/TRv7BaseMain.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Orders/TFilterControl.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Orders/TOrderBookContainerPro.h"
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"
#include "Source/Views/Orders/TRv7OrderBookFrm.h"
#include "Source/Views/Orders/TRv7OrderBookWrapper.h"
#include "Source/Views/Rv7ViewRegistration.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TRv7MainControl.h"
#include "jyxComponent/TColorCombobox.h"
#include "platform/MessageSeam.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

void OrderBookTypesStore(const char *key, const char *value)
{
    TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QLatin1String(key),
                                                 QLatin1String(value));
}

// One order of each state, and the books that list it: C the completed
// book, N the outstanding one.
struct TBookRow
{
    const char *no;
    int status;
    TQuantity fill, queued;
    qint32 progress;
    const char *books;
};
const TBookRow kBookRows[] = {
    {"REJE", -1, 0, 0, 0, ""},    {"REJEFILL", -1, 100, 0, 0, "C"}, {"PEND", 1, 0, 0, 0, "N"},
    {"QUEU", 1, 0, 400, 0, "N"},  {"PART", 2, 300, 200, 0, "N"},     {"COMP", 3, 1000, 0, 0, "C"},
    {"CANC", 4, 0, 0, 0, ""},     {"CANCFILL", 4, 300, 0, 0, "C"},   {"INAC", 5, 0, 0, 0, ""},
    {"CONF", 3, 1000, 0, 0x1, ""},
};

class OrderBookTypes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        OrderBookTypesStore("DockMode", "Y");
        OrderBookTypesStore("LockDocking", "N");
        OrderBookTypesStore("RunTimeLayout", "N");
        TRv7ApplicationProfile::GetInstance()->LoginType = 0;
        session.LoginID = QStringLiteral("alice");
        session.EntitlementTable().Add(QStringLiteral("OEORDERBOOK"),
                                       std::make_unique<TCustomRecord>(QStringLiteral("OEOrderBook")));
        TRv7BaseSessionModel::SetInstance(&session);
        for (const TBookRow &r : kBookRows) {
            auto order = std::make_unique<TtolvOrder>();
            order->OrderNo = order->TolvOrderNo = QString::fromLatin1(r.no);
            order->Account = QStringLiteral("A1");
            order->User = QStringLiteral("alice");
            order->Symbol = QStringLiteral("00005");
            order->Quantity = 1000;
            order->Status = r.status;
            order->FillQty = r.fill;
            order->QueueQty = r.queued;
            order->ProgressFlags = r.progress;
            store.AddOrder(std::move(order));
        }
        TTOLVOrderBaseList::SetInstance(&store);
        registrations.emplace();
        main = std::make_unique<TRv7BaseMain>();
        main->setGeometry(40, 40, 1000, 640);
        main->show();
    }
    void TearDown() override
    {
        CloseAll();
        main.reset();
        Flush();
        registrations.reset();
        TTOLVOrderBaseList::SetInstance(nullptr);
        TRv7BaseSessionModel::SetInstance(nullptr);
    }
    static void Flush()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
    static void CloseAll()
    {
        for (TFormChild *form : TFormChild::ScreenOrder())
            delete form;
        Flush();
    }
    // As the Order menu's item does: by the registered name, no parameter.
    static void Open(const char *name)
    {
        TRv7MainControl::GetInstance()->ExecuteFunction(nullptr, QLatin1String(name), QString());
    }
    static QList<TOrderBookContainerPro *> Books(const char *name)
    {
        QList<TOrderBookContainerPro *> books;
        for (TFormChild *form : TRv7MainControl::GetInstance()->GetChildFormList(QLatin1String(name)))
            if (auto *wrapper = qobject_cast<TRv7OrderBookWrapper *>(form->View()))
                if (wrapper->Hosted() && wrapper->Hosted()->Container())
                    books << wrapper->Hosted()->Container();
        return books;
    }
    static QStringList Wanted(char book)
    {
        QStringList wanted;
        for (const TBookRow &r : kBookRows)
            if (QByteArray(r.books).contains(book))
                wanted << QString::fromLatin1(r.no);
        return wanted;
    }
    static QStringList Listed(TOrderBookFlyTreeView *view)
    {
        QStringList listed;
        for (const TBookRow &r : kBookRows)
            if (view->FindOrderNode(QString::fromLatin1(r.no)))
                listed << QString::fromLatin1(r.no);
        return listed;
    }
    // Every view of the window, each chosen in turn as the user would
    // (a restored window builds a view when it is first chosen).
    static void ExpectEveryView(TOrderBookContainerPro *book, const QStringList &wanted, const char *when)
    {
        const int count = book->ViewList()->count();
        EXPECT_GE(count, 1) << when;
        for (int i = 0; i < count; ++i) {
            book->ViewList()->setCurrentIndex(i);
            book->ViewListChange();
            TOrderBookFlyTreeView *view = book->CurrentView();
            ASSERT_NE(view, nullptr) << when;
            EXPECT_EQ(Listed(view), wanted) << when << ", view " << book->ViewList()->itemText(i).toStdString();
        }
    }

    QTemporaryDir dir;
    TRv7TestingSessionModel session;
    TTOLVOrderList store;
    std::optional<TRv7ViewRegistrations> registrations;
    std::unique_ptr<TRv7BaseMain> main;
    // The caption question of a new book is declined.
    platform::ScopedMessageResponder answer{[](platform::MessageRequest &request) {
        return int(request.isInput ? platform::mrCancel : platform::mrOk);
    }};
};

TEST_F(OrderBookTypes, EachBookListsItsStatesInEveryViewAfterTheLoadAndADesktopLoad)
{
    struct Case
    {
        const char *name;
        char book;
    };
    const Case cases[] = {{"Comp Order Book", 'C'}, {"NonComp Order Book", 'N'}};

    // Opened before the order list has loaded: empty until its reload.
    for (const Case &c : cases)
        Open(c.name);
    for (const Case &c : cases) {
        ASSERT_EQ(Books(c.name).size(), 1) << c.name;
        EXPECT_EQ(Books(c.name).first()->getViewCount(), 2) << c.name;
    }
    store.Reloaded = true;
    store.FireReload();
    for (const Case &c : cases)
        ExpectEveryView(Books(c.name).first(), Wanted(c.book), "after the reload");

    // Opened once the list has loaded.
    for (const Case &c : cases) {
        Open(c.name);
        ASSERT_EQ(Books(c.name).size(), 2) << c.name;
        ExpectEveryView(Books(c.name).last(), Wanted(c.book), "opened after the load");
    }

    // Views saved by an earlier build showing every state come back with
    // the book's own states.
    const QString everyState = TFilterControl::DefaultFilterText() + QStringLiteral(",PARTREJE,ALLOC,DONE");
    for (const Case &c : cases)
        for (TOrderBookContainerPro *book : Books(c.name))
            for (int i = 0; i < book->getViewCount(); ++i)
                book->getView(i)->Filter()->fromString(everyState);
    ASSERT_TRUE(main->SaveLayout(dir.filePath("desk.dmlt")));
    CloseAll();
    ASSERT_TRUE(TFormChild::ScreenOrder().isEmpty());
    QString error;
    ASSERT_TRUE(main->LoadLayout(dir.filePath("desk.dmlt"), false, &error)) << error.toStdString();
    Flush();
    for (const Case &c : cases) {
        ASSERT_EQ(Books(c.name).size(), 2) << c.name;
        for (TOrderBookContainerPro *book : Books(c.name))
            ExpectEveryView(book, Wanted(c.book), "after the desktop load");
    }
}

// The completed book offers no copy of an order's remaining quantity in any
// view of its window; the outstanding book does.
TEST_F(OrderBookTypes, OnlyTheCompletedBookHidesTheRemainingQuantityCopy)
{
    const struct
    {
        const char *name;
        bool offered;
    } cases[] = {{"Comp Order Book", false}, {"NonComp Order Book", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.name);
        ASSERT_EQ(Books(c.name).size(), 1);
        TOrderBookContainerPro *book = Books(c.name).first();
        for (int i = 0; i < book->ViewList()->count(); ++i) {
            book->ViewList()->setCurrentIndex(i);
            book->ViewListChange();
            TOrderBookFlyTreeView *view = book->CurrentView();
            ASSERT_NE(view, nullptr);
            QAction *copy = view->PopupMenu1()->findChild<QAction *>(QStringLiteral("CopyRemainingQty"));
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(copy->isVisible(), c.offered) << "view " << book->ViewList()->itemText(i).toStdString();
        }
    }
}

} // namespace
