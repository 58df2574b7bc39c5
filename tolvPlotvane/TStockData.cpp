/*
 * Stores price bars or single ticks in one vector and answers questions about a period: extremes,
 * counts, positions, and a callback per record. Add keeps bars sorted by date without duplicates,
 * and the period queries on bars find a start through SearchFirstIndexInRange, then walk forward
 * and skip what the data filter rejects. A tick store appends in order of arrival and looks at its
 * last m_tickWindow records instead of at dates. Two remembered positions shorten the searches:
 * the last insertion and the start of the last period search. The second must be dropped when the
 * filter changes or a bar lands at or before it.
 */
#include "tolvPlotvane/TStockData.h"

#include "platform/DateTimeFormat.h"
#include "platform/NumberFormat.h"
#include "tolvPlotvane/PlotvaneErrorLog.h"

#include <QDate>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

namespace {

// An exact search takes dates this close as equal.
constexpr double SameDate = 1e-8;
// DateByIndex takes a bar this close to the period's end as its last one.
constexpr double NearEnd = 1e-7;

// The "/" and ":" of the pattern are replaced by the separators in fs, so the caller decides how
// they appear.
QString dateTimeText(double d, const platform::FormatSettings &fs)
{
    return platform::FormatDateTime(QStringLiteral("yy/mm/dd hh:nn:ss"), platform::DoubleToDateTime(d), fs);
}

} // namespace

TStockData::TStockData() = default;
TStockData::~TStockData() = default;

// ---------------------------------------------------------------------------
// Content

void TStockData::Add(double date, double high, double low, double open, double close, int volume)
{
    // A negative index means a bar with exactly this date is already held. The new one is dropped;
    // UpdateData is the way to change a bar.
    const int i = SearchInsertIndex(date);
    if (i < 0)
        return;
    // Zero stands for a missing price and is filled from the close, and the close always ends up
    // within low and high. With close 10, a high of 0 becomes 10 and a low of 12 becomes 10.
    if (high == 0 || high < close)
        high = close;
    if (low == 0 || low > close)
        low = close;
    if (open == 0)
        open = close;
    // The first bar sets the extremes outright, so no earlier starting value can compete with real
    // prices.
    if (m_items.empty()) {
        m_maxHigh = high;
        m_minLow = low;
        m_maxVolume = volume;
    } else {
        if (high > m_maxHigh)
            m_maxHigh = high;
        if (low < m_minLow)
            m_minLow = low;
        if (volume > m_maxVolume)
            m_maxVolume = volume;
    }
    SetDataFormat(high);
    SetDataFormat(low);
    SetDataFormat(open);
    SetDataFormat(close);
    m_items.insert(m_items.begin() + i, TStockDataRecord{date, high, low, open, close, volume});
    // A bar inserted at or before the cached search start moves it.
    if (i <= m_lastSearchIndex)
        forgetSearch();

    // The smallest gap between neighbouring inserts, whichever the order of
    // loading: an older bar gives a negative difference, and only its size
    // counts (a long gap must not raise the interval of intraday data).
    const double gap = std::fabs(date - m_lastDate);
    if (gap > 0 && gap < m_minInterval)
        m_minInterval = gap;
    // Remembers where this bar went, not which bar is newest. Loading in runs puts the next bar
    // next to it, which narrowByLastInsertion makes use of.
    m_lastIndex = i;
    m_lastDate = date;
    m_hasLast = true;
}

// Changes the bar within SameDate of the date, or adds a new one. An existing bar keeps its Open,
// and also its Date, so the sort order is not disturbed.
void TStockData::UpdateData(double date, double high, double low, double open, double close, int volume)
{
    const int i = SearchIndex(date);
    if (i < 0) {
        Add(date, high, low, open, close, volume);
        return;
    }
    TStockDataRecord &r = m_items[size_t(i)];
    r.High = high;
    r.Low = low;
    r.Close = close;
    r.Volume = volume;
    SetDataFormat(high);
    SetDataFormat(low);
    SetDataFormat(close);
}

// Appends without searching, so ticks with equal times are all kept. Only date, price and volume
// are filled, which is why the tick branches elsewhere read Close for every price.
void TStockData::AddTicker(double date, double price, int volume)
{
    TStockDataRecord r;
    r.Date = date;
    r.Close = price;
    r.Volume = volume;
    m_items.push_back(r);
    SetDataFormat(price);
}

