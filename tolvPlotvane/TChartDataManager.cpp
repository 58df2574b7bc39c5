#include "tolvPlotvane/TChartDataManager.h"

#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/DateTimeFormat.h"
#include "platform/NumberParse.h"
#include "tolvPlotvane/PlotvaneClock.h"
#include "tolvPlotvane/PlotvaneErrorLog.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvPriceText.h"

#include <QDate>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int SecondsPerDay = 86400;
// Customised bars are cut in slots counted from the market's opening.
constexpr int SlotOrigin = 9 * 3600 + 30 * 60;

// Reply dates and times, read without touching the process-wide settings.
const platform::FormatSettings &ReplyFormat()
{
    static const platform::FormatSettings fs = [] {
        platform::FormatSettings s = platform::DefaultFormatSettings();
        s.DateSeparator = u'/';
        s.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
        s.TimeSeparator = u':';
        s.LongTimeFormat = QStringLiteral("hh:nn:ss");
        return s;
    }();
    return fs;
}

// Request dates ("yy/mm/dd"), likewise.
QString RequestDate(double day)
{
    static const platform::FormatSettings fs = [] {
        platform::FormatSettings s = platform::DefaultFormatSettings();
        s.DateSeparator = u'/';
        s.ShortDateFormat = QStringLiteral("yy/mm/dd");
        return s;
    }();
    const QDateTime dt = platform::DoubleToDateTime(std::floor(day));
    if (!dt.isValid())
        return {};
    return platform::FormatDateTime(QStringLiteral("ddddd"), dt.date(), fs);
}

double DayNumber(const QDate &date)
{
    static const QDate origin(1899, 12, 30);
    return double(origin.daysTo(date));
}

int ClampVolume(qint64 v)
{
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool ReadPrice(const QString &text, double &out)
{
    return platform::TryParseDouble(QStringView(text), out) && std::isfinite(out);
}

bool ReadVolume(const QString &text, qint64 &out)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok, 10);
    if (ok)
        out = v;
    return ok;
}

bool ReadDate(const QString &text, QDate &out)
{
    return platform::TryStrToDate(text, out, ReplyFormat());
}

bool ReadTime(const QString &text, int &seconds)
{
    QTime t;
    if (!platform::TryStrToTime(text, t, ReplyFormat()))
        return false;
    seconds = t.msecsSinceStartOfDay() / 1000;
    return true;
}

// The reply's lines as a string list reads a text: a last line end adds no line.
QStringList ReplyLines(const QString &body)
{
    QStringList lines = body.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

// Daily and weekly replies keep a name's blanks as "$" (the loader turns
// them back); in the others a blank splits a field.
QStringList ReplyFields(QString line, bool interday)
{
    if (interday)
        line.replace(u' ', u'$');
    line.replace(u'|', u',');
    return platform::FromCommaText(line);
}

qint64 FloorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Day number and seconds of the day of a date-time value, rounded to the second.
void SplitTime(double value, qint64 &day, int &seconds)
{
    const qint64 total = std::llround(value * SecondsPerDay);
    day = FloorDiv(total, SecondsPerDay);
    seconds = int(total - day * SecondsPerDay);
}

int BarLength(const TDataLoadRecord &record)
{
    switch (record.ChartType) {
    case ct5Min:
        return 300;
    case ct3Min:
        return 180;
    case ct1Min:
        return 60;
    case ctCustomize:
        return record.CustItv > 0 ? record.CustItv * 60 : 0;
    default:
        return 0;
    }
}

tolvPriceAttributes AttributesOf(const TsubItem *item)
{
    return tolvPriceAttributes{item->Key(), [item](int id) { return item->getValue(id); }};
}

bool HasImage(const TsubItem *item)
{
    return item->State == 1 || item->State == 3;
}

} // namespace

// ---------------------------------------------------------------------------
// TDataLoadRecord

TDataLoadRecord::~TDataLoadRecord()
{
    SetSubMgr(nullptr);
}

