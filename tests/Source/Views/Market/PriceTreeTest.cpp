// The product tree over the broker simulator's price feed: the group lists
// it asks for and when, the tree it builds from them, names by language,
// status "9", stale lists, paging and the single-layer mode.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Market/TPriceTreeFrm.h"
#include "jyxComponent/TColorCombobox.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/ProgramLanguage.h"
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "platform/CodePage.h"
#include "tickpanes/QuoteAttrFormat.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvServiceClient.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// googletest takes ownership of the environment, sets it up before the first test and tears it
// down after the last. The variable is there so that the registration runs as an initializer,
// before any test starts. The text is the client's ini content, with a colour scheme that [CLIENT
// APP] selects by name.
const auto *g_world = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nColor=TestScheme\n[TestScheme]\nBackColor=$00F0F0F0\nDataColor=$00000000\n"
                             "NormalInputBackColor=$00FFFFFF\nGridBackColor=$00FFFFFF\ncoBorderColor=$00808080\n"
                             "coArrowColor=$00404040\n"));

// Goes in front of each item name sent to the feed, so the list HSI is asked for as
// "T1_HSI_GROUP". Some scripts and expected lines below spell out "T1_" themselves and have to
// change together with this value.
const QString kPrefix = QStringLiteral("T1");

// Stores the language as the user's preference. The tests call it before they make the link and
// the tree, so both are built with the new value in place. A failing ASSERT leaves only this
// function, not the test that called it.
void SetLanguage(int language)
{
    ASSERT_TRUE(TUserConfigMgr::GetInstance()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("Language"),
                                                            QString::number(language)));
}

// The tree as indented captions, depth first.
QStringList Outline(const QTreeWidget *tree)
{
    QStringList out;
    // A std::function, because the lambda has to call itself by name. Each level adds two spaces:
    // a leaf under a group of a root has depth 2 and comes out as "    HSI".
    std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *n, int depth) {
        out << QString(depth * 2, u' ') + n->text(0);
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return out;
}

// The month caption the tree is expected to show for an option code. The year comes from
// YearOfDigit instead of a fixed text, so the expectation follows whatever year that function
// gives for the digit: if "7" gives 2027, month 6 becomes "2027-06".
QString Month(const char *yearDigit, int month)
{
    return QString::asprintf("%4.4d-%2.2d", YearOfDigit(QString::fromLatin1(yearDigit)), month);
}