// Widens the display format to the decimals a value really uses. The text has six places and loses
// its trailing zeros: 1.25 leaves two digits and changes nothing, 0.12345 leaves five and gives
// "0.00000". The count only grows, so one finely quoted price sets the format for all.
void TStockData::SetDataFormat(double value)
{
    if (!std::isfinite(value))
        return;
    const QString s = platform::FormatFloat(QStringLiteral("0.000000"), value, platform::DefaultFormatSettings());
    const qsizetype dot = s.indexOf(u'.');
    if (dot < 0)
        return;
    qsizetype end = s.size();
    while (end > dot + 1 && s[end - 1] == u'0')
        --end;
    const int k = int(end - dot - 1);
    if (k > 2 && k > m_decimalCount) {
        m_decimalCount = std::min(k, 6);
        m_dataFormat = QStringLiteral("0.") + QString(m_decimalCount, u'0');
    }
}

// Returns the bar inserted last, which need not be the one with the latest date, or null if there
// is none. The pointer goes into the vector, so it must not be kept across a later insertion.
const TStockDataRecord *TStockData::GetLastStockData() const
{
    if (!m_hasLast || m_lastIndex < 0 || m_lastIndex >= GetItemCount())
        return nullptr;
    return &m_items[size_t(m_lastIndex)];
}

// Dates count in days, so a smallest gap below 1.0 means several bars within a day.
bool TStockData::GetIsIntraday() const
{
    return m_isTickData || m_minInterval < 1.0;
}

bool TStockData::CheckIsValidRecord(double date) const
{
    return !m_onDataFilter || m_onDataFilter(*this, date);
}

void TStockData::SetOnDataFilter(TDataFilterEvent filter)
{
    m_onDataFilter = std::move(filter);
    // Bars the old filter hid may now open the period.
    forgetSearch();
}

// Zero for both sends the next search to the first bar whatever its start date. It is const
// because the const queries maintain this cache.
void TStockData::forgetSearch() const
{
    m_lastSearchStart = 0;
    m_lastSearchIndex = 0;
}

// ---------------------------------------------------------------------------
// Searches

bool TStockData::narrowByLastInsertion(double date, int &lo, int &hi, double tolerance) const
{
    // Tries to settle a search from the last insertion. True means the date lies strictly between
    // that bar and the next, so it is not held and belongs at m_lastIndex + 1. Otherwise lo or hi
    // moves to the side that can contain it. With dates 10, 20, 30 and the last insertion at index
    // 1, 25 gives true, 15 sets hi to 1 and 30 sets lo to 2.
    const int n = GetItemCount();
    if (hi == m_lastIndex || m_lastIndex < 0 || m_lastIndex + 1 >= n)
        return false;
    const double a = m_items[size_t(m_lastIndex)].Date;
    const double b = m_items[size_t(m_lastIndex) + 1].Date;
    if (a + tolerance < date && date < b - tolerance)
        return true;
    if (a + tolerance >= date)
        hi = m_lastIndex;
    else
        lo = m_lastIndex + 1;
    return false;
}

// Gives the index at which a bar must be inserted to keep the dates ascending, or -1 if the date
// is already held. The two end tests come first, so loading in either date order needs no search.
// Dates are compared exactly here, unlike in SearchIndex.
int TStockData::SearchInsertIndex(double date) const
{
    const int n = GetItemCount();
    if (n == 0)
        return 0;
    if (m_items.back().Date < date)
        return n;
    if (m_items.front().Date > date)
        return 0;
    int lo = 0;
    int hi = n - 1;
    if (narrowByLastInsertion(date, lo, hi, 0.0))
        return m_lastIndex + 1;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (date > m_items[size_t(mid)].Date)
            lo = mid;
        else
            hi = mid;
    }
    // The date must lie strictly between the two remaining neighbours. Equality with either one is
    // a duplicate.
    if (m_items[size_t(lo)].Date < date && date < m_items[size_t(hi)].Date)
        return hi;
    return -1;
}

