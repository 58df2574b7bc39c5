// History requests, failover between base URLs, and the reply parsers.
#include "tests/tolvPlotvane/download/DownloadRig.h"

#include "platform/FormatSettings.h"
#include "tests/support/EventLoop.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

using namespace plotvanetest;

namespace {

// Daily lines carry high, low, close, volume and, after one more field, the open, so the first bar
// here runs from an open of 129.5 to a close of 130.0. The NOTE line yields no bar, which is why
// tests that load this reply expect two calls on the target.
QByteArray DailyReply()
{
    return "NOTE|ENAME|HANG SENG BANK|\r\n"
           "TICK|x|2014/07/28|130.5|129.1|130.0|12000|y|129.5|\r\n"
           "TICK|x|2014/07/29|131.0|129.8|130.8|15000|y|130.1|\r\n";
}

} // namespace

// Pins how far before the requested start each type asks. Daily and weekly go back 100 days, so 1
// July becomes 23 March; the minute types go back one day, and ticks start on the day itself. A
// custom 15-minute chart still requests interval=60, because its bars are put together from
// one-minute lines by the reply handler.
TEST(ChartDownload, RequestsCarryTheModeIntervalAndDatesOfEachChartType)
{
    struct Case {
        TChartType type;
        int custItv;
        double start;
        const char *query;
    } cases[] = {
        {ctDaily, 0, Day(2014, 7, 1), "Symbol=00005&&DateStart=14/03/23&&DateOver=14/07/30&&mode=1"},
        {ctWeekly, 0, Day(2014, 7, 1), "Symbol=00005&&DateStart=14/03/23&&DateOver=14/07/30&&mode=1"},
        {ct5Min, 0, Day(2014, 7, 30), "Symbol=00005&&DateStart=14/07/29&&DateOver=14/07/30&&mode=4&&interval=300"},
        {ct3Min, 0, Day(2014, 7, 30), "Symbol=00005&&DateStart=14/07/29&&DateOver=14/07/30&&mode=4&&interval=180"},
        {ct1Min, 0, Day(2014, 7, 28), "Symbol=00005&&DateStart=14/07/27&&DateOver=14/07/30&&mode=4&&interval=60"},
        {ctCustomize, 15, Day(2014, 7, 30),
         "Symbol=00005&&DateStart=14/07/29&&DateOver=14/07/30&&mode=4&&interval=60"},
        {ctTickbyTick, 0, Day(2014, 7, 30), "Symbol=00005&&DateStart=14/07/30&&DateOver=14/07/30&&mode=3"},
    };
    for (const Case &c : cases) {
        Rig rig;
        // One body serves all chart types although their line layouts differ, so the result of
        // LoadData is left unchecked and only the request counts.
        rig.server.SetReply(QStringLiteral("/hist"), 200, "TICK|x|2014/07/29|10:00:00|1|2|0.5|1.5|10|\r\n");
        rig.data->AddDataRequirement(QStringLiteral("00005"), c.type, c.custItv, c.start, Day(2014, 7, 30) + 0.99);
        rig.data->LoadData();
        // Stops the test before first() is called on an empty list.
        ASSERT_EQ(rig.Targets().size(), 1);
        EXPECT_EQ(rig.Targets().first(), QStringLiteral("/hist?") + QLatin1String(c.query)) << c.type;
    }
}

TEST(ChartDownload, TheSymbolIsPercentEncodedAndNoProcessDateSettingChanges)
{
    Rig rig;
    // The checks at the end compare the global settings with the defaults, so the test has to
    // begin from those.
    platform::ScopedFormatSettings keep(platform::DefaultFormatSettings());
    rig.server.SetReply(QStringLiteral("/hist"), 200, DailyReply());
    rig.data->AddDataRequirement(QStringLiteral("A&B C"), ctDaily, 0, Day(2014, 7, 1), Day(2014, 7, 30));
    EXPECT_TRUE(rig.data->LoadData());
    ASSERT_EQ(rig.Targets().size(), 1);
    // An ampersand left bare in the symbol would end the Symbol parameter early. The dates are
    // still written as yy/mm/dd with slashes.
    EXPECT_EQ(rig.Targets().first(),
              QStringLiteral("/hist?Symbol=A%26B%20C&&DateStart=14/03/23&&DateOver=14/07/30&&mode=1"));
    // Read after the load, so that a date format changed to build the request and left in place
    // would show up here.
    const platform::FormatSettings &now = platform::GlobalFormatSettings();
    EXPECT_EQ(now.ShortDateFormat, platform::DefaultFormatSettings().ShortDateFormat);
    EXPECT_EQ(now.LongTimeFormat, platform::DefaultFormatSettings().LongTimeFormat);
    EXPECT_EQ(now.DateSeparator, platform::DefaultFormatSettings().DateSeparator);
}

