/*
 * Loads one chart history reply at a time over HTTP and moves through a ring of base URLs when one
 * does not deliver in time. Fetch drives it all: it starts a GET, lets the event loop run in a
 * nested wait, and after each wake-up checks the reply and two clocks. StartRequest and DropReply
 * share the single m_reply, so a new request ends the one before it. Handlers running in the wait
 * can change or destroy the object, so its state is read again after each wait.
 */
#include "tolvPlotvane/TChartHistoryDownload.h"

#include "platform/CommaText.h"
#include "tolvPlotvane/PlotvaneErrorLog.h"
#include "tolvlib/tolvNestedWait.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <limits>

TChartHistoryDownload::TChartHistoryDownload(QObject *parent)
    : QObject(parent)
{
}

TChartHistoryDownload::~TChartHistoryDownload()
{
    // Disconnects and aborts a running request while the network manager that made it still
    // exists.
    DropReply();
}

QNetworkAccessManager &TChartHistoryDownload::Http()
{
    // Made on first use: a chart that never downloads needs no network access.
    if (!m_http)
        m_http = std::make_unique<QNetworkAccessManager>();
    return *m_http;
}

void TChartHistoryDownload::SetUrls(const QString &text)
{
    m_urls = platform::FromCommaText(text);
    // A list that comes out empty leaves the current URL as it was, so Fetch can still try it once
    // but has nothing to fail over to.
    if (!m_urls.isEmpty())
        m_currentUrl = m_urls.first();
}

QString TChartHistoryDownload::UrlText() const
{
    return platform::ToCommaText(m_urls);
}

void TChartHistoryDownload::SetProxy(const QNetworkProxy &proxy)
{
    Http().setProxy(proxy);
}

void TChartHistoryDownload::StartRequest(const QString &url)
{
    DropReply();
    // Tolerant decoding keeps percent escapes already in the query instead of escaping them twice.
    QNetworkRequest request{QUrl::fromEncoded(url.toUtf8(), QUrl::TolerantMode)};
    // Redirects are not followed: a 3xx answer ends with a status other than 200, which Fetch does
    // not take as loaded.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_reply = Http().get(request);
}

void TChartHistoryDownload::DropReply()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    // Cleared before abort(), which can emit finished at once: code run by that signal then finds
    // no current reply rather than a dying one.
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    delete reply;
}

// Body is filled only on Loaded and is empty otherwise. Run one Fetch at a time, since a second
// one started from inside the wait would drop the first one's reply.
TChartHistoryDownload::Outcome TChartHistoryDownload::Fetch(const QString &query, QByteArray &body)
{
    const QPointer<TChartHistoryDownload> self(this);
    try {
        body.clear();
        const QString firstUrl = m_currentUrl;
        // A copy, because a handler in the wait may call SetUrls and change m_currentUrl while
        // this request is still running.
        QString usedUrl = m_currentUrl;
        StartRequest(usedUrl + u'?' + query);
        // tick: since the request or the last sign of life; whole: since the request.
        QElapsedTimer tick, whole;
        tick.start();
        whole.start();
        qint64 seen = 0; // body bytes at the last tick
        for (;;) {
            if (m_reply && m_reply->isFinished() && m_reply->error() == QNetworkReply::NoError &&
                m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200) {
                body = m_reply->readAll();
                DropReply();
                return Loaded;
            }
            const qint64 timeout = qint64(Timeout);
            // Computed in 64 bits, as six times a large unsigned Timeout could overflow. With
            // 10000 ms the cap is 60000 ms.
            const qint64 cap = timeout * CapTimeouts;
            const qint64 elapsed = tick.elapsed(), total = whole.elapsed();
            if (elapsed <= timeout && total <= cap) {
                // Sleeps to the nearer limit. With 3000 ms gone of 10000 it is min(7000, 57000) +
                // 1 = 7001; the extra millisecond carries the clock past the limit, so the loop
                // does not spin on equality.
                const qint64 ms = std::min(timeout - elapsed, cap - total) + 1;
                tolvNestedWait wait(int(std::min<qint64>(ms, std::numeric_limits<int>::max())));
                wait.Guard(this);
                // A finished reply will not signal again, so then only the time ends the wait.
                if (m_reply && !m_reply->isFinished())
                    wait.QuitOn(m_reply, &QNetworkReply::finished);
                if (wait.Run() == tolvNestedWait::Gone || !self)
                    return Gone;
                continue;
            }
            // A body still coming in is waited for while bytes keep arriving,
            // up to the cap; headers followed by silence are a time-out.
            if (total <= cap && m_reply && !m_reply->isFinished() &&
                m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() &&
                m_reply->bytesAvailable() > seen) {
                // Nothing is read before the reply finishes, so bytesAvailable() is the running
                // total and growth means progress. Only tick restarts; whole runs on towards the
                // cap.
                seen = m_reply->bytesAvailable();
                tick.restart();
                continue;
            }
            DropReply();
            AppendToErrorLog(QStringLiteral("Load data from Url Timeout:%1").arg(m_currentUrl));
            if (m_urls.isEmpty())
                return Failed;
            const qsizetype pos = m_urls.indexOf(usedUrl);
            // Wraps round the list: starting at the second of three URLs the order is 2, 3, 1, and
            // coming back to 2 means failure. A URL no longer in the list gives position -1 and so
            // leads to the first entry.
            m_currentUrl = m_urls.at((pos + 1) % m_urls.size());
            if (m_currentUrl == firstUrl)
                return Failed;
            AppendToErrorLog(QStringLiteral("Load data from next Url:%1").arg(m_currentUrl));
            body.clear();
            usedUrl = m_currentUrl;
            StartRequest(usedUrl + u'?' + query);
            tick.restart();
            whole.restart();
            seen = 0;
        }
    } catch (const std::exception &e) {
        // Checked before logging, because the message reads m_currentUrl.
        if (!self)
            return Gone;
        AppendToErrorLog(
            QStringLiteral("Load data from Url:%1 Exception: %2").arg(m_currentUrl, QString::fromLocal8Bit(e.what())));
        return Failed;
    }
}
