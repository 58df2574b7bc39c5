// The keyboard map: its files (user's, default, exported) and their log
// lines, saves that cannot lose the old file, saves of two running copies,
// and the caption, category and preset tables.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Views/TRv7Action.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/User/Rv7ShortcutShares.h"
#include "platform/CommaText.h"
#include "platform/FileNameSeam.h"
#include "platform/IniFile.h"
#include "platform/Locations.h"
#include "platform/MessageSeam.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/Views/KeyboardMap/KeyboardMapLines.h"
#include "tolvlib/tolvLog.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>

namespace Shares = Rv7ShortcutShares;
using platform::TextToShortCut;

namespace {

// Registered during static initialization, because GoogleTest wants its environments before the
// tests start. GoogleTest owns the object and sets it up ahead of the first test; the variable
// only gives the call a place to run.
const auto *g_config = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld("[CLIENT APP]\n"));

// A static list outside the fixture, because the log sink is a plain function without captures and
// cannot reach a member.
std::vector<std::pair<QString, tolvLogLevel>> &Lines()
{
    static std::vector<std::pair<QString, tolvLogLevel>> lines;
    return lines;
}

// Deletes the file on leaving the scope, also when a failed ASSERT returns early. It has to be a
// named variable: a temporary would delete the file at once.
struct RemovedAtEnd
{
    QString fileName;
    ~RemovedAtEnd() { QFile::remove(fileName); }
};

// Gives a test a temporary folder, the login "dealer", an empty map and a recorded log. The map,
// the sink and the session are global, so TearDown has to put them back for the next test.
class KeyboardMap : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        session.LoginID = QStringLiteral("dealer");
        // Set before the user's file is named and removed below, since the login is part of that
        // name.
        TRv7BaseSessionModel::SetInstance(&session);
        Lines().clear();
        tolvLogSetSink([](const QString &line, tolvLogLevel level) { Lines().push_back({line, level}); });
        Shares::ShortCutMap().clear();
        QFile::remove(Shares::UserKeyboardFileName());
    }
    void TearDown() override
    {
        // The sink goes first, so nothing logged during the cleanup is recorded. The user's file
        // must go before the session does, as its name needs the login.
        tolvLogSetSink(nullptr);
        QFile::remove(Shares::UserKeyboardFileName());
        TRv7BaseSessionModel::SetInstance(nullptr);
        Shares::ShortCutMap().clear();
        TRv7MainControl::GetInstance()->LoadShortCut(nullptr, nullptr, true);
    }
    // The whole text and the info level must both match. Lines are not used up, so an earlier
    // match within the same test counts too.
    static bool Logged(const QString &text)
    {
        for (const auto &[line, level] : Lines()) {
            if (line == text && level == tolvLogInfo)
                return true;
        }
        return false;
    }
    // Opened without text translation, so the CRLF in the given bytes reaches the disk unchanged.
    // The file is closed when the helper returns.
    static void Write(const QString &file, const QByteArray &bytes)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }
    static QByteArray Read(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // Opens the file anew for each call, so the answer is what is on disk and not what the map in
    // memory holds.
    static QStringList Section(const QString &file)
    {
        return platform::IniFile(file).ReadSectionValues(QStringLiteral("KEYBOARD_MAP"));
    }

    // The folder and whatever is left in it are deleted together with the fixture.
    QTemporaryDir dir;
    TRv7TestingSessionModel session;
};

} // namespace

