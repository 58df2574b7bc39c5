// The market price window: its identity and settings, pages, columns,
// double-click order entry and the price list's menu actions (views opened
// by name, recorded at the registry), the tree button and strip, and the
// window over the demo site's moving prices, with its pictures.
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/Market/TPriceTreeFrm.h"
#include "Source/Views/Market/TRV7MarketPriceFrm.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TLanguageControl.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/TTolvBtnFactory.h"
#include "jyxComponent/TColorCombobox.h"
#include "platform/MessageSeam.h"
#include "platform/ShellSeam.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tickpanes/MultiPriceFrame.h"
#include "tickpanes/TcolList.h"
#include "tickpanes/TmultiPriceGrid.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvServiceClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Initialising this variable registers the environment before main starts, so the ini text is in
// place by the time the first test runs. Googletest takes ownership of the object, so nothing here
// may delete g_world. "Color=TestScheme" names the section that follows, and "NewCategoryStyle=Y"
// is what IdentityOfTheView counts on when it expects group index 2.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(
    "[CLIENT APP]\nNewCategoryStyle=Y\nColor=TestScheme\n"
    "[TestScheme]\nBackColor=$00F0F0F0\nDataColor=$00000000\nTitleFontColor=$00FFFFFF\nTitleBackColor=$00804000\n"
    "GridBackColor=$00FFFFFF\nNormalInputBackColor=$00FFFFFF\ncoBorderColor=$00808080\ncoArrowColor=$00404040\n"
    "coActiveTabColor=$00C08000\ncoTabColor=$00E0E0E0\nSplitterColor=$0000C0FF\ncoUpColor=$00008000\n"
    "coDownColor=$000000FF\ncoEqualColor=$00000000\ncoBuyColorFground=$00C00000\ncoSellColorFground=$000000C0\n"
    "coAlerterBground=$00FFF8F0\nSBColor=$00FFFFFF\ncoSelectedBground=$00FFE0C0\ncoSelectedFground=$00000000\n"));

const QString kPreference = QStringLiteral("Preference");

// Returns void because ASSERT_TRUE needs that. A failed store ends this function and marks the
// test as failed, but the calling test runs on with the old value.
void Set(const char *key, const QString &value)
{
    ASSERT_TRUE(TUserConfigMgr::GetInstance()->StoreIniValue(kPreference, QLatin1String(key), value)) << key;
}

// The settings a test changes go back to empty when it ends.
class Settings
{
public:
    ~Settings()
    {
        // Writes an empty string, not the value the key had before, so a setting filled in by the
        // world's ini text would not come back. A key set twice is listed twice and simply emptied
        // twice. The fixture's window outlives a Settings object local to the test body, so it is
        // still open when the keys are emptied.
        for (const QString &key : std::as_const(m_keys))
            TUserConfigMgr::GetInstance()->StoreIniValue(kPreference, key, QString());
    }
    void operator()(const char *key, const QString &value)
    {
        // The key is noted before the store is tried, so the destructor empties it even when Set
        // reports a failure.
        m_keys << QLatin1String(key);
        Set(key, value);
    }

private:
    QStringList m_keys;
};

// What the window asked the registry to open.
struct Opened {
    QString name, params;
    // Memberwise equality lets a test compare a whole QList<Opened> with EXPECT_EQ, which checks
    // the order of the openings as well as their number.
    bool operator==(const Opened &) const = default;
};

// Googletest finds this by argument lookup because it sits in the same namespace as Opened.
// Without it a failed comparison would print raw bytes instead of the view's name and parameters.
std::ostream &operator<<(std::ostream &out, const Opened &o)
{
    return out << o.name.toStdString() << " [" << o.params.toStdString() << "]";
}

// A session that only holds a login id and entitlements: nothing here logs in.
class EntitledSession : public TRv7BaseSessionModel
{
protected:
    // The overrides answer 0 and keep nothing of what they are passed. Tests write LoginID and the
    // entitlement table directly on the object instead.
    int DoLogin(const QString &, const QString &, std::uint8_t, const QString &, const QString &) override { return 0; }
    int DoReLogin(const QString &, const QString &, std::uint8_t, const QString &, const QString &) override { return 0; }
    int DoChangePassword(const QString &, const QString &, std::uint8_t, const QString &) override { return 0; }
    int DoChangeCashPassword(const QString &, const QString &, std::uint8_t, const QString &, const QString &) override
    {
        return 0;
    }
    int DoVerify(const QString &) override { return 0; }
    int DoLogout(const QString &) override { return 0; }
};

// Googletest builds a new fixture for each test, so the session, the record of opened views and
// the window start fresh. The application profile, the main control and the session instance are
// shared by the whole process, so SetUp changes them and TearDown puts them back.
class MarketPriceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Hands out a pointer to a fixture member. TearDown has to withdraw it, or the global
        // instance would point at a dead object once the fixture is gone.
        TRv7BaseSessionModel::SetInstance(&session);
        session.LoginID = QStringLiteral("DEMO");
        profile = TRv7ApplicationProfile::GetInstance();
        // Taken before the two assignments below, so TearDown restores what the process had,
        // whatever Open or a test writes to the profile in between.
        saved = {profile->CustomView, profile->ConnectionMode};
        profile->CustomView = false;
        profile->ConnectionMode = cmIMode;
        // Stands in for the registry: a request to open a view is noted and no view is made. Only
        // the first parameter string is kept, and value(0) gives an empty string when the list is
        // empty. The lambda captures the fixture, so the handler must be cleared before the
        // fixture dies.
        TRv7MainControl::GetInstance()->OnExecuteFunction.Set(
            this, [this](QObject *, const QString &name, const QStringList &params) {
                opened << Opened{name, params.value(0)};
            });
    }
    void TearDown() override
    {
        // The window goes first, while the session, the profile values and the handler it was
        // working with are still installed.
        window.reset();
        TRv7MainControl::GetInstance()->OnExecuteFunction.Clear();
        profile->CustomView = saved.first;
        profile->ConnectionMode = saved.second;
        TRv7BaseSessionModel::SetInstance(nullptr);
    }
    void Entitle(const QStringList &rights)
    {
        // Starts from an empty table so that rights from an earlier case don't add up. The key is
        // stored in upper case and the record keeps the spelling given: "OEHedge" is filed under
        // "OEHEDGE".
        session.ClearEntitlement();
        for (const QString &right : rights)
            session.EntitlementTable().Add(right.toUpper(), std::make_unique<TCustomRecord>(right));
    }
    // Makes the window as a clone of a short-lived prototype. The previous window is destroyed
    // first, so a reference from an earlier call, and any page taken from it, is dead after the
    // next one. Settings that the window reads while it is being made have to be stored before
    // this call.
    TRV7MarketPriceFrm &Open(bool singleLayer = false)
    {
        // Set before the prototype and the clone are made, so both see the wanted mode. It stays
        // set afterwards until the next Open or TearDown.
        profile->CustomView = singleLayer;
        window.reset();
        TRV7MarketPriceFrm prototype;
        // The clone belongs to the unique_ptr, while the prototype dies when this function
        // returns. The cast is unchecked and relies on Clone making an object of the prototype's
        // own class.
        window.reset(static_cast<TRV7MarketPriceFrm *>(prototype.Clone()));
        window->resize(800, 330);
        return *window;
    }
    // Reads the tab texts from left to right. It goes through the window pointer, so it can't be
    // used once Hosted has released the window to a form.
    QStringList Captions() const
    {
        QStringList out;
        for (int i = 0; i < window->PageControl()->count(); ++i)
            out << window->PageControl()->tabText(i);
        return out;
    }

    EntitledSession session;
    TRv7ApplicationProfile *profile = nullptr;
    std::pair<bool, short> saved;
    QList<Opened> opened;
    // Declared after the session, so it would be destroyed before it even if TearDown had not
    // already reset it.
    std::unique_ptr<TRV7MarketPriceFrm> window;
};

