/*
 * Loads the branding text into Values once, at construction, and picks the language variant at
 * each request, so the file need not be read again for another language. The configuration is held
 * by reference and must outlive the object.
 */
#include "Source/Core/Config/TRV7AppInfoSettings.h"

#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "platform/Locations.h"

#include <QFile>

namespace {
constexpr int kGB18030 = 54936;
}

TRV7AppInfoSettings *TRV7AppInfoSettings::GetInstance()
{
    static TRV7AppInfoSettings *instance = new TRV7AppInfoSettings(FileName(), *TUserConfigMgr::GetInstance());
    return instance;
}

QString TRV7AppInfoSettings::FileName()
{
    return platform::NativePath(QStringLiteral(".\\ApplicationInfo.txt"));
}

TRV7AppInfoSettings::TRV7AppInfoSettings(const QString &fileName, const TUserConfigMgr &config) : m_config(config)
{
    QFile f(fileName);
    if (f.open(QIODevice::ReadOnly))
        Parse(f.readAll(), Values);
}

void TRV7AppInfoSettings::Parse(const QByteArray &content, TKeyStringList &values)
{
    // Splitting raw bytes is sound because no multi-byte GB18030 character contains a line feed
    // byte. The carriage return of a CRLF line goes with trimmed().
    for (QByteArrayView raw : content.split('\n')) {
        const QString line = DeCodeChinese(raw, kGB18030).trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.compare(QLatin1String("[AppInfo]"), Qt::CaseInsensitive) == 0) {
            values.Clear();
            continue;
        }
        // Only the first "=" separates, so "A=b=c" sets A to "b=c".
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        const QString name = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // An empty value does not clear an earlier one: "A=x" followed by "A=" leaves x.
        if (!name.isEmpty() && !value.isEmpty())
            values.SetValues(name, value);
    }
}

QString TRV7AppInfoSettings::Localized(const QString &key) const
{
    const int language = m_config.GetIntValue(QStringLiteral("Preference"), QStringLiteral("Language"));
    QString value;
    if (language == 2)
        value = Values.Values(key + QStringLiteral("_ZHH"));
    else if (language == 3)
        value = Values.Values(key + QStringLiteral("_CHS"));
    return value.isEmpty() ? Values.Values(key) : value;
}

QString TRV7AppInfoSettings::GetAppIconPath() const
{
    const QString path = Values.Values(QStringLiteral("AppIconPath"));
    return path.isEmpty() ? QStringLiteral(".\\picture\\AppIcon.ico") : path;
}
