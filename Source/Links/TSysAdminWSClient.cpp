/*
 * Sends a TSoapMessage over one of three HTTP bindings and turns the answer into a TSoapReply.
 * Call files an entry under a new id, checks the request, then either starts a transfer or queues
 * an error through FailLater. Both ways end in Finish, which takes the entry out of m_calls before
 * the handler runs. The reply's signals carry only the id, so one that arrives for a finished or
 * cancelled call finds no entry and does nothing.
 */
#include "Source/Links/TSysAdminWSClient.h"

#include "Source/Links/TSoapRegistry.h"
#include "tolvlib/tolvLog.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

namespace {

const char *BindingName(TSysAdminWSClient::Binding binding)
{
    switch (binding) {
    case TSysAdminWSClient::Binding::HttpGet:
        return kSysAdminWSHttpGet;
    case TSysAdminWSClient::Binding::HttpPost:
        return kSysAdminWSHttpPost;
    default:
        return kSysAdminWSSoap;
    }
}

// Requests carry passwords and session ids: only the operation and the
// reason are logged, never a request or reply body.
void LogFailure(const QString &operation, const QString &reason)
{
    tolvLogMsg(QStringLiteral("SysAdminWS ") + operation + QStringLiteral(" failed: ") + reason, tolvLogError);
}

// The reduced bindings name their parameters as registered.
TSoapMessage WithExternalNames(const TSoapMessage &request, const QString &binding, const QString &operation)
{
    TSoapMessage renamed(request.ClassName(), request.Element());
    const TInvokableRegistry &registry = TInvokableRegistry::GetInstance();
    for (TSoapField f : request.Fields()) {
        // The registry is asked with an underscore added to the field name and gives the same text
        // back when nothing is registered. A field "Id" asks for "Id_"; if "Id_" returns, the
        // field stays "Id", otherwise it takes the registered name.
        const QString external = registry.ExternalParamName(binding, operation, f.Name + u'_');
        if (external != f.Name + u'_')
            f.Name = external;
        renamed.AddField(f);
    }
    return renamed;
}

} // namespace

TSysAdminWSClient::TSysAdminWSClient(QObject *parent) : QObject(parent)
{
    // Call looks its binding up in the registry, so the contract has to be there before the first
    // call.
    RegisterSysAdminWS();
}

TSysAdminWSClient::~TSysAdminWSClient()
{
    // The destructor body runs before the members go, so the replies are disconnected and aborted
    // while their network manager still exists.
    CancelAll();
}

TSoapMessage TSysAdminWSClient::NewRequest(const QString &operation)
{
    const TSysAdminWSOperation *op = FindSysAdminWSOperation(operation);
    return op ? op->Request : TSoapMessage();
}

