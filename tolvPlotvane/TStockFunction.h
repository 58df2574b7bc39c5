#pragma once
// The base of every technical indicator. An indicator is bound to one
// price-bar store, takes its parameters as one comma text and, for a display
// period, computes one or more curves (value sets) bar by bar while the store
// enumerates the period after a number of warm-up bars. A drawing pass hands
// every value to OnFunctionValue; a range pass (custom == nullptr) folds them
// into RangeMax and RangeMin. Every pass starts from fresh state, so results
// depend only on the bars, the period and the parameters.
//
// Doubles do not trap: a bar whose computation would divide by zero, take the
// square root of a negative number or the logarithm of a non-positive one is
// skipped (nothing of it delivered, no history entry completed). The Try*
// helpers below make those checks; DeliverValues refuses any value that is
// not finite, so no NaN or infinity ever reaches a series.
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

class TStockData;
class TStockFunction;

enum TDrawingConvention { dcLine, dcDotLine, dcBar, dcDot };

// One value of one value set: index is the bar's ordinal in the period (from
// 1), custom the pointer given to the pass (the series' canvas).
using TFunctionValueCallback = std::function<void(double d, double value, int index, void *custom)>;
// Supplies the store of another symbol (the correlation indicator).
using TDataRequireEvent = std::function<TStockData *(TStockFunction &sender, const QString &symbol)>;

// The "class reference" a series creates its indicator from.
using TStockFunctionClass = std::unique_ptr<TStockFunction> (*)(TStockData *stockData);
template <class T>
std::unique_ptr<TStockFunction> CreateStockFunction(TStockData *stockData)
{
    return std::make_unique<T>(stockData);
}

class TStockFunction
{
public:
    // The store is borrowed: it outlives the indicator.
    explicit TStockFunction(TStockData *stockData);
    virtual ~TStockFunction();
    TStockFunction(const TStockFunction &) = delete;
    TStockFunction &operator=(const TStockFunction &) = delete;

    // True when the series' value axis takes GetTickCount/GetTicks instead of
    // its own ticks.
    virtual bool GetIsTickOverride() const;
    virtual int GetTickCount() const;
    virtual double GetTicks(int index) const;
    virtual int GetValueSetCount() const;
    virtual int GetParameterSetCount() const;
    virtual bool GetIsAreaFunction() const;
    virtual TDrawingConvention GetDrawingConvention(int index) const;
    virtual QString GetCurveName(int index) const;
    // True when the series labels values with FormatValue.
    virtual bool GetIsLabelFormatOverride() const;
    // Stores the text; indicators then parse it. When the number of items is
    // not what an indicator accepts, its parameters keep their values.
    virtual void SetParam(const QString &param);
    // One pass over [startDate, endDate]; custom == nullptr is a range pass.
    virtual void EnumFunctionValue(double startDate, double endDate, void *custom) = 0;
    // The range of every value the period would deliver. False: the range
    // comes from the data (the series adds margins); true: a fixed scale.
    // A period that delivers nothing returns the previous range.
    virtual bool GetFunctionRange(double startDate, double endDate, double &max, double &min);
    virtual QString FormatValue(double value) const;

    // The range pass's callback.
    void FunctionRangeHandler(double d, double value, int index, void *custom);

    TStockData *StockData() const { return m_stockData; }
    const QString &Param() const { return m_param; }
    double RangeMax() const { return m_rangeMax; }
    double RangeMin() const { return m_rangeMin; }

    // Bound by the owning series; nothing by default.
    TFunctionValueCallback OnFunctionValue;
    TDataRequireEvent OnDataRequire;

    // Parameter texts: items separated by commas or by blanks outside quotes.
    static QStringList SplitParam(const QString &param);
    // A decimal integer / decimal number item; false (value untouched) when
    // the item is malformed.
    static bool TryParamInt(const QString &item, int &value);
    static bool TryParamDouble(const QString &item, double &value);

    // Arithmetic that fails the bar instead of producing NaN or infinity.
    static bool TryDivide(double numerator, double denominator, double &result);
    static bool TrySqrt(double value, double &result);
    static bool TryLn(double value, double &result);

protected:
    // Delivers one bar: nothing for index <= 0 or when any value is not
    // finite; otherwise every value set in order, to the range handler when
    // custom is null, else to OnFunctionValue. False when nothing went out.
    bool DeliverValues(double d, int index, void *custom, std::span<const double> values);
    bool DeliverValues(double d, int index, void *custom, std::initializer_list<double> values)
    {
        return DeliverValues(d, index, custom, std::span<const double>(values.begin(), values.size()));
    }
    bool DeliverValue(double d, double value, int index, void *custom)
    {
        return DeliverValues(d, index, custom, std::span<const double>(&value, 1));
    }

private:
    TStockData *m_stockData;
    QString m_param;
    double m_rangeMax = 0;
    double m_rangeMin = 0;
    bool m_rangeStarted = false;
};

// An indicator with a window of its most recent values.
class THistoricalRelatedFunction : public TStockFunction
{
public:
    using TStockFunction::TStockFunction;

    // Enlarges the window to n slots; never shrinks it.
    void SetBufferSize(int n);
    // Empties the window; every slot reads 0 until written again.
    void ResetArray();
    void PushValue(double value);
    // Slot i in storage order (slots 0 .. FilledCount() - 1 hold exactly the
    // written values); 0 outside the window.
    double GetBufferValue(int i) const;
    // The value pushed k pushes before the latest one; 0 when not written.
    double GetFormerValue(int k) const;

    // Slots 0 .. FilledCount() - 1 in storage order, read in place: the
    // indicators sum and scan their window for every bar.
    std::span<const double> WrittenValues() const { return {m_buffer.data(), size_t(m_filledCount)}; }
    int BufferSize() const { return int(m_buffer.size()); }
    int WritePos() const { return m_writePos; }
    int FilledCount() const { return m_filledCount; }

private:
    std::vector<double> m_buffer;
    int m_writePos = 0;
    int m_filledCount = 0;
};
