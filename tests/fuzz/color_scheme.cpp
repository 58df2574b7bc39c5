// Colour-scheme sections of "tolvProfile.ini": any file gives each scheme key
// a colour or nothing, the same through every way of reading it, and a depth
// pane takes whatever the scheme holds.
#include "platform/IniFile.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tickpanes/PriceListColorScheme.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::EnsureApp();
    static QTemporaryDir dir;
    qputenv("ZORVAL_WINDOWS_DIR", dir.filePath("windows").toLocal8Bit());
    QDir::setCurrent(dir.path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t mode = fuzz::TakeByte(data, size);
    {
        QFile f(QStringLiteral("tolvProfile.ini"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(fuzz::Bytes(data, size));
    }
    // The default scheme, or the file's first section by name.
    QString name;
    if (mode & 1) {
        const QStringList sections = platform::IniFile(QStringLiteral("tolvProfile.ini")).ReadSections();
        name = sections.value(0);
    }
    const std::optional<TPriceListColorScheme> scheme = ReadPriceListColorScheme(name);
    FUZZ_CHECK(scheme.has_value());
    const TColorSchemeSection section(name);
    for (const char *key : {"coBuyColorBground", "coBground", "coFground", "coBidSizeFontColor"}) {
        platform::TColor read = 0x123456;
        const std::optional<platform::TColor> color = section.color(key);
        FUZZ_CHECK(section.read(key, read) == color.has_value());
        FUZZ_CHECK(!color || read == *color);
    }
    FUZZ_CHECK(scheme->buyBground == section.color("coBuyColorBground"));
    // A scheme read once at its load gives what the file gives key by key.
    {
        const platform::IniFile ini(QStringLiteral("tolvProfile.ini"));
        for (const char *key : {"coBground", "coFground", "coLabelBground"}) {
            const QString text = ini.ReadString(section.name(), QString::fromLatin1(key)).trimmed();
            platform::TColor value = 0;
            const bool has = !text.isEmpty() && platform::TryStringToColor(text, value);
            const std::optional<platform::TColor> color = section.color(key);
            FUZZ_CHECK(has == color.has_value());
            FUZZ_CHECK(!has || value == *color);
        }
    }
    platform::TColor buy = 0, buyText = 0, bidSize = 0, sell = 0, sellText = 0, askSize = 0;
    TDepthSideColors{buy, buyText, bidSize, sell, sellText, askSize}.Apply(*scheme);
    return 0;
}
