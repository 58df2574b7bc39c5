#include "tolvlib/tolvIniFile.h"

#include "platform/Locations.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

using testsupport::LocalHttpServer;

namespace {

const QString kKey = QStringLiteral("Software\\Halvex");

void Write(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A current folder and a Windows folder of our own, the default name back to
// "tolv.ini", and the log lines collected.
class IniLookup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        cwd = root.filePath("cwd");
        win = root.filePath("windows");
        QDir().mkpath(cwd);
        QDir().mkpath(win);
        oldCwd = QDir::currentPath();
        oldWin = qgetenv("ZORVAL_WINDOWS_DIR");
        QDir::setCurrent(cwd);
        qputenv("ZORVAL_WINDOWS_DIR", win.toLocal8Bit());
        tolvIniSetDefaultFileName("tolv.ini");
        log.Clear();
        ASSERT_TRUE(server.Listen());
    }
    void TearDown() override
    {
        QDir::setCurrent(oldCwd);
        if (oldWin.isNull())
            qunsetenv("ZORVAL_WINDOWS_DIR");
        else
            qputenv("ZORVAL_WINDOWS_DIR", oldWin);
        for (const QString &f : moduleFiles)
            QFile::remove(f);
        tolvIniSetDefaultFileName("tolv.ini");
    }
    // The library's own folder is shared by every test program: names put
    // there are unique to this process and removed afterwards.
    QString ModuleFile(const QString &name)
    {
        const QString path = platform::PathJoin(platform::ModuleFolder(reinterpret_cast<const void *>(&tolvIniFileName)), name);
        moduleFiles << path;
        return path;
    }
    static QString Unique(const char *base) { return QStringLiteral("%1-%2.ini").arg(base).arg(getpid()); }
    void PointRegistryAtServer(const QString &firm = "F", const QString &role = "R", const QString &custom = QString())
    {
        ASSERT_TRUE(platform::WriteRegistryString(kKey, "iniServer", server.HostPort()));
        ASSERT_TRUE(platform::WriteRegistryString(kKey, "iniFirm", firm));
        ASSERT_TRUE(platform::WriteRegistryString(kKey, "iniRole", role));
        ASSERT_TRUE(platform::WriteRegistryString(kKey, "iniCustom", custom));
    }
    QString Downloaded() const { return QDir(cwd).filePath("tolvurl.ini"); }

    QTemporaryDir root;
    QString cwd, win, oldCwd;
    QByteArray oldWin;
    QStringList moduleFiles;
    LocalHttpServer server;
    testsupport::LogCapture log;
};

TEST_F(IniLookup, FirstExistingCandidateWins)
{
    const QString name = Unique("lookup");
    struct Case {
        const char *name;
        bool inCwd, inModule, inWindows;
        const char *expected;
    } cases[] = {
        {"current folder before all", true, true, true, "cwd"},
        {"current folder before the Windows folder", true, false, true, "cwd"},
        {"library folder before the Windows folder", false, true, true, "module"},
        {"Windows folder last", false, false, true, "windows"},
    };
    for (const Case &c : cases) {
        QFile::remove(QDir(cwd).filePath(name));
        QFile::remove(ModuleFile(name));
        QFile::remove(QDir(win).filePath(name));
        if (c.inCwd)
            Write(QDir(cwd).filePath(name), "[S]\nwhere=cwd\n");
        if (c.inModule)
            Write(ModuleFile(name), "[S]\nwhere=module\n");
        if (c.inWindows)
            Write(QDir(win).filePath(name), "[S]\nwhere=windows\n");
        const auto ini = tolvIniFile(name);
        ASSERT_TRUE(ini);
        EXPECT_EQ(ini->ReadString("S", "where").toStdString(), c.expected) << c.name;
    }
    EXPECT_EQ(server.RequestCount(), 0) << "nothing downloaded while a copy exists";
}

