#pragma once
// Subscriber of a data-distribution server: delivers each image, update or
// error of a subscribed key to the handlers registered for it, keeps the
// last image (per row for lists) so that a later subscriber of the same key
// gets it at once, and asks for group pages one after the other.
#include "tolvSecureServ/TTOLVMessage.h"
#include "tolvSecureServ/tolvCustomClient.h"

#include <QHash>

#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

enum TDDSResponseType { ddsImage, ddsUpdate, ddsError, ddsClose, ddsVerified, ddsUndefined };
enum TDDSModeType { ddsImageMode, ddsUpdateMode, ddsGroupMode };

// A set of TDDSModeType.
class TDDSModeTypes
{
public:
    TDDSModeTypes() = default;
    TDDSModeTypes(std::initializer_list<TDDSModeType> modes)
    {
        for (TDDSModeType m : modes)
            m_bits |= 1u << m;
    }
    bool contains(TDDSModeType m) const { return m_bits & (1u << m); }
    bool isEmpty() const { return m_bits == 0; }

private:
    unsigned m_bits = 0;
};

class tolvDDSClient;

// (rType, the message received or replayed, the subscriber's custom data)
using TDDSMsgHandler = std::function<void(TDDSResponseType rType, const TTOLVMessage &tolvMsg, void *CustomData)>;
using TDDSVerifyEvent = tolvEvent<TDDSResponseType, int>;
using TDDSverifyEventEx = tolvEvent<tolvDDSClient *, TDDSResponseType, int>;

struct TSubscriptionRecord {
    TDDSModeTypes Modes;
    TDDSMsgHandler Handler;
    void *CustomData = nullptr;
};

// The subscribers of one key and its cached data.
class TSubscriptionList
{
public:
    explicit TSubscriptionList(const QString &key);

    QString Key;
    // The last image of a single subscription.
    TTOLVMessage Message{QStringLiteral("|")};
    // The last image per row number of a list subscription.
    std::map<int, TTOLVMessage> RowMessages;
    bool Closed = false;
    bool UpdatesWanted = false;
    std::vector<std::shared_ptr<TSubscriptionRecord>> Records;
};

class tolvDDSClient : public tolvCustomClient
{
    Q_OBJECT
public:
    tolvDDSClient(QObject *owner, const QString &prefix, const QString &sectionName);
    tolvDDSClient(QObject *owner, const QString &prefix, int port, const QString &host);
    ~tolvDDSClient() override;

    const QString &Prefix() const { return m_prefix; }
    // Decimal text of a random number below 10000, drawn at creation: keeps
    // the subscription names of several clients of one program apart.
    const QString &InstanceId() const { return m_instanceId; }

    TDDSVerifyEvent OnVerify;
    TDDSverifyEventEx OnVerifyEx;

    // Attaches the connection to a session: "session|0|<session>|13|<user>|".
    void Verify(const QString &user, const QString &session);
    // Handlers are identified by their custom data: Unsubscribe with it
    // before the handler's owner goes away.
    void SubscribeSymbol(const QString &key, TDDSModeTypes modes, void *customData, TDDSMsgHandler handler);
    void SubscribeList(const QString &key, TDDSModeTypes modes, void *customData, TDDSMsgHandler handler);
    // Removes the key's records of that custom data (all with nullptr).
    void Unsubscribe(const QString &key, void *customData = nullptr);
    void UnsubscribeAll(void *customData = nullptr);
    // Forgets every subscription and its cached data.
    void ClearBuffer();
    // The user's connect event; on a loss the subscriptions are forgotten
    // first.
    void AssignConnectEvent(const tolvConnectEvent &event) override;

    void OnServerMessage(QObject *sender, const QByteArray &line) override;

    // The subscription of a key (nullptr when none).
    const TSubscriptionList *Subscription(const QString &key) const;
    int SubscriptionCount() const { return int(m_order.size()); }

private:
    void Init();
    void Subscribe(const QByteArray &command, const QString &key, void *customData, TDDSMsgHandler handler,
                   TDDSModeTypes modes);
    void OnConnectHandler(QObject *sender, bool connected);
    QByteArray Name(const QString &key) const;
    std::shared_ptr<TSubscriptionList> Find(const QString &key) const;
    void Remove(const QString &key);
    // Sends the close line and marks the list closed when no records remain.
    void CloseWhenEmpty(TSubscriptionList &list, bool connected);

    QString m_prefix;
    QString m_instanceId;
    tolvConnectEvent m_onConnectUser;
    // In subscription order: resubscribing after a reconnect keeps it.
    std::vector<std::shared_ptr<TSubscriptionList>> m_order;
    QHash<QString, std::shared_ptr<TSubscriptionList>> m_index;
};
