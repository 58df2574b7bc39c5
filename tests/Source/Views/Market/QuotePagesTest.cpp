// What the quote pages of the market price window hold and how the window
// keeps them: tree nodes dropped (or double-clicked) onto a page, the
// duplicate warnings, group-fed and manual pages, the saved layout, and the
// dropped groups restored from the simulator's price feed.
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Views/Market/TPriceTreeFrm.h"
#include "Source/Views/Market/TRV7MarketPriceFrm.h"
#include "Source/Views/TLanguageControl.h"
#include "Source/Views/TTolvBtnFactory.h"
#include "platform/CommaText.h"
#include "platform/MessageSeam.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tickpanes/MultiPriceFrame.h"
#include "tickpanes/TDragSource.h"
#include "tickpanes/TmultiPriceGrid.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvServiceClient.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Registered with googletest, which owns it from here on. These tests need no colour scheme, so
// the ini text has just the section head.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\n"));

// The feed's market: two underlyers with futures, a spread and options of
// two months (HSI9 is an option code of no month, which the tree leaves
// out), one with twelve futures, one left unexpanded. Nothing is priced.
const QByteArray kSite = "service PRCDDS feed\n"
                         "group PRCDDS HKFE HSI,ELV,MHI\n"
                         "group PRCDDS SEHK 00005,00700\n"
                         "item PRCDDS 00005 21|HSBC Holdings|\n"
                         "group PRCDDS HSI HSIZ6,HSIF7,HSIG7,HSIZ6/HSIF7\n"
                         "group PRCDDS HSI* HSI20000A7,HSI20200A7,HSI20000M7,HSI20000B7,HSI9,HSI20000A7/HSI20200A7\n"
                         "group PRCDDS ELV ELVF7,ELVG7,ELVH7,ELVJ7,ELVK7,ELVM7,ELVN7,ELVQ7,ELVU7,ELVV7,ELVX7,ELVZ7\n"
                         "group PRCDDS MHI MHIZ6,MHIF7\n";

// The feed's own order, which the pages keep. In text order HSIZ6 would come last.
const QStringList kHsiFutures{"HSIZ6", "HSIF7", "HSIG7"};

// A drop record as the layout writes it: the key, "/", the page indexes.
QString Record(const QString &key, const QStringList &pages)
{
    // Record("HSI/1", {"0", "4"}) gives "HSI/1/0,4". The part before the last slash is the drop
    // key.
    return key + u'/' + platform::ToCommaText(pages);
}

// A layout text of name=value pairs and drop records.
QString Layout(QStringList pairs, const QStringList &records = {})
{
    // Comma text inside comma text: the records are joined first, then the whole pair is quoted as
    // one entry. One record HSI/1/0,4 ends up as "DrapInfoData=""HSI/1/0,4""". The name has to be
    // spelled as the window reads it.
    if (!records.isEmpty())
        pairs << "DrapInfoData=" + platform::ToCommaText(records);
    return platform::ToCommaText(pairs);
}

// A message box as the seam saw it.
struct Box {
    QString text;
    int buttons = 0;
    bool warning = false;
    bool operator==(const Box &) const = default;
};

// googletest uses this operator to print the boxes when a comparison fails.
std::ostream &operator<<(std::ostream &out, const Box &b)
{
    return out << '"' << b.text.toStdString() << "\" buttons " << b.buttons << (b.warning ? " warning" : "");
}

