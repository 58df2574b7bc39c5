#include "tolvlib/TsubItem.h"

#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvBodData.h"

#include <QDateTime>
#include <chrono>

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

void TsubItem::DispatchData(const QByteArray &line)
{
    m_callbacks.Dispatch(this, line, false, m_alive);
}

void TsubItem::invalidate()
{
    State = -1;
    DispatchData(QByteArray());
}

void TsubItem::processCommand(const QByteArray &line)
{
    TAttrObject::processCommand(line);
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

// The wall clock at one moment of the monotonic one, taken once: every
// live line takes its time, and one clock read per line is what it costs.
struct WallBase {
    qint64 steadyNs = SteadyNs();
    qint64 wallMs = QDateTime::currentMSecsSinceEpoch();
};

const WallBase &Base()
{
    static const WallBase base;
    return base;
}

} // namespace

void TsubItem::TakeUpdateTime()
{
    UpdateCounter = SteadyNs();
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
