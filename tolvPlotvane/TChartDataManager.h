#pragma once
// The history download of a chart: which symbols and periods the chart
// needs, one HTTP request per requirement to the history server (with
// failover to the next base URL when one stays silent), the reply lines
// turned into bars of the chart's stores, and the newest bar of intraday
// and tick charts kept current from the live price feed.
//
// The download waits for its reply in a local event loop on the main
// thread, so timers, price updates and user input go on meanwhile. Handlers
// run inside the wait may destroy the manager; the wait then ends at once.
#include "tolvPlotvane/TChartType.h"
#include "tolvlib/TsubMgr.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

// Where the bars go: the stock chart's per-symbol stores, by data key. The
// last argument is the bond-price denominator of the symbol.
class TChartDataTarget
{
public:
    virtual ~TChartDataTarget() = default;
    virtual void AddData(const QString &key, double time, double high, double low, double open, double close,
                         int volume, int denominator) = 0;
    virtual void UpdateData(const QString &key, double time, double high, double low, double open, double close,
                            int volume, int denominator) = 0;
    virtual void AddTickerData(const QString &key, double time, double high, double low, double open, double close,
                               int volume, int denominator) = 0;
};

// One data requirement: a symbol's history of one chart type over a period,
// and the state of its newest bar for live updates.
class TDataLoadRecord
{
public:
    TDataLoadRecord() = default;
    // Takes the live callback back from the price item.
    ~TDataLoadRecord();
    TDataLoadRecord(const TDataLoadRecord &) = delete;
    TDataLoadRecord &operator=(const TDataLoadRecord &) = delete;

    // Registers the live callback on the symbol's price item of mgr (and
    // takes back one registered before); nullptr only takes it back.
    void SetSubMgr(TsubMgr *mgr);
    TsubMgr *SubMgr() const { return m_subMgr; }
    // The price item the live callback sits on (nullptr without one).
    TsubItem *Item() const;
    void DataUpdateHandler(TsubItem *item);

    std::function<void(TDataLoadRecord *)> OnDataUpdate;
    TChartType ChartType = ctNone;
    int CustItv = 0;
    QString Symbol;
    double StartDate = 0;
    double EndDate = 0;

    double LastBarTime = 0;
    double LastOpen = 0, LastHigh = 0, LastLow = 0, LastClose = 0;
    // Cumulative day volumes can pass 2^31 shares: kept wide, clamped for the store.
    qint64 BarStartVolume = 0;
    qint64 DayVolume = 0;

    int Denominator = -1;
    double DisplayRatio = 1.0;

private:
    QPointer<TsubMgr> m_subMgr;
};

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
    const QStringList &Urls() const { return m_urls; }
    const QString &CurrentUrl() const { return m_currentUrl; }
    unsigned Timeout = 10000;

    // Proxy: a port counts only after a host, a password only after a user.
    void SetProxy(const QString &host);
    void SetProxyPort(const QString &port);
    void SetProxyUser(const QString &user);
    void SetProxyPwd(const QString &password);
    bool UseProxy() const { return m_useProxy; }
    bool UseProxyAuth() const { return m_useProxyAuth; }
    const QString &ProxyHost() const { return m_proxyHost; }
    const QString &ProxyPort() const { return m_proxyPort; }
    const QString &ProxyUser() const { return m_proxyUser; }
    const QString &ProxyPassword() const { return m_proxyPassword; }

    void SetSubMgr(TsubMgr *mgr) { m_subMgr = mgr; }
    TsubMgr *SubMgr() const { return m_subMgr; }

    // Slots 0..4; other indexes are ignored, an unset slot reads as disabled.
    void SetTradingSession(int index, const TTradingSession &session);
    TTradingSession GetTradingSession(int index) const;

    void AddDataRequirement(const QString &symbol, TChartType chartType, int custItv, double startDate,
                            double endDate);
    // Fetches every pending requirement in order; false when one failed (or
    // a load is already running).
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
    // The GET of one query with failover; the body is left in m_body. False
    // (Failed set) when every URL stayed silent; also false when the
    // manager was destroyed meanwhile (alive then reads false).
    bool LoadDataFromUrl(const QString &query, const std::shared_ptr<bool> &alive);
    QNetworkAccessManager &Http();
    void StartRequest(const QString &url);
    void DropReply();
    void ApplyProxy();
    void ReadRatio(TDataLoadRecord &record, TsubItem *item) const;
    // A bar of an interval or tick reply; keeps the record's newest bar.
    void AddIntervalBar(TDataLoadRecord &record, double time, double open, double high, double low, double close,
                        qint64 volume);
    void Fail();
    // Handles "NOTE" and "ERROR"; true when the reply ends here.
    bool HandleCommonLine(const QStringList &fields, TDataLoadRecord *record);
    void LiveInterval(TDataLoadRecord &record, const TsubItem &item);
    void LiveTick(TDataLoadRecord &record, const TsubItem &item);
    void RegisterSymbolWait(TsubItem *item);

    TChartDataTarget *m_target;
    QPointer<TsubMgr> m_subMgr;
    QStringList m_urls;
    QString m_currentUrl;
    bool m_useProxy = false;
    bool m_useProxyAuth = false;
    QString m_proxyHost, m_proxyPort, m_proxyUser, m_proxyPassword;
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

    std::unique_ptr<QNetworkAccessManager> m_http;
    QNetworkReply *m_reply = nullptr; // owned while a request runs
    QByteArray m_body;
    // Read by a wait that a handler may outlive the manager with.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
