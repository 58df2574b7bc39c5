#pragma once
// Where an action code meets the operation that carries it out: one table
// of entries, each naming the kind of target, the code and the operation,
// read by one dispatcher. The entry operations of the order action control
// make their checks (allowed actions, high-touch, sub-account rule) and
// hand the target here; the operations reach the control through its
// public functions and events only.
//
// Targets: an order number at the order book's entry (the codes that
// address an exchange order or a trade, and those without effect there;
// any other code is looked up as a client order by the control), a client
// order, an exchange order (most codes only while it works), and a
// multi-selection of order numbers.
#include <QString>
#include <QStringList>

class TOrderActionControl;
class TexchOrder;
class TtolvOrder;

enum class TOrderActionTargetKind {
    Number,
    Order,
    ExchOrder,
    Selection,
};

struct TOrderActionTarget {
    TOrderActionTarget(TOrderActionTargetKind kind, int code, void *sender)
        : kind(kind)
        , code(code)
        , sender(sender)
    {
    }

    TOrderActionTargetKind kind;
    int code;
    void *sender;
    // Number: the order, exchange order or trade number.
    QString number;
    // Order.
    TtolvOrder *order = nullptr;
    // ExchOrder, and its client order when the store holds it.
    TexchOrder *exchOrder = nullptr;
    TtolvOrder *parent = nullptr;
    // Selection.
    const QStringList *orderNumbers = nullptr;
};

class TOrderActionTable
{
public:
    using Operation = bool (*)(TOrderActionControl &control, const TOrderActionTarget &target);

    struct Entry {
        TOrderActionTargetKind kind;
        int code;
        Operation operation;
        // An exchange order's entry that acts only while the exchange order
        // works (status 1 or 2); at any other status the code has no effect.
        bool whileWorking = false;
    };

    // The entry of the code for that kind of target; nullptr when the code
    // has no operation there.
    static const Entry *Find(TOrderActionTargetKind kind, int code);
    // Carries out the target's code by its entry: the operation's answer,
    // true when the code has no operation (no effect).
    static bool Dispatch(TOrderActionControl &control, const TOrderActionTarget &target);
};
