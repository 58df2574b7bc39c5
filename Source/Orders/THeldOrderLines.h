#pragma once
// The change and cancel lines the order action control holds back while
// the main market of "SEHK" does not take amendments (the Marvo edition
// with "PendOrder"). An order has at most one held change and one held
// cancel; a later line of the same kind replaces the earlier one and moves
// to the end of the release order. Each held line keeps a copy of the order
// as it was when the line was built, and what the builder knew of the line
// (its route), so that the release never reads the line back.
//
// The object is also the guard of the control's market-status callback:
// once it is gone, the callback is never called.
//
// Lines live in memory only; those still held when the object goes are
// written to the log, since nobody will ever send them.
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TOrderLine.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TMarketStatusControl;
class TMarketStatusObj;

class THeldOrderLines : public QObject
{
public:
    struct Held {
        QString orderNo;
        QString line;
        TOrderLineFacts facts;
        std::unique_ptr<TtolvOrder> order;
    };

    THeldOrderLines();
    ~THeldOrderLines() override;
    THeldOrderLines(const THeldOrderLines &) = delete;
    THeldOrderLines &operator=(const THeldOrderLines &) = delete;

    void AddChange(const TtolvOrder &order, const TOrderLine &line);
    void AddCancel(const TtolvOrder &order, const TOrderLine &line);
    // True when a line of that number was held.
    bool RemoveChange(const QString &orderNo);
    bool RemoveCancel(const QString &orderNo);

    // In the order they were held.
    const std::vector<Held> &Changes() const { return m_changes; }
    const std::vector<Held> &Cancels() const { return m_cancels; }
    QStringList ChangeLines() const;
    QStringList CancelLines() const;
    bool IsEmpty() const { return m_changes.empty() && m_cancels.empty(); }

    // Every held line, the changes first, and both tables emptied.
    std::vector<Held> TakeAll();

    // Follows the sub-market statuses of the control (once; later calls do
    // nothing) until this object goes.
    void ListenToMarketStatus(TMarketStatusControl *control, std::function<void(const TMarketStatusObj *)> onStatus);
    bool Listening() const { return !m_statusControl.isNull(); }

private:
    QPointer<TMarketStatusControl> m_statusControl;
    std::vector<Held> m_changes;
    std::vector<Held> m_cancels;
};
