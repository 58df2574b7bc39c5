// The monitor alert dialog: each case acts on the dialog as a user would
// and states the messages shown, the rows left and the monitor's file.
#include "tests/Source/Views/MonitorAlert/MonitorAlertSite.h"

#include "Source/Core/Accounts/TAccount.h"
#include "platform/FormatSettings.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>

using monitortest::Fill;
using monitortest::MonitorAlertTest;
using monitortest::ReadAll;
using monitortest::Write;

namespace {

// Drives the dialog through its own buttons and row editors, then compares what the fixture
// recorded with what is expected. A table of cases shares one parameterised body, which writes the
// monitor's file if the case has one, opens the dialog, runs the action and compares messages,
// rows and file, in that order. Separate fixture tests cover reopening, file picking, resizing,
// the modal window and real focus changes. They all lean on fixture state: told gathers messages,
// picks queues file answers, asked records the file questions and requested holds the size last
// asked for.
const QByteArray kMonitorAlertDialogNetEquityLine =
    "AlertFieldID=1503,\"AlertField=Net equity\",AlertSide=0,FirstLvlValue=0.5,SecondLvlValue=0.25,"
    "ThirdLvlValue=0.1,AlertFieldEnable=1,FirstLvlEnable=1,SecondLvlEnable=1,ThirdLvlEnable=0";

struct DialogCase {
    const char *name;
    // Before the dialog opens: the monitor's file.
    std::optional<QByteArray> fileBefore;
    std::function<void(MonitorAlertTest &, TRv7MonitorAlert &)> act;
    QStringList messages;
    int rows;
    // The monitor's file afterwards (nullopt: not written).
    std::optional<QByteArray> fileAfter;
};

// click() runs the connected handlers before it returns, so a case can check rows and messages on
// the very next line.
void Click(TRv7MonitorAlert &d, const char *button)
{
    d.Button(QString::fromLatin1(button))->click();
}

const DialogCase kCases[] = {
    {"LevelBeforeSide", std::nullopt,
     [](MonitorAlertTest &, TRv7MonitorAlert &d) {
         Click(d, "btnAddAlertField");
         // setText does not move the focus, so the case calls the exit handler itself. Level
         // indexes start at 0, and the new row has no side chosen yet, which is what the message
         // is about.
         d.Rows()[0]->LevelEdit(0)->setText("5");
         d.Rows()[0]->HandleLvlExit(0);
     },
     {"Please choose alert below or above first!"}, 1, std::nullopt},
    {"SecondAboveFirstWhenBelow", std::nullopt,
     [](MonitorAlertTest &, TRv7MonitorAlert &d) {
         Click(d, "btnAddAlertField");
         TRV7MMAlertDetailEditorFrm &row = *d.Rows()[0];
         row.cbbAlertSide()->setCurrentIndex(0);
         row.LevelEdit(0)->setText("50");
         row.HandleLvlExit(0);
         // With side 0 a later level may not lie above an earlier one. 50 passes when its box is
         // left; 60 is then refused, and only the box being left is emptied.
         row.LevelEdit(1)->setText("60");
         row.HandleLvlExit(1);
         EXPECT_EQ(row.LevelEdit(0)->text(), "50");
         EXPECT_EQ(row.LevelEdit(1)->text(), "");
     },
     {"Value is not allow!"}, 1, std::nullopt},
    {"SideChangeEmptiesLevelsOutOfOrder", std::nullopt,
     [](MonitorAlertTest &, TRv7MonitorAlert &d) {
         Click(d, "btnAddAlertField");
         TRV7MMAlertDetailEditorFrm &row = *d.Rows()[0];
         row.cbbAlertSide()->setCurrentIndex(0);
         row.LevelEdit(0)->setText("50");
         // The middle level stays blank, so the order has to be judged between levels 0 and 2. 50
         // then 20 suits side 0 but runs the wrong way for side 1, and all three boxes are emptied
         // without a message.
         row.LevelEdit(2)->setText("20");
         row.cbbAlertSide()->setCurrentIndex(1);
         row.HandleAlertSideChanged();
         for (int i = 0; i < 3; ++i)
             EXPECT_EQ(row.LevelEdit(i)->text(), "") << i;
     },
     {}, 1, std::nullopt},
    {"SameLabelTwice", std::nullopt,
     [](MonitorAlertTest &t, TRv7MonitorAlert &d) {
         Click(d, "btnAddAlertField");
         Click(d, "btnAddAlertField");
         Fill(*d.Rows()[0], "Net equity", 0);
         Fill(*d.Rows()[1], "Net equity", 1);
         // The row being left gives up the duplicate label, while the row that already held it
         // keeps it.
         d.Rows()[1]->HandleAlertFieldExit();
         EXPECT_EQ(d.Rows()[1]->GetAlertField(), "");
         EXPECT_EQ(d.Rows()[0]->GetAlertField(), "Net equity");
         (void)t;
     },
     {"Alert Field is existing"}, 2, std::nullopt},
    {"AddRowAtTheLabelCount", std::nullopt,
     [](MonitorAlertTest &, TRv7MonitorAlert &d) {
         // The limit equals the number of labels the dialog offers, three here, so the fourth
         // click adds nothing and only brings up the message.
         for (int i = 0; i < 4; ++i)
             Click(d, "btnAddAlertField");
     },
     {"Achieve to the max 3 count for alert filed!"}, 3, std::nullopt},
    {"SaveWithNoCondition", std::nullopt,
     [](MonitorAlertTest &, TRv7MonitorAlert &d) {
         // A row with nothing filled in does not count as a condition, so having one row is not
         // enough to save.
         Click(d, "btnAddAlertField");
         Click(d, "BtnSave");
     },
     {"Alert condition is null"}, 1, std::nullopt},
    {"ApplyWithNoRows", std::nullopt, [](MonitorAlertTest &, TRv7MonitorAlert &d) { Click(d, "btnApply"); }, {}, 0,
     QByteArray()},
    {"HiddenColumnLineSurvivesApply", QByteArray("AlertFieldID=5024,AlertSide=0,FirstLvlValue=3\r\n") + kMonitorAlertDialogNetEquityLine + "\r\n",
     [](MonitorAlertTest &, TRv7MonitorAlert &d) {
         // The file has two lines but only one becomes a row. A failed ASSERT leaves just this
         // lambda: it protects the indexing below, and the test body still makes its own
         // comparisons.
         ASSERT_EQ(d.Rows().size(), 1u);
         d.Rows()[0]->cbbAlertSide()->setCurrentIndex(1);
         // Emptied boxes are written as value 0 with enable 0. The third level is never touched
         // here, yet its 0.1 also comes out as 0 because the file had it disabled. The line for
         // 5024 is kept byte for byte but moves behind the visible row.
         d.Rows()[0]->LevelEdit(0)->clear();
         d.Rows()[0]->LevelEdit(1)->clear();
         Click(d, "btnApply");
     },
     {}, 1,
     QByteArray("AlertFieldID=1503,\"AlertField=Net equity\",AlertSide=1,FirstLvlValue=0,SecondLvlValue=0,"
                "ThirdLvlValue=0,AlertFieldEnable=0,FirstLvlEnable=0,SecondLvlEnable=0,ThirdLvlEnable=0\r\n"
                "AlertFieldID=5024,AlertSide=0,FirstLvlValue=3\r\n")},
    {"DeleteCheckedRows", std::nullopt,
     [](MonitorAlertTest &, TRv7MonitorAlert &d) {
         for (int i = 0; i < 3; ++i)
             Click(d, "btnAddAlertField");
         // The label identifies the survivor. Rows 0 and 1 are neighbours and go in one click, so
         // the old row 2 must then be found at index 0.
         Fill(*d.Rows()[2], "Total PL", 0);
         d.Rows()[0]->SetChecked(true);
         d.Rows()[1]->SetChecked(true);
         Click(d, "btnDeleteAlertField");
         EXPECT_EQ(d.Rows()[0]->GetAlertField(), "Total PL");
     },
     {}, 1, std::nullopt},
    {"AllAndClear", std::nullopt,
     [](MonitorAlertTest &, TRv7MonitorAlert &d) {
         Click(d, "btnAddAlertField");
         Click(d, "btnAddAlertField");
         // The row gets contents that differ from those expected after the clear, so a clear that
         // did nothing would fail. Clearing empties the rows and unchecks them but removes none:
         // two remain.
         Fill(*d.Rows()[0], "Total PL", 1);
         d.Rows()[0]->LevelEdit(0)->setText("7");
         d.AllBox()->click();
         EXPECT_TRUE(d.Rows()[0]->GetIsChecked() && d.Rows()[1]->GetIsChecked());
         Click(d, "btnClear");
         EXPECT_FALSE(d.AllBox()->isChecked());
         EXPECT_FALSE(d.Rows()[0]->GetIsChecked());
         EXPECT_EQ(d.Rows()[0]->GetAlertField(), "");
         EXPECT_EQ(d.Rows()[0]->GetAlertSide(), 0);
         EXPECT_EQ(d.Rows()[0]->LevelEdit(0)->text(), "");
     },
     {}, 2, std::nullopt},
};

// Adds the case parameter on top of the shared fixture. The TEST_F tests use the base fixture
// directly and so need no parameter.
class MonitorAlertDialog : public MonitorAlertTest, public ::testing::WithParamInterface<DialogCase>
{
};

} // namespace