void TDataLoadRecord::SetSubMgr(TsubMgr *mgr)
{
    if (TsubItem *item = Item())
        item->DeleteAllOnData(this);
    m_subMgr = mgr;
    if (mgr && !Symbol.isEmpty()) {
        TsubItem *item = mgr->symbolOf(Symbol);
        item->AddOnData(static_cast<const void *>(this), [this](TsubItem *sender) { DataUpdateHandler(sender); });
    }
}

TsubItem *TDataLoadRecord::Item() const
{
    return m_subMgr ? m_subMgr->FindItem(Symbol) : nullptr;
}

void TDataLoadRecord::DataUpdateHandler(TsubItem *item)
{
    if (!OnDataUpdate)
        return;
    try {
        OnDataUpdate(this);
    } catch (const std::exception &e) {
        AppendToErrorLog(QStringLiteral("DDS DataUpdate: %1\r\n%2\r\n\r\n")
                             .arg(QString::fromLocal8Bit(e.what()), item ? item->getAttrValueList() : QString()));
    }
}

// ---------------------------------------------------------------------------
// TChartDataManager

TChartDataManager::TChartDataManager(TChartDataTarget *target, QObject *parent)
    : QObject(parent), m_target(target)
{
}

QNetworkAccessManager &TChartDataManager::Http()
{
    // Made on first use: a chart that never downloads needs no network access.
    if (!m_http)
        m_http = std::make_unique<QNetworkAccessManager>();
    return *m_http;
}

TChartDataManager::~TChartDataManager()
{
    *m_alive = false;
    DropReply();
    if (m_subMgr) {
        for (const QString &symbol : std::as_const(m_waitSymbols))
            if (TsubItem *item = m_subMgr->FindItem(symbol))
                item->DeleteAllOnData(this);
    }
    // The records take their own live callbacks back as they go.
    m_waiting.clear();
    m_pending.clear();
    m_loaded.clear();
}

void TChartDataManager::SetDataURL(const QString &text)
{
    m_urls = platform::FromCommaText(text);
    if (!m_urls.isEmpty())
        m_currentUrl = m_urls.first();
}

QString TChartDataManager::GetDataURL() const
{
    return platform::ToCommaText(m_urls);
}

void TChartDataManager::SetProxy(const QString &host)
{
    if (host.isEmpty())
        return;
    m_useProxy = true;
    m_proxyHost = host;
    ApplyProxy();
}

void TChartDataManager::SetProxyPort(const QString &port)
{
    if (!m_useProxy)
        return;
    m_proxyPort = port;
    ApplyProxy();
}

void TChartDataManager::SetProxyUser(const QString &user)
{
    if (user.isEmpty())
        return;
    m_useProxyAuth = true;
    m_proxyUser = user;
    ApplyProxy();
}

void TChartDataManager::SetProxyPwd(const QString &password)
{
    if (!m_useProxyAuth)
        return;
    m_proxyPassword = password;
    ApplyProxy();
}

void TChartDataManager::ApplyProxy()
{
    if (!m_useProxy)
        return;
    bool ok = false;
    const int port = m_proxyPort.trimmed().toInt(&ok);
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, m_proxyHost, quint16(ok && port > 0 && port < 65536 ? port : 0));
    if (m_useProxyAuth) {
        proxy.setUser(m_proxyUser);
        proxy.setPassword(m_proxyPassword);
    }
    Http().setProxy(proxy);
}

void TChartDataManager::SetTradingSession(int index, const TTradingSession &session)
{
    if (index >= 0 && index < SessionCount)
        m_sessions[size_t(index)] = session;
}

TTradingSession TChartDataManager::GetTradingSession(int index) const
{
    if (index >= 0 && index < SessionCount)
        return m_sessions[size_t(index)];
    return {};
}

TDataLoadRecord *TChartDataManager::Find(const RecordList &list, const QString &key)
{
    for (const auto &r : list)
        if (ChartDataKey(r->Symbol, r->ChartType, r->CustItv) == key)
            return r.get();
    return nullptr;
}

