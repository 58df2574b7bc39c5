#pragma once
// A client of the administration web service. Each call runs in the
// background on the main thread's event loop; its handler runs once, later,
// with the reply, a SOAP fault or the reason of a failure, and never after
// the client is destroyed (calls still running are then dropped unanswered).
#include "Source/Links/SysAdminWS.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

class TSysAdminWSClient : public QObject
{
    Q_OBJECT
public:
    enum class Binding { Soap, HttpGet, HttpPost };
    using Handler = std::function<void(const TSoapReply &reply)>;
    static constexpr int kDefaultTimeoutMs = 30000;

    explicit TSysAdminWSClient(QObject *parent = nullptr);
    ~TSysAdminWSClient() override;

    // The service's address (http or https), e.g. "http://host/SysAdminWS.asmx".
    void SetURL(const QString &url) { m_url = url; }
    QString URL() const { return m_url; }
    void SetTimeout(int ms) { m_timeoutMs = ms > 0 ? ms : kDefaultTimeoutMs; }

    // A request of the operation (by name or element) with every field
    // unset; an empty message for an unknown operation.
    static TSoapMessage NewRequest(const QString &operation);

    // Sends the request over the binding and answers through handler. The
    // reduced bindings carry only their eleven operations. Answers the
    // call's id (never 0); a call that cannot start (no or bad address,
    // operation unknown or not in the binding, holder content that is not
    // XML) still answers, from the event loop, with an error.
    quint64 Call(Binding binding, const TSoapMessage &request, Handler handler);
    // Drops a running call; its handler does not run.
    void Cancel(quint64 id);
    void CancelAll();
    int Pending() const { return int(m_calls.size()); }

private:
    struct PendingCall
    {
        QPointer<QNetworkReply> Reply;
        Handler OnDone;
        const TSysAdminWSOperation *Operation = nullptr;
        Binding Via = Binding::Soap;
        QByteArray Body;
    };

    void OnReadyRead(quint64 id);
    void OnFinished(quint64 id);
    void FailLater(quint64 id, const QString &error);
    void Finish(quint64 id, const TSoapReply &reply);
    void Drop(PendingCall &call);

    std::unique_ptr<QNetworkAccessManager> m_manager;
    QHash<quint64, PendingCall> m_calls;
    QString m_url;
    int m_timeoutMs = kDefaultTimeoutMs;
    quint64 m_nextId = 0;
};