TEST_F(KeyboardMap, FirstStartLoadsTheDefaultThenTheUsersOwn)
{
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    TRv7Action cancel(501, "keyOrderCancel", "Cancel", "Order Book", true);
    registry->AddShortCutAction("501", &cancel);
    // The installation's map stands beside the test program while this test
    // runs (and only this one uses it).
    Write(Shares::DefaultKeyboardFileName(), "[KEYBOARD_MAP]\r\nCtrl+B=501\r\nShift+F5=502\r\n");
    const RemovedAtEnd removeDefault{Shares::DefaultKeyboardFileName()};
    // A precondition: with a user's file present, the load below would not have to turn to the
    // default map.
    ASSERT_FALSE(QFile::exists(Shares::UserKeyboardFileName()));

    Shares::AutoLoadKeyboard();
    EXPECT_EQ(Shares::ShortCutMap(), QStringList({"Ctrl+B=501", "Shift+F5=502"}));
    EXPECT_EQ(cancel.GetShortCut(), TextToShortCut("Ctrl+B"));
    EXPECT_TRUE(Logged("Keyboard mapping " + Shares::DefaultKeyboardFileName() + " loaded: Ctrl+B=501,Shift+F5=502"));

    // The user closes the editor after a change: the user's file appears.
    Shares::ShortCutMap()[0] = QStringLiteral("Alt+1=501");
    ASSERT_TRUE(Shares::AutoSaveKeyboard());
    const QString user = Shares::UserKeyboardFileName();
    // The name is built from the login "dealer" and lies in the user's document folder.
    EXPECT_EQ(user, platform::PathJoin(TUserConfigMgr::GetInstance()->GetUserDocumentPath(), "VelmoraKDB_dealer.vkbd"));
    EXPECT_TRUE(Logged("Keyboard mapping " + user + " save: Alt+1=501,Shift+F5=502"));
    // The lock beside the map exists only during the save.
    EXPECT_FALSE(QFile::exists(user + ".lock"));

    // Both files exist at this point, as the default is removed only at the end of the test, so
    // this shows that the user's file wins.
    Shares::AutoLoadKeyboard();
    EXPECT_EQ(Shares::ShortCutMap(), QStringList({"Alt+1=501", "Shift+F5=502"}));
    EXPECT_EQ(cancel.GetShortCut(), TextToShortCut("Alt+1"));

    // A map without the tag takes its key away; a missing file loads empty.
    Shares::LoadCustomKeyboard(dir.filePath("missing.vkbd"));
    EXPECT_TRUE(Shares::ShortCutMap().isEmpty());
    // The empty map also reaches the registry: 501 loses Alt+1 and does not keep its old key.
    EXPECT_EQ(cancel.GetShortCut(), 0);
    EXPECT_TRUE(Logged("Keyboard mapping " + dir.filePath("missing.vkbd") + " loaded: "));
}

TEST_F(KeyboardMap, TheUsersFileNameStaysInTheUsersFolder)
{
    // The login is ../x/y\z. Both kinds of slash become underscores while the dots stay, giving
    // ".._x_y_z", so the name can no longer lead out of the folder.
    session.LoginID = QStringLiteral("../x/y\\z");
    EXPECT_EQ(QFileInfo(Shares::UserKeyboardFileName()).fileName(), QStringLiteral("VelmoraKDB_.._x_y_z.vkbd"));
    EXPECT_EQ(QFileInfo(Shares::UserKeyboardFileName()).absolutePath(),
              QFileInfo(TUserConfigMgr::GetInstance()->GetUserDocumentPath()).absoluteFilePath());
}

TEST_F(KeyboardMap, ATextTwiceKeepsTheLaterTagAndNoOldLineSurvives)
{
    const QString file = dir.filePath("twice.vkbd");
    // Old content that the save has to replace: F9 is not in the new map, and [OTHER] is a foreign
    // section.
    Write(file, "[KEYBOARD_MAP]\r\nF9=777\r\nCtrl+B=1\r\n[OTHER]\r\nkept=1\r\n");
    // Texts that are hard on an ini format: "[" looks like a section header, ";" like a comment,
    // and "==503" is the key "=" with tag 503. Ctrl+B stands twice, for 501 and then 502.
    Shares::ShortCutMap() = {"Ctrl+B=501", "[=504", ";=505", "Num +=904", "Ctrl+B=502", "==503"};
    ASSERT_TRUE(Shares::SynchronizeSaveKeyboard(file));
    // Ctrl+B keeps its first position but takes the later tag, 502. The entry with a space is
    // quoted in the comma text of the log.
    EXPECT_TRUE(Logged("Keyboard mapping " + file + " save: Ctrl+B=502,[=504,;=505,\"Num +=904\",==503"));
    // The keys "[" and ";" keep their lines and every line after them.
    Shares::LoadCustomKeyboard(file);
    EXPECT_EQ(Shares::ShortCutMap(), QStringList({"Ctrl+B=502", "[=504", ";=505", "Num +=904", "==503"}));
    EXPECT_EQ(TRv7MainControl::GetInstance()->GetShortCut("504"), TextToShortCut("["));
    EXPECT_EQ(TRv7MainControl::GetInstance()->GetShortCut("505"), TextToShortCut(";"));
    // The file is the map's alone.
    EXPECT_FALSE(platform::IniFile(file).SectionExists("OTHER"));
    EXPECT_EQ(TRv7MainControl::GetInstance()->GetShortCut("502"), TextToShortCut("Ctrl+B"));
    EXPECT_EQ(TRv7MainControl::GetInstance()->GetShortCut("503"), TextToShortCut("="));
    EXPECT_EQ(TRv7MainControl::GetInstance()->GetShortCut("904"), TextToShortCut("Num +"));

    // An empty map still writes its section.
    Shares::ShortCutMap().clear();
    // Clearing the map and saving must also remove the former lines, while the section header
    // remains for the next load.
    ASSERT_TRUE(Shares::SaveCustomKeyboard(file));
    EXPECT_TRUE(platform::IniFile(file).SectionExists("KEYBOARD_MAP"));
    EXPECT_TRUE(Section(file).isEmpty());
}

