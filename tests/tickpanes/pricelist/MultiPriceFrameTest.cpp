// The price list against a real subscription manager fed over loopback.
#include "tests/support/IoCounter.h"
#include "tests/support/PriceFeed.h"
#include "tests/support/WorkingFolder.h"

#include "platform/FontSeam.h"
#include "platform/MessageSeam.h"
#include "tickpanes/MultiPriceFrame.h"
#include "tickpanes/TAlert_Form.h"
#include "tickpanes/TPropertySetting.h"
#include "tickpanes/TDragSource.h"
#include "tickpanes/TSelectAttr.h"
#include "tickpanes/TmultiPriceGrid.h"
#include "tolvlib/TsubItem.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using platform::MessageRequest;
using platform::ScopedMessageResponder;
using testsupport::Pump;
using testsupport::WaitUntil;

namespace {

// These are column positions in the model and the grid, not the attribute numbers the feed uses:
// cBid is 3 while the bid arrives as attribute 1. The order has to match the order of the
// AddColumn calls in TestColumns, or the tests read the wrong cells.
enum Col { cSymbol, cLast, cTick, cBid, cAsk, cVolume, cCount };

// Symbol, last, tick, bid, ask, volume.
std::unique_ptr<TcolList> TestColumns()
{
    // The first argument is the attribute a column shows, so "image|00005|3|10.0|" fills the Last
    // column. The symbol column has -1, as its text comes from the row's symbol and not from a
    // value in a line.
    auto list = std::make_unique<TcolList>();
    list->AddColumn(-1, "Symbol", taLeft, 0, -1);
    list->AddColumn(3, "Last", taRight, 0, -1);
    // No test line sends attribute 50. Its value is derived from the moves of attribute 3, and the
    // column shows it as a triangle or a blank.
    list->AddColumn(50, "", taRight, 2, -1);
    list->AddColumn(1, "Bid", taRight, 0, -1);
    list->AddColumn(2, "Ask", taRight, 0, -1);
    list->AddColumn(17, "Volume", taRight, 0, -1);
    return list;
}

// Gives each test a frame with the six test columns on top of the feed of PriceFeed. Tests send
// lines as the server would and then read the result through the model's roles, so most of them
// need no visible window.
class PriceList : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        // The feed is set up before the frame and taken down after it.
        PriceFeed::SetUp();
        columns = TestColumns();
        frame = std::make_unique<TmultiPriceFr>();
        // The frame gets a plain pointer, and the fixture keeps the list. The columns member is
        // declared before the frame, so it is also destroyed after it.
        frame->setColList(columns.get());
        frame->resize(700, 300);
    }
    void TearDown() override
    {
        // The frame goes first, so that it gives up its callbacks on the items before the base
        // class takes the feed down.
        frame.reset();
        PriceFeed::TearDown();
    }
    TmultiPriceModel &model() { return *frame->model(); }
    QString text(int row, int col) { return model().data(model().index(row, col), Qt::DisplayRole).toString(); }
    QColor foreground(int row, int col)
    {
        return model().data(model().index(row, col), Qt::ForegroundRole).value<QColor>();
    }
    // One colour per cell comes back: the flash colour while the cell flashes, the alert colour
    // once an alert has coloured the row, otherwise the row's own. Tests therefore tell a flash by
    // comparing with the flash colour.
    QColor background(int row, int col)
    {
        return model().data(model().index(row, col), Qt::BackgroundRole).value<QColor>();
    }
    // Types text into a cell of the symbol column as the grid's editor commits it.
    void type(int row, const QString &text) { model().setData(model().index(row, cSymbol), text, Qt::EditRole); }

    std::unique_ptr<TcolList> columns;
    std::unique_ptr<TmultiPriceFr> frame;
};

// A number is filled with zeros to five digits before it is used, so "5" is stored, shown,
// reported to the host and subscribed as "00005".
TEST_F(PriceList, TypedNumberIsPaddedAndSubscribed)
{
    frame->setEnterSymbol(true);
    QStringList changed;
    QObject host;
    frame->OnSymbolChanged.Set(&host, [&](QObject *, QString s) { changed << s; });
    type(0, "5");
    EXPECT_EQ(frame->getSymbol(0), "00005");
    EXPECT_EQ(text(0, cSymbol), "00005");
    EXPECT_EQ(changed, QStringList{"00005"});
    EXPECT_TRUE(Opened("00005"));
    // The last two arguments repeat an attribute and value from the line. The checks after a Send
    // do no waiting of their own, so the pair must be one that the line really changes.
    Send("00005", "image|00005|3|10.0|1|9.9|2|10.1|17|1000|", 3, "10.0");
    EXPECT_FALSE(text(0, cLast).isEmpty());
    EXPECT_FALSE(text(0, cVolume).isEmpty());
}

// A name that comes with the row's image, after the columns were fitted,
// widens its column to show whole; a shorter one narrows nothing. The page's
// layout keeps the fitted width, so that it reads back to the same text
// whether the names had come when it was saved or not; a width the user gave
// since is kept as given.
TEST_F(PriceList, ANameArrivingLaterShowsWholeAndTheLayoutKeepsTheFittedWidth)
{
    TcolList named;
    named.AddColumn(-1, "Symbol", taLeft, 0, -1);
    named.AddColumn(21, "Name", taLeft, 0, -1);
    named.AddColumn(3, "Last", taRight, 0, -1);
    frame->setColList(&named);
    // The width fitted with no name present. It is the reference for the whole test: the name has
    // to exceed it, and the saved layout has to go on describing it.
    const int before = frame->grid()->columnWidth(1);
    frame->setSymbol(0, "00005");
    frame->setSymbol(1, "00700");
    // Saved before any name has come, so that the same call after the names can be compared with
    // it as text.
    const QString fitted = frame->getFormData();
    const QString name = QStringLiteral("A VERY LONG COMPANY N");
    Send("00005", "image|00005|3|10.0|21|" + name.toUtf8() + "|", 3, "10.0");
    const QFontMetrics metrics(frame->grid()->font());
    EXPECT_GT(frame->grid()->columnWidth(1), before);
    // The name has 21 characters, but the check asks for the width of the first 15, "A VERY LONG
    // COM". That is a lower bound that does not depend on the exact cell margins.
    EXPECT_GE(frame->grid()->columnWidth(1), metrics.horizontalAdvance(name.left(15)));
    const int wide = frame->grid()->columnWidth(1);
    Send("00700", "image|00700|3|380.0|21|TC|", 3, "380.0");
    EXPECT_EQ(frame->grid()->columnWidth(1), wide);
    EXPECT_EQ(frame->getFormData(), fitted);

    // Read back, the fitted width shows; a later name widens it again.
    TmultiPriceFr other;
    // Without this flag setFormData leaves the column widths as they are.
    other.LoadColWidth = true;
    other.setColList(&named);
    other.setFormData(fitted);
    EXPECT_EQ(other.grid()->columnWidth(1), before);
    EXPECT_EQ(other.getFormData(), fitted);

    // Sized by the user, the column keeps what it shows.
    frame->grid()->setColumnWidth(1, wide + 9);
    EXPECT_NE(frame->getFormData(), fitted);
    EXPECT_TRUE(frame->getFormData().contains(QString::number(wide + 9))) << frame->getFormData().toStdString();
    // The named list is local to this test while the frame lives until TearDown, so the frame is
    // given the fixture's list again.
    frame->setColList(columns.get());
}

// Goes the whole way through real key events. The first key opens the editor and is its first
// character, the rest go to the editor itself, and "700" comes out as "00700".
TEST_F(PriceList, TypingIntoTheGridsEditor)
{
    frame->setEnterSymbol(true);
    frame->show();
    QTableView *grid = frame->grid();
    grid->setFocus();
    // The keys go to the current cell, and it has to be in the symbol column for an editor to
    // open.
    grid->setCurrentIndex(model().index(0, cSymbol));
    QApplication::setActiveWindow(frame.get());
    QTest::keyClicks(grid, "7");
    QLineEdit *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "7");
    QTest::keyClicks(editor, "00");
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits the editor's text from its event loop.
    EXPECT_TRUE(WaitUntil([&] { return frame->getSymbol(0) == "00700"; }));
    EXPECT_TRUE(Opened("00700"));
    // Other columns take no typing.
    Pump(10);
    // The editor of the first part must be gone by now, which is what the short pump is for.
    // Otherwise findChild would still find it and the check for no editor would fail.
    grid->setCurrentIndex(model().index(0, cBid));
    QTest::keyClicks(grid, "9");
    EXPECT_EQ(grid->viewport()->findChild<QLineEdit *>(), nullptr);
}

