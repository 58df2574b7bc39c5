// The SEHK manual-trade list: what enters it from the order model, lookups,
// the user set, the process-wide instance with the trades' booked mark, and
// the reload from the broker database through the program's loaders.
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Records/TExchOrderLookup.h"
#include "Source/Core/Records/TexchOrder.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Orders/TOrderLoader.h"
#include "Source/Orders/TTolvDM.h"
#include "rv7pack/TTOLVSEHKManuList.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace rv7pack;

namespace {

// Feeds trades and exchange orders to the manual-trade list and checks what it holds afterwards.
// Records enter as untyped pointers through ReceiveManuTrade, directly through AddTrade and
// AddExch, or from loaders that recoverFromDB runs; the tests then read them back by number or
// index. The installed list, the order lookup, the user profile and the database link are shared
// by the whole process, so the tests that install one also see to its removal, for the list partly
// through its destructor.
std::unique_ptr<TtolvTrade> Trade(const QString &number, int type, const QString &exchNo = QString(),
                                  const QString &exchange = QString())
{
    auto trade = std::make_unique<TtolvTrade>();
    trade->TradeNo = number;
    trade->TradeType = type;
    trade->ExchNo = exchNo;
    trade->Exch = exchange;
    return trade;
}

// Tag 43 decides whether an exchange order may enter before its trade, and the client order number
// decides whether the trades on it count as booked; both default to the cases that say no or
// nothing.
std::unique_ptr<TexchOrder> Exch(const QString &number, int value43, const QString &clientOrder = QString())
{
    auto exch = std::make_unique<TexchOrder>();
    exch->OrderNo = number;
    exch->Value43 = value43;
    exch->TolvOrderNo = clientOrder;
    return exch;
}

// The parameter type turns the record into its base class before it becomes an untyped pointer.
// The receiving side casts back to that same base, so handing over the derived pointer directly
// would be undefined if the two addresses differ.
void *Data(TPublishedRecord *record)
{
    return record;
}

// Collects what the list's plain callbacks are fired with.
struct Fired {
    QStringList tradeNumbers;
    QStringList exchanges;
    // The callback keeps a pointer to this object, so it must not be moved or destroyed while the
    // list may still fire.
    explicit Fired(TTOLVSEHKManuList &list)
    {
        list.RegisterCallback(
            [this](void *data, void *) {
                // The static cast has to name the very type the pointer had before it became
                // untyped; only then can the dynamic cast find out whether it is a trade. Anything
                // else is recorded as a question mark.
                auto *trade = dynamic_cast<TtolvTrade *>(static_cast<TPublishedRecord *>(data));
                tradeNumbers << (trade ? trade->TradeNo : QStringLiteral("?"));
                exchanges << (trade ? trade->Exch : QString());
            },
            this);
    }
};

QStringList HeldTrades(const TTOLVSEHKManuList &list)
{
    QStringList numbers;
    for (int i = 0; i < list.getTradeCount(); ++i)
        numbers << list.getTradeByIndex(i)->TradeNo;
    return numbers;
}

} // namespace

TEST(ManuList, ManualTradesFromTheOrderModelAreCopiedIn)
{
    TTOLVSEHKManuList list;
    Fired fired(list);
    auto automatic = Trade("T0", 0);
    list.ReceiveManuTrade(Data(automatic.get()), nullptr);
    EXPECT_EQ(list.getTradeCount(), 0) << "trade type 0 is no manual trade";
    EXPECT_TRUE(fired.tradeNumbers.isEmpty());

    auto manual = Trade("T1", 2, "E1", "");
    manual->FillQty = 100;
    list.ReceiveManuTrade(Data(manual.get()), nullptr);
    ASSERT_EQ(list.getTradeCount(), 1);
    // Numbers are found whatever their case. The pointer is kept for later: an update of the same
    // number must change this object and not replace it.
    TtolvSEHKManuTrade *held = list.getTradeByTradeNum("t1");
    ASSERT_TRUE(held);
    EXPECT_NE(static_cast<TtolvTrade *>(held), manual.get()) << "the list keeps a copy";
    EXPECT_EQ(held->Exch, "SEHK") << "an empty exchange is SEHK";
    EXPECT_TRUE(manual->Exch.isEmpty()) << "the order model's trade is untouched";
    EXPECT_EQ(held->FillQty, 100);
    EXPECT_EQ(fired.tradeNumbers, QStringList({"T1"}));

    // The same number again updates the held trade; the list fires with its
    // own copy of the update and keeps nothing more.
    auto again = Trade("T1", 2, "E1", "HKEX");
    again->FillQty = 300;
    list.ReceiveManuTrade(Data(again.get()), nullptr);
    EXPECT_EQ(list.getTradeCount(), 1);
    EXPECT_EQ(list.getTradeByTradeNum("T1"), held);
    EXPECT_EQ(held->FillQty, 300);
    EXPECT_EQ(held->Exch, "HKEX");
    EXPECT_EQ(fired.tradeNumbers, QStringList({"T1", "T1"}));
    // The first entry is SEHK although the sender's exchange was empty, so the callback gets the
    // copy after the default was filled in.
    EXPECT_EQ(fired.exchanges, QStringList({"SEHK", "HKEX"}));

    // Client orders and anything that is no record of these kinds are ignored.
    auto order = std::make_unique<TtolvOrder>();
    order->OrderNo = "E9";
    // The tag value would let an exchange order in, so it is the kind of the record that keeps
    // this one out.
    order->Value43 = 1;
    list.ReceiveManuTrade(Data(order.get()), nullptr);
    list.ReceiveManuTrade(nullptr, nullptr);
    EXPECT_EQ(list.getExchByTradeNum("E9"), nullptr);
}

