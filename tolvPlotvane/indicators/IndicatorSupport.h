#pragma once
// What the indicators share: reading parameter items, and pre-roll counts
// and window sizes that stay sane whatever length the settings string hands
// over (0, a negative number, or one so large that 2N + 1 would overflow).
#include "tolvPlotvane/TStockData.h"
#include "tolvPlotvane/TStockFunction.h"

#include <QString>

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <vector>

namespace plotvane {

// A malformed integer or decimal item reads as 0: a length of 0 draws nothing.
inline int IntItem(const QString &item)
{
    int value = 0;
    TStockFunction::TryParamInt(item, value);
    return value;
}

inline double DecimalItem(const QString &item)
{
    double value = 0;
    TStockFunction::TryParamDouble(item, value);
    return value;
}

// True when every length can form a window.
inline bool PositiveLengths(std::initializer_list<int> lengths)
{
    return std::all_of(lengths.begin(), lengths.end(), [](int n) { return n > 0; });
}

// The count of earlier bars a pass asks for.
inline int PreRoll(long long count)
{
    return int(std::clamp<long long>(count, 0, INT_MAX));
}

// A pass hands out at most every bar of the store, so a window longer than
// the store never wraps: slots past the bar count would only ever read as
// unwritten zeros. Sizing it to the store keeps a huge length from
// allocating memory no pass can fill, with the same values delivered.
inline int WindowSlots(long long length, const TStockData &store)
{
    return int(std::clamp<long long>(length, 1, (long long)store.GetItemCount() + 1));
}

// A ring of fixed length whose unwritten slots hold T{} (zeros). Slots
// 0 .. Filled() - 1 in storage order are exactly the written ones.
template <class T>
class TRing
{
public:
    void Reset(int size)
    {
        m_slots.assign(size_t(std::max(size, 1)), T{});
        m_pos = 0;
        m_filled = 0;
    }
    void Push(const T &value)
    {
        m_slots[size_t(m_pos)] = value;
        if (m_filled < int(m_slots.size()))
            ++m_filled;
        if (++m_pos == int(m_slots.size()))
            m_pos = 0;
    }
    const std::vector<T> &Slots() const { return m_slots; }
    int Filled() const { return m_filled; }

private:
    std::vector<T> m_slots{T{}};
    int m_pos = 0;
    int m_filled = 0;
};

// Sum and mean of a value window's written slots, in storage order.
inline double WindowSum(const THistoricalRelatedFunction &f)
{
    double sum = 0;
    for (double v : f.WrittenValues())
        sum += v;
    return sum;
}

// While the window is still filling, the mean of what there is.
inline double WindowMean(const THistoricalRelatedFunction &f)
{
    return WindowSum(f) / f.FilledCount();
}

// One pass over the period's closes through f's value window of `length`
// closes, starting `preRoll` bars early so the first bar shown has its
// history: each close joins the window before onClose(d, close, index,
// custom) reads it and delivers what the bar shows.
template <class OnClose>
void EnumClosesThroughWindow(THistoricalRelatedFunction &f, const TStockData &store, double startDate,
                             double endDate, void *custom, long long length, long long preRoll, OnClose &&onClose)
{
    f.SetBufferSize(WindowSlots(length, store));
    f.ResetArray();
    store.EnumClose(
        startDate, endDate,
        [&f, &onClose](double d, double close, int index, void *custom) {
            f.PushValue(close);
            onClose(d, close, index, custom);
        },
        custom, PreRoll(preRoll));
}

} // namespace plotvane
