// The installation's files the program reads as they stand: the GB18030
// branding file and the dated log names of the deployment's settings.
#include "Source/Core/Text/TKeyStringList.h"
#include "Source/Core/Config/TRV7AppInfoSettings.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    TKeyStringList values;
    TRV7AppInfoSettings::Parse(bytes, values);
    for (int i = 0; i < values.Count(); ++i) {
        // Every kept line has a trimmed, non-empty name and value.
        const QString &name = values.Names(i);
        const QString &value = values.ValueFromIndex(i);
        if (name.isEmpty() || value.isEmpty() || name != name.trimmed() || value != value.trimmed())
            std::abort();
    }

    const QString text = QString::fromUtf8(bytes);
    const QString name = TRv7ApplicationProfile::GenerateLogfileName(text, QDate(2026, 12, 9));
    // A name never grows by more than a date and an extension.
    if (name.size() > text.size() + 12)
        std::abort();
    return 0;
}
