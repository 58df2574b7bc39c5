// The announcement model: reply lines of "LoadAnnouncement" become the one
// record it announces, as the trading server sends them and as odd lines
// come.
#include "Source/Views/System/TAnnouncementModel.h"
#include "platform/CodePage.h"
#include "platform/DateTimeFormat.h"
#include "tests/Source/WorkModes/support/TradingSite.h"
#include "tolvlib/LineParser.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Fixed and handed to the model as its clock, so a date that falls back to now can be compared
// with an exact value.
constexpr double kNow = 46000.25; // the clock of the dates a line leaves unset

// Turns an ISO text such as 2026-12-01T09:30:00 into the double a record holds. Reply lines write
// the same moment with a blank in place of the T.
double At(const char *text)
{
    return platform::DateTimeToDouble(QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate));
}

// Listens on a model's channel and keeps copies of what it announced.
struct Listener {
    // The callback captures this, so a listener must stay at its address for as long as the model
    // may announce.
    explicit Listener(TAnnouncementModel &model)
    {
        model.Notifier().Listen(TAnnouncementModel::AnnouncementChannel, this,
                                [this](const TAnnouncementRecord *r) {
                                    // Copied at once, because the model refills the same object
                                    // for its next line. The pointer kept beside it serves only to
                                    // check that identity.
                                    seen.push_back(*r);
                                    last = r;
                                });
    }
    std::vector<TAnnouncementRecord> seen;
    const TAnnouncementRecord *last = nullptr;
};

// Encodes text the way the server sends it; 54936 is the Windows code page number of GB18030.
QByteArray Gb(const QString &text)
{
    return platform::FromUnicode(text, 54936);
}

} // namespace

// A raw reply line and the checks for the record it yields. The first two fields of a line are
// passed over, and tag and value pairs follow.
struct ReplyCase {
    const char *name;
    QByteArray line;
    std::function<void(const TAnnouncementRecord &)> check;
};

