/*
 * Collects the data ranges a chart needs, fetches them and keeps the results current. A
 * requirement enters the pending list, or the waiting list while its price item has no image yet;
 * LoadData moves pending records to the loaded list and fills the chart's stores through a reply
 * parser. Loaded intraday and tick records then report price changes back, which become live bars.
 * Handlers may destroy the manager at several points, so code that goes on afterwards holds its
 * own copy of the shared alive flag and tests it before touching a member.
 */
#include "tolvPlotvane/TChartDataManager.h"

#include "platform/CodePage.h"
#include "platform/DateTimeFormat.h"
#include "platform/NumberParse.h"
#include "tolvPlotvane/PlotvaneClock.h"
#include "tolvPlotvane/PlotvaneReplyText.h"
#include "tolvPlotvane/TChartHistoryDownload.h"
#include "tolvPlotvane/TChartLiveBars.h"
#include "tolvPlotvane/TChartReplyParser.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLineDispatch.h"
#include "tolvlib/tolvPriceText.h"

#include <QUrl>
#include <cmath>

namespace {

// Request dates ("yy/mm/dd"), read without touching the process-wide settings.
QString RequestDate(double day)
{
    // Built once, on the first call, and reused for every later request.
    static const platform::FormatSettings fs = [] {
        platform::FormatSettings s = platform::DefaultFormatSettings();
        s.DateSeparator = u'/';
        s.ShortDateFormat = QStringLiteral("yy/mm/dd");
        return s;
    }();
    // The time of day is dropped, so any moment of 1 January 2024 gives "24/01/01". A date that
    // can't be converted gives an empty string.
    const QDateTime dt = platform::DoubleToDateTime(std::floor(day));
    if (!dt.isValid())
        return {};
    return platform::FormatDateTime(QStringLiteral("ddddd"), dt.date(), fs);
}

// The result keeps the bare item pointer and reads values on demand, so it may be used only while
// the item exists.
tolvPriceAttributes AttributesOf(const TsubItem *item)
{
    return tolvPriceAttributes{item->Key(), [item](int id) { return item->getValue(id); }};
}

bool HasImage(const TsubItem *item)
{
    return item->State == 1 || item->State == 3;
}

} // namespace

TChartDataManager::TChartDataManager(TChartDataTarget *target, QObject *parent)
    : QObject(parent), m_target(target), m_download(std::make_unique<TChartHistoryDownload>())
{
}

TChartDataManager::~TChartDataManager()
{
    *m_alive = false;
    // The flag is already false here, so a load or parse still on the stack sees the manager as
    // gone and leaves without using its members.
    m_download.reset();
    if (m_subMgr) {
        // The price items outlive this manager's interest in them, so each one still waited for
        // must drop its handler, or it would call a destroyed object.
        for (const QString &symbol : std::as_const(m_waitSymbols))
            if (TsubItem *item = m_subMgr->FindItem(symbol))
                item->DeleteAllOnData(this);
    }
    // The records take their own live callbacks back as they go.
    m_waiting.clear();
    m_pending.clear();
    m_loaded.clear();
}

void TChartDataManager::SetDataURL(const QString &text) { m_download->SetUrls(text); }
QString TChartDataManager::GetDataURL() const { return m_download->UrlText(); }
const QStringList &TChartDataManager::Urls() const { return m_download->Urls(); }
const QString &TChartDataManager::CurrentUrl() const { return m_download->CurrentUrl(); }

void TChartDataManager::SetProxy(const QString &host)
{
    if (m_proxy.SetHost(host))
        ApplyProxy();
}

void TChartDataManager::SetProxyPort(const QString &port)
{
    if (m_proxy.SetPort(port))
        ApplyProxy();
}

void TChartDataManager::SetProxyUser(const QString &user)
{
    if (m_proxy.SetUser(user))
        ApplyProxy();
}

void TChartDataManager::SetProxyPwd(const QString &password)
{
    if (m_proxy.SetPassword(password))
        ApplyProxy();
}