TEST_F(KeyboardMap, AFailedSaveKeepsTheOldFileAndTheMapAndTellsTheUser)
{
    std::vector<QString> told;
    // Stands in for the message box during the whole test, so the texts of both failures gather in
    // one list.
    platform::ScopedMessageResponder responder([&told](platform::MessageRequest &request) {
        told.push_back(request.text);
        return int(platform::mrOk);
    });
    Shares::ShortCutMap() = {"Ctrl+B=501"};

    // The lock cannot be taken: the folder does not exist.
    const QString nowhere = dir.filePath("no/such/folder/map.vkbd");
    // The lock file would lie in the same folder as the map, so without that folder the save stops
    // before writing anything.
    EXPECT_FALSE(Shares::SynchronizeSaveKeyboard(nowhere));
    EXPECT_TRUE(Logged(nowhere + " Mutex Timeout[TRv7CustomKeyBoardFrm.Synchronize]"));

    // The file cannot be replaced: a folder stands in its place.
    const QString blocked = dir.filePath("blocked.vkbd");
    // The folder is not empty, so a file cannot simply be moved over it.
    ASSERT_TRUE(QDir().mkpath(blocked + "/inside"));
    EXPECT_FALSE(Shares::SynchronizeSaveKeyboard(blocked));
    EXPECT_TRUE(QFileInfo(blocked + "/inside").isDir());
    // The pattern finds names that begin with the map's own name and a further dot, hidden ones
    // included, so neither a lock nor a half-made file may remain.
    EXPECT_EQ(QDir(dir.path()).entryList({"blocked.vkbd.*"}, QDir::Files | QDir::Hidden), QStringList());

    // One message for each failed save, not one for each step that went wrong.
    ASSERT_EQ(told.size(), 2u);
    for (const QString &text : told)
        EXPECT_EQ(text, QStringLiteral("Save file failed!"));
    EXPECT_EQ(Shares::ShortCutMap(), QStringList({"Ctrl+B=501"}));
}

