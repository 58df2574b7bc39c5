/*
 * Answers five margin queries from tables held in memory, with rows kept as ready pair text that
 * goes out unchanged. Demo fills only the three group and parameter tables, so single-symbol
 * queries against it find nothing. Answer picks the table by the query's name and reads the tags
 * it needs from the pairs.
 */
#include "tests/support/brokersim/SimMarginBook.h"

namespace brokersim {

SimMarginBook SimMarginBook::Demo()
{
    SimMarginBook book;
    // No ratio rows: the trading server answers the ratio queries with the
    // margins it charges, which the demo's price feed publishes.
    book.AccountGroups = {"10|DEMO|200|RETAIL|", "10|VIP01|200|VIP|"};
    book.ProductGroups = {"22|HSIZ6|200|HSI|20|HKFE|", "22|MHIZ6|200|HSI|20|HKFE|", "22|00700|200|BLUECHIP|20|HKEX|",
                          "22|00005|200|BLUECHIP|20|HKEX|"};
    book.MarginParameters = {
        "200|1|10|DEMO|22|00700|203|0.45|204|0.5|205|0.6|",
        "200|3|10|DEMO|202|HSI|203|0.1|204|0.12|205|0.15|",
        "200|4|201|VIP|202|HSI|203|0.08|204|0.1|205|0.12|",
        "200|6|201|RETAIL|203|0.25|204|0.3|205|0.4|",
        "200|7|202|BLUECHIP|203|0.35|204|0.4|205|0.5|",
    };
    return book;
}

bool SimMarginBook::Answer(const QByteArray &name, const QHash<QByteArray, QByteArray> &pairs,
                           QList<QByteArray> &rows) const
{
    // Cleared first, so rows left from an earlier query never mix with this answer.
    rows.clear();
    if (name == "GetMarginRatio") {
        if (const auto it = BySymbol.constFind(pairs.value("0")); it != BySymbol.constEnd())
            rows << *it;
    } else if (name == "GetMarginBySymbolAcct") {
        // With 0 = 00700 and 10 = DEMO the key looked up is "00700|DEMO".
        const auto it = BySymbolAccount.constFind(pairs.value("0") + '|' + pairs.value("10"));
        if (it != BySymbolAccount.constEnd())
            rows << *it;
    } else if (name == "LoadAcGrpFile") {
        rows = AccountGroups;
    } else if (name == "LoadProdGrpFile") {
        rows = ProductGroups;
    } else if (name == "LoadMargParaFile") {
        rows = MarginParameters;
    } else {
        // Only an unknown name gives false; a known one without data gives true and no rows.
        return false;
    }
    return true;
}

} // namespace brokersim
