/*
 * Runs one HTTP request at a time and hands the address found in its reply to a handler. Start
 * connects the reply's signals and arms a timer; a complete reply, an error, an oversized body and
 * the timeout all end in Finish, which tears the request down before it calls the handler. A set
 * m_handler is also what marks a lookup as running, so Abort and the destructor clear it first.
 */
#include "Source/Core/Config/TExternalIPLookup.h"

#include "platform/CodePage.h"
#include "tolvlib/tolvLog.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

void LogFailure(const QString &reason)
{
    tolvLogMsg(QStringLiteral("Get External IP Error:") + reason, tolvLogInfo);
}

} // namespace

QString ExternalIPFromReply(QByteArrayView body)
{
    const QString text = platform::ToUnicode(body, 950);
    const qsizetype open = text.indexOf(u'[');
    const qsizetype close = text.indexOf(u']');
    // Covers a missing bracket, "]" before "[", and "[]", where close equals open + 1.
    if (open < 0 || close <= open + 1)
        return {};
    const QString inner = text.mid(open + 1, close - open - 1).trimmed();
    QHostAddress address;
    if (inner.isEmpty() || !address.setAddress(inner))
        return {};
    return address.toString();
}

TExternalIPLookup::TExternalIPLookup(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TExternalIPLookup::OnTimeout);
}

TExternalIPLookup::~TExternalIPLookup()
{
    m_handler = nullptr;
    DropReply();
}

void TExternalIPLookup::Start(const QString &url, Handler handler, int timeoutMs)
{
    Abort();
    m_handler = std::move(handler);
    if (!m_handler)
        return;
    const quint64 generation = ++m_generation;
    const QUrl target(url, QUrl::StrictMode);
    const QString scheme = target.scheme().toLower();
    if (url.isEmpty() || !target.isValid() || (scheme != u"http" && scheme != u"https")) {
        if (!url.isEmpty())
            LogFailure(QStringLiteral("not an http address: ") + url);
        // The answer comes from the event loop even here, so callers have
        // one path to handle.
        QTimer::singleShot(0, this, [this, generation] {
            // Abort and Start each raise the counter: a first Start holds 2, a second makes it 4,
            // so the first one's deferred call finds a mismatch and does nothing.
            if (generation == m_generation && Running())
                Finish(QString());
        });
        return;
    }
    if (!m_manager)
        m_manager = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(target);
    m_body.clear();
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &TExternalIPLookup::OnReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &TExternalIPLookup::OnFinished);
    m_timer.start(timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs);
}

void TExternalIPLookup::Abort()
{
    m_handler = nullptr;
    ++m_generation;
    m_timer.stop();
    DropReply();
}

void TExternalIPLookup::OnReadyRead()
{
    if (!m_reply)
        return;
    m_body += m_reply->readAll();
    // A body of exactly 65536 bytes still goes on; one byte more ends the lookup without waiting
    // for the finished signal.
    if (m_body.size() > kMaxReplyBytes) {
        LogFailure(QStringLiteral("reply too long"));
        Finish(QString());
    }
}

void TExternalIPLookup::OnFinished()
{
    if (!m_reply)
        return;
    // Collects what arrived after the last readyRead before the body is judged.
    m_body += m_reply->readAll();
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_reply->error() != QNetworkReply::NoError) {
        LogFailure(m_reply->errorString());
        Finish(QString());
        return;
    }
    // Catches replies that are no network error but still not 200, such as 204.
    if (status != 200) {
        LogFailure(QStringLiteral("HTTP status %1").arg(status));
        Finish(QString());
        return;
    }
    Finish(ExternalIPFromReply(m_body));
}

void TExternalIPLookup::OnTimeout()
{
    LogFailure(QStringLiteral("no answer within %1 ms").arg(m_timer.interval()));
    Finish(QString());
}

void TExternalIPLookup::Finish(const QString &address)
{
    m_timer.stop();
    DropReply();
    m_body.clear();
    // A moved-from std::function has no guaranteed state, so m_handler is also set to null.
    // Running() is then false inside the handler, which may call Start again.
    Handler handler = std::move(m_handler);
    m_handler = nullptr;
    // The handler may delete this object: nothing of it is touched afterwards.
    if (handler)
        handler(address);
}

void TExternalIPLookup::DropReply()
{
    if (QNetworkReply *reply = m_reply) {
        // Cleared and disconnected before abort(), because abort() emits finished at once and
        // would re-enter OnFinished. deleteLater is used since this may run inside one of the
        // reply's own signals.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void GetExternalIP(const QString &url, QObject *context, TExternalIPLookup::Handler handler, int timeoutMs)
{
    auto *lookup = new TExternalIPLookup(context);
    QPointer<TExternalIPLookup> guard(lookup);
    // The wrapping lambda is never empty, so the lookup runs and deletes itself even when the
    // caller passes no handler. Its deletion is queued before the handler runs, as the handler may
    // destroy context and the lookup with it.
    lookup->Start(
        url,
        [guard, handler = std::move(handler)](const QString &address) {
            if (guard)
                guard->deleteLater();
            if (handler)
                handler(address);
        },
        timeoutMs);
}
