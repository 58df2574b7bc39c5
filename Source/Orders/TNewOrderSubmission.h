#pragma once
// New orders: the checks of a single order in their fixed order (each check
// is TNewOrderChecks'), the split of a futures order into close and open
// parts, the marks every "add|" line carries, the order-sent sound, the
// last order placed, the lists of close-position orders with their prices
// from the market, and linked order groups.
//
// A part of the order action control, which owns it and which it borrows:
// the control's functions of the same names hand on to it, and its
// questions, checks, builders and sending are the control's. Main thread
// only.
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class TLastOrder;
class TOrderActionControl;
class TtolvOrder;

class TNewOrderSubmission
{
public:
    explicit TNewOrderSubmission(TOrderActionControl &control);
    ~TNewOrderSubmission();
    TNewOrderSubmission(const TNewOrderSubmission &) = delete;
    TNewOrderSubmission &operator=(const TNewOrderSubmission &) = delete;

    bool AddOrder(void *, TtolvOrder *order, bool withCheck);
    bool AddOrderNoCheck(void *, TtolvOrder *order);
    void updateSound();
    void updateClosePosModel();
    const TtolvOrder *LastOrder() const;
    void setCloseOrderPrice(TtolvOrder *order, int mode);
    bool AddAllOrder(const QList<TtolvOrder *> &orders, bool);
    bool AddAllOrder(const QList<TtolvOrder *> &orders, void *, bool closePosition);
    bool AddStrategyOrderNoCheck(const QList<TtolvOrder *> &orders, bool confirm);

private:
    bool SendNewOrder(TtolvOrder &order, bool withPopup);
    void PlayOrderSentSound();
    // The futures split question: 1 split, 0 unchanged, -1 cancelled.
    int AskFuturesSplit(TtolvOrder &order, int &openQty);
    // The checks, texts and refusal warning shared by both forms of
    // AddAllOrder: the orders kept, their lines for the question.
    QList<TtolvOrder *> CheckCloseOrders(const QList<TtolvOrder *> &orders, QString &question);
    // Prices (when priced) and sends the kept orders; the last result.
    bool SendCloseOrders(const QList<TtolvOrder *> &kept, bool priced);
    // The question before a list of orders ("Place these orders:").
    bool AskOrders(const QString &lines);

    TOrderActionControl &m_control;
    // Made on first use; shared only so that this header needs no more
    // than its declaration.
    std::shared_ptr<TLastOrder> m_lastOrder;
    std::optional<QString> m_orderSentSound;
};