TEST_F(PriceList, DuplicateSymbolRestoresTheCellAndSubscribesNothing)
{
    frame->setEnterSymbol(true);
    frame->setSymbol(0, "00005");
    frame->setSymbol(1, "00700");
    ASSERT_TRUE(Opened("00005"));
    ASSERT_TRUE(Opened("00700"));
    // Counted once both symbols are open. An unchanged count after the refused entries shows that
    // neither a subscription nor a cancellation went to the server.
    const int lines = server.LineCount();
    // The row count is one more than the number of data rows, so 4 makes rows 0 to 2 and gives the
    // test an empty row 2.
    frame->setRowCount(4);
    // "5" becomes "00005", which row 0 already shows. The entry is refused after the padding, and
    // the cell goes back to its old symbol instead of keeping the typed text.
    type(1, "5");
    EXPECT_EQ(frame->getSymbol(1), "00700");
    EXPECT_EQ(text(1, cSymbol), "00700");
    // A new row typed with a symbol shown elsewhere stays empty.
    type(2, "700");
    EXPECT_EQ(frame->getSymbol(2), "");
    EXPECT_EQ(text(2, cSymbol), "");
    Pump(100);
    EXPECT_EQ(server.LineCount(), lines);
    EXPECT_EQ(frame->getCommaSymbols(), "00005,00700");
}

// One change made to a full list of three symbols, with the list and the warning expected from it.
struct LimitCase {
    const char *name;
    int row;
    const char *symbol;
    bool warned;
    const char *symbols; // comma symbols afterwards
};

TEST_F(PriceList, SymbolLimitAppliesOnlyWhenASymbolIsAdded)
{
    // Only a change that would raise the number of symbols is refused. Row 3 with "00011" would
    // make four of three, whereas "00012" in row 1 takes the place of "00002" and the count stays
    // at 3. Emptying the last row keeps its place, which shows as a pair of quotes in the comma
    // text.
    const LimitCase cases[] = {
        {"fourth symbol refused", 3, "00011", true, "00001,00002,00003"},
        {"replacing a symbol at the limit", 1, "00012", false, "00001,00012,00003"},
        {"moving nothing: same symbol", 2, "00003", false, "00001,00002,00003"},
        {"clearing the last row at the limit", 2, "", false, "00001,00002,\"\""},
    };
    for (const LimitCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one frame, so each starts again from an empty list and fills it exactly
        // to the limit.
        frame->clear();
        frame->MaxSymbolCount = 3;
        frame->setCommaSymbols("00001,00002,00003");
        ASSERT_EQ(frame->getCommaSymbols(), "00001,00002,00003");
        QStringList messages;
        // Answers message boxes in place of a user and records their texts. It lasts for one round
        // of the loop, so the messages of one case do not reach the next.
        ScopedMessageResponder answer([&](MessageRequest &r) {
            messages << r.text;
            return int(platform::mrOk);
        });
        frame->setSymbol(c.row, c.symbol);
        EXPECT_EQ(frame->getCommaSymbols(), c.symbols);
        if (c.warned)
            EXPECT_EQ(messages, QStringList{"Exceed the max allowed symbol count 3!"});
        else
            EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    }
    // The refused row is left empty, with nothing subscribed for it.
    frame->clear();
    frame->setCommaSymbols("00001,00002,00003");
    frame->setRowCount(6);
    // The limit of 3 from the loop still holds. This switches off only the message, and the symbol
    // is refused all the same.
    frame->PopUpMaxCountWarning = false;
    ScopedMessageResponder never([](MessageRequest &) {
        ADD_FAILURE() << "no warning expected";
        return int(platform::mrOk);
    });
    frame->setSymbol(4, "00013");
    EXPECT_EQ(text(4, cSymbol), "");
    EXPECT_FALSE(mgr->containSymbol("00013"));
}

// A long stored list: every symbol in its row; a symbol already shown is
// refused elsewhere, and once its row is gone it may go anywhere.
TEST_F(PriceList, LongListsFindTheirSymbols)
{
    QStringList symbols;
    for (int i = 0; i < 2000; ++i)
        symbols << QStringLiteral("%1").arg(10000 + i);
    frame->setCommaSymbols(symbols.join(u','));
    ASSERT_EQ(frame->getCommaSymbols(), symbols.join(u','));
    // symbols[5] is "10005" and still stands in row 5, so the last row refuses it and keeps
    // "11999".
    frame->setSymbol(1999, symbols[5]);
    EXPECT_EQ(frame->getSymbol(1999), symbols[1999]);
    // Emptying a row inside the list deletes it and moves the later ones up by one. Row 5 now
    // shows "10006", and "11999" has moved from row 1999 to row 1998.
    frame->setSymbol(5, "");
    EXPECT_EQ(frame->getSymbol(5), symbols[6]);
    // "10005" is free again and replaces "11999" in row 1998. A lookup that still remembered the
    // deleted row, or the old row numbers, would fail here.
    frame->setSymbol(1998, symbols[5]);
    EXPECT_EQ(frame->getSymbol(1998), symbols[5]);
    // The replaced symbol is shown nowhere now, so its item may have no callback left.
    EXPECT_FALSE(mgr->symbolOf(symbols[1999])->CallbackCount() > 0);
}

TEST_F(PriceList, ClearingAMiddleRowDeletesItTheLastRowOnlyEmpties)
{
    frame->setCommaSymbols("00001,00002,00003");
    // Three data rows and the one that the row count has on top.
    ASSERT_EQ(frame->getRowCount(), 4);
    TsubItem *second = mgr->symbolOf("00002");
    ASSERT_EQ(second->CallbackCount(), 1);
    // Row 1 has a filled row below it, so it is removed: "00003" moves up, the count goes from 4
    // to 3, and the callback on the item of "00002" is dropped.
    frame->setSymbol(1, "");
    EXPECT_EQ(frame->getCommaSymbols(), "00001,00003");
    EXPECT_EQ(frame->getRowCount(), 3);
    EXPECT_EQ(text(1, cSymbol), "00003");
    EXPECT_EQ(second->CallbackCount(), 0);
    // Backgrounds follow the rows' new places.
    EXPECT_EQ(background(1, cLast), platform::ToQColor(frame->getAlternateColor()));
    // The same call on what is now the last row. The row stays, so the count remains 3, and its
    // empty symbol is written as a pair of quotes.
    frame->setSymbol(1, "");
    EXPECT_EQ(frame->getCommaSymbols(), "00001,\"\"");
    EXPECT_EQ(frame->getRowCount(), 3);
    EXPECT_EQ(text(1, cSymbol), "");
}

// The tick value is "0" before any move, "1" after a rise and "2" after a fall, shown as a blank,
// an up triangle and a down triangle. The last price takes the colour of the tick.
TEST_F(PriceList, TickFollowsTheLastPrice)
{
    frame->UpColor = platform::clRed;
    frame->DownColor = platform::clBlue;
    frame->setSymbol(0, "00005");
    Send("00005", "image|00005|3|10.0|17|100|", 3, "10.0");
    TsubItem *item = mgr->symbolOf("00005");
    EXPECT_EQ(item->getValue(50), "0");
    EXPECT_EQ(text(0, cTick), " ");

    // One line from the server, the pair to wait for, and the tick and colour expected after it.
    // The steps build on each other, since a tick depends on the price before it.
    struct Step {
        QByteArray line;
        int attr;
        const char *value;
        const char *tick;
        QColor colour;
    };
    const QColor red = platform::ToQColor(platform::clRed), blue = platform::ToQColor(platform::clBlue);
    // From 10.0 to 10.1 is a rise and to 9.9 a fall. The last step sends 9.9 again and waits for
    // the volume, because attribute 3 already holds 9.9 and would not show that the line had
    // arrived.
    const Step steps[] = {
        {"update|00005|3|10.1|", 3, "10.1", "1", red},
        {"update|00005|17|200|", 17, "200", "1", red},   // equal last keeps the tick
        {"update|00005|3|9.9|", 3, "9.9", "2", blue},
        {"update|00005|3|9.9|17|300|", 17, "300", "2", blue},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.line.constData());
        Send("00005", s.line, s.attr, s.value);
        EXPECT_EQ(item->getValue(50), s.tick);
        EXPECT_EQ(text(0, cTick), QString(s.tick) == "1" ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"));
        EXPECT_EQ(foreground(0, cLast), s.colour);
        EXPECT_EQ(foreground(0, cTick), s.colour);
    }
}