TEST(AnnouncementModel, ReplyLineToRecord)
{
    const std::vector<ReplyCase> cases = {
        {"the full example",
         "image|1/1|457|LoadAnnouncement|0|A7|21|Market'#20'Notice|25|line one'#13#10'line two|200|2026-12-01 "
         "09:30:00|201|2026-12-02 08:00:00|202|2026-12-31 18:00:00|5|1|74|42|203|P1|204|Pub Name|205|C1|206|Cre "
         "Name|",
         [](const TAnnouncementRecord &r) {
             EXPECT_EQ(r.ID, "A7");
             // In subject and content the escapes are decoded: '#20' becomes the separator "|",
             // which could not travel bare inside a field, and '#13#10' becomes a real line break.
             EXPECT_EQ(r.Subject, "Market|Notice");
             EXPECT_EQ(r.Content, "line one\r\nline two");
             EXPECT_DOUBLE_EQ(r.CreateDate, At("2026-12-01T09:30:00"));
             EXPECT_DOUBLE_EQ(r.ActiveDate, At("2026-12-02T08:00:00"));
             EXPECT_DOUBLE_EQ(r.ExpireDate, At("2026-12-31T18:00:00"));
             EXPECT_EQ(r.Status, 1);
             EXPECT_EQ(r.RequestId, "42");
             EXPECT_EQ(r.Publisher, "P1");
             EXPECT_EQ(r.PublisherName, "Pub Name");
             EXPECT_EQ(r.Creator, "C1");
             EXPECT_EQ(r.CreatorName, "Cre Name");
             EXPECT_EQ(r.State, TAnnouncementRecord::Undecided) << "the model never decides the state";
         }},
        {"blanks trimmed",
         "image|1/1|0|  A8 |21|  Hello  |25|  text  |74| 9 |5| 2 |203| P |204|  N  |",
         [](const TAnnouncementRecord &r) {
             // Blanks go from both ends of each value before it is used, so " 2 " still reads as
             // the number 2.
             EXPECT_EQ(r.ID, "A8");
             EXPECT_EQ(r.Subject, "Hello");
             EXPECT_EQ(r.Content, "text");
             EXPECT_EQ(r.RequestId, "9");
             EXPECT_EQ(r.Status, 2);
             EXPECT_EQ(r.Publisher, "P");
             EXPECT_EQ(r.PublisherName, "N");
         }},
        {"the escape kept in the names", "image|1/1|204|Pub'#20'Name|206|Cre'#20'Name|",
         [](const TAnnouncementRecord &r) {
             // Unlike the subject, the two names are taken as they stand, with the escape left in.
             EXPECT_EQ(r.PublisherName, "Pub'#20'Name");
             EXPECT_EQ(r.CreatorName, "Cre'#20'Name");
         }},
        {"a bad create date: all three now", "image|1/1|200|2026-13-45 09:00:00|201|2026-12-02 08:00:00|",
         [](const TAnnouncementRecord &r) {
             // The dates are read in a chain that stops at the first failure. Month 13 spoils the
             // create date, so the active date is set to now as well, although its own text is
             // valid.
             EXPECT_DOUBLE_EQ(r.CreateDate, kNow);
             EXPECT_DOUBLE_EQ(r.ActiveDate, kNow);
             EXPECT_DOUBLE_EQ(r.ExpireDate, kNow);
         }},
        {"a good create date, a bad active date",
         "image|1/1|200|2026-12-01 09:30:00|201|tomorrow|202|2026-12-31 18:00:00|",
         [](const TAnnouncementRecord &r) {
             // What was read before the failure stays: the create date is kept, while the expire
             // date, valid in itself, falls to now together with the active date.
             EXPECT_DOUBLE_EQ(r.CreateDate, At("2026-12-01T09:30:00"));
             EXPECT_DOUBLE_EQ(r.ActiveDate, kNow);
             EXPECT_DOUBLE_EQ(r.ExpireDate, kNow);
         }},
        {"a date without its time", "image|1/1|200|2026-12-01|",
         [](const TAnnouncementRecord &r) { EXPECT_DOUBLE_EQ(r.CreateDate, At("2026-12-01T00:00:00")); }},
        {"cancelled", "image|1/1|5|-1|", [](const TAnnouncementRecord &r) { EXPECT_EQ(r.Status, -1); }},
        {"a status that is no number", "image|1/1|5|x|", [](const TAnnouncementRecord &r) { EXPECT_EQ(r.Status, 0); }},
        {"a repeated tag: the later wins", "image|1/1|0|A1|21|first|0|A2|21|second|",
         [](const TAnnouncementRecord &r) {
             EXPECT_EQ(r.ID, "A2");
             EXPECT_EQ(r.Subject, "second");
         }},
        {"a tag that is no number is passed over", "image|1/1|x|A1|0|A3|",
         [](const TAnnouncementRecord &r) { EXPECT_EQ(r.ID, "A3"); }},
        {"an incomplete last pair", "image|1/1|0|A4|21",
         [](const TAnnouncementRecord &r) {
             // Tag 21 comes without a value and is dropped; the complete pairs before it still
             // count.
             EXPECT_EQ(r.ID, "A4");
             EXPECT_EQ(r.Subject, "");
         }},
        {"one field only: an empty record", "image",
         [](const TAnnouncementRecord &r) {
             // With no pairs at all the record is still announced, holding empty texts, status 0
             // and the clock's time as its dates.
             EXPECT_EQ(r.ID, "");
             EXPECT_EQ(r.Subject, "");
             EXPECT_EQ(r.Status, 0);
             EXPECT_DOUBLE_EQ(r.CreateDate, kNow);
             EXPECT_DOUBLE_EQ(r.ExpireDate, kNow);
         }},
        {"texts in GB18030, codes in the system's page",
         "image|1/1|21|" + Gb(QStringLiteral(u"系统维护")) + "|25|" + Gb(QStringLiteral(u"第一行'#13#10'第二行")) +
             "|204|" + Gb(QStringLiteral(u"营运部")) + '|',
         [](const TAnnouncementRecord &r) {
             // The bytes are decoded as GB18030, and the line break escape works among Chinese
             // characters too.
             EXPECT_EQ(r.Subject, QStringLiteral(u"系统维护"));
             EXPECT_EQ(r.Content, QStringLiteral(u"第一行\r\n第二行"));
             EXPECT_EQ(r.PublisherName, QStringLiteral(u"营运部"));
         }},
    };
    // One model serves all the cases, so a value left over from an earlier line would show up in a
    // later one. The empty record only passes if the record is reset each time.
    TAnnouncementModel model([] { return kNow; });
    Listener listener(model);
    for (const ReplyCase &c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = listener.seen.size();
        const LineParser line(c.line, false, "|");
        model.processAnnouncement(&line);
        // The announcement is made within the call, so nothing has to be awaited. The assertion
        // stops the test here because back() on an empty list would be undefined.
        ASSERT_EQ(listener.seen.size(), before + 1) << "every line is announced";
        c.check(listener.seen.back());
    }
}

