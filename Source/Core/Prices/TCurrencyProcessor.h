#pragma once
// Exchange ratios into the base currency, one per currency code, each read
// from the price item named after the code followed by "=" (attribute 3:
// units of the base currency per unit of the currency), and the list of
// currencies the server announces on its "CURRENCY" topic.
//
// A ratio is usable only when its item is live and its value is a positive
// number: an item that has not answered, is in error, or carries 0 or a text
// that is no number leaves the currency without a ratio (HasRatio false),
// and amounts in it are not available rather than taken at 1.0.
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Core/Prices/TPriceLink.h"
#include "tolvlib/TElHashList.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TsubItem;

class TCurrencyData
{
public:
    QString CurrencyCode;
    // Units of the base currency per unit of this currency; 1.0 while no
    // usable ratio has arrived.
    double Ratio = 1.0;
    // The state of the ratio item: 1 data received, 0 nothing yet, other
    // values as the item reports them (-1 link lost, -2 error, 3 closed).
    int RatioState = 0;
    // The last ratio the item carried was a positive number.
    bool RatioValid = false;

    // Amounts in this currency can be converted.
    bool HasRatio() const { return RatioState == 1 && RatioValid; }
};

class TCurrencyProcessor : public QObject
{
public:
    // Fired with the currency whose ratio (or whose ratio's usability)
    // changed.
    static inline const TNotifyChannel<const TCurrencyData *> RatioUpdateChannel{
        QStringLiteral("CID_CURRENCYRATIOUPDATE")};

    // Created on first use with no initial list; lives until the program
    // ends unless replaced. Making it installs the fee calculation's price
    // source (TPriceChargeSource) unless one is installed.
    static TCurrencyProcessor *GetInstance();
    // Replaces the process instance (nullptr: the next GetInstance makes one).
    static void SetInstance(std::unique_ptr<TCurrencyProcessor> processor);

    // Reads a deployment setting; empty when not set. By default the user
    // configuration.
    using SettingReader = std::function<QString(const QString &section, const QString &key)>;
    static void SetSettingReader(SettingReader reader);

    // Links to the price feed of the work mode (TWorkModePriceLink).
    explicit TCurrencyProcessor(const QStringList &initial = QStringList());
    // Adds every initial code, then every code of "CLIENT APP"
    // "PreSubcribeCurrency" (a comma list), or "HKD" when that is empty;
    // each code added subscribes its ratio on the link (none: nothing).
    TCurrencyProcessor(const QStringList &initial, std::unique_ptr<TPriceLink> link);
    ~TCurrencyProcessor() override;

    // Subscribes the "CURRENCY" topic and re-subscribes every known ratio.
    // A processor made before the work mode's link existed looks for it
    // again here.
    void InitialSubscribe();

    // The trimmed code's data, added (and its ratio subscribed) when
    // unknown; an empty code answers DefaultCurrency.
    TCurrencyData *GetCurrencys(const QString &code);
    // Known codes only; nullptr otherwise.
    TCurrencyData *FindCurrency(const QString &code) const;
    void AddCashSymbol(const QString &code);
    void AddCashSymbolList(const QStringList &codes);

    void RegisterRatioUpdate(void *custom, TChangeNotifyEvent callback, const QObject *guard = nullptr);
    void RemoveRatioUpdate(const void *custom);
    void FireRatioUpdate(const TCurrencyData *data);
    // Typed listeners: Notifier().Listen(RatioUpdateChannel, ...).
    TChangeNotifier &Notifier() { return m_notifier; }

    // Subscribes the ratio item of a known code (see the .cpp).
    void SubscribeRatio(const QString &code);
    // Callbacks of the ratio items and of the "CURRENCY" topic.
    void RatioUpdate(TsubItem *sender);
    void OnReceiveCurrencyList(const QStringList &codes);

    // Ratio item name of a code: the code followed by "=".
    static QString RatioSymbol(const QString &code) { return code + u'='; }

    TElHashList<TCurrencyData> Currencies;
    // Codes from the "CURRENCY" topic in arrival order, no duplicates.
    QStringList CurrencyList;
    // A currency added later subscribes its ratio at once.
    bool SubscribeOnAdd = true;
    // Answered for the empty code: no code, ratio 1.0, state 0.
    TCurrencyData DefaultCurrency;

    bool HasLink() const { return m_link && m_link->IsAlive(); }

private:
    TCurrencyData *AddCurrency(const QString &code, bool subscribe);

    std::unique_ptr<TPriceLink> m_link;
    std::vector<std::unique_ptr<TCurrencyData>> m_owned;
    // Ratio items this processor listens on (of the current link).
    std::vector<TsubItem *> m_ratioItems;
    TChangeNotifier m_notifier;
};
