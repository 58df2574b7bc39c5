// Keyboard-map files and the key texts in them. Any file loads into a map
// whose lines all bind in the registry as their texts read; saving that map
// and loading it again gives a map that then stays the same through every
// further save and load; every key text reads back to its key, from its
// text and from the key press Qt would report for it.
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/User/Rv7ShortcutShares.h"
#include "platform/ShortCutText.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QTemporaryDir>

#include <memory>

namespace {

struct World
{
    QTemporaryDir dir;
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

void CheckKeyText(const QString &text)
{
    using namespace platform;
    const TShortCut read = TextToShortCut(text);
    if (read == 0)
        return;
    const QString written = ShortCutToText(read);
    FUZZ_CHECK(!written.isEmpty());
    FUZZ_CHECK(TextToShortCut(written) == read);
    const QKeySequence sequence = ShortCutToKeySequence(read);
    if (!sequence.isEmpty()) {
        const TShortCut pressed = KeyCombinationToShortCut(sequence[0]);
        FUZZ_CHECK((pressed & 0xE000) == (read & 0xE000));
        FUZZ_CHECK(pressed != 0);
    }
}

QStringList LoadAndCheck(const QString &file)
{
    Rv7ShortcutShares::LoadCustomKeyboard(file);
    const QStringList map = Rv7ShortcutShares::ShortCutMap();
    // The registry holds the key of each tag's last line.
    QHash<QString, QString> lastText;
    for (const QString &line : map) {
        const qsizetype split = line.lastIndexOf(u'=');
        FUZZ_CHECK(split >= 0);
        lastText.insert(line.mid(split + 1), line.left(split));
        CheckKeyText(line.left(split));
    }
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    for (auto it = lastText.cbegin(); it != lastText.cend(); ++it)
        FUZZ_CHECK(registry->GetShortCut(it.key()) == platform::TextToShortCut(it.value()));
    return map;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    World &w = TheWorld();
    qputenv("HOME", w.dir.filePath("home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", w.dir.filePath("home/.config").toLocal8Bit());
    qputenv("ZORVAL_WINDOWS_DIR", w.dir.filePath("windows").toLocal8Bit());
    QDir().mkpath(w.dir.filePath("cwd"));
    QDir::setCurrent(w.dir.filePath("cwd"));
    Put(w.dir.filePath("cwd/tolv.ini"), QByteArray());
    fuzz::EnsureApp<QGuiApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    World &w = TheWorld();
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QByteArray bytes = fuzz::Bytes(data, size);
    if (mode & 1) {
        // The input as key texts, one per line.
        for (const QByteArray &line : bytes.split('\n'))
            CheckKeyText(QString::fromUtf8(line));
        return 0;
    }
    const QString input = w.dir.filePath("input.vkbd");
    const QString first = w.dir.filePath("first.vkbd");
    const QString second = w.dir.filePath("second.vkbd");
    Put(input, bytes);
    LoadAndCheck(input);
    if (!Rv7ShortcutShares::SaveCustomKeyboard(first))
        return 0;
    const QStringList once = LoadAndCheck(first);
    FUZZ_CHECK(Rv7ShortcutShares::SaveCustomKeyboard(second));
    FUZZ_CHECK(LoadAndCheck(second) == once);
    return 0;
}
