// The announcement history view: its search checks and the query it sends,
// the answers it takes (its own, inside the search), their states, the
// state filter, sorting, the detail pane and the saved layout.
#include "tests/Source/Views/System/AnnouncementSite.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Views/TTolvBtnFactory.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cmath>

using namespace announcementtest;

namespace {

// Gives the ISO date (yyyy-MM-dd) that lies the given number of days from today, so Day(-1) is
// yesterday. It is reckoned from the current date because the ranges set through ByCreate are
// relative to today too. The same bytes go into reply lines and are compared with grid cells.
QByteArray Day(int days)
{
    return QDate::currentDate().addDays(days).toString(Qt::ISODate).toLatin1();
}

} // namespace

// The state is decided at arrival, by whole days.
TEST(AnnouncementHistory, StateTable)
{
    // One row per decision: three inputs of the record, the clock handed in as now, and the state
    // expected. A status of -1 means cancelled; the dates are doubles counted in days.
    struct Case {
        const char *name;
        int status;
        double active;
        double expire;
        double now;
        TAnnouncementRecord::TState state;
    };
    // What counts is full 24-hour spans, not calendar days. Expiry yesterday at 18:00 seen at
    // 09:00 is 15 hours old, zero whole days, so still effective; two days ago at 18:00 is 39
    // hours, one whole day, so expired. On the active side, 23 hours ahead already counts as
    // effective while 47 hours does not. Cancelled outranks both dates, as the last two rows show.
    const Case cases[] = {
        {"expired yesterday 18:00, seen today 09:00", 1, TodayAt(9, 0, -10), TodayAt(18, 0, -1), TodayAt(9),
         TAnnouncementRecord::Effective},
        {"expired two days ago", 1, TodayAt(9, 0, -10), TodayAt(18, 0, -2), TodayAt(9), TAnnouncementRecord::Expired},
        {"active tomorrow 09:00, seen today 10:00", 1, TodayAt(9, 0, 1), TodayAt(9, 0, 9), TodayAt(10),
         TAnnouncementRecord::Effective},
        {"active in two days", 1, TodayAt(9, 0, 2), TodayAt(9, 0, 9), TodayAt(10), TAnnouncementRecord::NotEffective},
        {"cancelled, dates in force", -1, TodayAt(9, 0, -1), TodayAt(9, 0, 9), TodayAt(10),
         TAnnouncementRecord::Cancelled},
        {"cancelled and expired", -1, TodayAt(9, 0, -10), TodayAt(9, 0, -5), TodayAt(10),
         TAnnouncementRecord::Cancelled},
    };
    for (const Case &c : cases) {
        TAnnouncementRecord r;
        r.Status = c.status;
        r.ActiveDate = c.active;
        r.ExpireDate = c.expire;
        EXPECT_EQ(TRv7SystemAnnouncementHistory::DecideState(r, c.now), c.state) << c.name;
    }
}

// Uses the site's prototype view without starting a server, since these properties need no
// connection. The right is taken away only after the first visibility check, so the second answer
// can be put down to the missing entitlement.
TEST(AnnouncementHistory, ViewProperties)
{
    AnnouncementSite s;
    TRv7SystemAnnouncementHistory &view = s.prototype;
    EXPECT_EQ(view.GetFrameName(), "System Announcement");
    EXPECT_EQ(view.GetFrameCategory(), 9);
    EXPECT_EQ(view.GetFrameMenuItemIndex(), 7);
    EXPECT_FALSE(view.GetIsSingleInstance());
    EXPECT_EQ(view.GetDefaultSize(), QRect(0, 0, 900, 300));
    EXPECT_TRUE(view.GetIsVisible());
    s.site.session.ClearEntitlement();
    EXPECT_FALSE(view.GetIsVisible()) << "only with the announcement right";
    QStringList captions;
    for (int i = 0; i < view.Grid()->model()->columnCount(); ++i)
        captions << view.Grid()->model()->headerData(i, Qt::Horizontal).toString();
    // The order matters to the other tests, which address cells by position: 1 is the subject, 2
    // the create date, 5 the state and 6 the publisher.
    EXPECT_EQ(captions, (QStringList{"ID", "Subject", "Create Date", "Active Date", "Expire Date", "Status", "Pulisher"}));
}

