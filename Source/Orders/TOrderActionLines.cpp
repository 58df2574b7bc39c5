/*
 * Gives the order actions their shared reads of user, session, preference and price data, and
 * their translated texts. Nothing is cached here: each read asks its singleton again, so results
 * follow the current state. Price reads are chained, with LiveItem or StaticItem giving an item or
 * nullptr, which PriceNumber, ProductType and Ladder all accept without a test in between. Texts
 * pass through Text first and Fill second, since the translation is looked up by the unfilled
 * pattern.
 */
#include "Source/Orders/TOrderActionLines.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/TSpreadCollection.h"
#include "Source/Core/Prices/TSpreadTable.h"
#include "Source/Links/TRv7BaseSessionModel.h"

#include "platform/IniFile.h"
#include "platform/NumberParse.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include <QCoreApplication>

namespace orderactions {

QString LoginUser()
{
    // The profile is asked for only once it is installed; until then the session's login id stands
    // in.
    if (TUserProfile::IsInstalled())
        return TUserProfile::GetInstance()->UserId;
    return TRv7BaseSessionModel::GetInstance()->GetLoginID();
}

QString OperatorCode()
{
    return TRv7BaseSessionModel::GetInstance()->OperatorCode;
}

bool PreferenceOn(const char *key)
{
    return TUserConfigMgr::GetInstance()->GetBooleanValue(QStringLiteral("Preference"), QString::fromLatin1(key));
}

QString PreferenceText(const char *key)
{
    return TUserConfigMgr::GetInstance()->GetStrValue(QStringLiteral("Preference"), QString::fromLatin1(key));
}

int PreferenceInt(const char *key)
{
    return TUserConfigMgr::GetInstance()->GetIntValue(QStringLiteral("Preference"), QString::fromLatin1(key));
}

void LogInfo(const QString &text)
{
    tolvLogMsg(text, tolvLogInfo);
}

void Refuse(bool show, const QString &text, platform::MsgDlgType type, const QString &log)
{
    if (show)
        RV7MessageDlg(text, type, platform::mbOK, 0);
    // Logged even when the box is suppressed, so a silent refusal still leaves a trace.
    LogInfo(log);
}

TsubItem *LiveItem(const QString &symbol)
{
    TsubMgr *manager = TsubMgr::last();
    if (!manager || symbol.isEmpty())
        return nullptr;
    TsubItem *item = manager->symbolOf(symbol);
    return item && item->State == 1 ? item : nullptr;
}

TsubItem *StaticItem(const QString &symbol)
{
    TsubMgr *manager = TsubMgr::last();
    if (!manager || symbol.isEmpty())
        return nullptr;
    return manager->SymbolOfStatic(symbol);
}

bool PriceNumber(const TsubItem *item, int attr, double &value)
{
    if (!item)
        return false;
    const QString *text = item->findValue(attr);
    return text && platform::TryParseDouble(QStringView(*text), value);
}

int ProductType(const TsubItem *item)
{
    int type = 0;
    if (item)
        platform::ParseDelphiInt(item->getValue(22).trimmed(), type);
    return type;
}

TSpreadTable *Ladder(const TsubItem *item)
{
    return item ? TSpreadCollection::GetInstance()->GetSpreadTable(item->getValue(73)) : nullptr;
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
                // The output is not scanned again, so a value containing %s stays as it is. A
                // marker beyond the last value becomes empty text and surplus values are ignored.
                // For example, "%d%% of %s" with 5 and X gives "5% of X".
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
            // The gain flag wins when a member carries both. A later member of the same kind
            // replaces an earlier one, and the pointers still belong to the group's list.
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
