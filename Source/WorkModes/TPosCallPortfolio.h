#pragma once
// Position calls: the positions of one account (account mode), or every
// account's position in one product over the users the login may see
// (symbol mode), with current and beginning-of-day long and short
// quantities. Each listed position follows its product's price item and the
// ratio of the product's currency, and tells its list's owner whenever one
// of them changes. A view shows one mode at a time: asking for an account
// empties the symbol-mode list, asking for a symbol the account-mode list.
//
// The DB-Mode and AE-Mode portfolios load the lists; this base keeps them
// and announces them on "CID_POSCALLBYSYMUPDATE" and
// "CID_POSCALLBYACCTUPDATE". Main thread only.
#include "Source/Core/Events/TChangeNotifier.h"
#include "tolvlib/tolvEvent.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TCurrencyData;
class TCurrencyProcessor;
class TsubItem;
class TsubMgr;

class TPositionCallData
{
public:
    // Called with the object whenever its price or ratio changed.
    using OwnerEvent = std::function<void(TPositionCallData &)>;

    explicit TPositionCallData(OwnerEvent owner);
    // Takes back the price callback and the ratio registration.
    ~TPositionCallData();
    TPositionCallData(const TPositionCallData &) = delete;
    TPositionCallData &operator=(const TPositionCallData &) = delete;

    // Stores the symbol and follows its item of the subscription manager
    // made last (none: the object shows only its quantities).
    void setSymbol(const QString &symbol);
    // The item's values, read when it holds its image.
    void PriceUpdate(TsubItem *item);
    void RatioUpdate(const TCurrencyData &currency);

    // The four quantities of a row: 0 where the text is not a number.
    void SetQuantities(const QString &currentLong, const QString &currentShort, const QString &bodLong,
                       const QString &bodShort);

    QString Account;
    QString Symbol;
    // Names of the product: traditional Chinese (tag 36, Big5), simplified
    // Chinese (tag 505, GBK) and the plain one (tag 21).
    QString ChineseName;
    QString SimplifiedChineseName;
    QString Name;
    QString User;
    QString Exchange;        // tag 20
    double Price = 0;        // tag 3
    double CurrencyRatio = 1; // units of the base currency per unit of Currency
    qint32 Tag22 = 0;        // product type
    qint32 Tag5 = 0;
    QString Currency;        // tag 23
    double CurrentLong = 0;
    double CurrentShort = 0;
    double BODLong = 0;
    double BODShort = 0;
    QString Tag14;

    // The item followed (owned by its manager), nullptr before setSymbol.
    TsubItem *PriceItem() const { return m_item; }
    bool Subscribed() const { return m_subscribed; }

private:
    void subscribePrice();
    void subscribeRatio();
    void Notify();

    OwnerEvent m_owner;
    TsubItem *m_item = nullptr;
    QPointer<TsubMgr> m_manager;
    QPointer<TCurrencyProcessor> m_ratios;
    bool m_subscribed = false;
};

// An ordered list of position calls that owns them. Keys may repeat (an
// account of two users in symbol mode); a key finds its first object.
class TPositionCallList
{
public:
    TPositionCallList() = default;
    TPositionCallList(const TPositionCallList &) = delete;
    TPositionCallList &operator=(const TPositionCallList &) = delete;

    TPositionCallData *Add(const QString &key, std::unique_ptr<TPositionCallData> data);
    // nullptr when the key is not held.
    TPositionCallData *getPosCallItemByKey(const QString &key) const;
    int Count() const { return int(m_items.size()); }
    TPositionCallData *At(int index) const { return m_items.at(size_t(index)).data.get(); }
    const QString &KeyAt(int index) const { return m_items.at(size_t(index)).key; }
    void Clear();

private:
    struct Entry {
        QString key;
        std::unique_ptr<TPositionCallData> data;
    };
    std::vector<Entry> m_items;
    QHash<QString, TPositionCallData *> m_first;
};

// What an announcement carries: one changed position, or a whole list that
// has just been loaded.
struct TPosCallUpdate {
    const TPositionCallData *Data = nullptr;
    const TPositionCallList *List = nullptr;
};

class TPosCallPortfolio
{
public:
    static inline const TNotifyChannel<TPosCallUpdate> SymUpdateChannel{QStringLiteral("CID_POSCALLBYSYMUPDATE")};
    static inline const TNotifyChannel<TPosCallUpdate> AcctUpdateChannel{QStringLiteral("CID_POSCALLBYACCTUPDATE")};

    TPosCallPortfolio();
    virtual ~TPosCallPortfolio();
    TPosCallPortfolio(const TPosCallPortfolio &) = delete;
    TPosCallPortfolio &operator=(const TPosCallPortfolio &) = delete;

    // The installed portfolio (nullptr until one is installed); SetInstance
    // frees the one before.
    static TPosCallPortfolio *GetInstance();
    static void SetInstance(std::unique_ptr<TPosCallPortfolio> portfolio);

    // The base only resets the other mode's current text; the work modes
    // load the list.
    virtual void setAccount(const QString &account);
    virtual void setSymbol(const QString &symbol);
    // Symbol mode by account, account mode by symbol; nullptr when absent.
    TPositionCallData *getPosCallDataSymMode(const QString &account) const;
    TPositionCallData *getPosCallDataAcctMode(const QString &symbol) const;
    // Empties both lists and both current texts.
    void ClearAllData();

    // A position changed (or, with List set, a list was loaded): the mode's
    // event, then its channel.
    void PosCallBySymUpdate(const TPosCallUpdate &update);
    void PosCallByAcctUpdate(const TPosCallUpdate &update);

    const QString &CurrentSymbol() const { return m_symbol; }
    const QString &CurrentAccount() const { return m_account; }
    const TPositionCallList &SymbolModeList() const { return m_symList; }
    const TPositionCallList &AccountModeList() const { return m_acctList; }

    // The users symbol mode asks for: the login's accessible users, then
    // its own user id when that is not among them.
    static QStringList LoginUsers();

    tolvEvent<const TPosCallUpdate &> OnPosCallBySymUpdate;
    tolvEvent<const TPosCallUpdate &> OnPosCallByAcctUpdate;
    TChangeNotifier &Notifier() { return m_notifier; }

protected:
    // New objects of each list, wired to the list's update routine.
    std::unique_ptr<TPositionCallData> NewSymModeData();
    std::unique_ptr<TPositionCallData> NewAcctModeData();
    void AnnounceList(const TPositionCallList &list);

    TPositionCallList m_symList;  // by account
    TPositionCallList m_acctList; // by symbol

private:
    QString m_symbol;
    QString m_account;
    TChangeNotifier m_notifier;
};