TEST_F(PriceList, BurstShowsTheLastStateWithEveryTickCounted)
{
    frame->setSymbol(0, "00005");
    Send("00005", "image|00005|3|10.0|17|1|", 3, "10.0");
    // Three lines in one read: the tick follows each of them, the row
    // shows the last state.
    server.SendRaw("update|00005|3|10.2|\r\nupdate|00005|17|2|\r\nupdate|00005|3|10.1|17|3|\r\n");
    TsubItem *item = mgr->symbolOf("00005");
    // Volume 3 stands in the last of the three lines, so once it is there the earlier ones have
    // been handled too.
    ASSERT_TRUE(WaitUntil([&] { return item->getValue(17) == "3"; }));
    EXPECT_EQ(item->getValue(50), "2");
    EXPECT_EQ(text(0, cTick), QStringLiteral("\u25BC"));
    EXPECT_EQ(text(0, cVolume), "3");
}

// One price update under one alert setting. The cases use the same alert in turn, so whether the
// limit counts as reached carries over from one to the next.
struct AlertCase {
    const char *name;
    bool prompt;
    QByteArray last;
    bool coloured;
    QStringList messages;
    bool limitEdited; // editing a limit clears its reached flag
};

TEST_F(PriceList, ReachedAlertsColourTheRowOrPrompt)
{
    QTemporaryDir dir;
    // The limit is 10.5 and every price lies above it. The first case colours the row and marks
    // the limit as reached, so the second stays silent. Clearing the mark makes 10.8 prompt, which
    // sets it again, and 10.9 is silent once more.
    const AlertCase cases[] = {
        {"colour only, high", false, "10.6", true, {}, false},
        {"prompt, reached before", true, "10.7", false, {}, false},
        {"prompt, newly reached", true, "10.8", false, {"00005 is up to 10.8"}, true},
        {"prompt, still high: no second prompt", true, "10.9", false, {}, false},
    };
    // Both files lie in a temporary folder, so the test neither reads nor changes alerts stored
    // elsewhere.
    TAlert_Form form(nullptr, dir.filePath("tolv.ini"), dir.filePath("alert.alt"));
    // The symbol is entered first, as the next line uses the result of alertOf without checking
    // it.
    form.editSymbol("00005");
    form.alertOf("00005")->high = 10.5;
    frame->BuyColor = platform::clLime;
    frame->setSymbol(0, "00005");
    Send("00005", "image|00005|3|10.0|", 3, "10.0");
    for (const AlertCase &c : cases) {
        SCOPED_TRACE(c.name);
        form.findChild<QRadioButton *>(c.prompt ? "promptRadio" : "colorRadio")->setChecked(true);
        // Setting the same colour again looks idle, but it repaints the rows. Without it the alert
        // colour of the first case would still be there when the second checks that the row is not
        // coloured.
        frame->setSecondaryColor(frame->getSecondaryColor()); // the row's own colour back
        if (c.limitEdited)
            form.alertOf("00005")->highReached = false;
        QStringList messages;
        ScopedMessageResponder answer([&](MessageRequest &r) {
            messages << r.text;
            return int(platform::mrNone);
        });
        Send("00005", "update|00005|3|" + c.last + "|", 3, c.last);
        EXPECT_EQ(background(0, cLast) == platform::ToQColor(platform::clLime), c.coloured);
        EXPECT_EQ(messages, c.messages);
    }
}

// In style 0 the bid has its column's colour. In style 1 bid, ask and last are each coloured by
// whether they lie above, below or on the previous close, attribute 31.
TEST_F(PriceList, ColourStyleOneComparesWithThePreviousClose)
{
    frame->UpColor = platform::clGreen;
    frame->DownColor = platform::clRed;
    frame->EqualColor = platform::clGray;
    frame->setBidColumnColor(platform::clBlue);
    frame->setSymbol(0, "00005");
    Send("00005", "image|00005|31|10.0|1|9.9|2|10.1|3|10.0|", 3, "10.0");
    EXPECT_EQ(foreground(0, cBid), platform::ToQColor(platform::clBlue));
    frame->SetColorStyle(1);
    // Against a close of 10.0 the bid of 9.9 is below, the ask of 10.1 above and the last of 10.0
    // equal, which gives the three colours in turn.
    EXPECT_EQ(foreground(0, cBid), platform::ToQColor(platform::clRed));
    EXPECT_EQ(foreground(0, cAsk), platform::ToQColor(platform::clGreen));
    EXPECT_EQ(foreground(0, cLast), platform::ToQColor(platform::clGray));
    // Without a previous close the open is the reference.
    Send("00005", "image|00005|133|9.8|1|9.9|3|9.7|", 3, "9.7");
    // The second image has no attribute 31, and the 10.0 of the first must not live on. Against
    // the open of 9.8 the bid of 9.9 is above and green, while against the old 10.0 it would still
    // be red.
    EXPECT_EQ(foreground(0, cBid), platform::ToQColor(platform::clGreen));
    EXPECT_EQ(foreground(0, cLast), platform::ToQColor(platform::clRed));
    frame->SetColorStyle(0);
    EXPECT_EQ(foreground(0, cBid), platform::ToQColor(platform::clBlue));
}

// The grid takes a drag only when its host's drag-over handler says so, and
// hands the drop to the host with the drag's source and position.
TEST_F(PriceList, DragsAndDropsGoToTheHost)
{
    QObject source;
    QMimeData marked;
    // Writes the source object into the drag data, where the grid finds it again. The plain data
    // below has text but no such mark.
    TDragSource::Mark(marked, &source);
    QMimeData plain;
    plain.setText(QStringLiteral("00005"));
    struct Drop {
        QObject *source;
        int x, y;
    };
    QList<Drop> drops;
    // The drop is sent even when the enter event was refused. An empty list of drops therefore
    // shows that the grid checks the drop as well, and does not rely on Qt holding it back.
    auto drag = [&](const QMimeData &data) {
        QDragEnterEvent enter(QPoint(12, 34), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame->grid()->viewport(), &enter);
        QDropEvent drop(QPointF(12, 34), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(frame->grid()->viewport(), &drop);
        return enter.isAccepted() && drop.isAccepted();
    };
    // Set before any drag-over handler, to show that a handler for the drop alone is not enough to
    // let a drag in.
    frame->grid()->OnDragDrop.Set(frame.get(), [&](QObject *, QObject *s, int x, int y) { drops << Drop{s, x, y}; });
    EXPECT_FALSE(drag(marked)) << "no drag-over handler: nothing is taken";
    EXPECT_TRUE(drops.isEmpty());
    QList<QObject *> asked;
    // Accepts a single source, so the plain data is refused by the host's answer and not for lack
    // of a handler. The sources asked about are kept for the checks at the end.
    frame->grid()->OnDragOver.Set(frame.get(), [&](QObject *sender, QObject *s, int, int, bool &accept) {
        EXPECT_EQ(sender, frame->grid());
        asked << s;
        accept = s == &source;
    });
    EXPECT_FALSE(drag(plain));
    EXPECT_TRUE(drops.isEmpty());
    EXPECT_TRUE(drag(marked));
    ASSERT_EQ(drops.size(), 1);
    EXPECT_EQ(drops[0].source, &source);
    EXPECT_EQ(drops[0].x, 12);
    EXPECT_EQ(drops[0].y, 34);
    // Data that names no widget of this program has no source.
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.first(), nullptr);
    EXPECT_EQ(asked.last(), &source);
    EXPECT_EQ(frame->getCount(), 0) << "nothing goes into the list by itself";
}

