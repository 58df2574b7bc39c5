/*
 * Looks up each update setting in the main configuration file at every call and works out the
 * folders of the update check from the program's folder. The settings pass through one fallback
 * lookup. The folder methods build on each other and rely on the trailing slash that each leaves.
 */
#include "Source/Views/UpdateView/TUpdateInfo.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "platform/IniFile.h"
#include "tolvlib/tolvIniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString WithSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace

TUpdateInfo *TUpdateInfo::GetInstance()
{
    static TUpdateInfo *instance = new TUpdateInfo();
    return instance;
}

TUpdateInfo::TUpdateInfo() : m_config(tolvIniFile()) {}

TUpdateInfo::~TUpdateInfo() = default;

QString TUpdateInfo::UpdateSection() const
{
    const QString section = TUserConfigMgr::GetInstance()->GetUpdateSection().trimmed();
    return section.isEmpty() ? QString::fromLatin1(DefaultSection) : section;
}

QString TUpdateInfo::Value(const char *key) const
{
    const QString name = QString::fromLatin1(key);
    // An empty value falls back to the default section just as a missing one does.
    QString value = m_config->ReadString(UpdateSection(), name);
    if (value.isEmpty())
        value = m_config->ReadString(QString::fromLatin1(DefaultSection), name);
    return value;
}

QString TUpdateInfo::getWebServer() const { return Value("UpdateServer"); }

QString TUpdateInfo::getIndexFile() const { return Value("index"); }

QString TUpdateInfo::getUpdateProgram() const { return Value("UpdateProgram"); }

QString TUpdateInfo::getAppPath() const
{
    if (!m_appPath.isEmpty())
        return WithSlash(QDir::cleanPath(m_appPath));
    return WithSlash(QCoreApplication::applicationDirPath());
}

QString TUpdateInfo::getAppParentPath() const
{
    QString folder = getAppPath();
    // Without the chop QFileInfo would take the folder itself as the path: "/opt/A/B/" gives
    // "/opt/A/B", while "/opt/A/B" gives the wanted "/opt/A".
    folder.chop(1);
    return WithSlash(QFileInfo(folder).path());
}

QString TUpdateInfo::UpdateFolder() const { return getAppParentPath() + QStringLiteral("update/"); }