// Runs a simulated feed, a client link to it, a subscription manager on that link and the tree
// under test. A test scripts the feed with Market, makes a tree with Tree, then compares the
// outline through Shows or the lines the feed received through Count and LinesSoFar.
class PriceTreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The language is a stored setting that outlives a test, so each test starts by putting it
        // back to English.
        SetLanguage(1);
        feed = &sim.AddService("PRCDDS", "feed");
        Connect();
    }
    // Takes things down in the reverse of the order they were made. The manager holds a plain
    // pointer to the client and so must go before it.
    void TearDown() override
    {
        tree.reset();
        mgr.reset();
        client.reset();
    }
    // A fresh link (and so fresh lists and items) to the feed.
    void Connect()
    {
        tree.reset();
        mgr.reset();
        client.reset();
        // One test may connect several times to the same feed, whose accept count goes on rising.
        // Waiting for one more than the count before, 2 after a first link for instance, keeps an
        // earlier link from passing for the new one.
        const int before = feed->AcceptedCount();
        client = std::make_unique<tolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), feed->Port(), false);
        mgr = std::make_unique<TsubMgr>(client.get());
        // Set before the link opens and before any item is asked for, so that no request goes out
        // without the prefix.
        mgr->Prefix = kPrefix;
        client->Connect();
        ASSERT_TRUE(feed->WaitForConnection(before + 1));
        // The feed's accept and the client's own notice of the connection are two events. Both are
        // awaited, since the tests send requests straight after this.
        ASSERT_TRUE(testsupport::WaitUntil([&] { return client->GetIsConnected(); }));
    }
    // Runs simulator script lines at once. It can be called in the middle of a test to change what
    // the feed serves or, with "send", to push a line to the client.
    void Market(const QByteArray &script)
    {
        const brokersim::SimResult r = sim.RunText(script);
        ASSERT_TRUE(r.ok) << r.failure.toStdString();
    }
    // Replaces the tree of an earlier call, so a reference from that call is dead afterwards;
    // Connect ends it too. The mode is set here, before any exchange is chosen, because it decides
    // the shape of what gets built.
    TPriceTreeFrm &Tree(bool singleLayer = false)
    {
        tree = std::make_unique<TPriceTreeFrm>();
        tree->SetSingleLayer(singleLayer);
        tree->resize(220, 400);
        return *tree;
    }
    // Every line the client has sent so far: a request sent after them is
    // answered after them, so when its item has data they have all arrived.
    QList<QByteArray> LinesSoFar()
    {
        // Static, so that a mark is never used twice in one run. A repeated mark would be found
        // among the lines already received and the wait would end too early.
        static int serial = 0;
        const QString mark = QStringLiteral("MARK%1").arg(++serial);
        // For the first mark this is "open|T1_MARK1|MARK1|mode|both|". Plain symbols are asked for
        // with "both", group lists with "image".
        const QByteArray want = "open|" + (kPrefix + u'_' + mark).toUtf8() + '|' + mark.toUtf8() + "|mode|both|";
        mgr->symbolOf(mark);
        // An EXPECT, since ASSERT macros cannot be used in a function that returns a value. The
        // mark's own line is part of the result, so each call makes the list at least one line
        // longer.
        EXPECT_GE(feed->WaitForLine(want), 0);
        return feed->Lines();
    }
    // Counts whole lines that are equal, not lines that contain the text. The call itself sends
    // one more mark request.
    int Count(const QByteArray &line)
    {
        const QList<QByteArray> lines = LinesSoFar();
        return int(lines.count(line));
    }
    // Returns as soon as the outline matches and gives up after the timeout of 3000. When the
    // outline is expected to stay as it is, it can therefore succeed on its first look.
    bool Shows(const QStringList &outline)
    {
        return testsupport::WaitUntil([&] { return Outline(tree->tvPriceTree) == outline; }, 3000);
    }
    void Expand(const QString &underlyer)
    {
        QTreeWidgetItem *root = tree->FindNode(underlyer);
        ASSERT_NE(root, nullptr) << underlyer.toStdString();
        // Qt reports an expansion only when the state changes. Closing the node first makes the
        // second call a real expansion even if the node was open already.
        root->setExpanded(false);
        root->setExpanded(true);
    }

    // Declared first and so destroyed last: the feed pointer, the client, the manager and the tree
    // all depend on it while they live.
    brokersim::BrokerSim sim;
    testsupport::LineServer *feed = nullptr;
    std::unique_ptr<tolvServiceClient> client;
    std::unique_ptr<TsubMgr> mgr;
    std::unique_ptr<TPriceTreeFrm> tree;
};

// The request line expected for the first page of a list. For the option list "HSI*" it is
// "open|T1_HSI*_GROUP|HSI*|mode|image|".
QByteArray Open(const QString &list)
{
    return ("open|" + kPrefix + u'_' + list + "_GROUP|" + list + "|mode|image|").toUtf8();
}