// The second period, 1 to 30 July, lies inside the loaded 1 June to 30 July and leaves nothing
// pending. The third starts on 1 May, so it is fetched.
TEST(ChartDownload, ALoadedPeriodIsNotFetchedAgainAWiderOneIs)
{
    Rig rig;
    rig.server.SetReply(QStringLiteral("/hist"), 200, DailyReply());
    rig.data->AddDataRequirement(QStringLiteral("00005"), ctDaily, 0, Day(2014, 6, 1), Day(2014, 7, 30));
    EXPECT_TRUE(rig.data->LoadData());
    rig.data->AddDataRequirement(QStringLiteral("00005"), ctDaily, 0, Day(2014, 7, 1), Day(2014, 7, 30));
    EXPECT_EQ(rig.data->PendingCount(), 0);
    // A load with nothing pending succeeds without sending a request; the count of two below
    // includes none for it.
    EXPECT_TRUE(rig.data->LoadData());
    rig.data->AddDataRequirement(QStringLiteral("00005"), ctDaily, 0, Day(2014, 5, 1), Day(2014, 7, 30));
    EXPECT_TRUE(rig.data->LoadData());
    EXPECT_EQ(rig.server.RequestCount(), 2);
    // The wider period takes the place of the narrower one for the same symbol and type instead of
    // being kept beside it.
    EXPECT_EQ(rig.data->LoadedCount(), 1);
}

// A single LoadData call works through the comma-separated list: it waits out the time-out on the
// first URL, then repeats the request on the second. The URL that answered stays current for later
// loads.
TEST(ChartDownload, ASilentFirstUrlFailsOverToTheNextWhichLaterLoadsStartWith)
{
    Rig rig;
    testsupport::LocalHttpServer::Reply hang;
    hang.mode = testsupport::LocalHttpServer::Reply::Hang;
    rig.server.SetReply(QStringLiteral("/a"), hang);
    rig.server.SetReply(QStringLiteral("/b"), 200, DailyReply());
    const QString a = rig.server.Url(QStringLiteral("/a")), b = rig.server.Url(QStringLiteral("/b"));
    rig.data->SetDataURL(a + u',' + b);
    rig.data->AddDataRequirement(QStringLiteral("00005"), ctDaily, 0, Day(2014, 7, 1), Day(2014, 7, 30));
    EXPECT_TRUE(rig.data->LoadData());
    EXPECT_EQ(rig.target.calls.size(), 2u);
    EXPECT_EQ(rig.data->CurrentUrl(), b);
    EXPECT_EQ(rig.Log(), QStringList({"Load data from Url Timeout:" + a, "Load data from next Url:" + b}));

    // A different symbol is needed here, since 00005 is already loaded for this period and would
    // cause no request.
    rig.data->AddDataRequirement(QStringLiteral("00006"), ctDaily, 0, Day(2014, 7, 1), Day(2014, 7, 30));
    EXPECT_TRUE(rig.data->LoadData());
    const QStringList targets = rig.Targets();
    // Three requests in all: the one to /a that timed out, its repeat to /b, and the 00006
    // request, which goes straight to /b.
    ASSERT_EQ(targets.size(), 3);
    EXPECT_TRUE(targets[0].startsWith(QLatin1String("/a?")));
    EXPECT_TRUE(targets[1].startsWith(QLatin1String("/b?")));
    EXPECT_TRUE(targets[2].startsWith(QLatin1String("/b?Symbol=00006")));
}

