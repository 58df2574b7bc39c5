// The user's settings file and secret store are files any program of the
// user (or a preferences file sent by someone else and imported) may have
// written: loading them, the defaults over them and every typed read must
// take whatever they hold. The input is both the user's "GlobalProfile.ini"
// and the secret store.
#include "FuzzCheck.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "platform/IniFile.h"
#include "platform/MessageSeam.h"
#include "platform/SecretStore.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

struct World {
    QTemporaryDir dir;
    std::unique_ptr<QGuiApplication> app;
};

World &TheWorld()
{
    static World w;
    return w;
}

void Put(const QString &path, const uint8_t *data, size_t size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char *>(data), qint64(size));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    World &w = TheWorld();
    w.app = std::make_unique<QGuiApplication>(*argc, *argv);
    // An import that drops settings says so in a box: answered here.
    platform::SetMessageResponder([](platform::MessageRequest &) { return int(platform::mrOk); });
    // Nothing of the developer's own: home, config and Windows folders of
    // the run, and a current folder without deployment files.
    qputenv("HOME", w.dir.filePath("home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", w.dir.filePath("home/.config").toLocal8Bit());
    qputenv("ZORVAL_WINDOWS_DIR", w.dir.filePath("windows").toLocal8Bit());
    QDir().mkpath(w.dir.filePath("cwd"));
    QDir::setCurrent(w.dir.filePath("cwd"));
    // An empty main file, so that no download is attempted.
    QFile main(w.dir.filePath("cwd/tolv.ini"));
    main.open(QIODevice::WriteOnly);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    World &w = TheWorld();
    const QString user = w.dir.filePath("user");
    Put(user + "/GlobalProfile.ini", data, size);
    Put(platform::SecretStore::DefaultFileName(QStringLiteral("fuzz")), data, size);
    platform::SecretStore(platform::SecretStore::DefaultFileName(QStringLiteral("fuzz"))).Names();

    TUserConfigMgr cfg(user);
    for (const QString &name : cfg.SectionNames()) {
        const TKeyStringList *section = cfg.FindSection(name);
        for (int i = 0; i < section->Count(); ++i) {
            const QString &key = section->Names(i);
            cfg.GetStrValue(name, key);
            cfg.GetIntValue(name, key);
            cfg.GetBooleanValue(name, key);
            cfg.GetColorValue(name, key);
            cfg.GetFloatValue(name, key);
            cfg.GetFontValue(name, key);
        }
    }
    cfg.GetMaxOrderQuantity(QStringLiteral("Preference"), QStringLiteral("HSI"), QStringLiteral("2"));
    cfg.GetMaxOrderQuantity(QStringLiteral("Preference"), QStringLiteral("H"), QString());

    // The same bytes imported: whatever the file holds, the user's new file
    // keeps nothing only the deployment may set, and nothing of it reaches
    // memory.
    const QString shared = w.dir.filePath("shared.ini");
    Put(shared, data, size);
    if (cfg.ImportPreference(shared)) {
        platform::IniFile now(cfg.GlobalProfileFileName());
        for (const QString &section : now.ReadSections())
            for (const QString &key : now.ReadSection(section))
                FUZZ_CHECK(!TUserConfigMgr::IsDeploymentOnly(section, key));
    }
    return 0;
}
