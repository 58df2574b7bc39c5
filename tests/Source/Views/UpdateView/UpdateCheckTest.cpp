// The update check against a local update server: what it asks, which
// windows and boxes it shows, when it starts the updater and asks the
// program to end, and the addresses, bodies and names it refuses.
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/Views/UpdateView/UpdateSite.h"

#include "Source/Views/UpdateView/TTCancelUpdateForm.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestCertificate.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QTimer>

using namespace updatetest;
using testsupport::WaitUntil;

namespace {

// The initializer runs before main(), so the environment is registered before the tests start.
// googletest takes ownership of the object, which therefore must not be deleted here; the pointer
// merely gives the call a place at namespace scope.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(kBaseConfig));

class UpdateCheck : public UpdateSite
{
};

const char *kNewer = "7.0.0.2";

// The case table's own choice of reply; the loop that uses it turns Truncated into the server's
// truncated body.
enum class LocalReplyMode { Normal, Truncated };

} // namespace

TEST_F(UpdateCheck, ManualWithTheCurrentVersionSaysSoOnce)
{
    // The offered version equals the installed one, so the check ends after reading the
    // description.
    Serve(Offer("7.0.0.1"));
    Boxes boxes;
    // An empty parameter list makes the check manual, and that is why the user gets an answer even
    // when there is nothing to do.
    func.SetupParam({});
    // Execute() returns when the check is over, so the results can be read straight away without
    // waiting.
    func.Execute(nullptr);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts.first(), QStringLiteral("Your version is latest, no need to update!"));
    EXPECT_EQ(boxes.types.first(), platform::MsgDlgType::Warning);
    EXPECT_TRUE(windows.isEmpty());
    // One request in all: with no newer version neither a release note nor a package is asked for.
    EXPECT_EQ(server.RequestedTargets(), QStringList{QStringLiteral("/update.ini")});
    EXPECT_TRUE(QFileInfo::exists(UpdateFolder() + "update.ini"));
    EXPECT_FALSE(TUpdateFunc::CheckRunning());
}

TEST_F(UpdateCheck, AutomaticWithTheCurrentVersionShowsNothing)
{
    Serve(Offer("7.0.0.1"));
    Boxes boxes;
    func.SetupParam({QStringLiteral("IsManualUpdate=n")});
    EXPECT_FALSE(func.IsManual());
    // The argument tells a manual check (true) from an automatic one (false). Having nothing to
    // update counts as success, so the result is true.
    EXPECT_TRUE(func.startUpdate(false));
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_TRUE(windows.isEmpty());
}

TEST_F(UpdateCheck, ParametersChooseManualOrAutomatic)
{
    // The parameter is comma text of name=value pairs. A value of n or no, in either case, makes
    // the check automatic; an empty or missing value leaves it manual.
    const struct {
        QStringList params;
        bool manual;
    } cases[] = {
        {{}, true},
        {{QString()}, true},
        {{QStringLiteral("IsManualUpdate=n")}, false},
        {{QStringLiteral("IsManualUpdate=No")}, false},
        {{QStringLiteral("IsManualUpdate=y")}, true},
        {{QStringLiteral("Other=1,IsManualUpdate=N")}, false},
    };
    for (const auto &c : cases) {
        // Starts each case from automatic, so that a case expecting manual proves that
        // SetupParam() sets the flag anew and does not merely leave it.
        func.SetupParam({QStringLiteral("IsManualUpdate=n")});
        func.SetupParam(c.params);
        EXPECT_EQ(func.IsManual(), c.manual) << c.params.join(u';').toStdString();
    }
}

TEST_F(UpdateCheck, TheMenuEntryNeedsAnUpdateServer)
{
    // An address of blanks alone counts as none, and the menu entry is hidden.
    Configure(QStringLiteral("  "));
    EXPECT_FALSE(func.GetIsVisible());
    // Nothing needs to listen at this address: the entry depends on the setting, not on whether
    // the server answers.
    Configure(QStringLiteral("http://127.0.0.1:1/"));
    EXPECT_TRUE(func.GetIsVisible());
    EXPECT_EQ(func.GetFunctionName(), QStringLiteral("CheckUpdate"));
    EXPECT_EQ(func.GetFunctionCategory(), 11);
    EXPECT_EQ(func.GetFunctionMenuItemIndex(), 0);
    EXPECT_EQ(func.GetMenuCaption(), QStringLiteral("Check Update"));
    EXPECT_TRUE(func.GetTitleCaption().isEmpty());
}

