#include "tolvlib/tolvBodData.h"

#include "platform/CodePage.h"
#include "platform/MessageSeam.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

std::unique_ptr<tolvBodDataHttp> &Loader()
{
    static std::unique_ptr<tolvBodDataHttp> loader;
    return loader;
}

// The loader holds network objects: it goes with the application object,
// not after it.
void MakeLoader(const QString &url, const tolvEvent<bool> &onLoaded)
{
    static bool hooked = false;
    if (!hooked && QCoreApplication::instance()) {
        qAddPostRoutine(&tolvBodDataHttp::Release);
        hooked = true;
    }
    Loader() = std::make_unique<tolvBodDataHttp>(url, onLoaded);
}

QString Now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz"));
}

} // namespace

TQuickHash<tolvBodData> &BodDataMap()
{
    static TQuickHash<tolvBodData> *map = new TQuickHash<tolvBodData>(false);
    return *map;
}

void tolvBodData::setupBodDataMap(const QString &url, const tolvEvent<bool> &onLoaded)
{
    if (Loader()) {
        tolvLogMsg(QStringLiteral("Cannot reload BOD file ") + url + QStringLiteral(" again"), tolvLogError);
        return;
    }
    tolvLogMsg(QStringLiteral("Loading BodData file ") + url, tolvLogInfo);
    MakeLoader(url, onLoaded);
    Loader()->startLoad();
}

void tolvBodData::setupBodDataMap(const tolvEvent<bool> &onLoaded)
{
    if (Loader()) {
        tolvLogMsg("Cannot reload BOD file again", tolvLogError);
        return;
    }
    tolvLogMsg("Loading BodData file...", tolvLogInfo);
    MakeLoader(QString(), onLoaded);
}

const tolvBodData *tolvBodData::BodDataOf(const QString &symbol)
{
    return BodDataMap().Examine(symbol);
}

tolvBodDataHttp::tolvBodDataHttp(const QString &url, const tolvEvent<bool> &onLoaded)
    : Url(url)
    , OnLoaded(onLoaded)
{
}

tolvBodDataHttp::~tolvBodDataHttp() = default;

tolvBodDataHttp *tolvBodDataHttp::Instance()
{
    return Loader().get();
}

void tolvBodDataHttp::Release()
{
    BodDataMap().Clear();
    Loader().reset();
}

void tolvBodDataHttp::startLoad()
{
    tolvLogMsg(QStringLiteral("Begin loading BOD data ") + Now(), tolvLogInfo);
    if (!m_http)
        m_http = new QNetworkAccessManager(this);
    QNetworkRequest request{QUrl(Url)};
    request.setTransferTimeout(TimeoutMs);
    QNetworkReply *reply = m_http->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { OnFinished(reply); });
}

void tolvBodDataHttp::OnFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    QString page;
    if (reply->error() != QNetworkReply::NoError) {
        const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        if (!answered) {
            // No server reached at all: the user has to know the prices lack
            // their static data.
            tolvLogMsg(QStringLiteral("Cannot get BodData file ") + reply->errorString(), tolvLogError);
            platform::MessageRequest box;
            box.text = QStringLiteral("BOD data loading failed. Please restart.");
            box.type = platform::MsgDlgType::Error;
            box.buttons = platform::mbOK;
            platform::ShowMessageRequest(box);
            return;
        }
        tolvLogMsg(QStringLiteral("Cannot get BodData file ") + reply->errorString(), tolvLogError);
    } else {
        page = platform::ToUnicode(reply->readAll(), 950);
    }
    tolvLogMsg(QStringLiteral("Return loading BOD data ") + Now(), tolvLogInfo);
    HandleSaveBodData(page);
}

void tolvBodDataHttp::processPage(const QString &text)
{
    tolvLogMsg("Processing BodData file...", tolvLogInfo);
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const qsizetype first = line.indexOf(u'|');
        if (first < 0)
            continue;
        const qsizetype second = line.indexOf(u'|', first + 1);
        const QString symbol = line.mid(first + 1, second < 0 ? -1 : second - first - 1);
        const QString rest = second < 0 ? QString() : line.mid(second + 1);
        auto data = std::make_unique<tolvBodData>();
        data->Symbol = symbol;
        data->Line = QStringLiteral("default|") + symbol + u'|' + rest;
        m_pending.push_back(std::move(data));
    }
    tolvLogMsg("Return Processing BodData file...", tolvLogInfo);
}

void tolvBodDataHttp::HandleSaveBodData(const QString &text)
{
    processPage(text);
    const bool loaded = !m_pending.empty();
    TsubMgr *mgr = TsubMgr::last();
    for (auto &data : m_pending) {
        tolvBodData *record = data.get();
        if (!BodDataMap().AddItem(record->Symbol, record))
            continue; // a symbol keeps its first record
        m_stored.push_back(std::move(data));
        if (!mgr)
            continue;
        TsubItem *item = mgr->FindItem(record->Symbol);
        if (item && item->State == 1) {
            try {
                item->processBodData(record);
                m_toNotify.push_back(item);
            } catch (const std::exception &e) {
                dumpTrace(e, record->Line.toUtf8());
            }
        }
    }
    m_pending.clear();
    dispatchData();
    OnLoaded(loaded);
}

void tolvBodDataHttp::dispatchData()
{
    // The manager may go while its items are notified.
    QPointer<TsubMgr> mgr = TsubMgr::last();
    std::vector<TsubItem *> items;
    items.swap(m_toNotify);
    for (TsubItem *item : items) {
        if (!mgr)
            break;
        item->DispatchData(QByteArray());
    }
}
