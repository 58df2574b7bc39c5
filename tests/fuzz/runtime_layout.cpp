// Run-time layout files: any user's layout file (and the same bytes as the
// installation's) loads, every entry reads, and a layout saved for a view
// reads back as saved after the files are loaded again.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

// Each input is written to disk as layout files, loaded through one TUserConfigMgr, then a fixed
// layout is saved and a second manager must read it back. The temporary directory and application
// are made once and shared by all inputs, so every run rewrites both layout files before loading.
// Initialization must come first, since it creates the folders those writes need.
struct World {
    QTemporaryDir dir;
    std::unique_ptr<QGuiApplication> app;
};

World &TheWorld()
{
    static World w;
    return w;
}

void Put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this has to be
    // set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    World &w = TheWorld();
    w.app = std::make_unique<QGuiApplication>(*argc, *argv);
    qputenv("HOME", w.dir.filePath("home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", w.dir.filePath("home/.config").toLocal8Bit());
    qputenv("ZORVAL_WINDOWS_DIR", w.dir.filePath("windows").toLocal8Bit());
    QDir().mkpath(w.dir.filePath("cwd"));
    QDir().mkpath(w.dir.filePath("user"));
    QDir::setCurrent(w.dir.filePath("cwd"));
    QFile main(w.dir.filePath("cwd/tolv.ini"));
    main.open(QIODevice::WriteOnly);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    World &w = TheWorld();
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString user = w.dir.filePath("user");
    const QString shared = w.dir.filePath("RunTimeLayout.ini");
    Put(user + "/RunTimeLayout_FUZZ.ini", bytes);
    // An odd mode byte gives both files the same bytes; an even one truncates the shared file to
    // empty, clearing the previous input's content.
    Put(shared, (mode & 1) ? bytes : QByteArray());

    const QString view = QStringLiteral("Quote Page");
    const QByteArray layout = QByteArrayLiteral("\x01\x02layout\xff");
    {
        TUserConfigMgr cfg(user);
        cfg.LayoutFileName = shared;
        cfg.LoadRuntimeLayoutConfig(QStringLiteral("FUZZ"));
        TKeyStringList *entry = nullptr;
        int position = 0;
        // IndexOfName must return the entry's own index, so a name repeated within one entry fails
        // here.
        while (cfg.Layouts().NextItem(entry, position))
            for (int i = 0; i < entry->Count(); ++i)
                FUZZ_CHECK(entry->IndexOfName(entry->Names(i)) == i);
        if (!cfg.SaveRuntimeLayout(view, layout))
            return 0;
    }
    // The first manager is already destroyed, so the values checked below can't come from its
    // memory.
    TUserConfigMgr again(user);
    again.LayoutFileName = shared;
    again.LoadRuntimeLayoutConfig(QStringLiteral("FUZZ"));
    // The nine layout bytes read back as eighteen uppercase hex digits, 01026C61796F7574FF, while
    // the size counts bytes.
    FUZZ_CHECK(again.GetLayoutValue(view) == QString::fromLatin1(layout.toHex().toUpper()));
    FUZZ_CHECK(again.GetLayoutSize(view) == layout.size());
    return 0;
}
