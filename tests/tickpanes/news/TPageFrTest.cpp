// The exchange page pane against a real subscription manager fed over
// loopback: the page's lines, rewritten only where they changed.
#include "tests/support/PriceFeed.h"
#include "tests/support/WorkingFolder.h"

#include "platform/Colors.h"
#include "platform/FontSeam.h"
#include "tickpanes/AttributeLines.h"
#include "tickpanes/TPage.h"
#include "tickpanes/TPageFr.h"
#include "tolvlib/TsubItem.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>
#include <set>

using testsupport::Pump;
using testsupport::WaitUntil;

namespace {

class ExchangePage : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        // The base comes first, because the pane created next works with the manager that the base
        // sets up.
        PriceFeed::SetUp();
        pane = std::make_unique<TPageFr>();
        // Counts how often the pane tells its host of an update and checks that it names itself as
        // the sender.
        pane->OnUpdate.Set(static_cast<const void *>(this), [this](QObject *sender) {
            EXPECT_EQ(sender, pane.get());
            ++updates;
        });
    }
    void TearDown() override
    {
        // The pane goes while the base's feed still stands, so it can take its callback back from
        // a live item.
        pane.reset();
        PriceFeed::TearDown();
    }
    QStringList lines() const
    {
        QStringList shown;
        for (int i = 0; i < MemoLineCount(*pane->pageMemo()); ++i)
            shown << MemoLine(*pane->pageMemo(), i);
        return shown;
    }
    // Opens a page and sends its image.
    void ShowPage(const QString &number, const QByteArray &pairs, int attr, const QString &value)
    {
        pane->setSymbol(number);
        // The key is built from the pane's padded number and not from the argument: "100" gives
        // "PAGESEHK00100".
        const QString key = "PAGESEHK" + pane->symbol();
        // A failed ASSERT leaves just this helper, and the calling test carries on.
        ASSERT_TRUE(Opened(key));
        Send(key, "image|" + key.toUtf8() + "|" + pairs, attr, value);
    }

    std::unique_ptr<TPageFr> pane;
    int updates = 0;
};

// The memo's lines touched by each change of its text.
class TouchedLines
{
public:
    // Turns the position of each change into the number of the line where the change starts.
    // Changes made before the watcher exists are not seen, so tests create it after the first
    // image.
    explicit TouchedLines(QTextDocument *doc)
    {
        QObject::connect(doc, &QTextDocument::contentsChange, &m_context, [this, doc](int pos, int, int) {
            lines.insert(doc->findBlock(pos).blockNumber());
        });
    }
    std::set<int> lines;

private:
    // Context of the connection above. When it is destroyed the connection ends, so the handler
    // cannot run on a dead watcher even though the document lives on.
    QObject m_context;
};

TEST_F(ExchangePage, ThePageNumberIsPaddedAndSubscribed)
{
    // Blanks around the number are dropped and zeros fill it up to five digits. The edit shows the
    // padded number selected, so the next typing replaces it.
    pane->setSymbol(" 12 ");
    EXPECT_EQ(pane->symbol(), "00012");
    EXPECT_EQ(pane->pageEdit()->text(), "00012");
    EXPECT_EQ(pane->pageEdit()->selectedText(), "00012");
    EXPECT_TRUE(Opened("PAGESEHK00012"));
    EXPECT_EQ(pane->page(), mgr->FindItem("PAGESEHK00012"));
}

TEST_F(ExchangePage, GapsBelowTheLastLineAreEmptyLines)
{
    ShowPage("100", "200|L1|201|L2|202|L3|203|L4|204|L5|207|L8|", 207, "L8");
    // Attribute 200 is the first line, so 207 is the eighth. Attributes 205 and 206 were not sent
    // and appear as empty lines, which keeps "L8" in its place.
    EXPECT_EQ(lines(), (QStringList{"L1", "L2", "L3", "L4", "L5", "", "", "L8"}));
    // A whole image counts as one update, however many lines it brings.
    EXPECT_EQ(updates, 1);
}

TEST_F(ExchangePage, ALineBreakInsideALineKeepsItOneLine)
{
    pane->setSymbol("108");
    ASSERT_TRUE(Opened("PAGESEHK00108"));
    TsubItem *page = pane->page();
    page->setValue(200, "top");
    // The line break is shown as a blank. Left in, it would add a line to the memo and push all
    // later lines away from their attributes.
    page->setValue(201, QString("split\nline"));
    pane->processPageMessage(page);
    EXPECT_EQ(lines(), (QStringList{"top", "split line"}));
    TouchedLines touched(pane->pageMemo()->document());
    // The same values again must touch nothing. Comparing the raw value, with its line break, to
    // the shown line would find a difference each time.
    pane->processPageMessage(page);
    EXPECT_TRUE(touched.lines.empty());
}

