// The position monitor: its columns, rows and values, the layout, the
// account checks, the held reprint, the column chooser, search, export and
// the quick search dialog.
#include "tests/Source/Views/Account/PositionMonSite.h"
#include "tests/Source/Views/Account/PositionMonProbe.h"

#include "Source/Core/Accounts/TRiskManModel.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/Account/TPositionMonColumns.h"
#include "Source/Views/Orders/TCustomColForm.h"
#include "Source/Views/Orders/TQuickSearch.h"
#include "tests/support/EventLoop.h"
#include "tolvlib/TAttrObject.h"
#include "tests/support/LogCapture.h"
#include "platform/MessageSeam.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QLineEdit>
#include <QTableView>

using positionmontest::PositionMonTest;

namespace {

QStringList Captions(const TcolList &list)
{
    QStringList out;
    for (int i = 0; i < list.getCount(); ++i)
        out << list.getColInfo(i)->showLabel;
    return out;
}

// Attribute numbers identify columns whatever language their captions are in.
QList<int> Attrs(const TcolList &list)
{
    QList<int> out;
    for (int i = 0; i < list.getCount(); ++i)
        out << list.getColInfo(i)->attr;
    return out;
}

} // namespace

TEST(PositionMonColumns, KeywordLists)
{
    using namespace PositionMonColumns;
    struct Case {
        const char *keywords;
        bool simplified;
        QList<int> attrs;
    };
    // Keywords match in any case and with blanks around them. An unknown one such as "foo" is
    // dropped, while a repeated one gives a second column. CN_NAME leads to attribute 505 in
    // simplified Chinese and to 36 otherwise.
    const Case cases[] = {
        {"qty,SYMBOL,foo,Qty", false, {1608, 0, 1608}},
        {"CN_NAME", true, {505}},
        {"CN_NAME", false, {36}},
        {" Avg_Long , Bid/Ask,Closing_Date", false, {1611, 1649, 1648}},
    };
    for (const Case &c : cases) {
        TcolList list;
        SetTotalColumnList(c.keywords, c.simplified, list);
        EXPECT_EQ(Attrs(list), c.attrs) << c.keywords;
    }
    TcolList qty;
    SetTotalColumnList("qty,SYMBOL,foo,Qty", false, qty);
    EXPECT_EQ(Captions(qty), (QStringList{"Qty", "Symbol", "Qty"}));

    TcolList defaults;
    // A list holding nothing but blanks and commas names no column, so the default set is used.
    SetTotalColumnList(" , ", false, defaults);
    // Stops the test here on a wrong count, since the lines below read columns by index.
    ASSERT_EQ(defaults.getCount(), 18);
    EXPECT_EQ(Captions(defaults),
              (QStringList{"Symbol", "Name (Chi)", "Name", "Nominal", "Initial Qty", "L/S", "Qty", "Available Qty",
                           "PendingOpenQty", "PendingCloseQty", "OpenQty", "CloseQty", "Today Qty", "LastDay Qty",
                           "Avg Price", "P/L", "PrincipalType", "Exchange"}));
    EXPECT_EQ(defaults.getColInfo(5)->width, 40) << "L/S";
    EXPECT_EQ(defaults.getColInfo(0)->alignment, taLeft);
    EXPECT_EQ(defaults.getColInfo(6)->alignment, taRight);
    EXPECT_EQ(CaptionOfAttr(1611), "Avg Price(Long)");
}

TEST_F(PositionMonTest, ColumnsFollowTheSettingAndLanguage)
{
    AddAccount("ACC1");
    App("FPVColumn", "qty,SYMBOL,foo,Qty");
    Open();
    EXPECT_EQ(Captions(frame->ColList()), (QStringList{"Qty", "Symbol", "Qty"}));
    // Section 1 of the header is entry 1 of the column list: the grid puts no extra column in
    // front.
    EXPECT_EQ(frame->Grid()->model()->headerData(1, Qt::Horizontal).toString(), "Symbol");

    App("FPVColumn", "CN_NAME,Symbol");
    // The columns are chosen when a monitor is opened, so each change of a setting here is
    // followed by a new Open().
    Pref("Language", "3");
    Open();
    EXPECT_EQ(Attrs(frame->ColList()), (QList<int>{505, 0}));
    Pref("Language", "1");
    App("FPVColumn", "");
    Open();
    // An empty setting falls back to the default columns, and with language 1 the second of them
    // is attribute 36 instead of 505.
    EXPECT_EQ(frame->ColList().getCount(), 18);
    EXPECT_EQ(frame->ColList().getColInfo(1)->attr, 36);
}