TEST_P(MonitorAlertDialog, ActionMessageRowsFile)
{
    const DialogCase &c = GetParam();
    // The file has to exist before Open, because the dialog takes its first rows from it while
    // opening.
    if (c.fileBefore)
        Write(MonitorFile(), *c.fileBefore);
    TRv7MonitorAlert &d = Open();
    c.act(*this, d);
    EXPECT_EQ(told, c.messages);
    EXPECT_EQ(int(d.Rows().size()), c.rows);
    // An empty QByteArray is still a stated result: the file must exist with no content, as after
    // applying no rows. Absence is checked only when the case began without a file; one that began
    // with a file and states none afterwards would get no file check.
    if (c.fileAfter) {
        EXPECT_EQ(ReadAll(MonitorFile()), *c.fileAfter);
    } else if (!c.fileBefore) {
        EXPECT_FALSE(QFile::exists(MonitorFile()));
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(Table, MonitorAlertDialog, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MonitorAlertTest, ApplyColoursTheDecidingCellAndApplyingNothingClearsIt)
{
    TRv7MonitorAlert &d = Open();
    d.Button("btnAddAlertField")->click();
    Fill(Row(0), "Net equity", 0);
    Row(0).LevelEdit(0)->setText("100");
    d.Button("btnApply")->click();
    ASSERT_EQ(monitor.Conditions().Count(), 1);

    TAccount account;
    account.AcctId = "A1";
    // 40 lies under the first threshold of 100 with side 0, so level one decides the cell. The
    // three colours are distinct numbers, so the result 1 also tells which level was picked.
    account.Amount19 = 40; // net equity
    monitor.UpdateRow(account, {});
    const MonitorAlertLevels::TLevelColours colours{1, 2, 3};
    EXPECT_EQ(monitor.CellColour(&account, 1503, false, colours), std::optional<platform::TColor>(1));

    // From here on the test works through dialog, the newly opened one, and no longer through d.
    Open(&monitor.Conditions());
    ASSERT_EQ(dialog->Rows().size(), 1u);
    dialog->Rows()[0]->SetChecked(true);
    dialog->Button("btnDeleteAlertField")->click();
    dialog->Button("btnApply")->click();
    EXPECT_EQ(ReadAll(MonitorFile()), QByteArray());
    // No UpdateRow comes between the apply and this check, so applying an empty set must itself
    // drop the colour worked out earlier.
    EXPECT_EQ(monitor.CellColour(&account, 1503, false, colours), std::nullopt);
}

TEST_F(MonitorAlertTest, SavedAndLoadedFileRoundTripsUnderACommaSeparator)
{
    ZORVAL_UNDER_COMMA_LOCALE();
    platform::FormatSettings comma;
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u'.';
    // The object needs a name: a temporary would end on this line, and the settings have to hold
    // for the whole test. The box then shows 0,5 while the file keeps 0.5, since a comma in the
    // file separates the items of a line.
    platform::ScopedFormatSettings settings(comma);
    const QString picked = docs.filePath("picked.alt");
    // As the dialog writes it: the row's mark is not taken from a file, and
    // a threshold not entered is written as 0.
    const QByteArray line = "AlertFieldID=1503,\"AlertField=Net equity\",AlertSide=0,FirstLvlValue=0.5,"
                            "SecondLvlValue=0.25,ThirdLvlValue=0,AlertFieldEnable=0,FirstLvlEnable=1,"
                            "SecondLvlEnable=1,ThirdLvlEnable=0";
    Write(picked, line + "\r\nAlertFieldID=5024,AlertSide=1\r\n");

    TRv7MonitorAlert &d = Open();
    // The answer must be queued before the click, because the handler asks for a path while
    // click() is still running.
    picks.push_back(picked);
    d.Button("BtnLoad")->click();
    ASSERT_EQ(d.Rows().size(), 1u); // the hidden column's line is left out
    EXPECT_EQ(Row(0).GetAlertField(), "Net equity");
    EXPECT_EQ(Row(0).LevelEdit(0)->text(), "0,5");
    // The file says value 0 with enable 0, which loads as a blank box rather than as a threshold
    // of zero.
    EXPECT_EQ(Row(0).LevelEdit(2)->text(), "");

    const QString saved = docs.filePath("saved.alt");
    picks.push_back(saved);
    d.Button("BtnSave")->click();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[1].save);
    EXPECT_EQ(asked[1].defaultExt, "alt");
    EXPECT_EQ(asked[1].filter, "alt(*.alt)|*.alt");
    // Only the rows shown are saved to a picked file. The line for 5024 is gone, unlike in the
    // monitor's own file, where applying keeps it.
    EXPECT_EQ(ReadAll(saved), line + "\r\n");
    EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
}

TEST_F(MonitorAlertTest, TheFilePrefillsTheFirstOpeningOnly)
{
    Write(MonitorFile(), kMonitorAlertDialogNetEquityLine + "\r\n");
    EXPECT_EQ(Open().Rows().size(), 1u);
    TMMAlertInfo none;
    // An applied empty set is an answer in its own right: the next opening takes it and shows no
    // rows instead of falling back on the line written above.
    monitor.Apply(none);
    EXPECT_EQ(Open(&monitor.Conditions()).Rows().size(), 0u);
}

TEST_F(MonitorAlertTest, HeightFollowsTheRows)
{
    TRv7MonitorAlert &d = Open();
    EXPECT_EQ(d.GetDefaultSize(), QRect(0, 0, 670, 160));
    d.Button("btnAddAlertField")->click();
    // Each row adds 28 to a base of 140, giving 168 for one row and 224 for three. The opening
    // height of 160 does not follow this sum.
    EXPECT_EQ(requested, QRect(0, 0, 670, 28 + 140));
    d.Button("btnAddAlertField")->click();
    d.Button("btnAddAlertField")->click();
    EXPECT_EQ(requested, QRect(0, 0, 670, 3 * 28 + 140));
    EXPECT_EQ(d.GetDefaultSize(), requested);
    for (TRV7MMAlertDetailEditorFrm *row : d.Rows())
        row->SetChecked(true);
    d.Button("btnDeleteAlertField")->click();
    // Deleting every row asks for the height of one row, 168, and not for the opening 160.
    EXPECT_EQ(requested, QRect(0, 0, 670, 28 + 140));
}

TEST_F(MonitorAlertTest, IdentityAndCaptions)
{
    TRv7MonitorAlert &d = Open();
    EXPECT_EQ(d.GetFrameName(), "Margin Mon Alert Setting");
    EXPECT_TRUE(d.GetIsDialog());
    EXPECT_FALSE(d.GetIsSingleInstance());
    EXPECT_EQ(d.GetBorderIcons(), TFrameRv7Base::biSystemMenu);
    EXPECT_EQ(d.GetTitleCaption(), "Margin Alert Level Setting");
    TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "NewCategoryStyle", "Y");
    EXPECT_EQ(TRv7MonitorAlert().GetTitleCaption(), "Margin Alert Setting");
    // The configuration object is shared by the whole process, so the value is put back for later
    // tests. The check above is an EXPECT, so this line still runs if it fails.
    TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "NewCategoryStyle", "");
    EXPECT_EQ(d.AlertFieldList(), (QStringList{"Net equity", "Risk ratio", "Total PL"}));
}

