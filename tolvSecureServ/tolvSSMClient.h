#pragma once
// Client of the session manager: logs in, checks passwords, verifies and
// logs out, either waiting for the answer (a local event loop on the main
// thread, bounded by a time-out) or asynchronously with a handler.
#include "tolvSecureServ/tolvCustomClient.h"

#include <QHash>

#include <deque>

class tolvNestedWait;

enum TSSMMsgType { ssmLogin, ssmVerify, ssmLogout, ssmSession, ssmError, ssmDisconnect, ssmUndefined, ssmCheckpwd };
enum TSSMUserType { ssmUser, ssmCustomer };

class tolvSSMClient;

using TSSMVerifiedEvent = std::function<void(bool IsSuccess, const QString &usercode, const QString &sessionid,
                                             const QString &entitlement, void *custom)>;
using TSSMDisconnectEvent =
    tolvEvent<tolvSSMClient *, TSSMMsgType, const QString &, const QString &>;

// One request waiting for its answer.
struct TSSMResponseRecord {
    TSSMMsgType MsgType = ssmUndefined; // expected, then received
    QString User;
    QString Session;
    QString Text; // entitlement or error text
    int UserType = 0;
    void *Custom = nullptr;
    int Count = 0; // pending asynchronous requests
    TSSMVerifiedEvent Handler;
    QByteArray RawLine;
    bool Answered = false;
    // Given up by its waiter: a late answer skips it.
    bool TimedOut = false;
    tolvNestedWait *Waiter = nullptr; // while its requester waits
};

class tolvSSMClient : public tolvCustomClient
{
    Q_OBJECT
public:
    tolvSSMClient(QObject *owner, const QString &sectionName);
    tolvSSMClient(QObject *owner, int port, const QString &host);
    ~tolvSSMClient() override;

    QString ErrorText;
    bool TimedOut = false;
    int UserType = 0;
    QByteArray LastLine;
    bool Connected = false;
    TSSMDisconnectEvent OnDisconnect;

    // Each waits at most timeoutMs for the answer (user input waits too);
    // false with ErrorText set on an error answer, a time-out ("Request time
    // out") or while not connected ("Socket Error"). A handler run meanwhile
    // may destroy the client: the request then returns false without
    // touching it.
    virtual bool login(const QString &user, const QString &password, int timeoutMs, QString &value157,
                       QString &session, QString &value199, const QString &text99, const QString &text110);
    virtual bool CheckPassword(TSSMUserType userType, const QString &user, int timeoutMs, QString &value157,
                               QString &session, QString &value199, const QString &password);
    virtual bool verify(QString &user, QString &session, const QString &text, int timeoutMs, QString &entitlement);
    // Sends the verification and returns at once; handler gets the answer.
    virtual bool asyncVerify(const QString &user, const QString &session, const QString &text,
                             TSSMVerifiedEvent handler, void *custom);
    virtual bool logout(const QString &user, const QString &session, int timeoutMs);

    // Drops every asynchronous request made with that custom value, so that
    // its handler is never called (for owners that go away first).
    void CancelAsyncRequests(void *custom);

    void OnServerMessage(QObject *sender, const QByteArray &line) override;
    void AssignConnectEvent(const tolvConnectEvent &event) override;

    static QString CutHost(const QString &user);
    // Attributes 200, 201, ... of the line (after its command word), each
    // followed by "|", up to the first one missing.
    static QString ExtractEntitlement(const QByteArray &line);

    int PendingRequests() const { return int(m_requests.size()); }
    int PendingAsyncRequests() const { return int(m_asyncRequests.size()); }

private:
    using Record = std::shared_ptr<TSSMResponseRecord>;
    void Init();
    Record Request(TSSMMsgType expected, const QString &user, const QByteArray &line);
    // Waits for the record; true when it was answered with the expected type.
    bool Wait(const Record &record, TSSMMsgType expected, int timeoutMs);

    std::deque<Record> m_requests;
    QHash<QString, Record> m_asyncRequests;
    tolvConnectEvent m_userConnect;
};