TEST_F(PriceList, DuplicateSymbolTextInEachLanguage)
{
    // The language is changed through a static call and not on the frame. English comes last, so
    // the test ends with the language in which other tests expect their texts.
    const std::pair<int, QString> cases[] = {{2, QStringLiteral("重複代號 HSIZ6")},
                                             {3, QStringLiteral("重复代号 HSIZ6")},
                                             {1, QStringLiteral("Duplicate symbol HSIZ6")}};
    for (const auto &[language, text] : cases) {
        TPropertySetting::ChangeLanguage(language);
        EXPECT_EQ(TmultiPriceFr::DuplicateSymbolText(QStringLiteral("HSIZ6")), text) << language;
    }
}

// The menu follows the language by itself once the event has been handled. The captions are
// checked on a list that is loaded again after each change, as loading is what puts the translated
// caption into showLabel.
TEST_F(PriceList, LanguageSwitchRetranslatesMenuAndCaptions)
{
    auto list = TestColumns();
    TPropertySetting::ChangeLanguage(2);
    // Windows hear of the new language through a posted event.
    EXPECT_TRUE(WaitUntil(
        [&] { return frame->menuAction(TmultiPriceFr::miAddPrice)->text() == QStringLiteral("加入報價"); }));
    frame->loadColList(list.get());
    EXPECT_EQ(list->getColInfo(cBid)->showLabel, QStringLiteral("買入價"));
    TPropertySetting::ChangeLanguage(1);
    EXPECT_TRUE(WaitUntil([&] { return frame->menuAction(TmultiPriceFr::miAddPrice)->text() == "Add Price"; }));
    frame->loadColList(list.get());
    EXPECT_EQ(list->getColInfo(cBid)->showLabel, "Bid");
}

// The arrow shows the direction of the last real change. The image has nothing to compare with and
// gives none, 1234.5 to 1234.6 gives an up arrow, and a repeated 1234.6 leaves it. The ask falls
// from 1235 to 1234.9 and gets a down arrow.
TEST_F(PriceList, BidKeepsItsArrowOnAnEqualUpdate)
{
    frame->setSymbol(0, "00005");
    Send("00005", "image|00005|1|1234.5|2|1235|", 1, "1234.5");
    EXPECT_FALSE(text(0, cBid).endsWith(QChar(0x2191)));
    Send("00005", "update|00005|1|1234.6|", 1, "1234.6");
    EXPECT_TRUE(text(0, cBid).endsWith(QChar(0x2191))) << text(0, cBid).toStdString();
    Send("00005", "update|00005|1|1234.6|17|5|", 17, "5");
    EXPECT_TRUE(text(0, cBid).endsWith(QChar(0x2191))) << text(0, cBid).toStdString();
    Send("00005", "update|00005|2|1234.9|", 2, "1234.9");
    EXPECT_TRUE(text(0, cAsk).endsWith(QChar(0x2193))) << text(0, cAsk).toStdString();
}

TEST_F(PriceList, ChangedCellsFlashUntilTheTimerClearsThem)
{
    frame->FlashCellColor = platform::clYellow;
    // A minute is far longer than the test runs, so the timer cannot clear a flash between the
    // update and its check. The short interval further down then lets the reset happen.
    frame->SetFlashCellInterval(60000);
    frame->SetNeedFlashCell(true);
    frame->setSymbol(0, "00005");
    Send("00005", "image|00005|3|10.0|17|100|", 3, "10.0");
    const QColor yellow = platform::ToQColor(platform::clYellow);
    // The first drawing fills empty cells: nothing flashes.
    EXPECT_NE(background(0, cLast), yellow);
    // The volume is sent again with the value it already has. An update alone does not make a cell
    // flash.
    Send("00005", "update|00005|17|100|", 17, "100");
    EXPECT_NE(background(0, cVolume), yellow);
    Send("00005", "update|00005|17|150|", 17, "150");
    EXPECT_EQ(background(0, cVolume), yellow);
    EXPECT_NE(background(0, cLast), yellow);
    frame->SetFlashCellInterval(20);
    EXPECT_TRUE(WaitUntil([&] { return background(0, cVolume) != yellow; }));
    // After the flash the cell returns to its row's colour, which for row 0 is the secondary
    // colour. Odd rows have the alternate one.
    EXPECT_EQ(background(0, cVolume), platform::ToQColor(frame->getSecondaryColor()));
}

TEST_F(PriceList, AFlashingRowThatMovesUpIsStillCleared)
{
    frame->FlashCellColor = platform::clYellow;
    frame->SetFlashCellInterval(60000);
    frame->SetNeedFlashCell(true);
    frame->setSymbol(0, "00001");
    frame->setSymbol(1, "00005");
    Send("00005", "image|00005|3|10.0|17|100|", 3, "10.0");
    Send("00005", "update|00005|17|100|", 17, "100");
    Send("00005", "update|00005|17|150|", 17, "150");
    const QColor yellow = platform::ToQColor(platform::clYellow);
    EXPECT_EQ(background(1, cVolume), yellow);
    // The reset must find the row where it is now, not where it flashed.
    frame->model()->removeDataRow(0);
    // "00005" moved from row 1 to row 0 and took its flash along. A reset that remembered row 1
    // would leave this cell yellow for good, and the wait below would fail.
    EXPECT_EQ(background(0, cVolume), yellow);
    frame->SetFlashCellInterval(20);
    EXPECT_TRUE(WaitUntil([&] { return background(0, cVolume) != yellow; }));
}

// One click on row 0 and the attribute it should publish. The value for nothing is -2 because 0 is
// a real answer, the one for the symbol column.
struct ClickCase {
    const char *name;
    int col;
    Qt::KeyboardModifiers modifiers;
    bool disableSymbolSelect;
    int published; // -2: nothing
};

TEST_F(PriceList, ClicksArePublishedThroughTheDispatcher)
{
    frame->show();
    frame->setSymbol(0, "00005");
    Send("00005", "image|00005|3|10.0|1|9.9|", 3, "10.0");
    QList<int> published;
    int hostCalls = 0;
    QObject owner;
    // A click has to reach both this handler at the shared dispatcher and the frame's own
    // OnSelect, once each. Counting them apart shows if one is missed or called twice.
    defaultSelection().AddOnSelect("test", &owner, [&](TsubItem *item, int attr, bool show) {
        EXPECT_EQ(item, mgr->symbolOf("00005"));
        EXPECT_FALSE(show);
        published << attr;
    });
    frame->OnSelect.Set(&owner, [&](TsubItem *, int, bool) { ++hostCalls; });
    // Ctrl and DisableSymbolSelect hold back clicks on the symbol column, while price columns
    // publish in spite of them. The symbol column publishes 0, although its attribute in the
    // column list is -1.
    const ClickCase cases[] = {
        {"symbol", cSymbol, Qt::NoModifier, false, 0},
        {"ctrl on symbol", cSymbol, Qt::ControlModifier, false, -2},
        {"ctrl on bid", cBid, Qt::ControlModifier, false, 1},
        {"symbol select disabled", cSymbol, Qt::NoModifier, true, -2},
        {"last", cLast, Qt::NoModifier, true, 3},
    };
    for (const ClickCase &c : cases) {
        SCOPED_TRACE(c.name);
        published.clear();
        hostCalls = 0;
        frame->DisableSymbolSelect = c.disableSymbolSelect;
        // The click goes to the middle of the cell as it is laid out, which is why the frame is
        // shown at the start of the test.
        const QRect r = frame->grid()->visualRect(model().index(0, c.col));
        QTest::mouseClick(frame->grid()->viewport(), Qt::LeftButton, c.modifiers, r.center());
        if (c.published == -2) {
            EXPECT_TRUE(published.isEmpty());
            EXPECT_EQ(hostCalls, 0);
        } else {
            EXPECT_EQ(published, QList<int>{c.published});
            EXPECT_EQ(hostCalls, 1);
        }
    }
    // An empty row publishes nothing.
    published.clear();
    frame->cellClicked(1, cBid, Qt::NoModifier);
    EXPECT_TRUE(published.isEmpty());
    // The handler captures locals of this test by reference, and the dispatcher is not the test's
    // own object. It must be taken out before those locals go.
    defaultSelection().DeleteOwner(&owner);
}