TEST_F(MonitorAlertTest, ExecuteAppliesThroughItsWindow)
{
    TMMAlertInfo applied;
    int calls = 0;
    // Both timers are tied to this object, so one that has not fired when the test ends is dropped
    // with it.
    QObject guard;
    // Execute blocks in its modal loop, so the click has to be scheduled beforehand; it runs once
    // that loop starts handling events.
    QTimer::singleShot(0, &guard, [] {
        if (auto *d = QApplication::activeModalWidget() ? QApplication::activeModalWidget()->findChild<TRv7MonitorAlert *>()
                                                        : nullptr)
            d->Button("btnApply")->click();
    });
    // A second chance, and a bound, should the first tick find no window yet.
    QTimer::singleShot(500, &guard, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    const int result = TRv7MonitorAlert::Execute(nullptr, monitortest::Columns(), monitor, MonitorFile(),
                                                 [&](const TMMAlertInfo &info) {
                                                     applied.CopyFrom(info);
                                                     ++calls;
                                                 });
    EXPECT_EQ(result, platform::mrOk);
    EXPECT_EQ(calls, 1);
}

TEST_F(MonitorAlertTest, LeavingAFieldChecksItOnceTheFocusHasMoved)
{
    TRv7MonitorAlert &d = Open();
    d.Button("btnAddAlertField")->click();
    d.Button("btnAddAlertField")->click();
    d.show();
    d.activateWindow();
    // Focus changes reach the boxes only in an active window, and without them the exit checks
    // would never start.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    TRV7MMAlertDetailEditorFrm &row = Row(0);
    row.cbbAlertSide()->setCurrentIndex(0);
    row.LevelEdit(0)->setFocus();
    row.LevelEdit(0)->setText("50");
    row.LevelEdit(1)->setFocus();
    // As a user types: the check of the field left runs before the next
    // key arrives.
    QCoreApplication::processEvents();
    ASSERT_TRUE(told.isEmpty());
    row.LevelEdit(1)->setText("60");
    row.LevelEdit(2)->setFocus();
    // The check of the field left runs later, from the event loop, so the test waits for the
    // message instead of reading it at once. The refused box is emptied and then gets the focus
    // back.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !told.isEmpty(); }));
    EXPECT_EQ(told, QStringList{"Value is not allow!"});
    EXPECT_EQ(row.LevelEdit(1)->text(), "");
    EXPECT_TRUE(testsupport::WaitUntil([&] { return row.LevelEdit(1)->hasFocus(); }));

    told.clear();
    Fill(row, "Total PL", 0);
    Fill(Row(1), "Total PL", 1);
    // The focus has to enter the label box before it can leave it, and it is the leaving that
    // starts the duplicate check.
    Row(1).cbbAlertField()->setFocus();
    Row(1).LevelEdit(0)->setFocus();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !told.isEmpty(); }));
    EXPECT_EQ(told, QStringList{"Alert Field is existing"});
    EXPECT_EQ(Row(1).GetAlertField(), "");
}

