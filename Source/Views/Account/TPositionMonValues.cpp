/*
 * Turns one side of a position and its price item into the text of a grid cell. CellText() picks
 * the figure by attribute id, takes quantities and average prices from the position through the
 * side helpers, prices and names from the item, and passes numbers to the shared formatter.
 * Nothing is cached, so each call reflects the current position and item. A missing position gives
 * empty text, and most figures are blank on a net row, which has no side to read.
 */
#include "Source/Views/Account/TPositionMonValues.h"

#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Views/Account/TPositionMonColumns.h"
#include "platform/CodePage.h"
#include "tolvlib/TAttrObject.h"

#include <QCoreApplication>

#include <cmath>

namespace PositionMonValues {

using namespace PositionMonColumns;

// Each suffix is two characters long; SymbolOfKey() cuts exactly that many and SideOfKey() reads
// the last one, so the three must change together.
QString SideSuffix(TSide side)
{
    switch (side) {
    case sdLong: return QStringLiteral("_L");
    case sdShort: return QStringLiteral("_S");
    default: return QStringLiteral("_N");
    }
}

// Looks at the last letter alone, so pass a full row key and not a bare symbol.
TSide SideOfKey(const QString &key)
{
    if (key.endsWith(u'L'))
        return sdLong;
    if (key.endsWith(u'S'))
        return sdShort;
    return sdNet;
}

// "ABC_L" gives "ABC". A text under three characters cannot hold a symbol and a suffix and is
// returned as it is.
QString SymbolOfKey(const QString &key)
{
    return key.size() >= 3 ? key.left(key.size() - 2) : key;
}

// The position message fills the generic fields in this order: beginning
// of day long and short, long and short now, opened today long and short,
// and the average long and short prices.
qint64 InitialQty(const TPositionDataClass &p, TSide side)
{
    // A net row gives 0 here and in the three helpers below, so callers check the side before
    // showing the figure.
    return side == sdLong ? p.PosInt1 : side == sdShort ? p.PosInt2 : 0;
}

qint64 OpenedQty(const TPositionDataClass &p, TSide side)
{
    return side == sdLong ? p.PosInt3 : side == sdShort ? p.PosInt4 : 0;
}

qint64 CurrentQty(const TPositionDataClass &p, TSide side)
{
    return side == sdLong ? p.LongQty : side == sdShort ? p.ShortQty : 0;
}

double AvgPrice(const TPositionDataClass &p, TSide side)
{
    return side == sdLong ? p.PosValue1 : side == sdShort ? p.PosValue2 : 0;
}

// Values a side at the price that would close it: the bid for a long, the ask for a short. Long
// 100 at 50 with a bid of 52 and contract size 1 gives (52 - 50) * 100 * 1 = 200; short 100 at 50
// with an ask of 48 gives 200 as well. Without a price item the size is 0, and so is the result.
double ProfitLoss(const TRowData &row)
{
    if (!row.Position || row.Side == sdNet)
        return 0;
    const double size = row.Item ? row.Item->getDoubleValue(kContractSize) : 0;
    if (row.Side == sdLong) {
        const double bid = row.Item ? row.Item->getDoubleValue(kBid) : 0;
        return (bid - row.Position->PosValue1) * double(row.Position->LongQty) * size;
    }
    const double ask = row.Item ? row.Item->getDoubleValue(kAsk) : 0;
    return (row.Position->PosValue2 - ask) * double(row.Position->ShortQty) * size;
}

namespace {

QString Tr(const char *text)
{
    // The context name is the key under which translations are looked up; changing it would leave
    // the captions untranslated.
    return QCoreApplication::translate("TRv7PositionMonFrm", text);
}

QString Qty(const TFormatter &f, double value)
{
    return f.FloatFormat(value).trimmed();
}

QString Price(const TFormatter &f, const QString &symbol, const TSettings &s, double value)
{
    return f.DisplayFloatFormat(symbol, s.DefaultPrecision, value, false, s.BondPriceDenominator, false).trimmed();
}

QString Money(const TFormatter &f, double value)
{
    return f.FloatAllianFormat(2, false, value, 0).trimmed();
}

QString ItemText(const TAttrObject *item, int attr)
{
    return item ? item->getValue(attr) : QString();
}

} // namespace

QString CellText(int attr, const TRowData &row, const TSettings &s, const TFormatter &f)
{
    if (!row.Position)
        return QString();
    const TPositionDataClass &p = *row.Position;
    const TAttrObject *item = row.Item;
    const bool sided = row.Side != sdNet;
    switch (attr) {
    case kSymbol:
        return p.Symbol;
    case kNominal: {
        if (!item)
            return QString();
        const double nominal = item->getDoubleValue(s.NominalMode == 1 ? kPrevClose : kNominal);
        return f.DisplayFLoatFormat(p.Symbol, s.BondPriceDenominator, nominal, false).trimmed();
    }
    case kExchange:
    case kName:
    case kCurrency:
        return ItemText(item, attr);
    case kPrevClose:
        return item ? Price(f, p.Symbol, s, item->getDoubleValue(kPrevClose)) : QString();
    case kChineseName950:
    case kChineseName936:
        // The item's text goes through platform::FromUnicode first and is then decoded by the code
        // page that belongs to the attribute: 936 for 505, 950 for 36.
        return item ? DeCodeChinese(platform::FromUnicode(item->getValue(attr), -1),
                                    attr == kChineseName936 ? 936 : 950)
                    : QString();
    case kAvgPrice:
        return sided ? Price(f, p.Symbol, s, AvgPrice(p, row.Side)) : QString();
    case kContractSize:
        return item ? Qty(f, item->getDoubleValue(kContractSize)) : QString();
    case kPL:
        // Not blanked for a net row, where ProfitLoss() gives 0 and the cell shows a zero amount
        // with the currency.
        return Money(f, ProfitLoss(row)) + u' ' + ItemText(item, kCurrency);
    case kBasePL: {
        double pl = ProfitLoss(row);
        if (s.Ratio) {
            const double ratio = s.Ratio(ItemText(item, kCurrency));
            // A ratio this close to zero counts as no rate, and the amount is left unmultiplied
            // instead of collapsing to zero.
            if (std::fabs(ratio) > 1e-6)
                pl *= ratio;
        }
        return Money(f, pl) + u' ' + s.BaseCurrency;
    }
    case kLongShort:
        // Shown only: the close actions take the side from the row.
        return row.Side == sdLong ? Tr("Long") : row.Side == sdShort ? Tr("Short") : QString();
    case kInitialQty:
        return sided ? Qty(f, double(InitialQty(p, row.Side))) : QString();
    case kOpenQty:
        return sided ? Qty(f, double(OpenedQty(p, row.Side))) : QString();
    case kCloseQty:
        // Start of day plus opened today less what is held now: 10 + 5 - 12 means 3 were closed.
        return sided ? Qty(f, double(InitialQty(p, row.Side) + OpenedQty(p, row.Side) - CurrentQty(p, row.Side)))
                     : QString();
    case kQty:
        return sided ? Qty(f, double(CurrentQty(p, row.Side))) : QString();
    case kAvailableQty:
        return sided ? Qty(f, double(row.AvailableClose)) : QString();
    case kClosingQty:
        // The part tied up in working close orders: 10 held with 6 available shows 4. As the
        // available figure stops at 0, this does not exceed the quantity held.
        return sided ? Qty(f, double(CurrentQty(p, row.Side) - row.AvailableClose)) : QString();
    case kBidAsk:
        if (!sided || !item)
            return QString();
        return Price(f, p.Symbol, s, item->getDoubleValue(row.Side == sdLong ? kBid : kAsk));
    default:
        // The closing date also ends here, as the model answers that column before calling this
        // function.
        return QString();
    }
}

} // namespace PositionMonValues