std::unique_ptr<TDataLoadRecord> TChartDataManager::Take(RecordList &list, const QString &key)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (ChartDataKey((*it)->Symbol, (*it)->ChartType, (*it)->CustItv) == key) {
            std::unique_ptr<TDataLoadRecord> r = std::move(*it);
            list.erase(it);
            return r;
        }
    }
    return nullptr;
}

TDataLoadRecord *TChartDataManager::FindLoaded(const QString &key) const { return Find(m_loaded, key); }
TDataLoadRecord *TChartDataManager::FindPending(const QString &key) const { return Find(m_pending, key); }
TDataLoadRecord *TChartDataManager::FindWaiting(const QString &key) const { return Find(m_waiting, key); }

void TChartDataManager::ReadRatio(TDataLoadRecord &record, TsubItem *item) const
{
    double ratio = 0;
    if (platform::TryParseDouble(QStringView(item->getValue(1504)), ratio) && std::isfinite(ratio))
        record.DisplayRatio = ratio;
    const tolvPriceAttributes attrs = AttributesOf(item);
    record.Denominator = GetDenominator(&attrs, Denominator);
}

void TChartDataManager::AddDataRequirement(const QString &symbol, TChartType chartType, int custItv,
                                           double startDate, double endDate)
{
    if (symbol.isEmpty())
        return;
    const QString key = ChartDataKey(symbol, chartType, custItv);
    if (const TDataLoadRecord *loaded = Find(m_loaded, key))
        if (startDate >= loaded->StartDate && endDate <= loaded->EndDate)
            return;
    auto record = std::make_unique<TDataLoadRecord>();
    record->Symbol = symbol;
    record->ChartType = chartType;
    record->CustItv = custItv;
    record->StartDate = startDate;
    record->EndDate = endDate;
    // One fetch per key: a repeated requirement replaces the earlier one.
    Take(m_pending, key);
    Take(m_waiting, key);
    if (m_subMgr) {
        TsubItem *item = m_subMgr->symbolOf(symbol);
        if (HasImage(item)) {
            ReadRatio(*record, item);
            m_pending.push_back(std::move(record));
        } else {
            RegisterSymbolWait(item);
            m_waiting.push_back(std::move(record));
        }
    } else {
        m_pending.push_back(std::move(record));
    }
}

void TChartDataManager::RegisterSymbolWait(TsubItem *item)
{
    item->DeleteOnData(this, &TChartDataManager::HandleSymbolUpdate);
    item->AddOnData(this, &TChartDataManager::HandleSymbolUpdate);
    if (!m_waitSymbols.contains(item->Key()))
        m_waitSymbols.append(item->Key());
}

void TChartDataManager::HandleSymbolUpdate(TsubItem *item)
{
    item->DeleteOnData(this, &TChartDataManager::HandleSymbolUpdate);
    m_waitSymbols.removeAll(item->Key());
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        if ((*it)->Symbol == item->Key()) {
            if (HasImage(item))
                ReadRatio(**it, item);
            it = m_waiting.erase(it);
        } else {
            ++it;
        }
    }
    if (OnForcePlot)
        OnForcePlot(nullptr);
}

QString TChartDataManager::QueryOf(const TDataLoadRecord &record) const
{
    // The symbol travels percent-encoded: a "&" or blank in it must not cut the query.
    const QString symbol = QString::fromLatin1(QUrl::toPercentEncoding(record.Symbol));
    const QString over = RequestDate(PlotvaneToday());
    switch (record.ChartType) {
    case ctWeekly:
    case ctDaily:
        return QStringLiteral("Symbol=%1&&DateStart=%2&&DateOver=%3&&mode=%4")
            .arg(symbol, RequestDate(record.StartDate - 100), over)
            .arg(1);
    case ct5Min:
    case ct3Min:
    case ct1Min:
    case ctCustomize: {
        const int interval = record.ChartType == ct5Min ? 300 : record.ChartType == ct3Min ? 180 : 60;
        return QStringLiteral("Symbol=%1&&DateStart=%2&&DateOver=%3&&mode=%4&&interval=%5")
            .arg(symbol, RequestDate(record.StartDate - 1), over)
            .arg(4)
            .arg(interval);
    }
    case ctTickbyTick:
        return QStringLiteral("Symbol=%1&&DateStart=%2&&DateOver=%3&&mode=%4")
            .arg(symbol, RequestDate(record.StartDate), over)
            .arg(3);
    default:
        return {};
    }
}

