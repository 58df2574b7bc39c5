/*
 * Keeps order lines that are held back, in one table for changes and one for cancels, with at most
 * one line per order number in each. Every entry carries its own copy of the order, and TakeAll
 * hands over all entries and leaves both tables empty. A market status callback can be bound to
 * tell the owner when the status changes.
 */
#include "Source/Orders/THeldOrderLines.h"

#include "Source/Core/Prices/TMarketStatusControl.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"

#include <algorithm>

namespace {

using Held = THeldOrderLines::Held;

bool Remove(std::vector<Held> &table, const QString &orderNo)
{
    const auto found = std::find_if(table.begin(), table.end(), [&](const Held &h) { return h.orderNo == orderNo; });
    if (found == table.end())
        return false;
    table.erase(found);
    return true;
}

void Add(std::vector<Held> &table, const TtolvOrder &order, const TOrderLine &line)
{
    // A newer line replaces the held one of the same order and moves to the end of the table.
    Remove(table, order.TolvOrderNo);
    // The entry owns a copy, so it keeps the order as it was when the line was held.
    auto copy = std::make_unique<TtolvOrder>();
    copy->assign(order);
    table.push_back(Held{order.TolvOrderNo, line.text, line.facts, std::move(copy)});
}

QStringList Lines(const std::vector<Held> &table)
{
    QStringList lines;
    for (const Held &h : table)
        lines << h.line;
    return lines;
}

} // namespace

THeldOrderLines::THeldOrderLines() = default;

THeldOrderLines::~THeldOrderLines()
{
    // The control is kept as a plain pointer and used here, so it must outlive this object.
    if (m_statusControl)
        m_statusControl->RemoveSubMarketStatusCallback(this);
    for (const std::vector<Held> *table : {&m_changes, &m_cancels})
        for (const Held &h : *table)
            tolvLogMsg(QStringLiteral("Held order line of %1 never sent: ").arg(h.orderNo) + tolvMaskSecrets(h.line),
                       tolvLogWarning);
}

void THeldOrderLines::AddChange(const TtolvOrder &order, const TOrderLine &line)
{
    Add(m_changes, order, line);
}

void THeldOrderLines::AddCancel(const TtolvOrder &order, const TOrderLine &line)
{
    Add(m_cancels, order, line);
}

bool THeldOrderLines::RemoveChange(const QString &orderNo)
{
    return Remove(m_changes, orderNo);
}

bool THeldOrderLines::RemoveCancel(const QString &orderNo)
{
    return Remove(m_cancels, orderNo);
}

QStringList THeldOrderLines::ChangeLines() const
{
    return Lines(m_changes);
}

QStringList THeldOrderLines::CancelLines() const
{
    return Lines(m_cancels);
}

std::vector<Held> THeldOrderLines::TakeAll()
{
    // Changes come before cancels, each in the order they were added.
    std::vector<Held> all = std::move(m_changes);
    for (Held &h : m_cancels)
        all.push_back(std::move(h));
    // A vector that was moved from has no guaranteed content, so it is cleared explicitly.
    m_changes.clear();
    m_cancels.clear();
    return all;
}

void THeldOrderLines::ListenToMarketStatus(TMarketStatusControl *control,
                                           std::function<void(const TMarketStatusObj *)> onStatus)
{
    // Only the first control is bound; later calls are ignored and their callback is dropped.
    if (!control || m_statusControl)
        return;
    m_statusControl = control;
    control->RegisterSubMarketStatusCallback(
        this, [onStatus = std::move(onStatus)](void *data, void *) { onStatus(static_cast<const TMarketStatusObj *>(data)); },
        this);
}
