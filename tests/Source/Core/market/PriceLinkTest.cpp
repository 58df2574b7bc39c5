/*
 * Checks how a price link is chosen for the current work mode and how the link to a subscription
 * manager behaves. The mode comes from a reader hook or, without one, from the process's
 * connection mode; wmDB then looks up the manager registered for the login instance, while
 * wmInternet and wmAE ask a factory for their link. The hooks, the mode source and the shared
 * manager table are process-wide, so the tests set them before use and reset the hooks afterwards.
 */
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Prices/TSubMgrTable.h"
#include "Source/Core/Prices/TPriceLink.h"
#include "tests/support/PriceFeed.h"
#include "tolvlib/TsubItem.h"

#include <gtest/gtest.h>

namespace {

TEST(WorkModeOf, FirstLetterDecides)
{
    const struct {
        const char *text;
        int mode;
    } cases[] = {
        {"", TWorkModePriceLink::wmDB},         {"db", TWorkModePriceLink::wmDB},
        {"Internet", TWorkModePriceLink::wmInternet}, {"i", TWorkModePriceLink::wmInternet},
        {"AE", TWorkModePriceLink::wmAE},       {"ae-mode", TWorkModePriceLink::wmAE},
        {"X", TWorkModePriceLink::wmDB},        {" I", TWorkModePriceLink::wmDB},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TWorkModePriceLink::WorkModeOf(QString::fromLatin1(c.text)), c.mode) << c.text;
}

TEST(WorkMode, IsTheProcessWorkModeUnlessAReaderIsSet)
{
    TWorkModePriceLink::ResetHooks();
    SetRv7ConnectionModeSource({});
    EXPECT_EQ(TWorkModePriceLink::WorkMode(), int(TWorkModePriceLink::wmDB)) << "before the profile is made";
    // The numbers of the connection modes are passed through unchanged, so both enumerations have
    // to agree on them.
    for (int mode : {int(cmIMode), int(cmAEMode), int(cmDBMode)}) {
        SetRv7ConnectionModeSource([mode] { return mode; });
        EXPECT_EQ(TWorkModePriceLink::WorkMode(), mode);
    }
    SetRv7ConnectionModeSource([] { return int(cmIMode); });
    TWorkModePriceLink::SetWorkModeReader([] { return int(TWorkModePriceLink::wmAE); });
    EXPECT_EQ(TWorkModePriceLink::WorkMode(), int(TWorkModePriceLink::wmAE));
    // Removes the reader but not the connection mode source, which therefore decides again; the
    // source needs its own reset below.
    TWorkModePriceLink::ResetHooks();
    EXPECT_EQ(TWorkModePriceLink::WorkMode(), int(TWorkModePriceLink::wmInternet));
    SetRv7ConnectionModeSource({});
}

// Brings a live manager from the feed and clears the hooks after each test, so that no reader or
// factory set here reaches another one.
class SenderTable : public testsupport::PriceFeed
{
protected:
    void TearDown() override
    {
        TWorkModePriceLink::ResetHooks();
        PriceFeed::TearDown();
    }
};

TEST_F(SenderTable, FirstLiveManagerKeepsTheName)
{
    TSubMgrTable table;
    EXPECT_EQ(table.Examine("A_ORDDDS"), nullptr);
    // A null manager is refused and does not occupy the name.
    EXPECT_FALSE(table.AddSubMgr("A_ORDDDS", nullptr));
    EXPECT_TRUE(table.AddSubMgr("A_ORDDDS", mgr.get()));
    EXPECT_EQ(table.Examine("A_ORDDDS"), mgr.get());
    EXPECT_EQ(table.Examine("a_orddds"), nullptr) << "names compare exactly";

    auto other = std::make_unique<TsubMgr>(nullptr);
    // The first manager keeps the name as long as it lives; a second one is turned away, not put
    // in its place.
    EXPECT_FALSE(table.AddSubMgr("A_ORDDDS", other.get()));
    EXPECT_EQ(table.Examine("A_ORDDDS"), mgr.get());

    // A line closed and opened again: the gone manager gives up its name.
    auto gone = std::make_unique<TsubMgr>(nullptr);
    EXPECT_TRUE(table.AddSubMgr("B_ORDDDS", gone.get()));
    gone.reset();
    EXPECT_EQ(table.Examine("B_ORDDDS"), nullptr);
    EXPECT_TRUE(table.AddSubMgr("B_ORDDDS", other.get()));
    EXPECT_EQ(table.Examine("B_ORDDDS"), other.get());
    EXPECT_EQ(TSubMgrTable::GetInstance(), TSubMgrTable::GetInstance());
    // One key builder for registrar and readers: instance + "_" + socket.
    EXPECT_EQ(TSubMgrTable::FeedKey("I1", "ORDDDS"), "I1_ORDDDS");
    EXPECT_EQ(TSubMgrTable::OrderDataKey("I1"), "I1_ORDDDS");
}

// A stand-in for the trading-server client's link.
class NetworkLink : public TPriceLink
{
public:
    bool IsAlive() const override { return true; }
    TsubItem *SymbolOf(const QString &) override { return nullptr; }
    void WatchList(const QString &, QObject *, CodesHandler) override {}
    void UnwatchList(const QString &, const QObject *) override {}
};

TEST_F(SenderTable, EachWorkModeFindsItsLink)
{
    TWorkModePriceLink::SetWorkModeReader([] { return int(TWorkModePriceLink::wmDB); });
    // wmDB needs two things, a login instance and a manager registered under that instance's key.
    // With either missing the result is null.
    EXPECT_EQ(TWorkModePriceLink::ForWorkMode(), nullptr) << "no login instance yet";
    TWorkModePriceLink::SetLoginInstanceReader([] { return QStringLiteral("LinkInst"); });
    EXPECT_EQ(TWorkModePriceLink::ForWorkMode(), nullptr) << "no manager registered for it";
    // This goes into the process's table, not a local one as in the test above, because
    // ForWorkMode looks there.
    ASSERT_TRUE(TSubMgrTable::GetInstance()->AddSubMgr("LinkInst_ORDDDS", mgr.get()));
    auto db = TWorkModePriceLink::ForWorkMode();
    ASSERT_NE(db, nullptr);
    auto *subLink = dynamic_cast<TSubMgrPriceLink *>(db.get());
    ASSERT_NE(subLink, nullptr);
    EXPECT_EQ(subLink->Manager(), mgr.get());

    for (int mode : {int(TWorkModePriceLink::wmInternet), int(TWorkModePriceLink::wmAE)}) {
        TWorkModePriceLink::SetWorkModeReader([mode] { return mode; });
        // An earlier pass of the loop has left its factory installed, so it is cleared before the
        // null result is checked.
        TWorkModePriceLink::SetNetworkLinkFactory(nullptr);
        EXPECT_EQ(TWorkModePriceLink::ForWorkMode(), nullptr) << "no trading-server client installed";
        TWorkModePriceLink::SetNetworkLinkFactory([] { return std::make_unique<NetworkLink>(); });
        auto net = TWorkModePriceLink::ForWorkMode();
        EXPECT_NE(dynamic_cast<NetworkLink *>(net.get()), nullptr) << mode;
    }
    TWorkModePriceLink::SetWorkModeReader([] { return 7; });
    EXPECT_EQ(TWorkModePriceLink::ForWorkMode(), nullptr) << "an unknown mode has no link";
}

TEST_F(SenderTable, ManagerLinkFollowsItsManager)
{
    TSubMgrPriceLink link(mgr.get());
    EXPECT_TRUE(link.IsAlive());
    TsubItem *item = link.SymbolOf("0005");
    // The link hands out the manager's own item, and asking for it also opens the symbol on the
    // server.
    ASSERT_EQ(item, mgr->symbolOf("0005"));
    ASSERT_TRUE(Opened("0005"));

    QObject owner;
    std::vector<QStringList> seen;
    link.WatchList("CURRENCY", &owner, [&](const QStringList &codes) { seen.push_back(codes); });
    // The second call with the same owner and list must not add a registration, or one image would
    // be recorded twice.
    link.WatchList("CURRENCY", &owner, [&](const QStringList &codes) { seen.push_back(codes); });
    ASSERT_GE(server.WaitForLine("open|CURRENCY_GROUP|CURRENCY|mode|image|"), 0);
    EXPECT_TRUE(seen.empty()) << "nothing arrived yet";
    server.Send("image|CURRENCY_GROUP|1400|USD|1401|JPY|");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !seen.empty(); }));
    ASSERT_EQ(seen.size(), 1u) << "watched twice by one owner: one registration";
    // The codes arrive in the order of the pairs: USD under 1400, then JPY under 1401.
    EXPECT_EQ(seen[0], QStringList({"USD", "JPY"}));

    // A complete list answers at once.
    std::vector<QStringList> late;
    QObject other;
    link.WatchList("CURRENCY", &other, [&](const QStringList &codes) { late.push_back(codes); });
    // The handler runs within WatchList, as the codes are already there and no further message
    // would bring them.
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0], QStringList({"USD", "JPY"}));

    link.UnwatchList("CURRENCY", &owner);
    link.UnwatchList("CURRENCY", &other);
    EXPECT_EQ(mgr->FindList("CURRENCY")->CallbackCount(), 0);

    // The link does not keep its manager alive. Afterwards it reports itself dead, gives null for
    // a symbol, and watching or unwatching has to pass without touching the gone manager.
    mgr.reset();
    EXPECT_FALSE(link.IsAlive());
    EXPECT_EQ(link.SymbolOf("0005"), nullptr);
    link.WatchList("CURRENCY", &owner, [&](const QStringList &) {});
    link.UnwatchList("CURRENCY", &owner);
}

} // namespace