quint64 TSysAdminWSClient::Call(Binding binding, const TSoapMessage &request, Handler handler)
{
    // Counting up before use makes the first id 1, which leaves 0 free to mean no call.
    const quint64 id = ++m_nextId;
    PendingCall &call = m_calls[id];
    call.OnDone = std::move(handler);
    call.Via = binding;
    const TSysAdminWSOperation *op = FindSysAdminWSOperation(request.Element());
    // Stored even when null: Finish then logs the call simply as "request".
    call.Operation = op;
    const QString bindingName = QString::fromLatin1(BindingName(binding));
    const TInvokableInterface *intf = TInvokableRegistry::GetInstance().Find(bindingName);

    if (!op || !intf) {
        FailLater(id, QStringLiteral("unknown operation ") + request.Element());
        return id;
    }
    // A request is checked against the operation's own shape, so that no
    // field of another operation travels under this one's name.
    QStringList expected, given;
    // Name, type and position must all agree; the values are not compared. Two right fields in the
    // wrong order are refused as well.
    for (const TSoapField &f : op->Request.Fields())
        expected << f.Name + u':' + QString::number(int(f.Type));
    for (const TSoapField &f : request.Fields())
        given << f.Name + u':' + QString::number(int(f.Type));
    if (expected != given) {
        FailLater(id, QStringLiteral("the request does not have the fields of ") + op->Name);
        return id;
    }
    if (binding != Binding::Soap && !op->HttpBindings) {
        FailLater(id, op->Name + QStringLiteral(" is not in ") + bindingName);
        return id;
    }
    const QUrl base(m_url, QUrl::StrictMode);
    const QString scheme = base.scheme().toLower();
    if (m_url.isEmpty() || !base.isValid() || (scheme != u"http" && scheme != u"https")) {
        FailLater(id, QStringLiteral("no http address for the service"));
        return id;
    }
    // Made by the first call that passes the checks above and shared by the later ones.
    if (!m_manager)
        m_manager = std::make_unique<QNetworkAccessManager>();

    QNetworkReply *reply = nullptr;
    if (binding == Binding::Soap) {
        QString error;
        const std::optional<QByteArray> body = WriteSoapRequest(request, intf->Namespace, &error);
        if (!body) {
            FailLater(id, error);
            return id;
        }
        QNetworkRequest http(base);
        http.setHeader(QNetworkRequest::ContentTypeHeader,
                       QByteArray("text/xml; charset=") + intf->Encoding.toLatin1());
        // op is taken as an element of the operations table, so the pointer difference is its
        // position: the third operation gives 2 and picks SoapActions[2]. When the registered list
        // is too short, the operation's own action is used.
        const qsizetype index = op - SysAdminWSOperations().constData();
        const QString action = index >= 0 && index < intf->SoapActions.size() ? intf->SoapActions[index]
                                                                             : op->SoapAction;
        // SOAP 1.1 wants the action as a quoted string, so the quotes are part of the header
        // value.
        http.setRawHeader("SOAPAction", '"' + action.toUtf8() + '"');
        http.setTransferTimeout(m_timeoutMs);
        reply = m_manager->post(http, *body);
    } else {
        // The reduced bindings address the operation by name under the
        // service's address.
        QUrl target = base;
        QString path = target.path();
        // Avoids a doubled slash: "/SysAdminWS.asmx" gains one before the operation name, while a
        // path that already ends in one stays as it is.
        if (!path.endsWith(u'/'))
            path += u'/';
        target.setPath(path + op->Name);
        const QByteArray params = SoapFormParameters(WithExternalNames(request, bindingName, op->Name));
        if (binding == Binding::HttpGet) {
            target.setQuery(QString::fromLatin1(params), QUrl::StrictMode);
            QNetworkRequest http(target);
            http.setTransferTimeout(m_timeoutMs);
            reply = m_manager->get(http);
        } else {
            QNetworkRequest http(target);
            http.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
            http.setTransferTimeout(m_timeoutMs);
            reply = m_manager->post(http, params);
        }
    }
    call.Reply = reply;
    // The lambdas hold the id and not the entry, because entries of a QHash may move when another
    // call is added.
    connect(reply, &QNetworkReply::readyRead, this, [this, id] { OnReadyRead(id); });
    connect(reply, &QNetworkReply::finished, this, [this, id] { OnFinished(id); });
    return id;
}

void TSysAdminWSClient::Cancel(quint64 id)
{
    auto it = m_calls.find(id);
    if (it == m_calls.end())
        return;
    // The handler leaves with the local copy and is destroyed without having run.
    PendingCall call = std::move(*it);
    m_calls.erase(it);
    Drop(call);
}

void TSysAdminWSClient::CancelAll()
{
    QHash<quint64, PendingCall> calls;
    // m_calls is already empty when the first reply is aborted, so nothing set off by an abort can
    // change the hash being walked.
    calls.swap(m_calls);
    for (PendingCall &call : calls)
        Drop(call);
}

