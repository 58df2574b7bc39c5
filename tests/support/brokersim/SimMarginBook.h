#pragma once
// The trading server's built-in answers to the product-margin queries: the
// margin of a symbol ("GetMarginRatio", tag 0), of a symbol for an account
// ("GetMarginBySymbolAcct", tags 0 and 10), and the three tables of the
// Marvo edition ("LoadAcGrpFile", "LoadProdGrpFile", "LoadMargParaFile").
// Each entry is the reply row's tag and value pairs. A fresh book holds the
// demo site's data (the Marvo tables only: a symbol without a row of its own
// gets the ratio the server charges, see SimTradingServer); tests replace it.
#include <QByteArray>
#include <QHash>
#include <QList>

namespace brokersim {

struct SimMarginBook {
    // Symbol → row.
    QHash<QByteArray, QByteArray> BySymbol;
    // Symbol + "|" + account → row.
    QHash<QByteArray, QByteArray> BySymbolAccount;
    QList<QByteArray> AccountGroups;
    QList<QByteArray> ProductGroups;
    QList<QByteArray> MarginParameters;

    static SimMarginBook Demo();
    void Clear() { *this = SimMarginBook(); }

    // The rows answering a query of that name with those pairs (tag →
    // value); false when the name is none of the five. A symbol or a pair
    // the book does not hold has no rows.
    bool Answer(const QByteArray &name, const QHash<QByteArray, QByteArray> &pairs, QList<QByteArray> &rows) const;
};

} // namespace brokersim
