#include "tolvlib/tolvSessionInfo.h"

#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"
#include "tolvlib/tolvServiceClient.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QTimer>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

const QString kSharedSection = QStringLiteral("TOLV_SSM");

// Process-wide state, made by the first session object.
struct SessionState {
    int timerMinutes = 0;
    // Key (session id or user) -> object, in registration order. The
    // objects belong to their creators, who unregister them on destruction.
    std::vector<std::pair<QString, tolvSessionInfo *>> registry;
    std::unique_ptr<tolvSessionInfo> defaultObject;
    std::unique_ptr<tolvServiceClient> sharedLink;
    std::unique_ptr<QTimer> timer;
    bool cleanupHooked = false;
};

SessionState &State()
{
    static SessionState *s = new SessionState; // lives until the process ends
    return *s;
}

// Pairs of id and value after the given number of header tokens; an id
// that is no integer ends the pairs. Names and messages may be double-byte
// text, whose trail byte can look like the separator.
std::map<int, QString> PairsOf(const QByteArray &line, int headerTokens)
{
    std::map<int, QString> out;
    LineParser tokens(line, true, "|");
    QByteArrayView id, value;
    for (int i = 0; i < headerTokens; ++i)
        tokens.Next(id);
    while (tokens.Next(id) && tokens.Next(value)) {
        bool ok = false;
        const int n = id.trimmed().toInt(&ok);
        if (!ok)
            break;
        out.insert_or_assign(n, platform::ToUnicode(value));
    }
    return out;
}

QString ValueOf(const std::map<int, QString> &attrs, int id)
{
    const auto it = attrs.find(id);
    return it == attrs.end() ? QString() : it->second;
}

QString ListOf(const std::map<int, QString> &attrs)
{
    QString out = QStringLiteral("|");
    for (const auto &[id, value] : attrs)
        out += QString::number(id) + u'|' + value + u'|';
    return out;
}

QByteArray Wire(const QString &text)
{
    return platform::FromUnicode(text);
}

void Register(const QString &key, tolvSessionInfo *object)
{
    auto &reg = State().registry;
    for (auto &entry : reg) {
        if (entry.first == key) {
            entry.second = object;
            return;
        }
    }
    reg.emplace_back(key, object);
}

bool IsRegistered(const tolvSessionInfo *object)
{
    for (const auto &entry : State().registry) {
        if (entry.second == object)
            return true;
    }
    return false;
}

// Attribute 39 as the platform's integer conversion reads it; text that is
// no integer is an error of the line, reported to the line transport.
int ErrorCodeOf(const QString &text)
{
    int value = 0;
    if (!platform::ParseDelphiInt(text, value))
        throw std::invalid_argument(("'" + text + "' is not a valid integer value").toStdString());
    return value;
}

QString CutHost(const QString &user)
{
    const qsizetype at = user.indexOf(u'@');
    return at < 0 ? user : user.left(at);
}

} // namespace

void setTolvSessionTimer(int minutes)
{
    State().timerMinutes = minutes;
    tolvLogMsg(QStringLiteral("set SSM timeout to ") + QString::number(minutes), tolvLogInfo);
}

// --- the line client this unit drives ---------------------------------------

static std::unique_ptr<tolvServiceClient> MakeSectionLink(const QString &section)
{
    auto link = std::make_unique<tolvServiceClient>(nullptr, section);
    link->AutoReconnect = false;
    return link;
}

static std::unique_ptr<tolvServiceClient> MakeHostLink(const QString &host, int port)
{
    auto link = std::make_unique<tolvServiceClient>(nullptr, host, port, false);
    link->AutoReconnect = false;
    return link;
}

// Routes a link's lines and connect reports to an object that owns the link
// (or, for the shared link, to the default object that lives as long).
static void BindLink(tolvServiceClient &link, tolvSessionInfo *target)
{
    link.OnMessage.Set(static_cast<const void *>(target), [target, l = &link](QObject *, const QByteArray &line) {
        target->processResponse(l, line);
    });
    link.OnConnect.Set(static_cast<const void *>(target), [target, l = &link](QObject *, bool connected) {
        target->processConnect(l, connected);
    });
}

// --- process-wide state ------------------------------------------------------

