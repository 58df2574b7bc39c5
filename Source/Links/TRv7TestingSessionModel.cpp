/*
 * Turns account requests into bar-separated text lines of tags and values, and turns the server's
 * answers back into channel notifications. A Do method builds a line and hands it to Send; its
 * return value does not tell the outcome, which comes later through ProcessStockMessage, or
 * ProcessErrorMessage for a refusal, and leaves through FireResponse. Verifying and
 * ChangingPassword are shared by both directions: requests set them, answers or a lost connection
 * clear them, and so a verify and a password change do not overlap. A login replaces the client,
 * while the other requests except logout reuse it through EnsureConnected.
 */
#include "Source/Links/TRv7TestingSessionModel.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/Rv7Workstation.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/TRv7TolvServiceClient.h"
#include "platform/CodePage.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"
#include "tolvlib/tolvService.h"

#include <QCoreApplication>

namespace {

// A function-local static is built on first use, so SetClientFactory works even during static
// initialisation. All models share it, and a change affects clients created afterwards, not one
// already made.
TRv7TestingSessionModel::ClientFactory &Factory()
{
    static TRv7TestingSessionModel::ClientFactory factory;
    return factory;
}

QString Tr(const char *text)
{
    return QCoreApplication::translate("Rv7SessionModel", text);
}

QString Setting(const QString &section, const QString &key)
{
    return TUserConfigMgr::GetInstance()->GetStrValue(section, key);
}

bool InstanceLogin()
{
    return TRv7ApplicationProfile::GetInstance()->InstanceLogin;
}

} // namespace

void TRv7TestingSessionModel::SetClientFactory(ClientFactory factory)
{
    Factory() = std::move(factory);
}

TRv7TestingSessionModel::TRv7TestingSessionModel(QObject *parent)
    : TRv7BaseSessionModel(parent)
{
}

TRv7TestingSessionModel::~TRv7TestingSessionModel()
{
    FreeSocket();
}

// --- the connection -------------------------------------------------------------

void TRv7TestingSessionModel::CreateSocket()
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString section = config->GetSSMSection();
    // A factory or constructor that throws ends like one that returns nothing: m_client stays
    // empty and ProcessSocketStatus(false) reports it, so callers must allow for a null client
    // afterwards.
    try {
        if (Factory())
            m_client = Factory()(section, true);
        else
            m_client = std::make_unique<TRv7TolvServiceClient>(nullptr, section);
    } catch (const std::exception &e) {
        tolvLogMsg(QStringLiteral("Cannot create the session-server connection [%1]: %2")
                       .arg(section, QString::fromLocal8Bit(e.what())),
                   tolvLogError);
        m_client.reset();
    }
    if (!m_client) {
        ProcessSocketStatus(false);
        return;
    }
    // Through the security link every server is reached on the local agent.
    if (config->NetworkType.toUpper() == QLatin1String("S"))
        m_client->ChangeHost(QStringLiteral("127.0.0.1"), m_client->Port);
    // Once the user's instance is known, its own session server answers.
    if (InstanceLogin() && !InstanceID.isEmpty()) {
        TServerInstance *instance = TRv7ConnectionManager::GetInstance()->GetServerInstanceByID(
            LoginID, Rv7ConnectionMode() == cmIMode);
        // There may be no such instance, or no SSM socket in it; the client then keeps the address
        // it already has.
        if (TSocketInstance *ssm = instance ? instance->GetSocketInstance(QStringLiteral("SSM")) : nullptr)
            m_client->ChangeHost(ssm->Host, ssm->Port);
    }
    // Both handlers are set before Connect, so that the first status or line finds a listener.
    // They capture this, which is why FreeSocket removes them before the client goes.
    m_client->OnMessage.Set(this, [this](QObject *, const QByteArray &line) { ProcessStockMessage(line); });
    m_client->OnConnect.Set(this, [this](QObject *, bool up) { ProcessSocketStatus(up); });
    m_client->AutoReconnect = true;
    m_client->Connect();
}

// The address lookup ends first: its callback would otherwise send an old login line over a client
// created later. Reconnecting is turned off and the handlers are removed before the client is
// destroyed, so that its closing neither redials nor calls back into a model that may itself be in
// its destructor.
void TRv7TestingSessionModel::FreeSocket()
{
    m_addressLookup.Abort();
    if (!m_client)
        return;
    m_client->AutoReconnect = false;
    m_client->OnMessage.Clear(this);
    m_client->OnConnect.Clear(this);
    m_client.reset();
}

