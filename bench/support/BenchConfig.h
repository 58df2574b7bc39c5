#pragma once
// A benchmark's own configuration: a temporary home and working folder with
// the given "tolv.ini", loaded into the user configuration, so nothing on the
// machine is read, downloaded or touched. Kept for the whole run.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "tolvlib/tolvIniFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace benchreport {

class BenchConfig
{
public:
    explicit BenchConfig(const QByteArray &ini)
    {
        QDir().mkpath(m_root.filePath("home"));
        qputenv("HOME", m_root.filePath("home").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_root.filePath("home/.config").toLocal8Bit());
        QFile file(m_root.filePath("tolv.ini"));
        if (file.open(QIODevice::WriteOnly))
            file.write(ini);
        file.close();
        QDir::setCurrent(m_root.path());
        tolvIniSetDefaultFileName("tolv.ini");
        TUserConfigMgr::GetInstance();
    }
    // A file in the benchmark's own folder.
    QString FilePath(const QString &name) const { return m_root.filePath(name); }

    BenchConfig(const BenchConfig &) = delete;
    BenchConfig &operator=(const BenchConfig &) = delete;

private:
    QTemporaryDir m_root;
};

} // namespace benchreport