TEST_F(UpdateCheck, AutomaticAsksFirstUnlessTheAlertIsOff)
{
    Serve(Offer(kNewer, "releaseNote_EN=notes_en.txt\nSetupFile=setup.zip\n"));
    server.SetReply(QStringLiteral("/notes_en.txt"), 200, "Faster order book.");
    // The body is 2560 bytes long, which is 2.5 KB. The confirmation rounds halves to the even
    // number and says 2 KB.
    server.SetReply(QStringLiteral("/setup.zip"), 200, QByteArray(2560, 'z'));
    // Answers No to every window, so each check below ends at the first window it shows and
    // returns false.
    answer = platform::mrNo;
    Boxes boxes;
    EXPECT_FALSE(func.startUpdate(false));
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0].kind, QStringLiteral("alert"));
    EXPECT_TRUE(windows[0].cancelShown);

    // Emptied so that the second check is counted by itself.
    windows.clear();
    // With the alert turned off, an automatic check goes straight to the confirmation that a
    // manual one shows.
    StorePreference("NeverShowUpdateAlert", "Y");
    EXPECT_FALSE(func.startUpdate(false));
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0].kind, QStringLiteral("confirm"));
    EXPECT_EQ(windows[0].memo, QStringLiteral("Release Note:\r\nFaster order book.\r\n\r\n"
                                              "The size of updating files is 2 KB!\r\n"
                                              "The update process may take you several mins!"));
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_TRUE(endCodes.isEmpty());
    // The size was asked, never the package itself.
    int heads = 0;
    // The requests of both checks are looked through together. One HEAD in all means that the
    // check declined at the alert did not ask for the size.
    for (const auto &request : server.Requests())
        if (request.target == "/setup.zip") {
            EXPECT_EQ(request.method, QByteArray("HEAD"));
            ++heads;
        }
    EXPECT_EQ(heads, 1);
}

TEST_F(UpdateCheck, TheAlertsCheckBoxIsStoredAtOnce)
{
    TUpdateAlertFm alert;
    // The window is not closed between the clicks, so the preference must be written by the click
    // itself and not on closing.
    alert.cbxNeverShow()->click();
    EXPECT_TRUE(TUserConfigMgr::GetInstance()->GetBooleanValue(QStringLiteral("Preference"),
                                                               QStringLiteral("NeverShowUpdateAlert")));
    alert.cbxNeverShow()->click();
    EXPECT_FALSE(TUserConfigMgr::GetInstance()->GetBooleanValue(QStringLiteral("Preference"),
                                                                QStringLiteral("NeverShowUpdateAlert")));
}

TEST_F(UpdateCheck, ForcedHasNoCancelAnywhereAndTheKeptWindowStaysSo)
{
    Serve(Offer(kNewer));
    // A forced update takes the Cancel button off the windows. The answer No is still fed in,
    // which lets the check end after its first window.
    StorePreference("ForceUpdate", "Y");
    answer = platform::mrNo;
    func.startUpdate(false);
    ASSERT_EQ(windows.size(), 1);
    EXPECT_FALSE(windows[0].cancelShown);
    windows.clear();
    answer = platform::mrYes;
    // No stub updater is in place for this run, so its result is not looked at; it serves to bring
    // up the confirmation and the download window.
    func.startUpdate(true);
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0].kind, QStringLiteral("confirm"));
    EXPECT_FALSE(windows[0].cancelShown);
    ASSERT_NE(func.CancelForm(), nullptr);
    // isHidden() tells whether the button itself was hidden. isVisible() would be false as well
    // when merely the form around it is not on screen.
    EXPECT_TRUE(func.CancelForm()->Button1()->isHidden());
    EXPECT_TRUE(func.CancelForm()->windowFlags().testFlag(Qt::Tool));

    // Off again: new windows have their Cancel back, the kept one does not.
    StorePreference("ForceUpdate", "N");
    windows.clear();
    answer = platform::mrNo;
    func.startUpdate(false);
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows[0].cancelShown);
    EXPECT_TRUE(func.CancelForm()->Button1()->isHidden());
}