TEST_F(KeyboardMap, ExportAndImportThroughTheFileNameSeam)
{
    std::vector<platform::FileNameRequest> asked;
    QString answer;
    // An empty answer acts as a cancelled dialog. Since answer is captured by reference, setting
    // it later turns the same responder into one that chooses a file.
    platform::ScopedFileNameResponder responder([&](platform::FileNameRequest &request) {
        // Copied before the name is changed, so the list holds what the program proposed and not
        // what the test chose.
        asked.push_back(request);
        if (answer.isEmpty())
            return false;
        request.fileName = answer;
        return true;
    });
    Shares::ShortCutMap() = {"Ctrl+B=501"};
    // Cancelling gives an empty name both ways, and the cancelled import leaves the map as it was.
    EXPECT_EQ(Shares::SaveShortcutKeyboardToFile(), QString());
    EXPECT_EQ(Shares::LoadShortcutKeyboradFromFile(), QString());
    EXPECT_EQ(Shares::ShortCutMap(), QStringList({"Ctrl+B=501"}));

    answer = dir.filePath("Velmora.kbd");
    EXPECT_EQ(Shares::SaveShortcutKeyboardToFile(), answer);
    EXPECT_EQ(Section(answer), QStringList({"Ctrl+B=501"}));
    // Emptied so that the line can only come back from the exported file.
    Shares::ShortCutMap().clear();
    EXPECT_EQ(Shares::LoadShortcutKeyboradFromFile(), answer);
    EXPECT_EQ(Shares::ShortCutMap(), QStringList({"Ctrl+B=501"}));

    // Save and load cancelled, then save and load carried out: entries 0 and 1 are the cancelled
    // pair.
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_TRUE(asked[0].save);
    EXPECT_EQ(asked[0].title, QStringLiteral("Save ShortCut Map File"));
    EXPECT_TRUE(asked[0].overwritePrompt);
    EXPECT_FALSE(asked[1].save);
    EXPECT_EQ(asked[1].title, QStringLiteral("Load ShortCut Map File"));
    for (const platform::FileNameRequest &request : asked) {
        // A file name is proposed even for a load.
        EXPECT_EQ(request.fileName.isEmpty(), false);
        EXPECT_EQ(request.defaultExt, QStringLiteral("kbd"));
        EXPECT_EQ(request.filter, QStringLiteral("Keyboard map files(*.kbd)|*.kbd"));
        EXPECT_EQ(request.initialDir, TUserConfigMgr::GetInstance()->GetUserDocumentPath());
    }
}

