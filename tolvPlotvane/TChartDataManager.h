#pragma once
// The history of a chart: which symbols and periods the chart needs, one
// request per requirement to the history server (TChartHistoryDownload),
// the replies turned into bars of the chart's stores (TChartReplyParser),
// and the newest bar of intraday and tick charts kept current from the live
// price feed (TChartLiveBars).
//
// A load waits for its replies in a nested wait on the main thread, so
// timers and price updates go on meanwhile. Handlers run inside the wait may
// destroy the manager; the wait then ends at once.
#include "tolvPlotvane/TChartProxySettings.h"
#include "tolvPlotvane/TChartType.h"
#include "tolvPlotvane/TDataLoadRecord.h"
#include "tolvlib/TsubMgr.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TChartHistoryDownload;
class TChartReplyParser;

using TChartDataUpdateEvent =
    std::function<void(QObject *sender, const QString &symbol, TChartType chartType, int custItv)>;
using TReceiveStockNameEvent =
    std::function<void(QObject *sender, const QString &symbol, const QString &name, const QString &lang)>;
using TChartNotifyEvent = std::function<void(QObject *sender)>;

class TChartDataManager : public QObject
{
    Q_OBJECT
public:
    static constexpr int SessionCount = 5;

    // target (borrowed) receives the bars; it must outlive the manager.
    explicit TChartDataManager(TChartDataTarget *target, QObject *parent = nullptr);
    ~TChartDataManager() override;

    void SetDataURL(const QString &text);
    QString GetDataURL() const;
    const QStringList &Urls() const;
    const QString &CurrentUrl() const;
    unsigned Timeout = 10000;

    // Proxy: a port counts only after a host, a password only after a user.
    void SetProxy(const QString &host);
    void SetProxyPort(const QString &port);
    void SetProxyUser(const QString &user);
    void SetProxyPwd(const QString &password);
    bool UseProxy() const { return m_proxy.UseProxy(); }
    bool UseProxyAuth() const { return m_proxy.UseProxyAuth(); }
    const QString &ProxyHost() const { return m_proxy.Host(); }
    const QString &ProxyPort() const { return m_proxy.Port(); }
    const QString &ProxyUser() const { return m_proxy.User(); }
    const QString &ProxyPassword() const { return m_proxy.Password(); }

    void SetSubMgr(TsubMgr *mgr) { m_subMgr = mgr; }
    TsubMgr *SubMgr() const { return m_subMgr; }

    // Slots 0..4; other indexes are ignored, an unset slot reads as disabled.
    void SetTradingSession(int index, const TTradingSession &session);
    TTradingSession GetTradingSession(int index) const;

    void AddDataRequirement(const QString &symbol, TChartType chartType, int custItv, double startDate,
                            double endDate);
    // Fetches every pending requirement in order; false when one failed (or
    // a load is already running). Inside a line handler it fetches nothing
    // and returns false: a replot from the event loop (OnForcePlot) fetches.
    bool LoadData();
    bool Loading() const { return m_loading; }

    // The reply handlers (the body as decoded text).
    void InterdayHttpLoadedHandler(const QString &body, TDataLoadRecord *record);
    void IntervalHttpLoadedHandler(const QString &body, TDataLoadRecord *record);
    void TickByTickHttpLoadedHandler(const QString &body, TDataLoadRecord *record);
    // A live update of a loaded record.
    void DataUpdateHandler(TDataLoadRecord *record);
    // The live update itself, from the values of the record's price item.
    void ApplyLiveUpdate(TDataLoadRecord &record, const TsubItem &item);
    // The image of a waited-for symbol came: its requirements may go to the
    // next load, and the chart is replotted from the event loop.
    void HandleSymbolUpdate(TsubItem *item);
    // Every loaded record ends today at 23:59:59; OnDateUpdate.
    void DateUpdate();

    // Requirements by data key, in the order they came.
    int PendingCount() const { return int(m_pending.size()); }
    int WaitingCount() const { return int(m_waiting.size()); }
    int LoadedCount() const { return int(m_loaded.size()); }
    TDataLoadRecord *FindLoaded(const QString &key) const;
    TDataLoadRecord *FindPending(const QString &key) const;
    TDataLoadRecord *FindWaiting(const QString &key) const;
    bool Failed() const { return m_failed; }

    TChartDataUpdateEvent OnDataUpdate;
    TChartNotifyEvent OnRecordNotFound;
    TChartNotifyEvent OnStartDataLoading;
    TChartNotifyEvent OnDataLoadCompleted;
    TChartNotifyEvent OnForcePlot;
    TReceiveStockNameEvent OnReceiveStockName;
    TChartNotifyEvent OnDateUpdate;

    bool RealTimeDrawing = false;
    double DisplayRatio = 1.0;
    int Denominator = -1;

private:
    using RecordList = std::vector<std::unique_ptr<TDataLoadRecord>>;
    static TDataLoadRecord *Find(const RecordList &list, const QString &key);
    static std::unique_ptr<TDataLoadRecord> Take(RecordList &list, const QString &key);

    QString QueryOf(const TDataLoadRecord &record) const;
    void ReadRatio(TDataLoadRecord &record, TsubItem *item) const;
    void Fail();
    // Parses body with one of the parser's shapes, reporting to this manager.
    void ParseReply(const QString &body, TDataLoadRecord &record,
                    void (TChartReplyParser::*shape)(const QString &, TDataLoadRecord &));
    void RegisterSymbolWait(TsubItem *item);
    void ApplyProxy();
    // OnForcePlot from the event loop, once however often it is asked for.
    void PostForcePlot();

    TChartDataTarget *m_target;
    QPointer<TsubMgr> m_subMgr;
    std::unique_ptr<TChartHistoryDownload> m_download;
    TChartProxySettings m_proxy;
    std::array<TTradingSession, SessionCount> m_sessions{};

    RecordList m_pending;
    RecordList m_waiting;
    RecordList m_loaded;
    // Symbols whose price item carries HandleSymbolUpdate.
    QStringList m_waitSymbols;

    QString m_currentKey;
    TChartType m_currentChartType = ctNone;
    int m_currentCustItv = 0;
    TDataLoadRecord *m_currentRecord = nullptr;
    bool m_failed = false;
    bool m_loading = false;
    // A replot for symbols whose image came is on its way.
    bool m_plotPosted = false;

    // Read by a wait that a handler may outlive the manager with.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