bool TChartDataManager::LoadData()
{
    if (m_loading)
        return false;
    if (m_pending.empty())
        return true;
    const std::shared_ptr<bool> alive = m_alive;
    m_loading = true;
    // A handler that throws must not leave every later load refused.
    struct LoadingGuard {
        const std::shared_ptr<bool> &alive;
        bool &loading;
        ~LoadingGuard()
        {
            if (*alive)
                loading = false;
        }
    } guard{alive, m_loading};
    if (OnStartDataLoading) {
        OnStartDataLoading(this);
        if (!*alive)
            return false;
    }
    // Requirements added while this load waits stay pending for the next one.
    RecordList work;
    work.swap(m_pending);
    bool anyFailed = false;
    for (auto &pending : work) {
        TDataLoadRecord *record = pending.get();
        const QString key = ChartDataKey(record->Symbol, record->ChartType, record->CustItv);
        Take(m_loaded, key);
        m_loaded.push_back(std::move(pending));
        m_currentKey = key;
        m_currentChartType = record->ChartType;
        m_currentCustItv = record->CustItv;
        m_currentRecord = record;
        m_failed = false;
        bool live = false;
        switch (record->ChartType) {
        case ctWeekly:
        case ctDaily:
            if (LoadDataFromUrl(QueryOf(*record), alive) && !m_failed)
                InterdayHttpLoadedHandler(platform::ToUnicode(m_body, 950), record);
            break;
        case ct5Min:
        case ct3Min:
        case ct1Min:
        case ctCustomize:
            if (LoadDataFromUrl(QueryOf(*record), alive) && !m_failed)
                IntervalHttpLoadedHandler(platform::ToUnicode(m_body, 950), record);
            live = true;
            break;
        case ctTickbyTick:
            record->SetSubMgr(nullptr);
            if (LoadDataFromUrl(QueryOf(*record), alive) && !m_failed)
                TickByTickHttpLoadedHandler(platform::ToUnicode(m_body, 950), record);
            live = true;
            break;
        default:
            continue;
        }
        if (!*alive)
            return false;
        m_body.clear();
        if (m_failed) {
            // Not kept as loaded: the next plot asks for it again.
            anyFailed = true;
            Take(m_loaded, key);
            m_currentRecord = nullptr;
            if (!live || !m_subMgr)
                break;
            continue;
        }
        if (live) {
            if (m_subMgr)
                record->SetSubMgr(m_subMgr);
            record->OnDataUpdate = [this](TDataLoadRecord *r) { DataUpdateHandler(r); };
        }
    }
    m_currentRecord = nullptr;
    m_loading = false;
    m_failed = anyFailed;
    if (OnDataLoadCompleted)
        OnDataLoadCompleted(this);
    return !anyFailed;
}

void TChartDataManager::StartRequest(const QString &url)
{
    DropReply();
    QNetworkRequest request{QUrl::fromEncoded(url.toUtf8(), QUrl::TolerantMode)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_reply = Http().get(request);
}

void TChartDataManager::DropReply()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    delete reply;
}

