#pragma once
// The HTTP requests of the update check: a GET of a small file or a HEAD for
// a size, each awaited in one nested wait on the main thread (tolvNestedWait)
// so that sockets, timers and painting go on meanwhile. A check starts them
// from the menu or the main window's start, never from a line handler.
//
// Only http and https addresses are asked (https with the certificate
// checked as usual); any other scheme is refused and logged. A GET succeeds
// only with status 200 and the whole body: as long as the server announced,
// and at most MaxBody bytes. Cancel ends the running request as cancelled.
//
// The nested wait holds back the user's keys and clicks. While the caller
// shows a Cancel for the request (CancelShown, in a window that is modal to
// the whole program), they are let through every quarter second, so that
// Cancel can be clicked and nothing else. A request without a Cancel (the
// forced check has none) that makes no progress for StallLimitMs ends as
// cancelled.
//
// Main thread only.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class tolvNestedWait;

class TUpdateHttp : public QObject
{
    Q_OBJECT
public:
    enum Outcome {
        Done,
        Failed,    // refused by the server or the network, incomplete, too large
        Cancelled, // Cancel, or no progress past the stall limit of a forced check
        Refused,   // not an http or https address: nothing was asked
        Gone,      // the object was destroyed while it waited
    };

    explicit TUpdateHttp(QObject *parent = nullptr);
    ~TUpdateHttp() override;

    static constexpr qint64 MaxBody = 1024 * 1024;
    static constexpr qint64 StallLimitMs = 60000;
    // No request waits longer than this in all.
    static constexpr int LongestRequestMs = 10 * 60 * 1000;

    // The user can cancel the running request (see above).
    bool CancelShown = false;
    // Why the last request failed, for the log.
    QString LastError;

    Outcome Get(const QString &url, QByteArray &body);
    // size: the announced length of a 200 reply, else 0.
    Outcome Head(const QString &url, qint64 &size);
    void Cancel();

    static bool IsAllowedUrl(const QString &url);

    // Milliseconds of a steady clock; tests install their own (nullptr: the
    // real one again). Returns the previous clock.
    using Clock = std::function<qint64()>;
    static Clock SetClock(Clock clock);

private:
    Outcome Run(QNetworkReply *reply, bool head, QByteArray *body, qint64 *size);

    std::unique_ptr<QNetworkAccessManager> m_http;
    tolvNestedWait *m_wait = nullptr;
    bool m_cancelled = false;
};
