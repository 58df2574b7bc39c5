#pragma once
// The underlying contract of an option chain, shown in the row under the
// captions: the static record of the month's first option says what the
// options are on (a future or a stock); the contract is then subscribed and
// each of its updates handed to the pane.
#include "tickpanes/BorrowedSub.h"
#include "tolvlib/TsubCallbacks.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TsubItem;

namespace optionchain {

// What the contract of a month is chosen from.
struct UnderlyingContext {
    QString underlyer;      // the chain's underlyer symbol
    QString shownUnderlyer; // the underlyer as its box shows it
    QString month;          // the month box's text ("yyyy-MM")
    QStringList futures;    // the underlyer's futures
    QStringList optionsMap; // "underlyer=stock[,...]" lines
};

// The contract the options of a static record are on: futures options
// (type 1, 2) take the future the record names, else the first future of
// the list from the month on, else the last one tried; stock options (6, 7)
// take the stock the options map gives the underlyer. Empty: none.
QString UnderlyingContract(TsubItem *staticItem, const UnderlyingContext &context);
// The future of an underlyer for a month from its list, as above.
QString FuturesContract(const QString &underlyer, const QStringList &futures, const QString &month);
// The futures month letter of a month (1 to 12; else empty).
QString MonthCode(int month);
// The stock of an underlyer in the options map (empty when the map has
// none), and the underlyer of a stock, compared as converted symbols.
QString StockOf(const QStringList &optionsMap, const QString &underlyer);
std::optional<QString> UnderlyerOf(const QStringList &optionsMap, const QString &stock);

} // namespace optionchain

class TOptionChainUnderlying
{
public:
    using ContractOf = std::function<QString(TsubItem *staticItem)>;
    using Handler = std::function<void(TsubItem *)>;
    // onContract gets the contract's item once resolved (nullptr: none),
    // onData every update of it; the callbacks on the static record and the
    // contract are registered with owner under their keys.
    TOptionChainUnderlying(QObject *owner, tolvHandlerKey staticKey, tolvHandlerKey dataKey, ContractOf contractOf,
                           Handler onContract, Handler onData);
    ~TOptionChainUnderlying();
    TOptionChainUnderlying(const TOptionChainUnderlying &) = delete;
    TOptionChainUnderlying &operator=(const TOptionChainUnderlying &) = delete;

    // Finds the contract of the option's static record, now or once it has
    // its image.
    void start(const QString &optionSymbol);
    // Takes both callbacks back.
    void drop();
    // Hands the contract's last update on again.
    void refresh();
    QString symbol() const { return m_symbol; }
    void clearSymbol() { m_symbol.clear(); }

private:
    void staticData(TsubItem *item);
    void resolve(TsubItem *staticItem);
    void data(TsubItem *item);

    QObject *m_owner;
    tolvHandlerKey m_staticKey, m_dataKey;
    ContractOf m_contractOf;
    Handler m_onContract, m_onData;
    QString m_symbol;
    TBorrowedSub<TsubItem> m_item, m_static;
};