bool TChartDataManager::LoadDataFromUrl(const QString &query, const std::shared_ptr<bool> &alive)
{
    try {
        m_body.clear();
        const QString firstUrl = m_currentUrl;
        QString usedUrl = m_currentUrl;
        StartRequest(usedUrl + u'?' + query);
        QElapsedTimer t0;
        t0.start();
        for (;;) {
            if (m_reply && m_reply->isFinished() && m_reply->error() == QNetworkReply::NoError &&
                m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200) {
                m_body = m_reply->readAll();
                DropReply();
                return true;
            }
            const qint64 elapsed = t0.elapsed();
            if (elapsed <= qint64(Timeout)) {
                QEventLoop loop;
                QTimer deadline;
                deadline.setSingleShot(true);
                deadline.setTimerType(Qt::PreciseTimer);
                QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
                QObject::connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
                if (m_reply && !m_reply->isFinished())
                    QObject::connect(m_reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
                deadline.start(int(std::min<qint64>(qint64(Timeout) - elapsed + 1, std::numeric_limits<int>::max())));
                loop.exec();
                if (!*alive)
                    return false;
                continue;
            }
            // A body still coming in is waited for as long as it keeps coming.
            if (m_reply && !m_reply->isFinished() &&
                m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
                t0.restart();
                continue;
            }
            DropReply();
            AppendToErrorLog(QStringLiteral("Load data from Url Timeout:%1").arg(m_currentUrl));
            if (m_urls.isEmpty()) {
                m_failed = true;
                return false;
            }
            const qsizetype pos = m_urls.indexOf(usedUrl);
            m_currentUrl = m_urls.at((pos + 1) % m_urls.size());
            if (m_currentUrl == firstUrl) {
                m_failed = true;
                return false;
            }
            AppendToErrorLog(QStringLiteral("Load data from next Url:%1").arg(m_currentUrl));
            m_body.clear();
            usedUrl = m_currentUrl;
            StartRequest(usedUrl + u'?' + query);
            t0.restart();
        }
    } catch (const std::exception &e) {
        if (!*alive)
            return false;
        m_failed = true;
        AppendToErrorLog(
            QStringLiteral("Load data from Url:%1 Exception: %2").arg(m_currentUrl, QString::fromLocal8Bit(e.what())));
        return false;
    }
}

void TChartDataManager::Fail()
{
    m_failed = true;
    if (OnRecordNotFound)
        OnRecordNotFound(this);
}

bool TChartDataManager::HandleCommonLine(const QStringList &fields, TDataLoadRecord *record)
{
    const QString &kind = fields.at(0);
    if (kind == QLatin1String("ERROR")) {
        Fail();
        return true;
    }
    if (kind == QLatin1String("NOTE") && fields.size() >= 3 && fields.at(1).size() == 5 &&
        fields.at(1).endsWith(QLatin1String("NAME")) && OnReceiveStockName)
        OnReceiveStockName(this, record->Symbol, fields.at(2), fields.at(1).left(1));
    return false;
}

void TChartDataManager::InterdayHttpLoadedHandler(const QString &body, TDataLoadRecord *record)
{
    const std::shared_ptr<bool> alive = m_alive;
    const bool weekly = record->ChartType == ctWeekly;
    const QString key = ChartDataKey(record->Symbol, record->ChartType, record->CustItv);
    const double ratio = record->DisplayRatio;
    bool havePrevious = false;
    double previousClose = 0;
    bool weekOpen = false;
    double weekStart = 0, weekDate = 0, wOpen = 0, wHigh = 0, wLow = 0, wClose = 0;
    qint64 wVolume = 0;
    for (const QString &line : ReplyLines(body)) {
        const QStringList fields = ReplyFields(line, true);
        if (fields.isEmpty())
            continue;
        if (fields.at(0) != QLatin1String("TICK")) {
            const bool ends = HandleCommonLine(fields, record);
            if (!*alive || ends)
                return;
            continue;
        }
        if (fields.size() < 8)
            continue;
        QDate date;
        double high = 0, low = 0, close = 0, open = 0;
        qint64 volume = 0;
        if (!ReadDate(fields.at(2), date) || !ReadPrice(fields.at(3), high) || !ReadPrice(fields.at(4), low) ||
            !ReadPrice(fields.at(5), close) || !ReadVolume(fields.at(6), volume))
            continue;
        const bool hasOpen = fields.size() > 8 && !fields.at(8).isEmpty();
        if (hasOpen && !ReadPrice(fields.at(8), open))
            continue;
        high *= ratio;
        low *= ratio;
        close *= ratio;
        if (hasOpen)
            open *= ratio;
        else
            open = havePrevious ? previousClose : close;
        havePrevious = true;
        previousClose = close;
        open = std::max(low, std::min(high, open));
        const double day = DayNumber(date);
        if (!weekly) {
            m_target->AddData(key, day, high, low, open, close, ClampVolume(volume), record->Denominator);
            continue;
        }
        // A week is named by its Sunday.
        const double sunday = day - double(date.dayOfWeek() % 7);
        if (!weekOpen || sunday != weekStart) {
            if (weekOpen)
                m_target->AddData(key, weekDate, wHigh, wLow, wOpen, wClose, ClampVolume(wVolume),
                                  record->Denominator);
            weekOpen = true;
            weekStart = sunday;
            wOpen = open;
            wHigh = high;
            wLow = low;
            wClose = close;
            wVolume = volume;
        } else {
            wHigh = std::max(wHigh, high);
            wLow = std::min(wLow, low);
            wClose = close;
            wVolume += volume;
        }
        weekDate = day;
    }
    if (weekOpen)
        m_target->AddData(key, weekDate, wHigh, wLow, wOpen, wClose, ClampVolume(wVolume), record->Denominator);
}

void TChartDataManager::AddIntervalBar(TDataLoadRecord &record, double time, double open, double high, double low,
                                       double close, qint64 volume)
{
    const QString key = ChartDataKey(record.Symbol, record.ChartType, record.CustItv);
    m_target->AddData(key, time, high, low, open, close, ClampVolume(volume), record.Denominator);
    if (time > record.LastBarTime) {
        record.LastBarTime = time;
        record.LastOpen = open;
        record.LastHigh = high;
        record.LastLow = low;
        record.LastClose = close;
        record.BarStartVolume = record.DayVolume;
        if (std::floor(time) == PlotvaneToday())
            record.DayVolume += volume;
    }
}

void TChartDataManager::IntervalHttpLoadedHandler(const QString &body, TDataLoadRecord *record)
{
    const std::shared_ptr<bool> alive = m_alive;
    const QStringList lines = ReplyLines(body);
    if (lines.isEmpty()) {
        Fail();
        return;
    }
    const double ratio = record->DisplayRatio;
    const bool custom = record->ChartType == ctCustomize;
    const qint64 length = qint64(std::max(1, record->CustItv)) * 60;
    bool slotOpen = false;
    QDate slotDate, previousDate;
    qint64 slotStart = 0;
    int previousSeconds = 0;
    double sOpen = 0, sHigh = 0, sLow = 0, sClose = 0;
    qint64 sVolume = 0;
    const auto closeSlot = [&] {
        AddIntervalBar(*record, DayNumber(slotDate) + double(slotStart) / SecondsPerDay, sOpen, sHigh, sLow, sClose,
                       sVolume);
    };
    for (const QString &line : lines) {
        const QStringList fields = ReplyFields(line, false);
        if (fields.isEmpty())
            continue;
        if (fields.at(0) != QLatin1String("TICK")) {
            const bool ends = HandleCommonLine(fields, record);
            if (!*alive || ends)
                return;
            continue;
        }
        if (fields.size() < 9)
            continue;
        QDate date;
        int seconds = 0;
        double open = 0, high = 0, low = 0, close = 0;
        qint64 volume = 0;
        if (!ReadDate(fields.at(2), date) || !ReadTime(fields.at(3), seconds) || !ReadPrice(fields.at(4), open) ||
            !ReadPrice(fields.at(5), high) || !ReadPrice(fields.at(6), low) || !ReadPrice(fields.at(7), close) ||
            !ReadVolume(fields.at(8), volume))
            continue;
        open *= ratio;
        high *= ratio;
        low *= ratio;
        close *= ratio;
        if (!custom) {
            AddIntervalBar(*record, DayNumber(date) + double(seconds) / SecondsPerDay, open, high, low, close, volume);
            continue;
        }
        const bool newDay = slotOpen && date > previousDate && seconds < previousSeconds;
        if (!slotOpen || newDay || seconds >= slotStart + length) {
            if (!slotOpen || newDay) {
                if (slotOpen)
                    closeSlot();
                slotStart = FloorDiv(seconds - SlotOrigin, length) * length + SlotOrigin;
            } else {
                closeSlot();
                slotStart += (seconds - slotStart) / length * length;
            }
            slotOpen = true;
            slotDate = date;
            sOpen = open;
            sHigh = high;
            sLow = low;
            sClose = close;
            sVolume = volume;
        } else {
            sHigh = std::max(sHigh, high);
            sLow = std::min(sLow, low);
            sClose = close;
            sVolume += volume;
        }
        previousDate = date;
        previousSeconds = seconds;
    }
    if (slotOpen)
        closeSlot();
}

void TChartDataManager::TickByTickHttpLoadedHandler(const QString &body, TDataLoadRecord *record)
{
    const std::shared_ptr<bool> alive = m_alive;
    const QString key = ChartDataKey(record->Symbol, record->ChartType, record->CustItv);
    for (const QString &line : ReplyLines(body)) {
        const QStringList fields = ReplyFields(line, false);
        if (fields.isEmpty())
            continue;
        if (fields.at(0) != QLatin1String("TICK")) {
            const bool ends = HandleCommonLine(fields, record);
            if (!*alive || ends)
                return;
            continue;
        }
        if (fields.size() < 9)
            continue;
        QDate date;
        int seconds = 0;
        double price = 0;
        if (!ReadDate(fields.at(2), date) || !ReadTime(fields.at(3), seconds) || !ReadPrice(fields.at(6), price))
            continue;
        price *= record->DisplayRatio;
        const double time = DayNumber(date) + double(seconds) / SecondsPerDay;
        m_target->AddData(key, time, price, price, price, price, 0, record->Denominator);
        if (time > record->LastBarTime)
            record->LastBarTime = time;
    }
}

void TChartDataManager::DateUpdate()
{
    const double end = PlotvaneToday() + 1 - 1.0 / SecondsPerDay;
    for (const auto &r : m_loaded)
        r->EndDate = end;
    if (OnDateUpdate)
        OnDateUpdate(nullptr);
}

void TChartDataManager::DataUpdateHandler(TDataLoadRecord *record)
{
    if (!record || record->ChartType == ctWeekly || record->ChartType == ctDaily || record->ChartType == ctNone)
        return;
    const std::shared_ptr<bool> alive = m_alive;
    if (record->LastBarTime != 0 && PlotvaneToday() > std::floor(record->LastBarTime)) {
        DateUpdate();
        if (!*alive)
            return;
    }
    if (const TsubItem *item = record->Item())
        ApplyLiveUpdate(*record, *item);
}

void TChartDataManager::ApplyLiveUpdate(TDataLoadRecord &record, const TsubItem &item)
{
    if (record.ChartType == ctWeekly || record.ChartType == ctDaily || record.ChartType == ctNone)
        return;
    double ratio = 0;
    record.DisplayRatio = platform::TryParseDouble(QStringView(item.getValue(1504)), ratio) && std::isfinite(ratio)
                              ? ratio
                              : DisplayRatio;
    const tolvPriceAttributes attrs = AttributesOf(&item);
    record.Denominator = GetDenominator(&attrs, Denominator);
    if (record.ChartType == ctTickbyTick)
        LiveTick(record, item);
    else
        LiveInterval(record, item);
}

void TChartDataManager::LiveTick(TDataLoadRecord &record, const TsubItem &item)
{
    const QString line = item.getValue(110).trimmed();
    if (line.isEmpty())
        return;
    const QStringList tokens = line.split(u' ', Qt::SkipEmptyParts);
    if (tokens.size() < 3)
        return;
    // Some trade types are not market trades and stay off the chart.
    bool typed = false;
    const int type = tokens.mid(4).join(u' ').toInt(&typed);
    if (typed && type >= 32 && type <= 35)
        return;
    int seconds = 0;
    double price = 0;
    qint64 quantity = 0;
    if (!ReadTime(tokens.at(0), seconds) || !ReadVolume(tokens.at(1), quantity) || !ReadPrice(tokens.at(2), price))
        return;
    price *= record.DisplayRatio;
    const QString key = ChartDataKey(record.Symbol, record.ChartType, record.CustItv);
    m_target->AddTickerData(key, PlotvaneToday() + double(seconds) / SecondsPerDay, price, price, price, price,
                            ClampVolume(quantity), record.Denominator);
    if (OnDataUpdate)
        OnDataUpdate(this, record.Symbol, record.ChartType, record.CustItv);
}

void TChartDataManager::LiveInterval(TDataLoadRecord &record, const TsubItem &item)
{
    const QString timeText = item.getValue(33).trimmed();
    if (timeText.isEmpty())
        return;
    double price = 0;
    if (!ReadPrice(item.getValue(3), price))
        return;
    price *= record.DisplayRatio;
    qint64 cumulative = 0;
    if (!ReadVolume(item.getValue(17), cumulative))
        cumulative = 0;
    int s = 0;
    if (!ReadTime(timeText, s))
        return;
    const int length = BarLength(record);
    if (length <= 0)
        return;
    const QString key = ChartDataKey(record.Symbol, record.ChartType, record.CustItv);
    const double today = PlotvaneToday();
    const auto fire = [&] {
        if (OnDataUpdate)
            OnDataUpdate(this, record.Symbol, record.ChartType, record.CustItv);
    };

    if (record.LastBarTime == 0 || std::floor(record.LastBarTime) < today) {
        const double barTime = today + double(s / length * length) / SecondsPerDay;
        m_target->AddData(key, barTime, price, price, price, price, 0, record.Denominator);
        record.LastBarTime = barTime;
        record.LastOpen = record.LastHigh = record.LastLow = record.LastClose = price;
        record.BarStartVolume = record.DayVolume = cumulative;
        fire();
        return;
    }
    qint64 day = 0;
    int b = 0;
    SplitTime(record.LastBarTime, day, b);
    if (record.BarStartVolume == 0)
        record.BarStartVolume = cumulative;
    const auto takePrice = [&] {
        record.LastHigh = std::max(record.LastHigh, price);
        record.LastLow = std::min(record.LastLow, price);
        record.LastClose = price;
    };
    const auto openNewBar = [&] {
        record.LastOpen = record.LastHigh = record.LastLow = record.LastClose;
        b += (s - b) / length * length;
        record.LastBarTime = double(day) + double(b) / SecondsPerDay;
    };
    if (RealTimeDrawing) {
        if (s < b)
            return;
        if (s - b < length) {
            takePrice();
            record.DayVolume = cumulative;
            m_target->UpdateData(key, record.LastBarTime, record.LastHigh, record.LastLow, record.LastOpen,
                                 record.LastClose, ClampVolume(cumulative - record.BarStartVolume),
                                 record.Denominator);
        } else {
            m_target->UpdateData(key, record.LastBarTime, record.LastHigh, record.LastLow, record.LastOpen,
                                 record.LastClose, ClampVolume(record.DayVolume - record.BarStartVolume),
                                 record.Denominator);
            record.BarStartVolume = record.DayVolume;
            record.DayVolume = cumulative;
            openNewBar();
            takePrice();
        }
        fire();
        return;
    }
    if (s - b >= length) {
        const qint64 volume = cumulative - record.BarStartVolume;
        if (volume > 0)
            m_target->AddData(key, record.LastBarTime, record.LastHigh, record.LastLow, record.LastOpen,
                              record.LastClose, ClampVolume(volume), record.Denominator);
        record.BarStartVolume = cumulative;
        openNewBar();
        takePrice();
        fire();
        return;
    }
    takePrice();
}
