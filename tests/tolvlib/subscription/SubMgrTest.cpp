// The subscription manager against a fake price server over a real socket.
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PriceFeed.h"
#include "platform/CodePage.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvPriceText.h"

#include <cstring>
#include <gtest/gtest.h>

using testsupport::LineServer;
using testsupport::Pump;
using testsupport::Scenario;
using testsupport::WaitUntil;

namespace {

// The fixture puts one shared owner and one counter on top of the manager and server it inherits.
// As a member of the derived class, owner is destroyed before the base's members, which ends its
// registrations while the manager still exists.
class SubMgr : public testsupport::PriceFeed
{
protected:
    // A consumer that counts the updates of an item.
    int Watch(TsubItem *item)
    {
        // The counter rises on each dispatch, whatever caused it: images and error lines count as
        // well as updates. The return value is the count at the time of registration, not a live
        // one.
        item->AddOnData(&owner, [this](TsubItem *) { ++updates; });
        return updates;
    }

    QObject owner;
    int updates = 0;
};

TEST_F(SubMgr, OpenImageUpdate)
{
    EXPECT_EQ(TsubMgr::last(), mgr.get());
    TsubItem *item = mgr->symbolOf(QStringLiteral("0005"));
    Watch(item);
    // Requested covers the time between asking and the first image. The image clears it and moves
    // State to 1.
    EXPECT_TRUE(item->Requested);
    EXPECT_TRUE(Scenario()
                    .ExpectClientLine("open|0005|0005|mode|both|")
                    .PeerSends("image|0005|22|2|31|12.5|")
                    .ExpectThat("image applied", [&] { return updates == 1; })
                    .PeerSends("update|0005|31|12.6|")
                    .ExpectThat("update applied", [&] { return updates == 2; })
                    .Run(server));
    EXPECT_EQ(item->State, 1);
    EXPECT_FALSE(item->Requested);
    EXPECT_EQ(item->getValue(31), QStringLiteral("12.6"));
    EXPECT_EQ(item->getValue(22), QStringLiteral("2"));
    EXPECT_FALSE(item->UpdateTime().isEmpty());
    // Asking again for a live item sends nothing.
    EXPECT_EQ(mgr->symbolOf(QStringLiteral("0005")), item);
    // The last argument matches the one client line the first scenario has used up, so the old
    // open is not taken for a new one.
    EXPECT_TRUE(Scenario().ExpectNoClientLine(100).Run(server, 5000, 1));
}

TEST_F(SubMgr, PrefixOnEveryKey)
{
    mgr->Prefix = QStringLiteral("123");
    TsubItem *item = mgr->symbolOf(QStringLiteral("0005"));
    Watch(item);
    // With its callback gone before any data arrives, the item is closed by its first image. That
    // makes the close line appear, which has to carry the prefix as well; the image's value is
    // still stored.
    item->DeleteOnData(&owner);
    EXPECT_TRUE(Scenario()
                    .ExpectClientLine("open|123_0005|0005|mode|both|")
                    .PeerSends("image|123_0005|31|1.5|")
                    .ExpectClientLine("close|123_0005|")
                    .Do("list and group", [&] {
                        // The prefix and an underscore go before the whole key, including the "#"
                        // of a data list. The second field stays the bare symbol, as in
                        // 123_HSI_GROUP with HSI.
                        mgr->listOf(QStringLiteral("HSI"), true);
                        mgr->listDataOf(QStringLiteral("TOP"), true);
                        mgr->SymbolOfStatic(QStringLiteral("0700"));
                    })
                    .ExpectClientLine("open|123_HSI_GROUP|HSI|mode|image|")
                    .ExpectClientLine("list|123_#TOP|TOP|mode|both|")
                    .ExpectClientLine("open|123_0700_STATICIMAGE|0700|mode|image|")
                    .Run(server));
    EXPECT_EQ(item->getValue(31), QStringLiteral("1.5"));
}

// Plain keys and keys of other characters make the same lines: the
// handle's prefix, suffix and the key, the latter encoded for the wire.
TEST_F(SubMgr, RequestLinesOfPlainAndEncodedKeys)
{
    testsupport::LogCapture log;
    mgr->Prefix = QStringLiteral("7");
    const QString accented = QString::fromLatin1("CAF\xC9");
    // The expected lines use the same conversion as the wire, so they hold whatever bytes the code
    // page gives for the accented letter.
    const QByteArray wire = platform::FromUnicode(accented);
    mgr->symbolOf(accented);
    mgr->symbolOf(QStringLiteral("A B~"));
    // The added S gives the static request an item of its own. Under the same key it would share
    // the item that was just opened for live data.
    mgr->SymbolOfStatic(accented + QStringLiteral("S"));
    mgr->listOf(accented, true);
    // The literal is split because a hex escape would otherwise take in the digits that follow.
    // 0x7F is a control character, so this key is refused with one log entry and yields none of
    // the lines below.
    mgr->symbolOf(QStringLiteral("00\x7F" "05"));
    mgr->listOf(QStringLiteral("HSI"), true);
    EXPECT_TRUE(Scenario()
                    .ExpectClientLine("open|7_" + wire + "|" + wire + "|mode|both|")
                    .ExpectClientLine("open|7_A B~|A B~|mode|both|")
                    .ExpectClientLine("open|7_" + wire + "S_STATICIMAGE|" + wire + "S|mode|image|")
                    .ExpectClientLine("open|7_" + wire + "_GROUP|" + wire + "|mode|image|")
                    .ExpectClientLine("open|7_HSI_GROUP|HSI|mode|image|")
                    .Run(server));
    EXPECT_EQ(log.Count("Feed key refused"), 1);
}

TEST_F(SubMgr, StaticImage)
{
    TsubItem *item = mgr->SymbolOfStatic(QStringLiteral("0700"));
    EXPECT_TRUE(item->Static);
    Watch(item);
    // The reply writes the suffix in lower case and still reaches the item, so the suffix is
    // matched without regard to case.
    EXPECT_TRUE(Scenario()
                    .ExpectClientLine("open|0700_STATICIMAGE|0700|mode|image|")
                    .PeerSends("image|0700_staticimage|1|Tencent|")
                    .ExpectThat("static image applied", [&] { return updates == 1; })
                    .Run(server));
    // A static item ends in State 3 once its image is in, not in the 1 of a live item, because no
    // updates will follow.
    EXPECT_EQ(item->State, 3);
    EXPECT_EQ(item->getValue(1), QStringLiteral("Tencent"));
    // Asked for live data, the static item is opened as a live one.
    EXPECT_EQ(mgr->symbolOf(QStringLiteral("0700")), item);
    EXPECT_FALSE(item->Static);
    EXPECT_TRUE(Scenario().ExpectClientLine("open|0700|0700|mode|both|").Run(server, 5000, 1));
}

TEST_F(SubMgr, GroupPagesThroughAttribute1420)
{
    // Attributes from 1400 on carry the members and 1420 names the next page. The list asks for
    // that page under the name given and completes on the first page without a 1420.
    TsubList *list = mgr->listOf(QStringLiteral("HSI"), true);
    int completions = 0;
    QStringList seen;
    list->AddOnComplete(&owner, [&](TsubList *l) {
        ++completions;
        seen = l->Strings;
    });
    EXPECT_TRUE(Scenario()
                    .ExpectClientLine("open|HSI_GROUP|HSI|mode|image|")
                    .PeerSends("image|HSI_GROUP|1400|0005|1401|0011|1405|0388|1420|HSI_GROUP_2|")
                    .ExpectClientLine("open|HSI_GROUP_2|HSI|mode|image|")
                    .ExpectThat("no completion yet", [&] { return completions == 0; })
                    .PeerSends("image|HSI_GROUP_2|1400|0700|")
                    .ExpectThat("complete", [&] { return completions == 1; })
                    .ExpectNoClientLine(100)
                    .Run(server));
    // Members pile up across pages in the order received: three from the first and one from the
    // second. The completion handler therefore sees the whole group in one call.
    EXPECT_EQ(seen, (QStringList{"0005", "0011", "0388", "0700"}));
    EXPECT_EQ(list->State, 1);
    // isGroup changes its argument, cutting the suffix and page number off, so it needs a variable
    // and callers must not count on the old text afterwards.
    QString name = QStringLiteral("name_GROUP_2");
    EXPECT_TRUE(mgr->isGroup(name));
    EXPECT_EQ(name, QStringLiteral("name"));
}

// Any number of group suffixes, with or without page numbers, is taken off
// to find the list the line belongs to.
TEST_F(SubMgr, ManyGroupSuffixes)
{
    TsubList *list = mgr->listOf(QStringLiteral("HSI"), true);
    QStringList seen;
    list->AddOnComplete(&owner, [&](TsubList *l) { seen = l->Strings; });
    // The key starts HSI_GROUP_7_GROUP_GROUP_GROUP_7 and goes on for 5000 suffixes. Each one has
    // to come off before HSI is left, so the cost of stripping matters at this length.
    QByteArray key = "HSI";
    for (int i = 0; i < 5000; ++i)
        key += i % 3 ? "_GROUP" : "_GROUP_7";
    EXPECT_TRUE(Scenario()
                    .ExpectClientLine("open|HSI_GROUP|HSI|mode|image|")
                    .PeerSends("image|" + key + "|1400|0005|1401|0011|")
                    .ExpectThat("complete", [&] { return seen.size() == 2; })
                    .Run(server));
    EXPECT_EQ(seen, (QStringList{"0005", "0011"}));
    // GroupStem takes off one suffix and returns the length of what remains, or -1 if there is
    // none. "A_GROUP_GROUP_3" gives 7, for "A_GROUP". "_GROUP" gives 0, which is a group with an
    // empty stem and must not be mistaken for -1.
    const struct {
        const char *key, *stem;
    } cases[] = {{"A_GROUP", "A"},     {"A_GROUP_2", "A"},   {"A_GROUPX_GROUP", "A_GROUPX"},
                 {"A_2", nullptr},     {"_GROUP", ""},       {"A_GROUP_GROUP_3", "A_GROUP"},
                 {"A_GRP", nullptr},   {"GROUP_1", nullptr}};
    for (const auto &c : cases)
        EXPECT_EQ(TsubMgr::GroupStem(QString::fromLatin1(c.key)), c.stem ? qsizetype(std::strlen(c.stem)) : -1)
            << c.key;
}

TEST_F(SubMgr, ListRowsAreItems)
{
    TsubListData *list = mgr->listDataOf(QStringLiteral("TOP"), true);
    QList<QString> rows;
    // One handler on the list hears of each row. A row's own key is just its number, so the line
    // for #TOP_1 shows up as "1=0005".
    list->AddOnData(&owner, [&](TsubItem *row) { rows << row->Key() + u'=' + row->getValue(1); });
    EXPECT_TRUE(Scenario()
                    .ExpectClientLine("list|#TOP|TOP|mode|both|")
                    .PeerSends("image|#TOP_1|1|0005|")
                    .PeerSends("image|#TOP_2|1|0700|")
                    .PeerSends("update|#TOP_1|1|0011|")
                    .ExpectThat("three rows", [&] { return rows.size() == 3; })
                    .Run(server));
    EXPECT_EQ(rows, (QList<QString>{"1=0005", "2=0700", "1=0011"}));
    // Three lines arrived but the third updated row 1, so there are two rows.
    EXPECT_EQ(list->getDataCount(), 2);
    EXPECT_EQ(list->getData(2)->getValue(1), QStringLiteral("0700"));
    EXPECT_EQ(list->State, 1);
    // Nobody listening any more: the next row line closes the list.
    list->DeleteOnData(&owner);
    EXPECT_TRUE(Scenario().PeerSends("update|#TOP_2|1|0001|").ExpectClientLine("close|#TOP|").Run(server, 5000, 1));
    // Closing drops the rows, so pointers from getData must not be kept past it.
    EXPECT_EQ(list->getDataCount(), 0);
}

TEST_F(SubMgr, ItemWithoutCallbacksGetsOneMoreUpdateThenOneClose)
{
    TsubItem *item = mgr->symbolOf(QStringLiteral("0005"));
    Watch(item);
    // The close is not sent when the consumer leaves but when the next line finds no callbacks.
    // Update 2 triggers it; update 3, already on its way in a real feed, is still applied but must
    // not cause a second close.
    EXPECT_TRUE(Scenario()
                    .ExpectClientLine("open|0005|0005|mode|both|")
                    .PeerSends("image|0005|31|1|")
                    .ExpectThat("live", [&] { return item->State == 1; })
                    .Do("the consumer leaves", [&] { item->DeleteOnData(&owner); })
                    .PeerSends("update|0005|31|2|")
                    .ExpectClientLine("close|0005|")
                    .PeerSends("update|0005|31|3|")
                    .ExpectNoClientLine(150)
                    .Run(server));
    // A closed item stays in the manager with State 3 and its last values. Closed tells it apart
    // from a static item, which ends in the same State.
    EXPECT_EQ(item->State, 3);
    EXPECT_TRUE(item->Closed);
    EXPECT_EQ(item->getValue(31), QStringLiteral("3"));
    // Only the image was counted, as the callback had gone before the two updates.
    EXPECT_EQ(updates, 1);
    // Asked for again, it is opened again.
    mgr->symbolOf(QStringLiteral("0005"));
    // Two client lines, the first open and the close, came before this one, hence the 2.
    EXPECT_TRUE(Scenario().ExpectClientLine("open|0005|0005|mode|both|").Run(server, 5000, 2));
}

TEST_F(SubMgr, WaitVerifiedHoldsEveryRequestUntilVerified)
{
    // The flag has to be set before the first request, as the requests below would otherwise go
    // out without waiting. The three kinds are held back together and released by the verified
    // line.
    mgr->WaitVerified = true;
    mgr->symbolOf(QStringLiteral("0005"));
    mgr->SymbolOfStatic(QStringLiteral("0700"));
    mgr->listOf(QStringLiteral("HSI"), true);
    EXPECT_TRUE(Scenario()
                    .ExpectNoClientLine(150)
                    .PeerSends("verified|")
                    .ExpectClientLine("open|0005|0005|mode|both|")
                    .ExpectClientLine("open|0700_STATICIMAGE|0700|mode|image|")
                    .ExpectClientLine("open|HSI_GROUP|HSI|mode|image|")
                    .Run(server));
    EXPECT_TRUE(mgr->Verified);
}

TEST_F(SubMgr, ReconnectInvalidatesAndRequestsAgain)
{
    TsubItem *item = mgr->symbolOf(QStringLiteral("0005"));
    mgr->listDataOf(QStringLiteral("TOP"), true);
    QList<int> states;
    // Recording State in the callback shows that losing the link is itself a dispatch: 1 for the
    // image, then -1 with no line from the server.
    item->AddOnData(&owner, [&](TsubItem *i) { states << i->State; });
    int previous = 0;
    mgr->PreviousOnConnect.Set(&owner, [&](QObject *, bool) { ++previous; });
    EXPECT_TRUE(Scenario()
                    .ExpectClientLine("open|0005|0005|mode|both|")
                    .ExpectClientLine("list|#TOP|TOP|mode|both|")
                    .PeerSends("image|0005|31|1|")
                    .ExpectThat("live", [&] { return states == QList<int>{1}; })
                    .Drop()
                    .ExpectThat("invalidated", [&] { return states == (QList<int>{1, -1}); })
                    .WaitForConnect()
                    .ExpectClientLine("open|0005|0005|mode|both|")
                    .ExpectClientLine("list|#TOP|TOP|mode|both|")
                    .Run(server));
    EXPECT_EQ(previous, 2);
    // No image followed the second request, so the list is still invalid. FindList takes the key
    // with its "#", and the cast holds because listDataOf made this entry.
    EXPECT_EQ(static_cast<TsubListData *>(mgr->FindList(QStringLiteral("#TOP")))->State, -1);
}

// Keys holding "|" or a control character never reach a request line: not
// when asked for, not as a group, list or static image, not on reconnect.
TEST_F(SubMgr, UnsafeKeysMakeNoRequestLines)
{
    testsupport::LogCapture log;
    // Each of the three keys is asked for in four ways, which gives the 12 refusals. The callers
    // still get an item back, so they need no null check for a bad key.
    for (const QString &key : {QStringLiteral("0005|mode|image"), QStringLiteral("0005\r\nclose|0001"),
                               QStringLiteral("00\x01""05")}) {
        EXPECT_NE(mgr->symbolOf(key), nullptr);
        EXPECT_NE(mgr->SymbolOfStatic(key + QStringLiteral("S")), nullptr);
        mgr->listOf(key, true);
        mgr->listDataOf(key, true);
    }
    EXPECT_EQ(log.Count("Feed key refused"), 12);
    // An ordinary key gives the scenario a line to wait for, both before the drop and after it.
    // The reconnect requests known items again, so the refused ones get a second chance to slip
    // through.
    mgr->symbolOf(QStringLiteral("0005"));
    EXPECT_TRUE(Scenario()
                    .ExpectClientLine("open|0005|0005|mode|both|")
                    .Drop()
                    .WaitForConnect()
                    .ExpectClientLine("open|0005|0005|mode|both|")
                    .Run(server));
    // A short pump lets stray lines arrive before the full record of the server is checked.
    // Without it a late line could be missed.
    Pump(30);
    for (const QByteArray &line : server.Lines())
        EXPECT_TRUE(line == "open|0005|0005|mode|both|") << line.constData();
}

TEST_F(SubMgr, NoInvalidationWhenSwitchedOff)
{
    // With invalidation off, a lost link changes neither State nor the values and runs no
    // callback, so the count stays at 1. The item is still requested again, which the second open
    // shows.
    mgr->InvalidateOnDisconnect = false;
    TsubItem *item = mgr->symbolOf(QStringLiteral("0005"));
    Watch(item);
    EXPECT_TRUE(Scenario()
                    .ExpectClientLine("open|0005|0005|mode|both|")
                    .PeerSends("image|0005|31|1|")
                    .ExpectThat("live", [&] { return updates == 1; })
                    .Drop()
                    .WaitForConnect()
                    .ExpectClientLine("open|0005|0005|mode|both|")
                    .Run(server));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(item->State, 1);
}

TEST_F(SubMgr, ErrorsReachTheItemOrTheManager)
{
    TsubItem *item = mgr->symbolOf(QStringLiteral("0005"));
    Watch(item);
    int feedErrors = 0;
    mgr->OnFeedError.Set(&owner, [&](TsubMgr *m) {
        EXPECT_EQ(m, mgr.get());
        ++feedErrors;
    });
    // Attribute 25 carries the text and 39 the code, in either order. An error whose key belongs
    // to an item sets that item to State -2; one with an unknown key goes to the manager.
    EXPECT_TRUE(Scenario()
                    .ExpectClientLine("open|0005|0005|mode|both|")
                    .PeerSends("error|0005|25|No such symbol|39|7|")
                    .ExpectThat("item error", [&] { return item->State == -2; })
                    .PeerSends("error|UNKNOWN|39|20|25|feed down|")
                    .ExpectThat("feed error", [&] { return feedErrors == 1; })
                    .Run(server));
    EXPECT_EQ(item->ErrorText, QStringLiteral("No such symbol"));
    EXPECT_EQ(item->ErrorCode, 7);
    // No image was sent, so the one dispatch counted is the error itself.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(mgr->ErrorText, QStringLiteral("feed down"));
}

TEST_F(SubMgr, MessageHookSeesEveryLine)
{
    QList<QByteArray> hooked;
    // The hook gets the raw line even when no item has the key, or when the line's first word is
    // not a known command.
    mgr->MessageHook.Set(&owner, [&](QObject *, const QByteArray &line) { hooked << line; });
    server.Send("image|NOBODY|1|2|");
    server.Send("hello|there|");
    ASSERT_TRUE(WaitUntil([&] { return hooked.size() == 2; }));
    EXPECT_EQ(hooked, (QList<QByteArray>{"image|NOBODY|1|2|", "hello|there|"}));
}

// --- product routing ----------------------------------------------------------

TEST_F(SubMgr, RoutesByProductTypeToFddsAndSdds)
{
    // The servers are declared before their clients so that the clients are destroyed first, while
    // the other end still exists.
    LineServer fdds, sdds;
    tolvServiceClient f(nullptr, QStringLiteral("127.0.0.1"), fdds.Port(), false);
    tolvServiceClient s(nullptr, QStringLiteral("127.0.0.1"), sdds.Port(), false);
    f.Connect();
    s.Connect();
    ASSERT_TRUE(WaitUntil([&] { return f.GetIsConnected() && s.GetIsConnected(); }));
    mgr->AddDDSServer(QStringLiteral("FDDS"), &f);
    mgr->AddDDSServer(QStringLiteral("SDDS"), &s);
    // Adding a server is enough to turn routing on; the test sets no flag.
    EXPECT_TRUE(mgr->ProductRouting);
    TsubItem *future = mgr->symbolOf(QStringLiteral("HSIZ6"));
    TsubItem *stock = mgr->symbolOf(QStringLiteral("0005"));
    Watch(future);
    Watch(stock);
    // The product type is unknown until the first image, so both symbols are opened at the main
    // server first. Attribute 22 then decides: 3 sends HSIZ6 to FDDS and 1 sends 0005 to SDDS,
    // each with an open of its own.
    EXPECT_TRUE(Scenario()
                    .ExpectClientLine("open|HSIZ6|HSIZ6|mode|both|")
                    .ExpectClientLine("open|0005|0005|mode|both|")
                    .PeerSends("image|HSIZ6|22|3|31|20000|")
                    .PeerSends("image|0005|22|1|31|60|")
                    .ExpectThat("both live", [&] { return updates == 2; })
                    .Run(server));
    // Each product server must see its own symbol and nothing else, which the quiet period after
    // the open confirms.
    EXPECT_TRUE(Scenario().ExpectClientLine("open|HSIZ6|HSIZ6|mode|both|").ExpectNoClientLine(100).Run(fdds));
    EXPECT_TRUE(Scenario().ExpectClientLine("open|0005|0005|mode|both|").ExpectNoClientLine(100).Run(sdds));
    EXPECT_EQ(mgr->GetDDSServerByProduct(future), &f);
    EXPECT_EQ(mgr->GetDDSServerByProduct(stock), &s);
    // Updates from the product server reach the same item.
    fdds.Send("update|HSIZ6|31|20010|");
    ASSERT_TRUE(WaitUntil([&] { return future->getValue(31) == QStringLiteral("20010"); }));
    // Nobody listening: the close goes to both links.
    future->DeleteOnData(&owner);
    // The close waits for a next line here too, and the line may come from the main server even
    // though the product server has been feeding the item.
    server.Send("update|HSIZ6|31|1|");
    EXPECT_TRUE(Scenario().ExpectClientLine("close|HSIZ6|").Run(server, 5000, 2));
    EXPECT_TRUE(Scenario().ExpectClientLine("close|HSIZ6|").Run(fdds, 5000, 1));
}

TEST_F(SubMgr, RuleNamesTheServerByAttributes)
{
    LineServer other;
    tolvServiceClient o(nullptr, QStringLiteral("127.0.0.1"), other.Port(), false);
    o.Connect();
    ASSERT_TRUE(WaitUntil([&] { return o.GetIsConnected(); }));
    // The server name is built from the product type and the value of an attribute: type 5 and HK,
    // the item's attribute 40. It cannot match until a rule says that 40 is to be used.
    mgr->AddDDSServer(QStringLiteral("5_HK"), &o);
    TsubItem *item = mgr->symbolOf(QStringLiteral("X1"));
    Watch(item);
    EXPECT_TRUE(Scenario()
                    .ExpectClientLine("open|X1|X1|mode|both|")
                    .PeerSends("image|X1|22|5|40|HK|")
                    .ExpectThat("live", [&] { return updates == 1; })
                    .Run(server));
    // The lookup gives null because no server was added under "SDDS" in this test.
    EXPECT_EQ(mgr->GetDDSServerByProduct(item), nullptr); // no rule: type 5 goes to "SDDS"
    // The rule turns type 5 into "5" + "_" + "HK", the name registered above.
    mgr->AddDDSRule(QStringLiteral("5"), QStringLiteral("40"));
    EXPECT_EQ(mgr->GetDDSServerByProduct(item), &o);
    // The new rule sends the pending subscription to its server.
    EXPECT_TRUE(Scenario().ExpectClientLine("open|X1|X1|mode|both|").Run(other));
    EXPECT_EQ(mgr->FindRule(QStringLiteral("5"))->CommaText(), QStringLiteral("40"));
    // A plus sign separates several attributes, and a second rule for the same type replaces the
    // first rather than adding to it.
    mgr->AddDDSRule(QStringLiteral("5"), QStringLiteral("40+41"));
    EXPECT_EQ(mgr->FindRule(QStringLiteral("5"))->CommaText(), QStringLiteral("40,41"));
}

TEST(SubMgrLast, LastIsTheManagerMadeLast)
{
    auto a = std::make_unique<TsubMgr>(nullptr);
    auto b = std::make_unique<TsubMgr>(nullptr);
    EXPECT_EQ(TsubMgr::last(), b.get());
    b.reset();
    // There is no fallback to an older manager: a is still alive, but last gives null once b is
    // gone.
    EXPECT_EQ(TsubMgr::last(), nullptr);
    bool ok = false;
    // toLongLong sets ok during this call, so ok can be tested only afterwards. Together the
    // checks require a positive decimal number.
    EXPECT_GT(TsubMgr::ProcessPrefix().toLongLong(&ok), 0);
    EXPECT_TRUE(ok);
}

// The price text finds bond denominators in the static items of the
// manager, which asks the server for them the first time.
TEST_F(SubMgr, PriceTextReadsTheStaticItemOfTheSymbol)
{
    SetBondPriceStyle(1);
    // The first call cannot know the denominator yet and returns the price unchanged. As a side
    // effect it makes the static item, whose request the server then sees.
    EXPECT_EQ(DisplayFormat(QStringLiteral("UST10"), QStringLiteral("99.5"), -1, false, false, false, -1),
              QStringLiteral("99.5"));
    ASSERT_TRUE(mgr->containSymbol(QStringLiteral("UST10")));
    EXPECT_TRUE(Scenario()
                    .ExpectClientLine("open|UST10_STATICIMAGE|UST10|mode|image|")
                    .PeerSends("image|UST10_STATICIMAGE|1500|32|")
                    .ExpectThat("static image applied",
                                [&] { return mgr->FindItem(QStringLiteral("UST10"))->getValue(1500) == "32"; })
                    .Run(server));
    // With 32 in attribute 1500 the half becomes 0.5 * 32 = 16, hence "99 16/32".
    EXPECT_EQ(DisplayFormat(QStringLiteral("UST10"), QStringLiteral("99.5"), -1, false, false, false, -1),
              QStringLiteral("99 16/32"));
    // Without a symbol the item is not looked up.
    EXPECT_EQ(DisplayFormat(QString(), QStringLiteral("99.5"), -1, false, false, false, -1),
              QStringLiteral("99.5"));
    // Without a manager there is no denominator to read, so the text falls back to the decimal
    // form although the style is still 1.
    mgr.reset();
    EXPECT_EQ(DisplayFormat(QStringLiteral("UST10"), QStringLiteral("99.5"), -1, false, false, false, -1),
              QStringLiteral("99.5"));
    // The style is set outside the fixture and outlives the test, so it has to go back to 0 or
    // later tests would print fractions.
    SetBondPriceStyle(0);
}

// Only the manager made last serves the price text; an older one going away
// leaves it in place.
TEST_F(SubMgr, PriceTextFollowsTheManagerMadeLast)
{
    SetBondPriceStyle(1);
    auto newer = std::make_unique<TsubMgr>(nullptr);
    EXPECT_EQ(TsubMgr::last(), newer.get());
    // The result is ignored: the call is made for the item it creates, which shows which manager
    // was asked.
    DisplayFormat(QStringLiteral("UST10"), QStringLiteral("99.5"), -1, false, false, false, -1);
    EXPECT_TRUE(newer->containSymbol(QStringLiteral("UST10")));
    EXPECT_FALSE(mgr->containSymbol(QStringLiteral("UST10")));
    // The newer manager has no link, so the image is handed to its item directly instead of coming
    // from a server.
    newer->SymbolOfStatic(QStringLiteral("UST10"))->processCommand("image|UST10_STATICIMAGE|1500|32|");
    // This destroys the fixture's manager early. The fraction must survive, since it is read from
    // the newer one.
    mgr.reset();
    EXPECT_EQ(DisplayFormat(QStringLiteral("UST10"), QStringLiteral("99.5"), -1, false, false, false, -1),
              QStringLiteral("99 16/32"));
    newer.reset();
    EXPECT_EQ(DisplayFormat(QStringLiteral("UST10"), QStringLiteral("99.5"), -1, false, false, false, -1),
              QStringLiteral("99.5"));
    SetBondPriceStyle(0);
}

} // namespace

