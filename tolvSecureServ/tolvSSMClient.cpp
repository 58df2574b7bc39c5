#include "tolvSecureServ/tolvSSMClient.h"

#include "platform/CodePage.h"
#include "tolvSecureServ/TTOLVMessage.h"
#include "tolvlib/tolvNestedWait.h"

#include <QPointer>

namespace {

QByteArray Wire(const QString &text)
{
    return platform::FromUnicode(text);
}

// "157|<v>|" and "199|<v>|" for the values that are set.
QByteArray OptionalParts(const QString &value157, const QString &value199)
{
    QByteArray parts;
    if (!value157.isEmpty())
        parts += "157|" + Wire(value157) + '|';
    if (!value199.isEmpty())
        parts += "199|" + Wire(value199) + '|';
    return parts;
}

TSSMMsgType TypeOf(const QString &command)
{
    if (command == QLatin1String("session"))
        return ssmSession;
    if (command == QLatin1String("checkpwd"))
        return ssmCheckpwd;
    if (command == QLatin1String("logout"))
        return ssmLogout;
    if (command == QLatin1String("error"))
        return ssmError;
    if (command == QLatin1String("disconnect"))
        return ssmDisconnect;
    if (command == QLatin1String("login"))
        return ssmLogin;
    if (command == QLatin1String("verify"))
        return ssmVerify;
    return ssmUndefined;
}

} // namespace

tolvSSMClient::tolvSSMClient(QObject *owner, const QString &sectionName)
    : tolvCustomClient(owner, sectionName)
{
    Init();
}

tolvSSMClient::tolvSSMClient(QObject *owner, int port, const QString &host)
    : tolvCustomClient(owner, port, host)
{
    Init();
}

tolvSSMClient::~tolvSSMClient()
{
    // Requests still waiting return at once (and see that the client is gone).
    for (const Record &r : m_requests) {
        if (r->Waiter)
            r->Waiter->Quit();
    }
}

void tolvSSMClient::Init()
{
    tolvConnectEvent own;
    own.Set(this, [this](QObject *sender, bool connected) {
        Connected = connected;
        m_userConnect(sender, connected);
    });
    SetConnectEvent(own);
}

void tolvSSMClient::AssignConnectEvent(const tolvConnectEvent &event)
{
    m_userConnect = event;
}

QString tolvSSMClient::CutHost(const QString &user)
{
    const qsizetype at = user.indexOf(u'@');
    return at < 0 ? user : user.left(at);
}

QString tolvSSMClient::ExtractEntitlement(const QByteArray &line)
{
    TTOLVMessage msg(QStringLiteral("|"));
    msg.AddFromString(platform::ToUnicode(line));
    msg.SetHeaderLength(1);
    QString out;
    for (int id = 200; msg.IsAttributeExists(id); ++id)
        out += msg.GetAttribute(id) + u'|';
    return out;
}

tolvSSMClient::Record tolvSSMClient::Request(TSSMMsgType expected, const QString &user, const QByteArray &line)
{
    auto record = std::make_shared<TSSMResponseRecord>();
    record->MsgType = expected;
    record->User = user;
    m_requests.push_back(record);
    SendToServer(line);
    return record;
}

bool tolvSSMClient::Wait(const Record &record, TSSMMsgType expected, int timeoutMs)
{
    QPointer<tolvSSMClient> self(this);
    if (!record->Answered) {
        tolvNestedWait wait(timeoutMs);
        wait.Guard(this);
        record->Waiter = &wait;
        wait.Run();
        record->Waiter = nullptr;
    }
    // The record is shared with the caller, so it outlives the client.
    if (!self) {
        record->TimedOut = true;
        return false;
    }
    if (!record->Answered) {
        record->TimedOut = true;
        ErrorText = Connected ? QStringLiteral("Request time out") : QStringLiteral("Socket Error");
        TimedOut = true;
        return false;
    }
    if (record->MsgType == expected)
        return true;
    ErrorText = record->Text;
    TimedOut = false;
    return false;
}

bool tolvSSMClient::login(const QString &user, const QString &password, int timeoutMs, QString &value157,
                          QString &session, QString &value199, const QString &text99, const QString &text110)
{
    const QByteArray line = "login|13|" + Wire(user) + "|21|" + Wire(password) + "|99|" + Wire(text99) + "|110|" +
                            Wire(text110) + '|' + OptionalParts(value157, value199);
    const Record record = Request(ssmSession, user, line);
    if (!Wait(record, ssmSession, timeoutMs))
        return false;
    session = record->Session;
    UserType = record->UserType;
    return true;
}