TEST_F(IniLookup, DefaultNameIsRememberedOnlyForTheEmptyName)
{
    Write(QDir(win).filePath("tolv.ini"), "[CLIENT APP]\nConnectionMode=1\n");
    auto ini = tolvIniFile();
    EXPECT_EQ(ini->ReadInteger("CLIENT APP", "ConnectionMode"), 1);
    EXPECT_EQ(tolvIniFileName(), QDir(win).filePath("tolv.ini"));

    Write(QDir(cwd).filePath("other.ini"), "[A]\nk=v\n");
    tolvIniFile("other.ini");
    EXPECT_EQ(tolvIniFileName(), QDir(win).filePath("tolv.ini")) << "a named lookup is not remembered";

    tolvIniSetDefaultFileName("other.ini");
    ini = tolvIniFile(QString());
    EXPECT_EQ(ini->ReadString("A", "k"), "v");
    EXPECT_EQ(tolvIniFileName(), QDir(cwd).filePath("other.ini"));
}

TEST_F(IniLookup, WindowsStylePathsAreAccepted)
{
    Write(QDir(cwd).filePath("sub/x.ini"), "[A]\nk=v\n");
    EXPECT_EQ(tolvIniFile(".\\sub\\x.ini")->ReadString("A", "k"), "v");
}

TEST_F(IniLookup, MissingEverywhereDownloadsFromTheRegistryAddress)
{
    PointRegistryAtServer("F", "R", "C");
    server.SetReply("/F/R/C/tolvini.htm", 200, "[CLIENT APP]\r\nConnectionMode=2\r\n");
    const auto ini = tolvIniFile();
    EXPECT_EQ(server.RequestedTargets(), QStringList({"/F/R/C/tolvini.htm"}));
    EXPECT_EQ(ini->FileName(), Downloaded());
    EXPECT_EQ(tolvIniFileName(), Downloaded());
    EXPECT_EQ(ini->ReadInteger("CLIENT APP", "ConnectionMode"), 2);
    EXPECT_EQ(Read(Downloaded()), "[CLIENT APP]\r\nConnectionMode=2\r\n");
    const QString address = "http://" + server.HostPort() + "/F/R/C/tolvini.htm";
    EXPECT_TRUE(log.Matching(address).size() >= 1) << "the address used is logged";
}

TEST_F(IniLookup, EmptyPartsAreLeftOutWithTheirSlash)
{
    struct Case {
        const char *server, *firm, *role, *custom, *expected;
    } cases[] = {
        {"h", "F", "R", "C", "http://h/F/R/C/tolvini.htm"},
        {"h", "", "R", "", "http://h/R/tolvini.htm"},
        {"h", "", "", "", "http://h/tolvini.htm"},
        {"", "F", "R", "", "http://localhost/F/R/tolvini.htm"},
    };
    for (const Case &c : cases) {
        RegistryIni r;
        r.Server = c.server;
        r.Firm = c.firm;
        r.Role = c.role;
        r.Custom = c.custom;
        EXPECT_EQ(r.DownloadAddress().toStdString(), c.expected);
    }
    RegistryIni page;
    page.Server = "h";
    page.Page = "custom.htm";
    EXPECT_EQ(page.DownloadAddress(), "http://h/custom.htm");
}

TEST_F(IniLookup, EmptyServerUsesTheDefaultHost)
{
    // Only the firm and role values are set; the default host is a setting.
    ASSERT_TRUE(platform::WriteRegistryString(kKey, "iniFirm", "F"));
    ASSERT_TRUE(platform::WriteRegistryString(kKey, "iniRole", "R"));
    EXPECT_EQ(RegistryIni::DefaultServer(), "localhost");
    ASSERT_TRUE(platform::WriteRegistryString(kKey, "iniDefaultServer", server.HostPort()));
    EXPECT_EQ(RegistryIni::DefaultServer(), server.HostPort());
    server.SetReply("/F/R/tolvini.htm", 200, "[A]\nk=default host\n");
    RegistryIni r;
    EXPECT_EQ(r.GetINILocation(), Downloaded());
    EXPECT_EQ(r.DownloadAddress(), "http://" + server.HostPort() + "/F/R/tolvini.htm");
    EXPECT_EQ(server.RequestedTargets(), QStringList({"/F/R/tolvini.htm"}));
    EXPECT_EQ(Read(Downloaded()), "[A]\nk=default host\n");
}

