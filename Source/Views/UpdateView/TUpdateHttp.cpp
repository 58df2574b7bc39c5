/*
 * Sends a GET or HEAD request and holds the caller in a nested event loop until it ends. Get() and
 * Head() vet the address and pass the reply to Run(), which waits, then sorts the result into an
 * Outcome with the reason in LastError. During the wait m_wait points to an object on Run()'s
 * stack; Cancel() and the destructor use it to end the loop. A caller that receives Gone must not
 * touch this object again.
 */
#include "Source/Views/UpdateView/TUpdateHttp.h"

#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvNestedWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {

// How often a forced request looks at its progress.
constexpr int kWatchMs = 250;

TUpdateHttp::Clock &InstalledClock()
{
    static TUpdateHttp::Clock clock;
    return clock;
}

// Readings are only compared with one another, so it does not matter that the count starts at the
// first call.
qint64 Now()
{
    if (const TUpdateHttp::Clock &clock = InstalledClock())
        return clock();
    static QElapsedTimer steady;
    if (!steady.isValid())
        steady.start();
    return steady.elapsed();
}

} // namespace

TUpdateHttp::TUpdateHttp(QObject *parent) : QObject(parent), m_http(std::make_unique<QNetworkAccessManager>()) {}

TUpdateHttp::~TUpdateHttp()
{
    if (m_wait)
        m_wait->Quit();
}

TUpdateHttp::Clock TUpdateHttp::SetClock(Clock clock)
{
    Clock old = std::move(InstalledClock());
    InstalledClock() = std::move(clock);
    return old;
}

bool TUpdateHttp::IsAllowedUrl(const QString &url)
{
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && !parsed.host().isEmpty()
           && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"));
}

void TUpdateHttp::Cancel()
{
    // The mark holds until the next Run() clears it, so a cancel between requests does not affect
    // the later one.
    m_cancelled = true;
    if (m_wait)
        m_wait->Quit();
}

TUpdateHttp::Outcome TUpdateHttp::Get(const QString &url, QByteArray &body)
{
    body.clear();
    if (!IsAllowedUrl(url)) {
        LastError = QStringLiteral("not an http or https address");
        tolvLogMsg(QStringLiteral("Update address refused (only http and https are asked): ") + url, tolvLogInfo);
        return Refused;
    }
    QNetworkRequest request{QUrl(url.trimmed())};
    return Run(m_http->get(request), false, &body, nullptr);
}

TUpdateHttp::Outcome TUpdateHttp::Head(const QString &url, qint64 &size)
{
    size = 0;
    if (!IsAllowedUrl(url)) {
        LastError = QStringLiteral("not an http or https address");
        tolvLogMsg(QStringLiteral("Update address refused (only http and https are asked): ") + url, tolvLogInfo);
        return Refused;
    }
    QNetworkRequest request{QUrl(url.trimmed())};
    return Run(m_http->head(request), true, nullptr, &size);
}

TUpdateHttp::Outcome TUpdateHttp::Run(QNetworkReply *reply, bool head, QByteArray *body, qint64 *size)
{
    const QPointer<TUpdateHttp> self(this);
    m_cancelled = false;
    LastError.clear();
    qint64 lastProgress = Now();
    bool stalled = false;
    bool tooLarge = false;
    tolvNestedWait::Outcome waited = tolvNestedWait::Ended;
    {
        tolvNestedWait wait(LongestRequestMs);
        m_wait = &wait;
        wait.Guard(this);
        wait.QuitOn(reply, &QNetworkReply::finished);
        // Each progress report restarts the stall count. The size is tested here too, so an
        // oversized body is cut off while it still arrives.
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64) {
            lastProgress = Now();
            if (received > MaxBody) {
                tooLarge = true;
                wait.Quit();
            }
        });
        QTimer watch;
        watch.setInterval(kWatchMs);
        const bool cancelShown = CancelShown;
        QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
            if (cancelShown) {
                // Only the modal window with the Cancel takes them.
                QCoreApplication::processEvents(QEventLoop::AllEvents);
                return;
            }
            // With the last progress at 1000, the request is given up at the first tick from 1000
            // + StallLimitMs on.
            if (Now() - lastProgress >= StallLimitMs) {
                stalled = true;
                wait.Quit();
            }
        });
        watch.start();
        // A reply already finished has sent its signal, and a wait begun now would not be ended by
        // it.
        if (!reply->isFinished())
            waited = wait.Run();
        // When the object was destroyed in the wait, m_wait went with it and must not be written.
        if (self)
            m_wait = nullptr;
    }
    // Destroyed while waiting: the reply went with the access manager.
    if (waited == tolvNestedWait::Gone || !self)
        return Gone;
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> owned(reply, [](QNetworkReply *r) {
        // Disconnected before abort(), which can emit signals: the progress handler refers to the
        // wait object, and that is gone by now.
        r->disconnect();
        r->abort();
        r->deleteLater();
    });
    const bool finished = reply->isFinished();
    // Tested first, so a cancel wins even over a reply that has finished. A stall also returns
    // Cancelled; LastError tells the two apart.
    if (m_cancelled || stalled) {
        LastError = stalled ? QStringLiteral("no progress for %1 s").arg(StallLimitMs / 1000)
                            : QStringLiteral("cancelled");
        if (stalled)
            tolvLogMsg(QStringLiteral("Update request stalled, given up: ") + reply->url().toDisplayString(),
                       tolvLogInfo);
        return Cancelled;
    }
    if (tooLarge) {
        LastError = QStringLiteral("larger than %1 bytes").arg(MaxBody);
        return Failed;
    }
    if (!finished) {
        LastError = QStringLiteral("no answer in time");
        return Failed;
    }
    if (reply->error() != QNetworkReply::NoError) {
        LastError = reply->errorString();
        return Failed;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) {
        LastError = QStringLiteral("status %1").arg(status);
        return Failed;
    }
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    // A missing or negative length is reported as 0, the same as an empty file.
    if (head) {
        *size = announced.isValid() ? std::max<qint64>(announced.toLongLong(), 0) : 0;
        return Done;
    }
    // One byte beyond the limit is enough to tell an oversized body from one of exactly MaxBody
    // bytes.
    const QByteArray bytes = reply->read(MaxBody + 1);
    if (bytes.size() > MaxBody) {
        LastError = QStringLiteral("larger than %1 bytes").arg(MaxBody);
        return Failed;
    }
    // A body shorter than announced is a broken transfer. The caller's buffer is filled only after
    // this test, so it never holds a part.
    if (announced.isValid() && announced.toLongLong() != bytes.size()) {
        LastError = QStringLiteral("%1 of %2 bytes").arg(bytes.size()).arg(announced.toLongLong());
        return Failed;
    }
    *body = bytes;
    return Done;
}
