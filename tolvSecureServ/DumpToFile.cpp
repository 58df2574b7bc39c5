#include "tolvSecureServ/DumpToFile.h"

#include "platform/CodePage.h"

#include <QFile>

void DumpToFile(const QString &fileName, const QString &text, bool newLine)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QByteArray bytes = platform::FromUnicode(text);
    if (newLine)
        bytes += '\n';
    f.write(bytes);
}

void DumpToBinaryFile(const QString &fileName, const QString &text)
{
    QFile f(fileName);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(platform::FromUnicode(text));
}
