#pragma once
// A world of its own for each configuration test: a current folder (main
// file and second layer), a Windows folder whose registry points the
// configuration download at a local server that has no such file, and a
// home with its own documents and config folders (the user's file and the
// secret store). Everything the test changes is put back afterwards.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "platform/Locations.h"
#include "platform/SystemLocale.h"
#include "tests/support/LocalHttpServer.h"
#include "tolvlib/tolvIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace configtest {

inline void Write(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(content);
}

inline QByteArray Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ConfigFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        cwd = root.filePath("cwd");
        windows = root.filePath("windows");
        home = root.filePath("home");
        for (const QString &d : {cwd, windows, home})
            ASSERT_TRUE(QDir().mkpath(d));
        for (const char *name : {"HOME", "XDG_CONFIG_HOME", "ZORVAL_WINDOWS_DIR", "LC_ALL", "LC_MESSAGES", "LANG"})
            saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        oldCwd = QDir::currentPath();
        qputenv("HOME", home.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home + "/.config").toLocal8Bit());
        qputenv("ZORVAL_WINDOWS_DIR", windows.toLocal8Bit());
        QDir::setCurrent(cwd);
        tolvIniSetDefaultFileName("tolv.ini");
        platform::SetSystemDefaultLCID(platform::LCID_ENGLISH_US);
        ASSERT_TRUE(server.Listen());
        ASSERT_TRUE(platform::WriteRegistryString("Software\\Halvex", "iniServer", server.HostPort()));
    }
    void TearDown() override
    {
        QDir::setCurrent(oldCwd);
        for (const Saved &s : saved) {
            if (s.set)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
        platform::SetSystemDefaultLCID(0);
    }

    QString MainFile() const { return cwd + "/tolv.ini"; }
    QString ProfileFile() const { return cwd + "/tolvProfile.ini"; }
    QString UserFolder() const { return home + "/Documents/" + platform::ProgramName(); }
    QString UserFile() const { return UserFolder() + "/GlobalProfile.ini"; }
    QString SecretsFile() const { return home + "/.config/zorval/" + platform::ProgramName() + ".secrets"; }

    std::unique_ptr<TUserConfigMgr> Make() { return std::make_unique<TUserConfigMgr>(); }

    QTemporaryDir root;
    QString cwd, windows, home, oldCwd;
    testsupport::LocalHttpServer server;

private:
    struct Saved {
        const char *name;
        QByteArray value;
        bool set;
    };
    std::vector<Saved> saved;
};

} // namespace configtest