// Each column is 100 wide, or wider where its caption would be cut.
TEST(AnnouncementHistory, NoColumnCutsItsCaption)
{
    AnnouncementSite s;
    TRv7SystemAnnouncementHistory &view = s.prototype;
    const QHeaderView *header = view.Grid()->header();
    for (int i = 0; i < view.Grid()->model()->columnCount(); ++i) {
        const QString caption = view.Grid()->model()->headerData(i, Qt::Horizontal).toString();
        EXPECT_GE(header->sectionSize(i), 100) << caption.toStdString();
        // The width is measured with the header's own font, so the demand follows the platform the
        // test runs on. A caption 98 pixels wide needs 104, while one of 80 is covered by the
        // minimum of 100.
        EXPECT_GE(header->sectionSize(i), header->fontMetrics().horizontalAdvance(caption) + 6)
            << caption.toStdString();
    }
}

// The checks of a search, each a warning with nothing sent; the limit of a
// range is the setting's, 30 days without it.
TEST(AnnouncementHistory, SearchChecks)
{
    AnnouncementSite s;
    ASSERT_TRUE(s.Start());
    TRv7SystemAnnouncementHistory &view = s.Open();
    EXPECT_EQ(view.AnnouncementDateRange(), 30);
    // The cases run in order on one view, so whatever a set function leaves in the form is still
    // there for the next case. A new case has to put back any box or date that could raise a
    // different warning first.
    struct Case {
        const char *name;
        std::function<void()> set;
        QString box; // empty: the query goes
    };
    Ui::TRv7SystemAnnouncementHistory &f = view.Form();
    // The limit is the difference between the two dates: from -30 to 0 is 30 and passes, although
    // it touches 31 calendar days, and from -31 to 0 is refused. These two rows pin the boundary
    // from both sides.
    const Case cases[] = {
        {"no date box", [&] { f.chkPublishDate->setChecked(false), f.chkExpireDate->setChecked(false); },
         "You must select one type of date at least"},
        {"a reversed create range", [&] { AnnouncementSite::ByCreate(view, 0, -1); },
         "End time must be greater than start time!"},
        {"30 days", [&] { AnnouncementSite::ByCreate(view, -30, 0); }, {}},
        {"31 days", [&] { AnnouncementSite::ByCreate(view, -31, 0); }, "Date range can not more than 30 days"},
        {"a reversed expire range",
         [&] {
             AnnouncementSite::ByCreate(view, -1, 0);
             f.chkExpireDate->setChecked(true);
             f.dtExpireStart->setDate(QDate::currentDate().addDays(2));
             f.dtExpireEnd->setDate(QDate::currentDate().addDays(1));
         },
         "End time must be greater than start time!"},
        {"a subject with a line break",
         [&] {
             // The case before left a reversed expire range switched on. Unchecking the box takes
             // that range out of the search, so that the subject is what gets refused.
             f.chkExpireDate->setChecked(false);
             // The line break is followed by text shaped like the start of a protocol line. The
             // whole subject is refused, so such text never goes out as a line of its own.
             AnnouncementSite::ByCreate(view, -1, 0, QStringLiteral("a\nITS|x|"));
         },
         "The subject may not hold a line break or any other control character."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        // The list gathers boxes over the life of the site, so it is emptied to let each case be
        // compared with exactly its own.
        s.boxes.clear();
        const int before = s.Queries();
        view.BtnSearchClick();
        if (c.box.isEmpty()) {
            EXPECT_TRUE(s.boxes.isEmpty()) << s.boxes.join('\n').toStdString();
            // The query reaches the server through the event loop, so its arrival is awaited and
            // counted relative to the number before the click.
            EXPECT_TRUE(WaitUntil([&] { return s.Queries() == before + 1; }));
        } else {
            EXPECT_EQ(s.boxes, QStringList{c.box});
            // That nothing was sent cannot be waited for, so the event loop runs a while to give a
            // wrong query the chance to arrive before the count is compared.
            testsupport::Pump(50);
            EXPECT_EQ(s.Queries(), before);
        }
    }
}

// With a limit of 5, a range from -6 to 0 is 6 days long and is refused; the limit also shows up
// in the text of the warning.
TEST(AnnouncementHistory, TheRangeLimitIsASetting)
{
    // Stored before the view is opened, since the view has its limit by the time Open returns.
    TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "AnnouncementDateRange", "5");
    AnnouncementSite s;
    TRv7SystemAnnouncementHistory &view = s.Open();
    // The settings manager is shared by the whole process, so the value is emptied again for the
    // tests that expect 30. The search below still reports 5, which shows that the view keeps the
    // limit it read earlier.
    TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "AnnouncementDateRange", "");
    AnnouncementSite::ByCreate(view, -6, 0);
    view.BtnSearchClick();
    EXPECT_EQ(s.boxes, QStringList{"Date range can not more than 5 days"});
}

