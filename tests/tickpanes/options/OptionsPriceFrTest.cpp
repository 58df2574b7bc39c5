// The option price list against a real subscription manager fed over loopback.
#include "tests/support/PriceFeed.h"

#include "platform/MessageSeam.h"
#include "tickpanes/PriceListMarks.h"
#include "tickpanes/TAlert_Form.h"
#include "tickpanes/TOptionsPriceFr.h"
#include "tickpanes/TSelectAttr.h"
#include "tickpanes/TmultiPriceGrid.h"
#include "tolvlib/TsubItem.h"

#include <QAction>
#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>

using platform::MessageRequest;
using platform::ScopedMessageResponder;
using testsupport::Pump;

namespace {

// Call side: symbol, bid, ask, last, tick; the strike; the put side alike.
enum Col { cSym, cBid, cAsk, cLast, cTick, cStrike, pSym, pBid, pAsk, pLast, pTick, cCount };

// Builds the layout that enum Col indexes, so the two must change together. Each side has five
// columns and the strike sits between them at index 5, which puts the twin of a call column six
// places to the right: bid 1 pairs with bid 7.
std::unique_ptr<TcolList> ChainColumns()
{
    auto list = std::make_unique<TcolList>();
    for (int side = 0; side < 2; ++side) {
        if (side == 1)
            list->AddColumn(2050, "Strike", taLeft, 9, -1);
        list->AddColumn(-1, "Symbol", taLeft, 0, -1);
        list->AddColumn(1, "Bid", taRight, 0, -1);
        list->AddColumn(2, "Ask", taRight, 0, -1);
        list->AddColumn(3, "Last", taRight, 0, -1);
        list->AddColumn(50, "", taRight, 2, -1);
    }
    return list;
}

// Flattens a list to its attribute ids from left to right, so a test can compare a whole layout,
// order included, in one check.
QList<int> Attrs(const TcolList &list)
{
    QList<int> attrs;
    for (int c = 0; c < list.getCount(); ++c)
        attrs << list.getColInfo(c)->attr;
    return attrs;
}

// Answers the column editor with a fixed column and counts its calls.
class ColumnEditorScope
{
public:
    // The editor is a static hook of TmultiPriceFr, shared by its instances, so the previous one
    // is kept in m_saved while this object lives.
    ColumnEditorScope(int attr, const QString &caption)
    {
        m_saved = TmultiPriceFr::SetColumnEditor(
            [this, attr, caption](Tcolinfo &c, const TQuoteAttrSource *, bool enabled, const QString &, QWidget *) {
                ++calls;
                attrEnabled = enabled;
                c.attr = attr;
                c.showLabel = caption;
                return true;
            });
    }
    // The installed lambda captures this, so the hook must be put back before the object is gone.
    ~ColumnEditorScope() { TmultiPriceFr::SetColumnEditor(m_saved); }
    int calls = 0;
    // Holds the enabled flag of the latest call. It starts true, so a false value can only have
    // come from the editor being opened.
    bool attrEnabled = true;

private:
    TColumnEditor m_saved;
};

// Records every message box and answers OK.
class Messages
{
public:
    Messages()
        : m_scope([this](MessageRequest &r) {
              texts << r.text;
              return int(platform::mrOk);
          })
    {
    }
    QStringList texts;

private:
    // Declared after texts on purpose: members are destroyed in reverse order, so the responder,
    // which writes to texts, goes first.
    ScopedMessageResponder m_scope;
};

// The frame is handed a raw pointer to its column list while the fixture keeps ownership. Any list
// given to setColList must therefore stay alive until another replaces it or the frame is gone.
class OptionsList : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        PriceFeed::SetUp();
        columns = ChainColumns();
        frame = std::make_unique<TOptionsPriceFr>();
        frame->setColList(columns.get());
        frame->resize(900, 300);
    }
    void TearDown() override
    {
        // The frame goes before the feed's own teardown, and while columns still exists.
        frame.reset();
        PriceFeed::TearDown();
    }
    // Strike row n of the grid.
    static int Row(int n) { return n + 2; }
    QString text(int strikeRow, int col) { return frame->cellText(Row(strikeRow), col); }
    // Takes a grid row, and the model counts one less because grid row 0 has no model row. Grid
    // row 1 is the underlying's row, so strike row 0 is grid row 2 and model row 1.
    void select(int gridRow, int col)
    {
        frame->grid()->setCurrentIndex(frame->model()->index(gridRow - 1, col));
    }
    // A call and a put of strike 100 on strike row 0, both imaged.
    void placeBoth()
    {
        // Both symbols are set before their images are sent, so that the list is already listening
        // when the values arrive.
        frame->setOptionsSymbol(0, true, "HSI100C6");
        frame->setOptionsSymbol(0, false, "HSI100O6");
        // After the symbol the line holds pairs of field id and value. Ids 1, 2 and 3 are the
        // attributes of the bid, ask and last columns, 27 carries the strike and 28 says call or
        // put.
        Send("HSI100C6", "image|HSI100C6|28|C|27|100|1|10|2|11|3|10.5|22|2|", 3, "10.5");
        Send("HSI100O6", "image|HSI100O6|28|P|27|100|1|20|2|21|3|20.5|22|2|", 3, "20.5");
    }

    std::unique_ptr<TcolList> columns;
    std::unique_ptr<TOptionsPriceFr> frame;
};