TEST_F(UpdateCheck, ContinueStartsTheUpdaterAndEndsTheProgram)
{
    Serve(Offer(kNewer));
    // The stub writes its arguments to a file, one on each line, which UpdaterArgs() reads back.
    StubUpdater();
    testsupport::LogCapture log;
    EXPECT_TRUE(func.startUpdate(true));
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0].kind, QStringLiteral("confirm"));
    // The updater is a process of its own, so its output is awaited, not expected at once.
    ASSERT_TRUE(WaitUntil([&] { return !UpdaterArgs().isEmpty(); }));
    EXPECT_EQ(UpdaterArgs(), QStringLiteral("TOLV_UPDATE\n/0\n"));
    ASSERT_TRUE(WaitUntil([&] { return !endCodes.isEmpty(); }));
    // Exactly one request to end, with exit code 0.
    EXPECT_EQ(endCodes, QList<int>{0});
    EXPECT_TRUE(log.Contains(QStringLiteral("Updater started: ")));
}

TEST_F(UpdateCheck, AMissingUpdaterKeepsTheProgramRunning)
{
    Serve(Offer(kNewer));
    testsupport::LogCapture log;
    Boxes boxes;
    // With the alert off, the automatic check also gets as far as starting the updater, and fails
    // there.
    StorePreference("NeverShowUpdateAlert", "Y");
    EXPECT_FALSE(func.startUpdate(false));
    // Read before the manual check runs, so that the single entry belongs to the automatic one.
    EXPECT_EQ(log.Count(QStringLiteral("Update failed, please try again!")), 1);
    EXPECT_FALSE(func.startUpdate(true));
    // A failed start goes to the log in both kinds of check and brings no box, unlike the refusals
    // tested further down.
    EXPECT_TRUE(boxes.texts.isEmpty());
    // The request to end may come late through the event loop; the pump gives it time to show
    // before its absence is checked.
    testsupport::Pump(50);
    EXPECT_TRUE(endCodes.isEmpty());
}

TEST_F(UpdateCheck, OverHttpsWithACheckedCertificate)
{
    testsupport::TestCertificate certificate;
    ASSERT_TRUE(certificate.IsValid());
    ASSERT_TRUE(server.ListenTls(certificate.ServerConfiguration()));
    server.SetReply(QStringLiteral("/update.ini"), 200, Offer("7.0.0.1"));
    Configure(server.Url(QStringLiteral("/")));
    // Makes sure that the test really runs over TLS; over plain HTTP the second half would pass
    // without any certificate.
    ASSERT_TRUE(server.Url(QStringLiteral("/")).startsWith(QStringLiteral("https://")));
    {
        // Not trusted: nothing is read.
        testsupport::LogCapture log;
        Boxes boxes;
        // Even a manual check shows no box here: a failed download is logged and nothing more.
        EXPECT_FALSE(func.startUpdate(true));
        EXPECT_TRUE(boxes.texts.isEmpty());
        EXPECT_EQ(log.Count(QStringLiteral("Download Update file error")), 1);
        EXPECT_FALSE(QFileInfo::exists(UpdateFolder() + "update.ini"));
    }
    // The trust lasts for the lifetime of this object, thus to the end of the test. The server and
    // the reply are the same as before, so the trust is what makes the difference.
    testsupport::ScopedTrust trust(certificate.Certificate());
    Boxes boxes;
    EXPECT_TRUE(func.startUpdate(true));
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Your version is latest, no need to update!")});
}

