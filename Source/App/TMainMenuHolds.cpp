/*
 * Keeps the open holds in a map under rising ids and calls the toggle only when the map changes
 * between empty and not empty.
 */
#include "Source/App/TMainMenuHolds.h"

#include <QPointer>

#include <utility>

TMainMenuHolds::TMainMenuHolds(std::function<void(bool enabled)> toggle, QObject *parent)
    : QObject(parent), m_toggle(std::move(toggle))
{
}

TMainMenuHolds::Hold TMainMenuHolds::Take(const QString &holder)
{
    const quint64 id = m_nextId++;
    const bool first = m_holds.empty();
    // Entered before the toggle runs, so a Take made from inside the toggle is not counted as
    // first.
    m_holds.emplace(id, holder);
    if (first && m_toggle)
        m_toggle(false);
    return Hold([holds = QPointer<TMainMenuHolds>(this), id] {
        if (holds)
            holds->GiveBack(id);
    });
}

QStringList TMainMenuHolds::Holders() const
{
    QStringList holders;
    for (const auto &[id, holder] : m_holds)
        holders << holder;
    return holders;
}

void TMainMenuHolds::GiveBack(quint64 id)
{
    if (m_holds.erase(id) == 0)
        return;
    if (m_holds.empty() && m_toggle)
        m_toggle(true);
}
