#pragma once
// Actions on a multi-selection of orders: the reference change (the user
// edits the reference once in the order entry's editor, confirms one
// question, and one "schange|" line goes out per selected order), and the
// reverse and one-spread changes of every selected order after one
// question.
//
// A part of the order action control, which owns it and which it borrows:
// the control's functions of the same names hand on to it, and its
// questions, checks, builders and sending are the control's. Main thread
// only.
#include <QString>
#include <QStringList>

class TOrderActionControl;
class TtolvOrder;

class TSelectionActions
{
public:
    explicit TSelectionActions(TOrderActionControl &control);
    TSelectionActions(const TSelectionActions &) = delete;
    TSelectionActions &operator=(const TSelectionActions &) = delete;

    void OnMultiSelectEditCustomInfo(void *sender, TtolvOrder *order);
    bool ChangeAllOrderStat(void *, const TtolvOrder *templateOrder);
    bool BulkAllOrder(void *sender, const QStringList &numbers);
    void BulkChangeAllOrderState(void *, TtolvOrder *order);
    void BulkChangeRefNoCheck(void *sender, TtolvOrder *order);
    bool ReverseAllOrder(void *sender, const QStringList &numbers);
    bool CHSAAllOrder(void *sender, const QStringList &numbers);
    bool CHSDAllOrder(void *sender, const QStringList &numbers);

private:
    // The question (with the numbers) when ask, then the code on every number.
    bool SelectionAction(void *sender, const QStringList &numbers, const char *question, int code, bool ask);

    TOrderActionControl &m_control;
    // Remembered between the reference editor's confirmation and the lines.
    QString m_bulkSysRefName;
    QString m_bulkSysRefValue;
    QString m_bulkUserRef;
    bool m_bulkRefConfirmed = false;
};
