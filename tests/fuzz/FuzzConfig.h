#pragma once
// The configuration a fuzz target reads: a home folder and a "tolv.ini" of
// the given text in a temporary folder of their own, read once. The
// replayed inputs are named relative to the folder the run started in, so
// that folder is the current one again afterwards.
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "tolvlib/tolvIniFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace fuzz {

// withProfile: also read the application profile (the work mode and the
// edition) from the same file.
inline void UseConfiguration(const QByteArray &ini, bool withProfile = true)
{
    static QTemporaryDir root;
    QDir().mkpath(root.filePath("home"));
    qputenv("HOME", root.filePath("home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", root.filePath("home/.config").toLocal8Bit());
    QFile file(root.filePath("tolv.ini"));
    if (file.open(QIODevice::WriteOnly))
        file.write(ini);
    file.close();
    const QString started = QDir::currentPath();
    QDir::setCurrent(root.path());
    tolvIniSetDefaultFileName("tolv.ini");
    TUserConfigMgr::GetInstance();
    if (withProfile)
        TRv7ApplicationProfile::GetInstance();
    QDir::setCurrent(started);
}

} // namespace fuzz