// A name as long as the file system takes (255 bytes) exports and imports
// like a short one; one byte more tells the user, and nothing is left in the
// folder.
TEST_F(KeyboardMap, ALongNameExportsAndOneTooLongTellsTheUser)
{
    std::vector<QString> told;
    // Collects the failure texts, which the loop clears before each length.
    platform::ScopedMessageResponder boxes([&told](platform::MessageRequest &request) {
        told.push_back(request.text);
        return int(platform::mrOk);
    });
    QString answer;
    platform::ScopedFileNameResponder chooser([&](platform::FileNameRequest &request) {
        request.fileName = answer;
        return true;
    });
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // With the four characters of ".kbd" the names are 243, 254, 255 and 256 bytes long, so only
    // the last passes the limit.
    for (const int length : {239, 250, 251, 252}) {
        SCOPED_TRACE(length);
        told.clear();
        answer = folder.filePath(QString(length, u'k') + QStringLiteral(".kbd"));
        Shares::ShortCutMap() = {"Ctrl+B=501"};
        // The chosen name is returned even when the save fails, so the return value alone does not
        // tell a caller that the file was written; only the message does.
        EXPECT_EQ(Shares::SaveShortcutKeyboardToFile(), answer);
        // The name consists of plain ASCII letters, so characters and bytes are the same number:
        // 251 + 4 = 255 still fits.
        if (length + 4 <= 255) {
            EXPECT_TRUE(told.empty()) << told.front().toStdString();
            EXPECT_EQ(Section(answer), QStringList({"Ctrl+B=501"}));
            Shares::ShortCutMap().clear();
            EXPECT_EQ(Shares::LoadShortcutKeyboradFromFile(), answer);
            EXPECT_EQ(Shares::ShortCutMap(), QStringList({"Ctrl+B=501"}));
            // The export itself has to go, or the empty listing below could not hold.
            EXPECT_TRUE(QFile::remove(answer));
        } else {
            EXPECT_EQ(told, std::vector<QString>{QStringLiteral("Save file failed!")});
            EXPECT_EQ(Shares::ShortCutMap(), QStringList({"Ctrl+B=501"}));
        }
        // Holds for both outcomes: a good save and a refused one leave no lock or temporary file,
        // hidden or not.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

TEST_F(KeyboardMap, CaptionCategoryAndPresetTables)
{
    // Counting the non-empty captions over the whole range notices a tag that was added or dropped
    // anywhere in it, without listing all 183.
    int captions = 0;
    for (int tag = -200; tag <= 10000; ++tag)
        captions += Shares::GetShortcutCaptionByTag(tag).isEmpty() ? 0 : 1;
    EXPECT_EQ(captions, 183);
    // Tag 917 has no caption, although the older editor knows a preset name for it; its neighbour
    // 918 has one.
    EXPECT_EQ(Shares::GetShortcutCaptionByTag(917), QString());
    EXPECT_EQ(Shares::GetShortcutCaptionByTag(918), QStringLiteral("Sell All Position"));
    EXPECT_EQ(Shares::GetShortcutCaptionByTag(8005), QStringLiteral("Cance All Sell"));
    EXPECT_EQ(Shares::GetShortcutCaptionByTag(1510), QStringLiteral("Quantity 10"));
    EXPECT_EQ(Shares::GetShortcutCaptionByTag(304), QStringLiteral("Ask Prc+Focus on Buy Qty"));

    // A tag with the two category captions expected for it, one for each value of the flag.
    struct Category
    {
        int tag;
        const char *flagOn;
        const char *flagOff;
    };
    // The flag changes the order entry captions, but not those of 8005 and 1510. Tags 750, 8100
    // and -150 lie outside the categories and give an empty text.
    for (const Category &c : {Category{8005, "Click And Trade", "Click And Trade"},
                              Category{-50, "Standard Order Entry", "Enter Order"},
                              Category{1, "Standard Order Entry", "Enter Order"},
                              Category{116, "Advanced Order Types", "Enter Generic Order"},
                              Category{213, "Futures Order Entry", "Enter Future"},
                              Category{399, "Smart Price Taker", "Enter Floating"},
                              Category{1510, "OE Quantity Buttons", "OE Quantity Buttons"},
                              Category{750, "", ""}, Category{8100, "", ""}, Category{-150, "", ""}}) {
        // The tag is added to the failure text, since the loop would otherwise not show which row
        // failed.
        EXPECT_EQ(Shares::GetShortcutCategoryCaptionByTag(c.tag, true), QString::fromLatin1(c.flagOn)) << c.tag;
        EXPECT_EQ(Shares::GetShortcutCategoryCaptionByTag(c.tag, false), QString::fromLatin1(c.flagOff)) << c.tag;
    }

    // Names are found whatever their case; an empty or unknown name gives -1, which callers must
    // not use as a tag.
    EXPECT_EQ(Shares::GetPresetShortCutTagByName("KEYBUY"), 902);
    EXPECT_EQ(Shares::GetPresetShortCutTagByName("keyswitchtoamsprice"), 807);
    EXPECT_EQ(Shares::GetPresetShortCutTagByName("keyShowAcctOrder"), -1);
    EXPECT_EQ(Shares::GetPresetShortCutTagByName("keyQuoteRequest"), -1);
    EXPECT_EQ(Shares::GetPresetShortCutTagByName(""), -1);
}

namespace {

// Runs the saving program; bounded by the caller's waits.
std::unique_ptr<QProcess> StartSaver(const QString &file, int lines, int firstTag, int rounds)
{
    // A QProcess that is destroyed while running kills its program, so a test that returns early
    // leaves no saver behind.
    auto process = std::make_unique<QProcess>();
    // Only the error output is passed through; standard output stays readable, which the kill test
    // needs to see "started".
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The order of the arguments is fixed by the saver: file, number of lines, first tag, rounds,
    // where 0 rounds means until killed.
    process->start(QStringLiteral(KEYBOARD_MAP_SAVER),
                   {file, QString::number(lines), QString::number(firstTag), QString::number(rounds)});
    return process;
}

} // namespace

TEST_F(KeyboardMap, TwoProcessesSavingOneFileTakeTurns)
{
    // Both savers use the same 300 key texts but different tags, 1000 to 1299 and 5000 to 5299, so
    // a line shows which of them wrote it.
    const QString file = dir.filePath("shared.vkbd");
    std::unique_ptr<QProcess> a = StartSaver(file, 300, 1000, 25);
    std::unique_ptr<QProcess> b = StartSaver(file, 300, 5000, 25);
    ASSERT_TRUE(a->waitForFinished(120000));
    ASSERT_TRUE(b->waitForFinished(120000));
    // Each save read back its own map: nobody wrote in between.
    EXPECT_EQ(a->exitStatus(), QProcess::NormalExit);
    // Exit code 3 would mean that a save read back a map other than its own, 4 that a save failed.
    EXPECT_EQ(a->exitCode(), 0);
    EXPECT_EQ(b->exitCode(), 0);
    const QStringList lines = Section(file);
    // Either saver may finish last, so both maps are accepted, but only whole: a mixture of the
    // two equals neither.
    EXPECT_TRUE(lines == keyboardmaptest::ManyLines(300, 1000) || lines == keyboardmaptest::ManyLines(300, 5000));
    EXPECT_FALSE(QFile::exists(file + ".lock"));
}

TEST_F(KeyboardMap, ALockLeftByACopyThatEndedDoesNotStopTheSave)
{
    const QString file = dir.filePath("left.vkbd");
    // Three states in which a lock file can be left behind. The complete one names this machine's
    // own host, read at run time.
    const struct
    {
        const char *name;
        QByteArray content;
    } left[] = {
        // Killed between making the lock file and writing into it.
        {"empty", ""},
        {"cut short", "31"},
        // Killed while holding it.
        {"whole", "2147483000\nrv7\n" + QSysInfo::machineHostName().toUtf8() + "\n"},
    };
    int round = 0;
    for (const auto &[name, content] : left) {
        SCOPED_TRACE(name);
        {
            QFile lock(file + ".lock");
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
            lock.write(content);
            // Flushed before the time is set, since a write still waiting until the close would
            // make the file look new again.
            lock.flush();
            // Makes the lock a minute old, as one left by a copy that ended some time ago.
            ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        }
        // The first tag is 100, 200 and then 300, so a file left from the round before cannot pass
        // for the new one. The first round saves "A=100" to "E=104".
        Shares::ShortCutMap() = keyboardmaptest::ManyLines(5, 100 * ++round);
        // The save has to succeed within 30 seconds; one that merely waits very long on the old
        // lock fails the test.
        const QDeadlineTimer bound(30000);
        EXPECT_TRUE(Shares::SynchronizeSaveKeyboard(file));
        EXPECT_FALSE(bound.hasExpired());
        EXPECT_EQ(Section(file), Shares::ShortCutMap());
        // The map itself does not match the pattern, which asks for a further dot, so an empty
        // list means that the stale lock is gone too.
        EXPECT_EQ(QDir(dir.path()).entryList({"left.vkbd.*"}, QDir::Files | QDir::Hidden), QStringList());
    }
}

TEST_F(KeyboardMap, ACopyKilledWhileSavingLeavesAWholeFileAndItsLockIsTakenOver)
{
    // A small map is saved first, so there is a whole old file for the killed savers to replace.
    const QString file = dir.filePath("killed.vkbd");
    const QStringList old = keyboardmaptest::ManyLines(20, 100);
    Shares::ShortCutMap() = old;
    ASSERT_TRUE(Shares::SynchronizeSaveKeyboard(file));

    // The largest map with distinct texts: 26 letters, 10 digits and 24 function keys make 60
    // keys, times 8 modifier sets is 480. The size gives a kill more chance to fall within a
    // write.
    const QStringList fresh = keyboardmaptest::ManyLines(480, 3000);
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::unique_ptr<QProcess> saver = StartSaver(file, 480, 3000, 0);
        // Waiting for the saver's first output keeps its start-up time out of the delay, so the
        // kill falls among the saves.
        ASSERT_TRUE(saver->waitForReadyRead(30000));
        ASSERT_TRUE(saver->readAll().startsWith("started"));
        // Delays of 50, 120 and 190 ms, so the three kills strike at different moments.
        QThread::msleep(50 + 70 * attempt);
        saver->kill();
        ASSERT_TRUE(saver->waitForFinished(30000));
        const QStringList lines = Section(file);
        // Old or fresh in full, never a part. The old map is allowed because the kill may come
        // before the first replacement is done; the number of lines is printed to help with a
        // failure.
        EXPECT_TRUE(lines == old || lines == fresh) << lines.size();
    }
    // The lock of the killed copy does not stop the next save.
    Shares::ShortCutMap() = old;
    // The killed saver may have held the lock, and this save must take it over in bounded time
    // instead of waiting for an owner that is gone.
    QDeadlineTimer bound(30000);
    EXPECT_TRUE(Shares::SynchronizeSaveKeyboard(file));
    EXPECT_FALSE(bound.hasExpired());
    EXPECT_EQ(Section(file), old);
    // What the killed copies left beside the map went with that save.
    EXPECT_EQ(QDir(dir.path()).entryList({"killed.vkbd.*"}, QDir::Files | QDir::Hidden), QStringList());
}