void tolvSessionInfo::EnsureProcessState(bool sharedLink)
{
    SessionState &s = State();
    if (!s.cleanupHooked) {
        s.cleanupHooked = true;
        // Sockets and timers must go before the application object does.
        qAddPostRoutine(&tolvSessionInfo::Shutdown);
    }
    if (!s.defaultObject)
        s.defaultObject.reset(new tolvSessionInfo(DefaultTag{}));
    if (!s.timer) {
        s.timer = std::make_unique<QTimer>();
        QObject::connect(s.timer.get(), &QTimer::timeout, [] {
            if (State().defaultObject)
                State().defaultObject->timerHandle();
        });
        if (s.timerMinutes > 0) {
            s.timer->setInterval(s.timerMinutes * 60000);
            s.timer->start();
        }
    }
    if (sharedLink && !s.sharedLink) {
        s.sharedLink = MakeSectionLink(kSharedSection);
        BindLink(*s.sharedLink, s.defaultObject.get());
    }
}

tolvSessionInfo &tolvSessionInfo::DefaultObject()
{
    return *State().defaultObject;
}

void tolvSessionInfo::Shutdown()
{
    SessionState &s = State();
    if (s.timer)
        s.timer->stop();
    s.timer.reset();
    s.sharedLink.reset();
    s.defaultObject.reset();
}

tolvSessionInfo *tolvSessionInfo::Find(const QString &key)
{
    for (const auto &entry : State().registry) {
        if (entry.first == key)
            return entry.second;
    }
    return nullptr;
}

int tolvSessionInfo::RegisteredCount()
{
    return int(State().registry.size());
}

tolvServiceClient *tolvSessionInfo::SharedLink()
{
    return State().sharedLink.get();
}

// --- the objects -------------------------------------------------------------

tolvSessionInfo::tolvSessionInfo(DefaultTag)
{
}

tolvSessionInfo::tolvSessionInfo(const QByteArray &sessionLine)
{
    EnsureProcessState(true);
    const qsizetype bar = sessionLine.indexOf('|');
    const QByteArray rest = bar < 0 ? QByteArray("|") : sessionLine.mid(bar);
    const auto attrs = PairsOf("image|" + rest, 2);
    SessionId = ValueOf(attrs, 0);
    User = ValueOf(attrs, 13);
    Register(SessionId, this);
    const QByteArray line = "verify" + rest;
    Send(line);
    tolvLogMsg(tolvMaskSecrets(line), tolvLogInfo);
    Verified = 0;
    ErrorCode = 0;
}

tolvSessionInfo::tolvSessionInfo(const QString &user, const QString &password, const QString &section,
                                 const QString &extra)
{
    const bool own = !section.isEmpty() && section != kSharedSection;
    EnsureProcessState(!own);
    User = user;
    if (own) {
        tolvLogMsg(QStringLiteral("Create mySSM to :") + section, tolvLogInfo);
        MakeOwnLink(MakeSectionLink(section));
    } else {
        Register(user, this);
    }
    SendLogin(user, password, extra);
}

tolvSessionInfo::tolvSessionInfo(const QString &user, const QString &password, const QString &host, int port,
                                 const QString &extra)
{
    EnsureProcessState(false);
    User = user;
    tolvLogMsg(QStringLiteral("Create mySSM to ") + host, tolvLogInfo);
    MakeOwnLink(MakeHostLink(host, port));
    SendLogin(user, password, extra);
}

tolvSessionInfo::~tolvSessionInfo()
{
    if (m_ownLink) {
        // An update handler may destroy this object from inside one of the
        // link's events: detach the link now, free it once that is over.
        m_ownLink->OnMessage.Clear();
        m_ownLink->OnConnect.Clear();
        m_ownLink.release()->deleteLater();
    }
    auto &reg = State().registry;
    std::erase_if(reg, [this](const auto &entry) { return entry.second == this; });
}

void tolvSessionInfo::MakeOwnLink(std::unique_ptr<tolvServiceClient> link)
{
    m_ownLink = std::move(link);
    BindLink(*m_ownLink, this);
}

void tolvSessionInfo::SendLogin(const QString &user, const QString &password, const QString &extra)
{
    QByteArray line = "login|13|" + Wire(user) + "|21|" + Wire(password) + "|520|" +
                      Wire(QHostInfo::localHostName()) + '|';
    if (!extra.isEmpty())
        line += "157|" + Wire(extra) + '|';
    Send(line);
    tolvLogMsg(tolvMaskSecrets(line), tolvLogInfo);
    Verified = 0;
    ErrorCode = 0;
}

void tolvSessionInfo::Send(const QByteArray &line)
{
    if (tolvServiceClient *link = ssmService())
        link->SendMessage(line);
}

tolvServiceClient *tolvSessionInfo::ssmService() const
{
    return m_ownLink ? m_ownLink.get() : State().sharedLink.get();
}

QByteArray tolvSessionInfo::verifyString() const
{
    return "verify|0|" + Wire(SessionId) + "|13|" + Wire(User) + '|';
}

bool tolvSessionInfo::entitled(const QString &name) const
{
    return Entitlements.contains(name, Qt::CaseInsensitive);
}