TEST_F(ExchangePage, AChangedLineIsTheOnlyOneRewritten)
{
    ShowPage("101", "200|HEADER|201|A 1.00|202|B 2.00|203|C 3.00|", 203, "C 3.00");
    const QStringList before = lines();
    TouchedLines touched(pane->pageMemo()->document());
    Send("PAGESEHK00101", "update|PAGESEHK00101|202|B 2.50|", 202, "B 2.50");
    EXPECT_EQ(touched.lines, std::set<int>{2});
    EXPECT_EQ(lines(), (QStringList{"HEADER", "A 1.00", "B 2.50", "C 3.00"}));
    EXPECT_EQ(updates, 2);

    // A value outside the lines rewrites nothing but still tells the host.
    touched.lines.clear();
    Send("PAGESEHK00101", "update|PAGESEHK00101|17|5|", 17, "5");
    EXPECT_TRUE(touched.lines.empty());
    EXPECT_EQ(updates, 3);

    // A longer page is drawn anew.
    Send("PAGESEHK00101", "update|PAGESEHK00101|205|F|", 205, "F");
    // Attribute 205 makes the page six lines long, and 204, which was never sent, fills in as an
    // empty line.
    EXPECT_EQ(lines(), (QStringList{"HEADER", "A 1.00", "B 2.50", "C 3.00", "", "F"}));
    EXPECT_EQ(before.size(), 4);
}