// Finds the bar whose date is within SameDate, or -1. The tolerance absorbs rounding in calculated
// dates.
int TStockData::SearchIndex(double date) const
{
    const int n = GetItemCount();
    if (n == 0)
        return -1;
    auto matches = [&](int i) { return std::fabs(m_items[size_t(i)].Date - date) <= SameDate; };
    int lo = 0;
    int hi = n - 1;
    if (narrowByLastInsertion(date, lo, hi, SameDate))
        return -1;
    if (matches(hi))
        return hi;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        // Tested before choosing a half, because a date differing only by rounding could otherwise
        // steer the search away from its match.
        if (matches(mid))
            return mid;
        if (date > m_items[size_t(mid)].Date)
            lo = mid;
        else
            hi = mid;
    }
    if (matches(lo))
        return lo;
    if (matches(hi))
        return hi;
    return -1;
}

// With 500 ticks and a window of 200 this is 300; with fewer ticks than the window it is 0.
int TStockData::tickWindowStart() const
{
    return std::max(0, GetItemCount() - m_tickWindow);
}

// Returns the first valid bar of the period. The bars are sorted, so a start no earlier than the
// last one can resume at the last hit, while an earlier start scans from the beginning.
int TStockData::SearchFirstIndexInRange(double startDate, double endDate) const
{
    if (m_isTickData)
        return tickWindowStart();
    const int n = GetItemCount();
    int i = m_lastSearchStart > startDate ? 0 : m_lastSearchIndex;
    if (i < 0 || i > n)
        i = 0;
    for (; i < n; ++i) {
        const double d = m_items[size_t(i)].Date;
        // Here the index belongs to a bar past the end, so a result of 0 or more does not prove
        // that the period has a bar. Only running out of bars gives -1.
        if (d > endDate)
            return i;
        if (d >= startDate && CheckIsValidRecord(d)) {
            m_lastSearchStart = startDate;
            m_lastSearchIndex = i;
            return i;
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Period queries

int TStockData::ItemCountInRange(double startDate, double endDate) const
{
    if (m_isTickData)
        return m_tickWindow;
    const int first = SearchFirstIndexInRange(startDate, endDate);
    if (first < 0)
        return 0;
    int count = 0;
    for (int i = first; i < GetItemCount(); ++i) {
        const double d = m_items[size_t(i)].Date;
        if (d > endDate)
            break;
        if (d >= startDate && CheckIsValidRecord(d))
            ++count;
    }
    return count;
}

namespace {

// The extreme of one field over the period's bars (better(a, b): a wins over
// b), or `empty` when the period has none. Tick data counts every tick of
// its window, whatever the dates.
template <class Value, class Field, class Better>
Value extremeInRange(const TStockData &store, double startDate, double endDate, Value empty, Field field,
                     Better better)
{
    const int first = store.SearchFirstIndexInRange(startDate, endDate);
    if (first < 0)
        return empty;
    const bool ticks = store.IsTickData();
    const std::vector<TStockDataRecord> &items = store.Items();
    Value result = empty;
    // Lets the first record win unconditionally. Without it a maximum over -3 and -5 would lose to
    // the empty value 0.
    bool any = false;
    for (int i = first; i < int(items.size()); ++i) {
        const TStockDataRecord &r = items[size_t(i)];
        if (!ticks) {
            if (r.Date > endDate)
                break;
            if (r.Date < startDate || !store.CheckIsValidRecord(r.Date))
                continue;
        }
        const Value v = field(r);
        if (!any || better(v, result)) {
            result = v;
            any = true;
        }
    }
    return result;
}

} // namespace

double TStockData::GetMaxValueInRange(double startDate, double endDate) const
{
    const bool ticks = m_isTickData;
    return extremeInRange(
        *this, startDate, endDate, 0.0, [ticks](const TStockDataRecord &r) { return ticks ? r.Close : r.High; },
        std::greater<double>());
}

// EmptyMinValue marks a period without records, since 0 could be taken for a real low.
double TStockData::GetMinValueInRange(double startDate, double endDate) const
{
    const bool ticks = m_isTickData;
    return extremeInRange(
        *this, startDate, endDate, EmptyMinValue,
        [ticks](const TStockDataRecord &r) { return ticks ? r.Close : r.Low; }, std::less<double>());
}

int TStockData::GetMaxVolumeInRange(double startDate, double endDate) const
{
    return extremeInRange(*this, startDate, endDate, 0, [](const TStockDataRecord &r) { return r.Volume; },
                          std::greater<int>());
}

double TStockData::GetFirstCloseInRange(double startDate, double endDate) const
{
    if (m_isTickData) {
        const int first = tickWindowStart();
        return first < GetItemCount() ? m_items[size_t(first)].Close : 0.0;
    }
    const int first = SearchFirstIndexInRange(startDate, endDate);
    if (first < 0)
        return 0;
    for (int i = first; i < GetItemCount(); ++i) {
        const TStockDataRecord &r = m_items[size_t(i)];
        if (r.Date > endDate)
            break;
        if (r.Date > startDate && CheckIsValidRecord(r.Date))
            return r.Close;
    }
    return 0;
}

// Returns the date of the n-th valid bar of the period, counting from 1; a smaller n is taken as
// 1. IndexByDate goes the other way.
double TStockData::DateByIndex(double startDate, double endDate, int n) const
{
    n = std::max(n, 1);
    const int count = GetItemCount();
    const int first = SearchFirstIndexInRange(startDate, endDate);
    if (first < 0 || count == 0)
        return 0;
    if (!m_onDataFilter) {
        // Without a filter the position is plain arithmetic, held at the last bar: first 10 and n
        // 5 give index 14. The sum is made in 64 bits so that a very large n cannot overflow.
        const qint64 at = std::min<qint64>(qint64(first) + n - 1, count - 1);
        return m_items[size_t(at)].Date;
    }
    int seen = 0;
    for (int i = first; i < count; ++i) {
        const double d = m_items[size_t(i)].Date;
        if (d > endDate + NearEnd)
            return 0;
        const bool valid = d >= startDate && CheckIsValidRecord(d);
        if (valid)
            ++seen;
        // The walk ends at the n-th valid bar, at the last bar of the store, or at a valid bar
        // that closes the period, so too large an n still gets a date in the last two cases.
        if ((valid && seen >= n) || i == count - 1 || (valid && std::fabs(d - endDate) <= NearEnd))
            return d;
        if (d > endDate)
            return 0;
    }
    return 0;
}

// Counts the valid bars of the period up to the date. With bars at 10, 20 and 30, the date 20
// gives 2, and so does 25. The result is 0 if no bar comes that early.
int TStockData::IndexByDate(double startDate, double endDate, double date) const
{
    const int first = SearchFirstIndexInRange(startDate, endDate);
    if (first < 0)
        return 0;
    int count = 0;
    for (int i = first; i < GetItemCount(); ++i) {
        const double d = m_items[size_t(i)].Date;
        if (d > endDate || d > date + SameDate)
            break;
        if (d >= startDate && CheckIsValidRecord(d)) {
            ++count;
            if (std::fabs(d - date) <= SameDate)
                break;
        }
    }
    return count;
}

double TStockData::DateByAbsIndex(int i) const
{
    if (i < 0 || i >= GetItemCount())
        return 0;
    return m_items[size_t(i)].Date;
}

// ---------------------------------------------------------------------------
// Enumeration

void TStockData::logEnumFailure(const TStockDataRecord &record, const QString &message) const
{
    // Only a tick store logs: its live stream is where a failing indicator
    // would otherwise go unnoticed.
    if (!m_isTickData || ErrorLogName().isEmpty())
        return;
    const platform::FormatSettings &fs = platform::DefaultFormatSettings();
    const QString where = QStringLiteral("t=%1,c=%2,i=0")
                              .arg(dateTimeText(record.Date, platform::GlobalFormatSettings()),
                                   platform::FormatFixed(record.Close, 6, fs));
    AppendToErrorLog(QStringLiteral("EnumClose: %1\r\n%2\r\n\r\n").arg(message, where));
}

namespace {

// Runs one callback; a failure costs only that record.
template <class Call>
void isolated(Call &&call, const std::function<void(const QString &)> &onFailure)
{
    try {
        call();
    } catch (const std::exception &e) {
        onFailure(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        onFailure(QStringLiteral("unknown exception"));
    }
}

} // namespace

// The common walk behind EnumClose and EnumRecord. Up to preCount records before the period are
// delivered first with index 0, so a calculation can warm up, and the period's own records count
// from 1. With the first bar at 50 and preCount 20, records 30 to 49 carry index 0. Warm-up
// records are not passed through the filter.
template <class Deliver>
static void enumerate(const TStockData &store, double startDate, double endDate, int preCount, Deliver &&deliver)
{
    const int i0 = store.SearchFirstIndexInRange(startDate, endDate);
    if (i0 < 0)
        return;
    const auto &items = store.Items();
    const int n = int(items.size());
    const int warmFrom = std::max(0, i0 - std::max(preCount, 0));
    if (store.IsTickData()) {
        for (int i = warmFrom; i < i0 && i < n; ++i)
            deliver(items[size_t(i)], 0);
        for (int i = i0; i < n; ++i)
            deliver(items[size_t(i)], i - i0 + 1);
        return;
    }
    bool warmedUp = false;
    int index = 0;
    for (int i = i0; i < n; ++i) {
        const TStockDataRecord &r = items[size_t(i)];
        if (r.Date > endDate)
            break;
        if (r.Date < startDate)
            continue;
        // Warm-up waits until a bar of the period turns up, so an empty period calls nothing back.
        if (!warmedUp) {
            warmedUp = true;
            for (int w = warmFrom; w < i0; ++w)
                deliver(items[size_t(w)], 0);
        }
        if (store.CheckIsValidRecord(r.Date))
            deliver(r, ++index);
    }
}

// The callback must not add records to the store: r refers into the vector, and growth could move
// its contents during the walk.
void TStockData::EnumClose(double startDate, double endDate, const TEnumCloseCallBack &callback, void *custom,
                           int preCount) const
{
    if (!callback)
        return;
    enumerate(*this, startDate, endDate, preCount, [&](const TStockDataRecord &r, int index) {
        isolated([&] { callback(r.Date, r.Close, index, custom); },
                 [&](const QString &message) { logEnumFailure(r, message); });
    });
}

void TStockData::EnumRecord(double startDate, double endDate, const TEnumRecordCallBack &callback, void *custom,
                            int preCount) const
{
    if (!callback)
        return;
    const bool ticks = m_isTickData;
    enumerate(*this, startDate, endDate, preCount, [&](const TStockDataRecord &r, int index) {
        isolated(
            [&] {
                // A tick has one price, which stands in for high, low, open and close.
                if (ticks)
                    callback(r.Date, r.Close, r.Close, r.Close, r.Close, r.Volume, index, custom);
                else
                    callback(r.Date, r.High, r.Low, r.Open, r.Close, r.Volume, index, custom);
            },
            [&](const QString &message) { logEnumFailure(r, message); });
    });
}

// ---------------------------------------------------------------------------
// Export

bool TStockData::DoExportData(const QString &fileName, QString *errorText) const
{
    QString name = fileName;
    if (name.isEmpty())
        name = QStringLiteral("ChartData_") +
               platform::FormatDateTime(QStringLiteral("yymmdd"), QDate::currentDate()) + QStringLiteral(".csv");

    // The lines are comma separated: the numbers always carry ".", and a
    // date or time separator that is itself a comma is written as the
    // default one, so a user's settings can never split a field.
    platform::FormatSettings dateFs = platform::GlobalFormatSettings();
    if (dateFs.DateSeparator == u',')
        dateFs.DateSeparator = u'/';
    if (dateFs.TimeSeparator == u',')
        dateFs.TimeSeparator = u':';
    const platform::FormatSettings &numFs = platform::DefaultFormatSettings();

    QFile file(name);
    // Truncate empties an existing file of that name as soon as it opens.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (errorText)
            *errorText = QStringLiteral("Cannot create file \"%1\". %2").arg(name, file.errorString());
        return false;
    }
    // The columns run open, high, low, close, which is not the order of the record's fields. All
    // lines are gathered in memory first, so a single write and size check cover the export.
    QByteArray out = "DateTime, Open, High, Low, Close, Volume\r\n";
    for (const TStockDataRecord &r : m_items) {
        out += QStringLiteral("%1,%2,%3,%4,%5,%6\r\n")
                   .arg(dateTimeText(r.Date, dateFs), platform::FormatFixed(r.Open, 6, numFs),
                        platform::FormatFixed(r.High, 6, numFs), platform::FormatFixed(r.Low, 6, numFs),
                        platform::FormatFixed(r.Close, 6, numFs), QString::number(r.Volume))
                   .toUtf8();
    }
    const bool written = file.write(out) == out.size();
    // QFile buffers its output, so a full disk may show only when the buffer is flushed. Checking
    // write alone could report success too early.
    const bool flushed = file.flush();
    file.close();
    // On failure the incomplete file stays on disk and only the message and the result tell of it.
    if (!written || !flushed || file.error() != QFileDevice::NoError) {
        if (errorText)
            *errorText = QStringLiteral("Cannot write file \"%1\". %2").arg(name, file.errorString());
        return false;
    }
    return true;
}