void tolvSessionInfo::processResponse(tolvServiceClient * /*sender*/, const QByteArray &line)
{
    // The command word becomes attribute 9 of an image with an empty key.
    const Attributes attrs = PairsOf("image||9|" + line, 2);
    if (m_ownLink) {
        processResponseContent(attrs);
        return;
    }
    const QString session = ValueOf(attrs, 0);
    tolvSessionInfo *target = Find(session);
    if (!target)
        target = Find(CutHost(ValueOf(attrs, 13)));
    if (!target) {
        tolvLogMsg(QStringLiteral("Cannot find session ") + tolvMaskedSessionId(session), tolvLogError);
        return;
    }
    target->processResponseContent(attrs);
}

void tolvSessionInfo::processResponseContent(const Attributes &attrs)
{
    ErrorCode = 0;
    const QString command = ValueOf(attrs, 9);
    if (command == QLatin1String("session")) {
        SessionId = ValueOf(attrs, 0);
        User = ValueOf(attrs, 13);
        // The answer states the whole current set: a re-verification must not
        // pile the same names up again.
        Entitlements.clear();
        for (int id = 200;; ++id) {
            const QString name = ValueOf(attrs, id);
            if (name.isEmpty())
                break;
            Entitlements << name;
        }
        const QString logged = tolvMaskSecrets(QStringLiteral("session") + ListOf(attrs)).mid(7);
        tolvLogMsg(QStringLiteral("SSM>Session %1 Verified").arg(logged),
                   tolvLogInfo);
        Verified = 1;
    } else if (command == QLatin1String("disconnect")) {
        const QString code = ValueOf(attrs, 39);
        if (!code.isEmpty())
            ErrorCode = ErrorCodeOf(code);
        SessionId = ValueOf(attrs, 0);
        User = ValueOf(attrs, 13);
        Message = QStringLiteral("Session is disconnected");
        tolvLogMsg(QStringLiteral("SSM>Session %1-%2 Disconnected, errorCode: %3.")
                       .arg(tolvMaskedSessionId(SessionId), User, QString::number(ErrorCode)),
                   tolvLogError);
        Verified = 0;
    } else if (command == QLatin1String("error")) {
        const QString code = ValueOf(attrs, 39);
        if (!code.isEmpty())
            ErrorCode = ErrorCodeOf(code);
        Message = ValueOf(attrs, 25);
        tolvLogMsg(QStringLiteral("SSM>Session %1-%2 Invalid: %3, errorCode: %4")
                       .arg(tolvMaskedSessionId(SessionId), User, Message, QString::number(ErrorCode)),
                   tolvLogError);
        Verified = 0;
    }
    if (OnUpdate)
        OnUpdate(*this); // may destroy this object: nothing after it
}

void tolvSessionInfo::processConnect(tolvServiceClient * /*sender*/, bool connected)
{
    if (connected)
        return;
    if (m_ownLink) {
        processConnectError();
        return;
    }
    // A handler may destroy (and so unregister) any session object: walk a
    // copy and skip those that have gone meanwhile.
    std::vector<tolvSessionInfo *> pending;
    for (const auto &entry : State().registry) {
        if (entry.second->ErrorCode == 0 && entry.second->Verified == 0)
            pending.push_back(entry.second);
    }
    for (tolvSessionInfo *object : pending) {
        if (IsRegistered(object))
            object->processConnectError();
    }
}

void tolvSessionInfo::processConnectError()
{
    Verified = -1;
    ErrorCode = -1;
    Message = QStringLiteral("Cannot connect to session manager");
    if (OnUpdate)
        OnUpdate(*this);
}

void tolvSessionInfo::timerHandle()
{
    std::vector<tolvSessionInfo *> objects;
    for (const auto &entry : State().registry)
        objects.push_back(entry.second);
    tolvLogMsg(QStringLiteral("Verify : %1 sessions").arg(objects.size()), tolvLogInfo);
    for (tolvSessionInfo *object : objects) {
        const QByteArray line = object->verifyString();
        Send(line);
        tolvLogMsg(tolvMaskSecrets(line), tolvLogInfo);
    }
}

// --- sessionThread -----------------------------------------------------------

sessionThread::sessionThread()
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void sessionThread::Start()
{
    start(QThread::LowPriority);
}

void sessionThread::run()
{
    const auto id = qint64(reinterpret_cast<quintptr>(QThread::currentThreadId()));
    tolvLogMsg(QStringLiteral("Starting Thread %1").arg(id), tolvLogInfo);
    tolvLogMsg(QStringLiteral("Done: Thread %1").arg(id), tolvLogInfo);
}
