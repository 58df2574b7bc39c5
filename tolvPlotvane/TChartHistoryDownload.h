#pragma once
// One history request of a chart: an HTTP GET of "<base URL>?<query>" with
// failover to the next base URL when one stays silent past the time-out.
// A body still arriving is waited for as long as bytes keep coming, but no
// request takes more than CapTimeouts time-outs in all: a server that sends
// its headers and then stalls, or trickles, counts as silent. The base URL
// that answered is kept for the next requests.
//
// The request is awaited in a nested wait (tolvNestedWait) on the main
// thread, so timers and price updates go on meanwhile; it is started from the
// event loop, never from inside a line handler. A handler run inside
// the wait may destroy the download (with the chart that owns it); Fetch
// then returns Gone and touches nothing of it any more.
#include <QByteArray>
#include <QNetworkProxy>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

class TChartHistoryDownload : public QObject
{
    Q_OBJECT
public:
    enum Outcome {
        Loaded, // the body of a 200 reply
        Failed, // every base URL stayed silent, or the request could not be made
        Gone,   // the download was destroyed while it waited
    };

    explicit TChartHistoryDownload(QObject *parent = nullptr);
    ~TChartHistoryDownload() override;

    // Base URLs as comma text; the first becomes the current one.
    void SetUrls(const QString &text);
    QString UrlText() const;
    const QStringList &Urls() const { return m_urls; }
    const QString &CurrentUrl() const { return m_currentUrl; }
    unsigned Timeout = 10000;
    static constexpr int CapTimeouts = 6;

    void SetProxy(const QNetworkProxy &proxy);

    // The GET of one query; on Loaded the body is in body.
    Outcome Fetch(const QString &query, QByteArray &body);

private:
    QNetworkAccessManager &Http();
    void StartRequest(const QString &url);
    void DropReply();

    QStringList m_urls;
    QString m_currentUrl;
    std::unique_ptr<QNetworkAccessManager> m_http;
    QNetworkReply *m_reply = nullptr; // owned while a request runs
};
