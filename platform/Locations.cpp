/*
 * Works out the folders and files the program uses, from the running executable, the environment
 * and the user's home, and keeps registry values in an ini file. Nothing is cached: each call
 * looks its answer up again, so a changed environment variable takes effect at the next call. The
 * functions only build paths and create no folder.
 */
#include "platform/Locations.h"

#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <dlfcn.h>
#include <unistd.h>

namespace platform {

QString ProgramFolder()
{
    // applicationDirPath needs the application object; before it exists, the /proc link names the
    // executable.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return QDir::currentPath();
    // readlink adds no terminating zero, so the length n must be passed along.
    return QFileInfo(QString::fromLocal8Bit(buf, n)).absolutePath();
}

QString ProgramName()
{
    QString path;
    if (QCoreApplication::instance()) {
        path = QCoreApplication::applicationFilePath();
    } else {
        char buf[4096];
        const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n > 0)
            path = QString::fromLocal8Bit(buf, n);
    }
    // Only the last extension is dropped: "rv7.2.bin" gives "rv7.2". When no path was found, the
    // name is empty.
    return QFileInfo(path).completeBaseName();
}

QString ModuleFolder(const void *addressInModule)
{
    Dl_info info{};
    if (dladdr(addressInModule, &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return ProgramFolder();
}

QString WindowsFolder()
{
    const QByteArray env = qgetenv("ZORVAL_WINDOWS_DIR");
    // A variable set to an empty text counts as not set.
    return env.isEmpty() ? QStringLiteral("/etc/zorval") : QString::fromLocal8Bit(env);
}

QString DocumentsFolder()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        dir = QDir::homePath();
    return dir;
}

QString LogFolder()
{
    QByteArray state = qgetenv("XDG_STATE_HOME");
    QString base = state.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/state")
                                   : QString::fromLocal8Bit(state);
    return base + QStringLiteral("/zorval/log");
}

QString ConfigFolder()
{
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const QString base = config.isEmpty() ? QDir::homePath() + QStringLiteral("/.config")
                                          : QString::fromLocal8Bit(config);
    return base + QStringLiteral("/zorval");
}

QString PathJoin(const QString &folder, const QString &name)
{
    // Without this an empty folder would turn a relative name into "/name", at the root.
    if (folder.isEmpty())
        return name;
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

QString NativePath(const QString &windowsPath)
{
    QString p = windowsPath;
    // ".\data\a.ini" becomes "./data/a.ini"; a drive letter would stay as it is.
    p.replace(u'\\', u'/');
    return p;
}

QString RegistryFileName()
{
    return PathJoin(WindowsFolder(), QStringLiteral("registry.ini"));
}

static QString RegistrySection(const QString &keyPath)
{
    // "Software\Halvex" gives the section "HKEY_LOCAL_MACHINE\Software\Halvex"; reads and writes
    // must both build it here to meet in the same section.
    return QStringLiteral("HKEY_LOCAL_MACHINE\\") + keyPath;
}

QString ReadRegistryString(const QString &keyPath, const QString &valueName)
{
    return IniFile(RegistryFileName()).ReadString(RegistrySection(keyPath), valueName);
}

bool WriteRegistryString(const QString &keyPath, const QString &valueName, const QString &value)
{
    return IniFile(RegistryFileName()).WriteString(RegistrySection(keyPath), valueName, value);
}

} // namespace platform
