#include "Source/Orders/TOrderActionLines.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Links/TRv7BaseSessionModel.h"

#include <QCoreApplication>

namespace orderactions {

QString LoginUser()
{
    if (TUserProfile::IsInstalled())
        return TUserProfile::GetInstance()->UserId;
    return TRv7BaseSessionModel::GetInstance()->GetLoginID();
}

QString OperatorCode()
{
    return TRv7BaseSessionModel::GetInstance()->OperatorCode;
}

QString Text(const char *source)
{
    return QCoreApplication::translate("TOrderActionControl", source);
}

QString Fill(const QString &pattern, const QStringList &values)
{
    QString out;
    out.reserve(pattern.size() + 32);
    qsizetype next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == u'%' && i + 1 < pattern.size() && (pattern[i + 1] == u's' || pattern[i + 1] == u'd')) {
            out += values.value(next++);
            ++i;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

} // namespace orderactions