void TRv7TestingSessionModel::EnsureConnected()
{
    if (!m_client)
        CreateSocket();
    if (m_client && !m_client->GetIsConnected()) {
        // Turned on again because an earlier DisConnectServer left it off.
        m_client->AutoReconnect = true;
        m_client->Connect();
    }
}

void TRv7TestingSessionModel::DisConnectServer()
{
    if (m_client && m_client->GetIsConnected()) {
        // Reconnecting goes off before Close, or the client could take the close for a loss and
        // dial again. The client and its handlers stay, so EnsureConnected can reopen the same
        // one.
        m_client->AutoReconnect = false;
        m_client->Close();
    }
}

// Request lines leave here as code-page bytes, the counterpart of platform::ToUnicode on the
// replies. Without a client the line is dropped.
void TRv7TestingSessionModel::Send(const QString &line)
{
    if (m_client)
        m_client->SendMessage(platform::FromUnicode(line));
}

// --- requests --------------------------------------------------------------------

int TRv7TestingSessionModel::DoLogin(const QString &userId, const QString &password, std::uint8_t loginType,
                                     const QString &version, const QString &applicationId)
{
    // A login starts on a fresh client, so a lookup or a reply that belongs to an earlier attempt
    // cannot reach this one.
    FreeSocket();
    CreateSocket();
    LoginID = SBC2DBC(userId);
    Password = SBC2DBC(password);
    // Kept for ProcessStockMessage, which checks it against tag 22 of the reply.
    LoginType = loginType;
    SendLogin(false, loginType, version, applicationId);
    return 1;
}

// Keeps the present connection and the LoginType of the last DoLogin; the loginType passed here
// only shapes the line.
int TRv7TestingSessionModel::DoReLogin(const QString &userId, const QString &password, std::uint8_t loginType,
                                       const QString &version, const QString &applicationId)
{
    EnsureConnected();
    LoginID = SBC2DBC(userId);
    Password = SBC2DBC(password);
    SendLogin(true, loginType, version, applicationId);
    return 1;
}

void TRv7TestingSessionModel::SendLogin(bool relogin, std::uint8_t suffixType, const QString &version,
                                        const QString &applicationId)
{
    // The workstation's address as the outside world sees it, else its own.
    // The question runs in the background; the line leaves with the answer.
    const QString url = Setting(QString::fromLatin1(kExternalIPSection), QString::fromLatin1(kExternalIPKey));
    if (url.isEmpty()) {
        SendLoginLine(relogin, suffixType, version, applicationId, GetLocalIP());
        return;
    }
    // The answer may come after this call has returned, so the arguments are captured by value.
    // LoginID and Password are not captured: SendLoginLine reads the members when it builds the
    // line. An empty answer falls back to the local address.
    m_addressLookup.Start(url, [this, relogin, suffixType, version, applicationId](const QString &address) {
        SendLoginLine(relogin, suffixType, version, applicationId, address.isEmpty() ? GetLocalIP() : address);
    });
}

void TRv7TestingSessionModel::SendLoginLine(bool relogin, std::uint8_t suffixType, const QString &version,
                                            const QString &applicationId, const QString &address)
{
    const QString dds = TUserConfigMgr::GetInstance()->GetDDSSection();
    const QString host = Setting(dds, QStringLiteral("host"));
    const QString port = Setting(dds, QStringLiteral("port"));
    const QString command = relogin ? QStringLiteral("Login") : QStringLiteral("login");
    // The arg call with several strings fills all places in one pass, so a password such as "p%1"
    // goes out as typed: "login|13|u1|21|p%1|99|A|110|V|". Chained single calls would substitute
    // inside values already inserted.
    const QString head = command + QStringLiteral("|13|%1|21|%2|99|%3|110|%4|");
    const QString tail = QStringLiteral("113|%1|114|%2|115|%3|").arg(host, port, address);
    QString line = head.arg(LoginID, Password, applicationId, version);
    QString logged = line;
    // Type 2 ends in 22|1|, type 1 in 22|0|, and other types carry no tag 22. With host h, port 80
    // and address a, type 1 adds "113|h|114|80|115|a|22|0|". The logged copy is built separately
    // and for type 2 puts tag 157 before 113, so the log does not show the order sent.
    if (suffixType == 2) {
        line += tail + QStringLiteral("157|Internet|22|1|");
        logged += QStringLiteral("157|Internet|") + tail + QStringLiteral("22|1|");
    } else if (suffixType == 1) {
        line += tail + QStringLiteral("22|0|");
        logged += tail + QStringLiteral("22|0|");
    } else {
        line += tail;
        logged += tail;
    }
    tolvLogMsg((relogin ? QStringLiteral(">SSM ReLogin : ") : QStringLiteral(">SSM Login : ")) + tolvMaskSecrets(logged),
               tolvLogInfo);
    Send(line);
}