namespace {

// symbol is what a consumer asks for and key is what the server sends back. name labels the
// failure messages, but the test also compares it to find the one row that expects no match.
struct KeyCase {
    const char *name;
    const char *prefix;
    QString symbol;
    QByteArray key; // as the server writes it
};

// Most lines are looked up as they come off the wire; keys that must be
// decoded or told apart from groups and static images go the long way. Both
// reach the same items.
TEST(SubMgrKeys, EveryKindOfKeyReachesItsItem)
{
    const KeyCase cases[] = {
        {"plain", "", QStringLiteral("00005"), "00005"},
        {"prefixed", "123", QStringLiteral("00005"), "123_00005"},
        {"underscore in the symbol", "", QStringLiteral("HSI_F"), "HSI_F"},
        {"prefixed, underscore in the symbol", "77", QStringLiteral("HSI_F"), "77_HSI_F"},
        {"non-ASCII symbol", "", QString::fromLatin1("CAF\xC9"), platform::FromUnicode(QString::fromLatin1("CAF\xC9"))},
        {"unknown key", "", QStringLiteral("00700"), "00701"},
    };
    // A new manager for each row keeps the prefix and items of one case out of the next, which is
    // what lets the item count be checked against 1.
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        TsubMgr mgr(nullptr);
        mgr.Prefix = QString::fromLatin1(c.prefix);
        TsubItem *item = mgr.symbolOf(c.symbol);
        int calls = 0;
        QObject owner;
        item->AddOnData(&owner, [&](TsubItem *) { ++calls; });
        mgr.processDDSMessage(nullptr, "image|" + c.key + "|3|10.5|");
        mgr.processDDSMessage(nullptr, "update|" + c.key + "|3|10.6|");
        // The unknown row sends 00701 to an item for 00700, so nothing is called and its value
        // stays empty. For the others the image and the update make two calls.
        const bool known = QString::fromLatin1(c.name) != QStringLiteral("unknown key");
        EXPECT_EQ(calls, known ? 2 : 0);
        EXPECT_EQ(item->getValue(3), known ? QStringLiteral("10.6") : QString());
        EXPECT_EQ(mgr.FindItem(c.symbol), item);
        // A line for an unknown key must not create an item.
        EXPECT_EQ(mgr.ItemCount(), 1);
    }
}