// The query line of a create range only: the expire dates go empty, the
// view's id as 74; a subject's "|" travels encoded.
TEST(AnnouncementHistory, TheQueryLine)
{
    AnnouncementSite s;
    ASSERT_TRUE(s.Start());
    TRv7SystemAnnouncementHistory &view = s.Open();
    AnnouncementSite::ByCreate(view, -3, 0, QStringLiteral("Notice"));
    view.BtnSearchClick();
    ASSERT_TRUE(WaitUntil([&] { return s.Queries() == 1; }));
    // After the query's name the line is made of tag and value pairs: 21 the subject, 200 and 201
    // the ends of the create range, 202 and 203 those of the expire range. Empty values keep their
    // place, hence the doubled separators after 202 and 203.
    EXPECT_EQ(s.LastQuery(), "ITS|customquery|457|LoadAnnouncement|21|Notice|200|" + Day(-3) + "|201|" + Day(0) +
                                 "|202||203||13|U77|11|1|74|" + view.ViewId().toLatin1() + '|');
    AnnouncementSite::ByCreate(view, -3, 0, QStringLiteral("a|b"));
    view.BtnSearchClick();
    ASSERT_TRUE(WaitUntil([&] { return s.Queries() == 2; }));
    // A bare "|" would split the subject into two fields and shift every pair behind it; 124 is
    // the character's decimal code. Only the start is compared, as the rest is covered above.
    EXPECT_TRUE(s.LastQuery().startsWith("ITS|customquery|457|LoadAnnouncement|21|a&#124;b|200|")) << s.LastQuery().constData();
}

// Without a trading-server client (DB-Mode) nothing can be sent: it says so.
TEST(AnnouncementHistory, ARefusedQuerySaysSo)
{
    AnnouncementSite s;
    TRv7SystemAnnouncementHistory &view = s.Open();
    // The client is removed after the view is open, so the search itself meets its absence. The
    // range set next is a valid one, which keeps the search checks from warning first.
    orderITS::SetInstance(nullptr);
    AnnouncementSite::ByCreate(view, -3, 0);
    view.BtnSearchClick();
    EXPECT_EQ(s.boxes, QStringList{"The announcements could not be asked for: nothing was sent."});
}