TEST_F(MarketPriceTest, IdentityOfTheView)
{
    const TRV7MarketPriceFrm prototype;
    EXPECT_EQ(prototype.GetFrameName(), "Market Price");
    EXPECT_EQ(prototype.GetFrameCategory(), 4);
    // "NewCategoryStyle" is on in this world.
    EXPECT_EQ(prototype.GetFrameGroupIndex(), 2);
    EXPECT_EQ(prototype.GetFrameMenuItemIndex(), 6);
    EXPECT_EQ(prototype.GetMenuCaption(), "Market Monitor");
    EXPECT_EQ(prototype.GetTitleCaption(), "Market Monitor");
    EXPECT_FALSE(prototype.GetIsSingleInstance());
    EXPECT_TRUE(prototype.GetIsVisible());
    EXPECT_TRUE(prototype.GetRequireEntitlement().isEmpty());
    EXPECT_EQ(prototype.GetDefaultSize(), QRect(0, 0, 800, 330));
}

TEST_F(MarketPriceTest, SettingsReadWhenTheWindowIsMade)
{
    struct Case {
        const char *name;
        QString flash, exchanges;
        // Tells two inputs apart: nullopt leaves the manager's list pointer null, while an empty
        // list gives a valid pointer to a list without entries. Both cases expect the fallback
        // "HKFE".
        std::optional<QStringList> markets;
        int interval;
        QString list;
        bool listens;
    };
    const QStringList markets{"HKFE", "SGX"};
    // The exchange text is chosen in steps. A configured "exchangeList" wins, so "SEHK,HKFE" is
    // expected even though the market list holds HKFE and SGX, and such a window does not listen
    // for updates. Next comes the market list, joined to "HKFE,SGX", and last "HKFE". For the
    // flash interval "250" gives 250, while an empty text or "fast" gives 1000.
    const Case cases[] = {
        {"defaults", "", "", std::nullopt, 1000, "HKFE", true},
        {"a number", "250", "", std::nullopt, 250, "HKFE", true},
        {"not a number", "fast", "", std::nullopt, 1000, "HKFE", true},
        {"the market list", "", "", markets, 1000, "HKFE,SGX", true},
        {"an empty market list", "", "", QStringList(), 1000, "HKFE", true},
        {"configured", "", "SEHK,HKFE", markets, 1000, "SEHK,HKFE", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        settings("MktFlashCellInterval", c.flash);
        settings("exchangeList", c.exchanges);
        const QStringList list = c.markets.value_or(QStringList());
        // The manager is given the address of a local variable. It is set back to null right after
        // Open, before the list goes out of scope, which also shows that the window takes over the
        // contents while it is being made.
        TUserConfigMgr::GetInstance()->ExchangeList = c.markets ? &list : nullptr;
        TRV7MarketPriceFrm &w = Open();
        TUserConfigMgr::GetInstance()->ExchangeList = nullptr;
        EXPECT_EQ(w.FlashCellInterval(), c.interval);
        EXPECT_EQ(w.PageFrame(0)->getFlashCellInterval(), c.interval);
        EXPECT_EQ(w.ExchangeListText(), c.list);
        EXPECT_EQ(w.ProductTree()->ExchangeList(), c.list);
        EXPECT_EQ(w.ListensForExchangeList(), c.listens);
        EXPECT_EQ(w.MarketListName(), "QTX");
        EXPECT_FALSE(w.IsSingleLayer());
    }
    // Only a window without a configured list follows the market list.
    Settings settings;
    // The loop's Settings objects have emptied "exchangeList" by now, so this window has no
    // configured list and listens. The loop expected the list name "QTX" with this key unset; here
    // the key replaces it.
    settings("QTXExchange", "MYLIST");
    TRV7MarketPriceFrm &w = Open();
    EXPECT_EQ(w.MarketListName(), "MYLIST");
    QStringList codes{"SEHK", "CME"};
    TRv7EventMgr::GetInstance()->DispatchExchangeListUpdate(&codes);
    EXPECT_EQ(w.ProductTree()->ExchangeList(), "SEHK,CME");
    QStringList none;
    // An update with no codes is ignored: the tree keeps "SEHK,CME" from the dispatch before
    // instead of ending up without exchanges.
    TRv7EventMgr::GetInstance()->DispatchExchangeListUpdate(&none);
    EXPECT_EQ(w.ProductTree()->ExchangeList(), "SEHK,CME");
}

TEST_F(MarketPriceTest, TenPagesInNormalModeOneToTenInSingleLayer)
{
    QStringList messages;
    // Answers message boxes for the rest of the test and keeps their texts, so the checks can tell
    // an accepted request (no text) from a refused one (one text).
    platform::ScopedMessageResponder boxes([&](platform::MessageRequest &r) {
        messages << r.text;
        return int(platform::mrOk);
    });
    TRV7MarketPriceFrm &normal = Open();
    EXPECT_EQ(Captions(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(normal.PageCount(), 10);
    EXPECT_EQ(normal.PageControl()->currentIndex(), 0);
    // Normal mode offers neither adding nor deleting pages.
    EXPECT_FALSE(normal.PageFrame(0)->menuAction(TmultiPriceFr::miAddPage)->isVisible());

    // This destroys the window behind "normal", so that reference must not be used from here on.
    TRV7MarketPriceFrm &single = Open(true);
    EXPECT_TRUE(single.IsSingleLayer());
    EXPECT_EQ(Captions(), QStringList{"1"});
    // Nine additions, 2 to 10, on top of the one page that a single-layer window starts with. The
    // next request would make eleven pages and is refused with a message.
    for (int i = 2; i <= 10; ++i)
        single.PageFrame(0)->runMenu(TmultiPriceFr::miAddPage);
    EXPECT_EQ(Captions(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(single.PageControl()->currentIndex(), 0) << "the active page stays";
    EXPECT_TRUE(messages.isEmpty());
    single.PageFrame(0)->runMenu(TmultiPriceFr::miAddPage);
    EXPECT_EQ(messages, QStringList{"Can not add new page, you have 10 pages already"});
    EXPECT_EQ(single.PageCount(), 10);
    messages.clear();
    // Deleting the page at index 4 leaves nine and moves the selection to the first. The remaining
    // pages keep their captions: if they were numbered afresh, nine pages would read 1 to 9 and
    // "5" would still be there.
    single.PageControl()->setCurrentIndex(4);
    single.PageFrame(4)->runMenu(TmultiPriceFr::miDelPage);
    EXPECT_EQ(single.PageCount(), 9);
    EXPECT_EQ(single.PageControl()->currentIndex(), 0);
    EXPECT_FALSE(Captions().contains("5"));
    // PageFrame(0) is looked up again on each turn, because a frame fetched earlier may be the one
    // just deleted. The loop stops at one page, and the request after it is the one that must be
    // refused.
    while (single.PageCount() > 1)
        single.PageFrame(0)->runMenu(TmultiPriceFr::miDelPage);
    EXPECT_TRUE(messages.isEmpty());
    single.PageFrame(0)->runMenu(TmultiPriceFr::miDelPage);
    EXPECT_EQ(messages, QStringList{"You must keep one page at least"});
    EXPECT_EQ(single.PageCount(), 1);
}

TEST_F(MarketPriceTest, RenamingAPage)
{
    struct Case {
        const char *name;
        int answer;
        QString typed, caption;
    };
    // The page at index 2 starts with the caption "3". It changes only when the box is confirmed
    // with some text. In the cancelled case "Futures" is filled in all the same, which shows that
    // the answer is checked before the text is used.
    const Case cases[] = {{"a name", platform::mrOk, "Futures", "Futures"},
                          {"empty", platform::mrOk, "", "3"},
                          {"cancelled", platform::mrCancel, "Futures", "3"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::MessageRequest asked;
        platform::ScopedMessageResponder boxes([&](platform::MessageRequest &r) {
            // The request is copied for the checks after the menu has run. Writing to r.value
            // plays the part of the user's typing, since the request is passed by reference and
            // the caller reads the value back from it.
            asked = r;
            r.value = c.typed;
            return c.answer;
        });
        TRV7MarketPriceFrm &w = Open();
        w.PageControl()->setCurrentIndex(2);
        w.PageFrame(2)->runMenu(TmultiPriceFr::miRenamePriceList);
        EXPECT_EQ(asked.caption, "Rename Price List");
        EXPECT_EQ(asked.prompt, "Name");
        EXPECT_TRUE(asked.isInput);
        EXPECT_EQ(w.PageControl()->tabText(2), c.caption);
    }
}

TEST_F(MarketPriceTest, DoubleClickOpensOrderEntry)
{
    struct Case {
        const char *name;
        const char *checked, *onlyBidAsk;
        int attr;
        QStringList rights;
        int mode;
        std::optional<Opened> want; // nullopt: nothing opened
        bool handler = true;
    };
    // %1 is the order type, 1 for the bid column and 0 for ask and last. %2 is the account: the
    // login id in i-Mode and empty in AE-Mode.
    const QString entry = "Symbol=00005,OrderType=%1,Qty=1,Account=%2,OpenClose=1,OpenMode=1";
    // The attr values are 1 for bid, 2 for ask and 3 for last. With the limit on, last opens
    // nothing, and a lower-case "y" counts as on. The role together with "OEHedge" leads to
    // "Member Entry", whether or not "OE" is there too. The role alone gives the page no handler
    // at all.
    const Case cases[] = {
        {"bid in i-Mode", "Y", "", 1, {"OE"}, cmIMode, Opened{"QTXEntry", entry.arg("1", "DEMO")}},
        {"ask in AE-Mode", "Y", "", 2, {"OE"}, cmAEMode, Opened{"QTXEntry", entry.arg("0", "")}},
        {"last without the bid/ask limit", "Y", "N", 3, {"OE"}, cmIMode, Opened{"QTXEntry", entry.arg("0", "DEMO")}},
        {"last with the bid/ask limit", "Y", "Y", 3, {"OE"}, cmIMode, std::nullopt},
        {"bid with the bid/ask limit", "Y", "y", 1, {"OE"}, cmIMode, Opened{"QTXEntry", entry.arg("1", "DEMO")}},
        {"preference off", "N", "", 1, {"OE"}, cmIMode, std::nullopt},
        {"member hedge", "Y", "", 1, {"OE", "ROLE.SYNTHETICMEM", "OEHedge"}, cmIMode,
         Opened{"Member Entry", entry.arg("1", "DEMO")}},
        {"member hedge without OE", "Y", "", 2, {"ROLE.SYNTHETICMEM", "OEHedge"}, cmIMode,
         Opened{"Member Entry", entry.arg("0", "DEMO")}},
        {"no entry rights", "Y", "", 1, {"ROLE.SYNTHETICMEM"}, cmIMode, std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        settings("MktDblClickOpenPositionChecked", QLatin1String(c.checked));
        settings("OnlyBidAskPopupEntry", QLatin1String(c.onlyBidAsk));
        Entitle(c.rights);
        TRV7MarketPriceFrm &w = Open();
        // Changed after Open on purpose of the check: the window was made in i-Mode, so the empty
        // account in the AE-Mode case shows that the mode is read at the double click and not when
        // the window is made.
        profile->ConnectionMode = short(c.mode);
        opened.clear();
        TmultiPriceFr *page = w.PageFrame(0);
        EXPECT_EQ(page->OnDblClickGridEvent.Assigned(), c.handler);
        // Raised in every case, even the last one, where no handler is attached. There the call
        // must pass quietly and leave the record empty.
        page->OnDblClickGridEvent(page, QStringLiteral("00005"), c.attr);
        if (c.want)
            EXPECT_EQ(opened, QList<Opened>{*c.want});
        else
            EXPECT_TRUE(opened.isEmpty()) << opened.value(0);
        profile->ConnectionMode = cmIMode;
    }
}

TEST_F(MarketPriceTest, MenuActionsOpenViewsByName)
{
    // Works without a feed: the test writes the field values itself. The window is never handed
    // this manager, yet the parameters expected below come from its items, so it has to exist
    // before the handlers run.
    TsubMgr mgr(nullptr);
    TsubItem *hsi = mgr.symbolOf(QStringLiteral("HSIZ6"));
    hsi->setValue(20, QStringLiteral("HKFE"));
    hsi->setValue(141, QStringLiteral("HSI"));
    // Field 141 stays unset here. HSIZ6 has it and gives "Underlyer=HSI"; for this symbol the
    // order depth request is expected to carry "Underlyer=000".
    TsubItem *stock = mgr.symbolOf(QStringLiteral("00005"));
    stock->setValue(20, QStringLiteral("SEHK"));
    TsubItem *option = mgr.SymbolOfStatic(QStringLiteral("HSI20000A7"));
    // Three different prices, so the value passed on shows which one was picked: 101 for the bid
    // column, 103 for ask and 102, the last price, for another column.
    option->setValue(1, QStringLiteral("101"));
    option->setValue(2, QStringLiteral("103"));
    option->setValue(3, QStringLiteral("102"));
    option->State = 3;
    // Holds a last price of 99 but no bid, and its State is left as it was created. Asked from the
    // bid column, the calculator must get an empty value and not the 99.
    TsubItem *waiting = mgr.SymbolOfStatic(QStringLiteral("HSI20200A7"));
    waiting->setValue(3, QStringLiteral("99"));

    TRV7MarketPriceFrm &w = Open();
    TmultiPriceFr *page = w.PageFrame(0);
    // Calls a handler through a member pointer with the page as sender and returns a copy of what
    // was opened. The record is emptied first, so each check sees its own request alone. It refers
    // to w and page, so it is of no use after the next Open.
    auto run = [&](auto handler, const QString &symbol) {
        opened.clear();
        (w.*handler)(page, symbol);
        return opened;
    };
    using W = TRV7MarketPriceFrm;
    EXPECT_EQ(run(&W::MenuOrderDepthClick, "HSIZ6"),
              (QList<Opened>{{"Order Depth", "Symbol=HSIZ6,Exch=HKFE,Underlyer=HSI"}}));
    EXPECT_EQ(run(&W::MenuOrderDepthClick, "00005"),
              (QList<Opened>{{"Order Depth", "Symbol=00005,Exch=SEHK,Underlyer=000"}}));
    EXPECT_EQ(run(&W::MenuPriceDepthClick, "HSIZ6"), (QList<Opened>{{"PriceDepth", "Symbol=HSIZ6"}}));
    EXPECT_EQ(run(&W::MenuTickClick, "HSIZ6"), (QList<Opened>{{"Ticker", "Symbol=HSIZ6"}}));
    EXPECT_TRUE(run(&W::MenuTickClick, "").isEmpty());
    EXPECT_EQ(run(&W::MenuEnterFutureClick, "HSIZ6"), (QList<Opened>{{"FutureEntry", "IsNormalShow=0,Symbol=HSIZ6"}}));
    EXPECT_EQ(run(&W::MenuClickNTradeClick, "HSIZ6"), (QList<Opened>{{"all in one", "IsNormalShow=0,Symbol=HSIZ6"}}));
    EXPECT_EQ(run(&W::MenuOptionsClick, "HSI"), (QList<Opened>{{"Options", "Symbol=HSI"}}));
    // No view answers the multi-layer window's alert list here: the entry
    // opens the alert setting instead.
    EXPECT_EQ(run(&W::MenuPriceAlertClick, "HSIZ6"), (QList<Opened>{{"Set Alert", "Symbol=HSIZ6"}}));
    EXPECT_TRUE(run(&W::MenuPlotvaneClick, "HSIZ6").isEmpty());

    // The option calculator's value follows the grid's current column.
    TcolList *columns = page->getColList();
    // Turns a column's attr into its position in the grid, or -1 when the page has no such column.
    // In the default set, which runs -1, name, 16, 1, 2, 19, 3, 38, attr 1 is at position 3, attr
    // 2 at 4 and attr 38 at 7.
    auto column = [&](int attr) {
        for (int c = 0; c < columns->getCount(); ++c)
            if (columns->getColInfo(c)->attr == attr)
                return c;
        return -1;
    };
    struct Calc {
        int attr;
        QString symbol, value;
    };
    for (const Calc &c : {Calc{1, "HSI20000A7", "101"}, Calc{2, "HSI20000A7", "103"}, Calc{38, "HSI20000A7", "102"},
                          Calc{1, "HSI20200A7", ""}}) {
        SCOPED_TRACE(c.attr);
        // Selects a cell in row 0 whatever the symbol is, because only the column matters here.
        // The symbol reaches the handler as an argument.
        page->grid()->setCurrentIndex(page->grid()->model()->index(0, column(c.attr)));
        EXPECT_EQ(run(&W::MenuShowOptCalculatorClick, c.symbol),
                  (QList<Opened>{{"Option Calculator", "Symbol=" + c.symbol + ",Value=" + c.value}}));
    }
    opened.clear();
    // The sender is the window itself, which has no grid column to take a value from, so the same
    // symbol that worked above opens nothing.
    w.MenuShowOptCalculatorClick(&w, QStringLiteral("HSI20000A7"));
    EXPECT_TRUE(opened.isEmpty()) << "only a price list asks";

    // Single-layer mode: its own alert and product views.
    TRV7MarketPriceFrm &qtx = Open(true);
    // The handlers are called directly from here on, because "run" still refers to the window that
    // this Open has destroyed. No product address is set, yet the product entry works: in this
    // mode it opens a view by name instead of a web page.
    TmultiPriceFr *one = qtx.PageFrame(0);
    opened.clear();
    qtx.MenuPriceAlertClick(one, QStringLiteral("00005"));
    qtx.MenuProductInfoClick(one, QStringLiteral("00005"));
    EXPECT_EQ(opened, (QList<Opened>{{"Set Alert", "Symbol=00005"}, {"Product Info", "Symbol=00005"}}));
    EXPECT_TRUE(qtx.ShowProductInfo());
}

TEST_F(MarketPriceTest, NormalModeMenuEntriesForViewsThisProgramLacksStayOff)
{
    TRV7MarketPriceFrm &w = Open();
    TmultiPriceFr *page = w.PageFrame(0);
    // Visibility is read after the popup has been prepared, as that step may change it. The
    // product entry is among the hidden ones because no "ProductInfoURL" is set;
    // ProductPageOfTheConfiguredSite covers the other case.
    page->preparePopup();
    for (auto item : {TmultiPriceFr::miPriceDepth, TmultiPriceFr::miTick, TmultiPriceFr::miOrderDepth,
                      TmultiPriceFr::miPlotvane, TmultiPriceFr::miEnterFuture, TmultiPriceFr::miClickNTrade,
                      TmultiPriceFr::miQuoteRequest, TmultiPriceFr::miOptions, TmultiPriceFr::miOptionCalculator,
                      TmultiPriceFr::miProductInfo, TmultiPriceFr::miAddPage, TmultiPriceFr::miDelPage})
        EXPECT_FALSE(page->menuAction(item)->isVisible()) << int(item);
    for (auto item : {TmultiPriceFr::miAddPrice, TmultiPriceFr::miRemovePrice, TmultiPriceFr::miClearPrice,
                      TmultiPriceFr::miRenamePriceList})
        EXPECT_TRUE(page->menuAction(item)->isVisible()) << int(item);
}

TEST_F(MarketPriceTest, ProductPageOfTheConfiguredSite)
{
    struct Case {
        const char *name;
        QString address, symbol, url;
    };
    // The symbol is trimmed, percent-encoded and appended to the address. In "HSIZ6/HSIF7 &x" the
    // slash becomes %2F, the blank %20 and the ampersand %26, so the symbol stays one query value.
    // Addresses with a scheme other than http or https, and symbols that are blank, give an empty
    // URL.
    const Case cases[] = {
        {"plain", "http://demo.example/product?code=", " 00005 ", "http://demo.example/product?code=00005"},
        {"encoded", "https://demo.example/p?s=", "HSIZ6/HSIF7 &x", "https://demo.example/p?s=HSIZ6%2FHSIF7%20%26x"},
        {"not http", "file:///etc/passwd?", "00005", ""},
        {"script", "javascript:alert(1)//", "00005", ""},
        {"no address", "", "00005", ""},
        {"no symbol", "http://demo.example/p?s=", "  ", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        settings("ProductInfoURL", c.address);
        QList<QUrl> shown;
        // Takes the place of the desktop's browser: the URL is recorded and true is reported as if
        // it had been opened.
        platform::ScopedShellOpenResponder shell([&](const QUrl &url) {
            shown << url;
            return true;
        });
        TRV7MarketPriceFrm &w = Open();
        // The menu entry depends on the address being present, not on its being usable. With a
        // "file:" address the entry is therefore shown, but clicking it opens nothing.
        EXPECT_EQ(w.ShowProductInfo(), !c.address.isEmpty());
        EXPECT_EQ(w.PageFrame(0)->menuAction(TmultiPriceFr::miProductInfo)->isVisible(), !c.address.isEmpty());
        EXPECT_EQ(w.ProductInfoUrl(c.symbol), c.url);
        w.MenuProductInfoClick(w.PageFrame(0), c.symbol);
        if (c.url.isEmpty())
            EXPECT_TRUE(shown.isEmpty());
        else
            EXPECT_EQ(shown, QList<QUrl>{QUrl(c.url)});
        EXPECT_TRUE(opened.isEmpty());
    }
}

TEST_F(MarketPriceTest, ColumnsByLanguageAndKeywords)
{
    // Reduces a column list to its attr values in display order, so one comparison covers both
    // which columns are there and how they are arranged.
    auto attrs = [](const TcolList &list) {
        QList<int> out;
        for (int c = 0; c < list.getCount(); ++c)
            out << list.getColInfo(c)->attr;
        return out;
    };
    // The name column's attr depends on the language: 21 for 1, 36 for 2 and 505 for 3. Language 0
    // is none of these and falls back to 21. The other columns stay the same.
    for (const auto &[language, name] : {std::pair{1, 21}, {2, 36}, {3, 505}, {0, 21}}) {
        SCOPED_TRACE(language);
        const auto list = TRV7MarketPriceFrm::InitDefaultColList(QString(), language);
        EXPECT_EQ(attrs(*list), (QList<int>{-1, name, 16, 1, 2, 19, 3, 38, 48, 130, 17, 37, 32, 133, 31, 27, 28}));
        EXPECT_EQ(list->getColInfo(0)->showLabel, "Symbol");
        EXPECT_EQ(list->getColInfo(0)->alignment, taLeft);
        EXPECT_EQ(list->getColInfo(1)->alignment, taLeft);
        EXPECT_EQ(list->getColInfo(2)->alignment, taRight);
    }
    // Keywords are matched without regard to case and keep their order, and an unknown one is
    // dropped: "symbol,Bid,SCLOSE,foo" gives the three columns -1, 1 and 137.
    const auto keyed = TRV7MarketPriceFrm::InitDefaultColList(QStringLiteral("symbol,Bid,SCLOSE,foo"), 1);
    EXPECT_EQ(attrs(*keyed), (QList<int>{-1, 1, 137}));
    EXPECT_EQ(keyed->getColInfo(2)->showLabel, "Settle Price");
    const auto named =
        TRV7MarketPriceFrm::InitDefaultColList(QStringLiteral("SYMBOL_NAME,status,high,LOW,pclose,ask"), 2);
    EXPECT_EQ(attrs(*named), (QList<int>{36, 5, 37, 32, 31, 2}));
    EXPECT_EQ(named->getColInfo(1)->alignment, taLeft);
    // A text with nothing but unknown keywords gives no columns. The default set is used for an
    // empty text, not as a fallback for a bad one.
    EXPECT_EQ(TRV7MarketPriceFrm::InitDefaultColList(QStringLiteral("foo"), 1)->getCount(), 0);

    // With the up/down tick column the default set has it after "Last".
    TmultiPriceFr::DefaultShowUpDownTick = true;
    const auto ticked = TRV7MarketPriceFrm::InitDefaultColList(QString(), 1);
    // The flag is static and shared by all price pages, so it goes back before the checks, and a
    // failing check can't leave it on for later tests.
    TmultiPriceFr::DefaultShowUpDownTick = false;
    EXPECT_EQ(attrs(*ticked).mid(6, 3), (QList<int>{3, 50, 38}));
    EXPECT_EQ(ticked->getColInfo(7)->width, 2);

    // Pages take the configured columns, each a list of its own.
    Settings settings;
    settings("MarketMonColumn", "SYMBOL,BID,ASK");
    TRV7MarketPriceFrm &w = Open();
    EXPECT_EQ(attrs(*w.PageFrame(0)->getColList()), (QList<int>{-1, 1, 2}));
    // Changes a label in the first page's list. The second page must still say "Bid", which it
    // would not if the pages shared one list.
    w.PageFrame(0)->getColList()->getColInfo(1)->showLabel = QStringLiteral("Buyers");
    EXPECT_EQ(w.PageFrame(1)->getColList()->getColInfo(1)->showLabel, "Bid");
}

TEST_F(MarketPriceTest, TreeButtonAndStripShowAndHideTheTree)
{
    TRV7MarketPriceFrm &w = Open();
    w.show();
    const QList<TTolvButton *> buttons = w.GetTolvButton();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->ButtonID, TRV7MarketPriceFrm::kTreeButtonCode);
    EXPECT_EQ(buttons[1]->ButtonID, TRV7MarketPriceFrm::kLoadButtonCode);
    buttons[1]->UpdateImage();
    EXPECT_EQ(buttons[1]->Hint, "Load All Products");
    EXPECT_EQ(w.GetTolvButton(), buttons) << "made once";
    EXPECT_TRUE(w.IsTreeShown());
    EXPECT_EQ(w.StripHint(), "Hide Product Tree");
    EXPECT_EQ(w.ProductTree()->parentWidget()->width(), 185);

    buttons[0]->Click();
    EXPECT_FALSE(w.IsTreeShown());
    EXPECT_EQ(w.StripHint(), "Show Product Tree");
    // The layout key reads the opposite way to its name: 1 is written while the tree is hidden and
    // 0 while it is shown. Saved layouts depend on this, so changing it would flip the tree in
    // them.
    EXPECT_TRUE(GetString(w.GetLayoutData()).contains("IsTreeViewVisible=1"));
    // A click on the strip acts as the button.
    QWidget *strip = w.ShowHideStrip();
    // A release alone is enough, without a press before it. sendEvent delivers it before
    // returning, so the event can live on the stack and the result can be checked right after.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 10), strip->mapToGlobal(QPointF(2, 10)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(strip, &release);
    EXPECT_TRUE(w.IsTreeShown());
    EXPECT_EQ(w.StripHint(), "Hide Product Tree");
    EXPECT_TRUE(GetString(w.GetLayoutData()).contains("IsTreeViewVisible=0"));

    // A saved layout with the tree hidden opens with it hidden.
    TRV7MarketPriceFrm prototype;
    std::unique_ptr<TRV7MarketPriceFrm> other(static_cast<TRV7MarketPriceFrm *>(prototype.Clone()));
    // Creates the buttons before the layout is applied, the same order as in the other layout
    // tests.
    other->GetTolvButton();
    other->SetLayoutData(GetBytes(QStringLiteral("TabCount=10,IsTreeViewVisible=1")));
    EXPECT_FALSE(other->IsTreeShown());
    EXPECT_EQ(other->StripHint(), "Show Product Tree");
}

TEST_F(MarketPriceTest, PreferenceEventsReachEveryPage)
{
    Settings settings;
    // The window starts with one set of values and the second set differs in all four, so a page
    // that missed an event would still show 2, "N", "0" or "N" below.
    settings("QuotedPricePrecision", "2");
    settings("NeedFlashCell", "N");
    settings("MktDataColorStyle", "0");
    settings("CopyPriceDoubleClick", "N");
    TRV7MarketPriceFrm &w = Open();
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    settings("QuotedPricePrecision", "4");
    settings("NeedFlashCell", "Y");
    settings("MktDataColorStyle", "1");
    settings("CopyPriceDoubleClick", "Y");
    // The events carry no value. The window has to read the new one from the settings, which is
    // why they are stored before the dispatch.
    bus->DispatchDataPrecisionUpdate(nullptr);
    bus->DispatchFlashUpdate(nullptr);
    bus->DispatchMktDataColorStyleUpdate(nullptr);
    bus->DispatchCopyPriceVelmoraUpdate(nullptr);
    // Goes through the hidden pages as well as the active one; in normal mode that makes ten.
    for (int n = 0; n < w.PageCount(); ++n) {
        SCOPED_TRACE(n);
        TmultiPriceFr *page = w.PageFrame(n);
        EXPECT_EQ(page->PricePrecision, 4);
        EXPECT_TRUE(page->getNeedFlashCell());
        EXPECT_EQ(page->getColorStyle(), 1);
        EXPECT_TRUE(page->GetVelmoraCopy());
    }
}

TEST_F(MarketPriceTest, SavedLayoutComesBack)
{
    TsubMgr mgr(nullptr);
    TRV7MarketPriceFrm &w = Open();
    w.GetTolvButton();
    w.PageControl()->setCurrentIndex(2);
    w.PageControl()->setTabText(2, QStringLiteral("Futures"));
    // Typed text is tidied up: "hsiz6" becomes HSIZ6 and "700" becomes 00700. Typing also marks
    // the page as manual, which puts TabMultiQuote2 into the layout, the name ending in the page's
    // index counted from 0. setSymbol on the first page leaves no such mark, so its symbol is not
    // saved.
    w.PageFrame(2)->cellTextEntered(0, 0, QStringLiteral("hsiz6"));
    w.PageFrame(2)->cellTextEntered(1, 0, QStringLiteral("700"));
    w.PageFrame(0)->setSymbol(0, QStringLiteral("HSIF7"));
    const QByteArray saved = w.GetLayoutData();
    const QString text = GetString(saved);
    EXPECT_TRUE(text.contains("IgnoreDropTab=TabMultiQuote2")) << text.toStdString();
    EXPECT_TRUE(text.contains("TabCount=10"));

    TRV7MarketPriceFrm prototype;
    std::unique_ptr<TRV7MarketPriceFrm> back(static_cast<TRV7MarketPriceFrm *>(prototype.Clone()));
    back->GetTolvButton();
    back->SetLayoutData(saved);
    EXPECT_EQ(back->PageControl()->tabText(2), "Futures");
    EXPECT_EQ(back->PageFrame(2)->getCommaSymbols(), "HSIZ6,00700");
    EXPECT_EQ(back->PageFrame(0)->getCount(), 0) << "a group-fed page's symbols are not kept";
    EXPECT_EQ(back->IgnoreDropTabs(), QStringList{"TabMultiQuote2"});
    // Saving the restored window must give the same bytes, so a field that is written but not read
    // back, or the reverse, shows up here.
    EXPECT_EQ(back->GetLayoutData(), saved);

    // The page count counts in QTX mode only.
    for (const bool single : {false, true}) {
        SCOPED_TRACE(single);
        TRV7MarketPriceFrm &other = Open(single);
        other.GetTolvButton();
        other.SetLayoutData(GetBytes(QStringLiteral("TabCount=4,IsTreeViewVisible=0")));
        EXPECT_EQ(other.PageCount(), single ? 4 : 10);
        // Eleven is above the limit of ten pages and is ignored, not cut down to ten: the
        // single-layer window stays at the four it had.
        other.SetLayoutData(GetBytes(QStringLiteral("TabCount=11")));
        EXPECT_EQ(other.PageCount(), single ? 4 : 10);
    }
}

TEST_F(MarketPriceTest, ClosingRemovesEveryRegistration)
{
    TRv7EventMgr *bus = TRv7EventMgr::GetInstance();
    const QStringList channels{"CID_FORMSHOWN",   "CID_COLORUPDATE",          TRv7EventMgr::CopyPriceChannel,
                               "CID_DATAPRECISION", "CID_FLASHUPDATE",        "CID_MKTDATACOLORSTYLECHANGE",
                               "CID_EXCHANGELISTUPDATE"};
    // Counts are compared with those from before the window was made, since other objects in the
    // process may be registered on the same channels. No exchange list is configured, so the
    // window joins the exchange list channel too.
    QList<int> before;
    for (const QString &channel : channels)
        before << bus->ChannelCallbackCount(channel);
    TsubMgr mgr(nullptr);
    TRV7MarketPriceFrm &w = Open();
    for (int i = 0; i < channels.size(); ++i)
        EXPECT_EQ(bus->ChannelCallbackCount(channels[i]), before[i] + 1) << channels[i].toStdString();
    // Loading registers the window with the list named "QTX", the name used when no other is
    // configured. The list is looked up after the load, and its pointer can still be used after
    // the window is gone because mgr is alive until the test ends.
    w.HandleLoadBtnClick();
    TsubList *list = mgr.FindList(QStringLiteral("QTX"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->CallbackCount(), 1);
    window.reset();
    for (int i = 0; i < channels.size(); ++i)
        EXPECT_EQ(bus->ChannelCallbackCount(channels[i]), before[i]) << channels[i].toStdString();
    EXPECT_EQ(list->CallbackCount(), 0);
}

TEST_F(MarketPriceTest, TextsInEachLanguage)
{
    struct Case {
        int language;
        QStringList groups;
        QString call, load, show, tooMany;
    };
    const Case cases[] = {
        {1, {"Underlying", "Futures", "Future Spread", "Options", "Option Spread"}, "Call", "Load All Products",
         "Show Product Tree", "Can not add new page, you have 10 pages already"},
        {2, {"相關資產", "期貨", "期貨價差", "期權", "期權價差"}, "認購", "載入全部產品", "顯示產品樹",
         "無法新增頁面，你已有10頁"},
        {3, {"相关资产", "期货", "期货价差", "期权", "期权价差"}, "认购", "载入全部产品", "显示产品树",
         "无法新增页面，你已有10页"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        // The language is changed before the window is made, so the window and its buttons are
        // built under it.
        ASSERT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(c.language, true));
        QStringList groups;
        for (int type = TPriceTreeFrm::ptUnderlying; type <= TPriceTreeFrm::ptOptionSpread; ++type)
            groups << TPriceTreeFrm::GenNodeTypeBySymbolType(type);
        EXPECT_EQ(groups, c.groups);
        EXPECT_EQ(TPriceTreeFrm::MapNodeCallPutString(QStringLiteral("call")), c.call);
        QStringList messages;
        platform::ScopedMessageResponder boxes([&](platform::MessageRequest &r) {
            messages << r.text;
            return int(platform::mrOk);
        });
        TRV7MarketPriceFrm &w = Open(true);
        const QList<TTolvButton *> buttons = w.GetTolvButton();
        ASSERT_EQ(buttons.size(), 2);
        buttons[1]->UpdateImage();
        EXPECT_EQ(buttons[1]->Hint, c.load);
        buttons[0]->Click();
        EXPECT_EQ(w.StripHint(), c.show);
        // A single-layer window starts with one page, so nine of the ten calls succeed and the
        // tenth is refused. That is why exactly one message is expected.
        for (int i = 0; i < 10; ++i)
            w.MenuAddPageClick(&w);
        EXPECT_EQ(messages, QStringList{c.tooMany});
    }
    // The language belongs to the whole process, and other tests compare English texts such as
    // "Symbol" and "Hide Product Tree".
    TLanguageControl::GetInstance()->ChangeLanguage(1, true);
}

// --- over the demo site --------------------------------------------------------------

QByteArray DemoSite()
{
    // The build has to define the directory as a string literal, because it is joined to
    // "/site.sim" by the preprocessor's literal concatenation. EXPECT_TRUE is used since
    // ASSERT_TRUE can't stand in a function that returns a value; if the file can't be opened, the
    // test fails and empty bytes are returned.
    QFile file(QStringLiteral(MARKETPRICE_DEMO_DIR "/site.sim"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Adds a simulated price feed to the base fixture. The client connects to the simulator over
// loopback, the manager works through the client, and the hosted window gets its prices from the
// manager. TearDown takes these apart in the opposite order.
class MarketPriceAtSim : public MarketPriceTest
{
protected:
    void SetUp() override
    {
        MarketPriceTest::SetUp();
        const brokersim::SimResult played = sim.RunText(DemoSite() + "\ntick PRCDDS 100\n");
        ASSERT_TRUE(played.ok) << played.failure.toStdString();
        testsupport::LineServer *feed = sim.Service("PRCDDS");
        ASSERT_NE(feed, nullptr);
        // The port comes from the running simulator, so the script must have been played before
        // the client is made.
        client = std::make_unique<tolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), feed->Port(), false);
        mgr = std::make_unique<TsubMgr>(client.get());
        mgr->Prefix = QStringLiteral("T1");
        client->Connect();
        // Connecting finishes in the event loop, so the wait keeps it turning. If it times out,
        // the fatal failure in SetUp keeps the test body from running, but TearDown still does.
        ASSERT_TRUE(testsupport::WaitUntil([&] { return client->GetIsConnected(); }));
    }
    void TearDown() override
    {
        window.reset();
        // The form holds the view after Hosted, so it must go before the manager that the view
        // uses, and the manager before the client it was given a raw pointer to.
        form.reset();
        mgr.reset();
        client.reset();
        MarketPriceTest::TearDown();
    }
    // A window in its hosting form, shown, as the registry opens one.
    TRV7MarketPriceFrm &Hosted(bool singleLayer = false)
    {
        TRV7MarketPriceFrm &w = Open(singleLayer);
        // Ownership moves from the fixture to the form. The reference w stays valid because the
        // object itself doesn't move, but "window" is empty from here on.
        TRV7MarketPriceFrm *view = window.release();
        form.reset(new TFormChild(nullptr, false, view));
        form->resize(900, 420);
        form->show();
        // Sent by hand, because this event is what makes the window load the market list for the
        // first time.
        TRv7EventMgr::GetInstance()->DispatchOnFormShown(form.get());
        return w;
    }
    QStringList Symbols(const TmultiPriceFr *page) const
    {
        QStringList out;
        for (int i = 0; i < page->getCount(); ++i)
            out << page->getSymbol(i);
        return out;
    }

    // Declared first, so the simulator is destroyed last, after the form, the manager and the
    // client.
    brokersim::BrokerSim sim;
    std::unique_ptr<tolvServiceClient> client;
    std::unique_ptr<TsubMgr> mgr;
    std::unique_ptr<TFormChild> form;
};

// Twelve symbols in the order the page must show them. The size also serves as the sign that
// loading has finished, so a change to the demo site's list has to be made here as well.
const QStringList kMarketList{"00005", "00700", "00388", "00941", "01299", "02318",
                              "HSIZ6", "HSIF7", "MHIZ6", "HHIZ6", "GCZ6",  "ZBH7"};

TEST_F(MarketPriceAtSim, FirstShowFillsPageOneWithTheMarketListAndPricesMove)
{
    TRV7MarketPriceFrm &w = Hosted();
    TmultiPriceFr *page = w.PageFrame(0);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return page->getCount() == kMarketList.size(); }, 5000))
        << Symbols(page).join(u',').toStdString();
    EXPECT_EQ(Symbols(page), kMarketList);
    // Pages other than the active one stay empty; the exchange selection is
    // cleared, so the tree shows nothing yet.
    EXPECT_EQ(w.PageFrame(1)->getCount(), 0);
    EXPECT_EQ(w.ProductTree()->cmbExchList->currentIndex(), -1);
    EXPECT_EQ(w.ProductTree()->tvPriceTree->topLevelItemCount(), 0);
    // Every series' last price moves within five seconds.
    QHash<QString, QString> first;
    // State 0 marks an item that has had no data yet. Without this wait the first snapshot could
    // hold empty prices, and their arrival would pass for a price move.
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        for (int i = 0; i < page->getCount(); ++i)
            if (page->itemAt(i)->State == 0)
                return false;
        return true;
    }, 5000));
    for (int i = 0; i < page->getCount(); ++i)
        first.insert(page->getSymbol(i), page->itemAt(i)->getValue(3));
    // The condition asks for all twelve prices to differ from the snapshot at the same moment, not
    // just for each to have moved at some point.
    EXPECT_TRUE(testsupport::WaitUntil([&] {
        for (int i = 0; i < page->getCount(); ++i)
            if (page->itemAt(i)->getValue(3) == first.value(page->getSymbol(i)))
                return false;
        return true;
    }, 5000));
    // Again: nothing more, and the page stays group-fed.
    w.HandleLoadBtnClick();
    // That nothing arrives can't be waited for as a condition, so the event loop runs for a fixed
    // 200 ms to give a late reply the chance to show up.
    testsupport::Pump(200);
    EXPECT_EQ(Symbols(page), kMarketList);
    EXPECT_TRUE(w.IgnoreDropTabs().isEmpty());
    EXPECT_FALSE(GetString(w.GetLayoutData()).contains("IgnoreDropTab"));
    // A second show of the form loads nothing again.
    page->setSymbol(page->getCount(), QStringLiteral("01038"));
    TRv7EventMgr::GetInstance()->DispatchOnFormShown(form.get());
    // The extra symbol went in at row 12, one past the end, which gives 13. A second load would be
    // expected to disturb that count.
    EXPECT_EQ(page->getCount(), kMarketList.size() + 1);
}

TEST_F(MarketPriceAtSim, ATypedSymbolMakesThePageManual)
{
    TRV7MarketPriceFrm &w = Hosted();
    TmultiPriceFr *page = w.PageFrame(0);
    // The first load goes to the active page, so it must be complete before another tab is
    // selected.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return page->getCount() == kMarketList.size(); }, 5000));
    w.PageControl()->setCurrentIndex(2);
    w.PageFrame(2)->cellTextEntered(0, 0, QStringLiteral("700"));
    EXPECT_EQ(w.PageFrame(2)->getSymbol(0), "00700");
    EXPECT_EQ(w.IgnoreDropTabs(), QStringList{"TabMultiQuote2"});
    const QString layout = GetString(w.GetLayoutData());
    EXPECT_TRUE(layout.contains("IgnoreDropTab=TabMultiQuote2")) << layout.toStdString();
}

// --- pictures -------------------------------------------------------------------------

class MarketPriceScreens : public MarketPriceAtSim
{
protected:
    void Save(const QString &name)
    {
        // Lets pending updates and paints run before the form is drawn into the picture. The
        // pictures are written but not compared with anything, so the test proves that they can be
        // made, not how they look.
        testsupport::Pump(100);
        const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
        ASSERT_TRUE(QDir().mkpath(dir));
        EXPECT_TRUE(form->grab().save(dir + "/" + name));
    }
    void Filled(TRV7MarketPriceFrm &w)
    {
        // Waits for the full list and then for data in every row. A timeout ends this helper, not
        // the test that called it, which goes on with the failure recorded.
        TmultiPriceFr *page = w.PageFrame(0);
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            if (page->getCount() != kMarketList.size())
                return false;
            for (int i = 0; i < page->getCount(); ++i)
                if (page->itemAt(i)->State == 0)
                    return false;
            return true;
        }, 5000));
        testsupport::Pump(600);
    }
};