TEST_F(OptionsList, APutDrawsTheStrikeACallNever)
{
    ASSERT_EQ(frame->getStrikeColIndex(), cStrike);
    frame->setOptionsSymbol(0, true, "HSI100C6");
    frame->setOptionsSymbol(0, false, "HSI100O6");
    EXPECT_TRUE(Opened("HSI100C6"));
    EXPECT_TRUE(Opened("HSI100O6"));
    EXPECT_EQ(text(0, cSym), "HSI100C6");
    EXPECT_EQ(text(0, pSym), "HSI100O6");
    Send("HSI100C6", "image|HSI100C6|28|C|27|100|1|10|2|11|3|10.5|", 3, "10.5");
    EXPECT_FALSE(text(0, cBid).isEmpty());
    EXPECT_FALSE(text(0, cLast).isEmpty());
    // The call's image carried the strike in field 27 as well, yet the cell stays empty until the
    // put's image comes.
    EXPECT_TRUE(text(0, cStrike).isEmpty());
    EXPECT_TRUE(text(0, pBid).isEmpty());
    Send("HSI100O6", "image|HSI100O6|28|P|27|100|1|20|2|21|3|20.5|", 3, "20.5");
    EXPECT_FALSE(text(0, cStrike).isEmpty());
    EXPECT_FALSE(text(0, pBid).isEmpty());
    EXPECT_EQ(frame->getOptionsSymbol(0, true), "HSI100C6");
    EXPECT_EQ(frame->getOptionsSymbol(0, false), "HSI100O6");
    // A strike row that was never given a symbol answers with an empty string.
    EXPECT_EQ(frame->getOptionsSymbol(3, false), "");
    // The model shows what the list drew.
    EXPECT_EQ(frame->model()->data(frame->model()->index(1, cBid)).toString(), text(0, cBid));
}

TEST_F(OptionsList, ReplacingARowClearsOneSideOnly)
{
    placeBoth();
    // The item is fetched before the row is replaced, so that its callback count can be checked
    // once the list has let go of it.
    TsubItem *oldCall = mgr->symbolOf("HSI100C6");
    const QString putBid = text(0, pBid);
    frame->setOptionsSymbol(0, true, "HSI200C6");
    EXPECT_EQ(text(0, cSym), "HSI200C6");
    for (int c : {cBid, cAsk, cLast})
        EXPECT_TRUE(text(0, c).isEmpty()) << c;
    EXPECT_EQ(text(0, pBid), putBid);
    // The strike belongs to the put side, so replacing the call must not wipe it.
    EXPECT_FALSE(text(0, cStrike).isEmpty());
    EXPECT_EQ(oldCall->CallbackCount(), 0);
    // An update of the replaced item draws nothing any more.
    server.Send("update|HSI100C6|1|12|");
    // Nothing is expected to change, so there is no value to wait for. The pause gives the update
    // time to arrive; without it the check below could pass before the line was even read.
    Pump(100);
    EXPECT_TRUE(text(0, cBid).isEmpty());
}