// When the last URL times out as well, the load fails, nothing is recorded as loaded and the
// current URL is the first one again.
TEST(ChartDownload, BothUrlsSilentFailsAndTheRequirementIsFetchedAgainNextTime)
{
    Rig rig;
    testsupport::LocalHttpServer::Reply hang;
    hang.mode = testsupport::LocalHttpServer::Reply::Hang;
    rig.server.SetReply(QStringLiteral("/a"), hang);
    rig.server.SetReply(QStringLiteral("/b"), hang);
    const QString a = rig.server.Url(QStringLiteral("/a")), b = rig.server.Url(QStringLiteral("/b"));
    rig.data->SetDataURL(a + u',' + b);
    int completed = 0;
    rig.data->OnDataLoadCompleted = [&](QObject *) { ++completed; };
    rig.data->AddDataRequirement(QStringLiteral("HSIZ4"), ct5Min, 0, Day(2014, 7, 30), Day(2014, 7, 30) + 0.99);
    EXPECT_FALSE(rig.data->LoadData());
    // The completion callback runs once per load, not once per URL tried, and it runs for a failed
    // load too.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(rig.data->LoadedCount(), 0);
    EXPECT_EQ(rig.data->CurrentUrl(), a);
    // No "next Url" line follows the second time-out, so the list is gone through once and not in
    // a circle.
    EXPECT_EQ(rig.Log(), QStringList({"Load data from Url Timeout:" + a, "Load data from next Url:" + b,
                                      "Load data from Url Timeout:" + b}));

    // Only /a is given an answer; /b still hangs. The second load succeeds because it starts from
    // /a again.
    rig.server.SetReply(QStringLiteral("/a"), 200, "TICK|x|2014/07/30|09:45:00|1|2|0.5|1.5|10|\r\n");
    rig.data->AddDataRequirement(QStringLiteral("HSIZ4"), ct5Min, 0, Day(2014, 7, 30), Day(2014, 7, 30) + 0.99);
    // Exactly one entry is pending: the failed attempt neither counts as loaded nor leaves a
    // duplicate behind.
    EXPECT_EQ(rig.data->PendingCount(), 1);
    EXPECT_TRUE(rig.data->LoadData());
    EXPECT_EQ(rig.data->LoadedCount(), 1);
    EXPECT_EQ(rig.target.calls.size(), 1u);
}

// The 404 produces the same log lines as a server that never answers, and its body is not parsed:
// both bars come from /b.
TEST(ChartDownload, ANon200ReplyIsWaitedOutAndTreatedAsSilence)
{
    Rig rig;
    rig.server.SetReply(QStringLiteral("/a"), 404, "no");
    rig.server.SetReply(QStringLiteral("/b"), 200, DailyReply());
    const QString a = rig.server.Url(QStringLiteral("/a")), b = rig.server.Url(QStringLiteral("/b"));
    rig.data->SetDataURL(a + u',' + b);
    rig.data->AddDataRequirement(QStringLiteral("00005"), ctDaily, 0, Day(2014, 7, 1), Day(2014, 7, 30));
    EXPECT_TRUE(rig.data->LoadData());
    EXPECT_EQ(rig.data->CurrentUrl(), b);
    EXPECT_EQ(rig.Log(), QStringList({"Load data from Url Timeout:" + a, "Load data from next Url:" + b}));
    EXPECT_EQ(rig.target.calls.size(), 2u);
}

TEST(ChartDownload, ABodyStillArrivingWhenTheTimeOutPassesIsAwaited)
{
    Rig rig;
    QTcpServer slow;
    ASSERT_TRUE(slow.listen(QHostAddress::LocalHost));
    const QByteArray body = DailyReply();
    // The server lives on the test's own thread, so these handlers and timers run only because
    // LoadData processes events while it waits.
    QObject::connect(&slow, &QTcpServer::newConnection, [&] {
        QTcpSocket *peer = slow.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, peer, [&rig, peer, body] {
            // readyRead can fire again if the request arrives in pieces; the property makes sure
            // that the reply is written once.
            if (peer->property("answered").toBool())
                return;
            peer->setProperty("answered", true);
            peer->readAll();
            // The head and a piece of the body now, the rest in pieces over
            // more than twice the time-out, each within a time-out of the last.
            peer->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                        QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body.left(10));
            // Six tenths of the time-out per step. With a time-out of 500 ms the pieces leave at
            // 300, 600, 900 and 1200 ms, so a limit on the whole transfer would fail where a limit
            // on silence does not.
            const int step = int(rig.data->Timeout) * 6 / 10;
            for (int i = 1; i <= 4; ++i)
                QTimer::singleShot(step * i, peer, [peer, body, i] {
                    // Ten bytes went out with the head, so piece 1 covers bytes 10 to 19, piece 3
                    // ends at byte 39 and piece 4 sends everything from byte 40 on.
                    peer->write(i < 4 ? body.mid(10 * i, 10) : body.mid(40));
                    if (i == 4)
                        peer->disconnectFromHost();
                });
        });
    });
    rig.data->SetDataURL(QStringLiteral("http://127.0.0.1:%1/slow").arg(slow.serverPort()));
    rig.data->AddDataRequirement(QStringLiteral("00005"), ctDaily, 0, Day(2014, 7, 1), Day(2014, 7, 30));
    EXPECT_TRUE(rig.data->LoadData());
    EXPECT_EQ(rig.target.calls.size(), 2u);
    // An empty log shows that no time-out was declared along the way.
    EXPECT_TRUE(rig.Log().isEmpty());
}

