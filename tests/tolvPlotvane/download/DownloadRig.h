/*
 * Wires a TChartDataManager to parts whose effects a test can read back. Rig sets the clock, the
 * log name and the history address before a test runs, and the manager sends its bars to a
 * RecordingTarget. That target keeps each call in order and also applies it to one TStockData per
 * key, so a test can check both the calls and the bars they leave. The clock value and the log
 * name are shared by the whole process, so only one Rig should be alive at a time.
 */
#pragma once
// What the download tests share: a fixed clock, a recording bar target, a
// history server on loopback and the package log in a temporary folder.
#include "tests/support/LocalHttpServer.h"
#include "platform/DateTimeFormat.h"
#include "tolvPlotvane/PlotvaneClock.h"
#include "tolvPlotvane/PlotvaneErrorLog.h"
#include "tolvPlotvane/TChartDataManager.h"
#include "tolvPlotvane/TStockData.h"

#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <vector>

namespace plotvanetest {

// 2014/07/30 (a Wednesday) at 10:07:00 unless a test moves it.
inline QDateTime &ClockNow()
{
    // An inline function has a single static across all translation units, so assigning through
    // the returned reference moves the time for everyone. It is an invalid QDateTime until Rig
    // sets it.
    static QDateTime now;
    return now;
}

inline double Day(int y, int m, int d)
{
    return platform::DateTimeToDouble(QDateTime(QDate(y, m, d), QTime(0, 0)));
}

inline double At(int y, int m, int d, int hh, int nn, int ss = 0)
{
    return platform::DateTimeToDouble(QDateTime(QDate(y, m, d), QTime(hh, nn, ss)));
}

// The members follow the argument order of TChartDataTarget, with high and low ahead of open and
// close. RecordingTarget fills them by position, so the order must not change.
struct BarCall {
    QString op; // "add", "update", "ticker"
    QString key;
    double time = 0, high = 0, low = 0, open = 0, close = 0;
    int volume = 0;
    int denominator = 0;
};

class RecordingTarget : public TChartDataTarget
{
public:
    void AddData(const QString &key, double time, double high, double low, double open, double close, int volume,
                 int denominator) override
    {
        calls.push_back({"add", key, time, high, low, open, close, volume, denominator});
        Store(key).Add(time, high, low, open, close, volume);
    }
    void UpdateData(const QString &key, double time, double high, double low, double open, double close, int volume,
                    int denominator) override
    {
        calls.push_back({"update", key, time, high, low, open, close, volume, denominator});
        Store(key).UpdateData(time, high, low, open, close, volume);
    }
    void AddTickerData(const QString &key, double time, double high, double low, double open, double close,
                       int volume, int denominator) override
    {
        calls.push_back({"ticker", key, time, high, low, open, close, volume, denominator});
        Store(key).SetIsTickData(true);
        Store(key).AddTicker(time, close, volume);
    }
    TStockData &Store(const QString &key)
    {
        // operator[] puts in a null pointer for a new key, and the store is made on first use.
        // Asking for a key that was never drawn therefore gives an empty store, not a failure.
        auto &s = stores[key];
        if (!s)
            s = std::make_unique<TStockData>();
        return *s;
    }
    std::vector<BarCall> calls;
    std::map<QString, std::unique_ptr<TStockData>> stores;
};

class Rig
{
public:
    Rig()
    {
        ClockNow() = QDateTime(QDate(2014, 7, 30), QTime(10, 7, 0));
        // The lambda reads ClockNow() at each call, so a later assignment takes effect without
        // setting the clock again.
        SetPlotvaneClock([] { return ClockNow(); });
        SetErrorLogName(dir.filePath(QStringLiteral("error.log")));
        server.Listen();
        data = std::make_unique<TChartDataManager>(&target);
        // In milliseconds.
        data->Timeout = 300;
        data->SetDataURL(server.Url(QStringLiteral("/hist")));
    }
    ~Rig()
    {
        // The manager holds a pointer to target, so it goes first, while the target, the server
        // and the test clock still exist.
        data.reset();
        SetPlotvaneClock({});
        SetErrorLogName(QString());
    }
    // The package log's lines (line ends of any kind).
    QStringList Log() const
    {
        QFile f(dir.filePath(QStringLiteral("error.log")));
        // A log that was never written reads as an empty list.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(f.readAll());
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        return text.split(u'\n', Qt::SkipEmptyParts);
    }
    // The query part of each request, in order.
    QStringList Targets() const { return server.RequestedTargets(); }

    QTemporaryDir dir;
    testsupport::LocalHttpServer server;
    RecordingTarget target;
    std::unique_ptr<TChartDataManager> data;
};

} // namespace plotvanetest
