// The user's alert file: its lines as written, what reading makes of them,
// the edition that reads it, and the safe save (a damaged file kept, an
// unread file never replaced, a failed write leaving the old file whole).
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/WorkModes/TPriceAlertFile.h"
#include "Source/WorkModes/TRV7PriceAlertModel.h"
#include "tests/Source/WorkModes/alerts/AlertWorld.h"
#include "tests/support/LogCapture.h"
#include "platform/FormatSettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace alerttest;
using testsupport::LogCapture;

namespace {

// A missing file and an empty one both come back as an empty array. A comparison with kDemoLine
// fails on either, so the tests that expect the old content need no separate check that the file
// exists.
QByteArray ReadAll(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces what the file held. The QFile closes as the function returns, so the bytes are written
// out before the caller lets a model open the same name.
bool WriteAll(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// kDemoLine spells out this alert item by item, so a field set here must be changed there as well.
// Remark and Account stay unset, and the line therefore has neither item.
TPriceAlertObj DemoAlert()
{
    TPriceAlertObj a = PriceAlert("700");
    a.IsCheckAbvPrc = true;
    a.AbovePrice = 700;
    a.Action = TPriceAlertObj::atPopupNSound;
    return a;
}

// The number before the first "=" is the alert's id. Booleans are written -1 for true and 0 for
// false, an unset window as midnight to midnight, and the line ends in CR LF. The tests compare it
// byte for byte, so the order of the items counts too.
const QByteArray kDemoLine =
    "1=Symbol=700,PrcDspRatio=1,AbovePrice=700,BelowPrice=0,Side=1,Action=PopupNSound,IsMonitor=-1,"
    "TriggerPrice=0,AlertedTime=0,IsAlerted=0,IsCheckAbvPrc=-1,IsCheckBlwPrc=0,IsBondFormat=0,Denominator=0,"
    "Begin=00:00:00,End=00:00:00,Frequency=1,Type=Price,IsCheckAbvRisk=0,AboveRisk=0,IsCheckBlwRisk=0,"
    "BelowRisk=0,IsCheckAbvEquity=0,AboveEquity=0,IsCheckBlwEquity=0,BelowEquity=0,IsCheckAbvPL=0,AbovePL=0,"
    "IsCheckBlwPL=0,BelowPL=0,IsCheckAbvMMargin=0,AboveMMargin=0,IsCheckBlwMMargin=0,BelowMMargin=0,"
    "IsCheckAbvCash=0,AboveCash=0,IsCheckBlwCash=0,BelowCash=0,IsCheckOrderAlert=0,IsCheckPositionAlert=0,"
    "IsCheckLongPosition=0,LongPosition=0,IsCheckShortPosition=0,ShortPosition=0,IsCheckNetPosition=0,"
    "NetPosition=0,IsUserAlert=0\r\n";

// The temporary folder goes away with this object. Each test declares it before the model that
// uses File(), so the model is destroyed first. The name is the one DefaultFileName gives for the
// user alice, which the edition test relies on.
struct Folder {
    QTemporaryDir dir;
    QString File() const { return dir.filePath("alice_RV7Alert.alt"); }
};

TEST(AlertFile, TheLineOfAnAlert)
{
    Folder f;
    TRV7PriceAlertModel model(true, f.File());
    TPriceAlertObj a = DemoAlert();
    QString id;
    model.HandleAddAlert(&a, id);
    model.SaveDataToFile();
    EXPECT_EQ(ReadAll(f.File()), kDemoLine);
}

// Alert values (as a line's value) and what an alert read from them holds.
TEST(AlertFile, ValueTable)
{
    // A case works in one of two ways. With `set`, a demo alert is changed, written with ToString
    // and read back, so `check` sees both directions. With a null `set`, `value` is read as it
    // stands, which allows text that the writer would not produce.
    struct Case {
        const char *name;
        std::function<void(TPriceAlertObj &)> set; // before writing (null: read `value`)
        QString value;                              // read when set is null
        std::function<void(const TPriceAlertObj &, const QString &written)> check;
    };
    const Case cases[] = {
        {"empty remark and account write no item",
         [](TPriceAlertObj &a) { a.Remark.clear(); }, {},
         [](const TPriceAlertObj &, const QString &w) {
             EXPECT_FALSE(w.contains("Remark"));
             EXPECT_FALSE(w.contains("Account"));
         }},
        {"a remark with a space and a comma is quoted and reads back whole",
         [](TPriceAlertObj &a) { a.Remark = "a, b"; }, {},
         [](const TPriceAlertObj &r, const QString &w) {
             // The quotes go round the whole item, name included, and not just round the value.
             // Without them the comma in "a, b" would end the item after "a".
             EXPECT_TRUE(w.contains("\"Remark=a, b\""));
             EXPECT_EQ(r.Remark, "a, b");
         }},
        {"a quote in a remark is doubled",
         [](TPriceAlertObj &a) { a.Remark = "say \"hi\""; }, {},
         [](const TPriceAlertObj &r, const QString &w) {
             // Inside a quoted item a quote is written twice, so say "hi" becomes "Remark=say
             // ""hi""" with the outer pair closing the item.
             EXPECT_TRUE(w.contains("\"Remark=say \"\"hi\"\"\""));
             EXPECT_EQ(r.Remark, "say \"hi\"");
         }},
        {"no window is written as midnight, read as always open",
         [](TPriceAlertObj &a) { a.Begin = a.End = -1; }, {},
         [](const TPriceAlertObj &r, const QString &w) {
             // The round trip changes the numbers but not the meaning: -1 (no bound) is written as
             // 00:00:00 and comes back as 0. Begin and End are then equal, which the model treats
             // as a window that is open all day.
             EXPECT_TRUE(w.contains("Begin=00:00:00,End=00:00:00"));
             EXPECT_EQ(r.Begin, 0);
             EXPECT_EQ(r.End, 0);
         }},
        {"a window keeps its seconds",
         [](TPriceAlertObj &a) {
             a.Begin = At(9, 30, 15);
             a.End = At(16, 0);
         },
         {},
         [](const TPriceAlertObj &r, const QString &w) {
             EXPECT_TRUE(w.contains("Begin=09:30:15,End=16:00:00"));
             EXPECT_DOUBLE_EQ(r.Begin, At(9, 30, 15));
         }},
        {"three times is written 3",
         [](TPriceAlertObj &a) {
             // Frequency is a code and not a count. The value 1 is written as 3 and read back as
             // 1, while the demo alert, which leaves the field alone, writes 1. A writer that put
             // out the raw field would change the meaning of the alert on the next load.
             a.Frequency = 1;
             a.Type = TPriceAlertObj::tyRisk;
             a.Account = "ACC1";
             a.IsCheckAbvRisk = true;
             a.AboveRisk = 0.85;
         },
         {},
         [](const TPriceAlertObj &r, const QString &w) {
             // Account stands between Type and the risk items, and only when it is set. The text
             // runs across the neighbouring items so that the order is checked along with the
             // values.
             EXPECT_TRUE(w.contains("Frequency=3,Type=Risk,Account=ACC1,IsCheckAbvRisk=-1,AboveRisk=0.85,"));
             EXPECT_EQ(r.Frequency, 1);
             EXPECT_EQ(r.Type, TPriceAlertObj::tyRisk);
             EXPECT_DOUBLE_EQ(r.AboveRisk, 0.85);
         }},
        {"action by name", nullptr, "Symbol=700,AbovePrice=1,Action=PopupNSound",
         [](const TPriceAlertObj &r, const QString &) { EXPECT_EQ(r.Action, 4); }},
        {"a name in another case is not the action", nullptr, "Symbol=700,AbovePrice=1,Action=popupnsound",
         [](const TPriceAlertObj &r, const QString &) { EXPECT_EQ(r.Action, 5); }},
        {"a zero display ratio reads 1", nullptr, "Symbol=700,AbovePrice=1,Action=Sound,PrcDspRatio=0",
         [](const TPriceAlertObj &r, const QString &) { EXPECT_EQ(r.PrcDspRatio, 1.0); }},
        {"keys without regard to case, booleans as numbers or True", nullptr,
         "symbol=700,aboveprice=2.5,ACTION=Sound,IsCheckAbvPrc=True,IsCheckBlwPrc=1,IsBondFormat=0,Side=x",
         [](const TPriceAlertObj &r, const QString &) {
             // Only the names of the items ignore case. The value of Action does not:
             // "popupnsound" in the case above gives 5 where "PopupNSound" gives 4.
             EXPECT_EQ(r.Symbol, "700");
             EXPECT_EQ(r.AbovePrice, 2.5);
             EXPECT_TRUE(r.IsCheckAbvPrc);
             EXPECT_TRUE(r.IsCheckBlwPrc);
             EXPECT_FALSE(r.IsBondFormat);
             // Text that is no number reads as -1 here and does not spoil the line, unlike a bad
             // time such as 25:00:00, which rejects the whole line.
             EXPECT_EQ(r.Side, -1);
         }},
        {"an empty symbol is no symbol", nullptr, "Symbol=,AbovePrice=1,Action=Sound,Frequency=3",
         [](const TPriceAlertObj &r, const QString &) { EXPECT_EQ(r.Frequency, 0) << "defaults kept"; }},
        {"without its needed items an alert keeps its defaults", nullptr, "Symbol=700,Action=Sound,Remark=x",
         [](const TPriceAlertObj &r, const QString &) {
             // AbovePrice is absent, so nothing of the line is taken over, not even the symbol
             // that is there. The alert still joins the list with its default values, and the
             // content still counts as complete.
             EXPECT_EQ(r.Symbol, "");
             EXPECT_EQ(r.Type, 0);
         }},
        {"the fired time and mark are not read", nullptr,
         "Symbol=700,AbovePrice=1,Action=Sound,AlertedTime=0.5,IsAlerted=-1,IsMonitor=-1",
         [](const TPriceAlertObj &r, const QString &) {
             // A firing from an earlier session does not carry over, although both items are
             // written to the file.
             EXPECT_EQ(r.AlertedTime, 0);
             EXPECT_FALSE(r.IsAlerted);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString written = c.value;
        if (c.set) {
            TPriceAlertObj a = DemoAlert();
            c.set(a);
            written = a.ToString();
        }
        // The prefix and the line end turn the bare value into a one-line file, so the case goes
        // through the same reader as a real file.
        const TPriceAlertFileContent read = ReadPriceAlertText(("1=" + written + "\r\n").toUtf8());
        ASSERT_EQ(read.alerts.size(), 1u);
        // This holds for the cases that fall back to defaults as well. A line without its needed
        // items is not damage, so it must not lead to a damaged copy at the next save.
        EXPECT_TRUE(read.complete);
        EXPECT_FALSE(read.alerts[0]->IsMonitor) << "loaded alerts are stopped";
        c.check(*read.alerts[0], written);
    }
}

// The user's number and time settings play no part in the file, and
// reading it leaves them as they were.
TEST(AlertFile, TheFileIgnoresAndKeepsTheUsersFormats)
{
    // These settings belong to the whole process, so they are put back at the end for the tests
    // that follow.
    const platform::FormatSettings saved = platform::GlobalFormatSettings();
    platform::FormatSettings user = saved;
    // With these separators a writer that followed the user would put out "700,5", and the comma
    // would split the item in two. A reader that followed them would take the point in "700.5" for
    // a thousands mark.
    user.DecimalSeparator = u',';
    user.ThousandSeparator = u'.';
    user.TimeSeparator = u'.';
    user.ShortTimeFormat = QStringLiteral("h.nn am/pm");
    platform::SetGlobalFormatSettings(user);
    TPriceAlertObj a = DemoAlert();
    a.AbovePrice = 700.5;
    a.Begin = At(9, 30, 15);
    a.End = At(16, 0);
    const QString written = a.ToString();
    EXPECT_TRUE(written.contains("AbovePrice=700.5,")) << written.toStdString();
    EXPECT_TRUE(written.contains("Begin=09:30:15,End=16:00:00,"));
    const TPriceAlertFileContent read = ReadPriceAlertText(("1=" + written + "\r\n").toUtf8());
    ASSERT_EQ(read.alerts.size(), 1u);
    EXPECT_EQ(read.alerts[0]->AbovePrice, 700.5);
    EXPECT_DOUBLE_EQ(read.alerts[0]->Begin, At(9, 30, 15));
    // Checked after both writing and reading, so a reader that switched the global settings for
    // its own use and did not switch them back would show here.
    EXPECT_EQ(platform::GlobalFormatSettings().ShortTimeFormat, "h.nn am/pm");
    EXPECT_EQ(platform::GlobalFormatSettings().TimeSeparator, u'.');
    platform::SetGlobalFormatSettings(saved);
}

TEST(AlertFile, LoadedAlertsAreRenumberedAndStopped)
{
    Folder f;
    {
        TRV7PriceAlertModel model(true, f.File());
        TPriceAlertObj a = DemoAlert();
        for (int i = 1; i <= 12; ++i) {
            QString id;
            // The remark carries the original number through the file, which is the only way to
            // tell the alerts apart once loading has given them new ids.
            a.Remark = QString::number(i);
            model.HandleAddAlert(&a, id);
        }
        // Deleting does not renumber the alerts that remain, so looking each one up by its first
        // id works throughout the loop and leaves 4, 9 and 12.
        for (int i = 1; i <= 12; ++i)
            if (i != 4 && i != 9 && i != 12)
                model.HandleDeleteAlert(*model.GetRecordByID(QString::number(i)));
        model.SaveDataToFile();
    }
    const QList<QByteArray> lines = ReadAll(f.File()).split('\n');
    // Three lines split into four pieces, because the last line also ends in a line break and an
    // empty piece follows it.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("4=") && lines[1].startsWith("9=") && lines[2].startsWith("12="));
    TRV7PriceAlertModel model(true, f.File());
    model.LoadDataFromFile();
    ASSERT_EQ(model.AlertCount(), 3);
    const char *remarks[] = {"4", "9", "12"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(model.AlertAt(i)->Id, QString::number(i + 1));
        EXPECT_EQ(model.AlertAt(i)->Remark, remarks[i]);
        EXPECT_FALSE(model.AlertAt(i)->IsMonitor);
    }
    // There is no subscription entry at all, as opposed to one with a count of zero, which is what
    // remains after a running alert is stopped.
    EXPECT_EQ(model.PriceSubscription("700"), nullptr) << "loading subscribes nothing";
    // A new alert takes the next number.
    TPriceAlertObj a = DemoAlert();
    QString id;
    model.HandleAddAlert(&a, id);
    // Numbering goes on from the new ids 1 to 3, not from the 12 that was the highest id in the
    // file.
    EXPECT_EQ(id, "4");
}

TEST(AlertFile, ABadLineIsLoggedAndSkippedAndTheFileKept)
{
    Folder f;
    // Hour 25 does not exist, so this line is rejected as a whole even though its symbol, price
    // and action are good.
    const QByteArray bad = "2=Symbol=5,AbovePrice=1,Action=Sound,Begin=25:00:00\r\n";
    const QByteArray original = kDemoLine + bad + "3=Symbol=9,AbovePrice=2,Action=Null\r\n\r\n4=\r\n";
    ASSERT_TRUE(WriteAll(f.File(), original));
    LogCapture log;
    TRV7PriceAlertModel model(true, f.File());
    model.LoadDataFromFile();
    EXPECT_EQ(log.Count("Load RV7Alert.alt file failed:"), 1) << log.Lines().join('\n').toStdString();
    ASSERT_EQ(model.AlertCount(), 2);
    EXPECT_EQ(model.AlertAt(1)->Symbol, "9");
    EXPECT_EQ(model.AlertAt(1)->Id, "2");
    model.SaveDataToFile();
    // Saving writes only the alerts that were understood, so the rejected line would be lost for
    // good. The untouched bytes are therefore set aside first.
    EXPECT_EQ(ReadAll(f.File() + ".damaged"), original);
    EXPECT_FALSE(ReadAll(f.File()).contains("Begin=25"));
    // Saved whole once, the next save keeps no second copy.
    model.SaveDataToFile();
    EXPECT_FALSE(QFile::exists(f.File() + ".damaged.1"));
}

TEST(AlertFile, OnlyTheQTXEditionReadsTheFileAtTheFirstGetInstance)
{
    struct Case {
        bool qtx;
        int loaded;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.qtx ? "QTX" : "other");
        Folder f;
        // The document path, the user and CustomView are set before the first GetInstance, because
        // that call builds the model from them and, for QTX, loads the file. Setting them later
        // would leave the model with the wrong file or edition.
        TUserConfigMgr::GetInstance()->SetUserDocumentPath(f.dir.path());
        TUserProfile::setInstance(TiUserProfile::Create("alice", ""));
        TRv7ApplicationProfile::GetInstance()->CustomView = c.qtx;
        ASSERT_TRUE(WriteAll(f.File(), kDemoLine));
        EXPECT_EQ(TRV7PriceAlertModel::DefaultFileName(), f.File());
        LogCapture log;
        TRV7PriceAlertModel *model = TRV7PriceAlertModel::GetInstance();
        EXPECT_EQ(model->QTXEdition(), c.qtx);
        EXPECT_EQ(model->AlertCount(), c.loaded);
        EXPECT_EQ(TRV7PriceAlertModel::GetInstance(), model);
        // Another edition never replaces a file it did not read.
        TPriceAlertObj a = DemoAlert();
        // The new alert differs from the one in the file, so its symbol shows whether the save
        // went through.
        a.Symbol = "5";
        QString id;
        model->HandleAddAlert(&a, id);
        model->SaveDataToFile();
        if (c.qtx) {
            EXPECT_TRUE(ReadAll(f.File()).contains("Symbol=5"));
        } else {
            // The file existed and this edition did not read it, so a save would throw away alerts
            // the model does not know about. The save is skipped with its own log text, different
            // from that of a failed save.
            EXPECT_EQ(ReadAll(f.File()), kDemoLine);
            EXPECT_EQ(log.Count("Save RV7Alert.alt file skipped"), 1);
        }
        // Without this the second pass would get the first pass's model, with its edition and its
        // file name.
        TRV7PriceAlertModel::FreeInstance();
        TRv7ApplicationProfile::GetInstance()->CustomView = false;
        TUserProfile::setInstance(nullptr);
    }
}

TEST(AlertFile, AnotherEditionWritesAFileWhereNoneIs)
{
    Folder f;
    TRV7PriceAlertModel model(false, f.File());
    TPriceAlertObj a = DemoAlert();
    QString id;
    model.HandleAddAlert(&a, id);
    model.SaveDataToFile();
    EXPECT_EQ(ReadAll(f.File()), kDemoLine);
    // This leaves an empty list, and the second save must empty a file that now exists. The model
    // has to remember that it wrote the file itself, or it would refuse as it does for a file it
    // never read.
    model.HandleDeleteAlert(*model.GetRecordByID(id));
    model.SaveDataToFile();
    EXPECT_EQ(ReadAll(f.File()), "") << "the file it wrote is its own";
}

// The folder refuses new files: by permissions, or (for root, whom those do
// not stop) by the immutable attribute.
bool MakeUnwritable(const QString &folder, bool on)
{
    // Read and execute stay on, so the folder can still be listed and the alert file in it still
    // opened. Only creating, renaming and removing entries is refused.
    QFile::setPermissions(folder, on ? QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                     : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!on) {
        QProcess::execute("chattr", {"-i", folder});
        return true;
    }
    // Trying to create a file shows whether the permissions were enough. For root the attempt
    // succeeds, and the probe is removed so that it does not turn up in the later listing of the
    // folder.
    QFile probe(folder + "/probe");
    if (!probe.open(QIODevice::WriteOnly))
        return true;
    probe.close();
    probe.remove();
    if (QProcess::execute("chattr", {"+i", folder}) != 0)
        return false;
    // The outcome is judged by a second attempt to create the file, not by the exit code of chattr
    // alone.
    return !QFile(folder + "/probe").open(QIODevice::WriteOnly);
}

TEST(AlertFile, AFailedSaveLeavesTheOldFileWhole)
{
    Folder f;
    ASSERT_TRUE(WriteAll(f.File(), kDemoLine));
    TRV7PriceAlertModel model(true, f.File());
    model.LoadDataFromFile();
    // With the only alert gone, a save that went through would leave an empty file. The old line
    // still being there thus proves that the save changed nothing.
    model.HandleDeleteAlert(*model.AlertAt(0));
    if (!MakeUnwritable(f.dir.path(), true)) {
        // Undone before the skip as well, because the temporary folder could not be cleaned up
        // otherwise.
        MakeUnwritable(f.dir.path(), false);
        GTEST_SKIP() << "this system cannot make a folder unwritable";
    }
    LogCapture log;
    model.SaveDataToFile();
    MakeUnwritable(f.dir.path(), false);
    EXPECT_EQ(log.Count("Save RV7Alert.alt file failed:"), 1);
    EXPECT_EQ(ReadAll(f.File()), kDemoLine);
    // No temporary file or half-written copy may remain beside the alert file.
    EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files), QStringList{"alice_RV7Alert.alt"});
}

TEST(AlertFile, AnUnreadableFileIsKeptAndNotReplaced)
{
    Folder f;
    // A folder under that name cannot be opened as a file by any user, root included, so this case
    // needs no change of permissions.
    QDir().mkpath(f.File()); // a folder where the file should be
    LogCapture log;
    TRV7PriceAlertModel model(true, f.File());
    model.LoadDataFromFile();
    EXPECT_EQ(log.Count("Load RV7Alert.alt file failed:"), 1);
    model.SaveDataToFile();
    EXPECT_EQ(log.Count("Save RV7Alert.alt file failed:"), 1);
    EXPECT_TRUE(QFileInfo(f.File()).isDir());
}

} // namespace