TEST(ManuList, ExchangeOrdersOfManualTrades)
{
    TTOLVSEHKManuList list;
    // With tag 43 at 1 the exchange order enters at once, without a trade of its number in the
    // list.
    auto marked = Exch("E5", 1);
    list.ReceiveManuTrade(Data(marked.get()), nullptr);
    TexchOrder *held = list.getExchByTradeNum("e5");
    ASSERT_TRUE(held);
    EXPECT_NE(held, marked.get()) << "a copy is stored; the sender keeps its own";

    // Tag 43 at 0: kept only once a manual trade of its number is held.
    auto early = Exch("M1", 0, "O1");
    list.ReceiveManuTrade(Data(early.get()), nullptr);
    EXPECT_EQ(list.getExchByTradeNum("M1"), nullptr) << "before its trade";
    auto trade = Trade("M1", 1, "M1");
    list.ReceiveManuTrade(Data(trade.get()), nullptr);
    // The same record is sent a second time, since the first sending left nothing in the list.
    list.ReceiveManuTrade(Data(early.get()), nullptr);
    ASSERT_TRUE(list.getExchByTradeNum("M1"));
    EXPECT_EQ(list.getExchByTradeNum("M1")->TolvOrderNo, "O1") << "after its trade";

    // Holding trade M1 opens the list to M1 alone; an exchange order with another number still
    // needs the tag.
    auto other = Exch("M2", 0);
    list.ReceiveManuTrade(Data(other.get()), nullptr);
    EXPECT_EQ(list.getExchByTradeNum("M2"), nullptr);
}

TEST(ManuList, AddTradeAndAddExchOwnership)
{
    TTOLVSEHKManuList list;
    // AddTrade goes by the class of the object, not its trade type: type 1 does not help a plain
    // TtolvTrade. ReceiveManuTrade takes such a trade because it makes its own copy in the manual
    // class.
    std::unique_ptr<TtolvTrade> plain = Trade("P1", 1);
    EXPECT_EQ(list.AddTrade(plain), nullptr) << "no manual trade";
    EXPECT_TRUE(plain) << "the caller keeps it";
    EXPECT_EQ(list.getTradeCount(), 0);

    std::unique_ptr<TtolvTrade> first = std::make_unique<TtolvSEHKManuTrade>();
    first->TradeNo = "X1";
    // Taken before the call, because the list empties the caller's pointer when it stores the
    // object.
    TtolvTrade *raw = first.get();
    EXPECT_EQ(list.AddTrade(first), raw);
    EXPECT_FALSE(first) << "stored: the list owns it";
    std::unique_ptr<TtolvTrade> second = std::make_unique<TtolvSEHKManuTrade>();
    second->TradeNo = "x1";
    second->FillQty = 7;
    // x1 and X1 are the same number, so the list copies the new values into the trade it holds,
    // FillQty 7 among them. The return value is still the caller's object, not the held one.
    EXPECT_EQ(list.AddTrade(second), second.get());
    EXPECT_TRUE(second) << "held already: the caller keeps its object";
    EXPECT_EQ(list.getTradeByTradeNum("X1"), raw);
    EXPECT_EQ(raw->FillQty, 7);

    EXPECT_EQ(list.AddExch(nullptr), nullptr);
    auto exch = Exch("E1", 0);
    // For a new number the caller's own pointer comes back, so the stored order has to be fetched
    // by lookup. For a number already held, AddExch returns the held order, unlike AddTrade.
    EXPECT_EQ(list.AddExch(exch.get()), exch.get());
    TexchOrder *stored = list.getExchByTradeNum("E1");
    ASSERT_TRUE(stored);
    auto update = Exch("e1", 0, "O7");
    EXPECT_EQ(list.AddExch(update.get()), stored) << "the held one, updated";
    EXPECT_EQ(stored->TolvOrderNo, "O7");

    // Trades and exchange orders are cleared separately; E1 outlives the first call.
    list.clearTrades();
    EXPECT_EQ(list.getTradeCount(), 0);
    EXPECT_TRUE(list.getExchByTradeNum("E1"));
    list.clearExches();
    EXPECT_FALSE(list.getExchByTradeNum("E1"));
}