TEST_F(PriceList, DoubleClickHandsSymbolAndAttribute)
{
    frame->setSymbol(0, "00005");
    QList<std::pair<QString, int>> seen;
    QObject host;
    frame->OnDblClickGridEvent.Set(&host, [&](QObject *, QString s, int attr) { seen.append({s, attr}); });
    // A double click uses the same numbers as a single one: 0 for the symbol column, otherwise the
    // column's attribute, such as 1 for the bid.
    frame->cellDoubleClicked(0, cSymbol);
    frame->cellDoubleClicked(0, cBid);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], std::make_pair(QString("00005"), 0));
    EXPECT_EQ(seen[1], std::make_pair(QString("00005"), 1));
}

TEST_F(PriceList, FormDataRestoresWidthsOnce)
{
    frame->grid()->setColumnWidth(cLast, 91);
    frame->grid()->setColumnWidth(cBid, 77);
    const QString data = frame->getFormData();
    EXPECT_TRUE(data.startsWith("SecondaryColor=$00ffffff,SelectedCellColor=$")) << data.toStdString();
    EXPECT_TRUE(data.contains("AlternateColor=$02ffc8b8,BidColumnColor=$00000000,AskColumnColor=$00000000"))
        << data.toStdString();

    TmultiPriceFr other;
    // The flag asks for the widths once. setFormData clears it after use, so the second call with
    // the same text leaves the width of 40 that was set in between.
    other.LoadColWidth = true;
    other.setColList(columns.get());
    other.setFormData(data);
    EXPECT_FALSE(other.LoadColWidth);
    EXPECT_EQ(other.grid()->columnWidth(cLast), 91);
    EXPECT_EQ(other.grid()->columnWidth(cBid), 77);
    other.grid()->setColumnWidth(cLast, 40);
    other.setFormData(data);
    EXPECT_EQ(other.grid()->columnWidth(cLast), 40);

    // A different column count sizes by content instead.
    other.LoadColWidth = true;
    // Two widths cannot be matched to six columns, so neither is used. The flag is used up all the
    // same, and the columns are fitted to their content, which makes them wider than 5.
    other.setFormData("\"ColWidths=5,5\"");
    EXPECT_FALSE(other.LoadColWidth);
    EXPECT_GT(other.grid()->columnWidth(cLast), 5);
}

TEST_F(PriceList, ColourSchemeFromTheProfile)
{
    testsupport::WorkingFolder dir;
    ASSERT_TRUE(dir.Write("tolvProfile.ini",
                          "[DefaultColor]\r\ncoLabelBground=clYellow\r\ncoBuyColorFground=$000000FF\r\n"
                          "coSellColorFground=clBlue\r\ncoAskSizeFontColor=clGreen\r\ncoBuyColorBground=clLime\r\n"
                          "[Dark]\r\ncoMktFlashCellColor=$00112233\r\n"));
    // A value that the scheme cannot produce. The section has no key for the flash colour, so the
    // check below shows that a default replaces what was there before.
    frame->FlashCellColor = 1;
    // An empty name selects the section DefaultColor, and the getter then gives that name back.
    frame->setColorScheme("");
    EXPECT_EQ(frame->getColorScheme(), "DefaultColor");
    EXPECT_EQ(frame->getLabelColor(), platform::clYellow);
    // One key, coLabelBground, sets both the label colour and the alternate row colour.
    EXPECT_EQ(frame->getAlternateColor(), platform::clYellow);
    EXPECT_EQ(frame->getBidColumnColor(), 0x000000FFu);
    EXPECT_EQ(frame->getBidSizeColumnColor(), 0x000000FFu); // empty: the bid colour
    EXPECT_EQ(frame->getAskColumnColor(), platform::clBlue);
    EXPECT_EQ(frame->getAskSizeColumnColor(), platform::clGreen);
    EXPECT_EQ(frame->BuyColor, platform::clLime);
    EXPECT_EQ(frame->FlashCellColor, 0x00DB8E00u);
    EXPECT_EQ(foreground(0, cBid), platform::ToQColor(0x000000FF));

    frame->setColorScheme("Dark");
    // The Dark section has no label colour. It must fall back to the default and not keep the
    // yellow of the scheme loaded before.
    EXPECT_EQ(frame->getLabelColor(), platform::clWindow);
    EXPECT_EQ(frame->FlashCellColor, 0x00112233u);
}

// A scheme is read from the profile once per load, however many sections
// the profile holds and however many keys the scheme has.
TEST_F(PriceList, ColourSchemeReadsTheProfileOnce)
{
    testsupport::WorkingFolder dir;
    QByteArray profile;
    // The wanted section stands behind 20000 others, so a search that starts again for each
    // section or key would read many times the size of the file.
    for (int i = 0; i < 20000; ++i)
        profile += "[Scheme" + QByteArray::number(i) + "]\r\ncoBground=clRed\r\ncoFground=$00FF00\r\n";
    profile += "[Dark]\r\ncoBuyColorBground=clLime\r\ncoMktFlashCellColor=$00112233\r\n";
    ASSERT_TRUE(dir.Write("tolvProfile.ini", profile));
    // Created after the profile is written and just before the scheme is loaded, so that the count
    // is about the load.
    testsupport::IoCounter io;
    frame->setColorScheme("Dark");
    EXPECT_EQ(frame->FlashCellColor, 0x00112233u);
    EXPECT_EQ(frame->BuyColor, platform::clLime);
    // One full pass reads the size of the profile once and leaves room for other small reads. A
    // second full pass would reach the bound and fail.
    EXPECT_LT(io.ReadBytes(), 2 * profile.size());
}

// An instrument type, sent as attribute 22, with a symbol and the menu entries that should be
// visible for them.
struct PopupCase {
    const char *type;
    const char *symbol;
    bool depth, order, tick, quote, options, calculator;
};

TEST_F(PriceList, PopupEntriesFollowTheInstrumentType)
{
    QObject host;
    auto none = [](QObject *, QString) {};
    // An entry needs a handler as well as its switch to show. Giving all six events an empty
    // handler and turning on all six switches leaves the instrument to decide.
    for (TShowEvent *e : {&frame->OnMenuShowPriceDepth, &frame->OnMenuShowOrderDepth, &frame->OnMenuShowTick,
                          &frame->OnMenuShowQuoteRequest, &frame->OnMenuShowOptions, &frame->OnMenuShowOptCalculator})
        e->Set(&host, none);
    frame->SetPriceDepthMenu(true);
    frame->SetOrderDepthMenu(true);
    frame->SetTickMenu(true);
    frame->SetQuoteRequestMenu(true);
    frame->SetOptionsMenu(true);
    frame->SetOptionCalculatorMenu(true);
    // Type 1 gets just the price depth, types 2 and 3 also the order depth, ticks, quote request
    // and options. The calculator needs type 3 and a symbol without a slash: "HSI20000L6" has it,
    // "HSI/L6" does not.
    const PopupCase cases[] = {
        {"1", "00005", true, false, false, false, false, false},
        {"2", "HSIZ6", true, true, true, true, true, false},
        {"3", "HSI20000L6", true, true, true, true, true, true},
        {"3", "HSI/L6", true, true, true, true, true, false},
    };
    auto visible = [&](TmultiPriceFr::MenuItem m) { return frame->menuAction(m)->isVisible(); };
    for (const PopupCase &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.symbol);
        frame->clear();
        frame->setSymbol(0, c.symbol);
        Send(c.symbol, QByteArray("image|") + c.symbol + "|0|" + c.symbol + "|22|" + c.type + "|", 22, c.type);
        frame->grid()->setCurrentIndex(model().index(0, cLast));
        // Visibility is worked out here from the current row, so it has to be called again after
        // each change of row, data or switch.
        frame->preparePopup();
        EXPECT_EQ(visible(TmultiPriceFr::miPriceDepth), c.depth);
        EXPECT_EQ(visible(TmultiPriceFr::miOrderDepth), c.order);
        EXPECT_EQ(visible(TmultiPriceFr::miTick), c.tick);
        EXPECT_EQ(visible(TmultiPriceFr::miQuoteRequest), c.quote);
        EXPECT_EQ(visible(TmultiPriceFr::miOptions), c.options);
        EXPECT_EQ(visible(TmultiPriceFr::miOptionCalculator), c.calculator);
    }
    // Without a selected row with data.
    frame->grid()->setCurrentIndex(model().index(1, cLast));
    frame->preparePopup();
    EXPECT_FALSE(visible(TmultiPriceFr::miPriceDepth));
    EXPECT_FALSE(visible(TmultiPriceFr::miTick));
    EXPECT_FALSE(visible(TmultiPriceFr::miOrderDepth));
    EXPECT_FALSE(visible(TmultiPriceFr::miOptionCalculator));
    // A switch off hides the entry even with its event.
    frame->SetPriceDepthMenu(false);
    frame->grid()->setCurrentIndex(model().index(0, cLast));
    frame->preparePopup();
    EXPECT_FALSE(visible(TmultiPriceFr::miPriceDepth));
}

