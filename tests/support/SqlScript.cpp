#include "tests/support/SqlScript.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace testsupport {

QString SqlScriptPath(const QString &name)
{
    return QStringLiteral(ZORVAL_TEST_SQL_DIR "/") + name;
}

bool RunSqlScript(QSqlDatabase db, const QString &name, QString *error)
{
    QFile file(SqlScriptPath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.fileName() + QStringLiteral(": ") + file.errorString();
        return false;
    }
    QString text;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(QLatin1String("--")))
            text += line + QLatin1Char('\n');
    }
    QSqlQuery q(db);
    for (const QString &statement : text.split(QLatin1Char(';'))) {
        if (statement.trimmed().isEmpty())
            continue;
        if (!q.exec(statement)) {
            if (error)
                *error = statement + QStringLiteral(": ") + q.lastError().text();
            return false;
        }
    }
    return true;
}

} // namespace testsupport