// The demo answers: newest first, each with its state fixed at arrival.
TEST(AnnouncementHistory, ListsTheServersAnswers)
{
    AnnouncementSite s;
    ASSERT_TRUE(s.Start());
    TRv7SystemAnnouncementHistory &view = s.Open();
    AnnouncementSite::ByCreate(view, -20, 0);
    view.BtnSearchClick();
    ASSERT_TRUE(WaitUntil([&] { return view.RowCount() == 5; }));
    // Each new row goes in at the top, so the answer that came last stands in row 0. The row
    // numbers below follow from this: row 3 is A1002 and row 4 is A1001.
    EXPECT_EQ(view.RowIds(), (QStringList{"A1005", "A1004", "A1003", "A1002", "A1001"})) << "new rows first";
    EXPECT_EQ(Column(view, 5), (QStringList{"Effective", "Not effective", "Expired", "Cancelled", "Effective"}));
    EXPECT_EQ(view.CellText(0, 1), QStringLiteral(u"系统维护通知"));
    EXPECT_EQ(view.CellText(3, 1), "Margin rates | futures");
    // The cell shows the date alone, without the time of day.
    EXPECT_EQ(view.CellText(4, 2), QString::fromLatin1(Day(-1)));
    EXPECT_EQ(view.CellText(2, 6), "IT1") << "the publisher's code when it has no name";
    EXPECT_EQ(view.RowRecord(0)->Content, QStringLiteral(u"本周六 09:00 至 12:00 系统维护。\r\n维护期间暂停交易。"));
    // The height is rounded up to whole pixels: a 9 point font gives 15.75 and so 16, a 10 point
    // font 17.5 and so 18.
    EXPECT_EQ(view.Grid()->sizeHintForRow(0), int(std::ceil(view.Font.pointSizeF() * 1.75))) << "row height";
    EXPECT_TRUE(s.boxes.isEmpty());
}

// Two windows searching at once each list only their own answers.
TEST(AnnouncementHistory, TwoViewsEachTheirOwnAnswers)
{
    AnnouncementSite s;
    ASSERT_TRUE(s.Start());
    TRv7SystemAnnouncementHistory &one = s.Open();
    TRv7SystemAnnouncementHistory &two = s.Open();
    EXPECT_NE(one.ViewId(), two.ViewId());
    AnnouncementSite::ByCreate(one, -20, 0, QStringLiteral("gold"));
    AnnouncementSite::ByCreate(two, -20, 0);
    one.BtnSearchClick();
    two.BtnSearchClick();
    // Both searches are in flight together, so this waits for the two final counts at once. The
    // pump after it leaves time for a stray answer to turn up in the wrong window before the rows
    // are compared.
    ASSERT_TRUE(WaitUntil([&] { return one.RowCount() == 1 && two.RowCount() == 5; }));
    testsupport::Pump(100);
    EXPECT_EQ(one.RowIds(), QStringList{"A1004"});
    EXPECT_EQ(two.RowCount(), 5);
}

// Answers are checked against the search again: its own id, the date
// ranges, and a subject either way round, without regard to case.
TEST(AnnouncementHistory, TheSearchFiltersAnswers)
{
    AnnouncementSite s;
    ASSERT_TRUE(s.Start());
    TRv7SystemAnnouncementHistory &view = s.Open();
    // No search is clicked in this test. The lines pushed by Reply are judged by the criteria set
    // here, a create range of the last two days up to today and the subject "Golden".
    AnnouncementSite::ByCreate(view, -2, 0, QStringLiteral("Golden"));
    const QByteArray id = view.ViewId().toLatin1();
    const QByteArray today = Day(0) + " 09:00:00";
    s.Reply("0|B1|21|gold|200|" + today + "|74|" + id + '|');          // the filter holds the subject
    s.Reply("0|B2|21|Golden Week hours|200|" + today + "|74|" + id + '|'); // the subject holds the filter
    s.Reply("0|B3|21|GOLDEN|200|" + today + "|74|" + id + '|');
    s.Reply("0|B4|21|silver|200|" + today + "|74|" + id + '|');
    s.Reply("0|B5|21|gold|200|" + Day(-3) + " 09:00:00|74|" + id + '|'); // before the range
    // The id is this view's own with a digit added, so 4 would become 49. A comparison by prefix
    // would let the line in; only full equality keeps it out.
    s.Reply("0|B6|21|gold|200|" + today + "|74|" + id + "9|");           // another view's
    // A line that must be accepted, sent last. Once B7 is listed, the lines before it have been
    // handled, so a missing row was refused and is not merely late.
    s.Reply("0|B7|21|gold|200|" + today + "|74|" + id + '|');
    ASSERT_TRUE(WaitUntil([&] { return view.RowIds().contains("B7"); }));
    EXPECT_EQ(view.RowIds(), (QStringList{"B7", "B3", "B2", "B1"}));
}