TEST_F(PositionMonTest, RowsPerSide)
{
    AddAccount("ACC1");
    // Leaves only the built-in markets split, which the list below shows to be four.
    App("NonNetOffMarket", "");
    Price("IF2506", "20|CFFE|23|CNY|504|300|");
    Price("HSIZ6", "20|HKFE|23|HKD|504|50|1|20000|2|20010|");
    // Both positions are held long and short, so the number of rows depends on the market alone.
    AddPosition("ACC1", "IF2506", {0, 0, 2, 1, 0, 0, 4000, 4010});
    AddPosition("ACC1", "HSIZ6", {0, 0, 3, 1, 0, 0, 19900, 20100});
    Open();
    EXPECT_EQ(frame->NonNetOffMarkets(), (QStringList{"CFFE", "SHFE", "DCE", "ZCE"}));
    EXPECT_EQ(Keys(), (QStringList{"HSIZ6_N", "IF2506_L", "IF2506_S"}))
        << "CFFE is always split; HKFE is netted; a symbol's long row before its short row";
    // A netted row leaves quantity and side blank and shows a zero result. Split, the same
    // position would show (20000 - 19900) x 3 x 50 = 15,000 for the long side and (20100 - 20010)
    // x 1 x 50 = 4,500 for the short one.
    EXPECT_EQ(Cell("HSIZ6_N", "Qty"), "");
    EXPECT_EQ(Cell("HSIZ6_N", "Initial_Qty"), "");
    EXPECT_EQ(Cell("HSIZ6_N", "L/S"), "");
    EXPECT_EQ(Cell("HSIZ6_N", "P/L"), "0.00 HKD");
    EXPECT_EQ(Cell("IF2506_L", "L/S"), "Long");
    EXPECT_EQ(Cell("IF2506_S", "L/S"), "Short");
    EXPECT_EQ(Cell("IF2506_S", "Qty"), "1");
    // Row 0 is the netted HSIZ6, so row 1 is the long side of IF2506.
    EXPECT_EQ(frame->RowSide(1), PositionMonValues::sdLong);
    EXPECT_EQ(frame->RowPosition(1)->Symbol, "IF2506");

    // A market named in the setting is split too.
    App("NonNetOffMarket", "HKFE");
    Open();
    EXPECT_EQ(Keys(), (QStringList{"HSIZ6_L", "HSIZ6_S", "IF2506_L", "IF2506_S"}));
}

// A column grows to its widest cell on screen (an amount with its currency
// is not cut), also when the rows were printed while the monitor was
// hidden; a column the user sized keeps the user's width through the prints.
TEST_F(PositionMonTest, ColumnsGrowToTheirCellsButNotOneTheUserSized)
{
    AddAccount("ACC1");
    Price("HSIZ6", "20|HKFE|23|HKD|504|50|1|20000|2|20010|");
    AddPosition("ACC1", "HSIZ6", {0, 0, 3, 1, 0, 0, 19900, 20100});
    // This print happens before show(), which makes it the hidden case.
    Open();
    ASSERT_GT(frame->DataRowCount(), 0);
    QTableView *grid = frame->Grid();
    frame->resize(900, 400);
    frame->show();
    // Lets the events raised by show() run, so that the widths are measured on a laid-out grid.
    QCoreApplication::processEvents();
    // The table's hint is the item view's public one.
    const QAbstractItemView *view = grid;
    int sized = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        EXPECT_GE(grid->columnWidth(c), view->sizeHintForColumn(c)) << c;
        // Takes the first visible column with text in row 0, as an empty cell would not call for
        // more than a narrow width.
        if (sized < 0 && !frame->CellTextAt(0, c).isEmpty())
            sized = c;
    }
    ASSERT_GE(sized, 0);
    // A width set on the grid from outside counts as the user's own.
    grid->setColumnWidth(sized, grid->horizontalHeader()->minimumSectionSize());
    const int narrow = grid->columnWidth(sized);
    // Without this the last check would prove nothing: the column has to be too narrow for its
    // text, so that a print would have a reason to widen it.
    ASSERT_LT(narrow, view->sizeHintForColumn(sized));
    frame->RefreshPortfolio("ACC1");
    EXPECT_EQ(grid->columnWidth(sized), narrow);
}

TEST_F(PositionMonTest, ZeroSidesAndSortKey)
{
    AddAccount("ACC1");
    App("NonNetOffMarket", "SGX");
    // The keys run against the alphabet: B has 2 and A has 9, so B comes first although A sorts
    // before it as text.
    Price("B", "20|SGX|142|2|");
    Price("A", "20|SGX|142|9|");
    Price("C", "20|SGX|142|2|");
    // A's long side has an initial quantity of 5 but nothing left. It is the one side the setting
    // decides about, while C has no figure on either side.
    AddPosition("ACC1", "A", {5, 0, 0, 1, 0, 0, 1, 1});
    AddPosition("ACC1", "B", {0, 0, 1, 0, 0, 0, 1, 1});
    AddPosition("ACC1", "C", {0, 0, 0, 0, 0, 0, 0, 0});
    struct Case {
        const char *display;
        QStringList keys;
    };
    const Case cases[] = {
        {"N", {"B_L", "A_S"}},
        {"", {"B_L", "A_S"}},
        {"Y", {"B_L", "A_L", "A_S"}},
    };
    for (const Case &c : cases) {
        // Read on opening. An empty value acts like "N", and only "Y" brings out A_L.
        Pref("DisplayZeroTotalQty", c.display);
        Open();
        EXPECT_EQ(Keys(), c.keys) << "DisplayZeroTotalQty=" << c.display
                                  << ": sorted by attribute 142 first; an all-zero side is never shown";
    }
}

