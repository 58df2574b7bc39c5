/*
 * Rates monitor rows against the applied alert conditions and remembers the result for painting.
 * Apply takes a private copy of the conditions; DoAlert and UpdateRow then ask GetAlertLevel for
 * each row, which gets a column's number from AlertValue and grades it with LevelOf. The highest
 * level and the column that reached it are stored under the row's key, and CellColour later looks
 * them up without computing anything again. Stored records change only through DoAlert and
 * UpdateRow, so newly applied conditions show after one of these has run.
 */
#include "Source/Views/Account/TMonitorAlertLevels.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Account/TMonitorAlertFile.h"
#include "platform/CommaText.h"

#include <QSet>

namespace MonitorAlertLevels {

using MonitorCells::A;
using MonitorCells::IsTrading;
using MonitorCells::mlMember;
using MonitorCells::TMonitorSources;

// Keep this list in step with the cases of AlertValue: an attribute listed here without a case
// there would appear among the columns but never reach a level.
bool IsAlertable(int attr)
{
    switch (attr) {
    case 446: case 604: case 606: case 607: case 1502: case 1503: case 5017: case 5018: case 5019: case 5020:
    case 5023: case 5024: case 5026:
        return true;
    default:
        return false;
    }
}

QString GetAlertColumnList(const QList<TMonitorColumn> &columns)
{
    QStringList labels;
    for (const TMonitorColumn &column : columns)
        if (IsAlertable(column.Attr))
            labels << column.Label;
    return platform::ToCommaText(labels);
}

// No value means the condition does not apply to this row. That differs from 0, which would
// satisfy a "below" condition with a positive threshold.
std::optional<double> AlertValue(int attr, int level, const TAccount &a, const TMonitorSources &s)
{
    const bool member = level == mlMember;
    const bool trading = IsTrading(a.AcctType);
    // Wrapped in a lambda so that the lookup runs only in the cases that need it.
    const auto tradingAccount = [&]() { return MonitorCells::MemberTradingAccount(a, s); };
    switch (attr) {
    case 446: case 604: case 606: case 607: case 1502:
        if (member)
            return std::nullopt;
        return A(a, attr);
    case 1503:
        if (!member || trading)
            return A(a, 1503);
        if (const TAccount *t = tradingAccount())
            return A(*t, 1503);
        return std::nullopt;
    case 5017:
        // The trading account only decides whether there is a value; the number itself comes from
        // the row's own account.
        if (member && !trading && !tradingAccount())
            return std::nullopt;
        return A(a, 3320);
    case 5018:
        if (!member)
            return std::nullopt;
        if (trading)
            return A(a, 607);
        if (const TAccount *t = tradingAccount())
            return A(*t, 607);
        return std::nullopt;
    case 5019:
        // These three account types get no value here, while 5020 answers for them with their own
        // 607.
        if (!member || a.AcctType == 5 || a.AcctType == 6 || a.AcctType == 8)
            return std::nullopt;
        if (a.AcctType == 2)
            return A(a, 607);
        if (const TAccount *h = MonitorCells::MemberHedgeAccount(a, s))
            return A(*h, 607);
        return std::nullopt;
    case 5020: {
        if (!member)
            return std::nullopt;
        // The profile source is tested before it is called, and it is not called for an account
        // without a user id.
        const TUserProfile *profile = s.Profile && !a.UserId.isEmpty() ? s.Profile(a.UserId) : nullptr;
        if (!profile || profile->MemberTradingAccount.isEmpty() || profile->MemberHedgeAccount.isEmpty())
            return std::nullopt;
        if (a.AcctType == 5 || a.AcctType == 6 || a.AcctType == 8)
            return A(a, 607);
        const TAccount *t = tradingAccount();
        const TAccount *h = MonitorCells::MemberHedgeAccount(a, s);
        // An account that is named in the profile but not found counts as 0: a trading 607 of 300
        // with no hedge account found gives 300.
        return (t ? A(*t, 607) : 0.0) + (h ? A(*h, 607) : 0.0);
    }
    case 5023:
        if (member)
            return std::nullopt;
        // The difference may be negative: 500 for 607 and 650 for 446 give -150, which is below a
        // threshold of 0.
        return A(a, 607) - A(a, 446);
    case 5024:
        if (member)
            return std::nullopt;
        return A(a, 3310) - A(a, 1502);
    case 5026:
        if (member && !trading && !tradingAccount())
            return std::nullopt;
        return A(a, 1503) * A(a, 3321);
    default:
        return std::nullopt;
    }
}

// Tests the third level first, so the most severe one reached is returned even if the thresholds
// are not in order. Comparisons are strict: for "below" with 100, 50 and 10 all enabled, 40 gives
// level 2 and exactly 50 gives level 1. A side that is neither below nor above, such as the
// initial -1, gives 0.
int LevelOf(const TMMAlertDetailRecord &c, double v)
{
    if (c.AlertSide == TMMAlertDetailRecord::asBelow) {
        if (c.ThirdLvlEnable && v < c.ThirdLvlValue)
            return 3;
        if (c.SecondLvlEnable && v < c.SecondLvlValue)
            return 2;
        if (c.FirstLvlEnable && v < c.FirstLvlValue)
            return 1;
        return 0;
    }
    if (c.AlertSide == TMMAlertDetailRecord::asAbove) {
        if (c.ThirdLvlEnable && v > c.ThirdLvlValue)
            return 3;
        if (c.SecondLvlEnable && v > c.SecondLvlValue)
            return 2;
        if (c.FirstLvlEnable && v > c.FirstLvlValue)
            return 1;
        return 0;
    }
    return 0;
}

int GetAlertLevel(const TMMAlertInfo &conditions, int level, const TAccount &account, const TMonitorSources &sources,
                  int &fieldId)
{
    int best = 0;
    fieldId = -1;
    for (int i = 0; i < conditions.Count(); ++i) {
        const TMMAlertDetailRecord *c = conditions.At(i);
        const std::optional<double> value = AlertValue(c->AlertFieldID, level, account, sources);
        if (!value)
            continue;
        const int reached = LevelOf(*c, *value);
        // Strictly greater, so on a tie the earlier condition keeps the cell: levels 1, 2, 2 name
        // the second condition's column. fieldId stays -1 when nothing is reached.
        if (reached > best) {
            best = reached;
            fieldId = c->AlertFieldID;
            // No level is higher than 3, so the remaining conditions cannot change the result.
            if (best == 3)
                break;
        }
    }
    return best;
}

TLevelColours ReadLevelColours(const TUserConfigMgr &config)
{
    // The stored preference is itself the name of the section that holds the colours. They are
    // returned in level order, because CellColour indexes them by level minus 1.
    const QString scheme = config.GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    return {config.GetColorValue(scheme, QStringLiteral("coMonitorLv1BGColor")),
            config.GetColorValue(scheme, QStringLiteral("coMonitorLv2BGColor")),
            config.GetColorValue(scheme, QStringLiteral("coMonitorLv3BGColor"))};
}

} // namespace MonitorAlertLevels

