#pragma once
// The user's own alerts: price alerts on a symbol's bid or ask, risk alerts
// on an account's risk values, position and order alerts on an account's
// (or the user's member accounts') positions and new orders.
//
// The model keeps the alert definitions, subscribes what each running alert
// needs (price items per symbol, accounts in the shared selection list 10,
// both counted so that many alerts share one subscription), evaluates the
// running alerts whenever that data changes, and records every firing as a
// trigger record, announced on its channels and handed to OnTrigger.
//
// A condition fires when it becomes true (value - threshold > -1e-6 for
// "above or equal"), and again only after it has been false: its edge bit
// in AlertState remembers that it holds. An alert outside its daily window
// is not evaluated; every 5 seconds the model looks which alerts entered or
// left their window.
//
// In the "QTX" edition ("CustomView") the model reads the user's alert
// file at its first GetInstance and follows the account, portfolio and
// order models; the other editions do neither. Main thread only.
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Orders/TOrderStoreChange.h"
#include "Source/WorkModes/TPriceAlertObj.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class TAccount;
class TAccountModel;
class TPortfolioClass;
class TPortfolioList;
class TTOLVOrderBaseList;
class TsubItem;
class TsubMgr;

class TRV7PriceAlertModel : public QObject
{
public:
    static inline const TNotifyChannel<TPriceAlertObj *> AlertAddChannel{QStringLiteral("CID_ALERTADD")};
    static inline const TNotifyChannel<TPriceAlertObj *> AlertChangeChannel{QStringLiteral("CID_ALERTCHANGE")};
    // Fired before the alert is freed.
    static inline const TNotifyChannel<TPriceAlertObj *> AlertDelChannel{QStringLiteral("CID_ALERTDEL")};
    static inline const TNotifyChannel<TPriceAlertObj *> AlertTriggerChannel{QStringLiteral("CID_ALERTTRIGGER")};
    static inline const TNotifyChannel<TTriggerRecord *> TriggerRecordChannel{QStringLiteral("CID_TRIGGERRECORD")};
    static constexpr int kAccountListKey = 10;
    static constexpr int kExpiryInterval = 5000;

    // The current time of day (a fraction of a day).
    using TClock = std::function<double()>;

    // Created on the first call, for the edition the application profile
    // names; in the "QTX" edition it then reads the user's alert file.
    static TRV7PriceAlertModel *GetInstance();
    // The model made by GetInstance, or nullptr; no model is made.
    static TRV7PriceAlertModel *Existing();
    // Frees the model made by GetInstance (before the models it follows go).
    static void FreeInstance();

    // qtxEdition: follow the installed account model, portfolio list and
    // order list (those installed now). fileName: the alert file, by default
    // the logged-in user's. clock: by default the machine's time of day.
    explicit TRV7PriceAlertModel(bool qtxEdition, QString fileName = QString(), TClock clock = {});
    ~TRV7PriceAlertModel() override;

    bool QTXEdition() const { return m_qtx; }
    // "<documents>/<user>_RV7Alert.alt".
    static QString DefaultFileName();
    QString FileName() const;

    int GenSeqNo() { return ++m_alertSeq; }
    int GetTriggerSeqNo() { return ++m_triggerSeq; }

    // The alerts in list order, owned here.
    int AlertCount() const { return int(m_alerts.size()); }
    TPriceAlertObj *AlertAt(int index) const { return m_alerts.at(size_t(index))->alert.get(); }
    TPriceAlertObj *GetRecordByID(const QString &id) const;

    // Adds a copy of the alert (running or stopped as the copy says) under a
    // fresh id, returned in id. False for no alert.
    bool HandleAddAlert(const TPriceAlertObj *alert, QString &id);
    // Replaces the stored alert of the same Id by a copy of this one.
    void HandleChgAlert(const TPriceAlertObj &alert);
    // Stops (when running), announces and frees the stored alerts of these ids.
    void HandleDeleteAlert(const TPriceAlertObj &alert);
    void HandleDeleteAlert(const std::vector<const TPriceAlertObj *> &alerts);
    void HandleRunAlert(const TPriceAlertObj &alert);
    void HandleRunAllAlert();
    void HandleStopAlert(const TPriceAlertObj &alert);
    void HandleStopAllAlert();

    void CheckAlert(TPriceAlertObj *alert);
    void CheckExpired();
    bool IsInDuration(const TPriceAlertObj &alert) const;

    // Data callbacks.
    void SymbolUpdate(TsubItem *item);
    void AccountUpdate(void *account, void *custom);
    void PortfolioUpdate(void *portfolio, void *custom);
    void OrderUpdate(const TOrderStoreChange &change);

    void LoadDataFromFile();
    void SaveDataToFile();
    bool FileLoaded() const { return m_fileLoaded; }