TEST_F(PriceTreeTest, ListsAreAskedOncePerExchangeAndUnderlyerAndNeverForAnOldExchange)
{
    Market("group PRCDDS HKFE HSI,MHI,HHI\ngroup PRCDDS HSI HSIZ6\ngroup PRCDDS HSI* HSI20000F7\n"
           "group PRCDDS SEHK 00005\n");
    TPriceTreeFrm &t = Tree();
    EXPECT_TRUE(t.SetExchange("HKFE"));
    // Before a root is expanded it holds just the leaf of its own underlying. Its futures and
    // options are asked for on expansion.
    ASSERT_TRUE(Shows({"HSI", "  Underlying", "    HSI", "MHI", "  Underlying", "    MHI", "HHI", "  Underlying",
                       "    HHI"}));
    EXPECT_EQ(Count(Open("HKFE")), 1);
    Expand("HSI");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return t.FindNode("HSI_Option") != nullptr; }));
    // One expansion asks for two lists: "HSI" with the futures and "HSI*" with the options.
    EXPECT_EQ(Count(Open("HSI")), 1);
    EXPECT_EQ(Count(Open("HSI*")), 1);
    // Again: nothing more.
    Expand("HSI");
    // Choosing the exchange already shown succeeds, and the counts below prove that it sends no
    // second request.
    EXPECT_TRUE(t.SetExchange("HKFE"));
    for (const char *list : {"HKFE", "HSI", "HSI*"})
        EXPECT_EQ(Count(Open(QString::fromLatin1(list))), 1) << list;
    // The size is taken after a mark, so everything sent up to here is counted and mid(before)
    // starts with the first line sent after it.
    const int before = int(LinesSoFar().size());
    t.SetExchange("SEHK");
    ASSERT_TRUE(Shows({"00005", "  Underlying", "    00005"}));
    const QList<QByteArray> lines = LinesSoFar().mid(before);
    // The bars on both sides make the search match the list field alone. Without them "HSI" would
    // also match inside longer codes or item names.
    for (const QByteArray &line : lines)
        for (const char *old : {"|HKFE|", "|HSI|", "|HSI*|", "|MHI|", "|HHI|"})
            EXPECT_FALSE(line.contains(old)) << line.constData();
    EXPECT_FALSE(t.SetExchange(QString()));
}