TEST(ManuList, TradesInNumberOrder)
{
    TTOLVSEHKManuList list;
    for (const char *number : {"T3", "t10", "T2", "a1"}) {
        auto trade = Trade(number, 1);
        list.ReceiveManuTrade(Data(trade.get()), nullptr);
    }
    // Numbers are ordered as text without regard to case: t10 comes before T2 because 1 sorts
    // before 2, not by numeric value.
    EXPECT_EQ(HeldTrades(list), QStringList({"a1", "t10", "T2", "T3"}));
    EXPECT_EQ(list.getTradeByIndex(list.getTradeCount()), nullptr);
    EXPECT_EQ(list.getTradeByIndex(-1), nullptr);
    EXPECT_EQ(list.getTradeByTradeNum("T4"), nullptr);
    EXPECT_EQ(list.getExchByTradeNum("T4"), nullptr);
}

TEST(ManuList, StoredTradesForwardTheirUpdates)
{
    TTOLVSEHKManuList list;
    auto trade = Trade("U1", 1);
    list.ReceiveManuTrade(Data(trade.get()), nullptr);
    TtolvSEHKManuTrade *held = list.getTradeByTradeNum("U1");
    ASSERT_TRUE(held);
    held->FireEvent(held); // without OnTradeUpdate nothing happens
    QList<void *> forwarded;
    // The handler is set after the trade was stored and is still reached, so a trade looks it up
    // when it fires, not when it enters the list.
    list.OnTradeUpdate = [&forwarded](void *data, void *custom) {
        forwarded << data;
        EXPECT_EQ(custom, nullptr);
    };
    held->FireEvent(held);
    EXPECT_EQ(forwarded, QList<void *>({held}));
}

TEST(ManuList, UsersOfTheLogin)
{
    {
        TTOLVSEHKManuList nobody;
        EXPECT_EQ(nobody.getAccessableUserAsString(), "") << "no profile installed";
        EXPECT_FALSE(nobody.isMyUser("B"));
    }
    TiUserProfile *profile = TiUserProfile::Create("B", QString());
    // The blank line is dropped, and the second A counts as the same user as a. With the login's
    // own B this leaves three users, sorted without regard to case.
    profile->SetMemberList("a\r\no'k\r\n\r\nA");
    TUserProfile::setInstance(profile);
    TTOLVSEHKManuList list;
    // The profile is gone before the list is asked, so the users must have been read when the list
    // was constructed.
    TUserProfile::setInstance(nullptr);
    EXPECT_EQ(list.getAccessableUserAsString(), "'a','B','o''k'") << "one literal per id, in the list's order";
    // In the string a quote inside an id is doubled, as SQL literals need it, but isMyUser takes
    // the plain id, in either case.
    for (const char *user : {"a", "A", "b", "o'k", "O'K"})
        EXPECT_TRUE(list.isMyUser(user)) << user;
    EXPECT_FALSE(list.isMyUser("o"));
    // A piece of the joined string is no user: whole ids are compared, not text within the string.
    EXPECT_FALSE(list.isMyUser("'a','B'"));
}

