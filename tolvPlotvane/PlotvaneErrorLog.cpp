#include "tolvPlotvane/PlotvaneErrorLog.h"

#include "platform/Locations.h"
#include "tolvSecureServ/DumpToFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString &errorLogName()
{
    static QString name;
    return name;
}
} // namespace

QString ErrorLogName()
{
    return errorLogName();
}

void SetErrorLogName(const QString &name)
{
    errorLogName() = name;
}

QString ErrorLogFilePath()
{
    const QString &name = errorLogName();
    if (name.isEmpty())
        return {};
    const QString path = platform::NativePath(name);
    if (QFileInfo(path).isAbsolute())
        return path;
    return platform::PathJoin(platform::LogFolder(), path);
}

void AppendToErrorLog(const QString &text)
{
    const QString path = ErrorLogFilePath();
    if (path.isEmpty())
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    DumpToFile(path, text, true);
}
