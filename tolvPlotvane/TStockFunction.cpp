/*
 * Gives indicators their neutral defaults, checked arithmetic, value delivery and a ring of recent
 * values. GetFunctionRange runs the derived EnumFunctionValue with a null custom pointer;
 * DeliverValues then routes the values to FunctionRangeHandler, which folds them into the range,
 * while a non-null pointer sends them to OnFunctionValue. The history class keeps its ring through
 * a write position and a fill count, which PushValue advances; GetFormerValue counts back from the
 * write position.
 */
#include "tolvPlotvane/TStockFunction.h"

#include "platform/CommaText.h"
#include "platform/NumberParse.h"

#include <algorithm>
#include <cmath>

TStockFunction::TStockFunction(TStockData *stockData) : m_stockData(stockData) {}

TStockFunction::~TStockFunction() = default;

bool TStockFunction::GetIsTickOverride() const
{
    return false;
}

int TStockFunction::GetTickCount() const
{
    return 0;
}

double TStockFunction::GetTicks(int) const
{
    return 0.0;
}

int TStockFunction::GetValueSetCount() const
{
    return 1;
}

int TStockFunction::GetParameterSetCount() const
{
    return 0;
}

bool TStockFunction::GetIsAreaFunction() const
{
    return false;
}

TDrawingConvention TStockFunction::GetDrawingConvention(int) const
{
    return dcLine;
}

QString TStockFunction::GetCurveName(int) const
{
    return {};
}

bool TStockFunction::GetIsLabelFormatOverride() const
{
    return false;
}

void TStockFunction::SetParam(const QString &param)
{
    m_param = param;
}

bool TStockFunction::GetFunctionRange(double startDate, double endDate, double &max, double &min)
{
    m_rangeStarted = false;
    EnumFunctionValue(startDate, endDate, nullptr);
    max = m_rangeMax;
    min = m_rangeMin;
    return false;
}

QString TStockFunction::FormatValue(double) const
{
    return {};
}

void TStockFunction::FunctionRangeHandler(double, double value, int index, void *)
{
    if (index <= 0 || !std::isfinite(value))
        return;
    // The first value of a pass replaces both ends, so the range does not stretch to 0 or to an
    // earlier period: 5, 7, 6 gives max 7 and min 5.
    if (!m_rangeStarted) {
        m_rangeStarted = true;
        m_rangeMax = value;
        m_rangeMin = value;
        return;
    }
    if (value > m_rangeMax)
        m_rangeMax = value;
    if (value < m_rangeMin)
        m_rangeMin = value;
}

QStringList TStockFunction::SplitParam(const QString &param)
{
    return platform::FromCommaText(param);
}

bool TStockFunction::TryParamInt(const QString &item, int &value)
{
    bool ok = false;
    const int v = item.trimmed().toInt(&ok, 10);
    if (ok)
        value = v;
    return ok;
}

bool TStockFunction::TryParamDouble(const QString &item, double &value)
{
    double v = 0;
    if (!platform::TryParseDouble(QStringView(item), v) || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

bool TStockFunction::TryDivide(double numerator, double denominator, double &result)
{
    if (denominator == 0.0)
        return false;
    const double r = numerator / denominator;
    // Finite operands can still overflow, as 1e300 / 1e-300 does.
    if (!std::isfinite(r))
        return false;
    result = r;
    return true;
}

bool TStockFunction::TrySqrt(double value, double &result)
{
    // The negated comparison also catches NaN, for which value < 0 would be false.
    if (!(value >= 0.0) || !std::isfinite(value))
        return false;
    result = std::sqrt(value);
    return true;
}

bool TStockFunction::TryLn(double value, double &result)
{
    if (!(value > 0.0) || !std::isfinite(value))
        return false;
    result = std::log(value);
    return true;
}

bool TStockFunction::DeliverValues(double d, int index, void *custom, std::span<const double> values)
{
    if (index <= 0)
        return false;
    // All values are tested before the first one is sent, so a bar with several curves goes out
    // whole or not at all.
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    for (double v : values) {
        if (!custom)
            FunctionRangeHandler(d, v, index, nullptr);
        else if (OnFunctionValue)
            OnFunctionValue(d, v, index, custom);
    }
    return true;
}

// ---------------------------------------------------------------------------

void THistoricalRelatedFunction::SetBufferSize(int n)
{
    if (n >= BufferSize())
        m_buffer.resize(size_t(n), 0.0);
}

void THistoricalRelatedFunction::ResetArray()
{
    std::fill(m_buffer.begin(), m_buffer.end(), 0.0);
    m_writePos = 0;
    m_filledCount = 0;
}

void THistoricalRelatedFunction::PushValue(double value)
{
    const int size = BufferSize();
    // A window that was never sized has no slot to write, so the value is dropped.
    if (size == 0)
        return;
    m_buffer[size_t(m_writePos)] = value;
    if (m_filledCount < size)
        ++m_filledCount;
    if (++m_writePos >= size)
        m_writePos = 0;
}

double THistoricalRelatedFunction::GetBufferValue(int i) const
{
    if (i < 0 || i >= BufferSize())
        return 0.0;
    return m_buffer[size_t(i)];
}

double THistoricalRelatedFunction::GetFormerValue(int k) const
{
    const int size = BufferSize();
    if (k < 0 || k >= size)
        return 0.0;
    // m_writePos is the slot to be written next, so the latest value lies one before it, wrapping
    // at the start: with 5 slots and m_writePos 2, k = 0 reads slot 1 and k = 3 gives -2, which
    // becomes slot 3.
    int slot = m_writePos - k - 1;
    if (slot < 0)
        slot += size;
    return m_buffer[size_t(slot)];
}
