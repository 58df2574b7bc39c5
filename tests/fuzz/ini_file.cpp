// Ini files as anyone may have left them: any bytes are read as a profile
// file; every section and key it lists can be read, and a value written is
// read back as written while the other sections stay.
#include "platform/IniFile.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("fuzz.ini"));
    {
        QFile file(name);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    platform::IniFile ini(name);
    const QStringList sections = ini.ReadSections();
    for (const QString &section : sections) {
        for (const QString &key : ini.ReadSection(section))
            ini.ReadString(section, key);
        ini.ReadSectionValues(section);
    }
    const QString section = QStringLiteral("Fuzz Section");
    const QString value = QStringLiteral("value with = and ; inside");
    if (ini.WriteString(section, QStringLiteral("Key"), value)) {
        platform::IniFile again(name);
        FUZZ_CHECK(again.ReadString(section, QStringLiteral("key")) == value);
        for (const QString &other : sections)
            FUZZ_CHECK(again.SectionExists(other) || other.trimmed().isEmpty() || other.compare(section, Qt::CaseInsensitive) == 0);
    }
    int n = 0;
    platform::ParseDelphiInt(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(qMin<size_t>(size, 40))), n);
    return 0;
}
