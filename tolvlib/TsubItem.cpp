#include "tolvlib/TsubItem.h"

#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvBodData.h"

#include <QDateTime>
#include <chrono>
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#endif

TsubItem::TsubItem() = default;

TsubItem::~TsubItem() = default;

void TsubItem::AddOnData(QObject *owner, Handler handler, tolvHandlerKey key)
{
    m_callbacks.Add(owner, owner != nullptr, std::move(handler), key);
}

void TsubItem::AddOnData(const void *owner, Handler handler, tolvHandlerKey key)
{
    m_callbacks.Add(owner, false, std::move(handler), key);
}

void TsubItem::DeleteOnData(const void *owner, tolvHandlerKey key)
{
    m_callbacks.Delete(owner, key);
}

void TsubItem::DeleteAllOnData(const void *owner)
{
    m_callbacks.DeleteOwner(owner);
}

void TsubItem::DispatchData(const QByteArray &line) { Dispatch(line, false); }

void TsubItem::DispatchApplied(const QByteArray &line) { Dispatch(line, true); }

void TsubItem::Dispatch(const QByteArray &line, bool applied)
{
    const QByteArray *outer = m_dispatchLine;
    const quint64 outerApplied = m_dispatchLinesApplied;
    m_dispatchLine = &line;
    m_dispatchLinesApplied = applied ? LinesApplied() : ~quint64(0);
    if (m_callbacks.Dispatch(this, line, false)) {
        m_dispatchLine = outer;
        m_dispatchLinesApplied = outerApplied;
    }
}

void TsubItem::invalidate()
{
    State = -1;
    DispatchData(QByteArray());
}

void TsubItem::processCommand(const QByteArray &line)
{
    TAttrObject::processCommand(line);
    AfterLine();
}

void TsubItem::processParsedLine(QByteArrayView command, LineParser &parser)
{
    processParsed(command, parser);
    AfterLine();
}

void TsubItem::AfterLine()
{
    // The first data from the main link also subscribes the item on the
    // price server of its product.
    if (ProductRouting && !SuppressRouting && State != 1 && !Static && Manager && Manager->ProductRouting
        && GetSubItemProdType(this) > 0)
        Manager->SubscribeSymbolUpdate(this);
}

void TsubItem::processError(LineParser &parser)
{
    if (tolvReadFeedError(parser, ErrorText, ErrorCode)) {
        State = -2;
        DispatchData(QByteArray());
    }
}

void TsubItem::processBodData(const tolvBodData *data)
{
    if (!data)
        data = tolvBodData::BodDataOf(Key());
    if (!data)
        return;
    const bool saved = SuppressRouting;
    SuppressRouting = true;
    try {
        processCommand(platform::FromUnicode(data->Line));
    } catch (...) {
        SuppressRouting = saved;
        throw;
    }
    SuppressRouting = saved;
}

void TsubItem::CloseSubscription()
{
    if (Manager)
        Manager->CloseSymbol(this);
}

namespace {

qint64 SteadyNs()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// The wall clock at one moment of the monotonic one, taken once, to show
// the time of a line.
struct WallBase {
    qint64 steadyNs = SteadyNs();
    qint64 wallMs = QDateTime::currentMSecsSinceEpoch();
};

const WallBase &Base()
{
    static const WallBase base;
    return base;
}

// Every live price line takes the time it arrived, and a clock read is a
// good share of what a line costs. Where the processor has an invariant
// time stamp counter, that is read instead (a fraction of the cost), scaled
// to the monotonic clock: the scale is measured over the first 50 ms, and
// counter and clock are brought together again four times a second, so
// they never drift apart by more than a few microseconds.
class LineClock
{
public:
    qint64 NowNs()
    {
#if defined(__x86_64__) || defined(__i386__)
        if (m_nsPerTick > 0) {
            const quint64 tsc = __rdtsc();
            const quint64 ticks = tsc - m_anchorTsc;
            if (ticks < m_spanTicks)
                return m_anchorNs + qint64(double(ticks) * m_nsPerTick);
            return Anchor(tsc);
        }
        if (m_invariant)
            return Calibrate();
#endif
        return SteadyNs();
    }

private:
#if defined(__x86_64__) || defined(__i386__)
    static bool InvariantTsc()
    {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid(0x80000000, &a, &b, &c, &d) || a < 0x80000007)
            return false;
        __get_cpuid(0x80000007, &a, &b, &c, &d);
        return (d & (1u << 8)) != 0;
    }
    qint64 Calibrate()
    {
        const quint64 tsc = __rdtsc();
        const qint64 ns = SteadyNs();
        if (m_startNs == 0) {
            m_startNs = ns;
            m_startTsc = tsc;
        } else if (ns - m_startNs >= 50000000 && tsc > m_startTsc) {
            m_nsPerTick = double(ns - m_startNs) / double(tsc - m_startTsc);
            m_spanTicks = quint64(250000000 / m_nsPerTick);
            m_anchorTsc = tsc;
            m_anchorNs = ns;
        }
        return ns;
    }
    qint64 Anchor(quint64 tsc)
    {
        const qint64 ns = SteadyNs();
        const quint64 ticks = tsc - m_anchorTsc;
        // The scale follows the clock over the whole window since the last
        // anchor; a jump (a suspended machine) keeps the old scale.
        if (ticks > 0 && ns > m_anchorNs) {
            const double rate = double(ns - m_anchorNs) / double(ticks);
            if (rate > m_nsPerTick * 0.9 && rate < m_nsPerTick * 1.1)
                m_nsPerTick = rate;
        }
        m_anchorTsc = tsc;
        m_anchorNs = ns;
        return ns;
    }

    bool m_invariant = InvariantTsc();
    qint64 m_startNs = 0;
    quint64 m_startTsc = 0;
    double m_nsPerTick = 0;
    quint64 m_spanTicks = 0;
    quint64 m_anchorTsc = 0;
    qint64 m_anchorNs = 0;
#endif
};

} // namespace

void TsubItem::TakeUpdateTime()
{
    // Items are fed on the main thread only.
    static LineClock clock;
    UpdateCounter = clock.NowNs();
}

QString TsubItem::UpdateTime() const
{
    if (UpdateCounter == 0)
        return QString();
    const WallBase &b = Base();
    const qint64 ms = b.wallMs + (UpdateCounter - b.steadyNs) / 1000000;
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("hh:mm:ss.zzz"));
}

bool tolvReadFeedError(LineParser &parser, QString &text, int &code)
{
    bool any = false;
    QByteArray id, value;
    while (parser.Next(id) && parser.Next(value)) {
        int n = 0;
        if (!platform::ParseDelphiInt(QString::fromLatin1(id), n)) {
            tolvLogMsg(QByteArray("Invalid attribute id: ") + id, tolvLogInfo);
            continue;
        }
        any = true;
        if (n == 25)
            text = platform::ToUnicode(value);
        else if (n == 39)
            code = QString::fromLatin1(value).trimmed().toInt();
    }
    return any;
}

int GetSubItemProdType(const TsubItem *item)
{
    if (!item)
        return 0;
    int n = 0;
    return platform::ParseDelphiInt(item->getValue(22), n) ? n : 0;
}