// A reprint keeps the order of the last one without sorting texts again
// while symbols and sort keys stay; a new symbol or a changed sort key
// ranks the shown positions again, and the order is the one a fresh
// monitor shows.
TEST_F(PositionMonTest, ReprintsKeepTheirOrderUntilASymbolOrSortKeyChanges)
{
    AddAccount("ACC1");
    // Neither the items nor the positions are added in alphabetical order, so the expected order
    // can only come from ranking. All keys are 5, which leaves the decision to the symbol.
    for (const char *symbol : {"D", "B", "C"})
        Price(symbol, QByteArray("20|HKFE|142|5|"));
    for (const char *symbol : {"D", "B", "C"})
        AddPosition("ACC1", symbol, {0, 0, 1, 0, 0, 0, 1, 1});
    // Opening already prints and ranks once. The refresh in the first step is thus a second print,
    // and its count of 1 shows that it did not rank again.
    TRv7PositionMonFrm &monitor = Open();
    // The steps build on one another: each works on the data left by the one before, and the
    // ranking count runs on over all of them.
    struct Step {
        const char *what;
        std::function<void()> change;
        QStringList keys;
        int rankings; // how often the positions were ranked, in all
    };
    const Step steps[] = {
        {"first print", [] {}, {"B_N", "C_N", "D_N"}, 1},
        {"reprint, nothing new", [] {}, {"B_N", "C_N", "D_N"}, 1},
        {"a quantity changes", [&] { Portfolio("ACC1")->getPosData("C")->LongQty = 7; }, {"B_N", "C_N", "D_N"}, 1},
        {"a new symbol", [&] {
             Price("A", "20|HKFE|142|5|");
             AddPosition("ACC1", "A", {0, 0, 1, 0, 0, 0, 1, 1});
         }, {"A_N", "B_N", "C_N", "D_N"}, 2},
        {"a sort key changes", [&] { Price("D", "20|HKFE|142|1|"); }, {"D_N", "A_N", "B_N", "C_N"}, 3},
        {"reprint after it", [] {}, {"D_N", "A_N", "B_N", "C_N"}, 3},
    };
    for (const Step &step : steps) {
        // The changes are written straight into the data and fire nothing, so the refresh below is
        // what makes the monitor see them.
        step.change();
        monitor.RefreshPortfolio("ACC1");
        EXPECT_EQ(Keys(), step.keys) << step.what;
        EXPECT_EQ(TPositionMonProbe::Rankings(monitor), step.rankings) << step.what;
    }
    const QStringList shown = Keys();
    // This replaces the frame, so the reference "monitor" must not be used from here on.
    Open();
    EXPECT_EQ(Keys(), shown) << "a fresh monitor orders the same";
}

TEST_F(PositionMonTest, Values)
{
    AddAccount("ACC1");
    Set("Preference", "defaultprecision", "");
    // Both markets are split, so each position shows the figures of its one held side.
    App("NonNetOffMarket", "SEHK,HKFE");
    App("FPVColumn", "Symbol,L/S,Qty,Initial_Qty,OpenQty,CloseQty,Available_Qty,Closing_Qty,AVG_PRICE,P/L,Base_PL,"
                     "Bid/Ask,Currency,EXCHANGE,Contract_Size,Name,Closing_Date");
    // Set directly and not through Set(), so TearDown() does not know of it and the test clears it
    // at its end.
    TUserConfigMgr::GetInstance()->BaseCurrency = "USD";
    TCurrencyData *hkd = TCurrencyProcessor::GetInstance()->GetCurrencys("HKD");
    // Base results are the result times this ratio: 150 x 0.128 = 19.20 and 10 x 0.128 = 1.28.
    hkd->Ratio = 0.128;
    hkd->RatioState = 1;
    hkd->RatioValid = true;
    Price("700", "20|SEHK|21|TENCENT|23|HKD|504|100|1|10.5|2|10.6|");
    Price("HSIZ6", "20|HKFE|23|HKD|504|10|1|19.4|2|19.5|");
    // Valued at the bid of 10.5, the long side earns (10.5 - 10) x 3 x 100 = 150.
    AddPosition("ACC1", "700", {1, 0, 3, 0, 4, 0, 10.0, 0});
    // Valued at the ask of 19.5, the short side earns (20 - 19.5) x 2 x 10 = 10.
    AddPosition("ACC1", "HSIZ6", {0, 5, 0, 2, 0, 1, 0, 20});
    Open();
    ASSERT_EQ(Keys(), (QStringList{"700_L", "HSIZ6_S"}));
    struct Case {
        const char *key;
        const char *keyword;
        const char *text;
    };
    // The closed quantity is the initial plus the opened less the current one. No order is in play
    // here, so nothing is closing and the whole quantity of 3 is available.
    const Case cases[] = {
        {"700_L", "P/L", "150.00 HKD"},
        {"HSIZ6_S", "P/L", "10.00 HKD"},
        {"700_L", "Base_PL", "19.20 USD"},
        {"HSIZ6_S", "Base_PL", "1.28 USD"},
        {"700_L", "CloseQty", "2"},   // 1 + 4 - 3
        {"HSIZ6_S", "CloseQty", "4"}, // 5 + 1 - 2
        {"700_L", "Bid/Ask", "10.5"},
        {"HSIZ6_S", "Bid/Ask", "19.5"},
        {"700_L", "Available_Qty", "3"},
        {"700_L", "Closing_Qty", "0"},
        {"700_L", "AVG_PRICE", "10"},
        {"700_L", "Currency", "HKD"},
        {"700_L", "EXCHANGE", "SEHK"},
        {"700_L", "Name", "TENCENT"},
        {"700_L", "Contract_Size", "100"},
        {"700_L", "Closing_Date", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Cell(c.key, c.keyword), c.text) << c.key << " " << c.keyword;

    // "Last Day for Open" comes from the risk attributes.
    TRiskManRecord record;
    // The attribute name selects the closing date and the key names the symbol it belongs to, so
    // 700 stays blank below.
    record.AttrName = "ClosingDate";
    record.KeyValue = "HSIZ6";
    record.Value = "20261230";
    TRiskManModel::SetInstance(TRiskManModel::Create<TRiskManModel>());
    // A new monitor is opened now that the model is installed, and the record is fired only after
    // that. The cell is read without a refresh in between.
    Open();
    TRiskManModel::GetInstance()->Notifier().FireChannelizedEvent(TRiskManModel::AttributeUpdateChannel.Name(),
                                                                 &record);
    EXPECT_EQ(Cell("HSIZ6_S", "Closing_Date"), "20261230");
    EXPECT_EQ(Cell("700_L", "Closing_Date"), "");
    // TearDown() would be too late for this: the monitor has to go before the risk model is taken
    // away.
    frame.reset();
    TRiskManModel::SetInstance(nullptr);
    TUserConfigMgr::GetInstance()->BaseCurrency.clear();
}

TEST_F(PositionMonTest, UnknownAccountShowsOneEmptyRow)
{
    // Capturing starts before Open(), because the message is logged while the account is printed.
    testsupport::LogCapture log;
    Open("NOSUCH");
    // The grid's own count has one row more than the empty one, while DataRowCount() counts rows
    // with a position only.
    EXPECT_EQ(frame->GridRowCount(), 2);
    EXPECT_EQ(frame->DataRowCount(), 0);
    EXPECT_EQ(frame->CellText(0, "Symbol"), "");
    EXPECT_TRUE(log.Contains("PositionView print position failed, account NOSUCH does not exits!"));

    // An empty portfolio of a known account: the same empty row, no log line.
    AddAccount("ACC1");
    // Drops the line logged for NOSUCH, which would otherwise satisfy the search below.
    log.Clear();
    Open("ACC1");
    EXPECT_EQ(frame->GridRowCount(), 2);
    EXPECT_FALSE(log.Contains("does not exits"));
}

TEST_F(PositionMonTest, ChangesWithinATickPrintOnce)
{
    AddAccount("ACC1");
    Price("HSIZ6", "20|HKFE|23|HKD|504|50|");
    AddPosition("ACC1", "HSIZ6", {0, 0, 3, 1, 0, 0, 1, 1});
    Open();
    // A hidden monitor does not schedule prints, so it has to be shown for this test.
    frame->show();
    const int printed = TPositionMonProbe::PrintCount(*frame);
    TPortfolioClass *portfolio = Portfolio("ACC1");
    for (int i = 0; i < 1000; ++i)
        TPortfolioList::GetInstance()->FirePortfolioChange(portfolio);
    // A change in another account's portfolio, which is created here for the purpose. It must not
    // add a print either.
    TPortfolioList::GetInstance()->FirePortfolioChange(Portfolio("OTHER"));
    // No event loop has run since the changes were fired, so a higher count would mean that one of
    // them printed directly.
    EXPECT_EQ(TPositionMonProbe::PrintCount(*frame), printed) << "held to the tick";
    ASSERT_TRUE(TPositionMonProbe::PrintPending(*frame));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !TPositionMonProbe::PrintPending(*frame); }, 3000));
    // The thousand changes together cost a single print.
    EXPECT_EQ(TPositionMonProbe::PrintCount(*frame), printed + 1);
}

