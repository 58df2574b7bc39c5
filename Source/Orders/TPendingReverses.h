#pragma once
// Reverses waiting for their cancel. An order to be reversed that can still
// be cancelled is cancelled first; its copy waits here, and once the order
// store reports the order cancelled the reverse is placed (the place
// function) for what was filled by then. An order that ended otherwise, or
// whose cancel the server answered with an error, is dropped with a log
// line and never reversed later on its own.
//
// Main thread only; the store's callback is never called once this object
// is gone.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QObject;
class TTOLVOrderList;
class TtolvOrder;

class TPendingReverses
{
public:
    // Places the reverse of the stored order that was cancelled.
    using TPlace = std::function<void(TtolvOrder *stored)>;

    explicit TPendingReverses(TPlace place);
    ~TPendingReverses();
    TPendingReverses(const TPendingReverses &) = delete;
    TPendingReverses &operator=(const TPendingReverses &) = delete;

    // The order waits for its cancel (an earlier wait for it is replaced);
    // store's order changes are watched from now on.
    void Wait(const TtolvOrder &order, TTOLVOrderList *store);
    void Drop(const QString &orderNo);
    // A change of a stored order: its cancel places the reverse, an end
    // otherwise or an error drops the wait.
    void Update(TtolvOrder *stored);
    QStringList Numbers() const;

private:
    void Watch(TTOLVOrderList *store);

    struct Pending {
        QString orderNo;
        std::unique_ptr<TtolvOrder> order;
        int errorAtStart = 0;
    };
    std::vector<Pending> m_pending;
    TPlace m_place;
    // Guards the store's callback.
    std::unique_ptr<QObject> m_guard;
    TTOLVOrderList *m_store = nullptr;
};