// A known announcement has its cells rewritten; its row keeps the record it
// came with.
TEST(AnnouncementHistory, AKnownIdRewritesItsCells)
{
    AnnouncementSite s;
    ASSERT_TRUE(s.Start());
    TRv7SystemAnnouncementHistory &view = s.Open();
    AnnouncementSite::ByCreate(view, -2, 0);
    const QByteArray tail = "|200|" + Day(0) + " 09:00:00|74|" + view.ViewId().toLatin1() + '|';
    s.Reply("0|C1|21|first" + tail);
    s.Reply("0|C2|21|other" + tail);
    s.Reply("0|C1|21|second" + tail);
    // C2 was put on top of C1, which makes C1 row 1. The new subject comes with the last line, so
    // seeing it means that all three lines have been handled.
    ASSERT_TRUE(WaitUntil([&] { return view.CellText(1, 1) == "second"; }));
    EXPECT_EQ(view.RowIds(), (QStringList{"C2", "C1"}));
    // The cell and the record now differ on purpose: the grid shows "second" while the row's
    // record still holds "first". Code that reads RowRecord gets the announcement as it first
    // came.
    EXPECT_EQ(view.RowRecord(1)->Subject, "first");
}

// The state boxes hide and show rows at once, answers to come included.
TEST(AnnouncementHistory, StateBoxesHideAndShow)
{
    AnnouncementSite s;
    ASSERT_TRUE(s.Start());
    TRv7SystemAnnouncementHistory &view = s.Open();
    AnnouncementSite::ByCreate(view, -20, 0);
    view.BtnSearchClick();
    ASSERT_TRUE(WaitUntil([&] { return view.RowCount() == 5; }));
    // Collects the ids of hidden rows from top to bottom. Hidden rows stay in the grid and in
    // RowCount, so the order of the result also tells how the rows are sorted.
    auto hidden = [&] {
        QStringList ids;
        for (int i = 0; i < view.RowCount(); ++i)
            if (view.RowHidden(i))
                ids << view.RowIds()[i];
        return ids;
    };
    view.Form().chkExpired->setChecked(false);
    EXPECT_EQ(hidden(), QStringList{"A1003"});
    view.Form().chkCancelled->setChecked(false);
    view.Form().chkNotEffective->setChecked(false);
    EXPECT_EQ(hidden(), (QStringList{"A1004", "A1003", "A1002"}));
    view.Form().chkExpired->setChecked(true);
    view.Form().chkCancelled->setChecked(true);
    view.Form().chkNotEffective->setChecked(true);
    EXPECT_TRUE(hidden().isEmpty());
    view.Form().chkEffective->setChecked(false);
    // Sorts by ID directly, without a header click. The first sort is ascending, which is why
    // A1001 now comes before A1005, the reverse of their order of arrival.
    view.MsgGridClickSort(0);
    EXPECT_EQ(hidden(), (QStringList{"A1001", "A1005"})) << "sorting keeps the filter";
}

// Header clicks alternate the order; dates compare by whole days.
TEST(AnnouncementHistory, HeaderSortAlternates)
{
    AnnouncementSite s;
    ASSERT_TRUE(s.Start());
    TRv7SystemAnnouncementHistory &view = s.Open();
    AnnouncementSite::ByCreate(view, -20, 0);
    view.BtnSearchClick();
    ASSERT_TRUE(WaitUntil([&] { return view.RowCount() == 5; }));
    QHeaderView *header = view.Grid()->header();
    // Emitting the signal stands in for a mouse click on the "Create Date" caption. The first
    // click sorts ascending, so the three older announcements lead and the two of today end up
    // last.
    emit header->sectionClicked(2);
    EXPECT_EQ(view.RowIds().mid(0, 3), (QStringList{"A1003", "A1002", "A1001"}));
    emit header->sectionClicked(2);
    // Descending puts today's two rows at 0 and 1, so the rows with distinct days start at index
    // 2.
    EXPECT_EQ(view.RowIds().mid(2), (QStringList{"A1001", "A1002", "A1003"}));
    QStringList today = view.RowIds().mid(0, 2);
    // Rows of the same day compare as equal and may come in either order, so their ids are sorted
    // before the comparison.
    today.sort();
    EXPECT_EQ(today, (QStringList{"A1004", "A1005"})) << "same day: no defined order";
    emit header->sectionClicked(2);
    EXPECT_EQ(view.RowIds().mid(0, 3), (QStringList{"A1003", "A1002", "A1001"}));
    // The click before left the date column ascending, yet this one gives ascending as well: a
    // newly clicked column starts afresh and does not carry on the alternation of the last one.
    emit header->sectionClicked(0);
    EXPECT_EQ(view.RowIds(), (QStringList{"A1001", "A1002", "A1003", "A1004", "A1005"}));
}