TEST_F(PositionMonTest, AHiddenMonitorSkipsChangesAndCatchesUpWhenShown)
{
    AddAccount("ACC1");
    Price("HSIZ6", "20|HKFE|23|HKD|504|50|");
    AddPosition("ACC1", "HSIZ6", {0, 0, 3, 1, 0, 0, 1, 1});
    Open();
    const int printed = TPositionMonProbe::PrintCount(*frame);
    // The frame was never shown, so these changes may only leave a mark that something was missed.
    for (int i = 0; i < 10; ++i)
        TPortfolioList::GetInstance()->FirePortfolioChange(Portfolio("ACC1"));
    EXPECT_FALSE(TPositionMonProbe::PrintPending(*frame)) << "no work while hidden";
    frame->show();
    ASSERT_TRUE(TPositionMonProbe::PrintPending(*frame)) << "the missed change is printed once shown";
    // Makes the held print at once, so the test need not wait for the tick. Ten missed changes
    // still add up to one print.
    frame->FlushPrint();
    EXPECT_EQ(TPositionMonProbe::PrintCount(*frame), printed + 1);

    // Shown again with nothing missed: no print.
    frame->hide();
    frame->show();
    EXPECT_FALSE(TPositionMonProbe::PrintPending(*frame));
}

TEST_F(PositionMonTest, ASelectionRecordNamingAnotherAccountFillsTheEdit)
{
    AddAccount("ACC1");
    AddAccount("ACC2");
    Open();
    frame->show();
    const int printed = TPositionMonProbe::PrintCount(*frame);
    TAttrObject record;
    // The monitor takes the account's name from attribute 10 of the record.
    record.setValue(10, QStringLiteral("ACC2"));
    // Only the edit is filled. The account changes when the entry is confirmed, so no print is
    // made or scheduled here.
    frame->ProcessUpdate(&record);
    EXPECT_EQ(frame->AccountEdit()->text(), "ACC2");
    EXPECT_EQ(frame->CurrentAccount(), "ACC1") << "the edit only shows it";
    EXPECT_EQ(TPositionMonProbe::PrintCount(*frame), printed);
    EXPECT_FALSE(TPositionMonProbe::PrintPending(*frame));

    // The current account, an empty one, or a hidden monitor change nothing.
    frame->AccountEdit()->setText("ACC1");
    for (const char *named : {"ACC1", ""}) {
        TAttrObject same;
        same.setValue(10, QString::fromLatin1(named));
        frame->ProcessUpdate(&same);
        EXPECT_EQ(frame->AccountEdit()->text(), "ACC1") << named;
    }
    // The record still names ACC2, which did fill the edit while the monitor was shown, so being
    // hidden is the only difference.
    frame->hide();
    frame->ProcessUpdate(&record);
    EXPECT_EQ(frame->AccountEdit()->text(), "ACC1");
}