void TSysAdminWSClient::OnReadyRead(quint64 id)
{
    auto it = m_calls.find(id);
    if (it == m_calls.end() || !it->Reply)
        return;
    it->Body += it->Reply->readAll();
    // Tested on the running total as data arrives, so an overlong reply is aborted on the way and
    // not first collected whole.
    if (it->Body.size() > kSoapMaxReplyBytes) {
        TSoapReply failed;
        failed.Error = QStringLiteral("reply too long");
        Finish(id, failed);
    }
}

void TSysAdminWSClient::OnFinished(quint64 id)
{
    auto it = m_calls.find(id);
    if (it == m_calls.end() || !it->Reply)
        return;
    QNetworkReply *reply = it->Reply;
    // A transfer stopped at its time limit is closed: nothing more to read.
    if (reply->isOpen())
        it->Body += reply->readAll();
    // Without any HTTP answer the attribute is missing and the status becomes 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const TSysAdminWSOperation *op = it->Operation;
    const QString ns = QString::fromLatin1(kSysAdminWSNamespace);

    TSoapReply result;
    // A server reports a SOAP fault with status 500 and the fault in the
    // body; any reply that arrived whole is read, whatever its status.
    const bool whole = error == QNetworkReply::NoError || (status >= 400 && error > QNetworkReply::UnknownProxyError);
    // A 500 reply comes as InternalServerError (401), above UnknownProxyError (199), and so counts
    // as whole. A transfer that broke off with no data has only its own error to report; one with
    // some data is still parsed, as it may hold a complete fault.
    if (!whole && it->Body.isEmpty()) {
        result.Error = error == QNetworkReply::OperationCanceledError ? QStringLiteral("no answer in time")
                                                                      : reply->errorString();
    } else if (it->Via == Binding::Soap) {
        result = ParseSoapReply(it->Body, op->Response, ns);
    } else {
        result = ParsePlainReply(it->Body, op->PlainResponse, ns);
    }
    if (!whole && result.Ok()) {
        // Never a success from a transfer that broke off.
        result = TSoapReply();
        result.Error = QStringLiteral("reply cut short: ") + reply->errorString();
    }
    // Only a parsed success is turned into an error here; a fault sent with status 500 keeps its
    // code and text.
    if (result.Ok() && status != 200) {
        result = TSoapReply();
        result.Error = QStringLiteral("HTTP status %1").arg(status);
    }
    // Set last, because the branches above may have replaced result with a fresh one.
    result.HttpStatus = status;
    Finish(id, result);
}

// If the call is cancelled before the timer fires, Finish no longer finds the id and the handler
// does not run.
void TSysAdminWSClient::FailLater(quint64 id, const QString &error)
{
    // The answer comes from the event loop even here, so callers have one
    // path to handle and never see their handler run inside Call.
    QTimer::singleShot(0, this, [this, id, error] {
        TSoapReply failed;
        failed.Error = error;
        Finish(id, failed);
    });
}

void TSysAdminWSClient::Finish(quint64 id, const TSoapReply &reply)
{
    auto it = m_calls.find(id);
    if (it == m_calls.end())
        return;
    // Taking the entry out first lets the handler run once at most, and leaves it free to start or
    // cancel other calls.
    PendingCall call = std::move(*it);
    m_calls.erase(it);
    const QString operation = call.Operation ? call.Operation->Name : QStringLiteral("request");
    Drop(call);
    if (reply.Outcome == TSoapReply::Kind::Error)
        LogFailure(operation, reply.Error);
    else if (reply.Outcome == TSoapReply::Kind::Fault)
        LogFailure(operation, QStringLiteral("fault ") + reply.Fault.Code + u' ' + reply.Fault.Text);
    // The handler may destroy this client: nothing of it is touched afterwards.
    if (call.OnDone)
        call.OnDone(reply);
}

void TSysAdminWSClient::Drop(PendingCall &call)
{
    if (QNetworkReply *reply = call.Reply) {
        call.Reply = nullptr;
        // abort() emits finished at once, which would lead back into OnFinished, so the signals
        // are cut first. The reply may be the very object whose signal is being handled, hence
        // deleteLater and not delete.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}