TEST_F(PriceList, MenuCommandsAskAndHandTheSymbolToTheHost)
{
    // With this set, filling row 0 adds an empty row below it. The count of 3 is those two rows
    // and the one it has on top.
    frame->autoExpand = true;
    frame->setSymbol(0, "00005");
    EXPECT_EQ(frame->getRowCount(), 3);
    frame->grid()->setCurrentIndex(model().index(0, cLast));
    QStringList calls;
    QObject host;
    frame->OnMenuShowPlotvane.Set(&host, [&](QObject *sender, QString s) {
        EXPECT_EQ(sender, frame.get());
        calls << "plotvane " + s;
    });
    // This event concerns the whole list, so it comes with an empty symbol, and its sender is
    // null, unlike that of the plotvane event.
    frame->OnMenuRenamePriceList.Set(&host, [&](QObject *sender, QString s) {
        EXPECT_EQ(sender, nullptr);
        calls << "rename " + s;
    });
    frame->OnSymbolChanged.Set(&host, [&](QObject *, QString s) { calls << "changed " + s; });
    frame->runMenu(TmultiPriceFr::miPlotvane);
    frame->runMenu(TmultiPriceFr::miRenamePriceList);
    int answer = platform::mrOk;
    QString typed = "700";
    // Answers both the input box and the confirmations, and logs them in the same list as the
    // events. The final comparison thus checks the order of questions and events too.
    ScopedMessageResponder responder([&](MessageRequest &r) {
        calls << "ask " + (r.isInput ? r.prompt : r.text);
        if (r.isInput)
            r.value = typed;
        return answer;
    });
    frame->runMenu(TmultiPriceFr::miAddPrice);
    EXPECT_EQ(frame->getCommaSymbols(), "00005,00700");
    // A refused removal must leave the list alone. In the log it shows as a question with no
    // "changed" after it.
    answer = platform::mrNo;
    frame->runMenu(TmultiPriceFr::miRemovePrice);
    EXPECT_EQ(frame->getCommaSymbols(), "00005,00700");
    answer = platform::mrYes;
    frame->runMenu(TmultiPriceFr::miRemovePrice);
    EXPECT_EQ(frame->getCommaSymbols(), "00700");
    // The answer is still yes from the removal before. The list ends with no symbols but keeps one
    // empty row, which makes the count 2.
    frame->runMenu(TmultiPriceFr::miClearPrice);
    EXPECT_EQ(frame->getCount(), 0);
    EXPECT_EQ(frame->getRowCount(), 2);
    // Adding a price reports the symbol as it was typed, "700", although the row holds "00700".
    // Removing and clearing report an empty symbol.
    EXPECT_EQ(calls, (QStringList{"plotvane 00005", "rename ", "ask Symbol", "changed 700",
                                  "ask Confirm to remove price from list", "ask Confirm to remove price from list",
                                  "changed ", "ask Are you really want to clear price list", "changed "}));
}

TEST_F(PriceList, FontDialogThroughItsSeam)
{
    frame->setSymbol(0, "00005");
    QFont chosen("Monospace", 15);
    int fontChanges = 0;
    QObject host;
    frame->OnTextFontChanged.Set(&host, [&](QObject *) { ++fontChanges; });
    {
        // Stands in for the font dialog: it puts the chosen font into the request and returns true
        // for a confirmed choice. The block ends the replacement right after the command.
        platform::ScopedFontResponder answer([&](platform::FontRequest &r) {
            r.font = chosen;
            return true;
        });
        frame->runMenu(TmultiPriceFr::miFont);
    }
    EXPECT_EQ(frame->getTextFont(), chosen);
    EXPECT_EQ(fontChanges, 1);
    // The rows must grow with the font, or a larger text would be cut off. Four pixels above the
    // font's size is the least accepted.
    EXPECT_GE(frame->grid()->verticalHeader()->defaultSectionSize(), QFontInfo(chosen).pixelSize() + 4);
    // Wider text, wider columns.
    EXPECT_GE(frame->grid()->columnWidth(cSymbol), QFontMetrics(chosen).horizontalAdvance("MMMMMMM"));
}

// The marks of every update are kept for rows off screen too: scrolled into
// view, a row shows its current values with the arrow and flash they earned.
TEST_F(PriceList, RowsOffScreenKeepTheirMarks)
{
    frame->FlashCellColor = platform::clYellow;
    frame->SetFlashCellInterval(60000);
    frame->SetNeedFlashCell(true);
    frame->resize(400, 120);
    frame->show();
    QStringList symbols;
    // The symbols run from "01000" to "01059", so row 55 is "01055", far below what a frame 120
    // pixels high can show.
    for (int i = 0; i < 60; ++i)
        symbols << QStringLiteral("%1").arg(1000 + i, 5, 10, QLatin1Char('0'));
    frame->setCommaSymbols(symbols.join(u','));
    const int row = 55;
    const QString symbol = symbols[row];
    Send(symbol, "image|" + symbol.toLatin1() + "|1|20.0|2|20.2|3|20.1|17|10|", 1, "20.0");
    // Makes sure that the row really is out of view when the updates arrive. Without that the test
    // would pass without trying what it is about.
    ASSERT_GT(frame->grid()->rowViewportPosition(row), frame->grid()->viewport()->height());
    // The bid rises from 20.0 to 20.1 here and the ask from 20.2 to 20.3 in the next line. The
    // last price stays at 20.1, which is why its cell alone must not be yellow at the end.
    Send(symbol, "update|" + symbol.toLatin1() + "|1|20.1|17|11|", 17, "11");
    Send(symbol, "update|" + symbol.toLatin1() + "|2|20.3|", 2, "20.3");
    frame->setTopRow(row);
    Pump(20);
    EXPECT_GE(frame->grid()->rowViewportPosition(row), 0);
    EXPECT_LT(frame->grid()->rowViewportPosition(row), frame->grid()->viewport()->height());
    EXPECT_EQ(text(row, cBid), QStringLiteral("20.1") + QChar(0x2191));
    EXPECT_EQ(text(row, cAsk), QStringLiteral("20.3") + QChar(0x2191));
    EXPECT_EQ(text(row, cVolume), "11");
    const QColor yellow = platform::ToQColor(platform::clYellow);
    EXPECT_EQ(background(row, cBid), yellow);
    EXPECT_EQ(background(row, cVolume), yellow);
    EXPECT_NE(background(row, cLast), yellow);
}