TEST_F(PositionMonTest, PricesWithoutDataReprintOnceTheLastArrives)
{
    AddAccount("ACC1");
    App("NonNetOffMarket", "HKFE");
    // Asking for the symbol gives an item without data. Both items exist before Open(), which is
    // where the monitor begins to wait for them.
    TsubItem *a = prices.symbolOf("HSIZ6");
    TsubItem *b = prices.symbolOf("HSIH7");
    AddPosition("ACC1", "HSIZ6", {0, 0, 3, 0, 0, 0, 100, 0});
    AddPosition("ACC1", "HSIH7", {0, 0, 1, 0, 0, 0, 100, 0});
    Open();
    EXPECT_EQ(frame->WaitingItemCount(), 2);
    const int printed = TPositionMonProbe::PrintCount(*frame);
    // Values and state are set before the dispatch, because the dispatch is what tells the monitor
    // to look at the item.
    a->processCommand("image|HSIZ6|20|HKFE|23|HKD|504|50|1|101|");
    a->State = 1;
    a->DispatchData("image");
    // Leaves time for a wrongly scheduled print to show itself before the checks.
    testsupport::Pump(50);
    EXPECT_EQ(frame->WaitingItemCount(), 1);
    EXPECT_FALSE(TPositionMonProbe::PrintPending(*frame)) << "one item still waits";
    b->processCommand("image|HSIH7|20|HKFE|23|HKD|504|50|1|99|");
    b->State = 1;
    b->DispatchData("image");
    // The item is struck off during the dispatch itself. Only the print that follows is held.
    EXPECT_EQ(frame->WaitingItemCount(), 0);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return TPositionMonProbe::PrintCount(*frame) > printed; }, 3000));
    // Runs on after the first print, so that a second one would be counted.
    testsupport::Pump(1200);
    EXPECT_EQ(TPositionMonProbe::PrintCount(*frame), printed + 1);
    // Valued at the bid that came last: (101 - 100) x 3 x 50 = 150.
    EXPECT_EQ(Cell("HSIZ6_L", "P/L"), "150.00 HKD");
    EXPECT_EQ(a->CallbackCount(), 0) << "the monitor no longer listens";
}