int TRv7TestingSessionModel::DoChangePassword(const QString &loginId, const QString &newPassword,
                                              std::uint8_t, const QString &oldPassword)
{
    // Comes before the Verifying test: if no client can be made, ProcessSocketStatus clears that
    // flag, and a verify that was lost no longer makes this request busy.
    EnsureConnected();
    const QString id = SBC2DBC(loginId);
    const QString fresh = SBC2DBC(newPassword);
    const QString old = SBC2DBC(oldPassword);
    // A verify still in flight refuses the change locally: listeners get a failed response with
    // code 11, the code of a change the server refused, and nothing is sent.
    if (Verifying) {
        tolvLogMsg(">SSM ChangePassword : Verifying Session, Return system busy", tolvLogInfo);
        FireResponse(TResponceObject(TResponceObject::rkChangePassword, false,
                                     Tr("Server is busy , please try later ."), 11));
        return 1;
    }
    QString line = QStringLiteral("password|13|%1|21|%2|25|%3|").arg(id, old, fresh);
    if (Rv7ConnectionMode() == cmDBMode || Rv7ConnectionMode() == cmAEMode)
        line += QStringLiteral("22|0|");
    // From here DoVerify ignores requests until a reply, a refusal or a loss clears the flag. The
    // new password waits in NewPassword, because Password may change only after the server has
    // accepted it.
    ChangingPassword = true;
    NewPassword = fresh;
    tolvLogMsg(QStringLiteral(">SSM ChangePassword : ") +
                   tolvMaskSecrets(QStringLiteral("password|13|%1|21|%2|25|%3|").arg(id, old, fresh)),
               tolvLogInfo);
    Send(line);
    return 1;
}

// Follows the steps of DoChangePassword, but leaves NewPassword alone, since the login password
// does not change. The tag74 value goes out with the line and into the busy response; a server
// answer brings its own tag 74.
int TRv7TestingSessionModel::DoChangeCashPassword(const QString &loginId, const QString &newPassword,
                                                  std::uint8_t, const QString &tag74, const QString &oldPassword)
{
    EnsureConnected();
    const QString id = SBC2DBC(loginId);
    const QString fresh = SBC2DBC(newPassword);
    const QString old = SBC2DBC(oldPassword);
    if (Verifying) {
        tolvLogMsg(">SSM ChangeCashPassword : Verifying Session, Return system busy", tolvLogInfo);
        // The kind, not the code, picks the channel: busy is 11 here too, while the server refuses
        // a cash change with 17.
        FireResponse(TResponceObject(TResponceObject::rkChangeCashPassword, false,
                                     Tr("Server is busy , please try later ."), 11, tag74));
        return 1;
    }
    QString line = QStringLiteral("cashpassword|13|%1|21|%2|25|%3|74|%4|").arg(id, old, fresh, tag74);
    if (Rv7ConnectionMode() == cmDBMode || Rv7ConnectionMode() == cmAEMode)
        line += QStringLiteral("22|0|");
    ChangingPassword = true;
    tolvLogMsg(QStringLiteral(">SSM ChangeCashPassword : ") +
                   tolvMaskSecrets(QStringLiteral("cashpassword|13|%1|21|%2|25|%3|").arg(id, old, fresh)),
               tolvLogInfo);
    Send(line);
    return 1;
}

int TRv7TestingSessionModel::DoVerify(const QString &sessionId)
{
    // The request is dropped without a notification, although 1 is returned. Testing this before
    // EnsureConnected means that a dropped request does not dial either.
    if (ChangingPassword) {
        tolvLogMsg(">SSM Verify : Changing Password, egnore this request", tolvLogInfo);
        return 1;
    }
    EnsureConnected();
    // ServerLoginID is the id from tag 13 of the login reply, which may differ from the LoginID
    // the user typed.
    const QString line = QStringLiteral("verify|0|%1|13|%2|").arg(sessionId, ServerLoginID);
    tolvLogMsg(QStringLiteral(">SSM Verify : ") + tolvMaskSecrets(line), tolvLogInfo);
    // Set before Send, so that an answer handled early clears the flag instead of being
    // overwritten by it, which would leave password changes busy.
    Verifying = true;
    Send(line);
    return 1;
}

// Unlike the other requests this one does not dial: without a live connection it returns -1 and
// sends nothing. LoggedIn and SessionID stay as they are.
int TRv7TestingSessionModel::DoLogout(const QString &sessionId)
{
    if (!m_client || !m_client->GetIsConnected())
        return -1;
    Send(QStringLiteral("logout|0|%1|").arg(sessionId));
    return 1;
}