// Addresses, bodies and names the check refuses: nothing is started, and a
// manual check says the update failed where it refused something itself.
TEST_F(UpdateCheck, RefusedAsksAndStartsNothing)
{
    ASSERT_TRUE(server.Listen());
    // Without a stub that could run, the empty arguments checked below would prove nothing.
    StubUpdater();
    const QString base = server.Url(QStringLiteral("/"));
    // The last three fields are the updater's name, whether a failure box is expected, and a text
    // the log must contain. The truncated reply is the one case without a box, because there the
    // download fails and no value is refused.
    const struct {
        const char *name;
        QString server;
        QByteArray description;
        LocalReplyMode mode;
        const char *program;
        bool failedBox;
        const char *log;
    } cases[] = {
        {"ftp", QStringLiteral("ftp://127.0.0.1/"), Offer(kNewer), LocalReplyMode::Normal, "rv7update", true,
         "refused"},
        {"truncated", base, Offer(kNewer, "SetupFile=setup.zip\n"), LocalReplyMode::Truncated, "rv7update", false,
         "Download Update file error"},
        {"setup path", base, Offer(kNewer, "SetupFile=../x\n"), LocalReplyMode::Normal, "rv7update", true,
         "refused"},
        {"note path", base, Offer(kNewer, "releaseNote_EN=//evil.example/x\n"), LocalReplyMode::Normal, "rv7update",
         true, "refused"},
        {"program", base, Offer(kNewer), LocalReplyMode::Normal, "update.ini", true, "refused"},
        {"program path", base, Offer(kNewer), LocalReplyMode::Normal, "../update/rv7update", true, "refused"},
    };
    for (const auto &c : cases) {
        // Clears what an earlier case may have left, so that neither old arguments nor an old
        // description can decide this one.
        QFile::remove(UpdateFolder() + "args.txt");
        QFile::remove(UpdateFolder() + "update.ini");
        // The server counts requests over all the cases; those from this index on belong to the
        // current one.
        const int before = server.RequestCount();
        testsupport::LocalHttpServer::Reply reply;
        reply.body = c.description;
        if (c.mode == LocalReplyMode::Truncated)
            reply.mode = testsupport::LocalHttpServer::Reply::TruncatedBody;
        server.SetReply(QStringLiteral("/update.ini"), reply);
        Configure(c.server, QString::fromLatin1(c.program));
        testsupport::LogCapture log;
        Boxes boxes;
        EXPECT_FALSE(func.startUpdate(true)) << c.name;
        // Gives an updater that was wrongly started the time to write its arguments, and a request
        // to end the time to arrive.
        testsupport::Pump(200);
        EXPECT_TRUE(UpdaterArgs().isEmpty()) << c.name;
        EXPECT_TRUE(endCodes.isEmpty()) << c.name;
        EXPECT_EQ(boxes.texts, c.failedBox ? QStringList{QStringLiteral("Update failed, please try again!")}
                                           : QStringList())
            << c.name;
        EXPECT_TRUE(log.Contains(QString::fromLatin1(c.log))) << c.name << ": " << log.Lines().join('|').toStdString();
        // Both refused paths end in x and would arrive as "/x" if they were followed on this
        // server. No HEAD may come either: the size is not asked once the offer is refused. The
        // truncated offer names a proper package, so a HEAD there would show that half a
        // description was used.
        for (int i = before; i < server.RequestCount(); ++i) {
            EXPECT_NE(server.Requests()[i].target, QByteArray("/x")) << c.name;
            EXPECT_NE(server.Requests()[i].method, QByteArray("HEAD")) << c.name;
        }
        if (c.server.startsWith(QStringLiteral("ftp"))) {
            // This address is refused before any connection is made, so the local server sees no
            // request at all.
            EXPECT_EQ(server.RequestCount(), before);
        }
    }
}

TEST_F(UpdateCheck, AStalledForcedRequestEndsAfterAMinute)
{
    ASSERT_TRUE(server.Listen());
    Configure(server.Url(QStringLiteral("/")));
    testsupport::LocalHttpServer::Reply hang;
    hang.mode = testsupport::LocalHttpServer::Reply::Hang;
    server.SetReply(QStringLiteral("/update.ini"), hang);
    // A forced check has no Cancel, so without the time limit nothing would end a request that
    // hangs.
    StorePreference("ForceUpdate", "Y");
    // Every look at the clock is 20 s later.
    qint64 now = 0;
    // The test does not wait a real minute: each reading moves the clock on by 20 s, so the third
    // already stands at 60 s. The lambda refers to the local variable now, so the saved clock must
    // be put back before this function ends.
    const TUpdateHttp::Clock saved = TUpdateHttp::SetClock([&now] { return now += 20000; });
    testsupport::LogCapture log;
    EXPECT_FALSE(func.startUpdate(false));
    TUpdateHttp::SetClock(saved);
    EXPECT_GE(now, TUpdateHttp::StallLimitMs);
    EXPECT_TRUE(log.Contains(QStringLiteral("Update request stalled")));
    EXPECT_EQ(log.Count(QStringLiteral("Download Update file error")), 1);
    EXPECT_TRUE(windows.isEmpty());
}