void TMonitorAlertLevels::Apply(const TMMAlertInfo &conditions)
{
    m_applied = true;
    m_conditions.CopyFrom(conditions);
}

bool TMonitorAlertLevels::HandleAlertApply(const TMMAlertInfo &conditions, const QString &fileName,
                                           const QList<TMonitorColumn> &shown, const QList<const TAccount *> &rows,
                                           const MonitorCells::TMonitorSources &sources)
{
    // Must come before the save and the rating, as both work from m_conditions.
    Apply(conditions);
    QSet<int> ids;
    for (const TMonitorColumn &column : shown)
        ids.insert(column.Attr);
    const bool saved =
        TMonitorAlertFile::Save(fileName, m_conditions, [&ids](int fieldId) { return ids.contains(fieldId); });
    // Runs whether or not the file was saved; the result reports the save alone, and the
    // conditions are in force either way.
    DoAlert(rows, sources);
    return saved;
}

// Rows that give the same key share one record.
QString TMonitorAlertLevels::RowKey(const TAccount &account) const
{
    return m_level == MonitorCells::mlMember ? account.UserId : account.AcctId;
}

void TMonitorAlertLevels::DoAlert(const QList<const TAccount *> &rows, const MonitorCells::TMonitorSources &sources)
{
    if (m_conditions.Count() == 0) {
        // Conditions taken away leave no colour behind.
        for (TAlertRecord &record : m_records) {
            // Needed because UpdateRow is not reached without conditions, and records would
            // otherwise keep their last level.
            record.Level = 0;
            record.FieldId = -1;
        }
        return;
    }
    for (const TAccount *account : rows)
        if (account)
            UpdateRow(*account, sources);
}

void TMonitorAlertLevels::UpdateRow(const TAccount &account, const MonitorCells::TMonitorSources &sources)
{
    int fieldId = -1;
    const int level = MonitorAlertLevels::GetAlertLevel(m_conditions, m_level, account, sources, fieldId);
    const QString key = RowKey(account);
    auto held = m_records.find(key);
    // A row that has not alerted gets no record. One that has is updated down to level 0 instead,
    // which takes its colour away.
    if (level == 0 && held == m_records.end())
        return;
    if (held == m_records.end())
        held = m_records.insert(key, TAlertRecord{key, 0, -1});
    held->Level = level;
    held->FieldId = fieldId;
}

const TAlertRecord *TMonitorAlertLevels::Record(const QString &key) const
{
    const auto it = m_records.constFind(key);
    // Points into m_records, so it should not be held across UpdateRow, which may insert.
    return it == m_records.cend() ? nullptr : &*it;
}

std::optional<platform::TColor> TMonitorAlertLevels::CellColour(const TAccount *rowAccount, int attr, bool selected,
                                                                const MonitorAlertLevels::TLevelColours &colours) const
{
    if (selected || !rowAccount || m_conditions.Count() == 0 || m_records.isEmpty())
        return std::nullopt;
    const TAlertRecord *record = Record(RowKey(*rowAccount));
    // Only the cell of the deciding column is coloured, not the whole row. The range check also
    // keeps the index below within 0 to 2.
    if (!record || record->Level < 1 || record->Level > 3 || record->FieldId != attr)
        return std::nullopt;
    return colours[size_t(record->Level - 1)];
}
