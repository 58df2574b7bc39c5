/*
 * Works out which contract a chain's options are on and follows its updates. The free functions
 * choose the contract from a static record, the futures list and the options map; the class runs
 * the choice in two stages. start waits, if needed, for the static record's image, resolve
 * subscribes the contract, and data passes on its updates. start takes no earlier callback back,
 * so call drop before starting on another option.
 */
#include "tickpanes/OptionChainUnderlying.h"

#include "tolvlib/tolvPriceText.h"

#include <QDate>

namespace optionchain {

namespace {

// An "underlyer=stock[,...]" line of the options map; false when it has no '='.
bool MapLine(const QString &line, QString &underlyer, QString &stock)
{
    // A line "A=5,10" gives underlyer A and stock 5.
    const int eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    underlyer = line.left(eq).trimmed();
    const QString value = line.mid(eq + 1);
    const int comma = value.indexOf(u',');
    stock = (comma >= 0 ? value.left(comma) : value).trimmed();
    return true;
}

} // namespace

QString MonthCode(int month)
{
    static const char kCodes[] = "FGHJKMNQUVXZ";
    return month >= 1 && month <= 12 ? QString(QLatin1Char(kCodes[month - 1])) : QString();
}

QString FuturesContract(const QString &underlyer, const QStringList &futures, const QString &month)
{
    if (futures.isEmpty())
        return QString();
    QDate date = QDate::fromString(month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return QString();
    QString candidate;
    // Tries as many months as the list has futures. For ABC from 2024-11 with ABCZ4 and ABCH5
    // listed, ABCX4 fails and ABCZ4 is taken. If none matches, the last name tried is returned
    // although the list lacks it.
    for (int i = 0; i < futures.size(); ++i) {
        candidate = underlyer + MonthCode(date.month()) + QString::number(date.year() % 10);
        if (futures.contains(candidate))
            break;
        date = date.addMonths(1);
    }
    return candidate;
}

QString StockOf(const QStringList &optionsMap, const QString &underlyer)
{
    QString u, stock;
    for (const QString &line : optionsMap)
        if (MapLine(line, u, stock) && u == underlyer)
            return stock;
    return QString();
}

std::optional<QString> UnderlyerOf(const QStringList &optionsMap, const QString &stock)
{
    QString u, s;
    // Only the map's stock is converted here, so the caller passes a symbol already converted. The
    // first matching line wins.
    for (const QString &line : optionsMap)
        if (MapLine(line, u, s) && Convertsymbol(s) == stock)
            return u;
    return std::nullopt;
}

QString UnderlyingContract(TsubItem *staticItem, const UnderlyingContext &context)
{
    bool ok = false;
    // A text that is no number counts as type 0, which yields no contract.
    int type = staticItem->getValue(28).trimmed().toInt(&ok);
    if (!ok)
        type = 0;
    if (type == 1 || type == 2) {
        const QString named = staticItem->getValue(26).trimmed();
        return named.isEmpty() ? FuturesContract(context.underlyer, context.futures, context.month) : named;
    }
    if (type == 6 || type == 7)
        return StockOf(context.optionsMap, context.shownUnderlyer);
    return QString();
}

} // namespace optionchain

TOptionChainUnderlying::TOptionChainUnderlying(QObject *owner, tolvHandlerKey staticKey, tolvHandlerKey dataKey,
                                               ContractOf contractOf, Handler onContract, Handler onData)
    : m_owner(owner), m_staticKey(staticKey), m_dataKey(dataKey), m_contractOf(std::move(contractOf)),
      m_onContract(std::move(onContract)), m_onData(std::move(onData))
{
}

TOptionChainUnderlying::~TOptionChainUnderlying() { drop(); }

void TOptionChainUnderlying::drop()
{
    // Each callback is removed under its own key. m_symbol outlives this; clearSymbol empties it.
    if (TsubItem *u = m_item.get())
        u->DeleteOnData(m_owner, m_dataKey);
    m_item.reset();
    if (TsubItem *s = m_static.get())
        s->DeleteOnData(m_owner, m_staticKey);
    m_static.reset();
}

void TOptionChainUnderlying::start(const QString &optionSymbol)
{
    TsubMgr *mgr = TsubMgr::last();
    if (!mgr)
        return;
    TsubItem *item = mgr->SymbolOfStatic(optionSymbol);
    if (StaticImaged(item)) {
        resolve(item);
        return;
    }
    // Stored before registering, so that drop can find the record while its image is awaited.
    m_static = {item, mgr};
    item->AddOnData(m_owner, [this](TsubItem *i) { staticData(i); }, m_staticKey);
}

void TOptionChainUnderlying::staticData(TsubItem *item)
{
    // The callback stays registered until an update brings the image.
    if (!StaticImaged(item))
        return;
    item->DeleteOnData(m_owner, m_staticKey);
    m_static.reset();
    resolve(item);
}

void TOptionChainUnderlying::resolve(TsubItem *staticItem)
{
    const QString contract = m_contractOf(staticItem);
    TsubMgr *mgr = TsubMgr::last();
    if (contract.isEmpty() || !mgr) {
        m_onContract(nullptr);
        return;
    }
    // data compares each update with this symbol, so it is set before the first one can arrive.
    m_symbol = contract;
    TsubItem *item = mgr->symbolOf(contract);
    m_item = {item, mgr};
    // The pane learns of the contract before it gets any data of it.
    m_onContract(item);
    // An item already in state 1 is handed on now instead of waiting for its next update; the
    // callback below serves the later ones.
    if (item->State == 1)
        data(item);
    item->AddOnData(m_owner, [this](TsubItem *i) { data(i); }, m_dataKey);
}

void TOptionChainUnderlying::refresh()
{
    // Goes through data, so a contract not yet in state 1 is not handed on.
    if (TsubItem *u = m_item.get())
        data(u);
}

void TOptionChainUnderlying::data(TsubItem *item)
{
    if (item->Key().compare(m_symbol, Qt::CaseInsensitive) != 0 || item->State != 1)
        return;
    m_onData(item);
}