TEST_F(PriceTreeTest, TreeFollowsTheMembersOfEachList)
{
    const QString jun = Month("7", 6);
    const QString jul = Month("7", 7);
    // One market and the tree it must give. An empty expand leaves the roots closed, and
    // comboSplit is the mark that tells a spread from a single contract.
    struct Case {
        const char *name;
        QByteArray market;
        QString exchange;
        QString expand;
        QString comboSplit;
        QStringList outline;
    };
    // In the last case F7 and R7 are the call and put codes of June and G7 is a July call, so the
    // five distinct codes spread over two months and a spread group, with the repeated HSI20000F7
    // shown once. With "-" as the mark, HSIZ6/HSIF7 is no spread and stays under Futures. A group
    // line without members serves an empty list.
    const Case cases[] = {
        {"feed order on HKFE", "group PRCDDS HKFE HSI,MHI,HHI\n", "HKFE", "", "/",
         {"HSI", "  Underlying", "    HSI", "MHI", "  Underlying", "    MHI", "HHI", "  Underlying", "    HHI"}},
        {"text order elsewhere", "group PRCDDS SEHK 00941,00005,00700\n", "SEHK", "", "/",
         {"00005", "  Underlying", "    00005", "00700", "  Underlying", "    00700", "00941", "  Underlying",
          "    00941"}},
        {"spreads by the combo mark",
         "group PRCDDS HKFE HSI\ngroup PRCDDS HSI HSIZ6,HSIZ6/HSIF7\ngroup PRCDDS HSI* \n", "HKFE", "HSI", "/",
         {"HSI", "  Futures", "    HSIZ6", "  Future Spread", "    HSIZ6/HSIF7"}},
        {"another combo mark", "group PRCDDS HKFE HSI\ngroup PRCDDS HSI HSIZ6,HSIZ6/HSIF7\ngroup PRCDDS HSI* \n",
         "HKFE", "HSI", "-", {"HSI", "  Futures", "    HSIZ6", "    HSIZ6/HSIF7"}},
        {"one month and side, a repeat once",
         "group PRCDDS HKFE HSI\ngroup PRCDDS HSI \ngroup PRCDDS HSI* "
         "HSI20000F7,HSI20200F7,HSI20000F7,HSI20000R7,HSI21000G7,HSI20000F7/HSI20200F7\n",
         "HKFE", "HSI", "/",
         {"HSI", "  Options", "    " + jun, "      Call", "        HSI20000F7", "        HSI20200F7", "      Put",
          "        HSI20000R7", "    " + jul, "      Call", "        HSI21000G7", "  Option Spread",
          "    HSI20000F7/HSI20200F7"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses the same list names with other members. A new manager has no lists yet
        // and has to ask for them again.
        Connect();
        Market(c.market);
        TPriceTreeFrm &t = Tree();
        // Both settings are made before SetExchange, because they steer how the arriving lists are
        // sorted and grouped. SEHK is not in NoSortExchList, so 00941,00005,00700 comes out as
        // 00005, 00700, 00941.
        t.ComboSplit = c.comboSplit;
        t.NoSortExchList = QStringList{"HKFE"};
        t.SetExchange(c.exchange);
        if (!c.expand.isEmpty()) {
            // The root exists only once the exchange's list has arrived, and Expand fails on a
            // missing node.
            ASSERT_TRUE(testsupport::WaitUntil([&] { return t.FindNode(c.expand) != nullptr; }));
            Expand(c.expand);
        }
        EXPECT_TRUE(Shows(c.outline)) << Outline(t.tvPriceTree).join(u'\n').toStdString();
        // Each key once, each pointing at a node of the tree.
        const QStringList keys = t.NodeKeys();
        // A set drops repeats, so the sizes agree only if no key occurs twice.
        EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    }
}

TEST_F(PriceTreeTest, StatusNineNeverShowsBeforeOrAfterTheFirstData)
{
    // Field 5 carries the status. HSIF7 starts with "9", HSIZ6 with "1", and HSIG7 has no data at
    // all.
    Market("group PRCDDS HKFE HSI\ngroup PRCDDS HSI HSIZ6,HSIF7,HSIG7\ngroup PRCDDS HSI* \n"
           "item PRCDDS HSIF7 5|9|\nitem PRCDDS HSIZ6 5|1|\n");
    TPriceTreeFrm &t = Tree();
    t.NoSortExchList = QStringList{"HKFE"};
    t.SetExchange("HKFE");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return t.FindNode("HSI") != nullptr; }));
    // HSIZ6 and HSIF7 have their images by the time the list comes.
    mgr->symbolOf("HSIZ6");
    mgr->symbolOf("HSIF7");
    // A State other than 0 is taken as the sign that the first data have arrived. Waiting for it
    // here tests the case where the status is known before the leaf would be made.
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] { return mgr->symbolOf("HSIZ6")->State != 0 && mgr->symbolOf("HSIF7")->State != 0; }));
    Expand("HSI");
    // HSIF7 is left out from the start, while HSIG7 is shown because nothing is known about it
    // yet.
    ASSERT_TRUE(Shows({"HSI", "  Futures", "    HSIZ6", "    HSIG7"}));
    // HSIG7's first data say "9": its leaf goes.
    Market("send PRCDDS image|T1_HSIG7|5|9|\n");
    EXPECT_TRUE(Shows({"HSI", "  Futures", "    HSIZ6"}));
}