    void RegisterChannelizedCallback(const QString &channel, void *owner, TChangeNotifyEvent handler,
                                     const QObject *guard = nullptr);
    void RemoveChannelizedCallback(const QString &channel, const void *owner);
    TChangeNotifier &Notifier() { return m_notifier; }

    // Set by the alert engine: called with every new trigger record.
    std::function<void(TTriggerRecord *)> OnTrigger;

    // The firings so far, oldest first, owned here.
    int TriggerCount() const { return int(m_triggers.size()); }
    TTriggerRecord *TriggerAt(int index) const { return m_triggers.at(size_t(index)).get(); }
    // The counted subscriptions; nullptr for a key never subscribed.
    const TSubscribeObj *PriceSubscription(const QString &symbol) const;
    const TSubscribeObj *AccountSubscription(const QString &account) const;
    QTimer &ExpiryTimer() { return m_timer; }

private:
    struct Entry {
        std::unique_ptr<TPriceAlertObj> alert;
        // What the alert holds a count of while it runs: its symbol, or
        // the accounts it watches. Empty while it holds none.
        QStringList counted;
        bool countedPrice = false;
        // The counted accounts are held in the shared account list too.
        bool countedListed = false;
    };
    // A running price alert as its symbol's lines see it: what the test of
    // a line reads, side by side with the others of the symbol, so that a
    // line that reaches nothing never touches the alerts themselves. The
    // price edge bits live here while the alert runs; every change is
    // copied to the alert's AlertState.
    struct RunningPrice {
        TPriceAlertObj *alert = nullptr;
        double above = 0, below = 0;
        std::uint8_t side = 0; // 1 bid, 2 ask, 0 watches nothing
        bool checkAbove = false, checkBelow = false;
        bool windowed = false; // the alert has a daily window
        std::uint8_t bits = 0;
    };
    struct PriceSub {
        TSubscribeObj sub;
        // The running price alerts of the symbol, in list order.
        std::vector<RunningPrice> running;
        unsigned version = 0;
        // An alert started since the last line: the next line evaluates all.
        bool joined = false;
        QPointer<TsubMgr> manager;
    };
    struct AccountSub {
        TSubscribeObj sub;
        // The counting alerts that want the account's data (risk alerts,
        // position alerts with position conditions): while any does, the
        // account holds an entry in the shared account list.
        std::int32_t listHolders = 0;
    };

    Entry *Find(const QString &id) const;
    Entry *EntryOf(const TPriceAlertObj *alert) const;
    TPriceAlertObj *Store(std::unique_ptr<TPriceAlertObj> alert);
    void Subscribe(Entry &entry);
    void ProcessPriceAlert(Entry &entry);
    void ProcessAccountAlert(Entry &entry, const QStringList &accounts, bool listIt, bool evaluate);
    void Uncount(Entry &entry);
    void RemovePriceCallback(PriceSub &sub);
    void DeleteEntry(Entry *entry);
    void EvaluateSymbol(PriceSub &sub, TsubItem *item);
    void CheckPrice(TPriceAlertObj &alert, const TsubItem &item);
    void CheckPrice(TPriceAlertObj &alert, double price);
    void CheckPrice(RunningPrice &running, double price);
    bool IsInDuration(double begin, double end) const;
    // After the alert's price bits changed outside a line's test.
    void SyncPriceBits(const TPriceAlertObj &alert);
    void CheckRisk(TPriceAlertObj &alert);
    void CheckPosition(TPriceAlertObj &alert);
    void Fire(TPriceAlertObj &alert, TTriggerRecord *record);
    QStringList MemberAccounts() const;
    QStringList WatchedAccounts(const TPriceAlertObj &alert) const;
    // Frees alerts deleted while an evaluation ran, once none runs.
    class Evaluating;
    friend class Evaluating;

    bool m_qtx;
    QString m_fileName;
    TClock m_clock;
    TChangeNotifier m_notifier;
    std::vector<std::unique_ptr<Entry>> m_alerts;
    QHash<QString, Entry *> m_byId;
    QHash<QString, std::shared_ptr<PriceSub>> m_prices;
    QHash<QString, std::shared_ptr<AccountSub>> m_accounts;
    std::vector<std::unique_ptr<TTriggerRecord>> m_triggers;
    QSet<QString> m_alertedOrders;
    std::vector<std::unique_ptr<Entry>> m_deleted;
    int m_evaluating = 0;
    int m_alertSeq = 0;
    int m_triggerSeq = 0;
    std::uint64_t m_listOrder = 0;
    bool m_fileLoaded = false;
    // The file on disk holds what the model holds (read or written by it).
    bool m_fileOwned = false;
    // The file was read only in part: keep it before the next save.
    bool m_fileDamaged = false;
    TAccountModel *m_accountModel = nullptr;
    TPortfolioList *m_portfolios = nullptr;
    TTOLVOrderBaseList *m_orders = nullptr;
    QTimer m_timer;
};