// Runs a simulated feed, a link and a subscription manager, and the market price window on top of
// them. A test opens a window with Open, fills its tree with LoadTree, drops nodes through
// DragData and DropOnActivePage, and reads the outcome with Symbols, Records and Manual.
class QuotePagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        profile = TRv7ApplicationProfile::GetInstance();
        // Open changes this flag on the shared profile. The value found here is put back in
        // TearDown, so that later tests do not inherit the mode.
        savedCustomView = profile->CustomView;
        // The script's first line creates the PRCDDS service itself, so it has to run before
        // Connect looks the service up.
        const brokersim::SimResult played = sim.RunText(kSite);
        ASSERT_TRUE(played.ok) << played.failure.toStdString();
        Connect();
    }
    void TearDown() override
    {
        // The window goes first, then the manager, which holds a plain pointer to the client, then
        // the client.
        window.reset();
        mgr.reset();
        client.reset();
        profile->CustomView = savedCustomView;
    }
    // A fresh link to the feed, as after the program starts again.
    void Connect()
    {
        // A window belongs to the link it was opened on, so it is closed here as well. A test has
        // to call Open again after each Connect.
        window.reset();
        mgr.reset();
        client.reset();
        testsupport::LineServer *feed = sim.Service("PRCDDS");
        ASSERT_NE(feed, nullptr);
        client = std::make_unique<tolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), feed->Port(), false);
        mgr = std::make_unique<TsubMgr>(client.get());
        mgr->Prefix = QStringLiteral("T1");
        client->Connect();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return client->GetIsConnected(); }));
    }
    TRV7MarketPriceFrm &Open(bool singleLayer = false)
    {
        // The mode is a flag of the profile, not an argument of the window, so it must be set
        // before the window is made.
        profile->CustomView = singleLayer;
        // Closes the old window before a new one is built, so two are never held at once.
        // References to the old window are dead from here on.
        window.reset();
        TRV7MarketPriceFrm prototype;
        // The window under test is a clone, owned by the pointer. The prototype it was cloned from
        // ends with this function, so the clone has to live without it.
        window.reset(static_cast<TRV7MarketPriceFrm *>(prototype.Clone()));
        window->GetTolvButton();
        window->resize(800, 330);
        return *window;
    }
    // The window's tree on the futures exchange, HSI and ELV expanded.
    void LoadTree()
    {
        TPriceTreeFrm *tree = window->ProductTree();
        tree->SetExchangeList(QStringLiteral("HKFE"));
        ASSERT_TRUE(tree->SetExchange(QStringLiteral("HKFE")));
        // MHI is the last code in the exchange's list. Once its node is there, the nodes for HSI
        // and ELV can be used without a check.
        ASSERT_TRUE(testsupport::WaitUntil([&] { return tree->FindNode(QStringLiteral("MHI")) != nullptr; }));
        tree->FindNode(QStringLiteral("HSI"))->setExpanded(true);
        tree->FindNode(QStringLiteral("ELV"))->setExpanded(true);
        // Expansion only sends the requests. The spread and option nodes come from the two lists
        // of HSI, the last one from ELV's, so the wait covers all three answers. MHI stays closed
        // and so keeps its "Underlying" leaf.
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            return tree->FindNode(QStringLiteral("HSI_Option")) && tree->FindNode(QStringLiteral("HSI_Spread")) &&
                   tree->FindNode(QStringLiteral("HSI_OptionSpread")) && tree->FindNode(QStringLiteral("ELV_Future"));
        }));
    }
    // The node at a path of captions ("*": the first child).
    QTreeWidgetItem *Node(const QString &path) const
    {
        QTreeWidget *tree = window->ProductTree()->tvPriceTree;
        QTreeWidgetItem *node = nullptr;
        // Walks down one caption at a time and returns null as soon as a step has no match. The
        // slash separates the steps, so a spread such as HSIZ6/HSIF7 cannot be named in a path;
        // "*" reaches it if it is the first child.
        for (const QString &step : path.split(u'/')) {
            const int count = node ? node->childCount() : tree->topLevelItemCount();
            QTreeWidgetItem *found = nullptr;
            for (int i = 0; i < count && !found; ++i) {
                QTreeWidgetItem *child = node ? node->child(i) : tree->topLevelItem(i);
                // The caption is cut at the first bracket, so "00005" finds "00005(HSBC Holdings)"
                // and also the bare code before its name has arrived.
                if (step == u'*' || child->text(0).section(u'(', 0, 0) == step)
                    found = child;
            }
            if (!found)
                return nullptr;
            node = found;
        }
        return node;
    }
    // The tree's drag data of the node, as a drag of it carries.
    std::unique_ptr<QMimeData> DragData(QTreeWidgetItem *node) const
    {
        QTreeWidget *tree = window->ProductTree()->tvPriceTree;
        tree->setCurrentItem(node);
        // Calling mimeData on the model gives the same data a real drag would carry, without any
        // mouse events. The caller owns the returned object.
        return std::unique_ptr<QMimeData>(tree->model()->mimeData({tree->currentIndex()}));
    }
    // Drags the data over the active page's grid and drops it; whether the
    // grid took the drag.
    bool DropOnActivePage(const QMimeData *data)
    {
        TmultiPriceGrid *grid = window->ActiveFrame()->grid();
        const QPoint at(20, 30);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        // Events go to the viewport, since that is the widget of an item view that receives drags.
        QCoreApplication::sendEvent(grid->viewport(), &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        // The drop is sent even if the enter was refused. A test of a foreign drag thus also shows
        // that the drop itself adds nothing.
        QCoreApplication::sendEvent(grid->viewport(), &drop);
        // The warnings come once the drop is done.
        QCoreApplication::processEvents();
        return enter.isAccepted();
    }
    QStringList Symbols(int page) const
    {
        QStringList out;
        const TmultiPriceFr *frame = window->PageFrame(page);
        for (int i = 0; i < frame->getCount(); ++i)
            out << frame->getSymbol(i);
        return out;
    }
    // Puts each drop record in the form the layout uses, such as "HSI/1/0,4", so that tests can
    // compare it with layout text directly.
    QStringList Records() const
    {
        QStringList out;
        for (int n = 0; n < window->DropInfoCount(); ++n)
            out << window->DropInfoAt(n)->DropKey + u'/' + window->DropInfoAt(n)->TabIndexes.join(u',');
        return out;
    }
    // A page counts as manual when its key, "TabMultiQuote4" for page 4, is in the window's list
    // of tabs that ignore drops.
    bool Manual(int page) const { return window->IgnoreDropTabs().contains(TRV7MarketPriceFrm::PageKey(page)); }
    // The group-list requests the feed has seen.
    QStringList GroupRequests() const
    {
        // Takes the third field of each request: "open|T1_HSI_GROUP|HSI|mode|image|" gives "HSI".
        // The feed keeps its lines across links, so a caller that wants only the new ones has to
        // note the size first.
        QStringList out;
        for (const QByteArray &line : sim.Service("PRCDDS")->Lines())
            if (line.startsWith("open|") && line.contains("_GROUP"))
                out << QString::fromLatin1(line.split('|').value(2));
        return out;
    }

    // Declared before the link and the window, so that it outlives them when the fixture is
    // destroyed.
    brokersim::BrokerSim sim;
    std::unique_ptr<tolvServiceClient> client;
    std::unique_ptr<TsubMgr> mgr;
    std::unique_ptr<TRV7MarketPriceFrm> window;
    TRv7ApplicationProfile *profile = nullptr;
    bool savedCustomView = false;
};

