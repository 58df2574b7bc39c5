#include "tolvPlotvane/TChartHistoryDownload.h"

#include "platform/CommaText.h"
#include "tolvPlotvane/PlotvaneErrorLog.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <limits>

TChartHistoryDownload::TChartHistoryDownload(QObject *parent)
    : QObject(parent)
{
}

TChartHistoryDownload::~TChartHistoryDownload()
{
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
    QNetworkRequest request{QUrl::fromEncoded(url.toUtf8(), QUrl::TolerantMode)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_reply = Http().get(request);
}

void TChartHistoryDownload::DropReply()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    delete reply;
}

TChartHistoryDownload::Outcome TChartHistoryDownload::Fetch(const QString &query, QByteArray &body)
{
    const QPointer<TChartHistoryDownload> self(this);
    try {
        body.clear();
        const QString firstUrl = m_currentUrl;
        QString usedUrl = m_currentUrl;
        StartRequest(usedUrl + u'?' + query);
        QElapsedTimer t0;
        t0.start();
        for (;;) {
            if (m_reply && m_reply->isFinished() && m_reply->error() == QNetworkReply::NoError &&
                m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200) {
                body = m_reply->readAll();
                DropReply();
                return Loaded;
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
                if (!self)
                    return Gone;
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
            if (m_urls.isEmpty())
                return Failed;
            const qsizetype pos = m_urls.indexOf(usedUrl);
            m_currentUrl = m_urls.at((pos + 1) % m_urls.size());
            if (m_currentUrl == firstUrl)
                return Failed;
            AppendToErrorLog(QStringLiteral("Load data from next Url:%1").arg(m_currentUrl));
            body.clear();
            usedUrl = m_currentUrl;
            StartRequest(usedUrl + u'?' + query);
            t0.restart();
        }
    } catch (const std::exception &e) {
        if (!self)
            return Gone;
        AppendToErrorLog(
            QStringLiteral("Load data from Url:%1 Exception: %2").arg(m_currentUrl, QString::fromLocal8Bit(e.what())));
        return Failed;
    }
}
