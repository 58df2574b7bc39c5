#include "tickpanes/tolvBroker.h"

#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvNestedWait.h"

#include <QCoreApplication>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTime>

int BrokerCodePage = 0;
int BrokerEventTimeOut = 0;

namespace {

// A download that never ends would keep brokerOf waiting for ever.
constexpr int kTransferTimeoutMs = 30000;

struct BrokerState {
    TBrokerMap map;
    // How many keys refer to each broker: a rename must not reach the
    // brokers of other keys that happen to share the record.
    QHash<const tolvBroker *, int> keyCount;
    std::unique_ptr<tolvBrokerHttp> loader;
    QPointer<QObject> onLoadedOwner;
    bool onLoadedGuarded = false;
    TBrokerLoadedEvent onLoaded;
};

void DropLoader();

BrokerState &State()
{
    static BrokerState s;
    static const bool hooked = [] {
        // A download must not outlive the application object it runs on.
        if (QCoreApplication::instance())
            qAddPostRoutine(&DropLoader);
        return true;
    }();
    Q_UNUSED(hooked);
    return s;
}

void DropLoader() { State().loader.reset(); }

QString TimeOfDay() { return QTime::currentTime().toString(QStringLiteral("hh:mm:ss")); }

void MapKey(BrokerState &s, const QString &key, std::shared_ptr<tolvBroker> broker)
{
    auto it = s.map.find(key);
    if (it != s.map.end()) {
        if (--s.keyCount[it->get()] <= 0)
            s.keyCount.remove(it->get());
        *it = broker;
    } else {
        s.map.insert(key, broker);
    }
    ++s.keyCount[broker.get()];
}

} // namespace

QString BrokerKeyOf(int number)
{
    const int key = number > 8999 ? number : number / 10 * 10;
    return QString::asprintf("%4.4d", key);
}

const TBrokerMap &brokerMap() { return State().map; }

void ClearBrokerMap()
{
    State().map.clear();
    State().keyCount.clear();
}

bool BrokerLoadEventIsSet()
{
    const BrokerState &s = State();
    return !s.loader || !s.loader->isLoading();
}

tolvBrokerHttp *brokerHttp() { return State().loader.get(); }

void SetBrokerOnLoaded(QObject *owner, TBrokerLoadedEvent event)
{
    BrokerState &s = State();
    s.onLoadedOwner = owner;
    s.onLoadedGuarded = owner != nullptr;
    s.onLoaded = std::move(event);
}

std::shared_ptr<const tolvBroker> tolvBroker::brokerOf(const QString &number)
{
    int n = 0;
    if (!platform::ParseDelphiInt(number, n))
        return nullptr;
    const QString key = BrokerKeyOf(n);
    if (!BrokerLoadEventIsSet()) {
        if (BrokerEventTimeOut <= 0)
            return nullptr;
        // The download runs on this thread: wait in a nested loop so that it
        // can finish and the windows keep painting; user input waits. The
        // loaded event may replace (and so free) the loader meanwhile: after
        // the wait only the map state is read again, never the loader.
        tolvNestedWait wait(BrokerEventTimeOut);
        tolvBrokerHttp *loader = brokerHttp();
        wait.QuitOn(loader, &tolvBrokerHttp::loadEnded);
        wait.Guard(loader);
        wait.Run();
        if (!BrokerLoadEventIsSet())
            return nullptr;
    }
    const BrokerState &s = State();
    auto it = s.map.constFind(key);
    return it == s.map.constEnd() ? nullptr : *it;
}

void tolvBroker::setupBrokerMap(const QString &url, int timeout)
{
    BrokerState &s = State();
    s.loader.reset(); // aborts a download still running
    tolvLogMsg("Loading broker file " + url, tolvLogInfo);
    BrokerEventTimeOut = timeout;
    s.loader = std::make_unique<tolvBrokerHttp>(url);
    s.loader->startLoad();
}

void tolvBroker::setupBrokerMap()
{
    BrokerState &s = State();
    s.loader.reset();
    s.loader = std::make_unique<tolvBrokerHttp>();
}

tolvBrokerHttp::tolvBrokerHttp(const QString &url, QObject *parent) : QObject(parent), m_url(url) {}

tolvBrokerHttp::~tolvBrokerHttp()
{
    if (m_reply) {
        // Quietly: nothing of this loader may run once it is gone.
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply;
        m_reply = nullptr;
        emit loadEnded();
    }
}

bool tolvBrokerHttp::startLoad()
{
    if (m_url.isEmpty() || m_reply)
        return false;
    tolvLogMsg("Begin loading brokers " + TimeOfDay(), tolvLogInfo);
    if (!m_http)
        m_http = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request{QUrl(m_url)};
    request.setTransferTimeout(kTransferTimeoutMs);
    m_reply = m_http->get(request);
    connect(m_reply, &QNetworkReply::finished, this, &tolvBrokerHttp::HandleSaveData);
    return true;
}

void tolvBrokerHttp::HandleSaveData()
{
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    tolvLogMsg("Return loading brokers " + TimeOfDay(), tolvLogInfo);
    const bool ok = reply->error() == QNetworkReply::NoError;
    QString text;
    if (ok)
        text = platform::ToUnicode(reply->readAll(), BrokerCodePage == 0 ? -1 : BrokerCodePage);
    else
        tolvLogMsg("Broker file " + m_url + " not loaded: " + reply->errorString(), tolvLogWarning);
    // The client serves one request only; both go once this signal is done.
    reply->deleteLater();
    m_http.release()->deleteLater();
    // The loaded event may replace (and so free) this loader.
    QPointer<tolvBrokerHttp> self(this);
    if (ok)
        processBroker(text);
    if (self)
        emit loadEnded();
}

void tolvBrokerHttp::processBroker(const QString &text)
{
    tolvLogMsg("Processing broker file...", tolvLogInfo);
    BrokerState &s = State();
    QHash<QString, std::shared_ptr<tolvBroker>> madeByName;
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Split after decoding, so that a double-byte character whose second
        // byte happens to be "|" stays whole.
        const QStringList tokens = line.split(u'|');
        if (tokens.size() < 2)
            continue;
        int n = 0;
        if (!platform::ParseDelphiInt(tokens[0], n))
            n = 0;
        const QString key = BrokerKeyOf(n);
        const QString &name = tokens[1];
        auto it = s.map.find(key);
        if (it == s.map.end()) {
            auto same = madeByName.constFind(name);
            if (same != madeByName.constEnd()) {
                MapKey(s, key, *same);
            } else {
                auto broker = std::make_shared<tolvBroker>(key, name);
                madeByName.insert(name, broker);
                MapKey(s, key, broker);
            }
        } else if ((*it)->name != name) {
            if (s.keyCount.value(it->get()) > 1)
                MapKey(s, key, std::make_shared<tolvBroker>(key, name));
            else
                (*it)->name = name;
        }
    }
    tolvLogMsg("Return Processing broker file...", tolvLogInfo);
    if (s.onLoaded && (!s.onLoadedGuarded || s.onLoadedOwner)) {
        TBrokerLoadedEvent event = s.onLoaded;
        event(this);
    }
}
