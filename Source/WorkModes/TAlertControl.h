#pragma once
// The system alert control: what the servers push about the desk becomes
// alerts. Order and sub-order errors become records fired to the plain
// callbacks (the alerter registers there, kind 1) and MFTS errors to the
// "MFTSERROR" channel (kind 2); broadcasts and announcements addressed to
// this login, account risk warnings, hedge/client position warnings and
// "Order Placed" confirmations appear in the sliding message window.
//
// This class serves DB-Mode over each instance's order data feed
// ("ORDDDS"); TiAlertControl serves i-Mode and AE-Mode over the trading
// server. The main window makes one, installs it with SetInstance and
// releases it with its other models.
//
// Texts from the servers are shown as plain text. Nothing here opens a box
// inside a line handler: error boxes go to the alerter (OnErrorBox), which
// opens them after the handler returns. Main thread only.
#include "Source/Core/Events/TChangeNotifier.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class TAccount;
class TAttrObject;
class TPositionDataClass;
class TsubItem;
class TsubList;
class TsubMgr;
class TtolvOrder;

class TAlertControl : public QObject, public TChangeNotifier
{
public:
    static inline const QString MFTSErrorChannel{QStringLiteral("MFTSERROR")};

    static TAlertControl *GetInstance();
    static void SetInstance(TAlertControl *control);

    TAlertControl();
    ~TAlertControl() override;

    // Errors then broadcasts.
    void SubscribeUpdate();
    void RegisterMFTSError(void *custom, TChangeNotifyEvent handler, const QObject *guard = nullptr);
    void FireMFTSError(void *record) { FireChannelizedEvent(MFTSErrorChannel, record); }
    // True when the id was not listed yet (and now is).
    bool AddPromtOrderID(const QString &popupId);
    const QStringList &PromptOrderIDs() const { return m_promptOrderIDs; }

    virtual void SubscribeBroadCastMsgReply();
    virtual void OnReceiveRiskAccount(void *account, void *custom);
    virtual void SubscribeError();
    virtual void OnReceiveError(TsubItem *item);
    virtual void OnExchangeListReceived(TsubList *list);
    virtual void SubscribeBroadCastMsg();
    virtual void OnReceiveBroadCastMsg(TsubItem *item);
    virtual void OnReceiveBroadCastMsgReply(TsubItem *item);
    virtual void OnReceiveAnnouncementMsg(TsubItem *item);
    // The hedge account's and the client account's positions in one symbol.
    void PositionUpdate(const QString &symbol, double hedgeLong, double hedgeShort, double clientLong,
                        double clientShort);
    void ReceiveOrder(const TtolvOrder *order);
    void UpdateEntryPreference();
    void UpdateAcctPreference();

    // Where error boxes go (the alerter's queue); unset: a queued box.
    std::function<void(const QString &text)> OnErrorBox;
    // Where the trading server's general errors go that the control has no
    // text for (a code that is not a number, or one the trading server's
    // table does not know): the work mode's alerter, which looks further.
    // Unset: the control shows the message's own text.
    std::function<void(const TAttrObject &message)> OnGeneralMessage;

    // --- the rules, for the handlers and their tests
    // Comma list membership: "U1" is not in "U10".
    static bool ListContains(const QString &commaList, const QString &value);
    // Whether a broadcast to accounts (10) and users (13) reaches the login.
    // accountUser: the user id of the login's account record, empty when
    // the account model has none.
    static bool BroadcastIsFor(bool iMode, const QString &accounts, const QString &users, const QString &login,
                               const QString &accountUser);
    // Whether an announcement reaches the login. code: the user profile's
    // member (or branch) code.
    static bool AnnouncementIsFor(bool iMode, const QString &accounts, const QString &users, const QString &login,
                                  const QString &accountUser, const QString &code);
    // Attribute 25 of an announcement as shown, with its header.
    static QString AnnouncementText(const QByteArray &raw);
    static QString RiskText(double warningLevel, double riskRatio);
    // Empty when neither side exceeds the other.
    static QString PositionRiskText(const QString &symbol, double hedgeLong, double hedgeShort, double clientLong,
                                    double clientShort);
    static QString OrderPlacedText(const QString &number);
    // Empty for the codes never shown (110, 130, -2).
    static QString GeneralErrorText(const QString &code, const QString &text);

    bool ReplySubscribed = false;
    bool RiskNormal = true;
    bool AccountRiskAlert = false;
    bool PromtOrderPlaced = false;
    bool ErrorAlertOn = true;
    QString UserID;

protected:
    // The order data feeds of the instances the subscriptions cover.
    QList<TsubMgr *> FeedManagers() const;
    TsubMgr *LoginFeedManager() const;
    static QString LoginId();
    static bool IsIMode();
    void ShowText(const QString &text);
    // Runs show now, or, while the screen lock hides the desk, once the desk
    // is back, in the order the texts came (late is then true).
    void WhenSeen(std::function<void(bool late)> show);
    void ShowErrorBox(const QString &text);
    void FireRecordOf(TsubItem *item, bool exchangeOrder);

    QStringList m_promptOrderIDs;
    TsubList *m_exchangeList = nullptr;
};