TEST_F(MarketPriceScreens, DemoFeedWithTheTreeShownAndHidden)
{
    Settings settings;
    settings("NoSortExchList", "HKFE");
    TRV7MarketPriceFrm &w = Hosted();
    Filled(w);
    TPriceTreeFrm *tree = w.ProductTree();
    tree->cmbExchList->setCurrentIndex(0);
    tree->SetExchange(QStringLiteral("HKFE"));
    // Nodes are filled in as replies arrive: HSI after the exchange is chosen, and HSI_Future
    // after HSI is expanded. Each step therefore waits for its node and looks it up again by name.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return tree->FindNode(QStringLiteral("HSI")) != nullptr; }));
    tree->FindNode(QStringLiteral("HSI"))->setExpanded(true);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return tree->FindNode(QStringLiteral("HSI_Future")) != nullptr; }));
    tree->FindNode(QStringLiteral("HSI_Future"))->setExpanded(true);
    Save("marketprice_demo.png");
    w.GetTolvButton().first()->Click();
    // Fatal, so a tree that failed to hide doesn't end up in the picture meant to show it hidden.
    ASSERT_FALSE(w.IsTreeShown());
    Save("marketprice_treehidden.png");
}

TEST_F(MarketPriceScreens, SingleLayerMode)
{
    TRV7MarketPriceFrm &w = Hosted(true);
    Filled(w);
    // Adding a page leaves the first one active, so the picture shows the filled price list with
    // the new tab beside it.
    w.PageFrame(0)->runMenu(TmultiPriceFr::miAddPage);
    w.PageControl()->setTabText(1, QStringLiteral("Futures"));
    TPriceTreeFrm *tree = w.ProductTree();
    tree->SetExchangeList(QStringLiteral("HKFE,SEHK"));
    // Index 1 is SEHK in the list "HKFE,SEHK" set just above, so the selection in the box agrees
    // with the exchange passed to the tree.
    tree->cmbExchList->setCurrentIndex(1);
    tree->SetExchange(QStringLiteral("SEHK"));
    // Waits for exactly 25 top-level nodes, a number tied to the demo site's data. If that data
    // changes, this number must follow or the wait will time out.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return tree->tvPriceTree->topLevelItemCount() == 25; }));
    Save("marketprice_singlelayer.png");
}

} // namespace
