// The update server's description file and the version texts it offers, as
// a server (or anyone between it and the client) may send them: any bytes
// are read as "update.ini" in each language, any two texts are compared as
// versions, and what the check would follow or start is decided without
// fault.
#include "Source/Views/UpdateView/TUpdateDescription.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t split = fuzz::TakeByte(data, size);
    const QByteArray bytes = fuzz::Bytes(data, size);

    static QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("update.ini"));
    {
        QFile file(name);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    for (const int language : {1, 2, 3}) {
        const TUpdateDescription offer = TUpdateDescription::Read(name, language);
        // A version compares as not newer than itself.
        FUZZ_CHECK(!TUpdateDescription::IsNewVersion(offer.LatestVersion, offer.LatestVersion));
        for (const QString &path : {offer.SetupFile, offer.ReleaseNote}) {
            if (TUpdateDescription::IsSafePath(path))
                FUZZ_CHECK(!path.contains(QStringLiteral("//")) && !path.contains(QStringLiteral("://")));
        }
        const QString memo = TUpdateDescription::MemoText(offer.ReleaseNote, qint64(offer.SetupFile.size()) * 997);
        FUZZ_CHECK(memo.endsWith(QStringLiteral("The update process may take you several mins!")));
    }

    // Two version texts out of the raw input.
    const QString text = QString::fromUtf8(bytes);
    const qsizetype at = text.isEmpty() ? 0 : split % (text.size() + 1);
    const QString offered = text.left(at), installed = text.mid(at);
    TUpdateDescription::IsNewVersion(offered, installed);
    TUpdateDescription::IsNewVersion(installed, offered);
    FUZZ_CHECK(!TUpdateDescription::IsNewVersion(installed, installed));

    if (TUpdateDescription::IsPlainProgramName(text))
        FUZZ_CHECK(!text.contains(u'/') && text.compare(QStringLiteral("update.ini"), Qt::CaseInsensitive) != 0);
    qint64 number = 0;
    for (qsizetype i = 0; i < bytes.size() && i < 8; ++i)
        number = (number << 8) | quint8(bytes[i]);
    const QString line = TUpdateDescription::SizeLine(number);
    FUZZ_CHECK(line.isEmpty() == (number <= 0));
    return 0;
}