TEST_F(QuotePagesTest, DroppingAndDoubleClickingTreeNodes)
{
    // The warning starts a new line after ten codes, which is why the eleventh stands behind a
    // comma and a line break.
    const QString elevenTwice = "Duplicate symbol \r\nELVF7,ELVG7,ELVH7,ELVJ7,ELVK7,ELVM7,ELVN7,ELVQ7,ELVU7,ELVV7,\r\nELVX7";
    // The defaults describe a drop that changes nothing: page 0 empty and group-fed, no records,
    // no message, English.
    struct Case {
        const char *name;
        QStringList drops; // node paths, dropped in turn; "dbl:" + path double-clicks
        int page = 0;
        QStringList before = {};  // symbols on the page first
        bool manualBefore = false;
        QStringList after = {};   // the page's symbols at the end
        QStringList records = {}; // drop key + "/" + page indexes ("{M}": the first option month)
        bool manualAfter = false;
        QList<Box> boxes = {};
        int language = 1;
    };
    // The number behind the underlyer in a record is the kind of group: 0 the underlying, 1
    // futures, 2 future spreads, 3 one side of an option month, 4 option spreads. In the fourth
    // case page 0 holds HSIF7, so the drop adds HSIZ6 and HSIG7 behind it and the warning names
    // HSIF7. A group leaves a record and the page group-fed; a single contract leaves no record
    // and makes the page manual.
    const Case cases[] = {
        {"an underlyer's root", {"HSI"}},
        {"the options group", {"HSI/Options"}},
        {"an expiry month", {"HSI/Options/*"}},
        {"futures on a group-fed page", {"HSI/Futures"}, 0, {"HSIF7"}, false, {"HSIF7", "HSIZ6", "HSIG7"}, {"HSI/1/0"},
         false, {{"Duplicate symbol \r\nHSIF7", platform::mbOK, true}}},
        {"the futures again", {"HSI/Futures", "HSI/Futures"}, 0, {}, false, kHsiFutures, {"HSI/1/0"}, false,
         {{"Duplicate symbol \r\nHSIZ6,HSIF7,HSIG7", platform::mbOK, true}}},
        {"the futures on two pages", {"HSI/Futures"}, 4, {}, false, kHsiFutures, {"HSI/1/4"}},
        {"future spreads", {"HSI/Future Spread"}, 1, {}, false, {"HSIZ6/HSIF7"}, {"HSI/2/1"}},
        {"the calls of a month", {"HSI/Options/*/Call"}, 3, {}, false, {"HSI20000A7", "HSI20200A7"}, {"HSI/3/{M}/Call/3"}},
        {"the puts of a month", {"HSI/Options/*/Put"}, 0, {}, false, {"HSI20000M7"}, {"HSI/3/{M}/Put/0"}},
        {"option spreads", {"HSI/Option Spread"}, 0, {}, false, {"HSI20000A7/HSI20200A7"}, {"HSI/4/0"}},
        {"the underlying", {"MHI/Underlying"}, 2, {}, false, {"MHI"}, {"MHI/0/2"}},
        {"a future twice", {"HSI/Futures/HSIF7", "HSI/Futures/HSIF7"}, 0, {}, false, {"HSIF7"}, {}, true,
         {{"Duplicate symbol HSIF7", platform::mbYes, true}}},
        {"an option", {"HSI/Options/*/Put/HSI20000M7"}, 0, {}, false, {"HSI20000M7"}, {}, true},
        {"a future double-clicked", {"dbl:HSI/Futures/HSIG7"}, 0, {}, false, {"HSIG7"}, {}, true},
        {"a group double-clicked", {"dbl:HSI/Futures"}, 0, {}, false, kHsiFutures, {"HSI/1/0"}},
        {"a group on a manual page", {"HSI/Futures"}, 0, {"HSIG7"}, true, {"HSIG7", "HSIZ6", "HSIF7"}, {}, true,
         {{"Duplicate symbol \r\nHSIG7", platform::mbOK, true}}},
        {"futures in Chinese", {"HSI/期貨"}, 0, {}, false, kHsiFutures, {"HSI/1/0"}, false, {}, 2},
        {"calls in Chinese", {"HSI/期權/*/認購"}, 0, {}, false, {"HSI20000A7", "HSI20200A7"}, {"HSI/3/{M}/Call/0"}, false,
         {}, 2},
        {"the options group in Chinese", {"HSI/期权"}, 0, {}, false, {}, {}, false, {}, 3},
        {"eleven duplicates", {"ELV/Futures"}, 0,
         {"ELVF7", "ELVG7", "ELVH7", "ELVJ7", "ELVK7", "ELVM7", "ELVN7", "ELVQ7", "ELVU7", "ELVV7", "ELVX7"}, false,
         {"ELVF7", "ELVG7", "ELVH7", "ELVJ7", "ELVK7", "ELVM7", "ELVN7", "ELVQ7", "ELVU7", "ELVV7", "ELVX7", "ELVZ7"},
         {"ELV/1/0"}, false, {{elevenTwice, platform::mbOK, true}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<Box> boxes;
        // Stands in for the message boxes, which would otherwise wait for a user. It notes what
        // was asked and answers OK.
        platform::ScopedMessageResponder answer([&](platform::MessageRequest &r) {
            boxes << Box{r.text, r.buttons, r.type == platform::MsgDlgType::Warning};
            return int(platform::mrOk);
        });
        // Set before the window is opened, so that its tree is built with the captions of this
        // language, which the paths of the case use.
        ASSERT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(c.language, true));
        TRV7MarketPriceFrm &w = Open();
        LoadTree();
        w.PageControl()->setCurrentIndex(c.page);
        // Writing at the index getCount() appends a row. Symbols set this way by code do not turn
        // the page into a manual one.
        for (const QString &symbol : c.before)
            w.PageFrame(c.page)->setSymbol(w.PageFrame(c.page)->getCount(), symbol);
        // An empty symbol adds no row, yet the call marks the page as manual, just as input by the
        // user would.
        if (c.manualBefore)
            w.HandleInputNewSym(w.PageFrame(c.page), QString());
        for (QString path : c.drops) {
            const bool dbl = path.startsWith("dbl:");
            path.remove(QStringLiteral("dbl:"));
            QTreeWidgetItem *node = Node(path);
            ASSERT_NE(node, nullptr) << path.toStdString();
            if (dbl) {
                w.ProductTree()->tvPriceTree->setCurrentItem(node);
                // Sends the signal of a double-click directly. Events are then processed, because
                // the warning appears only after the handler has returned.
                emit w.ProductTree()->tvPriceTree->itemDoubleClicked(node, 0);
                QCoreApplication::processEvents();
            } else {
                const auto data = DragData(node);
                EXPECT_TRUE(DropOnActivePage(data.get())) << "a drag from the tree is taken";
            }
        }
        EXPECT_EQ(Symbols(c.page), c.after);
        QStringList records = c.records;
        // The month caption holds a full year worked out from one digit, so it is read from the
        // tree and not written into the table. Captions of months carry no translated text, which
        // lets the same record serve the Chinese cases.
        records.replaceInStrings(QStringLiteral("{M}"),
                                 w.ProductTree()->FindNode(QStringLiteral("HSI_Option"))->child(0)->text(0));
        EXPECT_EQ(Records(), records);
        EXPECT_EQ(Manual(c.page), c.manualAfter);
        EXPECT_EQ(boxes, c.boxes);
        // A drop must touch the active page only, so all the others have to be empty.
        for (int n = 0; n < w.PageCount(); ++n) {
            if (n != c.page) {
                EXPECT_EQ(w.PageFrame(n)->getCount(), 0) << n;
            }
        }
    }
    // The language control is shared by the whole program, so the last case's language must not
    // stay behind.
    TLanguageControl::GetInstance()->ChangeLanguage(1, true);
}

TEST_F(QuotePagesTest, OnlyADragFromATreeIsTaken)
{
    TRV7MarketPriceFrm &w = Open();
    LoadTree();
    // A drag from elsewhere (another program's text, or data naming a
    // widget of another process) is refused and drops nothing.
    QMimeData text;
    text.setText(QStringLiteral("HSIZ6"));
    // Plain text is refused even though it is a code the feed knows: the origin of the drag
    // decides, not its content.
    EXPECT_FALSE(DropOnActivePage(&text));
    // Starts from genuine drag data and overwrites just the mark, so the refusal can come from
    // nothing else.
    auto forged = DragData(Node(QStringLiteral("HSI/Futures")));
    forged->setData(QLatin1String(TDragSource::MimeType()), "1:1");
    EXPECT_FALSE(DropOnActivePage(forged.get()));
    EXPECT_EQ(w.PageFrame(0)->getCount(), 0);
    EXPECT_EQ(w.DropInfoCount(), 0);
    // The same node's own drag data is taken.
    EXPECT_TRUE(DropOnActivePage(DragData(Node(QStringLiteral("HSI/Futures"))).get()));
    EXPECT_EQ(Symbols(0), kHsiFutures);
    struct Mark {
        QByteArray text;
        bool parsed;
    };
    // A mark is the id of the running process, a colon and a positive number. It has to be built
    // at run time, because the id differs from run to run.
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
    // Only the first form is accepted. Zero, a negative number, trailing letters, a missing
    // number, text before the id, a number too large to hold and an empty mark all fail.
    for (const Mark &m : {Mark{pid + ":7", true}, Mark{pid + ":0", false}, Mark{pid + ":-7", false},
                          Mark{pid + ":7x", false}, Mark{pid + ":", false}, Mark{"x" + pid + ":7", false},
                          Mark{pid + ":99999999999999999999", false}, Mark{"", false}}) {
        SCOPED_TRACE(m.text.constData());
        EXPECT_EQ(TDragSource::ParseMark(m.text) > 0, m.parsed);
    }
}

TEST_F(QuotePagesTest, SingleLayerDropsTheSymbolOfTheCaption)
{
    QList<Box> boxes;
    platform::ScopedMessageResponder answer([&](platform::MessageRequest &r) {
        boxes << Box{r.text, r.buttons, r.type == platform::MsgDlgType::Warning};
        // Answers Yes to the duplicate question, unlike the OK in the test above. The page must
        // still end up with a single copy.
        return int(platform::mrYes);
    });
    TRV7MarketPriceFrm &w = Open(true);
    TPriceTreeFrm *tree = w.ProductTree();
    tree->SetExchangeList(QStringLiteral("SEHK"));
    ASSERT_TRUE(tree->SetExchange(QStringLiteral("SEHK")));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return Node(QStringLiteral("00005")) != nullptr; }));
    // Waits for the name on purpose: the drop that follows has to take 00005 out of a caption with
    // a bracketed name.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return Node(QStringLiteral("00005"))->text(0) == "00005(HSBC Holdings)"; }));
    EXPECT_TRUE(DropOnActivePage(DragData(Node(QStringLiteral("00005"))).get()));
    EXPECT_EQ(Symbols(0), QStringList{"00005"});
    // In this mode a node stands for one symbol, so the drop makes the page manual and, as checked
    // at the end, leaves no record.
    EXPECT_TRUE(Manual(0));
    EXPECT_TRUE(boxes.isEmpty());
    tree->tvPriceTree->setCurrentItem(Node(QStringLiteral("00005")));
    emit tree->tvPriceTree->itemDoubleClicked(Node(QStringLiteral("00005")), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(Symbols(0), QStringList{"00005"});
    // The first drop gave no message. The double-click on the same symbol gives one, naming the
    // code without its name.
    EXPECT_EQ(boxes, (QList<Box>{{"Duplicate symbol 00005", platform::mbYes, true}}));
    EXPECT_EQ(w.DropInfoCount(), 0);
}