bool tolvSSMClient::CheckPassword(TSSMUserType userType, const QString &user, int timeoutMs, QString &value157,
                                  QString &session, QString &value199, const QString &password)
{
    const QByteArray line = QByteArray("checkpwd|11|") + (userType == ssmCustomer ? "1" : "0") + "|13|" +
                            Wire(user) + "|21|" + Wire(password) + '|' + OptionalParts(value157, value199);
    const Record record = Request(ssmCheckpwd, user, line);
    if (!Wait(record, ssmCheckpwd, timeoutMs))
        return false;
    session = record->Session;
    UserType = record->UserType;
    return true;
}

bool tolvSSMClient::verify(QString &user, QString &session, const QString &text, int timeoutMs, QString &entitlement)
{
    const QByteArray line = "verify|0|" + Wire(session) + "|13|" + Wire(user) + "|510|" + Wire(text) + '|';
    const Record record = Request(ssmSession, user, line);
    if (!Wait(record, ssmSession, timeoutMs))
        return false;
    user = record->User;
    session = record->Session;
    entitlement = record->Text;
    UserType = record->UserType;
    return true;
}

bool tolvSSMClient::asyncVerify(const QString &user, const QString &session, const QString &text,
                                TSSMVerifiedEvent handler, void *custom)
{
    Record &record = m_asyncRequests[session];
    if (!record) {
        record = std::make_shared<TSSMResponseRecord>();
        record->MsgType = ssmSession;
        record->User = user;
        record->Session = session;
        record->Handler = std::move(handler);
        record->Custom = custom;
    }
    ++record->Count;
    SendToServer("verify|0|" + Wire(session) + "|13|" + Wire(user) + "|510|" + Wire(text) + '|');
    return true;
}

void tolvSSMClient::CancelAsyncRequests(void *custom)
{
    m_asyncRequests.removeIf([custom](const auto &it) { return it.value()->Custom == custom; });
}

bool tolvSSMClient::logout(const QString &user, const QString &session, int timeoutMs)
{
    const QByteArray line = "logout|0|" + Wire(session) + "|13|" + Wire(user) + '|';
    const Record record = Request(ssmLogout, user, line);
    return Wait(record, ssmLogout, timeoutMs);
}

void tolvSSMClient::OnServerMessage(QObject *sender, const QByteArray &line)
{
    QPointer<tolvSSMClient> self(this);
    tolvCustomClient::OnServerMessage(sender, line);
    if (!self)
        return;

    TTOLVMessage msg(QStringLiteral("|"));
    msg.AddFromString(platform::ToUnicode(line));
    msg.SetHeaderLength(1);
    const TSSMMsgType type = TypeOf(msg.GetHeader(0));

    TSSMResponseRecord answer;
    answer.MsgType = type;
    answer.RawLine = line;
    switch (type) {
    case ssmSession:
    case ssmCheckpwd:
        answer.User = CutHost(msg.GetAttribute(13));
        answer.Session = msg.GetAttribute(0);
        answer.Text = ExtractEntitlement(line);
        answer.UserType = msg.GetAttribute(22) == QLatin1String("1") ? 1 : 0;
        break;
    case ssmLogout:
        answer.User = CutHost(msg.GetAttribute(13));
        break;
    case ssmError:
        answer.User = CutHost(msg.GetAttribute(13));
        answer.Session = msg.GetAttribute(0);
        answer.Text = msg.GetAttribute(25);
        break;
    case ssmDisconnect:
        OnDisconnect(this, ssmDisconnect, msg.GetAttribute(13), msg.GetAttribute(0));
        return;
    default:
        return;
    }
    LastLine = line;

    if (!answer.Session.isEmpty()) {
        auto it = m_asyncRequests.find(answer.Session);
        if (it != m_asyncRequests.end()) {
            const Record record = it.value();
            if (--record->Count <= 0)
                m_asyncRequests.erase(it);
            if (record->Handler)
                record->Handler(type == ssmSession, answer.User, answer.Session, answer.Text, record->Custom);
            return;
        }
    }

    while (!m_requests.empty()) {
        const Record record = m_requests.front();
        m_requests.pop_front();
        if (record->Answered || record->TimedOut)
            continue;
        // Answers come in the order of the requests: one for another user
        // means this request will not be answered.
        if (QString::compare(CutHost(record->User), answer.User, Qt::CaseInsensitive) != 0)
            continue;
        record->MsgType = answer.MsgType;
        record->Session = answer.Session;
        record->Text = answer.Text;
        record->UserType = answer.UserType;
        record->RawLine = answer.RawLine;
        if (type != ssmLogout)
            record->User = answer.User;
        record->Answered = true;
        if (record->Waiter)
            record->Waiter->Quit();
        break;
    }
}