TEST_F(MonitorAlertTest, ThresholdsOfWholeMembersAreKeptWhole)
{
    TRv7MonitorAlert &d = Open();
    d.Button("btnAddAlertField")->click();
    TMMAlertDetailRecord r;
    r.AlertFieldID = 1503;
    r.AlertField = "Net equity";
    r.AlertSide = 0;
    r.FirstLvlEnable = true;
    // 5e9 and -2.5e9 both lie outside the range of a 32-bit integer, so a narrowing step on the
    // way to the box or back would change them. They also fall from first to third, as side 0
    // demands.
    r.FirstLvlValue = 5e9;
    r.ThirdLvlEnable = true;
    r.ThirdLvlValue = -2.5e9;
    Row(0).SetAlertDetailInfo(r);
    EXPECT_EQ(Row(0).LevelEdit(0)->text(), "5,000,000,000");
    // Reads the rows back without applying. The text with its thousands separators must give 5e9
    // again, and the blank second box must come back as not enabled.
    d.CollectAlertInfo();
    ASSERT_EQ(d.AlertInfo().Count(), 1);
    EXPECT_EQ(d.AlertInfo().At(0)->FirstLvlValue, 5e9);
    EXPECT_EQ(d.AlertInfo().At(0)->ThirdLvlValue, -2.5e9);
    EXPECT_FALSE(d.AlertInfo().At(0)->SecondLvlEnable);
}