TEST_F(QuotePagesTest, LayoutTextAndReadingItBack)
{
    TRV7MarketPriceFrm &w = Open();
    // Page 2 manual with its symbols, groups recorded for pages 0, 4 and 3,
    // the tree hidden.
    const QString page = platform::ToCommaText({"TabMultiQuoteName=My list", "Symbol=5,700"});
    const QString infos = platform::ToCommaText({"HSI/1/0,4", "HSI/3/2024-06/Call/3"});
    // Three levels of comma text: symbols inside a page, the page inside the layout, and the
    // records beside it. Each level has to be quoted separately, or its commas would split the
    // level above.
    w.SetLayoutData(GetBytes(platform::ToCommaText(
        {"TabMultiQuote2=" + page, "IgnoreDropTab=TabMultiQuote2", "DrapInfoData=" + infos})));
    // A click on the window's first button hides the tree. It has to come before the layout is
    // taken, so that the hidden state is saved too.
    w.GetTolvButton().first()->Click();
    const QString text = GetString(w.GetLayoutData());
    const QStringList entries = platform::FromCommaText(text);
    QStringList names;
    for (const QString &entry : entries)
        names << entry.section(u'=', 0, 0);
    // The order counts as well as the names, since layouts are compared as whole texts further
    // down.
    EXPECT_EQ(names, (QStringList{"TabMultiQuote0", "TabMultiQuote1", "TabMultiQuote2", "TabMultiQuote3",
                                  "TabMultiQuote4", "TabMultiQuote5", "TabMultiQuote6", "TabMultiQuote7",
                                  "TabMultiQuote8", "TabMultiQuote9", "TabCount", "IsTreeViewVisible",
                                  "IgnoreDropTab", "DrapInfoData"}));
    // Only the record with a comma in it is quoted again; HSI/3/2024-06/Call/3 stands as it is.
    // IsTreeViewVisible=1 is what a window with its tree hidden writes, and reading it back leaves
    // the tree hidden.
    EXPECT_TRUE(text.endsWith(",TabCount=10,IsTreeViewVisible=1,IgnoreDropTab=TabMultiQuote2,"
                              "\"DrapInfoData=\"\"HSI/1/0,4\"\",HSI/3/2024-06/Call/3\""))
        << text.toStdString();
    auto pageNames = [&](int n) {
        QStringList out;
        for (const QString &entry : platform::FromCommaText(platform::ValueOfName(entries, TRV7MarketPriceFrm::PageKey(n))))
            out << entry.section(u'=', 0, 0);
        return out;
    };
    // Only the manual page writes its symbols. Page 0 is group-fed and has no "Symbol" entry, as
    // its content comes from the feed again.
    EXPECT_EQ(pageNames(2), (QStringList{"TabMultiQuoteName", "Symbol", "Font", "TitleFont", "ColList", "FormData"}));
    EXPECT_EQ(pageNames(0), (QStringList{"TabMultiQuoteName", "Font", "TitleFont", "ColList", "FormData"}));
    const QStringList page2 = platform::FromCommaText(platform::ValueOfName(entries, QStringLiteral("TabMultiQuote2")));
    EXPECT_EQ(platform::ValueOfName(page2, u"TabMultiQuoteName"), "My list");
    EXPECT_EQ(platform::ValueOfName(page2, u"Symbol"), "00005,00700");
    // A page without a name of its own is titled with its index plus one, so page 3 is called "4".
    EXPECT_EQ(platform::ValueOfName(entries, u"TabMultiQuote3").section(u',', 0, 0), "TabMultiQuoteName=4");

    // Read back: the same state and the same text.
    const QByteArray saved = w.GetLayoutData();
    // Opening the second window closes the first, so w must not be used after this line. The saved
    // text was copied out before.
    TRV7MarketPriceFrm &back = Open();
    back.SetLayoutData(saved);
    EXPECT_FALSE(back.IsTreeShown());
    EXPECT_EQ(back.PageControl()->tabText(2), "My list");
    EXPECT_EQ(back.PageFrame(2)->getCommaSymbols(), "00005,00700");
    EXPECT_EQ(back.IgnoreDropTabs(), QStringList{"TabMultiQuote2"});
    EXPECT_EQ(Records(), (QStringList{"HSI/1/0,4", "HSI/3/2024-06/Call/3"}));
    EXPECT_EQ(back.GetLayoutData(), saved);
}

