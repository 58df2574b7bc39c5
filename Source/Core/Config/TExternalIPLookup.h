#pragma once
// The workstation's address as the outside world sees it, asked from the
// broker's address service ("CLIENT APP" "ExternalIP_URL"). The question
// runs in the background on the main thread's event loop and its answer
// comes back through a handler: nothing waits, and no other handler runs in
// the middle of the caller's code.
#include <QByteArrayView>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// The address in a reply body (code page 950): the text between the first
// "[" and the first "]", when "]" follows "[" and the text between them,
// without surrounding blanks, is an IPv4 or IPv6 address (given back in its
// usual written form); else empty. A
// body that is no address is never passed on: the address travels inside
// "|"-separated lines.
QString ExternalIPFromReply(QByteArrayView body);

// Where the address service is configured: the caller reads it through the
// user configuration and passes it to Start.
inline constexpr const char *kExternalIPSection = "CLIENT APP";
inline constexpr const char *kExternalIPKey = "ExternalIP_URL";

class TExternalIPLookup : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 5000;
    // Replies longer than this are no address reply; the lookup gives up.
    static constexpr qint64 kMaxReplyBytes = 64 * 1024;
    using Handler = std::function<void(const QString &address)>;

    explicit TExternalIPLookup(QObject *parent = nullptr);
    // A lookup still running is aborted; its handler does not run.
    ~TExternalIPLookup() override;

    // Asks the address service at url (http or https) and runs the handler
    // once, later, from the event loop: with the address, or with an empty
    // text when the url is empty or not http(s), the service does not answer
    // 200 within timeoutMs, or its reply holds no address. A lookup still
    // running is aborted first without running its handler. Failures are
    // logged as "Get External IP Error:" + the reason at info level.
    void Start(const QString &url, Handler handler, int timeoutMs = kDefaultTimeoutMs);
    // Stops a running lookup; its handler does not run.
    void Abort();
    bool Running() const { return bool(m_handler); }

private:
    void OnReadyRead();
    void OnFinished();
    void OnTimeout();
    void Finish(const QString &address);
    void DropReply();

    std::unique_ptr<QNetworkAccessManager> m_manager;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    Handler m_handler;
    QByteArray m_body;
    // Tells a deferred answer of an earlier Start from the current one.
    quint64 m_generation = 0;
};

// Starts a lookup that belongs to context: the handler runs once with the
// answer unless context is destroyed first (then the lookup ends with it).
void GetExternalIP(const QString &url, QObject *context, TExternalIPLookup::Handler handler,
                   int timeoutMs = TExternalIPLookup::kDefaultTimeoutMs);
