/*
 * Probes numbered names until one is unused, then copies the file there, leaving the original in
 * place and older copies untouched.
 */
#include "platform/DamagedCopy.h"

#include <QFile>
#include <QFileInfo>

namespace platform {

bool KeepDamagedCopy(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return true;
    QString copy = fileName + QStringLiteral(".damaged");
    for (int i = 1; QFileInfo::exists(copy); ++i)
        copy = fileName + QStringLiteral(".damaged.%1").arg(i);
    return QFile::copy(fileName, copy);
}

} // namespace platform