TEST(ManuList, TheInstalledListGivesTheBookedMark)
{
    auto trade = std::make_unique<TtolvSEHKManuTrade>();
    trade->TradeNo = "T1";
    trade->ExchNo = "E1";
    QVariant booked;
    // The first check needs a process without an installed list, so a list left over from another
    // test stops this one here.
    ASSERT_EQ(TTOLVSEHKManuBaseList::GetInstance(), nullptr);
    EXPECT_FALSE(trade->isBookedTrade()) << "no list";
    {
        TTOLVSEHKManuList list;
        auto exch = Exch("E1", 1, "O1");
        list.AddExch(exch.get());
        auto unbooked = Exch("E2", 1);
        list.AddExch(unbooked.get());
        EXPECT_FALSE(trade->isBookedTrade()) << "a list that is not installed";
        // One call installs the list in two places, as the manual list and as the exchange order
        // lookup. From here on the trade finds E1 and its client order O1, which makes it booked.
        TTOLVSEHKManuBaseList::SetInstance(&list);
        EXPECT_EQ(TTOLVSEHKManuBaseList::GetInstance(), &list);
        EXPECT_EQ(TExchOrderLookup::GetInstance(), &list);
        EXPECT_TRUE(trade->isBookedTrade());
        ASSERT_TRUE(trade->readProperty("RBooked", booked));
        EXPECT_TRUE(booked.toBool());
        trade->ExchNo = "E2";
        EXPECT_FALSE(trade->isBookedTrade()) << "its exchange order has no client order";
        trade->ExchNo = "E3";
        EXPECT_FALSE(trade->isBookedTrade()) << "no such exchange order";
        // Back to the number that was booked, so the false after the block is due to the missing
        // list and not to an unknown exchange order.
        trade->ExchNo = "E1";
    }
    EXPECT_EQ(TTOLVSEHKManuBaseList::GetInstance(), nullptr) << "a destroyed list uninstalls itself";
    EXPECT_EQ(TExchOrderLookup::GetInstance(), nullptr);
    EXPECT_FALSE(trade->isBookedTrade());
}

// Removing the list leaves a lookup someone else installed.
TEST(ManuList, RemovingTheListKeepsAnotherLookup)
{
    struct OtherLookup : TExchOrderLookup {
        TexchOrder *getExchOrder(const QString &) override { return nullptr; }
    } other;
    TTOLVSEHKManuList list;
    TTOLVSEHKManuBaseList::SetInstance(&list);
    TExchOrderLookup::SetInstance(&other);
    TTOLVSEHKManuBaseList::SetInstance(nullptr);
    EXPECT_EQ(TExchOrderLookup::GetInstance(), &other);
    // The other lookup is a local object, so it is taken out before it goes out of scope.
    TExchOrderLookup::SetInstance(nullptr);
}

TEST(ManuList, RecoverRunsTheHostsLoadersInTurn)
{
    TTOLVSEHKManuList list;
    auto stale = Trade("OLD", 1);
    list.ReceiveManuTrade(Data(stale.get()), nullptr);
    auto staleExch = Exch("OLDE", 1);
    list.AddExch(staleExch.get());
    // Both kinds of record are emptied before loading, so nothing from before a reload survives
    // it.
    list.recoverFromDB();
    EXPECT_EQ(list.getTradeCount(), 0) << "without loaders the lists are only emptied";
    EXPECT_FALSE(list.Loading());

    QStringList calls;
    list.SetLoaders(
        [&](const TTOLVSEHKManuList::TExchOrderSink &sink) {
            // The flag prints as 1 while it is set. The log shows that exchange orders are loaded
            // before trades and that loading stays on through both.
            calls << QStringLiteral("exches loading=%1").arg(list.Loading());
            sink(Exch("E1", 0, "O1"));
            sink(Exch("E1", 0, "O2"));
        },
        [&](const TTOLVSEHKManuList::TManuTradeSink &sink) {
            calls << QStringLiteral("trades loading=%1").arg(list.Loading());
            // T2 comes twice and the rows are unsorted; the list must end with one T2, behind T1.
            // The exchange is left empty to show that loaded trades get SEHK as well.
            for (const char *number : {"T2", "T1", "T2"}) {
                auto trade = std::make_unique<TtolvSEHKManuTrade>();
                trade->TradeNo = number;
                trade->ExchNo = "E1";
                trade->TradeType = 1;
                sink(std::move(trade));
            }
        });
    list.recoverFromDB();
    EXPECT_EQ(calls, QStringList({"exches loading=1", "trades loading=1"}));
    EXPECT_FALSE(list.Loading());
    EXPECT_EQ(HeldTrades(list), QStringList({"T1", "T2"}));
    ASSERT_TRUE(list.getExchByTradeNum("E1"));
    EXPECT_EQ(list.getExchByTradeNum("E1")->TolvOrderNo, "O2") << "the later row updates the held one";
    EXPECT_EQ(list.getTradeByTradeNum("T1")->Exch, "SEHK");
}

