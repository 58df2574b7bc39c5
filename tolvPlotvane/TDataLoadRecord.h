#pragma once
// One data requirement of a chart (a symbol's history of one chart type over
// a period, and the state of its newest bar for live updates) and the bar
// stores it is loaded into.
#include "tolvPlotvane/TChartType.h"
#include "tolvlib/TsubMgr.h"

#include <QPointer>
#include <QString>
#include <functional>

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
    // The data key of the record's symbol, type and interval.
    QString Key() const { return ChartDataKey(Symbol, ChartType, CustItv); }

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