TEST_F(UpdateCheck, CancelEndsTheDownload)
{
    ASSERT_TRUE(server.Listen());
    Configure(server.Url(QStringLiteral("/")));
    testsupport::LocalHttpServer::Reply hang;
    hang.mode = testsupport::LocalHttpServer::Reply::Hang;
    server.SetReply(QStringLiteral("/update.ini"), hang);
    // startUpdate() does not return while the request hangs, but it keeps the event loop turning.
    // The timer set here fires inside that call and presses Cancel, which is what ends it.
    QTimer::singleShot(100, [this] {
        ASSERT_NE(func.CancelForm(), nullptr);
        EXPECT_TRUE(func.CancelForm()->isVisible());
        func.CancelForm()->Button1()->click();
    });
    testsupport::LogCapture log;
    Boxes boxes;
    EXPECT_FALSE(func.startUpdate(true));
    // A cancelled download is logged like a failed one, but the user, who asked for it, gets no
    // box.
    EXPECT_EQ(log.Count(QStringLiteral("Download Update file error")), 1);
    EXPECT_TRUE(boxes.texts.isEmpty());
    // The form still exists after the check and is merely hidden.
    EXPECT_FALSE(func.CancelForm()->isVisible());
}

TEST_F(UpdateCheck, ASecondCheckDuringOneDoesNothing)
{
    Serve(Offer("7.0.0.1"));
    testsupport::LocalHttpServer::Reply slow;
    slow.body = Offer("7.0.0.1");
    slow.delayMs = 300;
    // Replaces the reply that Serve() set up with one that takes 300 ms, so the timer at 50 ms
    // falls within the first check.
    server.SetReply(QStringLiteral("/update.ini"), slow);
    bool sawRunning = false;
    QTimer::singleShot(50, [&] {
        sawRunning = TUpdateFunc::CheckRunning();
        // Called from inside the running check. It must return at once, without a request or a
        // box, and the counts of one below show that it does.
        func.Execute(nullptr);
    });
    Boxes boxes;
    func.SetupParam({});
    func.Execute(nullptr);
    EXPECT_TRUE(sawRunning);
    EXPECT_EQ(server.RequestCount(), 1);
    EXPECT_EQ(boxes.texts.size(), 1);
}

// The release note is asked with no Cancel on the screen: a server that
// stops answering is given up after a minute, and the confirmation comes
// without the note.
TEST_F(UpdateCheck, AStalledReleaseNoteIsGivenUpAfterAMinute)
{
    Serve(Offer(kNewer, "releaseNote_EN=notes_en.txt\n"));
    testsupport::LocalHttpServer::Reply hang;
    hang.mode = testsupport::LocalHttpServer::Reply::Hang;
    // The note alone hangs. The description is answered as usual, so the check gets past it and
    // reaches the confirmation.
    server.SetReply(QStringLiteral("/notes_en.txt"), hang);
    qint64 now = 0;
    const TUpdateHttp::Clock saved = TUpdateHttp::SetClock([&now] { return now += 20000; });
    testsupport::LogCapture log;
    // The result below is false because the confirmation is declined, not because the note is
    // missing.
    answer = platform::mrNo;
    EXPECT_FALSE(func.startUpdate(true));
    TUpdateHttp::SetClock(saved);
    EXPECT_TRUE(log.Contains(QStringLiteral("Update request stalled")));
    ASSERT_EQ(windows.size(), 1);
    // A note that was not read counts as an empty one, so the standard heading takes its place.
    // The offer names no package, so the size line is empty too.
    EXPECT_EQ(windows[0].memo, QStringLiteral("New updated version!\r\n\r\n\r\n"
                                              "The update process may take you several mins!"));
}