void TChartDataManager::ApplyProxy()
{
    if (m_proxy.UseProxy())
        m_download->SetProxy(m_proxy.Proxy());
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

// Hands ownership to the caller and closes the gap in the list. Callers that ignore the result
// thereby destroy the record, which is how an older entry with the same key is removed.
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

// A missing, unreadable or non-finite ratio leaves the record's DisplayRatio as it was.
// ApplyLiveUpdate differs: there the manager's own DisplayRatio takes its place.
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
    // Both ends must lie inside the loaded range, limits included. With days 100 to 200 loaded,
    // 120 to 200 needs nothing, but 90 to 150 queues a fetch for the new range, and LoadData then
    // replaces the old record instead of extending it.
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
    // Without a price link there is no image to wait for, so the requirement can be fetched at
    // once and keeps its default ratio and denominator.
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
    // Removing the handler before adding it keeps a single registration per item, however many
    // chart types or intervals of the symbol are waiting.
    item->DeleteOnData(this, &TChartDataManager::HandleSymbolUpdate);
    item->AddOnData(this, &TChartDataManager::HandleSymbolUpdate);
    if (!m_waitSymbols.contains(item->Key()))
        m_waitSymbols.append(item->Key());
}

void TChartDataManager::HandleSymbolUpdate(TsubItem *item)
{
    // The handler serves one update only. Later price changes reach loaded records through their
    // own OnDataUpdate, not through here.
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
    // The plot may wait for a download: it runs from the event loop, not
    // inside the price link's dispatch, which would stop the whole feed.
    PostForcePlot();
}

void TChartDataManager::PostForcePlot()
{
    if (m_plotPosted)
        return;
    m_plotPosted = true;
    // With this as the context object, Qt discards the queued call if the manager is destroyed
    // before it runs.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the handler runs, so a plot that needs yet another replot can post
            // one.
            m_plotPosted = false;
            if (OnForcePlot)
                OnForcePlot(nullptr);
        },
        Qt::QueuedConnection);
}

QString TChartDataManager::QueryOf(const TDataLoadRecord &record) const
{
    // The symbol travels percent-encoded: a "&" or blank in it must not cut the query.
    const QString symbol = QString::fromLatin1(QUrl::toPercentEncoding(record.Symbol));
    const QString over = RequestDate(PlotvaneToday());
    // The start is moved back by an amount that depends on the chart type, and the end is today,
    // not the record's EndDate. For a StartDate of 10 May 2024, daily and weekly charts ask from
    // "24/01/31" (100 days earlier), minute charts from "24/05/09", and tick charts from
    // "24/05/10". A ctCustomize chart asks for the same 60-second interval as ct1Min. Other types
    // give an empty query.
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
    // Price updates and timers run while a fetch waits, so a plot started from one of them can
    // arrive here again; it is turned away instead of nesting a second load.
    if (m_loading)
        return false;
    // Nothing to fetch counts as success, and neither the start nor the completed event is raised.
    if (m_pending.empty())
        return true;
    if (tolvLineDispatch::Depth() > 0) {
        // A plot from a price line (a live bar) with something left to fetch:
        // waiting here would stop that link. The fetch comes with a replot
        // from the event loop.
        PostForcePlot();
        return false;
    }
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
        // The new record takes the place of the loaded one with the same key before its reply
        // arrives. The raw pointer stays valid after the move, because the list holds the records
        // by pointer and its growth doesn't relocate them.
        Take(m_loaded, key);
        m_loaded.push_back(std::move(pending));
        m_currentKey = key;
        m_currentChartType = record->ChartType;
        m_currentCustItv = record->CustItv;
        m_currentRecord = record;
        m_failed = false;
        // Picks the parser method for the chart type. The same choice later tells interday
        // records, which get no live updates, from the others.
        void (TChartReplyParser::*shape)(const QString &, TDataLoadRecord &) = nullptr;
        switch (record->ChartType) {
        case ctWeekly:
        case ctDaily:
            shape = &TChartReplyParser::Interday;
            break;
        case ct5Min:
        case ct3Min:
        case ct1Min:
        case ctCustomize:
            shape = &TChartReplyParser::Interval;
            break;
        case ctTickbyTick:
            record->SetSubMgr(nullptr);
            shape = &TChartReplyParser::TickByTick;
            break;
        default:
            continue;
        }
        const bool live = shape != &TChartReplyParser::Interday;
        QByteArray body;
        m_download->Timeout = Timeout;
        // Fetch blocks in a nested wait, during which the manager may be destroyed. Gone therefore
        // returns at once, without reading any member.
        switch (m_download->Fetch(QueryOf(*record), body)) {
        case TChartHistoryDownload::Gone:
            return false;
        case TChartHistoryDownload::Failed:
            // Every URL silent: the chart says so as for a reply without data.
            Fail();
            break;
        case TChartHistoryDownload::Loaded:
            // Code page 950 is Big5, so the bytes must be decoded before the parser splits the
            // text.
            ParseReply(platform::ToUnicode(body, 950), *record, shape);
            break;
        }
        // The parser calls handlers for the stock name and for missing data, and either may have
        // destroyed the manager.
        if (!*alive)
            return false;
        if (m_failed) {
            // Not kept as loaded: the next plot asks for it again.
            anyFailed = true;
            Take(m_loaded, key);
            m_currentRecord = nullptr;
            if (!live || !m_subMgr)
                break;
            continue;
        }
        // The price link and the callback are attached only after the reply has been parsed, so
        // live changes build on finished history.
        if (live) {
            if (m_subMgr)
                record->SetSubMgr(m_subMgr);
            record->OnDataUpdate = [this](TDataLoadRecord *r) { DataUpdateHandler(r); };
        }
    }
    m_currentRecord = nullptr;
    // Released before the completed event, so that its handler can start another load. The guard
    // covers the early returns and exceptions.
    m_loading = false;
    // m_failed was reset for each record, so the result of the whole batch is put back here for
    // Failed().
    m_failed = anyFailed;
    if (OnDataLoadCompleted)
        OnDataLoadCompleted(this);
    return !anyFailed;
}