// --- replies ---------------------------------------------------------------------

void TRv7TestingSessionModel::ProcessStockMessage(const QByteArray &rawLine)
{
    // A line without a bar has no command and is ignored. The command is compared in upper case,
    // so "session|" and "SESSION|" mean the same.
    const qsizetype bar = rawLine.indexOf('|');
    if (bar < 0)
        return;
    const QByteArray command = rawLine.left(bar).toUpper();
    TAttrObject reply;
    // A parse failure is logged but does not end the handling: the command comes from the raw
    // line, so a pending request can still be settled.
    try {
        reply.processCommand("image|" + rawLine);
    } catch (const std::exception &e) {
        tolvLogMsg(QStringLiteral("Invalid session reply: ") + QString::fromLocal8Bit(e.what()), tolvLogInfo);
    }
    const QString line = platform::ToUnicode(rawLine);

    if (command == "ERROR") {
        int code = 0;
        bool ok = false;
        // A tag 39 that is not a number becomes code 0, which ProcessErrorMessage reports as a
        // failed login.
        code = reply.getValue(39).toInt(&ok);
        ProcessErrorMessage(ok ? code : 0, reply.getValue(25), reply.getValue(74));
        return;
    }

    std::unique_ptr<TResponceObject> response;
    // LoggedIn decides what a SESSION reply means: while it is false the reply answers a login,
    // afterwards a verify.
    if (command == "SESSION" && !LoggedIn) {
        bool ok = true;
        const bool instanceLogin = InstanceLogin();
        // An instance login normally takes two rounds. The first reply only yields InstanceID: the
        // instance channel fires, LoggedIn stays false and no login result is announced. With the
        // id known, CreateSocket can direct a later login to that instance's own server, and its
        // reply skips this block. A filled tag 78 together with the MULTIINSTANE entitlement lets
        // the login go on in the first round.
        if (instanceLogin && InstanceID.isEmpty()) {
            ok = false;
            const QString list = reply.getValue(78);
            if (!list.isEmpty()) {
                ProcessEntitle(reply);
                InstanceID = reply.getValue(77);
                if (CheckEntitlement(QStringLiteral("MULTIINSTANE"))) {
                    InstanceList = list;
                    ok = true;
                }
                // The entitlements were loaded only for the check above; an accepted login reads
                // the same tags again below.
                ClearEntitlement();
            } else {
                InstanceID = reply.getValue(77);
            }
            // Without an id the login fails, unless the list was accepted: then ok is set and the
            // result below replaces this one.
            if (!InstanceID.isEmpty())
                Notifier().Fire(kSessionInstanceLoginChannel, static_cast<TRv7BaseSessionModel *>(this));
            else
                response = std::make_unique<TResponceObject>(TResponceObject::rkLogin, false, Tr("No InstanceID"), 0);
        }
        if (ok) {
            LoggedIn = true;
            SessionID = reply.getValue(0);
            ShortSessionID = SessionID.left(20);
            ServerLoginID = reply.getValue(13);
            SupportUploadArg1 = reply.getValue(3315);
            SupportUploadArg2 = reply.getValue(3316);
            if (!instanceLogin)
                InstanceID = reply.getValue(77);
            // Tag 22 must fit the login type: "1" passes only for type 2, "0" only for the other
            // types, and any other value passes for all. A type 1 login that gets "1" back is
            // rejected with code 10.
            const QString mode = reply.getValue(22);
            QString rejection;
            if (mode == QLatin1String("1") && LoginType != 2)
                rejection = Tr("Account cannot login in this mode");
            else if (mode == QLatin1String("0") && LoginType == 2)
                rejection = Tr("User cannot login in this mode");
            // The session fields were filled before the check, so a rejection empties them again,
            // or the model would look logged in. An instance login keeps its InstanceID, so the
            // next attempt skips the first round.
            if (!rejection.isEmpty()) {
                LoggedIn = false;
                SessionID.clear();
                ShortSessionID.clear();
                ServerLoginID.clear();
                if (!instanceLogin)
                    InstanceID.clear();
                tolvLogMsg(rejection, tolvLogError);
                response = std::make_unique<TResponceObject>(TResponceObject::rkLogin, false, rejection, 10);
            } else {
                response = std::make_unique<TResponceObject>(TResponceObject::rkLogin, true, line, 0);
                ProcessEntitle(reply);
            }
            ChangingPassword = false;
        }
    } else if (command == "SESSION") {
        Verifying = false;
        response = std::make_unique<TResponceObject>(TResponceObject::rkVerify, true, line, 0);
    } else if (command == "PASSWORD") {
        // The new password becomes the current one when error 12 had marked the old one as
        // expired, or when the IsNewSSM setting begins with Y or y. Otherwise Password keeps its
        // value.
        if (PasswordExpired) {
            Password = NewPassword;
            PasswordExpired = false;
        } else {
            const QString isNew = Setting(QStringLiteral("CLIENT APP"), QStringLiteral("IsNewSSM"));
            if (!isNew.isEmpty() && (isNew.at(0) == u'Y' || isNew.at(0) == u'y'))
                Password = NewPassword;
        }
        // The request that was pending is answered.
        ChangingPassword = false;
        response = std::make_unique<TResponceObject>(TResponceObject::rkChangePassword, true, line, 0);
    } else if (command == "CHECKPWD") {
        response = std::make_unique<TResponceObject>(TResponceObject::rkCheckPassword, true, line, 0);
    } else if (command == "CASHPASSWORD") {
        ChangingPassword = false;
        response = std::make_unique<TResponceObject>(TResponceObject::rkChangeCashPassword, true, line, 0,
                                                     reply.getValue(74));
    }

    if (command == "PASSWORD")
        tolvLogMsg("SSM *** - Change password successfully", tolvLogInfo);
    else
        tolvLogMsg(tolvMaskSecrets(line), tolvLogInfo);
    // Empty for an unknown command, and for a first-round instance reply, which was announced on
    // its own channel.
    if (response)
        FireResponse(*response);
}

