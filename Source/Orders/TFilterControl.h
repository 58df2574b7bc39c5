#pragma once
// What an order book view shows: the chosen order states and account kinds,
// one field condition (key, "=" or "<>", value) or a multi filter of
// several key=value conditions that must all hold. Each view owns one. The
// choice is written as one line of text, which the view description stores
// and which views and other windows hand back to fromString.
//
// Text form: five double-quoted name=value items separated by commas (the
// field condition, "FilterState", "FIsMultiFilter", "MultiFilterState",
// "MultiFilter"), a ";", and the state codes separated by commas, e.g.
//   "RSymbol=00005,00011","FilterState==","FIsMultiFilter=False",
//   "MultiFilterState=","MultiFilter=";INAC,COMP
// A double quote inside an item is written doubled, as the reader undoes it,
// so any value reads back as it was written.
//
// A done order (display status 14) is shown when completed or done orders
// are chosen; "MEMBER" and "CLIENT" choose the rows by the kind of their
// account and stand for no order state.
#include "Source/Orders/TFilterCondition.h"
#include "Source/Orders/TFilterType.h"

#include <QString>
#include <QStringList>

#include <vector>

class TPublishedRecord;
class TexchOrder;
class TtolvOrder;
class TtolvTrade;

class TFilterControl
{
public:
    // What a new view shows: every state but partly rejected, allocated and
    // done (done orders still show, with the completed ones), no condition.
    static QString DefaultFilterText();
    // A filter item "name=value": its name (the whole item without "="),
    // and its value (empty without "=").
    static QString ItemName(const QString &item);
    static QString ItemValue(const QString &item);

    // Starts from the default text; reads the logged-in user's approval
    // bounds and instruction filters once.
    TFilterControl();

    void fromString(const QString &text);
    QString toString() const;
    // Reads a filter text: codes are OR-ed into types; key and value are set
    // only when the text carries a field condition, state whenever it holds
    // a ";". The multi filter and its switches are set here too; a bare code
    // list leaves them alone and clears key, value and state.
    void parse(const QString &text, TFilterTypes &types, QString &key, QString &value, QString &state);
    // The type of a code, matched exactly; empty for any other text.
    static TFilterTypes getFilterType(const QString &code);
    // Replaces the chosen states and the field condition; not the multi
    // filter.
    void select(TFilterTypes types, const QString &key, const QString &value, const QString &state);

    // Lines cut at commas (a comma inside a value is stored as "~").
    void SetMultiFilter(const QString &text);
    QString GetMultiFilter() const;
    const QStringList &MultiFilter() const { return FMultiFilter; }
    void SetMultiFilterState(const QString &state) { FMultiFilterState = state; }
    const QString &MultiFilterState() const { return FMultiFilterState; }
    void SetIsMultiFilter(bool on) { FIsMultiFilter = on; }
    bool IsMultiFilter() const { return FIsMultiFilter; }

    // The view shows orders waiting for approval.
    void SetApprFilter(bool on) { FApprovalFilter = on; }
    bool ApprFilter() const { return FApprovalFilter; }
    // Fully filled open-end orders count as completed.
    void SetOpenEndShowComp(bool on) { FOpenEndShowComp = on; }
    bool OpenEndShowComp() const { return FOpenEndShowComp; }

    // Whether the row (an order, exchange order or trade) belongs in the
    // view; false for anything else.
    bool isVisible(const TPublishedRecord *row) const;

    // The field condition alone, after the state gate.
    bool filtercond(const TtolvOrder &order) const;
    bool filtercond(const TexchOrder &exchOrder) const;
    bool filtercond(const TtolvTrade &trade) const;
    // The multi filter alone, after the state gate; only orders turn round
    // under "<>".
    bool filtercondMulti(const TtolvOrder &order) const;
    bool filtercondMulti(const TexchOrder &exchOrder) const;
    bool filtercondMulti(const TtolvTrade &trade) const;

    // The instruction filter (a line of the profile's "InstructFilter"
    // section) a stored code stands for: index -1 and an empty name when
    // none; the last equal line wins.
    void GetInstructName(const QString &code, int &index, QString &name) const;
    const QStringList &InstructList() const { return FInstructList; }

    TFilterTypes FilterTypes() const { return FFilterTypes; }
    const QString &FilterField() const { return FFilterField; }
    const QString &FilterValue() const { return FFilterValue; }
    const QString &FilterState() const { return FFilterState; }
    bool Positive() const { return FPositive; }
    // Bit n set: rows of status bit n may pass.
    quint32 StatusSet() const { return FStatusSet; }
    const QString &FilterText() const { return FFilterText; }
    double ApprovalLowerBound() const { return FApprovalBounds.Lower; }
    double ApprovalUpperBound() const { return FApprovalBounds.Upper; }

private:
    bool InStatusSet(int bit) const;
    bool PassesStates(const TtolvOrder &order) const;
    bool Decide(const TtolvOrder &order, const TFilterCondition &condition, bool positive) const;

    quint32 FStatusSet = 0;
    QString FFilterField;
    QString FFilterValue;
    QString FFilterState;
    QString FMultiFilterState;
    bool FPositive = true;
    TFilterTypes FFilterTypes;
    QString FFilterText;
    TApprovalBounds FApprovalBounds;
    bool FApprovalFilter = false;
    QStringList FMultiFilter;
    bool FOpenEndShowComp = false;
    bool FIsMultiFilter = false;
    QStringList FInstructList;

    // The field condition and the multi filter lines, prepared once.
    TFilterCondition m_condition;
    std::vector<TFilterCondition> m_multi;
};
