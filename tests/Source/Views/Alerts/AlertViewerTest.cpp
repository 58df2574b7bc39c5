// The alert list: the cells of an alert in each state, the history of
// firings, the menu's commands and warnings, batched repaints and the file
// written when it closes.
#include "tests/Source/Views/Alerts/AlertViewSite.h"

#include "Source/Views/User/TSetAlertGrids.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>

#include <functional>

using namespace alertviewtest;

namespace {

// Puts alerts into the model, moves prices and the test clock, and reads the results back as text
// from the list's two grids. Adding an alert can fire it at once if the feed already holds a price
// past its limit, so the order of image, add and update decides what each test sees. New alerts
// and new firings go in at the top, which puts the first of two alerts in row 1. The helper here
// builds a running bid alert with an upper limit and no time window.
TPriceAlertObj PriceAlert(const QString &symbol, double above)
{
    TPriceAlertObj a;
    a.Type = TPriceAlertObj::tyPrice;
    a.Symbol = symbol;
    a.Side = 1;
    a.IsCheckAbvPrc = true;
    a.AbovePrice = above;
    a.Action = TPriceAlertObj::atPopUpMsg;
    a.IsMonitor = true;
    return a;
}

class AlertViewer : public AlertViewTest
{
protected:
    QStringList Row(const QAbstractItemModel *grid, int row) const
    {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << grid->index(row, c).data().toString();
        return cells;
    }
    QStringList Titles(const QAbstractItemModel *grid) const
    {
        QStringList out;
        for (int c = 0; c < grid->columnCount(); ++c)
            out << grid->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return out;
    }
    void Select(TRv7SetAlertViewerFrame &v, int row)
    {
        // Cleared first, because a row of -1 stands for no selection at all.
        v.RecordGrid()->selectionModel()->clearSelection();
        if (row >= 0)
            v.RecordGrid()->selectRow(row);
    }
    void Menu(TRv7SetAlertViewerFrame &v, const QString &item)
    {
        // Runs the first entry with this text. A text that is not in the menu fails the test, so a
        // renamed entry cannot pass unnoticed.
        for (QAction *action : v.PopupMenu()->actions())
            if (action->text() == item) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no menu item " << item.toStdString();
    }
};

TEST_F(AlertViewer, ConditionTextsOfEachType)
{
    TPriceAlertObj price = PriceAlert("700", 10);
    price.IsCheckBlwPrc = true;
    price.BelowPrice = 9;
    // Shows the number format: 1234.567 becomes "1,234.57", grouped by thousands and rounded to
    // two decimals.
    TPriceAlertObj ask = PriceAlert("700", 1234.567);
    ask.Side = 2;
    TPriceAlertObj risk;
    risk.Type = TPriceAlertObj::tyRisk;
    risk.IsCheckAbvRisk = true;
    // Risk ratios are fractions in the alert and percentages in the text, so 0.85 reads "85%"; the
    // other limits are shown as they are.
    risk.AboveRisk = 0.85;
    risk.IsCheckBlwEquity = true;
    risk.BelowEquity = 1000;
    // A copy, so it keeps the two limits set above and adds four more. Its text lists them in a
    // fixed order, with both risk ratios first.
    TPriceAlertObj everyRisk = risk;
    everyRisk.IsCheckBlwRisk = everyRisk.IsCheckAbvPL = everyRisk.IsCheckBlwMMargin = everyRisk.IsCheckAbvCash = true;
    everyRisk.BelowRisk = 0.5;
    everyRisk.AbovePL = -20;
    everyRisk.BelowMMargin = 3;
    everyRisk.AboveCash = 7;
    TPriceAlertObj position;
    position.Type = TPriceAlertObj::tyPosition;
    position.IsCheckOrderAlert = true;
    position.IsCheckPositionAlert = true;
    position.IsCheckLongPosition = true;
    position.LongPosition = 5;
    TPriceAlertObj quantities = position;
    // Without the order alert the text loses "Place Order" and starts with the quantities.
    quantities.IsCheckOrderAlert = false;
    quantities.IsCheckShortPosition = quantities.IsCheckNetPosition = true;
    quantities.ShortPosition = 1200;
    quantities.NetPosition = 3;
    TPriceAlertObj orderOnly = position;
    // The long limit of 5 stays ticked, but with the position alert off it is left out of the
    // text.
    orderOnly.IsCheckPositionAlert = false;
    const struct {
        // References to the locals above, which therefore have to outlive this table.
        const TPriceAlertObj &alert;
        const char *text;
    } cases[] = {
        {price, "Bid>=10|<=9"},
        {ask, "Ask>=1,234.57"},
        {risk, "Risk ratio >=85%|Net equity <=1,000"},
        {everyRisk, "Risk ratio >=85%|Risk ratio <=50%|Net equity <=1,000|Total PL >=-20|Maintenance margin <=3|"
                    "Cash in/out >=7"},
        {position, "Place Order|Long>=5"},
        {quantities, "Long>=5|Short>=1,200|Net>=3"},
        {orderOnly, "Place Order"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(setalert::GetRecordCondition(c.alert), c.text);
}

TEST_F(AlertViewer, AnAlertsCellsFollowItsState)
{
    TRv7SetAlertViewerFrame &v = OpenList();
    EXPECT_EQ(Titles(v.Records()), (QStringList{"Alert No.", "Type", "Object", "Condition", "Function", "Duration",
                                                "Status", "Last Trigger"}));
    EXPECT_EQ(Titles(v.Triggers()), (QStringList{"Alert No.", "Type", "Condition", "Value", "Trigger Time"}));
    EXPECT_EQ(v.RecordGrid()->columnWidth(3), 100);
    // The bid of 380 is below the limit of 381, so the first alert runs without firing and its
    // last trigger stays empty.
    Image("700", "1|380|2|380.4|");
    TPriceAlertObj a = PriceAlert("700", 381);
    a.Begin = At(9, 0);
    a.End = At(16, 0);
    const QString first = Add(a);
    TPriceAlertObj risk;
    // Neither monitoring nor a time window is set, which is why this row reads "Stop" with an
    // empty duration, and its condition is empty because no limit is ticked.
    risk.Type = TPriceAlertObj::tyRisk;
    risk.Account = "A1";
    risk.Action = TPriceAlertObj::atPopupNSound;
    const QString second = Add(risk);

    ASSERT_EQ(v.Records()->rowCount(), 2);
    EXPECT_EQ(Row(v.Records(), 0), (QStringList{second, "Risk Alert", "A1", "", "Popup and Sound Alert", "", "Stop", ""}));
    EXPECT_EQ(Row(v.Records(), 1), (QStringList{first, "Price Alert", "700", "Bid>=381", "Popup Message",
                                                "09:00:00-16:00:00", "Running", ""}));
    // The steps build on each other. The status depends on whether the alert runs and whether the
    // clock lies within 09:00 to 16:00, and being outside wins: at 17:00 the alert reads "Expired"
    // both stopped and running. Back at 10:00 it reads "Running" because the third step had
    // started it.
    const struct {
        const char *step;
        std::function<void()> act;
        const char *status;
    } steps[] = {
        {"stopped", [&] { model->HandleStopAlert(*model->GetRecordByID(first)); }, "Stop"},
        {"stopped and outside its window",
         [&] {
             // The clock is only a variable of the test; CheckExpired makes the model compare it
             // with the windows.
             now = At(17, 0);
             model->CheckExpired();
         },
         "Expired"},
        {"running and outside its window", [&] { model->HandleRunAlert(*model->GetRecordByID(first)); }, "Expired"},
        {"running inside its window",
         [&] {
             now = At(10, 0);
             model->CheckExpired();
         },
         "Running"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        // Row 1 is the price alert, as the risk alert was added after it.
        EXPECT_EQ(v.Records()->index(1, 6).data().toString(), s.status);
    }
}

TEST_F(AlertViewer, AFiringAddsAHistoryRowAndItsLastTrigger)
{
    Image("700", "1|380|2|380.4|");
    // Fires as it is added, before any list exists, which gives the list a past firing to show
    // when it opens.
    const QString old = Add(PriceAlert("700", 370));
    ASSERT_EQ(model->TriggerCount(), 1) << "380 is above 370 at its start";
    TRv7SetAlertViewerFrame &v = OpenList();
    ASSERT_EQ(v.Triggers()->rowCount(), 1) << "the list shows the earlier firings";
    const QString id = Add(PriceAlert("700", 381));
    // At 380 the new alert has not reached 381 yet.
    EXPECT_TRUE(v.Records()->index(0, 7).data().toString().isEmpty());
    now = At(10, 30, 15);
    Update("700", "1|381.2|");
    // Just one row is added: the older alert, already past its 370, does not fire again on this
    // update.
    ASSERT_EQ(v.Triggers()->rowCount(), 2);
    EXPECT_EQ(Row(v.Triggers(), 0), (QStringList{id, "Price Alert", "Bid>=381", "Bid:381.2", "10:30:15"}));
    EXPECT_EQ(v.Records()->index(0, 7).data().toString(), "10:30:15");
    EXPECT_EQ(Row(v.Triggers(), 1).first(), old);

    // A deleted alert's firings keep their number, value and time.
    Select(v, 0);
    // Row 0 is the newer alert, the one that has just fired.
    Menu(v, "Delete");
    EXPECT_TRUE(boxes.isEmpty()) << "no confirmation";
    ASSERT_EQ(v.Records()->rowCount(), 1);
    // Type and condition go blank because they can no longer be had from the deleted alert.
    EXPECT_EQ(Row(v.Triggers(), 0), (QStringList{id, "", "", "Bid:381.2", "10:30:15"}));
}

TEST_F(AlertViewer, TheMenusCommands)
{
    TRv7SetAlertViewerFrame &v = OpenList();
    QStringList items;
    for (QAction *action : v.PopupMenu()->actions())
        if (!action->isSeparator())
            items << action->text();
    EXPECT_EQ(items, (QStringList{"Add", "Delete", "Change", "Run", "Stop", "Run All", "Stop All"}));
    Menu(v, "Add");
    // The list does not open the editor itself; it asks for the function "Set Alert" by name with
    // one parameter.
    EXPECT_EQ(opened, QStringList{"Set Alert Type=Add"});
    opened.clear();

    TPriceAlertObj a = PriceAlert("700", 381);
    // The test clock starts at 12:00, inside this window, so the alert counts as running until the
    // clock is moved.
    a.Begin = At(9, 0);
    a.End = At(16, 0);
    const QString first = Add(a);
    const QString second = Add(PriceAlert("5", 50));
    // Each step starts from the state the one before it left. Row 1 is the alert numbered 1 and
    // row 0 the one numbered 2. A refused change shows a message and opens nothing, while an
    // accepted one passes the alert's number as the change key.
    const struct {
        const char *step;
        int row;
        const char *item;
        const char *box;
        const char *opens;
        const char *statuses; // row 0, row 1
    } steps[] = {
        {"change without a row", -1, "Change", "Please select a record to change", "", "Running,Running"},
        {"change a running alert", 1, "Change", "Please stop alert first before change", "", "Running,Running"},
        {"stop", 1, "Stop", "", "", "Running,Stop"},
        {"change a stopped alert", 1, "Change", "", "Set Alert ChangeKey=1", "Running,Stop"},
        {"run", 1, "Run", "", "", "Running,Running"},
        {"stop all", -1, "Stop All", "", "", "Stop,Stop"},
        {"run all", -1, "Run All", "", "", "Running,Running"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        // Both records are emptied so that a step is judged only by its own message and its own
        // opened function.
        boxes.clear();
        opened.clear();
        Select(v, s.row);
        Menu(v, s.item);
        EXPECT_EQ(boxes.join(""), s.box);
        EXPECT_EQ(opened.join(""), s.opens);
        EXPECT_EQ(v.Records()->index(0, 6).data().toString() + "," + v.Records()->index(1, 6).data().toString(),
                  s.statuses);
    }
    // Outside its window a running alert evaluates nothing: it may change.
    now = At(17, 0);
    // 17:00 is past the end at 16:00, so the alert expires without having been stopped.
    model->CheckExpired();
    Select(v, 1);
    opened.clear();
    Menu(v, "Change");
    EXPECT_EQ(opened, QStringList{"Set Alert ChangeKey=" + first});
    // Confirms that numbers are given in the order of adding, which the literal "ChangeKey=1"
    // above relies on.
    EXPECT_EQ(second, "2");
}

TEST_F(AlertViewer, EachGridRepaintsOnceATick)
{
    TRv7SetAlertViewerFrame &v = OpenList();
    // A tick with no repaint held back must leave the grid painting.
    v.RefreshTimerTimer();
    EXPECT_FALSE(v.RecordUpdateOpen());
    EXPECT_TRUE(v.RecordGrid()->updatesEnabled());
    Image("700", "1|380|2|380.4|");
    // Both limits lie below the bid of 380, so each add changes the alert grid and, by firing at
    // once, the history grid too.
    Add(PriceAlert("700", 370));
    Add(PriceAlert("700", 371));
    EXPECT_TRUE(v.RecordUpdateOpen());
    EXPECT_TRUE(v.TriggerUpdateOpen());
    EXPECT_FALSE(v.RecordGrid()->updatesEnabled()) << "painted at the tick, not at each change";
    // One tick ends the hold on both grids, however many changes came in between.
    v.RefreshTimerTimer();
    EXPECT_TRUE(v.RecordGrid()->updatesEnabled());
    EXPECT_TRUE(v.TriggerGrid()->updatesEnabled());
    EXPECT_FALSE(v.RecordUpdateOpen());
    ASSERT_EQ(v.Records()->rowCount(), 2);
    EXPECT_EQ(v.Records()->index(0, 0).data().toString(), "2") << "newest first";
}

// The list is filled as it opens: both grids paint at once, their empty
// part in the grid colour, without waiting for the first refresh tick.
TEST_F(AlertViewer, BothGridsPaintAsTheListOpens)
{
    Image("700", "1|380|2|380.4|");
    // Added and fired before the list opens, so both grids have a row to load.
    Add(PriceAlert("700", 370));
    TRv7SetAlertViewerFrame &v = OpenList();
    EXPECT_FALSE(v.RecordUpdateOpen());
    EXPECT_FALSE(v.TriggerUpdateOpen());
    v.resize(700, 420);
    v.show();
    // Taken without calling the refresh tick; a grid still held back would not have painted its
    // background.
    const QImage picture = v.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    for (QTableView *grid : {v.RecordGrid(), v.TriggerGrid()}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        const QWidget *cells = grid->viewport();
        // A point in the middle of the grid and 3 pixels above its lower edge, well below the
        // single row. It is mapped to the list's own coordinates because the picture is of the
        // whole list.
        const QPoint below = cells->mapTo(&v, QPoint(cells->width() / 2, cells->height() - 3));
        EXPECT_EQ(picture.pixelColor(below).name(), grid->palette().color(QPalette::Base).name());
    }
    ASSERT_EQ(v.Records()->rowCount(), 1);
}

TEST_F(AlertViewer, ClosingWritesTheAlertFile)
{
    TRv7SetAlertViewerFrame &v = OpenList();
    const QString file = model->FileName();
    // The folder is new for each test, so a file found later must come from the close.
    ASSERT_FALSE(QFile::exists(file));
    v.ProcessCloseEvent(nullptr);
    EXPECT_TRUE(QFile::exists(file)) << "written even when nothing changed";
    Add(PriceAlert("700", 381));
    // The second close has to replace the file written for the empty list.
    v.ProcessCloseEvent(nullptr);
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The line starts with the alert's number, 1 for the first alert of a new model, followed by
    // its fields.
    EXPECT_TRUE(in.readAll().startsWith("1=Symbol=700,"));
}

TEST_F(AlertViewer, TheListLetsGoOfAModelThatGoes)
{
    TRv7SetAlertViewerFrame &v = OpenList();
    Image("700", "1|380|2|380.4|");
    Add(PriceAlert("700", 370));
    // The row proves there is something to lose, so the zeros at the end mean that the list was
    // emptied.
    ASSERT_EQ(v.Triggers()->rowCount(), 1);
    // The model goes first (as at the program's end).
    TRV7PriceAlertControl::FreeInstance();
    // FreshModel destroys the list held by the fixture before it drops the model. Moving it out
    // keeps it alive, so that it sees its model go.
    auto keep = std::move(list);
    FreshModel();
    // Both grids must be empty now; rows still read from the destroyed model would be reads of
    // freed memory.
    EXPECT_EQ(keep->Records()->rowCount(), 0);
    EXPECT_EQ(keep->Triggers()->rowCount(), 0);
}

} // namespace