// A change computed from the last price and the previous close flashes like
// a sent one; an update that leaves a column's values alone does not.
TEST_F(PriceList, DerivedColumnsFlashWhenTheirValuesChange)
{
    // Attribute 48 appears in no line sent here. It follows from the last price and the previous
    // close, while attribute 16 is sent and has no part in it.
    auto list = std::make_unique<TcolList>();
    list->AddColumn(-1, "Symbol", taLeft, 0, -1);
    list->AddColumn(48, "Change", taRight, 0, -1);
    list->AddColumn(16, "Bid Size", taRight, 0, -1);
    frame->setColList(list.get());
    frame->FlashCellColor = platform::clYellow;
    frame->SetFlashCellInterval(60000);
    frame->SetNeedFlashCell(true);
    frame->setSymbol(0, "00005");
    Send("00005", "image|00005|3|10.0|31|9.5|16|100|", 3, "10.0");
    const QColor yellow = platform::ToQColor(platform::clYellow);
    const QString before = text(0, 1);
    EXPECT_FALSE(before.isEmpty());
    EXPECT_NE(background(0, 1), yellow);
    // A new bid size reaches the same row but leaves both inputs of the change alone, so just the
    // size may flash.
    Send("00005", "update|00005|16|200|", 16, "200");
    EXPECT_NE(background(0, 1), yellow);
    EXPECT_EQ(background(0, 2), yellow);
    // With the close still at 9.5, the last price moving from 10.0 to 10.2 alters the change and
    // so its text.
    Send("00005", "update|00005|3|10.2|", 3, "10.2");
    EXPECT_NE(text(0, 1), before);
    EXPECT_EQ(background(0, 1), yellow);
    frame->setColList(columns.get());
}

// What flashes is a cell's text: a value that changes without changing the
// text shown (a third decimal at two) does not flash, nor a change of letter
// case; a cell flashes also when flashing was turned on after it was drawn.
TEST_F(PriceList, CellsFlashWhenTheirTextChanges)
{
    // At two decimals 10.001 and 10.002 both read 10.00, while 10.011 reads 10.01. At three
    // decimals the first two differ as well. The last two cases repeat this with flashing off
    // while the first value is drawn.
    struct Case { int attr, precision; const char *first, *next; bool flashes, turnedOnLater; } cases[] = {
        {3, 2, "10.001", "10.002", false, false},
        {3, 2, "10.001", "10.011", true, false},
        {3, 3, "10.001", "10.002", true, false},
        {200, -1, "abc", "ABC", false, false},
        {200, -1, "abc", "abd", true, false},
        {3, 2, "10.001", "10.002", false, true},
        {3, 2, "10.001", "10.011", true, true},
    };
    const QColor yellow = platform::ToQColor(platform::clYellow);
    int n = 0;
    for (const Case &c : cases) {
        auto list = std::make_unique<TcolList>();
        list->AddColumn(-1, "Symbol", taLeft, 0, -1);
        list->AddColumn(c.attr, "Value", taRight, 0, c.precision);
        frame->setColList(list.get());
        frame->FlashCellColor = platform::clYellow;
        frame->SetFlashCellInterval(60000);
        frame->SetNeedFlashCell(!c.turnedOnLater);
        // Every case uses a new symbol, from "00100" on, so no value or mark of an earlier case
        // can count as the previous one.
        const QString symbol = QStringLiteral("%1").arg(100 + n++, 5, 10, QLatin1Char('0'));
        frame->setSymbol(0, symbol);
        const QByteArray attr = QByteArray::number(c.attr);
        Send(symbol, "image|" + symbol.toLatin1() + "|" + attr + "|" + c.first + "|", c.attr, c.first);
        // Reading the text draws the cell for the first time. The second value is then compared
        // with this text.
        const QString before = text(0, 1);
        ASSERT_FALSE(before.isEmpty()) << c.first;
        EXPECT_NE(background(0, 1), yellow) << c.first;
        frame->SetNeedFlashCell(true);
        Send(symbol, "update|" + symbol.toLatin1() + "|" + attr + "|" + c.next + "|", c.attr, c.next);
        EXPECT_EQ(background(0, 1) == yellow, c.flashes) << c.first << " -> " << c.next;
        EXPECT_EQ(text(0, 1).compare(before, Qt::CaseInsensitive) != 0, c.flashes) << before.toStdString();
        frame->SetNeedFlashCell(false);
        // The row is emptied and the fixture's columns are put back while the list of this case
        // still exists, as it ends with the round of the loop.
        frame->setSymbol(0, QString());
        frame->setColList(columns.get());
    }
}

// Whether a changed cell flashes is decided when it is next looked at. A
// change nobody looked at before the flash reset would have flashed until
// then: after it the cell does not flash, and the next change is compared
// with the text the cell had at the reset.
TEST_F(PriceList, AChangeUnseenBeforeTheFlashResetDoesNotFlashAfterIt)
{
    frame->FlashCellColor = platform::clYellow;
    frame->SetFlashCellInterval(60000);
    frame->SetNeedFlashCell(true);
    frame->setSymbol(0, "00005");
    Send("00005", "image|00005|17|100|", 17, "100");
    const QColor yellow = platform::ToQColor(platform::clYellow);
    // This look settles the cell at 100. From here until after the reset the test must not read
    // the cell, as any look would decide the flash for 150 early.
    EXPECT_NE(background(0, cVolume), yellow);
    Send("00005", "update|00005|17|150|", 17, "150");
    frame->SetFlashCellInterval(20);
    Pump(200);
    // Back to the long interval, or the timer might clear the flash for 200 before it is checked.
    frame->SetFlashCellInterval(60000);
    EXPECT_NE(background(0, cVolume), yellow);
    EXPECT_EQ(text(0, cVolume), "150");
    // The text at the reset was 150, so 200 is a new text and flashes, although 150 itself was
    // never seen flashing.
    Send("00005", "update|00005|17|200|", 17, "200");
    EXPECT_EQ(background(0, cVolume), yellow);
}

// On a shown list the flash reset makes the texts of changed cells on screen
// only; off screen it keeps what they are made of. Either way a cell flashes
// for its next change only when its text (arrow included) changes: on
// screen, scrolled in after the reset, or read from a list not shown.
TEST_F(PriceList, AfterTheFlashResetACellFlashesOnlyForANewText)
{
    // The values are shown with two decimals. After 10.011, 10.012 gives the same texts and 10.020
    // new ones. 10.009 still reads 10.01, but it is a fall, so the bid's arrow turns and just the
    // bid flashes.
    struct Case {
        int row;
        const char *next;
        bool lastFlashes, bidFlashes;
    };
    // Before the reset every cell went 10.001 -> 10.011 ("10.01", bid up).
    const Case cases[] = {
        {0, "10.012", false, false},  // on screen, the same texts
        {1, "10.020", true, true},    // on screen, new texts
        {2, "10.009", false, true},   // on screen, the bid's arrow turns
        {27, "10.012", false, false}, // off screen, the same texts
        {28, "10.020", true, true},   // off screen, new texts
        {29, "10.009", false, true},  // off screen, the bid's arrow turns
    };
    const QColor yellow = platform::ToQColor(platform::clYellow);
    auto list = std::make_unique<TcolList>();
    list->AddColumn(-1, "Symbol", taLeft, 0, -1);
    list->AddColumn(3, "Last", taRight, 0, 2);
    list->AddColumn(1, "Bid", taRight, 0, 2);
    frame->FlashCellColor = platform::clYellow;
    frame->SetNeedFlashCell(true);
    frame->setColList(list.get());
    frame->resize(300, 160);
    // The second round reads a hidden list, whose cells are looked at through the model alone. It
    // uses symbols from 300 on instead of 200, so the values of the first round do not count.
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "a list shown" : "a list not shown");
        frame->SetFlashCellInterval(60000);
        QStringList symbols;
        for (int i = 0; i < 30; ++i)
            symbols << QStringLiteral("%1").arg((shown ? 200 : 300) + i, 5, 10, QLatin1Char('0'));
        frame->setCommaSymbols(symbols.join(u','));
        frame->setVisible(shown);
        Pump(50);
        TmultiPriceGrid *grid = frame->grid();
        // The two halves of the table depend on the layout: rows 0 to 2 must be wholly in view and
        // row 27 below the edge.
        if (shown) {
            ASSERT_LT(grid->rowViewportPosition(2) + grid->rowHeight(2), grid->viewport()->height());
            ASSERT_GT(grid->rowViewportPosition(27), grid->viewport()->height());
        }
        for (const Case &c : cases) {
            const QByteArray key = symbols[c.row].toLatin1();
            // The image and the update go out with no look in between. The second price gives the
            // bid its up arrow, which is part of the text the reset has to keep.
            Send(symbols[c.row], "image|" + key + "|3|10.001|1|10.001|", 3, "10.001");
            Send(symbols[c.row], "update|" + key + "|3|10.011|1|10.011|", 3, "10.011");
        }
        frame->SetFlashCellInterval(20); // the reset, with every change unseen
        Pump(200);
        frame->SetFlashCellInterval(60000);
        for (const Case &c : cases) {
            const QByteArray key = symbols[c.row].toLatin1();
            const QByteArray next(c.next);
            Send(symbols[c.row], "update|" + key + "|3|" + next + "|1|" + next + "|", 3, c.next);
        }
        if (shown) {
            Pump(50);
            // Brings the last rows into view after their new values arrived, so they are first
            // drawn with both the reset and the next change behind them.
            grid->scrollToBottom();
            Pump(50);
            ASSERT_LT(grid->rowViewportPosition(27), grid->viewport()->height());
        }
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "row " << c.row << ", next " << c.next);
            EXPECT_EQ(background(c.row, 1) == yellow, c.lastFlashes) << text(c.row, 1).toStdString();
            EXPECT_EQ(background(c.row, 2) == yellow, c.bidFlashes) << text(c.row, 2).toStdString();
        }
    }
    frame->setColList(columns.get());
}