// The host hands the program's own manual-order loaders over; they read the
// broker database through the installed database link.
TEST(ManuList, RecoverWithTheProgramsLoaders)
{
    QTemporaryDir dir;
    testsupport::TestDatabase tdb;
    ASSERT_TRUE(tdb.Ok()) << tdb.Error().toStdString();
    ASSERT_TRUE(tdb.ExecScript("orderdb.sql")) << tdb.Error().toStdString();
    QFile f(dir.filePath("tolv.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tdb.SettingsSection(QStringLiteral("ORDERDB")).toUtf8());
    // Closing writes the buffered text to disk, so the settings are complete when the data module
    // gets the file's name.
    f.close();
    // The lookup maps the data name TOLVDATA to ORDERDB, the section just written to the file. Any
    // other key gets an empty answer.
    TTolvDM dm(f.fileName(), [](const QString &section, const QString &key) {
        return section == "TOLV_DATAMAP" && key == "TOLVDATA" ? QStringLiteral("ORDERDB") : QString();
    });
    // The loaders reach the database through this link, so it is set before the reload and removed
    // at the end while the data module still exists.
    TDatabaseLink::SetInstance(&dm);
    for (const QString &order : {QStringLiteral("O1"), QStringLiteral("O2")})
        ASSERT_TRUE(tdb.Exec(QStringLiteral(
            "insert into TOLVTrade_File (Order_No, Account, Order_Type, Symbol, Quantity, Limit_Price, User_No, "
            "Hedge, Origin, DateTime_Modified, DateTime_Created, Status) values ('%1', 'A1', 0, '700', 1000, "
            "320.2, 'U1', 0, 1, '2026-12-01 09:31:05', '2026-12-01 09:30:00', 'Pending')")
                                 .arg(order)))
            << tdb.Error().toStdString();
    for (const auto &[order, exch] : {std::pair{"O1", "E1"}, std::pair{"O2", "E2"}})
        ASSERT_TRUE(tdb.Exec(QStringLiteral(
            "insert into Exch_File (Order_No, Exch_No, Account, Symbol, Quantity, Price, user_no, Hedge, Origin, "
            "DateTime_Modified, DateTime_Created, Exchange, ExchangeDest, Status) values ('%1', '%2', 'A1', '700', "
            "1000, 320.2, 'U1', 0, 1, '2026-12-01 09:31:05', '2026-12-01 09:30:00', 'HKEX', '1234', 'Pending')")
                                 .arg(order, exch)))
            << tdb.Error().toStdString();
    // Two chains are set up, O1 to E1 to T1 and O2 to E2 to T2, alike but for the trade type. Type
    // 2 makes T1 a manual trade, type 0 rules T2 out, and E2 must then stay out with it.
    for (const auto &[exch, trade, type] : {std::tuple{"E1", "T1", 2}, std::tuple{"E2", "T2", 0}})
        ASSERT_TRUE(tdb.Exec(QStringLiteral(
            "insert into Trans_File (Exch_No, Tran_No, Account, Symbol, Quantity, Trans_Price, user_no, Order_Type, "
            "Hedge, Origin, Trade_Type, BrokerID, exchange, DateTime_Created, Status) values ('%1', '%2', 'A1', "
            "'700', 500, 320.4, 'U1', 0, 0, 1, %3, '9999', 'HKEX', '2026-12-01 10:00:00', 'Complete')")
                                 .arg(exch, trade)
                                 .arg(type)))
            << tdb.Error().toStdString();

    {
        // The block destroys the list, which uninstalls itself, before the database link is taken
        // away.
        TTOLVSEHKManuList list;
        list.SetLoaders(&orderLoadManuExches, &orderLoadManuTrades);
        TTOLVSEHKManuBaseList::SetInstance(&list);
        list.recoverFromDB();
        ASSERT_EQ(HeldTrades(list), QStringList({"T1"}));
        TtolvSEHKManuTrade *trade = list.getTradeByTradeNum("T1");
        EXPECT_EQ(trade->TradeType, 2);
        EXPECT_EQ(trade->ExchNo, "E1");
        ASSERT_TRUE(list.getExchByTradeNum("E1"));
        EXPECT_EQ(list.getExchByTradeNum("E1")->TolvOrderNo, "O1");
        EXPECT_EQ(list.getExchByTradeNum("E2"), nullptr);
        // The mark needs the whole chain from the database: T1 names E1, and the loaded E1 carries
        // the client order O1.
        EXPECT_TRUE(trade->isBookedTrade());
    }
    TDatabaseLink::SetInstance(nullptr);
}
