#pragma once
// Combined orders of the FMS kind (tag 491 bit 0x8): several child orders
// worked through one parent. The model watches the order list and keeps
// parents and children in step on the user's behalf: it re-states their
// flags with "schange|" lines, cancels children when their parent is
// cancelled unfilled or when a child is fully allocated, and books manual
// trades of children's exchange orders through the order action control.
//
// A parent carries the option "combineKey", each of its children
// "combineRef" with the same value. The tables hold order numbers, not
// orders: the store owns the orders and may drop them at any time (a user
// removed from the monitored list), so every use looks the order up again.
//
// Flag bits of tag 491: 0x10 parent, 0x20 child, 0x40 combined, 0x80 parent
// combine pending; tag 489 bit 0x40000 a state change pending. A flag word
// that becomes 0 travels as 0x80000000 (-2147483648 as the records read a
// signed word), because the servers take a 0 as "unchanged".
//
// The model is made with the work mode's order list and installed for
// GetInstance by InstallFmsOrderModel; callers cope with none installed.
// Every line it sends is logged with the order that caused it.
#include "Source/Orders/TOrderHook.h"
#include "Source/Orders/TOrderStoreChange.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

class TexchOrder;
class TTOLVOrderBaseList;
class TtolvOrder;

// The child orders of one combine reference, by order number in the order
// they were first seen.
struct TFmsChildOrders
{
    QString CombineRef;
    QStringList OrderNumbers;
};

class TFmsOrderModel
{
public:
    // Flag bits of tag 491 and tag 489.
    static constexpr qint32 kParent = 0x10;
    static constexpr qint32 kChild = 0x20;
    static constexpr qint32 kCombined = 0x40;
    static constexpr qint32 kParentCombinePending = 0x80;
    static constexpr qint32 kStateChangePending = 0x00040000;

    // Listens to list (borrowed; it outlives the model) from now on.
    explicit TFmsOrderModel(TTOLVOrderBaseList &list);
    virtual ~TFmsOrderModel();
    TFmsOrderModel(const TFmsOrderModel &) = delete;
    TFmsOrderModel &operator=(const TFmsOrderModel &) = delete;

    // The installed model, nullptr while none is.
    static TFmsOrderModel *GetInstance();
    static void SetInstance(TFmsOrderModel *model);

    // The child group of a parent's "combineKey", nullptr when none.
    const TFmsChildOrders *GetFmsChildOrds(const TtolvOrder *parent) const;
    // The parent of a child's "combineRef", nullptr when not stored.
    TtolvOrder *GetFmsParentOrd(const TtolvOrder *child) const;
    // True when the sub-order's order has a basket id and is an FMS order.
    bool IsFMSExch(const TexchOrder *subOrder) const;
    // Whether the order action control would let the order be cancelled
    // without a question (code 48) at this moment.
    bool CanCancelOrder(TtolvOrder *order) const;
    // The parents whose children wait for the order list's reload before
    // they are cancelled.
    const QStringList &PendingCancels() const { return m_pendingCancel; }

    // Routes a line to the order server (DB-Mode) or, behind "ORD|" with
    // the login password, to the trading server; true when written. The
    // line is finished by the order layer's one finisher.
    virtual bool SendCommandToORD(const QString &line);

    // (line, key, isAccountKey, target) → written; the message sender's.
    TOrderHook<bool(const QByteArray &, const QString &, bool, int)> OnSendMessage;

    // One record of the order list (an order or a sub-order).
    void receiveMessage(const TOrderStoreChange &change);
    void DoCancelAfterReload();

private:
    void ProcessChild(TtolvOrder *child);
    void ProcessParent(TtolvOrder *parent);
    void ProcessUncombine(TtolvOrder *order);
    void ProcessSubOrder(TexchOrder *subOrder);
    // "schange|" for the order with the flag words that changed; a word
    // passed as nullopt is left out.
    void SendStateChange(const TtolvOrder &order, std::optional<qint32> flags489, std::optional<qint32> flags491);
    void CancelNoCheck(TtolvOrder *order, const char *why);
    void ManualCancel(TtolvOrder *order);
    TFmsChildOrders &GroupOf(const QString &combineRef);
    // A line of this model (account and order number as it wrote them):
    // finished and sent under the account, else the stored order's.
    bool SendLine(const QString &line, const QString &account, const QString &orderNo);
    TtolvOrder *Stored(const QString &orderNo) const;

    TTOLVOrderBaseList &m_list;
    QStringList m_pendingCancel;
    // "combineKey" value → parent order number.
    QHash<QString, QString> m_parents;
    // "combineRef" value → its child group.
    std::map<QString, std::unique_ptr<TFmsChildOrders>> m_children;
    bool m_waitingForReload = false;
};

// Makes the combined-order model for the work mode's order list and
// installs it for GetInstance; the returned model uninstalls itself when it
// goes. The main window binds its OnSendMessage to the message sender.
std::unique_ptr<TFmsOrderModel> InstallFmsOrderModel(TTOLVOrderBaseList &list);