TEST_F(ExchangePage, APageWithoutLinesEmptiesTheMemo)
{
    ShowPage("102", "200|one|201|two|", 201, "two");
    EXPECT_EQ(lines().size(), 2);
    // Another page whose image holds no line.
    ShowPage("103", "17|0|", 17, "0");
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(pane->pageMemo()->toPlainText().isEmpty());
    // Lines emptied by an update.
    ShowPage("102", "200|one|201|two|", 201, "two");
    EXPECT_EQ(lines().size(), 2);
    // Both values become empty and the memo holds no lines at all, not two empty ones: the page
    // ends at its last line with text.
    Send("PAGESEHK00102", "update|PAGESEHK00102|200||201||", 201, "");
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(ExchangePage, EnterInTheEditAppliesTheNumberAndGoesNoFurther)
{
    int returns = 0;
    // The pane handles the key before the edit does, so returnPressed must not fire.
    QObject::connect(pane->pageEdit(), &QLineEdit::returnPressed, [&] { ++returns; });
    pane->pageEdit()->setText("7");
    QTest::keyClick(pane->pageEdit(), Qt::Key_Return);
    EXPECT_EQ(pane->symbol(), "00007");
    EXPECT_EQ(returns, 0);
    EXPECT_TRUE(Opened("PAGESEHK00007"));
    // An empty number leaves the pane unsubscribed.
    TsubItem *page = pane->page();
    // The item was fetched before the number is cleared, because the pane gives up its pointer to
    // it. The count then shows that one callback, the pane's, is gone.
    const int before = page->CallbackCount();
    pane->pageEdit()->clear();
    // The keypad's Enter is a different key code from Return used above, and both must apply the
    // number.
    QTest::keyClick(pane->pageEdit(), Qt::Key_Enter);
    EXPECT_EQ(pane->page(), nullptr);
    EXPECT_EQ(page->CallbackCount(), before - 1);
}

TEST_F(ExchangePage, FontFromTheFontDialog)
{
    QFont chosen("Courier New", 14);
    // Stands in for the font dialog while it is in scope. The request arrives with the pane's
    // current font, and returning true accepts the font put into it.
    platform::ScopedFontResponder responder([&](platform::FontRequest &r) {
        EXPECT_EQ(r.font, pane->textFont());
        r.font = chosen;
        return true;
    });
    pane->fontAction()->trigger();
    EXPECT_EQ(pane->textFont(), chosen);
    EXPECT_EQ(pane->pageMemo()->font(), chosen);
    EXPECT_TRUE(pane->pageMemo()->actions().contains(pane->fontAction()));
}

TEST_F(ExchangePage, ColourSchemeKeysPresentInTheSection)
{
    testsupport::WorkingFolder dir;
    ASSERT_TRUE(dir.Write("tolvProfile.ini",
                          "[DefaultColor]\r\ncoBground=$00400000\r\n"
                          "[Dark]\r\ncoUIBground=clBlack\r\ncoBground=$00200000\r\ncoFground=clYellow\r\n"));

    // Noted before any scheme is set, since a section that lacks the keys for these two colours
    // must leave them alone.
    const QColor window = pane->palette().color(QPalette::Window);
    const QColor text = pane->pageMemo()->palette().color(QPalette::Text);
    pane->setColorScheme("");
    EXPECT_EQ(pane->colorScheme(), "");
    // Blue is the highest of the three colour bytes in the ini value, so $00400000 is red 0, green
    // 0, blue 0x40.
    EXPECT_EQ(pane->pageMemo()->palette().color(QPalette::Base), QColor(0, 0, 0x40));
    EXPECT_EQ(pane->pageEdit()->palette().color(QPalette::Base), QColor(0, 0, 0x40));
    EXPECT_EQ(pane->palette().color(QPalette::Window), window);
    EXPECT_EQ(pane->pageMemo()->palette().color(QPalette::Text), text);

    pane->setColorScheme("Dark");
    // This section has all three keys: coUIBground colours the pane, coBground the memo and the
    // edit, and coFground the text of both.
    EXPECT_EQ(pane->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(pane->pageMemo()->palette().color(QPalette::Base), QColor(0, 0, 0x20));
    EXPECT_EQ(pane->pageMemo()->palette().color(QPalette::Text), QColor(Qt::yellow));
    EXPECT_EQ(pane->pageEdit()->palette().color(QPalette::Text), QColor(Qt::yellow));
}

TEST_F(ExchangePage, ADestroyedPaneIsNeverCalled)
{
    ShowPage("104", "200|x|", 200, "x");
    TsubItem *page = pane->page();
    // The test's own callback stays on the item, so a count of 1 after the pane is gone means that
    // the pane's was removed.
    page->AddOnData(static_cast<const void *>(this), [](TsubItem *) {});
    pane.reset();
    EXPECT_EQ(page->CallbackCount(), 1);
    Send("PAGESEHK00104", "update|PAGESEHK00104|200|y|", 200, "y");
    page->DeleteOnData(static_cast<const void *>(this));
}

TEST_F(ExchangePage, AClosedFormFreesItselfAndItsPaneLetsGo)
{
    QPointer<TPage> form = new TPage;
    EXPECT_EQ(form->windowTitle(), "Page");
    EXPECT_EQ(form->size(), QSize(492, 223));
    form->pageFrame()->setSymbol("105");
    ASSERT_TRUE(Opened("PAGESEHK00105"));
    TsubItem *page = mgr->FindItem("PAGESEHK00105");
    page->AddOnData(static_cast<const void *>(this), [](TsubItem *) {});
    Send("PAGESEHK00105", "image|PAGESEHK00105|200|x|", 200, "x");
    // The title is "Page" until the page's image has arrived and then shows the padded number.
    EXPECT_EQ(form->windowTitle(), "00105");
    form->show();
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(page->CallbackCount(), 1);
    Send("PAGESEHK00105", "update|PAGESEHK00105|200|y|", 200, "y");
    page->DeleteOnData(static_cast<const void *>(this));
}

TEST_F(ExchangePage, APaneOutlivingItsManagerLetsGo)
{
    ShowPage("106", "200|x|", 200, "x");
    // The manager goes first here, against the usual order. The pane must drop its item pointer,
    // still accept and pad a number without a manager, and be destroyed without reaching for the
    // old item.
    mgr.reset();
    EXPECT_EQ(pane->page(), nullptr);
    pane->setSymbol("107");
    EXPECT_EQ(pane->symbol(), "00107");
    pane.reset();
}

// Picture writers (suites named *Screens) run under scripts/screens, not as tests.
class ExchangePageScreens : public ExchangePage
{};

TEST_F(ExchangePageScreens, ThePageForm)
{
    // No owner is needed: the form frees itself after the close at the end of the test.
    auto *form = new TPage;
    form->pageFrame()->setSymbol("10");
    ASSERT_TRUE(Opened("PAGESEHK00010"));
    // Attribute 201 is sent empty, which leaves a blank line between the page's title and the
    // table.
    Send("PAGESEHK00010",
         "image|PAGESEHK00010|200|  HKEX INFORMATION PAGE 00010          13DEC26 10:15|"
         "201||202|  INDEX            LAST      CHANGE    TURNOVER(M)|"
         "203|  HANG SENG      17,245.31   +112.40     41,210|"
         "204|  HS CHINA ENT    6,104.77    +38.15     12,880|"
         "205|  HS TECH         3,702.10    -11.06      9,433|",
         205, "  HS TECH         3,702.10    -11.06      9,433");
    form->show();
    // Gives the form time to be laid out and painted before the picture is taken.
    Pump(50);
    // The folder comes from the build as a string literal, which QStringLiteral requires.
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(form->grab().save(dir + "/exchangepage.png"));
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