TEST_F(OptionsList, KeysOutsideTheListsOrBeyondTheGridDrawNothing)
{
    // In neither list.
    TsubItem stranger;
    stranger.SetKey("HSI300C6");
    for (auto [id, value] : {std::pair{28, "C"}, {1, "5"}, {3, "5"}})
        stranger.setValue(id, value);
    stranger.State = 1;
    // The item is passed in directly because the list never subscribed to it. The symbol lookup
    // must fail on both sides without touching a cell.
    frame->processMessage(&stranger);
    for (int r = 1; r < frame->getRowCount(); ++r)
        for (int c = 0; c < cCount; ++c)
            EXPECT_TRUE(frame->cellText(r, c).isEmpty()) << r << "," << c;
    // Beyond the grid: the row is gone when the update comes.
    frame->setOptionsSymbol(3, true, "HSI400C6");
    // Strike row 3 is grid row 5, and four rows leave 0 to 3. The symbol is still registered, so
    // the image finds its key but has no row to draw in.
    frame->setRowCount(4);
    Send("HSI400C6", "image|HSI400C6|28|C|1|5|3|5|", 3, "5");
    EXPECT_TRUE(frame->cellText(Row(3), cBid).isEmpty());
}

TEST_F(OptionsList, BidAndAskShowTheirVolatility)
{
    struct Case {
        const char *name;
        QByteArray extra;
        bool withVol;
    };
    // The volatility is added to the price text in brackets, from field 173 for the bid and 174
    // for the ask. A dash counts as no value, and the price is then shown alone.
    const Case cases[] = {
        {"with volatility", "173|25.5|174|26.5|", true},
        {"dash", "173|-|174|-|", false},
        {"missing", "", false},
    };
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own strike row and symbol, HSI100C6 to HSI102C6, so nothing drawn by
        // one case can satisfy the next.
        const QString symbol = QStringLiteral("HSI%1C6").arg(100 + row);
        frame->setOptionsSymbol(row, true, symbol);
        Send(symbol, "image|" + symbol.toUtf8() + "|28|C|1|10|2|11|" + c.extra, 1, "10");
        const QString bid = text(row, cBid);
        if (c.withVol) {
            EXPECT_TRUE(bid.endsWith(" (25.5%)")) << bid.toStdString();
            EXPECT_TRUE(text(row, cAsk).endsWith(" (26.5%)"));
        } else {
            EXPECT_FALSE(bid.contains('(')) << bid.toStdString();
            EXPECT_FALSE(bid.isEmpty());
        }
        ++row;
    }
}

TEST_F(OptionsList, TickArrowsFromTheSecondLastPriceOn)
{
    frame->UpColor = platform::clGreen;
    frame->DownColor = platform::clRed;
    frame->setOptionsSymbol(0, true, "HSI100C6");
    Send("HSI100C6", "image|HSI100C6|28|C|3|10.5|", 3, "10.5");
    // The first last price has nothing to be compared with, so no arrow is drawn.
    EXPECT_TRUE(text(0, cTick).isEmpty());
    Send("HSI100C6", "update|HSI100C6|3|10.7|", 3, "10.7");
    EXPECT_EQ(text(0, cTick), pricelist::kTickUp);
    EXPECT_EQ(frame->cellColor(Row(0), cLast), platform::ToQColor(platform::clGreen));
    Send("HSI100C6", "update|HSI100C6|3|10.6|", 3, "10.6");
    // Each price is compared with the one just before it, not with the first: 10.6 is above the
    // opening 10.5 but below 10.7, so the arrow points down.
    EXPECT_EQ(text(0, cTick), pricelist::kTickDown);
    EXPECT_EQ(frame->cellColor(Row(0), cTick), platform::ToQColor(platform::clRed));
}