TEST_F(IniLookup, FailedDownloadLeavesNoConfiguration)
{
    using Reply = LocalHttpServer::Reply;
    struct Case {
        const char *name;
        Reply reply;
    } cases[] = {
        {"not found", {404, "no such page", "text/html", Reply::Normal}},
        {"server error", {500, "[A]\nk=error page\n", "text/plain", Reply::Normal}},
        {"moved", {302, "", "text/plain", Reply::Normal}},
        {"empty body", {200, "", "text/plain", Reply::Normal}},
        {"connection dropped", {200, "[A]\nk=v\n", "text/plain", Reply::CloseWithoutReply}},
        {"truncated body", {200, "[A]\nk=only half of this arrives\n", "text/plain", Reply::TruncatedBody}},
    };
    PointRegistryAtServer();
    for (const Case &c : cases) {
        // A copy from an earlier download must not pass for this one.
        Write(Downloaded(), "[A]\nk=stale\n");
        server.SetReply("/F/R/tolvini.htm", c.reply);
        log.Clear();
        const auto ini = tolvIniFile();
        EXPECT_EQ(ini->FileName(), Downloaded()) << c.name;
        EXPECT_FALSE(QFile::exists(Downloaded())) << c.name;
        EXPECT_EQ(ini->ReadString("A", "k", "default"), "default") << c.name;
        EXPECT_FALSE(log.Matching("Error: Configuration download from http://" + server.HostPort()).isEmpty())
            << c.name;
    }
}

TEST_F(IniLookup, DownloadFailsOnRefusedConnectionAndTimeout)
{
    QString refusedUrl;
    {
        LocalHttpServer closed;
        ASSERT_TRUE(closed.Listen());
        refusedUrl = closed.Url("/tolvini.htm");
    } // nothing listens on that port any more

    RegistryIni r;
    const QString file = QDir(cwd).filePath("x.ini");
    EXPECT_FALSE(r.SaveDownloadFile(refusedUrl, file));
    EXPECT_FALSE(QFile::exists(file));

    LocalHttpServer::Reply hang;
    hang.mode = LocalHttpServer::Reply::Hang;
    server.SetReply("/slow.htm", hang);
    r.TimeoutMs = 300;
    EXPECT_FALSE(r.SaveDownloadFile(server.Url("/slow.htm"), file));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(log.Matching("within 300 ms").isEmpty());

    EXPECT_FALSE(r.SaveDownloadFile("ftp://127.0.0.1/x", file));
    EXPECT_FALSE(r.SaveDownloadFile("not an address", file));
    EXPECT_EQ(server.RequestCount(), 1);
}

TEST_F(IniLookup, DownloaderFreedByAHandlerDuringTheWait)
{
    LocalHttpServer::Reply slow;
    slow.body = "[A]\nk=v\n";
    slow.delayMs = 200;
    server.SetReply("/slow.htm", slow);
    const QString file = QDir(cwd).filePath("late.ini");
    auto r = std::make_unique<RegistryIni>();
    r->TimeoutMs = 5000;
    RegistryIni *raw = r.get();
    QTimer::singleShot(20, [&] { r.reset(); });
    EXPECT_TRUE(raw->SaveDownloadFile(server.Url("/slow.htm"), file));
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(Read(file), "[A]\nk=v\n");

    // The same when the download then times out: its report needs nothing
    // of the freed object either.
    LocalHttpServer::Reply hang;
    hang.mode = LocalHttpServer::Reply::Hang;
    server.SetReply("/hang.htm", hang);
    r = std::make_unique<RegistryIni>();
    r->TimeoutMs = 300;
    raw = r.get();
    QTimer::singleShot(20, [&] { r.reset(); });
    EXPECT_FALSE(raw->SaveDownloadFile(server.Url("/hang.htm"), file));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(log.Matching("within 300 ms").isEmpty());
}

TEST_F(IniLookup, SuccessfulDownloadReplacesTheFileWhole)
{
    server.SetReply("/a.htm", 200, "[A]\nk=new\n");
    const QString file = QDir(cwd).filePath("copy.ini");
    Write(file, "[A]\nk=old and much longer than the new content\n");
    RegistryIni r;
    EXPECT_TRUE(r.SaveDownloadFile(server.Url("/a.htm"), file));
    EXPECT_EQ(Read(file), "[A]\nk=new\n");

    EXPECT_FALSE(r.SaveDownloadFile(server.Url("/a.htm"), root.filePath("no/such/folder/x.ini")))
        << "a file that cannot be written is a failure";
}

} // namespace