void TChartDataManager::Fail()
{
    m_failed = true;
    if (OnRecordNotFound)
        OnRecordNotFound(this);
}

void TChartDataManager::ParseReply(const QString &body, TDataLoadRecord &record,
                                   void (TChartReplyParser::*shape)(const QString &, TDataLoadRecord &))
{
    // The callbacks capture their own copy of the flag, and their return value tells the parser
    // whether the manager still exists. Fail and the name handler both run outside code, so the
    // flag is read after them, not before.
    const std::shared_ptr<bool> alive = m_alive;
    TChartReplyEvents events;
    events.NotFound = [this, alive] {
        Fail();
        return *alive;
    };
    events.Name = [this, alive, &record](const QString &name, const QString &lang) {
        if (OnReceiveStockName)
            OnReceiveStockName(this, record.Symbol, name, lang);
        return *alive;
    };
    TChartReplyParser parser(*m_target, events);
    (parser.*shape)(body, record);
}

void TChartDataManager::InterdayHttpLoadedHandler(const QString &body, TDataLoadRecord *record)
{
    ParseReply(body, *record, &TChartReplyParser::Interday);
}

void TChartDataManager::IntervalHttpLoadedHandler(const QString &body, TDataLoadRecord *record)
{
    ParseReply(body, *record, &TChartReplyParser::Interval);
}

void TChartDataManager::TickByTickHttpLoadedHandler(const QString &body, TDataLoadRecord *record)
{
    ParseReply(body, *record, &TChartReplyParser::TickByTick);
}

void TChartDataManager::DateUpdate()
{
    // One second before midnight: with 86400 seconds a day, day 45000 gives about 45000.99999.
    // Moving EndDate forward lets AddDataRequirement treat ranges up to the end of today as
    // covered, without a new fetch.
    const double end = PlotvaneToday() + 1 - 1.0 / plotvanereply::SecondsPerDay;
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
    // Detects the first update after a day change. A last bar at 45000.6 and a today of 45001 pass
    // the test, since 45001 is greater than 45000; a bar from today doesn't. A LastBarTime of 0
    // skips the check.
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
    // Checked here as well as in DataUpdateHandler, because this method is public and can be
    // called directly.
    if (record.ChartType == ctWeekly || record.ChartType == ctDaily || record.ChartType == ctNone)
        return;
    double ratio = 0;
    // Read anew on each update, so a changed ratio or denominator takes effect before the bars are
    // built.
    record.DisplayRatio = platform::TryParseDouble(QStringView(item.getValue(1504)), ratio) && std::isfinite(ratio)
                              ? ratio
                              : DisplayRatio;
    const tolvPriceAttributes attrs = AttributesOf(&item);
    record.Denominator = GetDenominator(&attrs, Denominator);
    TChartLiveBars bars(*m_target);
    // Apply has to stand first in the condition: the bars are updated even when no handler is set,
    // and the event follows only when Apply returns true.
    if (bars.Apply(record, item, RealTimeDrawing) && OnDataUpdate)
        OnDataUpdate(this, record.Symbol, record.ChartType, record.CustItv);
}