TEST_F(PositionMonTest, CloseOrdersChangeTheirRowsInPlace)
{
    AddAccount("ACC1");
    App("NonNetOffMarket", "HKFE");
    App("FPVColumn", "Symbol,L/S,Qty,Available_Qty,Closing_Qty");
    Price("HSIZ6", "20|HKFE|23|HKD|504|50|");
    const TPositionDataClass *p = AddPosition("ACC1", "HSIZ6", {0, 0, 3, 2, 0, 0, 1, 1});
    // The store keeps the orders of the login's member users only.
    static_cast<TiUserProfile *>(TUserProfile::GetInstance())->SetMemberList("alice\r\n");
    // A local store whose address is lent to the singleton. It must be taken out again before the
    // function ends.
    TTOLVOrderList orders;
    TTOLVOrderBaseList::SetInstance(&orders);
    Open();
    // The second argument is the side: 0 is long and 1 is short. Without orders all 3 can be
    // closed.
    EXPECT_EQ(frame->GetAvailCloseQty(*p, 0), 3);
    const int printed = TPositionMonProbe::PrintCount(*frame);
    const int longRow = frame->Model()->RowOfKey("HSIZ6_L");
    ASSERT_GE(longRow, 0);
    // Attached after Open(), so what the first print signalled is not counted.
    QSignalSpy resets(frame->Model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(frame->Model(), &QAbstractItemModel::dataChanged);
    // A working sell that closes 2 of the long side, and orders that do not
    // count: an opening sell, a buy against the short side's other account,
    // a completed close.
    const QByteArray lines[] = {
        "image|6|O1|13|alice|0|HSIZ6|10|ACC1|11|1|4|2|3|100|5|1|12|2|",
        "image|6|O2|13|alice|0|HSIZ6|10|ACC1|11|1|4|5|3|100|5|1|12|1|",
        "image|6|O3|13|alice|0|HSIZ6|10|ACC2|11|0|4|1|3|100|5|1|12|2|",
        "image|6|O4|13|alice|0|HSIZ6|10|ACC1|11|0|4|1|3|100|5|3|12|2|",
    };
    // Only O1 counts. O2 has 1 instead of 2 in field 12 and so opens, O3 names ACC2 in field 10,
    // and O4 has state 3 in field 5, which is completed.
    for (const QByteArray &line : lines)
        orders.ProcessTOLVOrderReceived(TtolvOrder::CreateFromCommand(line));
    ASSERT_EQ(orders.getOrderCount(), 4);
    // O1 takes 2 of the 3 long. The short side keeps its 2, because the buys O3 and O4 do not
    // count against it.
    EXPECT_EQ(frame->GetAvailCloseQty(*p, 0), 1);
    EXPECT_EQ(frame->GetAvailCloseQty(*p, 1), 2);
    // A side other than long or short has nothing to close.
    EXPECT_EQ(frame->GetAvailCloseQty(*p, 2), 0);
    // Only the long row moved: one dataChanged for it, no reset, no print.
    EXPECT_EQ(resets.count(), 0);
    // Four orders came in but just one of them alters a figure on screen. The assertion also
    // guards the access to changes[0] below.
    ASSERT_EQ(changes.count(), 1);
    // The first argument is the top left cell and the second the bottom right one. Both lie in the
    // same row, so no other row was announced.
    EXPECT_EQ(changes[0][0].value<QModelIndex>().row(), longRow);
    EXPECT_EQ(changes[0][1].value<QModelIndex>().row(), longRow);
    EXPECT_FALSE(TPositionMonProbe::PrintPending(*frame)) << "an order changes its rows in place";
    EXPECT_EQ(TPositionMonProbe::PrintCount(*frame), printed);
    EXPECT_EQ(Cell("HSIZ6_L", "Available_Qty"), "1");
    EXPECT_EQ(Cell("HSIZ6_L", "Closing_Qty"), "2");
    EXPECT_EQ(Cell("HSIZ6_S", "Available_Qty"), "2");
    // The close is cancelled: the long row is free again, again in place.
    orders.ProcessTOLVOrderReceived(
        TtolvOrder::CreateFromCommand(QByteArray("image|6|O1|13|alice|0|HSIZ6|10|ACC1|11|1|4|2|3|100|5|4|12|2|")));
    EXPECT_EQ(resets.count(), 0);
    // The spy keeps counting from the start: one change for the close and one for its
    // cancellation.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(Cell("HSIZ6_L", "Available_Qty"), "3");
    // A full print reads the same figures from the store's index.
    orders.ProcessTOLVOrderReceived(
        TtolvOrder::CreateFromCommand(QByteArray("image|6|O1|13|alice|0|HSIZ6|10|ACC1|11|1|4|2|3|100|5|1|12|2|")));
    // O1 is working again, and now the whole grid is rebuilt. It must arrive at the figures the
    // in-place change gave.
    frame->RefreshPortfolio("ACC1");
    EXPECT_EQ(Cell("HSIZ6_L", "Available_Qty"), "1");
    EXPECT_EQ(Cell("HSIZ6_S", "Available_Qty"), "2");
    // The monitor lets go of the store first, then the singleton forgets it, and only then does
    // the local object end.
    frame.reset();
    TTOLVOrderBaseList::SetInstance(nullptr);
}

TEST_F(PositionMonTest, FontsAndLayout)
{
    AddAccount("ACC1");
    Open();
    QFont nine(QStringLiteral("Courier New"));
    nine.setPointSize(9);
    frame->SetPosGridFont(&nine);
    // Row heights follow the fonts: 16 for this one and 14 for the default font, which a null
    // pointer brings back below.
    EXPECT_EQ(frame->DefaultRowHeight(), 16);
    QFont title(QStringLiteral("Arial"));
    title.setPointSize(12);
    frame->setPosGridTitleFont(title);
    EXPECT_EQ(frame->TitleRowHeight(), 21);
    frame->SetPosGridFont(nullptr);
    EXPECT_EQ(frame->GetPosGridFont().family(), "Lucida Console");
    EXPECT_EQ(frame->DefaultRowHeight(), 14);

    App("FPVColumn", "Symbol,L/S,Qty,P/L");
    Open();
    // Open() made a new frame with default fonts, so the font is set again to get into the saved
    // layout.
    frame->SetPosGridFont(&nine);
    // Column 2 is Qty. Its odd width is easy to recognise after loading.
    frame->Grid()->setColumnWidth(2, 123);
    // The layout text is kept as the bytes of its UTF-16 text.
    const QByteArray bytes = frame->GetLayoutData();
    const QString saved = GetString(bytes);
    for (const char *name : {"Font=", "TitleFont=", "ColList=", "ColWidths=", "Colors="})
        EXPECT_TRUE(saved.contains(name)) << name;
    EXPECT_TRUE(saved.contains("PosviewBground")) << saved.toStdString();

    // The second monitor would now start with the default columns, so the four found below can
    // only come from the layout.
    App("FPVColumn", "");
    std::unique_ptr<TRv7PositionMonFrm> other(static_cast<TRv7PositionMonFrm *>(prototype.Clone()));
    other->SetLayoutData(bytes);
    EXPECT_EQ(Attrs(other->ColList()), (QList<int>{0, 1600, 1608, 607}));
    EXPECT_EQ(other->Grid()->columnWidth(2), 123);
    EXPECT_EQ(other->DefaultRowHeight(), 16);
    // Saving what was just loaded gives the same bytes, so nothing is lost or added on the way.
    EXPECT_EQ(other->GetLayoutData(), bytes);

    // Captions are not kept: a layout written in another language shows
    // this language's captions.
    QString foreign = saved;
    // An entry starts with the caption's place, which is written as 0, followed by the attribute
    // number. Putting a caption there imitates a foreign layout.
    foreign.replace("ColList=0:0:1:", "ColList=Code:0:1:");
    // Fails if the replacement found nothing, in which case the next check would pass without
    // testing anything.
    ASSERT_NE(foreign, saved);
    other->SetLayoutData(GetBytes(foreign));
    EXPECT_EQ(Captions(other->ColList()).first(), "Symbol");

    // Widths that do not fit the columns are not applied and are logged.
    testsupport::LogCapture log;
    QString wrong = saved;
    // Puts a fifth width in front of the four, so that the counts differ.
    wrong.insert(wrong.indexOf("ColWidths=") + int(strlen("ColWidths=")), "55,");
    other->SetLayoutData(GetBytes(wrong));
    EXPECT_EQ(log.Count("Position Mon:The count of columns is not the same."), 1) << log.Lines().join("\n").toStdString();

    // Columns the monitor does not know are dropped.
    other->SetLayoutData(GetBytes("\"ColList=Foo:9999:0:80:-1:0:0:1,Symbol:0:1:80:-1:0:0:1,\""));
    EXPECT_EQ(Attrs(other->ColList()), (QList<int>{0}));
}

TEST_F(PositionMonTest, ChooserKeepsSymbolAndSide)
{
    AddAccount("ACC1");
    Open();
    QStringList warnings;
    // Answers every message box while it is in scope, so the test does not stop at a dialog, and
    // keeps the texts.
    platform::ScopedMessageResponder answer([&](platform::MessageRequest &r) {
        warnings << r.text;
        return int(platform::mrOk);
    });
    // The responder stands in for the user and its true accepts the form. The previous one is
    // returned and must be put back, since it is shared by all uses of the form.
    const auto old = TCustomColForm::SetResponder([](TCustomColForm &form) {
        form.SetCustomColumnList("Qty,P/L");
        return true;
    });
    frame->ShowCustomColumnForm();
    TCustomColForm::SetResponder(old);
    EXPECT_EQ(warnings, (QStringList{"Can not miss the Symbol column!", "Can not miss the L/S column!"}));
    // The missing columns are added back at different ends: Symbol in front and L/S behind the
    // chosen ones.
    EXPECT_EQ(frame->ShownHeads(), (QStringList{"Symbol", "Qty", "P/L", "L/S"}));
    EXPECT_EQ(Attrs(frame->ColList()), (QList<int>{0, 1608, 607, 1600}));
    // Column names are found in any case.
    EXPECT_TRUE(frame->HasColumn("symbol"));
    EXPECT_FALSE(frame->HasColumn("Name"));
}

TEST_F(PositionMonTest, SearchSelectsTheSymbolsRows)
{
    AddAccount("ACC1");
    App("NonNetOffMarket", "HKFE");
    Price("HSIZ6", "20|HKFE|");
    Price("00700", "20|HKFE|");
    AddPosition("ACC1", "HSIZ6", {0, 0, 3, 1, 0, 0, 1, 1});
    AddPosition("ACC1", "00700", {0, 0, 3, 0, 0, 0, 1, 1});
    Open();
    frame->setCloseBtnVisible(false);
    // Blanks around the text and its case do not matter, and both sides of the symbol are
    // selected.
    EXPECT_TRUE(frame->HandleSearchSymbol(" hsiz6 "));
    EXPECT_EQ(frame->SelectedKeys(), (QStringList{"HSIZ6_L", "HSIZ6_S"}));
    EXPECT_EQ(frame->SelectedRows().size(), 2u);
    // The whole symbol has to match, so a mere beginning finds nothing. A failed search also
    // clears the earlier selection.
    EXPECT_FALSE(frame->HandleSearchSymbol("HSI"));
    EXPECT_TRUE(frame->SelectedRows().empty());

    // Through the dialog: the text is made a symbol ("700" -> "00700").
    QStringList warnings;
    platform::ScopedMessageResponder answer([&](platform::MessageRequest &r) {
        warnings << r.text;
        return int(platform::mrOk);
    });
    QString caption;
    const auto old = TQuickSearch::SetResponder([&](TQuickSearch &search) {
        caption = search.SearchCaption();
        // Two searches in one dialog. The first becomes "00700" and finds its row, the second
        // finds none, which is why there is one warning only.
        search.Edit()->setText(" 700 ");
        search.Edit1KeyDown(Qt::Key_Return);
        search.Edit()->setText("zz");
        search.Edit1KeyDown(Qt::Key_Return);
    });
    frame->ShowSearchSymbol();
    TQuickSearch::SetResponder(old);
    EXPECT_EQ(caption, "Search Symbol");
    EXPECT_EQ(warnings, QStringList{"No Matching Record."});
    EXPECT_TRUE(frame->SelectedKeys().isEmpty()) << "the last search found nothing";
}

TEST(QuickSearch, GridSearchAndSymbols)
{
    struct Case {
        const char *in;
        const char *out;
    };
    // Up to five digits are filled with zeros on the left after trimming. Text with a letter in it
    // is only put into upper case, so "7a" is not filled up.
    for (const Case &c : {Case{" 5", "00005"}, Case{"1234", "01234"}, Case{"12345", "12345"}, Case{"hsi", "HSI"},
                          Case{"7a", "7A"}})
        EXPECT_EQ(TQuickSearch::Convertsymbol(c.in), c.out) << c.in;

    QStandardItemModel model(4, 2);
    // The 5 appears in row 0 as part of "a5" and in row 2 in the second column, so the search has
    // to look inside texts and in all columns.
    const char *cells[4][2] = {{"a5", "x"}, {"b", "y"}, {"c", "55"}, {"d", "z"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c)
            model.setItem(r, c, new QStandardItem(cells[r][c]));
    QTableView grid;
    grid.setModel(&model);
    // selectedRows() counts rows that are selected in full, so the grid must select by rows.
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    // Returns the first matching row, although both matching rows get selected.
    EXPECT_EQ(TQuickSearch::SearchGrid(grid, "5"), 0);
    EXPECT_EQ(grid.selectionModel()->selectedRows().size(), 2);
    grid.setRowHidden(0, true);
    EXPECT_EQ(TQuickSearch::SearchGrid(grid, " 5 "), 2) << "hidden rows are skipped";
    // Without a match the result is -1 and the old selection is dropped.
    EXPECT_EQ(TQuickSearch::SearchGrid(grid, "zz"), -1);
    EXPECT_TRUE(grid.selectionModel()->selectedRows().isEmpty());
}

TEST_F(PositionMonTest, ExportEscapesEveryText)
{
    // Markup characters in both the account and the symbol, the two texts a test can choose freely
    // here.
    AddAccount("<b>&1");
    App("NonNetOffMarket", "HKFE");
    Price("<i>", "20|HKFE|23|HKD|");
    AddPosition("<b>&1", "<i>", {0, 0, 1, 0, 0, 0, 1, 0});
    Open("<b>&1");
    const QString page = frame->ExportLines().join("\n");
    EXPECT_TRUE(page.contains("&lt;b&gt;&amp;1")) << page.toStdString();
    EXPECT_TRUE(page.contains("&lt;i&gt;"));
    EXPECT_FALSE(page.contains("<i>"));
    // Looks for the start of the raw account name and not for "<b>" alone, which the page could
    // use as a tag of its own.
    EXPECT_FALSE(page.contains("<b>&"));
}

TEST_F(PositionMonTest, AccountEntryAndRights)
{
    AddAccount("ACC1");
    AddAccount("ACC2");
    Open();
    QStringList changes;
    // The listener writes into a local list. The monitor it hangs on is replaced by the second
    // Open(), before that list ends.
    frame->OnAccountChange.Set(static_cast<const void *>(this),
                               [&](QObject *, const QString &account) { changes << account; });
    frame->AccountEdit()->setText("ACC2");
    // Setting the text changes nothing yet. The Return key commits the entry, calls the listener
    // and moves ACC1 to the previous account.
    QTest::keyClick(frame->AccountEdit(), Qt::Key_Return);
    EXPECT_EQ(changes, QStringList{"ACC2"});
    EXPECT_EQ(frame->CurrentAccount(), "ACC2");
    EXPECT_EQ(frame->PrevAccount(), "ACC1");
    frame->LockBox()->click();
    EXPECT_FALSE(frame->AccountEdit()->isEnabled());

    EXPECT_FALSE(frame->CloseAllowed()) << "no session, no right";
    EXPECT_TRUE(frame->CloseButton()->isHidden());
    EXPECT_TRUE(frame->CloseAllButton()->isHidden());
    EXPECT_TRUE(frame->CancelOrderButton()->isHidden()) << "outside the QTX edition";
    EXPECT_FALSE(frame->SummaryPanel()->isHidden());

    // The edition is looked at when a monitor is built, so a new one is opened. It also starts
    // without the lock set above.
    TRv7ApplicationProfile::GetInstance()->CustomView = true;
    Open();
    EXPECT_FALSE(frame->CancelOrderButton()->isHidden());
    EXPECT_TRUE(frame->SummaryPanel()->isHidden());
    EXPECT_TRUE(frame->GetIsVisible());
}

TEST_F(PositionMonTest, Identity)
{
    // The prototype answers these without an account ever being set on it.
    EXPECT_EQ(prototype.GetFrameName(), "Position Mon");
    EXPECT_EQ(prototype.GetFrameCategory(), 7);
    EXPECT_EQ(prototype.GetFrameMenuItemIndex(), 6);
    EXPECT_EQ(prototype.GetDefaultSize(), QRect(0, 0, 880, 400));
    EXPECT_FALSE(prototype.GetIsSingleInstance());
}

TEST_F(PositionMonTest, ZebraRows)
{
    AddAccount("ACC1");
    Pref("ZebraColorMode", "2");
    Open();
    EXPECT_EQ(frame->ZebraColorMode(), 2);
    TPositionMonModel &model = *frame->Model();
    // Three different colours, so each result tells which of them was chosen.
    const platform::TColor alternate = platform::RGB(1, 1, 1), secondary = platform::RGB(2, 2, 2),
                           grid = platform::RGB(3, 3, 3);
    struct Case {
        int mode;
        int row;
        platform::TColor colour;
    };
    // Mode 0 gives even rows the secondary and odd rows the alternate colour. In modes 2 and 3 the
    // grid's colour is used instead, whatever the row.
    for (const Case &c : {Case{0, 0, secondary}, Case{0, 1, alternate}, Case{0, 2, secondary}, Case{1, 1, alternate},
                          Case{2, 0, grid}, Case{2, 1, grid}, Case{3, 1, grid}}) {
        model.SetRowColors(c.mode, alternate, secondary, grid);
        // The account has no positions, so row 2 does not exist in the grid: the colour is worked
        // out from the row number alone.
        EXPECT_EQ(model.RowBackground(c.row).value<QColor>(), platform::ToQColor(c.colour))
            << "mode " << c.mode << " row " << c.row;
    }
    // With all colours zero the model returns an invalid value, which leaves the background to the
    // view.
    model.SetRowColors(0, 0, 0, 0);
    EXPECT_FALSE(model.RowBackground(0).isValid()) << "no scheme colour: the grid's own";
}
