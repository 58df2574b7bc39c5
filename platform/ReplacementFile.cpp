#include "platform/ReplacementFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

QString NameBeside(const QString &fileName, const QString &suffix)
{
    const QFileInfo info(fileName);
    QString name = info.fileName();
    while (QFile::encodeName(name).size() > NameBesideBytes) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return QDir(info.absolutePath()).filePath(name + suffix);
}

bool ReplaceWith(const QString &from, const QString &to, QString *error)
{
    errno = 0;
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (error)
        *error = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("the file was not renamed");
    return false;
}

} // namespace platform
