// Server sort of the client fund monitor against the simulated trading
// server: the SORT line, the order flag of repeated clicks, the page's
// first row, and the replies that must change nothing.
#include "tests/Source/Views/Monitors/MonitorSite.h"

#include "Source/WorkModes/DataModel/TSortRecord.h"

#include <QHeaderView>

#include <algorithm>

using namespace monitortest;

namespace {

// Each test fills the site with clients, builds a frame, presses BtnOK and asks for a sort, by a
// header click or through PositionGridSort. The request goes to the simulated server, where
// SortsSent counts the SORT lines and LastSort reads the newest one, and the answer shows in Rows
// and SortedAccounts. ByNetEquity works out the expected order without the frame. Answers come
// back through the event loop, so a test waits for a count or a row list before it reads further.
// One test also hands its own records straight to UpdateSortGrid.
const auto *kMonitorSortWorld = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=A\nBatchPositionCount=500\n"));

// The clients 1..n by net equity, highest first.
QStringList ByNetEquity(int n)
{
    std::vector<int> ids(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        ids[size_t(i)] = i + 1;
    // Clients with equal net equity stay in ascending id order, because a stable sort keeps the
    // order in which the ids were filled in.
    std::stable_sort(ids.begin(), ids.end(), [](int a, int b) { return NetEquity(a) > NetEquity(b); });
    QStringList out;
    for (int id : ids)
        out << Client(id);
    return out;
}

} // namespace

TEST_F(MonitorTest, NetEquitySortShowsTheServersTwentyHighest)
{
    AddClients(1, 5000);
    MakeFrame();
    Click("BtnOK");
    // A click on the column's title.
    emit frame->Grid()->header()->sectionClicked(frame->GridModel()->ColumnOf(1503));
    ASSERT_TRUE(WaitUntil([&] { return SortsSent() == 1; }));
    // The line is compared whole, so a moved or missing field fails here too. It ends in the
    // frame's own handle text, which ties the reply to this frame.
    EXPECT_EQ(LastSort(), "SORT|customsort|13|AEDEMO|25|0|0|***|11|1|3|0|4|20|74|FUNDMON_" +
                              frame->GetHandleText().toLatin1() + '|');
    const QStringList expected = ByNetEquity(5000).mid(0, 20);
    ASSERT_TRUE(WaitUntil([&] { return Rows() == expected; })) << Rows().join(',').toStdString();
    EXPECT_EQ(frame->SortedAccounts(), expected);

    // The second click on the column turns the order, the third back.
    frame->PositionGridSort(1503);
    // Waiting for the count first matters, as LastSort would otherwise still give the line of the
    // click before.
    ASSERT_TRUE(WaitUntil([&] { return SortsSent() == 2; }));
    EXPECT_TRUE(LastSort().contains("|25|1|"));
    frame->PositionGridSort(1503);
    ASSERT_TRUE(WaitUntil([&] { return SortsSent() == 3; }));
    EXPECT_TRUE(LastSort().contains("|25|0|"));
    // The frame's flag is 1 for the order that went out as 25|0, so the two numbers must not be
    // taken for one another.
    ASSERT_TRUE(WaitUntil([&] { return Rows() == expected && frame->SortFlag() == 1; }));

    // Each page move while sorted asks again, for its first row.
    Click("btnNext");
    ASSERT_TRUE(WaitUntil([&] { return SortsSent() == 4; }));
    EXPECT_TRUE(LastSort().contains("|3|20|4|20|"));
    // The second page holds places 21 to 40 of the whole order, which is why the line asks for
    // first row 20.
    const QStringList second = ByNetEquity(5000).mid(20, 20);
    ASSERT_TRUE(WaitUntil([&] { return Rows() == second; }));
}

TEST_F(MonitorTest, EachSortableColumnHasItsKeyAndOthersSendNothing)
{
    AddClients(1, 50);
    MakeFrame();
    Click("BtnOK");
    // A null key marks a column for which the frame must not ask the server at all.
    const struct {
        int attr;
        const char *key;
    } cases[] = {{1503, "1"}, {185, "2"}, {5017, "4"}, {10, nullptr}, {13, nullptr}};
    for (const auto &c : cases) {
        // The count runs on across the cases, so each one is measured against its own starting
        // value.
        const int before = SortsSent();
        frame->PositionGridSort(c.attr);
        if (!c.key) {
            EXPECT_EQ(SortsSent(), before) << c.attr;
            continue;
        }
        ASSERT_TRUE(WaitUntil([&] { return SortsSent() == before + 1; })) << c.attr;
        EXPECT_TRUE(LastSort().contains("|11|" + QByteArray(c.key) + "|3|0|")) << c.attr;
    }
}

TEST_F(MonitorTest, SortWithAnAccountFilterSendsNothing)
{
    AddClients(1, 50);
    MakeFrame();
    frame->AccountEdit()->setText(Client(3));
    Click("BtnOK");
    frame->PositionGridSort(1503);
    // The same frame is started again without the filter, which shows that the filter was what
    // held the first sort back.
    frame->AccountEdit()->clear();
    Click("BtnOK");
    frame->PositionGridSort(1503);
    ASSERT_TRUE(WaitUntil([&] { return SortsSent() == 1; })) << "only the one without the filter";
}

TEST_F(MonitorTest, ARepliesThatDoesNotMatchInEveryFieldChangesNothing)
{
    AddClients(1, 100);
    MakeFrame();
    Click("BtnOK");
    frame->PositionGridSort(1503);
    const QStringList sorted = ByNetEquity(100).mid(0, 20);
    ASSERT_TRUE(WaitUntil([&] { return Rows() == sorted; }));

    // Builds a reply that fits the sort now on screen. Its two values differ from the sorted page
    // of 20, so accepting it is bound to show in the rows.
    const auto good = [&] {
        TSortRecord r;
        r.UserId = "AEDEMO";
        r.Descending = true;
        r.MemberKey = "***";
        r.SortAttr = 1503;
        r.StartIndex = 0;
        r.RowCount = 20;
        r.RequestKey = frame->RequestId();
        r.Values = QStringList{Client(7), Client(8)};
        return r;
    };
    const struct {
        const char *what;
        std::function<void(TSortRecord &)> change;
    } cases[] = {
        {"request id", [&](TSortRecord &r) { r.RequestKey = frame->RequestId() + u'0'; }},
        {"first row", [](TSortRecord &r) { r.StartIndex = 20; }},
        {"member", [](TSortRecord &r) { r.MemberKey = "DEMOMEM"; }},
        {"user", [](TSortRecord &r) { r.UserId = "OTHER"; }},
        {"order", [](TSortRecord &r) { r.Descending = false; }},
        {"key", [](TSortRecord &r) { r.SortAttr = 185; }},
    };
    for (const auto &c : cases) {
        // A fresh record each turn leaves exactly one field wrong, so a failure names the field
        // that was not compared.
        TSortRecord r = good();
        c.change(r);
        frame->UpdateSortGrid(r);
        EXPECT_EQ(Rows(), sorted) << c.what;
        EXPECT_EQ(frame->SortedAccounts(), sorted) << c.what;
    }
    // Without this last step the loop would also pass if UpdateSortGrid ignored every record it
    // was given.
    frame->UpdateSortGrid(good());
    EXPECT_EQ(Rows(), (QStringList{Client(7), Client(8)})) << "the matching reply";
}

TEST_F(MonitorTest, AMemberThatCouldBreakTheLineIsNeverSent)
{
    AddClients(1, 50);
    MakeFrame();
    // The first name would add fields of its own to the line, the second would end it and begin an
    // ORD line, and the third is well formed but not open to this login.
    for (const char *member : {"DEMOMEM|11|9", "DEMOMEM\r\nORD|add", "STRANGER"}) {
        frame->MemberEdit()->setText(QString::fromLatin1(member));
        Click("BtnOK");
        EXPECT_FALSE(frame->Monitoring()) << member;
        frame->PositionGridSort(1503);
    }
    frame->MemberEdit()->setText("AEDEMO");
    Click("BtnOK");
    EXPECT_TRUE(frame->Monitoring());
    frame->PositionGridSort(1503);
    ASSERT_TRUE(WaitUntil([&] { return SortsSent() == 1; })) << "only the accessible member's";
    EXPECT_TRUE(LastSort().contains("|0|AEDEMO|11|1|"));
}

TEST_F(MonitorTest, AMembersSortOrdersOnlyThatMembersAccounts)
{
    AddClients(1, 30);
    for (int i = 1; i <= 25; ++i) {
        const QByteArray code = "M" + QByteArray::number(i).rightJustified(3, '0');
        // Net equity is ten times the number, so M025 with 250 comes first and M001 with 10 last.
        site->sim.Accounts.Accounts.append({code, "DEMOMEM", code, 0, "1503|" + QByteArray::number(i * 10) + '|', "", {}});
        site->AddAccount(QString::fromLatin1(code), QStringLiteral("DEMOMEM"));
    }
    MakeFrame();
    frame->MemberEdit()->setText("DEMOMEM");
    Click("BtnOK");
    // The 25 accounts of the member fill two pages of 20 rows; the 30 other clients are not
    // counted.
    EXPECT_EQ(TotalText(), "/2");
    frame->PositionGridSort(1503);
    ASSERT_TRUE(WaitUntil([&] { return SortsSent() == 1; }));
    EXPECT_TRUE(LastSort().contains("|0|DEMOMEM|"));
    QStringList expected;
    // Runs from M025 down to M006, one full page; M005 to M001 are left for the second.
    for (int i = 25; i > 5; --i)
        expected << "M" + QString::number(i).rightJustified(3, u'0');
    ASSERT_TRUE(WaitUntil([&] { return Rows() == expected; })) << Rows().join(',').toStdString();
}
