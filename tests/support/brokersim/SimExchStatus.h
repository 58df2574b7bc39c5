#pragma once
// The exchange-status item "EXCH_STATUS" of the simulated site: one report
// per exchange (and sub-market), each an image of attribute 20 (the
// exchange), 5 (its state), 33 (its time of day, "hh:mm:ss") and, for a
// sub-market, 75. While a client holds the item open the reports go out
// again every Interval milliseconds with the exchanges' times moved on.
// The trading server serves it in the network modes ("DDS|open|
// EXCH_STATUS|..."), the order data feed in DB-Mode ("open|<handle>|
// EXCH_STATUS|...").
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

namespace brokersim {

class SimExchStatus
{
public:
    struct Report {
        QByteArray exchange, subMarket;
        int state = 1;
    };

    static inline const QByteArray Topic = "EXCH_STATUS";

    SimExchStatus();

    // The demo site's: HKFE open and its after-hours sub-market "AHT"
    // preopen, SEHK open, "BANK" open; their times Hong Kong's (UTC+8).
    QList<Report> Reports;
    // The clock of the exchanges' times (tests).
    std::function<QDateTime()> Clock;
    int Interval = 5000;

    // A line per report: "image|" + handle + "|20|...|5|...|33|hh:mm:ss|"
    // (+ "75|<sub-market>|").
    QList<QByteArray> Lines(const QByteArray &handle) const;
    // Sends the lines now and every Interval from now on, through send.
    void Start(const QByteArray &handle, std::function<void(const QByteArray &line)> send);
    void Stop();
    // A report's state changes (a new report when none names the exchange
    // and sub-market); the lines go out at once when started.
    void SetState(const QByteArray &exchange, const QByteArray &subMarket, int state);

private:
    void SendAll();

    QByteArray m_handle;
    std::function<void(const QByteArray &)> m_send;
    QTimer m_timer;
};

} // namespace brokersim
