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
        if (pattern[i] == u'%' && i + 1 < pattern.size()) {
            const QChar marker = pattern[i + 1];
            if (marker == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            if (marker == u's' || marker == u'd') {
                out += values.value(next++);
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

TBracketLegs TBracketLegs::Of(const TtolvOrder &group)
{
    TBracketLegs legs;
    if (const TElHashList<TtolvOrder> *members = group.groupSubOrderList())
        for (int i = 0; i < members->Count(); ++i) {
            TtolvOrder *member = members->GetByIndex(i);
            if (!member)
                continue;
            if (IsGainLeg(*member))
                legs.gain = member;
            else if (IsLossLeg(*member))
                legs.loss = member;
            else
                legs.main = member;
        }
    return legs;
}

} // namespace orderactions
