#include "Source/App/TMainMenuHolds.h"

#include <utility>

TMainMenuHolds::Hold::Hold(Hold &&other) noexcept
    : m_holds(std::exchange(other.m_holds, nullptr)), m_id(std::exchange(other.m_id, 0))
{
}

TMainMenuHolds::Hold &TMainMenuHolds::Hold::operator=(Hold &&other) noexcept
{
    if (this != &other) {
        Release();
        m_holds = std::exchange(other.m_holds, nullptr);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

TMainMenuHolds::Hold::~Hold()
{
    Release();
}

void TMainMenuHolds::Hold::Release()
{
    const quint64 id = std::exchange(m_id, 0);
    if (TMainMenuHolds *holds = std::exchange(m_holds, nullptr).data(); holds && id != 0)
        holds->GiveBack(id);
}

TMainMenuHolds::TMainMenuHolds(std::function<void(bool enabled)> toggle, QObject *parent)
    : QObject(parent), m_toggle(std::move(toggle))
{
}

TMainMenuHolds::Hold TMainMenuHolds::Take(const QString &holder)
{
    const quint64 id = m_nextId++;
    const bool first = m_holds.empty();
    m_holds.emplace(id, holder);
    if (first && m_toggle)
        m_toggle(false);
    return Hold(this, id);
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
