#pragma once
// The position monitor's cell texts: what one column shows for one side of
// one position, from the position, the symbol's price item and a few
// settings. Pure functions, so the grid model formats only the cells a
// paint asks for and tests can check the map without a window.
#include <QString>

#include <functional>

class TAttrObject;
class TFormatter;
class TPositionDataClass;

namespace PositionMonValues {

// A row's side, from the last letter of its key.
enum TSide : int { sdLong = 0, sdShort = 1, sdNet = 2 };

// "_L", "_S" or "_N".
QString SideSuffix(TSide side);
// L -> long, S -> short, anything else net.
TSide SideOfKey(const QString &key);
// The key without its side suffix (a key shorter than three characters is
// its own symbol).
QString SymbolOfKey(const QString &key);

struct TSettings {
    int DefaultPrecision = -1;
    int BondPriceDenominator = 0;
    int NominalMode = 0;   // 1: the nominal column shows the previous close
    QString BaseCurrency;
    // The ratio of a currency to the base currency; 0 when not known.
    std::function<double(const QString &currency)> Ratio;
};

struct TRowData {
    const TPositionDataClass *Position = nullptr;
    const TAttrObject *Item = nullptr; // the symbol's price item, when any
    TSide Side = sdNet;
    // What the side may still close (the side quantity less the pending
    // close orders against it).
    qint64 AvailableClose = 0;
};

// Quantities the position record holds under generic names.
qint64 InitialQty(const TPositionDataClass &p, TSide side);
qint64 OpenedQty(const TPositionDataClass &p, TSide side);
qint64 CurrentQty(const TPositionDataClass &p, TSide side);
double AvgPrice(const TPositionDataClass &p, TSide side);

// (bid - avg) x qty x size for the long side, (avg - ask) x qty x size for
// the short side, 0 for a net row.
double ProfitLoss(const TRowData &row);

// The text of one cell; empty for an attribute the map does not fill.
QString CellText(int attr, const TRowData &row, const TSettings &settings, const TFormatter &formatter);

} // namespace PositionMonValues
