#pragma once
// The price history of one symbol as the chart sees it: bars in date order
// (or ticks in arrival order), the questions the drawing code asks about a
// display period, enumeration of a period with warm-up bars before it, and
// the CSV export. Dates are the class library's day numbers
// (platform::DateTimeToDouble). Main thread only.
#include <QString>

#include <functional>
#include <vector>

// One bar or tick.
struct TStockDataRecord {
    double Date = 0;
    double High = 0;
    double Low = 0;
    double Open = 0;
    double Close = 0;
    int Volume = 0;
};

class TStockData;

// The session filter: true when the bar at d is to be shown.
using TDataFilterEvent = std::function<bool(const TStockData &sender, double d)>;
// index 0 marks a warm-up bar (state only, never drawn); the period's bars
// count from 1. custom is passed through from the caller.
using TEnumRecordCallBack = std::function<void(double d, double high, double low, double open, double close,
                                               int volume, int index, void *custom)>;
using TEnumCloseCallBack = std::function<void(double d, double close, int index, void *custom)>;

class TStockData
{
public:
    // What GetMinValueInRange answers for a period without bars.
    static constexpr double EmptyMinValue = 9999999.0;

    TStockData();
    ~TStockData();
    TStockData(const TStockData &) = delete;
    TStockData &operator=(const TStockData &) = delete;

    // Content ---------------------------------------------------------------
    // Inserts one bar in date order; a date already present is ignored.
    // Zero high/low/open (and a high below or a low above the close) take
    // the close.
    void Add(double date, double high, double low, double open, double close, int volume);
    // Replaces high, low, close and volume of the bar of that date (its open
    // stays), or adds the bar when there is none.
    void UpdateData(double date, double high, double low, double open, double close, int volume);
    // Appends one tick, unordered and unchecked.
    void AddTicker(double date, double price, int volume);
    // Widens DataFormat for a price with more decimals (never narrows).
    void SetDataFormat(double value);

    int GetItemCount() const { return int(m_items.size()); }
    const std::vector<TStockDataRecord> &Items() const { return m_items; }
    // The bar the most recent Add inserted; null before the first. Borrowed:
    // valid until the next change of the store.
    const TStockDataRecord *GetLastStockData() const;
    bool GetIsIntraday() const;
    // True when no filter is set or the filter lets the date through.
    bool CheckIsValidRecord(double date) const;

    // Searches: 0-based positions, -1 for none -------------------------------
    int SearchInsertIndex(double date) const;
    int SearchIndex(double date) const;
    // The first valid bar of [startDate, endDate]; may be the first bar after
    // the period (callers stop on a date beyond endDate). A tick store
    // answers the start of its window.
    int SearchFirstIndexInRange(double startDate, double endDate) const;

    // Period queries over the closed interval [startDate, endDate] ------------
    int ItemCountInRange(double startDate, double endDate) const;
    double GetMaxValueInRange(double startDate, double endDate) const;
    double GetMinValueInRange(double startDate, double endDate) const;
    int GetMaxVolumeInRange(double startDate, double endDate) const;
    double GetFirstCloseInRange(double startDate, double endDate) const;
    double DateByIndex(double startDate, double endDate, int n) const;
    int IndexByDate(double startDate, double endDate, double date) const;
    double DateByAbsIndex(int i) const;

    // Enumeration: preCount earlier bars first with index 0, then the
    // period's valid bars from index 1. A callback that throws loses only
    // its own record. Callbacks must not change the store.
    void EnumClose(double startDate, double endDate, const TEnumCloseCallBack &callback, void *custom,
                   int preCount) const;
    void EnumRecord(double startDate, double endDate, const TEnumRecordCallBack &callback, void *custom,
                    int preCount) const;

    // Writes every record as CSV ("ChartData_yymmdd.csv" in the current
    // folder for an empty name). False, with the reason in errorText, when
    // the file cannot be created or written.
    bool DoExportData(const QString &fileName, QString *errorText = nullptr) const;

    // State ---------------------------------------------------------------
    double MaxHigh() const { return m_maxHigh; }
    double MinLow() const { return m_minLow; }
    int MaxVolume() const { return m_maxVolume; }
    int LastIndex() const { return m_lastIndex; }
    double LastDate() const { return m_lastDate; }
    double MinInterval() const { return m_minInterval; }
    double LastSearchStart() const { return m_lastSearchStart; }
    int LastSearchIndex() const { return m_lastSearchIndex; }

    bool IsTickData() const { return m_isTickData; }
    void SetIsTickData(bool value) { m_isTickData = value; }
    int TickWindow() const { return m_tickWindow; }
    void SetTickWindow(int value) { m_tickWindow = value; }
    int DisplayRatio() const { return m_displayRatio; }
    void SetDisplayRatio(int value) { m_displayRatio = value; }
    const QString &DataFormat() const { return m_dataFormat; }
    int DecimalCount() const { return m_decimalCount; }

    const TDataFilterEvent &OnDataFilter() const { return m_onDataFilter; }
    void SetOnDataFilter(TDataFilterEvent filter);

private:
    // First position of a tick store's window.
    int tickWindowStart() const;
    // Starting bounds from the neighbourhood of the previous insertion; true
    // when date lies strictly between that bar and the next one.
    bool narrowByLastInsertion(double date, int &lo, int &hi, double tolerance) const;
    void logEnumFailure(const TStockDataRecord &record, const QString &message) const;
    void forgetSearch() const;

    std::vector<TStockDataRecord> m_items;
    TDataFilterEvent m_onDataFilter;
    double m_maxHigh = 0;
    double m_minLow = 0;
    int m_maxVolume = 0;
    int m_lastIndex = 0;
    double m_lastDate = 0;
    bool m_hasLast = false;
    double m_minInterval = 1000.0;
    mutable double m_lastSearchStart = 0;
    mutable int m_lastSearchIndex = 0;
    bool m_isTickData = false;
    int m_tickWindow = 200;
    int m_displayRatio = -1;
    QString m_dataFormat = QStringLiteral("0.00");
    int m_decimalCount = 2;
};
