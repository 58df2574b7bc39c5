#pragma once
// The program reads one configuration per process: the link tests give it
// folders of their own (a main file, so nothing is downloaded, and a home
// for the user's file). Include once per test program.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "tolvlib/tolvIniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace linkstest {

class ConfigWorld : public ::testing::Environment
{
public:
    explicit ConfigWorld(QByteArray mainFile) : m_mainFile(std::move(mainFile)) {}
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        const QString cwd = m_root.filePath("cwd");
        QDir().mkpath(cwd);
        QDir().mkpath(m_root.filePath("home"));
        qputenv("HOME", m_root.filePath("home").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_root.filePath("home/.config").toLocal8Bit());
        qputenv("ZORVAL_WINDOWS_DIR", m_root.filePath("windows").toLocal8Bit());
        QFile ini(cwd + "/tolv.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(m_mainFile);
        ini.close();
        QDir::setCurrent(cwd);
        tolvIniSetDefaultFileName("tolv.ini");
        TUserConfigMgr::GetInstance();
    }

private:
    QTemporaryDir m_root;
    QByteArray m_mainFile;
};

} // namespace linkstest
