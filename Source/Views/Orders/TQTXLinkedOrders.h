#pragma once
// The linked orders of the order entry window "QTXEntry": an entry with
// gain/loss legs or closing legs alone, trailing legs, a close followed by a
// reverse open, and a trace order. Each builder checks the window, builds
// the group's orders from its fields, ties them together through their
// instruction texts and flag bits, and hands them on as one submit; then
// the window saves, clears and closes as after any submit.
//
// Owned by the window it builds for, which it borrows; the window's
// functions of the same names hand on to it. Main thread only.
#include <QList>
#include <QString>

#include <memory>

class TRv7QTXEntryFrm;
class TtolvOrder;

class TQTXLinkedOrders
{
public:
    explicit TQTXLinkedOrders(TRv7QTXEntryFrm &entry);
    TQTXLinkedOrders(const TQTXLinkedOrders &) = delete;
    TQTXLinkedOrders &operator=(const TQTXLinkedOrders &) = delete;

    bool SubmitStopOrder();
    bool SubmitTrailStopOrder();
    bool SubmitCloseReverse();
    bool SubmitTraceOrder();
    // One new group id ("<prefix><user>_<seed>_<counter>"), or false with the
    // reason in error. The counter moves also when the id fails.
    bool GetGroupId(QString &error, QString &groupId);
    // A number as an instruction text writes it: "." as the separator, at
    // most 15 significant digits, no trailing zeros.
    static QString InstructionNumber(double value);

private:
    // An order of a linked group with what all of a submit's orders share.
    // A calculated result comes back to the window by the window's id, which
    // only the group's head carries (head false: a gain or loss leg).
    std::unique_ptr<TtolvOrder> NewLinkedOrder(const QString &popupId, bool head);
    // Gain/loss legs, optionally after an entry order (stop mode 1).
    bool SubmitLegs(bool trailing);
    // Hands a group to the order actions, then saves, clears and closes.
    // The window, and this with it, may be gone once the actions answer.
    bool SendLinked(const QList<TtolvOrder *> &orders);

    TRv7QTXEntryFrm &m_entry;
};
