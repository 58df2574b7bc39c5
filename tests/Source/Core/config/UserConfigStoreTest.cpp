// Writing: only the user's file changes, memory and file always agree, and
// the proxy password never stays in clear in the user's file.
#include "ConfigFolders.h"

#include "platform/IniFile.h"
#include "platform/MessageSeam.h"
#include "platform/SecretStore.h"
#include "tests/support/IoCounter.h"
#include "tolvlib/tolvLog.h"

#include <functional>
#include <sys/stat.h>

using configtest::Read;
using configtest::Write;

namespace {

// Adds a baseline to the shared folder fixture: a test writes the deployment's files, works on the
// user's settings, and then compares the two folders with what they held before.
class UserConfigStore : public configtest::ConfigFolders
{
protected:
    // The deployment's files, byte for byte, to compare with afterwards.
    void WriteDeployment()
    {
        Write(MainFile(), "; main\r\n[CLIENT APP]\r\nConnectionMode=i\r\nColor=Night\r\n[TOLV_ITS]\r\nhost=h\r\n");
        Write(ProfileFile(), "[TickerMap]\r\nHSI=Hang Seng\r\n");
        Write(windows + "/other.ini", "[x]\r\ny=z\r\n");
        // Taken after the last write, so that the baseline holds all three files.
        deployment = Snapshot();
    }
    QMap<QString, QByteArray> Snapshot() const
    {
        // Maps each absolute path to the full content, so comparing two snapshots shows changed
        // bytes as well as added or removed files. Only files directly in the two folders are
        // listed; subfolders are not entered.
        QMap<QString, QByteArray> files;
        for (const QString &dir : {cwd, windows})
            for (const QFileInfo &f : QDir(dir).entryInfoList(QDir::Files))
                files[f.absoluteFilePath()] = Read(f.absoluteFilePath());
        return files;
    }
    QMap<QString, QByteArray> deployment;
};

TEST_F(UserConfigStore, OnlyTheUsersFileIsEverWritten)
{
    // Has to come before Make, because the manager reads these files as it loads.
    WriteDeployment();
    {
        // The manager lives only in this block, so anything it wrote on destruction would also
        // show in the comparison below.
        const auto cfg = Make();
        EXPECT_FALSE(QFileInfo::exists(UserFile())) << "loading and defaults write nothing";
        // Preference and CLIENT APP name one section in memory: the value stored here under the
        // first is read back below under the second, in place of the main file's Color=Night. The
        // user's file gets it under [Preference].
        ASSERT_TRUE(cfg->StoreIniValue("Preference", "Color", "DayStyleColor"));
        ASSERT_TRUE(cfg->StoreIniValue("TOLV_ITS", "caption", "changed"));
        ASSERT_TRUE(cfg->StoreIniValue("TickerMap", "HSI", "HSI Index"));
        ASSERT_TRUE(cfg->StoreIniValue("Night", "BackColor", platform::clWhite));
        ASSERT_TRUE(cfg->WriteValueToIniFile("Preference", "Direct", "1"));
        ASSERT_TRUE(cfg->ExportPreference(root.filePath("export.ini")));
        ASSERT_TRUE(cfg->ExportAllIniSettings(root.filePath("all.ini")));
        // Brings back the copy that was just exported, so the values stored above must come
        // through the import unchanged.
        ASSERT_TRUE(cfg->ImportPreference(root.filePath("export.ini")));
        EXPECT_EQ(cfg->GetStrValue("CLIENT APP", "Color"), "DayStyleColor");
        EXPECT_EQ(cfg->GetStrValue("TOLV_ITS", "caption"), "changed");
    }
    EXPECT_EQ(Snapshot(), deployment);
    const QByteArray user = Read(UserFile());
    // Direct stands right after Color although other sections were written in between: a new key
    // joins its existing section and does not start a second one.
    EXPECT_TRUE(user.contains("[Preference]\r\nColor=DayStyleColor\r\nDirect=1\r\n")) << user.toStdString();
    EXPECT_TRUE(user.contains("[TOLV_ITS]\r\ncaption=changed\r\n"));
    EXPECT_TRUE(user.contains("[Night]\r\nBackColor=$00FFFFFF\r\n"));
    // A new manager reads what was stored.
    const auto again = Make();
    EXPECT_EQ(again->GetStrValue("CLIENT APP", "Color"), "DayStyleColor");
    EXPECT_EQ(again->GetStrValue("TickerMap", "HSI"), "HSI Index");
}

TEST_F(UserConfigStore, EveryOverloadWritesItsEncoding)
{
    const auto cfg = Make();
    QFont font("MS Sans Serif");
    font.setPointSize(9);
    font.setBold(true);
    font.setStrikeOut(true);
    // Each store is a closure, so it runs in the loop and not while the table is built. The
    // closures capture cfg and font by reference; both outlive the table.
    struct Case {
        const char *key;
        std::function<bool()> store;
        // Expected in memory and in the file alike. RGB(0xFF, 0, 0) gives $000000FF because red is
        // the lowest byte. The font text is the quoted family, the point size and one more number,
        // which is all that is left to carry bold and strike-out.
        const char *text;
    } cases[] = {
        {"text", [&] { return cfg->StoreIniValue("S", "text", QStringLiteral("a b,c")); }, "a b,c"},
        {"chars", [&] { return cfg->StoreIniValue("S", "chars", "plain"); }, "plain"},
        {"int", [&] { return cfg->StoreIniValue("S", "int", -42); }, "-42"},
        {"yes", [&] { return cfg->StoreIniValue("S", "yes", true); }, "Y"},
        {"no", [&] { return cfg->StoreIniValue("S", "no", false); }, "N"},
        {"rgb", [&] { return cfg->StoreIniValue("S", "rgb", platform::RGB(0xFF, 0, 0)); }, "$000000FF"},
        {"system", [&] { return cfg->StoreIniValue("S", "system", platform::clBtnFace); }, "$FF00000F"},
        {"font", [&] { return cfg->StoreIniValue("S", "font", font); }, "\"MS Sans Serif\",9,9"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(c.store()) << c.key;
        EXPECT_EQ(cfg->GetStrValue("S", c.key), c.text) << c.key;
        // A separate IniFile reads the text from disk, so this checks the file, where the line
        // above checks memory.
        EXPECT_EQ(platform::IniFile(UserFile()).ReadString("S", c.key), c.text) << c.key;
    }
    // A system colour must come back as the same symbolic value and not as a fixed RGB colour.
    EXPECT_EQ(cfg->GetColorValue("S", "system"), platform::clBtnFace);
    const QFont back = cfg->GetFontValue("S", "font");
    EXPECT_EQ(back.family(), "MS Sans Serif") << "the stored text keeps the Windows name";
    EXPECT_TRUE(back.bold());
    EXPECT_TRUE(back.strikeOut());
    EXPECT_EQ(back.pointSize(), 9);
}

TEST_F(UserConfigStore, MemoryAndFileNeverDisagree)
{
    // Gives logfile a value in the main file, so that blanking it later has something to hide.
    Write(MainFile(), "[CLIENT APP]\nlogfile=main.log\n");
    const auto cfg = Make();
    // Values the ini rules would read back differently are kept as they will read.
    ASSERT_TRUE(cfg->StoreIniValue("S", "padded", "  x y  "));
    ASSERT_TRUE(cfg->StoreIniValue("S", "quoted", "\"q\""));
    // The outer blanks go and the one between x and y stays; the quotes around q are dropped in
    // the same way. If memory kept the raw text, the value would change at the next start.
    EXPECT_EQ(cfg->GetStrValue("S", "padded"), "x y");
    EXPECT_EQ(cfg->GetStrValue("S", "quoted"), "q");

    // An empty value deletes the key in memory and is written as "key=".
    ASSERT_TRUE(cfg->StoreIniValue("Preference", "logfile", ""));
    // An index of -1 means that the name itself is gone. GetStrValue could not show that, since it
    // gives an empty text for a missing key too.
    EXPECT_EQ(cfg->GetSections("Preference")->IndexOfName("logfile"), -1);
    // The empty entry has to stay in the file because it hides the main file's value. Without it
    // the new manager below would read main.log again.
    EXPECT_TRUE(Read(UserFile()).contains("logfile=\r\n"));
    EXPECT_EQ(Make()->GetStrValue("CLIENT APP", "logfile"), "");

    // Values and names that would break the file's lines are refused and
    // change nothing.
    const QByteArray before = Read(UserFile());
    // Each entry would be read back as something else. The first value would add a [Proxy] section
    // with a Password line; key "k=j" with value "v" would come back as key "k" with value "j=v";
    // a key starting with "[" or ";" would look like a section or a remark. Empty names are
    // refused as well.
    struct Case {
        const char *section, *key, *value;
    } refused[] = {
        {"S", "k", "a\r\n[Proxy]\r\nPassword=x"}, {"S", "k\nj", "v"}, {"S]", "k", "v"},
        {"S", "k=j", "v"}, {"S", "[k", "v"}, {"S", ";k", "v"}, {"S", "", "v"}, {"", "k", "v"},
    };
    // Both routes into the file have to apply the same check.
    for (const Case &c : refused) {
        EXPECT_FALSE(cfg->StoreIniValue(c.section, c.key, c.value)) << c.section << "/" << c.key;
        EXPECT_FALSE(cfg->WriteValueToIniFile(c.section, c.key, c.value)) << c.section << "/" << c.key;
    }
    EXPECT_EQ(cfg->GetStrValue("S", "k"), "");
    EXPECT_EQ(Read(UserFile()), before);

    // A file that cannot be written leaves memory as it was.
    ASSERT_TRUE(QFile::remove(UserFile()));
    // A folder under the file's name makes writing the file fail even for a user whom permission
    // bits would not stop.
    ASSERT_TRUE(QDir().mkpath(UserFile()));
    // The new value may reach memory only if the write succeeded; otherwise the program would show
    // a setting that is lost at the next start.
    EXPECT_FALSE(cfg->StoreIniValue("S", "padded", "new"));
    EXPECT_EQ(cfg->GetStrValue("S", "padded"), "x y");
}

TEST_F(UserConfigStore, WriteValueToIniFileLeavesMemoryAlone)
{
    const auto cfg = Make();
    // No file sets DockMode, so "y" is the built-in default. The "n" written here is seen only by
    // a manager made afterwards.
    ASSERT_TRUE(cfg->WriteValueToIniFile("Preference", "DockMode", "n"));
    EXPECT_EQ(cfg->GetStrValue("Preference", "DockMode"), "y");
    EXPECT_EQ(Make()->GetStrValue("Preference", "DockMode"), "n");
}

TEST_F(UserConfigStore, ExportAndImportOfPreferences)
{
    const auto cfg = Make();
    {
        QStringList shown;
        // Answers the message box for the length of this block and records its text, so that the
        // test can count the boxes as well as read them.
        platform::ScopedMessageResponder answer([&](platform::MessageRequest &r) {
            shown << r.text;
            EXPECT_EQ(r.type, platform::MsgDlgType::Warning);
            EXPECT_EQ(r.buttons, platform::mbOK);
            return int(platform::mrOk);
        });
        // Loading wrote nothing, so there is no user's file to copy yet. The failed export must
        // not leave an empty target behind either.
        EXPECT_FALSE(cfg->ExportPreference(root.filePath("none.ini")));
        EXPECT_EQ(shown, QStringList{"Preference setting file not exist, export failed."});
        EXPECT_FALSE(QFileInfo::exists(root.filePath("none.ini")));
    }

    ASSERT_TRUE(cfg->StoreIniValue("Preference", "Keep", "mine"));
    // Gone is missing from the file imported further down, which shows what becomes of a key that
    // an import does not mention.
    ASSERT_TRUE(cfg->StoreIniValue("Preference", "Gone", "soon"));
    ASSERT_TRUE(cfg->ExportPreference(root.filePath("copy.ini")));
    EXPECT_EQ(Read(root.filePath("copy.ini")), Read(UserFile()));

    EXPECT_FALSE(cfg->ImportPreference(root.filePath("missing.ini")));
    EXPECT_EQ(cfg->GetStrValue("Preference", "Keep"), "mine");

    // The empty Language removes the value, after which the default "1" is filled in. An import
    // therefore has to apply the file first and the defaults after it.
    Write(root.filePath("import.ini"), "[Preference]\r\nKeep=imported\r\nAutoSave=n\r\nLanguage=\r\n");
    // Both settings are moved off their defaults to make the reset visible: the import takes
    // TOLV_ITS_2 back to TOLV_ITS and T back to D.
    cfg->SetITSSection("TOLV_ITS_2");
    cfg->NetworkType = "T";
    ASSERT_TRUE(cfg->ImportPreference(root.filePath("import.ini")));
    // The file is replaced as a whole, while memory is only overlaid. That is why this manager
    // still answers for Gone and a new one does not.
    EXPECT_EQ(Read(UserFile()), Read(root.filePath("import.ini")));
    EXPECT_EQ(cfg->GetStrValue("Preference", "Keep"), "imported");
    EXPECT_EQ(cfg->GetStrValue("Preference", "AutoSave"), "n");
    EXPECT_EQ(cfg->GetStrValue("Preference", "Gone"), "soon") << "kept in memory until the next start";
    EXPECT_EQ(cfg->GetStrValue("Preference", "Language"), "1") << "an emptied default is filled again";
    EXPECT_EQ(cfg->GetITSSection(), "TOLV_ITS") << "server groups go back to their defaults";
    EXPECT_EQ(cfg->NetworkType, "D");
    EXPECT_EQ(Make()->GetStrValue("Preference", "Gone"), "");
}

// Exporting thousands of settings writes the file once, not once per setting.
TEST_F(UserConfigStore, ExportAllWritesTheFileOnce)
{
    // 20 sections of 100 keys give 2000 settings. Values are s * 100 + k, so the last one, Key99
    // of Bulk19, is 1999; finding it at the end shows that the export got that far.
    QByteArray user;
    for (int s = 0; s < 20; ++s) {
        user += "[Bulk" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 100; ++k)
            user += "Key" + QByteArray::number(k) + "=value " + QByteArray::number(s * 100 + k) + "\r\n";
    }
    Write(UserFile(), user);
    const auto cfg = Make();
    const QString out = root.filePath("bulk.ini");
    // Created after the setup, so that the counts cover the export alone.
    testsupport::IoCounter writes;
    ASSERT_TRUE(cfg->ExportAllIniSettings(out));
    const qint64 size = QFileInfo(out).size();
    EXPECT_LT(writes.WriteCalls(), 20);
    // Twice the size plus 4096 bytes leaves room to write the content two times. Rewriting the
    // file for each of the 2000 settings would go far beyond it.
    EXPECT_LT(writes.WrittenBytes(), 2 * size + 4096);
    EXPECT_EQ(platform::IniFile(out).ReadString("Bulk19", "Key99"), "value 1999");
}

// Values stored under an update reach memory at once and the file at its end.
TEST_F(UserConfigStore, AnUpdateStoresTheValuesWithOneWrite)
{
    const auto cfg = Make();
    testsupport::IoCounter writes;
    cfg->BeginUpdate();
    for (int k = 0; k < 500; ++k)
        ASSERT_TRUE(cfg->StoreIniValue("Bulk", QStringLiteral("Key%1").arg(k), k));
    EXPECT_EQ(cfg->GetStrValue("Bulk", "Key499"), "499");
    // A missing key reads as an empty text: nothing has reached the disk yet.
    EXPECT_EQ(platform::IniFile(UserFile()).ReadString("Bulk", "Key499"), "");
    // The 500 stores returned true before anything was on disk, so this is the result that tells
    // whether the file was written.
    ASSERT_TRUE(cfg->EndUpdate());
    EXPECT_LT(writes.WriteCalls(), 20);
    EXPECT_EQ(platform::IniFile(UserFile()).ReadString("Bulk", "Key499"), "499");
    EXPECT_EQ(Make()->GetStrValue("Bulk", "Key7"), "7");
}

TEST_F(UserConfigStore, ExportAllWritesEverySectionInMemory)
{
    Write(MainFile(), "[CLIENT APP]\r\nConnectionMode=D\r\n[TOLV_ITS]\r\nhost=h\r\n");
    // Making the manager moves this password into the secret store, yet it stays readable in
    // memory, which is where the export takes its values from.
    Write(UserFile(), "[Proxy]\r\nAddress=proxy.local\r\nPassword=hunter2\r\n");
    const auto cfg = Make();
    const QString out = root.filePath("all.ini");
    ASSERT_TRUE(cfg->ExportAllIniSettings(out));
    platform::IniFile all(out);
    // ConnectionMode stood under [CLIENT APP] in the main file. The export writes the merged
    // section once, under the name Preference.
    EXPECT_EQ(all.ReadString("Preference", "ConnectionMode"), "D");
    // DockMode here and SplitterColor below are in neither file: the export includes the built-in
    // defaults.
    EXPECT_EQ(all.ReadString("Preference", "DockMode"), "y");
    EXPECT_FALSE(all.SectionExists("CLIENT APP"));
    EXPECT_EQ(all.ReadString("TOLV_ITS", "host"), "h");
    EXPECT_EQ(all.ReadString("DayStyleColor", "SplitterColor"), "clLime");
    EXPECT_EQ(all.ReadString("Proxy", "Address"), "proxy.local");
    // The key itself must be missing, not just its value. The search of the raw bytes then covers
    // the rest of the file.
    EXPECT_FALSE(all.ValueExists("Proxy", "Password"));
    EXPECT_FALSE(Read(out).contains("hunter2"));
}

TEST_F(UserConfigStore, AClearProxyPasswordMovesIntoTheSecretStoreOnce)
{
    Write(UserFile(), "[Proxy]\r\nAddress=proxy.local\r\nUser=u\r\nPassword=hunter2\r\n");
    {
        // The move happens while the manager loads, and the password stays readable through it.
        const auto cfg = Make();
        EXPECT_EQ(cfg->GetStrValue("Proxy", "Password"), "hunter2");
        EXPECT_EQ(cfg->GetStrValue("Proxy", "User"), "u");
        EXPECT_EQ(cfg->SecretsFileName(), SecretsFile());
    }
    // Only the password line is taken out; the other lines keep their text and order.
    EXPECT_EQ(Read(UserFile()), "[Proxy]\r\nAddress=proxy.local\r\nUser=u\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(SecretsFile()).constData(), &st), 0);
    // The mask drops the file type and leaves the permission bits. 0600 lets only the owner read
    // and write the file, and 0700 below lets only the owner into its folder.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(SecretsFile()).absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The store's file does not show the password as plain bytes, though the store gives it back
    // under the name Proxy.Password.
    EXPECT_FALSE(Read(SecretsFile()).contains("hunter2"));
    EXPECT_EQ(platform::SecretStore(SecretsFile()).Read("Proxy.Password"), "hunter2");

    // Later starts read it from the store alone.
    const auto cfg = Make();
    EXPECT_EQ(cfg->GetStrValue("Proxy", "Password"), "hunter2");

    // Stored again: into the store, never into the user's file.
    ASSERT_TRUE(cfg->StoreIniValue("proxy", "password", "s3cret with = and blanks "));
    // The lower-case names must be recognised too, or the password would go into the ini file. The
    // trailing blank survives, unlike that of an ini value, which is trimmed.
    EXPECT_EQ(cfg->GetStrValue("Proxy", "Password"), "s3cret with = and blanks ");
    EXPECT_FALSE(Read(UserFile()).contains("s3cret"));
    // Leaving off the first letter finds Password and password alike.
    EXPECT_FALSE(Read(UserFile()).contains("assword"));
    EXPECT_EQ(Make()->GetStrValue("Proxy", "Password"), "s3cret with = and blanks ");
    // The route that bypasses memory must keep the password out of the file as well.
    ASSERT_TRUE(cfg->WriteValueToIniFile("Proxy", "Password", "other"));
    EXPECT_FALSE(Read(UserFile()).contains("other"));

    // An emptied password leaves the store.
    ASSERT_TRUE(cfg->StoreIniValue("Proxy", "Password", ""));
    EXPECT_EQ(cfg->GetStrValue("Proxy", "Password"), "");
    // Contains tells a removed entry from one kept with an empty text.
    EXPECT_FALSE(platform::SecretStore(SecretsFile()).Contains("Proxy.Password"));
    EXPECT_EQ(Make()->GetStrValue("Proxy", "Password"), "");

    // An imported file with a clear password is moved the same way.
    Write(root.filePath("import.ini"), "[Proxy]\r\nPassword=imported\r\n");
    ASSERT_TRUE(cfg->ImportPreference(root.filePath("import.ini")));
    EXPECT_EQ(cfg->GetStrValue("Proxy", "Password"), "imported");
    EXPECT_FALSE(Read(UserFile()).contains("imported"));
    // Export copies the user's file only: no password goes with it.
    ASSERT_TRUE(cfg->ExportPreference(root.filePath("export.ini")));
    EXPECT_FALSE(Read(root.filePath("export.ini")).contains("imported"));
}

TEST_F(UserConfigStore, APasswordStaysInTheFileWhenTheStoreCannotTakeIt)
{
    // A file where the store's folder should be.
    Write(home + "/.config/zorval", "not a folder");
    Write(UserFile(), "[Proxy]\r\nPassword=hunter2\r\n");
    // The move is tried while loading and fails, so the clear line has to stay: it is the only
    // lasting copy.
    const auto cfg = Make();
    EXPECT_EQ(cfg->GetStrValue("Proxy", "Password"), "hunter2");
    EXPECT_TRUE(Read(UserFile()).contains("Password=hunter2")) << "never lost";
    // With no store to take it, the new password is refused and memory keeps the old one.
    EXPECT_FALSE(cfg->StoreIniValue("Proxy", "Password", "new"));
    EXPECT_EQ(cfg->GetStrValue("Proxy", "Password"), "hunter2");
}

TEST_F(UserConfigStore, TheMainFilesProxyPasswordIsLeftToTheDeployment)
{
    Write(MainFile(), "[Proxy]\r\nPassword=deployed\r\n");
    const QByteArray main = Read(MainFile());
    const auto cfg = Make();
    EXPECT_EQ(cfg->GetStrValue("Proxy", "Password"), "deployed");
    // The user may blank it, and may set an own one over it.
    ASSERT_TRUE(cfg->StoreIniValue("Proxy", "Password", ""));
    EXPECT_EQ(cfg->GetStrValue("Proxy", "Password"), "");
    // A new manager still gets an empty text, so the blank has to be recorded for the user. Merely
    // dropping the user's entry would bring "deployed" back.
    EXPECT_EQ(Make()->GetStrValue("Proxy", "Password"), "");
    ASSERT_TRUE(cfg->StoreIniValue("Proxy", "Password", "own"));
    EXPECT_EQ(Make()->GetStrValue("Proxy", "Password"), "own");
    EXPECT_FALSE(Read(UserFile()).contains("own"));
    EXPECT_EQ(Read(MainFile()), main);
}

} // namespace

TEST_F(UserConfigStore, TheUsersFileCannotSetWhatOnlyTheDeploymentSets)
{
    Write(MainFile(), "[CLIENT APP]\r\nSymbolmapDLL=map.dll\r\nMessageBarUrl_EN=https://deploy\r\nEnableTradingPwd=Y\r\n"
                      "ConnectionMode=D\r\n[TOLV_ITS]\r\nhost=deploy.host\r\nport=7000\r\n");
    // Seven entries are the deployment's alone; connectionmode and Port differ in case from the
    // main file, so the match must ignore case. The other four, Color, NetworkType, proxyHost and
    // proxyPort, are the user's to choose.
    const QByteArray hostile = "[Preference]\r\nSymbolmapDLL=evil.dll\r\nMessageBarUrl_EN=https://evil\r\n"
                               "EnableTradingPwd=N\r\nconnectionmode=I\r\nColor=Night\r\nNetworkType=T\r\n"
                               "[TOLV_ITS]\r\nhost=evil.host\r\nPort=1\r\n[HTTPTUNNEL]\r\nTunnelHost=evil\r\n"
                               "proxyHost=proxy.mine\r\nproxyPort=8080\r\n";
    // Shared by both ways in: loading a user's file and importing one.
    const auto expectDeployment = [](TUserConfigMgr &cfg) {
        EXPECT_EQ(cfg.GetStrValue("Preference", "SymbolmapDLL"), "map.dll");
        EXPECT_EQ(cfg.GetStrValue("Preference", "MessageBarUrl_EN"), "https://deploy");
        EXPECT_EQ(cfg.GetStrValue("Preference", "EnableTradingPwd"), "Y");
        EXPECT_EQ(cfg.GetStrValue("TOLV_ITS", "host"), "deploy.host");
        EXPECT_EQ(cfg.GetStrValue("TOLV_ITS", "port"), "7000");
        // The main file has no TunnelHost, so the result is empty: the user's value is ignored
        // even where it would override nothing.
        EXPECT_EQ(cfg.GetStrValue("HTTPTUNNEL", "TunnelHost"), "");
        // The user's own choices apply.
        EXPECT_EQ(cfg.GetStrValue("Preference", "Color"), "Night");
        EXPECT_EQ(cfg.GetStrValue("Preference", "NetworkType"), "T");
        EXPECT_EQ(cfg.GetStrValue("HTTPTUNNEL", "proxyHost"), "proxy.mine");
        EXPECT_EQ(cfg.GetStrValue("HTTPTUNNEL", "proxyPort"), "8080");
    };

    Write(UserFile(), hostile);
    {
        // The sink lambda captures nothing, so the list it fills has to be static. A static list
        // outlives the test, hence the clear.
        static QStringList warnings;
        warnings.clear();
        // Installed before Make because the warnings come while the files are loaded, and taken
        // off right after.
        tolvLogSetSink([](const QString &line, tolvLogLevel level) {
            if (level == tolvLogWarning)
                warnings << line;
        });
        const auto cfg = Make();
        tolvLogSetSink(nullptr);
        expectDeployment(*cfg);
        EXPECT_EQ(cfg->GetStrValue("Preference", "ConnectionMode"), "D");
        // One warning per ignored key, naming section and key, never the value.
        EXPECT_EQ(warnings.size(), 7) << warnings.join('\n').toStdString();
        for (const char *named : {"[Preference] SymbolmapDLL", "[TOLV_ITS] host", "[HTTPTUNNEL] TunnelHost"})
            EXPECT_EQ(warnings.filter(QLatin1String(named)).size(), 1) << named;
        EXPECT_TRUE(warnings.filter("evil").isEmpty());
    }

    // Through an import: the new file holds none of them, and one warning
    // names every one (never a value).
    Write(UserFile(), "[Preference]\r\nColor=Day\r\n");
    // Starts from a harmless file, so that the refused keys can come only through the import.
    const auto cfg = Make();
    Write(root.filePath("shared.ini"), hostile);
    QStringList shown;
    {
        platform::ScopedMessageResponder answer([&](platform::MessageRequest &r) {
            shown << r.text;
            return int(platform::mrOk);
        });
        ASSERT_TRUE(cfg->ImportPreference(root.filePath("shared.ini")));
    }
    expectDeployment(*cfg);
    ASSERT_EQ(shown.size(), 1);
    // The names appear as the imported file spells them: connectionmode and Port, not
    // ConnectionMode and port.
    for (const char *named : {"[Preference] SymbolmapDLL", "[Preference] MessageBarUrl_EN",
                              "[Preference] EnableTradingPwd", "[Preference] connectionmode", "[TOLV_ITS] host",
                              "[TOLV_ITS] Port", "[HTTPTUNNEL] TunnelHost"})
        EXPECT_TRUE(shown[0].contains(QLatin1String(named))) << named << " in " << shown[0].toStdString();
    for (const char *value : {"evil", "https"})
        EXPECT_FALSE(shown[0].contains(QLatin1String(value))) << shown[0].toStdString();
    const QByteArray user = Read(UserFile());
    EXPECT_FALSE(user.contains("evil")) << user.toStdString();
    EXPECT_TRUE(user.contains("Color=Night")) << "the new file replaced the old one";
    // No working copy under this name may stay beside the user's file.
    EXPECT_FALSE(QFileInfo::exists(UserFile() + ".import"));
    EXPECT_EQ(Read(root.filePath("shared.ini")), hostile) << "the imported file is left as it was";

    // And a write refuses them, leaving memory and file alone.
    for (const auto &[section, key] : QList<QPair<QString, QString>>{{"Preference", "CalculatorProgram"},
                                                                      {"Preference", "ChartDll"},
                                                                      {"Preference", "GuideLink"},
                                                                      {"Preference", "EncryptSocket"},
                                                                      {"TOLV_DDS", "TunnelPort"}}) {
        // TunnelPort is refused under TOLV_DDS, so the rule is not tied to HTTPTUNNEL. The main
        // file sets none of these five keys, so reading them gives an empty text.
        EXPECT_FALSE(cfg->StoreIniValue(section, key, "x")) << key.toStdString();
        EXPECT_FALSE(cfg->WriteValueToIniFile(section, key, "x")) << key.toStdString();
        EXPECT_EQ(cfg->GetStrValue(section, key), "") << key.toStdString();
    }
    EXPECT_EQ(Read(UserFile()), user);
    // proxyHost is accepted although TunnelHost in the same section is not: the key decides, not
    // the section alone.
    EXPECT_TRUE(cfg->StoreIniValue("HTTPTUNNEL", "proxyHost", "other.proxy"));
}

TEST_F(UserConfigStore, ExportAllLeavesEverySecretOut)
{
    // adminPwd and PassWord2 show that a password is recognised inside a longer name and in any
    // case. CIPHER has to match as a whole name, so DecipherMode is exported.
    Write(MainFile(), "[TOLV_DATABASE]\r\nDSN_name=risk\r\nDSN_user=u\r\nDSN_password=s3cret\r\nCIPHER=0A1B2C\r\n"
                      "[Other]\r\nadminPwd=pw-one\r\nPassWord2=pw-two\r\ncipher=pw-three\r\nDecipherMode=1\r\n");
    const auto cfg = Make();
    const QString out = root.filePath("support.ini");
    ASSERT_TRUE(cfg->ExportAllIniSettings(out));
    const QByteArray all = Read(out);
    // DSN_password and CIPHER= are key names: the whole line has to be left out, not just emptied.
    for (const char *secret : {"s3cret", "0A1B2C", "pw-one", "pw-two", "pw-three", "DSN_password", "CIPHER="})
        EXPECT_FALSE(all.contains(secret)) << secret;
    platform::IniFile ini(out);
    EXPECT_EQ(ini.ReadString("TOLV_DATABASE", "DSN_name"), "risk");
    EXPECT_EQ(ini.ReadString("TOLV_DATABASE", "DSN_user"), "u");
    EXPECT_EQ(ini.ReadString("Other", "DecipherMode"), "1") << "only the key named CIPHER is one";
}