TEST_F(OptionsList, ChangedCellsFlashAndTheResetClearsThem)
{
    frame->SetNeedFlashCell(true);
    frame->setOptionsSymbol(0, true, "HSI100C6");
    Send("HSI100C6", "image|HSI100C6|28|C|1|10|3|10|", 3, "10");
    EXPECT_FALSE(frame->cellFlashing(Row(0), cBid)); // a first value does not flash
    Send("HSI100C6", "update|HSI100C6|1|11|", 1, "11");
    EXPECT_TRUE(frame->cellFlashing(Row(0), cBid));
    // The update carried the bid alone, so the last price, unchanged at 10, must not flash.
    EXPECT_FALSE(frame->cellFlashing(Row(0), cLast));
    // The flash ends by itself some time later, so the test polls for up to five seconds instead
    // of assuming a delay.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return !frame->cellFlashing(Row(0), cBid); }, 5000));
}

TEST_F(OptionsList, ColumnRemovalRefusals)
{
    placeBoth();
    // A chain whose strike is its second column.
    TcolList narrow;
    narrow.AddColumn(3, "Last", taRight, 0, -1);
    narrow.AddColumn(2050, "Strike", taLeft, 9, -1);
    narrow.AddColumn(3, "Last", taRight, 0, -1);
    narrow.AddColumn(1, "Bid", taRight, 0, -1);
    struct Case {
        const char *name;
        bool narrowList;
        int col;
    };
    // Removing a column also removes its twin. In the narrow list the strike is at 1, so columns 0
    // and 2 are twins, and removing either would leave the call side with no column at all.
    const Case cases[] = {
        {"strike column", false, cStrike},
        {"symbol column", false, cSym},
        {"put symbol column", false, pSym},
        {"last call column", true, 0},
        {"last put column", true, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frame->setColList(c.narrowList ? &narrow : columns.get());
        const int before = frame->getColList()->getCount();
        select(Row(0), c.col);
        // Created afresh for each case, so the box expected below belongs to this removal alone.
        Messages messages;
        frame->runMenu(TmultiPriceFr::miRemoveColumn);
        EXPECT_EQ(messages.texts, QStringList{"Cannot delete column"});
        EXPECT_EQ(frame->getColList()->getCount(), before);
    }
    // Anything else goes with its twin.
    frame->setColList(columns.get());
    select(Row(0), cAsk);
    Messages none;
    frame->runMenu(TmultiPriceFr::miRemoveColumn);
    EXPECT_TRUE(none.texts.isEmpty());
    // Columns 2 and 8, the two asks, are gone. One of them stood left of the strike, which moves
    // from index 5 to 4.
    EXPECT_EQ(Attrs(*columns), (QList<int>{-1, 1, 3, 50, 2050, -1, 1, 3, 50}));
    EXPECT_EQ(frame->getStrikeColIndex(), 4);
}

TEST_F(OptionsList, ColumnActionsNeedARowWithData)
{
    // Installed to prove that it is never opened: each refusal must come before the editor, as the
    // zero call count at the end shows.
    ColumnEditorScope editor(17, "Volume");
    frame->setOptionsSymbol(0, true, "HSI100C6");
    struct Case {
        const char *name;
        int gridRow;
        int col;
        TmultiPriceFr::MenuItem action;
        const char *message;
    };
    // Only the call side of strike row 0 has a symbol, so its put cells count as empty. Removing
    // with nothing selected is the one silent case, marked by a null message.
    const Case cases[] = {
        {"add, no selection", -1, -1, TmultiPriceFr::miAddColumn, "Please select a row with data to add column"},
        {"add, underlying row", 1, cBid, TmultiPriceFr::miAddColumn, "Please select a row with data to add column"},
        {"add, empty put side", Row(0), pBid, TmultiPriceFr::miAddColumn,
         "Please select a row with data to add column"},
        {"change, empty put side", Row(0), pAsk, TmultiPriceFr::miChangeColumn,
         "Please select a row with data to add column"},
        {"remove, nothing selected", -1, -1, TmultiPriceFr::miRemoveColumn, nullptr},
        {"price depth, no side", 1, cBid, TmultiPriceFr::miPriceDepth, "Please select a row with data to add column"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An invalid index clears the current cell, which stands for no selection at all.
        if (c.gridRow < 0)
            frame->grid()->setCurrentIndex(QModelIndex());
        else
            select(c.gridRow, c.col);
        Messages messages;
        frame->runMenu(c.action);
        EXPECT_EQ(messages.texts, c.message ? QStringList{c.message} : QStringList());
    }
    EXPECT_EQ(editor.calls, 0);
    EXPECT_EQ(columns->getCount(), cCount);
}

TEST_F(OptionsList, AnAddedColumnTakesTheSameOffsetOnBothSides)
{
    placeBoth();
    ColumnEditorScope editor(17, "Volume");
    struct Case {
        const char *name;
        int col;
        bool addToFirst;
        QList<int> attrs;
    };
    // The new column goes in front of the selected one, at the same offset on both sides. The
    // put's last price is column 9, offset 3 from the put symbol at 6, so 17 lands before the last
    // price on each side. On the strike nothing is added unless AddtoFirstCol is set, and then it
    // goes to offset 0.
    const Case cases[] = {
        {"call bid", cBid, false, {-1, 17, 1, 2, 3, 50, 2050, -1, 17, 1, 2, 3, 50}},
        {"put last", pLast, false, {-1, 1, 2, 17, 3, 50, 2050, -1, 1, 2, 17, 3, 50}},
        {"strike, not to first", cStrike, false, {-1, 1, 2, 3, 50, 2050, -1, 1, 2, 3, 50}},
        {"strike, to first", cStrike, true, {17, -1, 1, 2, 3, 50, 2050, 17, -1, 1, 2, 3, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto list = ChainColumns();
        frame->setColList(list.get());
        frame->AddtoFirstCol = c.addToFirst;
        select(Row(0), c.col);
        Messages messages;
        frame->runMenu(TmultiPriceFr::miAddColumn);
        EXPECT_TRUE(messages.texts.isEmpty());
        EXPECT_EQ(Attrs(*list), c.attrs);
        // Gives the first match, the call side's column, or a negative index in the case where
        // nothing was added.
        const int added = list->indexOf("17");
        if (added >= 0) {
            EXPECT_TRUE(list->getColInfo(added)->CustomColumn);
        }
        EXPECT_EQ(frame->getStrikeColIndex(), list->indexOf("2050"));
        EXPECT_EQ(frame->model()->columnCount(), list->getCount());
        // The case's list is freed at the end of this pass, so the frame must be pointed back at
        // the fixture's list first.
        frame->setColList(columns.get());
    }
}

TEST_F(OptionsList, AChangedColumnChangesItsTwin)
{
    placeBoth();
    ColumnEditorScope editor(17, "Volume");
    select(Row(0), pAsk);
    frame->runMenu(TmultiPriceFr::miChangeColumn);
    EXPECT_EQ(Attrs(*columns), (QList<int>{-1, 1, 17, 3, 50, 2050, -1, 1, 17, 3, 50}));
    // The put's ask was selected, so this call column was changed purely as its twin.
    EXPECT_TRUE(columns->getColInfo(cAsk)->CustomColumn);
    EXPECT_EQ(columns->getColInfo(cAsk)->showLabel, "Volume");
    // The symbol column's attribute is not offered.
    select(Row(0), cSym);
    frame->runMenu(TmultiPriceFr::miChangeColumn);
    // The editor still opens for the symbol column, but with the attribute locked.
    EXPECT_FALSE(editor.attrEnabled);
}

TEST_F(OptionsList, MovesStayOnASideAndMirrorWithSequenceCol)
{
    struct Case {
        const char *name;
        bool sequence;
        int from, to;
        QList<int> attrs;
    };
    // The moved column takes the target's index and those between close up. Put tick to put bid is
    // 10 to 7, offset 4 to 1, so with sequenceCol the call side moves its own offset 4 to 1.
    // Without it the other side keeps its order.
    const Case cases[] = {
        {"call, mirrored", true, cBid, cLast, {-1, 2, 3, 1, 50, 2050, -1, 2, 3, 1, 50}},
        {"put, mirrored", true, pTick, pBid, {-1, 50, 1, 2, 3, 2050, -1, 50, 1, 2, 3}},
        {"call only", false, cBid, cLast, {-1, 2, 3, 1, 50, 2050, -1, 1, 2, 3, 50}},
        {"across the strike: nothing", true, cBid, pAsk, {-1, 1, 2, 3, 50, 2050, -1, 1, 2, 3, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto list = ChainColumns();
        frame->setColList(list.get());
        frame->sequenceCol = c.sequence;
        int moved = 0;
        QObject host;
        frame->OnColMoved.Set(&host, [&](QObject *) { ++moved; });
        frame->moveColumn(c.from, c.to);
        EXPECT_EQ(Attrs(*list), c.attrs);
        // The event fires once even for the move across the strike, which changed nothing, so a
        // handler cannot take it as proof of a new order.
        EXPECT_EQ(moved, 1);
        frame->setColList(columns.get());
    }
    // With MoveFirstCol the strike column stays where it is and a drop on
    // it lands right of it.
    auto list = ChainColumns();
    frame->setColList(list.get());
    frame->MoveFirstCol = true;
    frame->sequenceCol = false;
    frame->moveColumn(cStrike, pAsk);
    EXPECT_EQ(Attrs(*list), (QList<int>{-1, 1, 2, 3, 50, 2050, -1, 1, 2, 3, 50}));
    // The ask goes from 8 to 6, just after the strike at 5. With sequenceCol off the call side
    // keeps its ask in place.
    frame->moveColumn(pAsk, cStrike);
    EXPECT_EQ(Attrs(*list), (QList<int>{-1, 1, 2, 3, 50, 2050, 2, -1, 1, 3, 50}));
    frame->setColList(columns.get());
}

TEST_F(OptionsList, PopupEntriesByProductType)
{
    QObject host;
    // All four entries get a handler and are switched on below, so whatever is hidden later is
    // hidden because of the row's symbol or type.
    for (TShowEvent *e : {&frame->OnMenuShowPriceDepth, &frame->OnMenuShowTick, &frame->OnMenuShowOrderDepth,
                          &frame->OnMenuShowOptCalculator})
        e->Set(&host, [](QObject *, QString) {});
    frame->SetPriceDepthMenu(true);
    frame->SetTickMenu(true);
    frame->SetOrderDepthMenu(true);
    frame->SetOptionCalculatorMenu(true);
    struct Case {
        const char *name;
        QByteArray symbol;
        QByteArray type; // empty: no image
        bool depth, tick, orderDepth, calculator;
    };
    // The two option rows both send type 2 and differ in their symbols; the one with a slash loses
    // the calculator. A row without an image offers price depth only, like a stock.
    const Case cases[] = {
        {"stock", "00005", "1", true, false, false, false},
        {"option", "HSI100C6", "2", true, true, true, true},
        {"spread option", "HSI100C6/HSI200C6", "2", true, true, true, false},
        {"futures", "HSIF6", "3", true, true, true, false},
        {"no data", "HSI500C6", "", true, false, false, false},
    };
    auto visible = [&](TmultiPriceFr::MenuItem m) { return frame->menuAction(m)->isVisible(); };
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString symbol = QString::fromLatin1(c.symbol);
        frame->setOptionsSymbol(row, true, symbol);
        if (!c.type.isEmpty())
            Send(symbol, "image|" + c.symbol + "|28|C|0|" + c.symbol + "|22|" + c.type + "|", 22,
                 QString::fromLatin1(c.type));
        select(Row(row), cBid);
        // Visibility is worked out here from the current cell, so the selection has to be made
        // first.
        frame->preparePopup();
        EXPECT_EQ(visible(TmultiPriceFr::miPriceDepth), c.depth);
        EXPECT_EQ(visible(TmultiPriceFr::miTick), c.tick);
        EXPECT_EQ(visible(TmultiPriceFr::miOrderDepth), c.orderDepth);
        EXPECT_EQ(visible(TmultiPriceFr::miOptionCalculator), c.calculator);
        ++row;
    }
    // Above the strike rows nothing of the symbol's entries shows.
    select(1, cBid);
    frame->preparePopup();
    EXPECT_FALSE(visible(TmultiPriceFr::miPriceDepth));
    EXPECT_FALSE(visible(TmultiPriceFr::miTick));
}

TEST_F(OptionsList, MenuCommandsHandTheSelectedSymbolOn)
{
    placeBoth();
    QObject host;
    QStringList shown;
    frame->OnMenuShowPriceDepth.Set(&host, [&](QObject *, QString s) { shown << "depth " + s; });
    frame->OnMenuShowTick.Set(&host, [&](QObject *, QString s) { shown << "tick " + s; });
    frame->OnMenuShowPriceAlert.Set(&host, [&](QObject *, QString s) { shown << "alert " + s; });
    select(Row(0), pBid);
    frame->runMenu(TmultiPriceFr::miPriceDepth);
    select(Row(0), cLast);
    frame->runMenu(TmultiPriceFr::miTick);
    // The alert command uses the cell still selected from the tick command, hence the call's
    // symbol again.
    frame->IsNewPriceAlertModel = true;
    frame->runMenu(TmultiPriceFr::miPriceAlert);
    EXPECT_EQ(shown, (QStringList{"depth HSI100O6", "tick HSI100C6", "alert HSI100C6"}));
}

TEST_F(OptionsList, PressesSelectAndDoubleClicksOnPricesSwitchToOrders)
{
    placeBoth();
    QObject host;
    QStringList selected;
    defaultSelection().AddOnSelect("options test", &host, [&](TsubItem *item, int attr, bool order) {
        selected << QStringLiteral("%1 %2 %3").arg(item->Key()).arg(attr).arg(int(order));
    });
    int switches = 0;
    frame->OnOrderSwitch.Set(&host, [&](bool on) { switches += on ? 1 : 0; });
    // A press on grid row 1 reports this item. It is a local that the frame merely points to, so
    // the pointer is cleared at the end of the test.
    TsubItem underlying;
    underlying.SetKey("HSIF6");
    frame->underlyingItem = &underlying;
    frame->mouseDownOnCell(Row(0), cBid, false);
    frame->mouseDownOnCell(Row(0), pSym, false);
    frame->mouseDownOnCell(1, cLast, false);
    frame->mouseDownOnCell(Row(0), pAsk, true);
    frame->mouseDownOnCell(Row(0), cLast, true);
    // Five presses give six entries. The symbol column's attribute -1 is reported as 0. The double
    // click on the ask reports twice, first plain and then as an order, while the one on the last
    // price reports once and does not switch to orders.
    EXPECT_EQ(selected, (QStringList{"HSI100C6 1 0", "HSI100O6 0 0", "HSIF6 3 0", "HSI100O6 2 0", "HSI100O6 2 1",
                                     "HSI100C6 3 0"}));
    EXPECT_EQ(switches, 1);
    // With the copy mode a single press selects nothing.
    selected.clear();
    frame->SetVelmoraCopy(true);
    frame->mouseDownOnCell(Row(0), cBid, false);
    EXPECT_TRUE(selected.isEmpty());
    // The handler writes to this test's local list, so it must be removed before that list goes
    // out of scope.
    defaultSelection().DeleteOwner(&host);
    frame->underlyingItem = nullptr;
}

TEST_F(OptionsList, ReachedAlertsPromptWithTheirTexts)
{
    QTemporaryDir dir;
    // Settings and alerts go to a temporary folder, so the test neither reads nor changes a user's
    // files. The folder is declared first and so outlives the form.
    TAlert_Form form(nullptr, dir.filePath("tolv.ini"), dir.filePath("alert.alt"));
    form.editSymbol("HSI100C6");
    form.alertOf("HSI100C6")->high = 10.5;
    form.alertOf("HSI100C6")->low = 9.5;
    // The radio button is found by its object name; findChild returns null if that name changes,
    // and the call would then crash.
    form.findChild<QRadioButton *>("promptRadio")->setChecked(true);
    frame->setOptionsSymbol(0, true, "HSI100C6");
    Messages messages;
    Send("HSI100C6", "image|HSI100C6|28|C|3|10.0|", 3, "10.0");
    Send("HSI100C6", "update|HSI100C6|3|10.8|", 3, "10.8");
    Send("HSI100C6", "update|HSI100C6|3|9.2|", 3, "9.2");
    // The first price, 10.0, lies between the limits 9.5 and 10.5 and raises nothing. The texts
    // quote the price that crossed, 10.8 or 9.2, not the limit.
    EXPECT_EQ(messages.texts, (QStringList{"HSI100C6 is up to 10.8", "HSI100C6 is down to 9.2"}));
}

TEST_F(OptionsList, ADestroyedListTakesItsCallbacksBack)
{
    placeBoth();
    TsubItem *call = mgr->symbolOf("HSI100C6");
    frame.reset();
    EXPECT_EQ(call->CallbackCount(), 0);
    // The item outlives the list, so the update still reaches it. A callback left behind would run
    // into the destroyed frame here.
    server.Send("update|HSI100C6|1|12|");
    Pump(100);
}

// A suite name of its own lets a test filter run or skip the screenshots apart from the other
// tests.
class OptionsListScreens : public OptionsList
{};

TEST_F(OptionsListScreens, AChainOfThreeStrikes)
{
    frame->UpColor = platform::RGB(0, 160, 0);
    frame->DownColor = platform::clRed;
    frame->MonthStrikeBGColor = platform::RGB(184, 200, 255);
    frame->setBidColumnColor(platform::RGB(0, 0, 180));
    frame->setAskColumnColor(platform::RGB(180, 0, 0));
    const char *strikes[] = {"24000", "24200", "24400"};
    // Calls get cheaper and puts dearer as the strike rises: at i = 1 the call's bid, ask and last
    // are 330, 335 and 332, the put's 275, 279 and 276. Only the calls carry volatility, so the
    // picture shows both forms of price text.
    for (int i = 0; i < 3; ++i) {
        const QByteArray call = QByteArray("HSI") + strikes[i] + "A6";
        const QByteArray put = QByteArray("HSI") + strikes[i] + "M6";
        frame->setOptionsSymbol(i, true, call);
        frame->setOptionsSymbol(i, false, put);
        Send(call, "image|" + call + "|28|C|27|" + strikes[i] + "|1|" + QByteArray::number(420 - 90 * i) + "|2|" +
                       QByteArray::number(425 - 90 * i) + "|3|" + QByteArray::number(422 - 90 * i) + "|173|22.1|174|22.6|",
             1, QString::number(420 - 90 * i));
        Send(put, "image|" + put + "|28|P|27|" + strikes[i] + "|1|" + QByteArray::number(180 + 95 * i) + "|2|" +
                      QByteArray::number(184 + 95 * i) + "|3|" + QByteArray::number(181 + 95 * i) + "|",
             1, QString::number(180 + 95 * i));
    }
    // The middle call's last price rises from 332 to 340, which puts an up arrow and the up colour
    // into the picture.
    Send("HSI24200A6", "update|HSI24200A6|3|340|", 3, "340");
    frame->setCellText(1, cStrike, "HSIF6");
    // Called after the last texts are in, so the widths can take them into account.
    frame->resizeColumns();
    frame->resize(900, 140);
    frame->show();
    // Lets the shown window process its pending events before it is grabbed.
    Pump(50);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(frame->grab().save(dir + "/optionsprice.png"));
}

} // namespace
