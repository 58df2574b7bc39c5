/*
 * Turns summary items into one record per server and watches for servers that fall silent.
 * UpdateSummary stores the state, looks up its text and reloads the countdown; the timer counts
 * the records down once a second and dispatches a heartbeat for those that run out. Both work on
 * m_summaries, where m_index finds a record by its upper-cased id.
 */
#include "Source/Views/System/TRv7SummaryManager.h"

#include "Source/Core/Bus/TRv7EventMgr.h"
#include "tolvlib/TsubItem.h"

namespace {
std::unique_ptr<TRv7SummaryManager> &Slot()
{
    static std::unique_ptr<TRv7SummaryManager> instance;
    return instance;
}

// The first description tag; the ones after it follow without gaps.
constexpr int kFirstDescriptionTag = 200;
} // namespace

TRv7SummaryManager *TRv7SummaryManager::GetInstance()
{
    if (!Slot())
        Slot() = std::make_unique<TRv7SummaryManager>();
    return Slot().get();
}

void TRv7SummaryManager::ReleaseInstance()
{
    Slot().reset();
}

TRv7SummaryManager::TRv7SummaryManager()
{
    m_timer.setInterval(1000);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { OnHeartbeatTimer(); });
}

TRv7SummaryManager::~TRv7SummaryManager() = default;

QString TRv7SummaryManager::GetStateDescription(const TsubItem *item)
{
    if (!item || item->State != 1)
        return {};
    // Walks tags 200, 201 and so on until one is missing or empty. "5:State:0,Down,1,Up:more"
    // loses its "5:" and label and is cut at the next colon, leaving "0,Down,1,Up".
    for (int tag = kFirstDescriptionTag;; ++tag) {
        const QString *value = item->findValue(tag);
        if (!value || value->isEmpty())
            return {};
        if (!value->startsWith(QLatin1String("5:")))
            continue;
        // "5:" label ":" list [":" more]
        const QString rest = value->mid(2);
        const qsizetype labelEnd = rest.indexOf(u':');
        if (labelEnd < 0)
            return {};
        const QString list = rest.mid(labelEnd + 1);
        const qsizetype listEnd = list.indexOf(u':');
        return listEnd < 0 ? list : list.left(listEnd);
    }
}

void TRv7SummaryManager::UpdateSummary(const TsubItem *item)
{
    if (!item || item->State != 1)
        return;
    const QString key = item->Key();
    if (key.isEmpty())
        return;
    // The part up to the first underscore is dropped: "SUMMARY_ITS" gives "ITS".
    const qsizetype us = key.indexOf(u'_');
    const QString id = us < 0 ? key : key.mid(us + 1);
    const QString upper = id.toUpper();
    auto found = m_index.constFind(upper);
    if (found == m_index.cend()) {
        // The size before push_back is the new record's position. Records are never removed or
        // reordered, so stored positions stay right.
        found = m_index.insert(upper, m_summaries.size());
        m_summaries.push_back(TSummaryItem{});
        m_summaries.back().ID = id;
    }
    TSummaryItem &summary = m_summaries[*found];

    bool ok = false;
    const int countdown = item->getValue(4).trimmed().toInt(&ok);
    if (ok) {
        summary.Countdown = countdown;
        if (!m_timer.isActive())
            m_timer.start();
    }
    // Tried on each update until a description is found, then kept. A trailing comma would leave
    // an empty last part, which is removed.
    if (summary.StateListText.isEmpty()) {
        summary.StateListText = GetStateDescription(item);
        if (!summary.StateListText.isEmpty()) {
            summary.StateList = summary.StateListText.split(u',');
            for (QString &part : summary.StateList)
                part = part.trimmed();
            if (!summary.StateList.isEmpty() && summary.StateList.last().isEmpty())
                summary.StateList.removeLast();
        }
    }
    const QString state = item->getValue(5);
    QString text = QStringLiteral("--");
    // With "0,Down,1,Up" and state "1", the code is at 2 and its text at 3; an unknown code shows
    // "--".
    const qsizetype at = summary.StateList.indexOf(state);
    if (at >= 0 && at + 1 < summary.StateList.size() && !summary.StateList.at(at + 1).isEmpty())
        text = summary.StateList.at(at + 1);
    summary.State = state;
    summary.StateText = text;
}

void TRv7SummaryManager::OnHeartbeatTimer()
{
    // Announced after the walk: a listener may ask for summaries again.
    QStringList timedOut;
    for (TSummaryItem &summary : m_summaries) {
        // A countdown of 3 runs out on the third tick. The text marks a record as already
        // announced; the next UpdateSummary overwrites it, so a server can time out again.
        --summary.Countdown;
        if (summary.Countdown < 1) {
            summary.Countdown = 0;
            if (summary.StateText != QLatin1String("Timeout")) {
                summary.StateText = QStringLiteral("Timeout");
                timedOut << summary.ID;
            }
        }
    }
    for (const QString &id : timedOut) {
        TsubItem announced;
        announced.SetKey(QStringLiteral("SUMMARY_") + id);
        announced.State = 1;
        TRv7EventMgr::GetInstance()->DispatchHeartbeatUpdate(&announced);
    }
}

const TSummaryItem *TRv7SummaryManager::Summary(const QString &id) const
{
    const auto it = m_index.constFind(id.toUpper());
    // Points into the vector, so adding another server may invalidate it.
    return it == m_index.cend() ? nullptr : &m_summaries[*it];
}