// A burst of answers is painted at the next tick of the refresh timer.
TEST(AnnouncementHistory, RepaintDeferredToTheTimer)
{
    AnnouncementSite s;
    ASSERT_TRUE(s.Start());
    TRv7SystemAnnouncementHistory &view = s.Open();
    AnnouncementSite::ByCreate(view, -2, 0);
    s.Reply("0|D1|200|" + Day(0) + " 09:00:00|74|" + view.ViewId().toLatin1() + '|');
    ASSERT_TRUE(WaitUntil([&] { return view.RowCount() == 1; }));
    // The timer may already have ticked while the row was awaited, so the pending state is checked
    // only if it is still there. While a refresh is pending the grid's updates are off, and the
    // tick, called by hand here, turns them on again.
    if (view.RefreshPending()) {
        EXPECT_FALSE(view.Grid()->updatesEnabled());
        view.RefreshTimerTimer();
    }
    EXPECT_FALSE(view.RefreshPending());
    EXPECT_TRUE(view.Grid()->updatesEnabled());
    EXPECT_TRUE(WaitUntil([&] { return !view.RefreshPending(); }));
}

// A query error addressed to this view: "Record not found", after the line's
// handler; another view's error says nothing here.
TEST(AnnouncementHistory, QueryErrorsOfThisView)
{
    AnnouncementSite s;
    ASSERT_TRUE(s.Start());
    TRv7SystemAnnouncementHistory &view = s.Open();
    AnnouncementSite::ByCreate(view, -20, 0, QStringLiteral("no such thing"));
    view.BtnSearchClick();
    ASSERT_TRUE(WaitUntil([&] { return !s.boxes.isEmpty(); }));
    EXPECT_EQ(s.boxes, QStringList{"Record not found"});
    // The id is this view's own with a 0 added, so the error belongs to another view even though
    // it begins alike. The count of boxes must stay at the one from the search above.
    s.site.server.Send("error|ITS|39|1|9|CUSTOMQUERY|74|" + view.ViewId().toLatin1() + "0|");
    testsupport::Pump(100);
    EXPECT_EQ(s.boxes.size(), 1);
    EXPECT_EQ(view.RowCount(), 0);
}