TEST_F(QuotePagesTest, LayoutTextFromAFileIsReadWithCare)
{
    struct Case {
        const char *name;
        QString layout;
        bool singleLayer;
        int pages;
        QStringList records;
    };
    // In the first case "x", "-1" and "10" are no pages of a ten-page window and the second 0 is a
    // repeat, which leaves 0,4,3 in the order given. With TabCount=3 the index 3 is already past
    // the end. A count that is no number or is above ten leaves a single-layer window with one
    // page, while ten is still accepted.
    const Case cases[] = {
        {"page indexes that are no pages", Layout({}, {Record("HSI/1", {"0", "x", "-1", "10", "4", "0", "3"})}), false, 10, {"HSI/1/0,4,3"}},
        {"an entry without a slash or key", Layout({}, {"HSI1", "/2", "HSI/1/"}), false, 10, {}},
        {"the last slash ends the key", Layout({}, {"HSI/3/2024-06/Put/9"}), false, 10, {"HSI/3/2024-06/Put/9"}},
        {"past the pages of a single-layer window", Layout({"TabCount=3"}, {Record("HSI/1", {"0", "2", "3"})}), true, 3,
         {"HSI/1/0,2"}},
        {"a page count that is no number", "TabCount=x4", true, 1, {}},
        {"too many pages", "TabCount=11", true, 1, {}},
        {"too few pages", "TabCount=1", true, 1, {}},
        {"ten pages", "TabCount=10", true, 10, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TRV7MarketPriceFrm &w = Open(c.singleLayer);
        w.SetLayoutData(GetBytes(c.layout));
        // The normal window keeps its ten pages in these cases. Only the single-layer one takes
        // its number from TabCount.
        EXPECT_EQ(w.PageCount(), c.pages);
        EXPECT_EQ(Records(), c.records);
        // A layout read twice makes no more pages and no more records.
        w.SetLayoutData(GetBytes(c.layout));
        EXPECT_EQ(w.PageCount(), c.pages);
        EXPECT_EQ(Records(), c.records);
    }
}

TEST_F(QuotePagesTest, DroppedGroupsComeBackFromTheFeed)
{
    // pages holds the expected symbols from page 0 on, and requests the list names in the order
    // the feed must see them.
    struct Case {
        const char *name;
        QString layout;
        QList<QStringList> pages; // pages 0 to 4 once the lists are in
        QStringList requests;     // the group lists asked for
    };
    // The first expiry month, as the tree names it.
    Open();
    LoadTree();
    const QString month = Node(QStringLiteral("HSI/Options/*"))->text(0);
    // Futures and future spreads both come from the list "HSI"; calls, puts and option spreads all
    // come from "HSI*". Two records on the same list must therefore cause one request. A record of
    // the underlying, kind 0, asks for nothing and leaves its page empty here. A manual page stays
    // empty although a record names it.
    const Case cases[] = {
        {"futures on pages 0 and 4", Layout({}, {Record("HSI/1", {"0", "4"})}), {kHsiFutures, {}, {}, {}, kHsiFutures}, {"HSI"}},
        {"page 4 manual", Layout({"IgnoreDropTab=TabMultiQuote4"}, {Record("HSI/1", {"0", "4"})}),
         {kHsiFutures, {}, {}, {}, {}}, {"HSI"}},
        {"futures and spreads of one list asked once", Layout({}, {"HSI/2/1", "HSI/1/2"}),
         {{}, {"HSIZ6/HSIF7"}, kHsiFutures, {}, {}}, {"HSI"}},
        {"the underlying asks for nothing", Layout({}, {"MHI/0/1", "HSI/1/0"}), {kHsiFutures, {}, {}, {}, {}}, {"HSI"}},
        {"calls and puts of a month and option spreads",
         Layout({}, {"HSI/3/" + month + "/Call/3", "HSI/3/" + month + "/Put/1", "HSI/4/2"}),
         {{}, {"HSI20000M7"}, {"HSI20000A7/HSI20200A7"}, {"HSI20000A7", "HSI20200A7"}, {}}, {"HSI*"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A manager that already holds a list does not ask for it again, so each case needs a new
        // one for its requests to show.
        Connect();
        // The feed's lines go on across links. The count taken here separates this case's requests
        // from those before it.
        const qsizetype seen = GroupRequests().size();
        TRV7MarketPriceFrm &w = Open();
        w.SetLayoutData(GetBytes(c.layout));
        // The lists arrive in any order, so all the pages are compared again on every look until
        // they fit together.
        const bool done = testsupport::WaitUntil([&] {
            for (int n = 0; n < c.pages.size(); ++n)
                if (Symbols(n) != c.pages[n])
                    return false;
            return true;
        });
        // Checked page by page before the ASSERT below ends the test, so a failure shows which
        // page differs.
        for (int n = 0; n < c.pages.size(); ++n)
            EXPECT_EQ(Symbols(n), c.pages[n]) << n;
        ASSERT_TRUE(done) << QString::fromLatin1(sim.Service("PRCDDS")->Lines().join("\n")).toStdString();
        EXPECT_EQ(GroupRequests().mid(seen), c.requests);
        // The window waits for no list any more.
        for (const QString &name : c.requests)
            EXPECT_EQ(mgr->FindList(name)->CallbackCount(), 0) << name.toStdString();
    }
}

TEST_F(QuotePagesTest, EditingAPageMakesItManualForGood)
{
    // edit is one user action on a page that holds HSIZ6 and HSIF7.
    struct Case {
        const char *name;
        std::function<void(TmultiPriceFr *)> edit;
        QString symbols; // page 3's "Symbol" after the edit
    };
    // Typing "hsig7" into row 1 replaces HSIF7 and is stored in capitals. The added price comes
    // from the answer "700" below and is stored as 00700.
    const Case cases[] = {
        {"typing a symbol", [](TmultiPriceFr *f) { f->cellTextEntered(1, 0, QStringLiteral("hsig7")); },
         "HSIZ6,HSIG7"},
        {"adding a price", [](TmultiPriceFr *f) { f->runMenu(TmultiPriceFr::miAddPrice); }, "HSIZ6,HSIF7,00700"},
        {"removing a price",
         [](TmultiPriceFr *f) {
             // The menu command works on the current row, so row 0 is selected first and HSIZ6 is
             // the one to go.
             f->grid()->setCurrentIndex(f->grid()->model()->index(0, 0));
             f->runMenu(TmultiPriceFr::miRemovePrice);
         },
         "HSIF7"},
        {"clearing the list", [](TmultiPriceFr *f) { f->runMenu(TmultiPriceFr::miClearPrice); }, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Serves both kinds of box: an input box gets "700" and OK, a question gets Yes.
        platform::ScopedMessageResponder answer([](platform::MessageRequest &r) {
            r.value = QStringLiteral("700");
            return int(r.isInput ? platform::mrOk : platform::mrYes);
        });
        Connect();
        TRV7MarketPriceFrm &w = Open();
        LoadTree();
        w.PageControl()->setCurrentIndex(3);
        EXPECT_TRUE(DropOnActivePage(DragData(Node(QStringLiteral("HSI/Futures"))).get()));
        // An empty symbol takes the third row away. This is done by code and not by the user, so
        // the page is still group-fed, as the check below confirms.
        w.PageFrame(3)->setSymbol(2, QString());
        ASSERT_EQ(Symbols(3), (QStringList{"HSIZ6", "HSIF7"}));
        EXPECT_FALSE(Manual(3));
        c.edit(w.PageFrame(3));
        // The page appears exactly once in the list, after a single edit of any of the four kinds.
        EXPECT_EQ(w.IgnoreDropTabs(), QStringList{"TabMultiQuote3"});
        const QStringList entries = platform::FromCommaText(GetString(w.GetLayoutData()));
        const QStringList page = platform::FromCommaText(platform::ValueOfName(entries, u"TabMultiQuote3"));
        EXPECT_EQ(platform::ValueOfName(page, u"Symbol"), c.symbols);
        // Looks for the entry itself: after clearing the list, "Symbol=" has to be there with
        // nothing behind it.
        EXPECT_TRUE(page.contains("Symbol=" + c.symbols)) << "written even when empty";
        // Restored: the page keeps its own symbols and takes no group.
        const QByteArray saved = w.GetLayoutData();
        Connect();
        TRV7MarketPriceFrm &back = Open();
        back.SetLayoutData(saved);
        // Nothing is expected to happen, so there is no event to wait for. The pause gives a group
        // list time to arrive and show up on the page if one had been asked for.
        testsupport::Pump(300);
        EXPECT_EQ(back.PageFrame(3)->getCommaSymbols(), c.symbols);
        // A drop of a group no longer records the page.
        LoadTree();
        back.PageControl()->setCurrentIndex(3);
        DropOnActivePage(DragData(Node(QStringLiteral("HSI/Future Spread"))).get());
        // The record from the first drop is still there, as it was saved with the layout. The
        // spread's drop adds none, because the page is manual.
        EXPECT_EQ(Records(), QStringList{"HSI/1/3"});
        EXPECT_TRUE(Manual(3));
    }
}

// The demo: a page fed with HSI futures, saved with the desktop, shows the
// month the feed added meanwhile once the program started again restores it.
// (A program that still holds the list it once had does not ask again.)
TEST_F(QuotePagesTest, ARestoredPageShowsTheNewMonth)
{
    TRV7MarketPriceFrm &w = Open();
    LoadTree();
    EXPECT_TRUE(DropOnActivePage(DragData(Node(QStringLiteral("HSI/Futures"))).get()));
    ASSERT_EQ(Symbols(0), kHsiFutures);
    const QByteArray saved = w.GetLayoutData();
    // The month is added after the layout was saved, so it can reach the page only through a new
    // request.
    const brokersim::SimResult added = sim.RunText("groupadd PRCDDS HSI HSIH7\n");
    ASSERT_TRUE(added.ok) << added.failure.toStdString();
    // Stands for the program's restart: the new manager does not hold the old list of three
    // months.
    Connect();
    TRV7MarketPriceFrm &back = Open();
    back.SetLayoutData(saved);
    const QStringList withH7{"HSIZ6", "HSIF7", "HSIG7", "HSIH7"};
    EXPECT_TRUE(testsupport::WaitUntil([&] { return Symbols(0) == withH7; }));
    // Repeats the comparison so that a failure prints the symbols found, which the wait alone does
    // not show.
    EXPECT_EQ(Symbols(0), withH7);
    EXPECT_EQ(back.GetLayoutData(), saved) << "group-fed: its symbols are not kept";
}

// Prices wider than four digits, and a bond future's price in 32nds
// ("112-20"), as the demo site's gold and bond futures have them.
const QByteArray kWidePrices = "item PRCDDS GCZ6 1|2412.3|2|2412.6|3|2412.5|31|2405.1|20|COMEX|21|GOLD DEC26|\n"
                               "item PRCDDS ZBH7 1|112.625|2|112.65625|3|112.5|31|112.25|20|CBOT|"
                               "21|US T-BOND MAR27|1500|32|\n";

// The bid and ask texts of a page that its cells show only in part (a
// cell keeps three pixels free on each side of its text).
QStringList CutPrices(const TmultiPriceFr &frame)
{
    QStringList cut;
    const TmultiPriceGrid *grid = frame.grid();
    const QAbstractItemModel *model = grid->model();
    // Stops at the shorter of the two counts, because the column index is used both for the model
    // and for the column list.
    for (int c = 0; c < model->columnCount() && c < frame.getColList()->getCount(); ++c) {
        // Attribute 1 is the bid column and 2 the ask. Their place is looked up, since the columns
        // of a page can be arranged differently.
        const int attr = frame.getColList()->getColInfo(c)->attr;
        if (attr != 1 && attr != 2)
            continue;
        for (int r = 0; r < frame.getCount(); ++r) {
            const QModelIndex at = model->index(r, c);
            const QString text = at.data().toString();
            const QVariant font = at.data(Qt::FontRole);
            // A cell without a font of its own is drawn in the grid's font, so the text must be
            // measured with that one.
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : grid->font());
            // The 6 is the three free pixels on both sides: a text 50 pixels wide needs a column
            // of at least 56.
            if (metrics.horizontalAdvance(text) + 6 > grid->columnWidth(c))
                cut << QStringLiteral("%1 in %2 px").arg(text).arg(grid->columnWidth(c));
        }
    }
    return cut;
}

// The bid and ask texts of a page's rows, once every row has both.
bool Priced(const TmultiPriceFr &frame, const QStringList &want)
{
    // Goes through the columns first and the rows within them, so with the bid column ahead of the
    // ask the result is all bids, then all asks. A price that has not come yet makes the lists
    // differ, which lets a wait use this function.
    const QAbstractItemModel *model = frame.grid()->model();
    QStringList texts;
    for (int c = 0; c < model->columnCount() && c < frame.getColList()->getCount(); ++c) {
        const int attr = frame.getColList()->getColInfo(c)->attr;
        if (attr != 1 && attr != 2)
            continue;
        for (int r = 0; r < frame.getCount(); ++r)
            texts << model->index(r, c).data().toString().trimmed();
    }
    return texts == want;
}

// A restored page shows its prices whole: the widths saved come back, but
// a bid or ask column is never left narrower than the prices it shows,
// whenever they come.
TEST_F(QuotePagesTest, RestoredPriceColumnsShowThePricesWhole)
{
    const brokersim::SimResult priced = sim.RunText(kWidePrices);
    ASSERT_TRUE(priced.ok) << priced.failure.toStdString();
    // Bid of GCZ6 and ZBH7, then their asks.
    const QStringList prices{"2,412.3", "112-20", "2,412.6", "112-21"};
    struct Case {
        const char *name;
        bool savedWithPrices;
        int savedWidth; // the bid and ask widths written, 0: as saved
    };
    // The three cases differ in when the layout is saved and in the widths it carries: fitted to
    // the prices, from before they were awaited, or forced down to 20.
    const Case cases[] = {
        {"saved with its prices", true, 0},
        {"saved before its prices came", false, 0},
        {"saved narrower than its prices", true, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Connect();
        TRV7MarketPriceFrm &w = Open();
        w.PageControl()->setCurrentIndex(1);
        TmultiPriceFr *page = w.PageFrame(1);
        // Typing the symbols makes the page manual, and only a manual page writes its symbols into
        // the layout.
        page->cellTextEntered(0, 0, QStringLiteral("GCZ6"));
        page->cellTextEntered(1, 0, QStringLiteral("ZBH7"));
        ASSERT_EQ(Symbols(1), (QStringList{"GCZ6", "ZBH7"}));
        // Without this wait the layout is taken right after the symbols are typed, whatever the
        // feed has sent by then.
        if (c.savedWithPrices) {
            ASSERT_TRUE(testsupport::WaitUntil([&] { return Priced(*page, prices); })) << "the prices";
            EXPECT_EQ(CutPrices(*page), QStringList());
        }
        QString saved = GetString(w.GetLayoutData());
        if (c.savedWidth > 0) {
            // Every bid and ask width of the page's form data narrowed.
            QStringList entries = platform::FromCommaText(saved);
            // The widths lie three levels deep: the layout holds the page, the page its FormData,
            // and that the ColWidths, one number per column in column order.
            QStringList pageText = platform::FromCommaText(platform::ValueOfName(entries, u"TabMultiQuote1"));
            QStringList form = platform::FromCommaText(platform::ValueOfName(pageText, u"FormData"));
            QStringList widths = platform::ValueOfName(form, u"ColWidths").split(u',');
            for (int col = 0; col < page->getColList()->getCount(); ++col) {
                const int attr = page->getColList()->getColInfo(col)->attr;
                if (attr == 1 || attr == 2)
                    widths[col] = QString::number(c.savedWidth);
            }
            // Matches the name together with "=", so that a longer name with the same beginning is
            // left alone. The whole entry is rewritten in its old place.
            const auto replace = [](QStringList &list, const QString &name, const QString &value) {
                for (QString &entry : list)
                    if (entry.startsWith(name + u'='))
                        entry = name + u'=' + value;
            };
            // Packed from the inside out, since each level has to be turned into text before it
            // can be put into the next.
            replace(form, QStringLiteral("ColWidths"), widths.join(u','));
            replace(pageText, QStringLiteral("FormData"), platform::ToCommaText(form));
            replace(entries, QStringLiteral("TabMultiQuote1"), platform::ToCommaText(pageText));
            saved = platform::ToCommaText(entries);
        }

        // The new link starts without prices, so they reach the restored page only after its saved
        // widths have been set. Both w and page are gone after this call.
        Connect();
        TRV7MarketPriceFrm &back = Open();
        back.SetLayoutData(GetBytes(saved));
        TmultiPriceFr *restored = back.PageFrame(1);
        ASSERT_EQ(restored->getCommaSymbols(), QStringLiteral("GCZ6,ZBH7"));
        ASSERT_TRUE(testsupport::WaitUntil([&] { return Priced(*restored, prices); })) << "the restored prices";
        // Holds in all three cases, also when the saved width of 20 was far too small for the
        // prices.
        EXPECT_EQ(CutPrices(*restored), QStringList());
        // The other columns keep the widths saved.
        const QStringList savedForm = platform::FromCommaText(platform::ValueOfName(
            platform::FromCommaText(platform::ValueOfName(platform::FromCommaText(saved), u"TabMultiQuote1")),
            u"FormData"));
        const QStringList savedWidths = platform::ValueOfName(savedForm, u"ColWidths").split(u',');
        for (int col = 0; col < restored->getColList()->getCount(); ++col) {
            const int attr = restored->getColList()->getColInfo(col)->attr;
            // Leaves out the bid and ask columns, which may have grown, the hidden ones, and those
            // with attribute -1 or 21, whose widths are not compared here.
            if (attr != 1 && attr != 2 && !restored->grid()->isColumnHidden(col) && attr != -1 && attr != 21) {
                EXPECT_EQ(restored->grid()->columnWidth(col), savedWidths.value(col).toInt()) << "column " << col;
            }
        }
        // A restored window opens on its first page (its layout does not
        // keep the active one).
        EXPECT_EQ(back.PageControl()->currentIndex(), 0);
    }
}

} // namespace