TEST(ChartDownload, ClosingTheChartDuringADownloadEndsTheWait)
{
    Rig rig;
    testsupport::LocalHttpServer::Reply hang;
    hang.mode = testsupport::LocalHttpServer::Reply::Hang;
    rig.server.SetReply(QStringLiteral("/hist"), hang);
    // Far longer than the 50 ms timer below, so a time-out cannot be what ends the wait.
    rig.data->Timeout = 60000;
    rig.data->AddDataRequirement(QStringLiteral("00005"), ctDaily, 0, Day(2014, 7, 1), Day(2014, 7, 30));
    // Must be queued before LoadData, which does not return until its wait is over. The manager is
    // destroyed while its own LoadData is still on the stack, so that method may not touch its
    // members once the wait ends.
    QTimer::singleShot(50, [&] { rig.data.reset(); });
    // The call goes through a plain pointer because rig.data becomes null in the middle of it.
    TChartDataManager *raw = rig.data.get();
    EXPECT_FALSE(raw->LoadData());
    EXPECT_EQ(rig.data, nullptr);
}

TEST(ChartDownload, ALoadStartedDuringALoadIsRefused)
{
    Rig rig;
    rig.server.SetReply(QStringLiteral("/hist"), {200, DailyReply(), "text/plain",
                                                  testsupport::LocalHttpServer::Reply::Normal, 100});
    rig.data->AddDataRequirement(QStringLiteral("00005"), ctDaily, 0, Day(2014, 7, 1), Day(2014, 7, 30));
    // Starts as true so that the test fails if the timer never fires during the first load.
    bool nested = true;
    QTimer::singleShot(20, [&] {
        rig.data->AddDataRequirement(QStringLiteral("00006"), ctDaily, 0, Day(2014, 7, 1), Day(2014, 7, 30));
        nested = rig.data->LoadData();
    });
    EXPECT_TRUE(rig.data->LoadData());
    EXPECT_FALSE(nested);
    // The requirement added meanwhile waits for the next load.
    EXPECT_EQ(rig.data->PendingCount(), 1);
    EXPECT_TRUE(rig.data->LoadData());
    // One request per successful load; the refused one sent nothing.
    EXPECT_EQ(rig.server.RequestCount(), 2);
}

// ---------------------------------------------------------------------------
// Reply parsing

namespace {

// What one reply handler reported: the bars passed on, the failure flag, the number of not-found
// callbacks, and the names written as symbol=name/language.
struct Parsed {
    std::vector<BarCall> bars;
    bool failed = false;
    int notFound = 0;
    QStringList names;
};

// Hands the body straight to the handler for the chart type, with no request made. Every type
// other than daily, weekly and tick goes to the interval handler, custom charts included.
Parsed Parse(TChartType type, int custItv, const QByteArray &body, double ratio = 1.0)
{
    Rig rig;
    Parsed out;
    rig.data->OnRecordNotFound = [&](QObject *) { ++out.notFound; };
    rig.data->OnReceiveStockName = [&](QObject *, const QString &symbol, const QString &name, const QString &lang) {
        out.names << symbol + u'=' + name + u'/' + lang;
    };
    TDataLoadRecord record;
    record.Symbol = QStringLiteral("00005");
    record.ChartType = type;
    record.CustItv = custItv;
    record.DisplayRatio = ratio;
    const QString text = QString::fromLatin1(body);
    if (type == ctDaily || type == ctWeekly)
        rig.data->InterdayHttpLoadedHandler(text, &record);
    else if (type == ctTickbyTick)
        rig.data->TickByTickHttpLoadedHandler(text, &record);
    else
        rig.data->IntervalHttpLoadedHandler(text, &record);
    // Copied out because the rig, and the recorded calls with it, ends with this function.
    out.bars = rig.target.calls;
    out.failed = rig.data->Failed();
    return out;
}

// Expected values are listed as high, low, open, close. Neither reply layout has that order: daily
// lines put the close before the open, and minute lines begin with the open.
struct Bar {
    double time, high, low, open, close;
    int volume;
};

void ExpectBars(const Parsed &p, const std::vector<Bar> &want, const char *name)
{
    // Guards the indexing below. A fatal assertion leaves only this helper, so the caller carries
    // on with its next check.
    ASSERT_EQ(p.bars.size(), want.size()) << name;
    for (size_t i = 0; i < want.size(); ++i) {
        const BarCall &b = p.bars[i];
        // Times count in days, so the tolerance is about 9 milliseconds, enough for rounding but
        // far less than one second.
        EXPECT_NEAR(b.time, want[i].time, 1e-7) << name << " bar " << i;
        EXPECT_DOUBLE_EQ(b.high, want[i].high) << name << " bar " << i;
        EXPECT_DOUBLE_EQ(b.low, want[i].low) << name << " bar " << i;
        EXPECT_DOUBLE_EQ(b.open, want[i].open) << name << " bar " << i;
        EXPECT_DOUBLE_EQ(b.close, want[i].close) << name << " bar " << i;
        EXPECT_EQ(b.volume, want[i].volume) << name << " bar " << i;
    }
}

} // namespace