// The caption button shows and hides the detail pane; the pane follows the
// selection; 14 lines of text get a scroll bar, 13 none.
TEST(AnnouncementHistory, DetailPane)
{
    AnnouncementSite s;
    ASSERT_TRUE(s.Start());
    TRv7SystemAnnouncementHistory &view = s.Open();
    // Qt reports a child as visible only when its window is shown too, so without this the checks
    // of the pane's visibility would be false in either state.
    view.show();
    const QList<TTolvButton *> buttons = view.GetTolvButton();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->ButtonID, 7);
    EXPECT_EQ(buttons[0]->Status, 0);
    EXPECT_FALSE(view.DetailShown());
    EXPECT_FALSE(view.Form().pnlDetail->isVisible());
    AnnouncementSite::ByCreate(view, -2, 0);
    const QByteArray tail = "|200|" + Day(0) + " 09:00:00|74|" + view.ViewId().toLatin1() + '|';
    // In the line a break travels as '#13#10', so thirteen numbers are joined by twelve of these
    // marks, and the longer text adds one more. The two texts sit on either side of the scroll
    // bar's limit.
    QByteArray thirteen = "1", fourteen = "1";
    for (int i = 2; i <= 13; ++i)
        thirteen += "'#13#10'" + QByteArray::number(i);
    fourteen = thirteen + "'#13#10'14";
    s.Reply("0|E1|25|" + thirteen + "|203|P1|204|Pub|205|C1" + tail);
    s.Reply("0|E2|25|" + fourteen + tail);
    ASSERT_TRUE(WaitUntil([&] { return view.RowCount() == 2; }));
    // E2 arrived last and is row 0, so row 1 is E1. It is selected while the pane is still closed,
    // and the pane must show it as soon as the button opens it.
    view.SelectRow(1);
    buttons[0]->Click();
    EXPECT_TRUE(view.DetailShown());
    EXPECT_TRUE(view.Form().pnlDetail->isVisible());
    EXPECT_EQ(view.Form().edtID->text(), "E1");
    // Tag 203 carries the publisher's code and 204 the name; the pane prefers the name when there
    // is one.
    EXPECT_EQ(view.Form().edtPublisher->text(), "Pub");
    EXPECT_EQ(view.Form().edtCreateDate->text(), QString::fromLatin1(Day(0)));
    EXPECT_EQ(view.Form().memoContent->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    view.SelectRow(0);
    EXPECT_EQ(view.Form().edtID->text(), "E2");
    EXPECT_EQ(view.Form().memoContent->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    buttons[0]->Click();
    EXPECT_FALSE(view.Form().pnlDetail->isVisible());
    emit view.Grid()->doubleClicked(view.Grid()->model()->index(1, 0));
    EXPECT_TRUE(view.DetailShown()) << "a double click on a row opens the pane";
    // The pane was opened by the grid, not by the button, yet the button's status has to follow,
    // so that the two agree.
    EXPECT_EQ(buttons[0]->Status, 1);
}

// The saved layout: the six boxes and the pane's state, which reaches the
// button whether the host restores the layout or asks for the buttons first.
TEST(AnnouncementHistory, LayoutData)
{
    AnnouncementSite s;
    TRv7SystemAnnouncementHistory &view = s.Open();
    view.Form().chkPublishDate->setChecked(true);
    view.Form().chkExpired->setChecked(false);
    view.GetTolvButton()[0]->Click();
    const QByteArray saved = view.GetLayoutData();
    // The layout is text: key=value pairs joined by commas, with 1 for checked or shown. The key
    // names and their order are compared exactly, as layouts saved earlier are read back by the
    // same keys.
    EXPECT_EQ(GetString(saved), "PublishDate=1,ExpireDate=0,Effective=1,NotEffective=1,Expired=0,Cancelled=1,"
                                "HorizontalShowHideState=1");

    TRv7SystemAnnouncementHistory &layoutFirst = s.Open();
    layoutFirst.SetLayoutData(saved);
    // Restoring the box must also switch on the date fields that depend on it, not just set the
    // check mark.
    EXPECT_TRUE(layoutFirst.Form().dtCreateStart->isEnabled());
    EXPECT_FALSE(layoutFirst.Form().chkExpired->isChecked());
    EXPECT_EQ(layoutFirst.GetTolvButton()[0]->Status, 1);
    EXPECT_TRUE(layoutFirst.DetailShown());

    TRv7SystemAnnouncementHistory &buttonsFirst = s.Open();
    // The button is fetched before the layout is set, so the restored state has to reach a button
    // that the host already holds.
    TTolvButton *button = buttonsFirst.GetTolvButton()[0];
    buttonsFirst.SetLayoutData(GetBytes("Effective=1,HorizontalShowHideState=1"));
    EXPECT_EQ(button->Status, 1);
    EXPECT_TRUE(buttonsFirst.DetailShown());
    EXPECT_FALSE(buttonsFirst.Form().chkExpired->isChecked()) << "a missing key unchecks its box";
    EXPECT_FALSE(buttonsFirst.Form().dtCreateStart->isEnabled());
    // Empty data differs from data with keys left out: the latter unchecks the boxes it does not
    // name, the former is ignored as a whole.
    buttonsFirst.SetLayoutData({});
    EXPECT_TRUE(buttonsFirst.DetailShown()) << "empty layout data changes nothing";
}