TEST(SubMgrKeys, ManyItemsStayFoundInTheOrderMade)
{
    TsubMgr mgr(nullptr);
    for (int i = 0; i < 3000; ++i)
        mgr.symbolOf(QString::number(100000 + i));
    // This is an ASSERT because the loop below indexes up to 2996 and dereferences the result,
    // which makes no sense with fewer items.
    ASSERT_EQ(mgr.ItemCount(), 3000);
    for (int i = 0; i < 3000; i += 7) {
        const QString symbol = QString::number(100000 + i);
        // Index and creation order agree: ItemAt(7) is the item for "100007". Every seventh item
        // is checked by position and by key, and both ways must give the same object.
        ASSERT_EQ(mgr.ItemAt(i)->Key(), symbol);
        EXPECT_EQ(mgr.FindItem(symbol), mgr.ItemAt(i));
    }
    EXPECT_EQ(mgr.FindItem(QStringLiteral("99")), nullptr);
}

// A consumer may close the whole feed from a callback: the line handler and
// the callbacks still running must not touch what is gone.
TEST(SubMgrLifetime, ManagerDestroyedByAnItemCallback)
{
    auto mgr = std::make_unique<TsubMgr>(nullptr);
    QObject owner;
    int after = 0;
    TsubItem *item = mgr->symbolOf(QStringLiteral("00005"));
    // This frees the manager, the item and the callback list while processDDSMessage is still on
    // the stack. From here on neither item nor mgr may be used, so the checks below read only
    // locals.
    item->AddOnData(&owner, [&](TsubItem *) { mgr.reset(); });
    item->AddOnData(&owner, [&](TsubItem *) { ++after; });
    int hooked = 0;
    mgr->MessageHook.Set(&owner, [&](QObject *, const QByteArray &) { ++hooked; });
    mgr->processDDSMessage(nullptr, "image|00005|3|10.5|");
    EXPECT_EQ(mgr, nullptr);
    EXPECT_EQ(after, 0);
    // The hook comes after the item's callbacks, so with the manager gone it must not be called; a
    // hook run first would have left 1 here.
    EXPECT_EQ(hooked, 0);
}

} // namespace