TEST_F(PriceTreeTest, CaptionsTakeTheNameOfTheUserLanguage)
{
    // Names travel as bytes in a code page: 950 (Big5) for traditional and 936 (GBK) for
    // simplified Chinese.
    auto big5 = [](const QString &t) { return platform::FromUnicode(t, 950); };
    auto gbk = [](const QString &t) { return platform::FromUnicode(t, 936); };
    // The exchange's names are on the item HKFE, those of an underlyer on "SER_" plus its code.
    // Field 21 holds the English name, 36 the Big5 one and 505 the GBK one. The blanks around "
    // Hang Seng " must not reach the caption, and a name of blanks alone counts as empty.
    QByteArray market = "group PRCDDS HKFE HSI,MHI\nitem PRCDDS HKFE 21|Futures Exchange|36|" +
                        big5(QStringLiteral("期交所")) + "|505|" +
                        gbk(QStringLiteral("期交所")) + "|\nitem PRCDDS SER_HSI 21| Hang Seng |36|" +
                        big5(QStringLiteral("恒生指數")) + "|505|" +
                        gbk(QStringLiteral("恒生指数")) + "|\nitem PRCDDS SER_MHI 21|  |\n";
    struct Case {
        int language;
        QString exchange;
        QString hsi;
    };
    const Case cases[] = {{1, "HKFE(Futures Exchange)", "HSI(Hang Seng)"},
                          {2, QStringLiteral("HKFE(期交所)"), QStringLiteral("HSI(恒生指數)")},
                          {3, QStringLiteral("HKFE(期交所)"), QStringLiteral("HSI(恒生指数)")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        SetLanguage(c.language);
        Connect();
        Market(market);
        TPriceTreeFrm &t = Tree();
        t.SetExchangeList("HKFE,SEHK");
        // The codes are in the box at once, the names follow with the feed's answer, so the
        // caption has to be awaited.
        EXPECT_TRUE(testsupport::WaitUntil([&] { return t.cmbExchList->itemText(0) == c.exchange; }));
        EXPECT_EQ(t.cmbExchList->itemText(1), "SEHK");
        // The list still returns bare codes although the box shows a name beside one of them.
        EXPECT_EQ(t.ExchangeList(), "HKFE,SEHK");
        t.SetExchange("HKFE");
        EXPECT_TRUE(testsupport::WaitUntil([&] { return t.FindNode("HSI") && t.FindNode("HSI")->text(0) == c.hsi; }));
        // An empty name leaves the code.
        EXPECT_EQ(t.FindNode("MHI")->text(0), "MHI");
        // The code is recovered from a node whose caption holds the name as well.
        EXPECT_EQ(t.GetNodeUnderlyer(t.FindNode("HSI")), "HSI");
    }
    // Leaves the stored preference in English for tests outside this fixture.
    SetLanguage(1);
}

TEST_F(PriceTreeTest, ALateListOfTheOldExchangeAddsNothing)
{
    // HKFE's list is not served until SEHK is shown.
    Market("group PRCDDS SEHK 00005,00700\n");
    TPriceTreeFrm &t = Tree();
    // This request goes out but gets no answer yet. The next line changes the exchange while it is
    // still open.
    t.SetExchange("HKFE");
    t.SetExchange("SEHK");
    ASSERT_TRUE(Shows({"00005", "  Underlying", "    00005", "00700", "  Underlying", "    00700"}));
    Market("send PRCDDS image|T1_HKFE_GROUP|1400|HSI|1401|MHI|\n");
    LinesSoFar();
    EXPECT_TRUE(Shows({"00005", "  Underlying", "    00005", "00700", "  Underlying", "    00700"}));
    EXPECT_EQ(t.FindNode("HSI"), nullptr);
}

TEST_F(PriceTreeTest, AListOfFortyFiveComesInThreePages)
{
    QByteArray members;
    QStringList expected;
    for (int i = 0; i < 45; ++i) {
        // Gives "10000" to "10044". With equal lengths the text order is also the number order, so
        // the sorted tree matches the order in which expected is filled.
        const QByteArray code = QByteArray::number(10000 + i).right(5);
        members += (i ? "," : "") + code;
        expected << QString::fromLatin1(code);
    }
    Market("group PRCDDS SEHK " + members + "\n");
    TPriceTreeFrm &t = Tree(true);
    t.SetExchange("SEHK");
    ASSERT_TRUE(Shows(expected));
    // Later pages have item names of their own, ending in "_GROUP_2" and "_GROUP_3", but ask for
    // the same list SEHK.
    EXPECT_EQ(Count(("open|" + kPrefix + "_SEHK_GROUP_2|SEHK|mode|image|").toUtf8()), 1);
    EXPECT_EQ(Count(("open|" + kPrefix + "_SEHK_GROUP_3|SEHK|mode|image|").toUtf8()), 1);
}

TEST_F(PriceTreeTest, SingleLayerShowsSymbolsWithNamesAndAsksNothingOnExpansion)
{
    Market("group PRCDDS SEHK 00700,00005\nitem PRCDDS 00005 21|HSBC|\n");
    TPriceTreeFrm &t = Tree(true);
    t.SetExchange("SEHK");
    // 00005 has a name in the feed. 00700 has none and keeps its bare code.
    ASSERT_TRUE(Shows({"00005(HSBC)", "00700"}));
    // The name is asked for through an item of its own, "_STATICIMAGE", and just once.
    EXPECT_EQ(Count("open|T1_00005_STATICIMAGE|00005|mode|image|"), 1);
    const int before = int(LinesSoFar().size());
    t.FindNode("00005")->setExpanded(true);
    const QList<QByteArray> after = LinesSoFar().mid(before);
    for (const QByteArray &line : after)
        EXPECT_FALSE(line.contains("_GROUP")) << line.constData();
}

// The price feed's lines of the demo site (scripts/run).
QByteArray DemoMarket()
{
    // PRICETREE_DEMO_DIR has to be defined by the build as a string literal, since it is joined to
    // the file name at compile time.
    QFile file(QStringLiteral(PRICETREE_DEMO_DIR "/site.sim"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray market;
    // Keeps only the lines for PRCDDS, the one service this fixture's simulator has.
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith("group PRCDDS ") || line.startsWith("item PRCDDS "))
            market += line + '\n';
    return market;
}

class ProductTreeScreens : public PriceTreeTest
{
protected:
    // Shows the tree, lets the event loop run so that layout and painting are done, then writes
    // the picture into the screens directory, which is made if needed.
    void Save(const QString &name)
    {
        tree->show();
        testsupport::Pump(50);
        const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
        ASSERT_TRUE(QDir().mkpath(dir));
        EXPECT_TRUE(tree->grab().save(dir + "/" + name));
    }
};

TEST_F(ProductTreeScreens, DemoFuturesExchangeEveryGroupOpen)
{
    Market(DemoMarket());
    TPriceTreeFrm &t = Tree();
    t.resize(260, 640);
    t.NoSortExchList = QStringList{"HKFE"};
    t.SetExchangeList("HKFE,SEHK");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return t.cmbExchList->itemText(0) == "HKFE(HK Futures Exchange)"; }));
    t.cmbExchList->setCurrentIndex(0);
    t.SetExchange("HKFE");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return t.FindNode("HSI") && t.FindNode("HSI")->text(0) == "HSI(Hang Seng Index)"; }));
    Expand("HSI");
    // The two spread groups come from different lists, futures and options, so seeing both nodes
    // means that both lists have been built in.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return t.FindNode("HSI_OptionSpread") && t.FindNode("HSI_Spread"); }));
    // The suspended series goes once its data say so.
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        return !Outline(t.tvPriceTree).join(u'|').contains("HSI19800A7");
    })) << Outline(t.tvPriceTree).join(u'\n').toStdString();
    for (const char *u : {"HHI", "MHI"})
        Expand(u);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return t.FindNode("HHI_Option") && t.FindNode("MHI_Future"); }));
    // Opens the inner groups too, for the picture. The lists were awaited above, so the outline
    // read next is complete.
    t.tvPriceTree->expandAll();
    const QStringList shown = Outline(t.tvPriceTree);
    EXPECT_TRUE(shown.contains("    HSIZ6/HSIF7"));
    // The group captions are English texts; a screens run in Chinese shows
    // them translated.
    if (testsupport::ScreensLanguageId() == 1) {
        EXPECT_TRUE(shown.contains("  Options"));
        EXPECT_EQ(shown.count("      Call"), 4); // two months of HSI and of HHI
    }
    Save("producttree_hkfe.png");
}

TEST_F(ProductTreeScreens, DemoStockExchangeSingleLayer)
{
    Market(DemoMarket());
    TPriceTreeFrm &t = Tree(true);
    t.resize(260, 640);
    t.SetExchangeList("HKFE,SEHK");
    t.cmbExchList->setCurrentIndex(1);
    t.SetExchange("SEHK");
    // 25 symbols over two pages.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return t.tvPriceTree->topLevelItemCount() == 25; }));
    // The names arrive apart from the list. The picture is taken only once the box shows the
    // exchange's name.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return t.cmbExchList->itemText(1) == "SEHK(HK Stock Exchange)"; }));
    Save("producttree_singlelayer.png");
}

} // namespace