// Without an open field, a daily bar opens at the previous close, held within its range: after a
// close of 10.6, a bar with a high of 10.5 opens at 10.5. The first bar has no predecessor and
// opens at its own close.
TEST(ChartReply, ParsingTable)
{
    struct Case {
        const char *name;
        TChartType type;
        int custItv;
        // A line that is too short, or has any malformed number or a time in its date, is dropped
        // whole and parsing goes on. ERROR stops the parsing, but bars before it are kept.
        QByteArray body;
        // Merged bars take the first open, last close, extreme prices and summed volume. The week
        // of 28 to 30 July gives high 13, low 9.8, open 10.5, close 10, volume 900. Custom bars
        // carry the start of their slot: 09:31 and 09:44 fall in 09:30, 09:46 in 09:45. A new day
        // starts a new bar, and empty slots get none. A tick uses its one price four times, with
        // volume 0.
        std::vector<Bar> bars;
        bool failed;
    } cases[] = {
        {"open from the previous close, clamped to the high", ctDaily, 0,
         "TICK|x|2014/07/25|10.7|10.4|10.6|9000|y|\r\nTICK|x|2014/07/28|10.5|10.1|10.3|12000|y|\r\n",
         {{Day(2014, 7, 25), 10.7, 10.4, 10.6, 10.6, 9000}, {Day(2014, 7, 28), 10.5, 10.1, 10.5, 10.3, 12000}},
         false},
        {"a date with a time is skipped", ctDaily, 0,
         "TICK|x|2014/07/28 00:00:00|10.5|10.1|10.3|12000|y|10.2|\r\nTICK|x|2014/07/29|11|10|10.5|100|y|10.2|\r\n",
         {{Day(2014, 7, 29), 11, 10, 10.2, 10.5, 100}}, false},
        {"short lines and other kinds are ignored", ctDaily, 0,
         "TICK|x|2014/07/28|10.5|10.1|\r\nHELLO|1|2|\r\n\r\nTICK|x|2014/07/29|11|10|10.5|100|y|\r\n",
         {{Day(2014, 7, 29), 11, 10, 10.5, 10.5, 100}}, false},
        {"a malformed number skips the line", ctDaily, 0,
         "TICK|x|2014/07/28|10.5|abc|10.3|12000|y|\r\nTICK|x|2014/07/29|11|10|10.5|1e|y|\r\n"
         "TICK|x|2014/07/30|11|10|10.5|7|y|zz|\r\nTICK|x|2014/07/31|11|10|10.5|7|y|10.6|\r\n",
         {{Day(2014, 7, 31), 11, 10, 10.6, 10.5, 7}}, false},
        {"ERROR ends the reply", ctDaily, 0,
         "TICK|x|2014/07/28|11|10|10.5|100|y|\r\nERROR|no such symbol|\r\nTICK|x|2014/07/29|11|10|10.5|100|y|\r\n",
         {{Day(2014, 7, 28), 11, 10, 10.5, 10.5, 100}}, true},
        {"weeks dated by their last line", ctWeekly, 0,
         // Fri 25, Mon 28, Tue 29 (a new week starts on Sunday 27), Wed 30.
         "TICK|x|2014/07/25|11|9|10|100|y|9.5|\r\nTICK|x|2014/07/28|12|10|11|200|y|10.5|\r\n"
         "TICK|x|2014/07/29|13|10.2|12|300|y|11|\r\nTICK|x|2014/07/30|12.5|9.8|10|400|y|12|\r\n",
         {{Day(2014, 7, 25), 11, 9, 9.5, 10, 100}, {Day(2014, 7, 30), 13, 9.8, 10.5, 10, 900}}, false},
        {"minute bars", ct5Min, 0,
         "TICK|x|2014/07/30|09:30:00|10|11|9|10.5|100|\r\nTICK|x|2014/07/30|09:35:00|10.5|12|10|11|50|\r\n",
         {{At(2014, 7, 30, 9, 30), 11, 9, 10, 10.5, 100}, {At(2014, 7, 30, 9, 35), 12, 10, 10.5, 11, 50}}, false},
        {"15-minute slots across a day", ctCustomize, 15,
         "TICK|x|2014/07/29|09:31:00|10|11|9|10.5|1|\r\nTICK|x|2014/07/29|09:44:00|10.5|12|10|11|2|\r\n"
         "TICK|x|2014/07/29|09:46:00|11|11.5|10.8|11.2|4|\r\nTICK|x|2014/07/30|09:32:00|11.2|11.3|11|11.1|8|\r\n"
         "TICK|x|2014/07/30|10:20:00|11.1|11.4|11.1|11.3|16|\r\n",
         {{At(2014, 7, 29, 9, 30), 12, 9, 10, 11, 3},
          {At(2014, 7, 29, 9, 45), 11.5, 10.8, 11, 11.2, 4},
          {At(2014, 7, 30, 9, 30), 11.3, 11, 11.2, 11.1, 8},
          {At(2014, 7, 30, 10, 15), 11.4, 11.1, 11.1, 11.3, 16}},
         false},
        {"an empty interval reply fails", ct5Min, 0, "", {}, true},
        {"ticks", ctTickbyTick, 0,
         "TICK|x|2014/07/30|09:30:01|a|b|10.2|c|d|\r\nTICK|x|2014/07/30|09:30:05|a|b|10.3|c\r\n"
         "TICK|x|2014/07/30|09:30:07|a|b|10.4|c|d|\r\n",
         {{At(2014, 7, 30, 9, 30, 1), 10.2, 10.2, 10.2, 10.2, 0},
          {At(2014, 7, 30, 9, 30, 7), 10.4, 10.4, 10.4, 10.4, 0}},
         false},
    };
    for (const Case &c : cases) {
        const Parsed p = Parse(c.type, c.custItv, c.body);
        ExpectBars(p, c.bars, c.name);
        EXPECT_EQ(p.failed, c.failed) << c.name;
        // The not-found callback goes with the failure flag: once for an ERROR line or an empty
        // interval reply, otherwise not at all.
        EXPECT_EQ(p.notFound, c.failed ? 1 : 0) << c.name;
    }
}

// The daily handler turns blanks into dollars, while the interval handler cuts the name at the
// first blank. The language letter comes from ENAME or CNAME; a plain NAME note is not reported.
TEST(ChartReply, NamesKeepTheirBlanksAsDollarsInDailyReplies)
{
    const Parsed daily = Parse(ctDaily, 0, "NOTE|ENAME|HANG SENG|\r\nNOTE|CNAME|X|\r\nNOTE|NAME|Y|\r\n");
    EXPECT_EQ(daily.names, QStringList({"00005=HANG$SENG/E", "00005=X/C"}));
    const Parsed minutes = Parse(ct1Min, 0, "NOTE|ENAME|HANG SENG|\r\n");
    EXPECT_EQ(minutes.names, QStringList({"00005=HANG/E"}));
}

// The ratio multiplies all four prices, so 10.2 becomes 1020, but the volume of 100 stays as it
// is.
TEST(ChartReply, PricesAreScaledByTheDisplayRatio)
{
    const Parsed p = Parse(ctDaily, 0, "TICK|x|2014/07/29|11|10|10.5|100|y|10.2|\r\n", 100);
    ExpectBars(p, {{Day(2014, 7, 29), 1100, 1000, 1020, 1050, 100}}, "ratio");
}
