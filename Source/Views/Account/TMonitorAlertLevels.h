#pragma once
// The three alert levels of the fund monitors, apart from any grid: the
// value a condition compares for an account (AlertValue), the level of one
// condition (LevelOf), of a row over all conditions (GetAlertLevel), the
// level kept per row (TAlertRecord, DoAlert) and the colour of a cell.
//
// A row's level is the highest its conditions reach, strictly below (side
// 0) or above (side 1) the entered thresholds; of two conditions reaching
// the same level the earlier one decides, and 3 ends the search. Only the
// cell of the deciding column takes the level's colour, and never on a
// selected row. Levels only colour; there is no sound or pop-up.
//
// TMonitorAlertLevels is the monitor's side: its applied conditions (taken
// over from the alert dialog, written to the monitor's file) and a record
// per row key (the account id at the client level, the member id at the
// member level). Main thread only.
#include "Source/Views/Account/TMMAlertDetailRecord.h"
#include "Source/Views/Account/TMonitorCells.h"
#include "platform/Colors.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class TAccount;
class TUserConfigMgr;

// The current level of one monitor row.
class TAlertRecord
{
public:
    QString Key;
    int Level = 0;
    // The attribute whose condition gave the level; -1 when none.
    int FieldId = -1;
};

// A column of a monitor as the alert settings see it.
struct TMonitorColumn {
    QString Label;
    int Attr = -1;
};

namespace MonitorAlertLevels {

// The columns a condition may watch.
bool IsAlertable(int attr);
// The comma list of the labels of the alertable columns, in column order.
QString GetAlertColumnList(const QList<TMonitorColumn> &columns);

// The value the condition on attr compares for the account at the level;
// nothing when the condition is skipped for it (wrong level or type, or an
// account it needs is missing).
std::optional<double> AlertValue(int attr, int level, const TAccount &account,
                                 const MonitorCells::TMonitorSources &sources);
// The level one condition gives the value (0 to 3).
int LevelOf(const TMMAlertDetailRecord &condition, double value);
// The row's level over the conditions in list order; fieldId is the
// deciding condition's attribute (-1 for level 0).
int GetAlertLevel(const TMMAlertInfo &conditions, int level, const TAccount &account,
                  const MonitorCells::TMonitorSources &sources, int &fieldId);

// The background of levels 1 to 3: "coMonitorLv1BGColor",
// "coMonitorLv2BGColor" and "coMonitorLv3BGColor" of the user's scheme.
using TLevelColours = std::array<platform::TColor, 3>;
TLevelColours ReadLevelColours(const TUserConfigMgr &config);

} // namespace MonitorAlertLevels

class TMonitorAlertLevels
{
public:
    explicit TMonitorAlertLevels(int level) : m_level(level) {}

    int Level() const { return m_level; }
    const TMMAlertInfo &Conditions() const { return m_conditions; }
    // Set by the first Apply: the dialog then starts from the conditions
    // held here instead of the file.
    bool SettingsApplied() const { return m_applied; }

    // The conditions become a copy of the given ones (the first of each
    // column kept).
    void Apply(const TMMAlertInfo &conditions);
    // Apply, then the conditions written to the file (lines of columns not
    // shown kept) and every row's level recomputed. False when the file
    // could not be written (the conditions still apply).
    bool HandleAlertApply(const TMMAlertInfo &conditions, const QString &fileName, const QList<TMonitorColumn> &shown,
                          const QList<const TAccount *> &rows, const MonitorCells::TMonitorSources &sources);

    // The row's key: the account id, or its member (user) id at the member
    // level.
    QString RowKey(const TAccount &account) const;
    // Every row's level; nothing without conditions.
    void DoAlert(const QList<const TAccount *> &rows, const MonitorCells::TMonitorSources &sources);
    // One row, after an update of its account: a level of 1 or more is
    // recorded (the record made when missing), 0 only clears a record held.
    void UpdateRow(const TAccount &account, const MonitorCells::TMonitorSources &sources);
    const TAlertRecord *Record(const QString &key) const;

    // The background of the cell of the column showing attr in the row of
    // the account; nothing when the cell keeps its own.
    std::optional<platform::TColor> CellColour(const TAccount *rowAccount, int attr, bool selected,
                                               const MonitorAlertLevels::TLevelColours &colours) const;

private:
    int m_level;
    bool m_applied = false;
    TMMAlertInfo m_conditions;
    QHash<QString, TAlertRecord> m_records;
};
