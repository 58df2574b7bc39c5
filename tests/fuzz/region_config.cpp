// The main configuration file a deployment ships (or a download replaced):
// its region list ("Zonedex") and server sections are read into the
// login window's boxes, ping records and the configuration manager's
// section names. The first input byte picks the work mode and the region
// to change to; the rest is the file.
#include "FuzzCheck.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRegionServerSelection.h"
#include "tolvlib/tolvIniFile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace {

QTemporaryDir &Folder()
{
    static QTemporaryDir dir;
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::EnsureApp();
    QTemporaryDir &dir = Folder();
    qputenv("HOME", dir.filePath("home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.filePath("home/.config").toLocal8Bit());
    qputenv("ZORVAL_WINDOWS_DIR", dir.filePath("windows").toLocal8Bit());
    QDir().mkpath(dir.filePath("cwd"));
    QDir::setCurrent(dir.filePath("cwd"));
    QFile main(QStringLiteral("tolv.ini"));
    main.open(QIODevice::WriteOnly);
    main.close();
    tolvIniSetDefaultFileName(QStringLiteral("tolv.ini"));
    TUserConfigMgr::GetInstance();
    // Made first, as at start-up: it installs the process's work mode,
    // which each input then replaces.
    TRv7ApplicationProfile::GetInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t choice = fuzz::TakeByte(data, size);
    {
        QFile main(QStringLiteral("tolv.ini"));
        FUZZ_CHECK(main.open(QIODevice::WriteOnly | QIODevice::Truncate));
        main.write(fuzz::Bytes(data, size));
    }
    const int mode = choice % 3;
    SetRv7ConnectionModeSource([mode] { return mode; });

    TRegionServerSelection s;
    s.FillRegionServer();
    if (!s.OldSettingsMode()) {
        FUZZ_CHECK(s.RegionIndex >= 0 && s.RegionIndex < s.RegionNames.size());
        FUZZ_CHECK(s.RegionBox.Items.size() == s.RegionNames.size());
        FUZZ_CHECK(s.ServerIndex >= -1 && s.ServerIndex < s.ServerBox.Items.size());
        s.cbRegionChange((choice >> 2) % (s.RegionNames.size() + 1));
        FUZZ_CHECK(s.ServerIndex >= -1 && s.ServerIndex < s.ServerBox.Items.size());
    }
    s.initPingInfo(s.FirstRunPings);
    QSet<QString> keys;
    for (int i = 0; i < s.FirstRunPings.Count(); ++i) {
        const TPingInfo *info = s.FirstRunPings.GetByIndex(i);
        FUZZ_CHECK(info->PingCount >= 1);
        FUZZ_CHECK(!keys.contains(info->Key));
        keys.insert(info->Key);
        s.UpdateServer(info->Key, int(i * 7 % 5) - 1);
    }
    s.StoreLoginConfig();
    FUZZ_CHECK(!TUserConfigMgr::GetInstance()->UpdateSection.isEmpty());
    SetRv7ConnectionModeSource({});
    return 0;
}