void TRv7TestingSessionModel::ProcessEntitle(const TAttrObject &reply)
{
    // Tags are read upward from 200 to the first empty one: with 200, 201 and 203 filled, only 200
    // and 201 are added. Keys are in upper case, while the record keeps the name as received.
    for (int tag = 200;; ++tag) {
        const QString name = reply.getValue(tag);
        if (name.isEmpty())
            break;
        Entitlements.Add(name.toUpper(), std::make_unique<TCustomRecord>(name));
    }
}

void TRv7TestingSessionModel::ProcessErrorMessage(int code, const QString &text, const QString &extra)
{
    // A failed login is the starting point, so a code without a case of its own, 0 included, goes
    // to the login channel.
    TResponceObject response(TResponceObject::rkLogin, false, text, code);
    switch (code) {
    case 11:
        response.Kind = TResponceObject::rkChangePassword;
        // The change was refused: verification may run again.
        ChangingPassword = false;
        break;
    case 12:
        // The kind stays rkLogin, so the login fails; the mark makes the next PASSWORD reply adopt
        // NewPassword.
        PasswordExpired = true;
        break;
    case 14:
        response.Kind = TResponceObject::rkCheckPassword;
        break;
    case 17:
        response.Kind = TResponceObject::rkChangeCashPassword;
        response.Extra = extra;
        ChangingPassword = false;
        break;
    case 20:
        response.Kind = TResponceObject::rkVerify;
        Verifying = false;
        break;
    case 40:
        // FireResponse has no channel for this kind, so the error, like code 14, ends in the log.
        response.Kind = TResponceObject::rkError40;
        break;
    default:
        break;
    }
    tolvLogMsg(QStringLiteral("Error : ") + text, tolvLogInfo);
    FireResponse(response);
}

// Listeners get a pointer to an object that lives only as long as the caller's scope, so they must
// copy what they want to keep.
void TRv7TestingSessionModel::FireResponse(const TResponceObject &response)
{
    switch (response.Kind) {
    case TResponceObject::rkLogin:
        Notifier().Fire(kSessionLoginChannel, &response);
        break;
    case TResponceObject::rkChangePassword:
        Notifier().Fire(kSessionChangePasswordChannel, &response);
        break;
    case TResponceObject::rkVerify:
        Notifier().Fire(kSessionVerifyChannel, &response);
        break;
    case TResponceObject::rkChangeCashPassword:
        Notifier().Fire(kSessionChangeCashPasswordChannel, &response);
        break;
    default:
        break; // kinds 1 and 4 have no channel
    }
}

void TRv7TestingSessionModel::ProcessSocketStatus(bool connected)
{
    // A connection that comes up needs nothing here; in particular, a reconnect does not log in
    // again by itself.
    if (connected)
        return;
    // A request in flight on the lost connection is never answered: the
    // busy flags must not block the next one for ever.
    Verifying = false;
    ChangingPassword = false;
    const TResponceObject response(TResponceObject::rkConnectionLost, false, Tr("Can not connect to Server !"), -1);
    // Announced after the flags are cleared, so a listener that reacts with a new request is not
    // refused because of the old one.
    OnSocketStatus(response);
}
