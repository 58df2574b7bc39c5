#pragma once
// The user's session with the session server: the login id, session id,
// password, login type, instance ids and entitlement set, and the named
// channels on which each request's outcome is announced. One model serves
// the whole run: the login window installs it with SetInstance; everyone
// else reaches it through GetInstance.
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Links/TResponceObject.h"
#include "tolvlib/tolvEvent.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>

// The session's channels.
inline const TNotifyChannel<const TResponceObject *> kSessionLoginChannel{QStringLiteral("Login")};
inline const TNotifyChannel<const TResponceObject *> kSessionVerifyChannel{QStringLiteral("Verify")};
inline const TNotifyChannel<const TResponceObject *> kSessionChangePasswordChannel{QStringLiteral("ChangePassword")};
inline const TNotifyChannel<const TResponceObject *> kSessionChangeCashPasswordChannel{
    QStringLiteral("ChannelID_ChangeCashPassword")};
class TRv7BaseSessionModel;
inline const TNotifyChannel<TRv7BaseSessionModel *> kSessionInstanceLoginChannel{QStringLiteral("InstanceLogin")};

// User ids and passwords typed with full-width characters become ASCII
// before they are sent: full-width ASCII (A3 xx in the GB code page) loses
// its lead byte, an ideographic space becomes three spaces, other
// double-byte characters stay whole.
QByteArray SBC2DBC(const QByteArray &gbText);
QString SBC2DBC(const QString &text);

// Why a typed user id or password cannot go onto a session line as it stands
// (a "|", a CR or LF, which would add fields or lines, or a character that
// the full-width conversion or the line's code page cannot carry, which
// would go out as another one); empty when it can. Give the text as the
// sender takes it (trimmed where it trims), before SBC2DBC.
QString TypedWireTextProblem(const QString &text);

// The base of the program's models (no state of its own).
class TRv7BaseModel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};

class TRv7BaseSessionModel : public TRv7BaseModel
{
    Q_OBJECT
public:
    static constexpr int DefaultVerifyInterval = 300000;

    // The process-wide model: made on first request as model kind 0 of the
    // model registry when none is installed.
    static TRv7BaseSessionModel *GetInstance();
    // Replaces the process-wide model (the caller keeps ownership; null
    // uninstalls).
    static void SetInstance(TRv7BaseSessionModel *model);

    explicit TRv7BaseSessionModel(QObject *parent = nullptr);
    ~TRv7BaseSessionModel() override;

    virtual QString GetPassword() const { return Password; }
    virtual std::uint8_t GetLoginType() const { return LoginType; }
    virtual QString GetLoginID() const { return LoginID; }
    virtual QString GetSessionID() const { return SessionID; }

    // Requests; 1 when handed to the connection (or answered as busy).
    int Login(const QString &userId, const QString &password, std::uint8_t loginType, const QString &version,
              const QString &applicationId, const QString &ignored1 = QString(), const QString &ignored2 = QString());
    int reLogin(const QString &userId, const QString &password, std::uint8_t loginType, const QString &version,
                const QString &applicationId, const QString &ignored1 = QString(), const QString &ignored2 = QString());
    int ChangePassword(const QString &loginId, const QString &newPassword, std::uint8_t loginType,
                       const QString &ignored, const QString &oldPassword);
    int ChangeCashPassword(const QString &loginId, const QString &newPassword, std::uint8_t loginType,
                           const QString &tag74, const QString &oldPassword);
    // -1 when there is no connected session-server connection.
    int Logout(const QString &sessionId);

    bool CheckEntitlement(const QString &name) const;
    void ClearEntitlement();
    const TCustomRecordTable &GetEntitlements() const { return Entitlements; }
    // Keys are the names upper-cased; each record's Id is the name as sent.
    TCustomRecordTable &EntitlementTable() { return Entitlements; }
    bool IsHighTouchSales() const { return false; }
    bool IsHighTouchTrader() const { return false; }
    bool IsHighTouchSupervisor() const { return false; }

    // Re-verifies every `minutes` minutes from now on.
    void SetVerifyInterval(int minutes);
    void OnVerifyTimer();
    QTimer *VerifyTimer() const { return m_verifyTimer; }

    // Listeners of the session's channels (custom value = the owner).
    void RegisterChannelizeCallback(const QString &channel, void *custom, TChangeNotifyEvent callback);
    void RemoveChannelizeCallback(const QString &channel, void *custom);
    TChangeNotifier &Notifier() { return m_notifier; }

    virtual void DisConnectServer() {}

    // The operator code the settings give for a work mode: "IRVOverrideOP"
    // (default "I") in i-Mode and AE-Mode, "RVOverrideOP" (default "D") in
    // DB-Mode; an empty value takes the default.
    static QString OperatorCodeSetting(int connectionMode);
    // OperatorCode := the setting of the running work mode. The main window
    // calls it once it has read its settings.
    void LoadOperatorCode();

    // Called when the session-server connection is lost or cannot be made.
    tolvEvent<const TResponceObject &> OnSocketStatus;

    bool LoggedIn = false;
    bool PasswordExpired = false;
    QString LoginID;
    QString ServerLoginID;
    std::uint8_t LoginType = 0;
    QString SessionID;
    QString ShortSessionID;
    QString Password;
    QString NewPassword;
    int VerifyInterval = DefaultVerifyInterval;
    QString InstanceID;
    QString InstanceList;
    QString SupportUploadArg1;
    QString SupportUploadArg2;
    // Every order this session places or changes carries it as tag 400;
    // the i-Mode alerter takes an order whose tag 400 equals it for one of
    // this session's. "D" until the main window sets it.
    QString OperatorCode = QStringLiteral("D");
    // Where this session's orders come from, as the main window stamps them;
    // the i-Mode alerter shows an order's error text only when the order
    // carries the same origin. Empty until set.
    QString Origin;

protected:
    virtual int DoLogin(const QString &userId, const QString &password, std::uint8_t loginType,
                        const QString &version, const QString &applicationId) = 0;
    virtual int DoReLogin(const QString &userId, const QString &password, std::uint8_t loginType,
                          const QString &version, const QString &applicationId) = 0;
    virtual int DoChangePassword(const QString &loginId, const QString &newPassword, std::uint8_t loginType,
                                 const QString &oldPassword) = 0;
    virtual int DoChangeCashPassword(const QString &loginId, const QString &newPassword, std::uint8_t loginType,
                                     const QString &tag74, const QString &oldPassword) = 0;
    virtual int DoVerify(const QString &sessionId) = 0;
    virtual int DoLogout(const QString &sessionId) = 0;

    TCustomRecordTable Entitlements; // keys upper-cased: names compare without case

private:
    TChangeNotifier m_notifier;
    QTimer *m_verifyTimer = nullptr; // child
};