// The cells paint their own backgrounds over a viewport that is not cleared
// first: below the last row the viewport's own background shows, in the
// rows the rows' colours, also after the list scrolled.
TEST_F(PriceList, EveryPixelOfTheGridIsPainted)
{
    frame->resize(400, 200);
    frame->setRowCount(3);
    frame->show();
    Pump(50);
    TmultiPriceGrid *grid = frame->grid();
    const QColor base = grid->viewport()->palette().color(grid->viewport()->backgroundRole());
    const QColor row1 = model().rowBackground(1);
    // Reads the pixel from the window on the screen and not from a fresh rendering of the widget,
    // as leftovers of an earlier picture would show just there.
    auto pixel = [&](int x, int y) {
        const QPoint at = grid->viewport()->mapTo(frame.get(), QPoint(x, y));
        return frame->windowHandle()->screen()->grabWindow(frame->winId()).toImage().pixelColor(at);
    };
    // A row count of 3 means two data rows, so five pixels under row 1 is already outside the
    // list.
    const int below = grid->rowViewportPosition(1) + grid->rowHeight(1) + 5;
    ASSERT_LT(below, grid->viewport()->height());
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(pixel(10, below), base) << pass;
        EXPECT_EQ(pixel(10, grid->rowViewportPosition(1) + 3), row1) << pass;
        // Moves the old picture down by 7 pixels, so that row colours lie where the empty area
        // should be. The second pass then fails if any of that is not painted over.
        grid->viewport()->scroll(0, 7); // what was there before must not stay
        grid->viewport()->update();
        Pump(50);
    }
}

// The grid fills its lines in itself: they must cover every pixel the
// view's own stroked lines would (drawn on top, they change nothing), in
// either direction, and leave the cells' insides alone.
TEST_F(PriceList, GridLinesLieWhereTheViewsOwnWould)
{
    frame->setCommaSymbols("00001,00005");
    frame->resize(500, 150);
    frame->show();
    Pump(50);
    TmultiPriceGrid *grid = frame->grid();
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        // In a right-to-left layout a column's line lies on its other edge, so both directions are
        // compared.
        grid->setLayoutDirection(direction);
        grid->horizontalScrollBar()->setValue(0);
        Pump(20);
        const QImage ours = grid->viewport()->grab().toImage();
        // Turns on the view's own lines over those of the grid. If the two pictures are equal, the
        // view had no pixel to add. The style is set back at once for the next round.
        grid->setGridStyle(Qt::SolidLine);
        const QImage both = grid->viewport()->grab().toImage();
        grid->setGridStyle(Qt::NoPen);
        EXPECT_EQ(ours, both) << direction;
        const int col = grid->columnViewportPosition(cLast);
        // The vertical line is the last pixel column of a cell from left to right, and the first
        // one from right to left.
        const int x = direction == Qt::LeftToRight ? col + grid->columnWidth(cLast) - 1 : col;
        const int y = grid->rowViewportPosition(0) + grid->rowHeight(0) - 1;
        const QColor line = ours.pixelColor(x, 3);
        EXPECT_EQ(ours.pixelColor(5 + grid->columnViewportPosition(cSymbol), y), line) << direction;
        // The neighbour is taken on the side of the cell's inside: x - 1 from left to right, x + 1
        // from right to left. It must not have the line's colour, which would mean a line two
        // pixels wide.
        EXPECT_NE(ours.pixelColor(x, y - 3), ours.pixelColor(x - 1 + (direction == Qt::LeftToRight ? 0 : 2), y - 3))
            << direction;
    }
}

// A callback left on the item would point into a frame that no longer exists, and the next update
// would call it.
TEST_F(PriceList, DestroyedFrameLeavesNoCallback)
{
    frame->setCommaSymbols("00001,00002");
    TsubItem *item = mgr->symbolOf("00001");
    EXPECT_EQ(item->CallbackCount(), 1);
    frame.reset();
    EXPECT_EQ(item->CallbackCount(), 0);
}

TEST_F(PriceList, ManagerGoneBeforeTheFrame)
{
    frame->setCommaSymbols("00001,00002");
    // Frees the manager while the frame still has two rows. The order is the reverse of the usual
    // one, and the frame has to notice it by itself.
    mgr.reset();
    EXPECT_EQ(frame->GetSelectedSymbol(), "");
    frame->clear(); // must not touch the freed items
    EXPECT_EQ(frame->getCount(), 0);
}

// Picture writers (suites named *Screens) run under scripts/screens, not as tests.
class PriceListScreens : public PriceList
{};

TEST_F(PriceListScreens, ThreeLiveSymbols)
{
    // The default columns with a tick column after the last price.
    TcolList shown;
    // Works on a copy, so that the added tick column does not end up in the default columns.
    shown.Assign(*TmultiPriceFr::DefaultColList());
    auto tick = std::make_shared<Tcolinfo>();
    tick->attr = 50;
    tick->width = 2;
    // Looks up the column of attribute 3 and not a fixed position, so the tick stays beside the
    // last price if the default columns are reordered.
    shown.Insert(shown.indexOf("3") + 1, tick);
    frame->setColList(&shown);
    frame->UpColor = platform::RGB(0, 160, 0);
    frame->DownColor = platform::clRed;
    frame->setBidColumnColor(platform::RGB(0, 0, 180));
    frame->setAskColumnColor(platform::RGB(180, 0, 0));
    frame->setCommaSymbols("00005,00700,02318");
    Send("00005", "image|00005|36|HSBC HOLDINGS|16|40000|1|62.35|2|62.40|19|12000|3|62.35|31|62.00|17|15320000|38|955123456|",
         3, "62.35");
    Send("00700", "image|00700|36|TENCENT|16|3000|1|380.2|2|380.4|19|5100|3|380.4|31|385.0|17|8800000|38|3345000000|",
         3, "380.4");
    Send("02318", "image|02318|36|PING AN|16|9000|1|45.1|2|45.15|19|7000|3|45.15|31|45.15|17|22100000|38|998000000|",
         3, "45.15");
    // Gives the picture both kinds of tick: "00005" rises from 62.35 to 62.40 and "00700" falls
    // from 380.4 to 380.2. "02318" gets no update and so shows no triangle.
    Send("00005", "update|00005|1|62.40|3|62.40|", 3, "62.40");
    Send("00700", "update|00700|2|380.2|3|380.2|", 3, "380.2");
    // Fitted after the data has come, so that the widths suit the names and volumes in the
    // picture.
    frame->resizeColumns();
    frame->resize(800, 140);
    frame->show();
    Pump(50);
    // The folder comes from a definition made by the build, and is created below if it does not
    // exist.
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(frame->grab().save(dir + "/multiprice.png"));
}

} // namespace
