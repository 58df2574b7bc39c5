/*
 * Decides whether an order's price and amount call for a warning, using ranges held in memory.
 * Callers get either an installed table or a shared one filled from the database when first
 * needed. A failed load leaves the ranges empty, so that table then never warns, and it is not
 * loaded again.
 */
#include "Source/Orders/TTradeWarnTable.h"

#include "Source/Orders/TOrderLoader.h"
#include "tolvlib/tolvLog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <cmath>
#include <memory>

namespace {

// Not owned: the installer controls the table's lifetime.
TTradeWarnTable *g_installed = nullptr;

} // namespace

TTradeWarnTable::~TTradeWarnTable()
{
    // Clears the pointer only if it is this table, so destroying a replaced one leaves its
    // successor installed.
    if (g_installed == this)
        g_installed = nullptr;
}

TTradeWarnTable *TTradeWarnTable::GetInstance()
{
    if (g_installed)
        return g_installed;
    // Read once; the ranges do not change during a session.
    static const std::unique_ptr<TTradeWarnTable> database = std::make_unique<TDBTradeWarnTable>();
    return database.get();
}

void TTradeWarnTable::SetInstance(TTradeWarnTable *table)
{
    g_installed = table;
}

bool TTradeWarnTable::InsideWarnRange(int quantity, long double price) const
{
    // The sign is dropped, so a quantity of -200 at 50 gives 10000 and meets an AmountTo of 10000.
    // A range whose amount is not reached does not end the search.
    const double amount = std::fabs(double(quantity * price));
    for (const TRange &range : m_ranges) {
        if (price >= range.PriceFrom && price <= range.PriceTo && amount >= range.AmountTo)
            return true;
    }
    return false;
}

TDBTradeWarnTable::TDBTradeWarnTable()
{
    QSqlDatabase db = orderDatabase();
    if (!db.isValid() || !db.isOpen()) {
        tolvLogMsg("Trade warnings: no open connection to \"tolvdata\"; no warning ranges", tolvLogError);
        return;
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select * from tradewarn"))) {
        tolvLogMsg(QStringLiteral("Trade warnings: ") + query.lastError().text(), tolvLogError);
        return;
    }
    const QSqlRecord columns = query.record();
    const int priceFrom = columns.indexOf(QStringLiteral("Price_From"));
    const int priceTo = columns.indexOf(QStringLiteral("Price_To"));
    const int amountFrom = columns.indexOf(QStringLiteral("Amount_From"));
    const int amountTo = columns.indexOf(QStringLiteral("Amount_To"));
    // A column absent from the result has index -1 and reads as 0.
    const auto read = [&query](int at) { return at >= 0 ? query.value(at).toDouble() : 0.0; };
    while (query.next())
        m_ranges.push_back({read(priceFrom), read(priceTo), read(amountFrom), read(amountTo)});
}