// The record is the model's one object, refilled for every line.
TEST(AnnouncementModel, OneRecordReused)
{
    TAnnouncementModel model([] { return kNow; });
    Listener listener(model);
    const LineParser first("image|1/1|0|A1|", false, "|");
    model.processAnnouncement(&first);
    // Keeps the address of the announced object, not a copy, to see what the second line does to
    // it. A listener that needs the data beyond its callback has to copy it.
    const TAnnouncementRecord *kept = listener.last;
    const LineParser second("image|1/1|0|A2|", false, "|");
    model.processAnnouncement(&second);
    EXPECT_EQ(listener.last, kept);
    EXPECT_EQ(kept->ID, "A2") << "a listener that kept the object sees the next line in it";
    EXPECT_EQ(listener.seen.front().ID, "A1");
}

// The process's date settings are the user's: reading the server's dates
// changes none of them.
TEST(AnnouncementModel, ProcessDateSettingsUntouched)
{
    // A copy, not a reference: a reference would change along with the global settings and the
    // comparison below would hold in any case.
    const platform::FormatSettings before = platform::GlobalFormatSettings();
    TAnnouncementModel model([] { return kNow; });
    const LineParser line("image|1/1|200|2026-12-01 09:30:00|", false, "|");
    model.processAnnouncement(&line);
    EXPECT_EQ(platform::GlobalFormatSettings().ShortDateFormat, before.ShortDateFormat);
    EXPECT_EQ(platform::GlobalFormatSettings().DateSeparator, before.DateSeparator);
    EXPECT_EQ(platform::GlobalFormatSettings().ShortTimeFormat, before.ShortTimeFormat);
}

// From the trading server: each reply line of the query is one record,
// texts decoded from GB18030 whatever the client's code page; data on the
// channel that is no line parser announces nothing.
TEST(AnnouncementModel, RepliesFromTheTradingServer)
{
    workmodetest::Site site;
    ASSERT_TRUE(site.Start());
    TAnnouncementModel model([] { return kNow; });
    model.Attach(&site.its);
    Listener listener(model);
    // Here the lines pass through the client, which hands them on by the query's name. The two
    // parts of one reply, 1/2 and 2/2, are announced as separate records.
    site.server.Send("customquery|1/2|457|LoadAnnouncement|0|A1|21|" + Gb(QStringLiteral(u"通知")) + "|74|7|");
    site.server.Send("customquery|2/2|457|loadannouncement|0|A2|74|7|");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return listener.seen.size() == 2; }));
    EXPECT_EQ(listener.seen[0].ID, "A1");
    EXPECT_EQ(listener.seen[0].Subject, QStringLiteral(u"通知"));
    EXPECT_EQ(listener.seen[1].ID, "A2") << "the query's name compares without regard to case";

    TAttrObject other;
    // Fired straight on the client's channel, without the server, so the handler gets an object of
    // another type. It runs within the call, hence no wait before the count.
    site.its.FireChannelizedEvent(QStringLiteral("CID_ANNOUNCEMENTUPDATE"), &other);
    EXPECT_EQ(listener.seen.size(), 2u) << "data that is no line parser is passed over";
    model.Attach(nullptr);
    site.server.Send("customquery|1/1|457|LoadAnnouncement|0|A3|74|7|");
    // Gives the line time to arrive, so that the unchanged count means the detached model ignored
    // it.
    testsupport::Pump(100);
    EXPECT_EQ(listener.seen.size(), 2u) << "detached, the model hears nothing";
}

// The process's model follows the installed trading-server client.
TEST(AnnouncementModel, OneModelFollowsTheInstalledClient)
{
    // Declared outside the block so that the model can still be asked after the site, and the
    // client with it, has gone.
    TAnnouncementModel *model = nullptr;
    {
        workmodetest::Site site;
        model = TAnnouncementModel::GetInstance();
        EXPECT_EQ(model->Attached(), &site.its);
        EXPECT_EQ(TAnnouncementModel::GetInstance(), model);
    }
    EXPECT_EQ(model->Attached(), nullptr) << "the client went; the model holds no dangling link";
    workmodetest::Site again;
    EXPECT_EQ(TAnnouncementModel::GetInstance(), model);
    // The same model object serves the new client: the link is renewed, not the model, so
    // listeners on it need not register again.
    EXPECT_EQ(model->Attached(), &again.its);
}
