#pragma once
// What each server last said of itself on its summary item: its state code,
// the readable text of that code and a heartbeat countdown. A server whose
// countdown runs out is marked "Timeout" once and announced on the
// heartbeat channel with a made-up summary item, so that every view that
// follows heartbeats sees it although the server itself said nothing.
//
// Main thread only.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

class TsubItem;

struct TSummaryItem {
    QString ID;
    QString State;
    QString StateText = QStringLiteral("--");
    QString StateListText;
    int Countdown = 0;
    QStringList StateList; // code, text, code, text, ...
};

class TRv7SummaryManager
{
public:
    static TRv7SummaryManager *GetInstance();
    // Frees the process's manager (its summaries and timer); the next
    // GetInstance makes a new one.
    static void ReleaseInstance();

    TRv7SummaryManager();
    ~TRv7SummaryManager();
    TRv7SummaryManager(const TRv7SummaryManager &) = delete;
    TRv7SummaryManager &operator=(const TRv7SummaryManager &) = delete;

    void UpdateSummary(const TsubItem *item);
    // The state list that the item's description tags carry for tag 5.
    static QString GetStateDescription(const TsubItem *item);
    void OnHeartbeatTimer();

    // Null when the id has never been seen; ids compare without case.
    const TSummaryItem *Summary(const QString &id) const;
    int Count() const { return static_cast<int>(m_summaries.size()); }
    const QTimer &HeartbeatTimer() const { return m_timer; }

private:
    // In order of arrival, so that servers timing out in one tick are
    // announced in the order they were first heard of; found by the
    // upper-cased id, so that "its" and "ITS" meet.
    std::vector<TSummaryItem> m_summaries;
    QHash<QString, std::size_t> m_index;
    QTimer m_timer;
};
