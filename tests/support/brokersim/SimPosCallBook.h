#pragma once
// The trading server's answers to the position-call and turnover queries:
// "LoadPosCallByAccount" (tag 10), "LoadPosCallBySymbol" (tag 13 the users
// as the server's statement takes them inside its quotes, "U1','U2'"; tag 0
// the product) and "LoadCTFAllData" (tag 15 status, 16 exchange
// destinations to keep, 17 accounts to leave out; plain comma lists, empty
// for no filter). It also serves the items the position calls follow: the
// products with their names (21, Big5 in 36, GBK in 505), exchange,
// currency and price, and the currency ratio items ("USD=").
// A fresh book holds the demo site's data (PosCallSite.h); tests replace it.
#include <QByteArray>
#include <QHash>
#include <QList>

namespace brokersim {

struct SimPosCallBook {
    struct Position {
        QByteArray account, user, symbol;
        // A side of the day the broker has no row for is left out of the
        // reply (the client reads it as 0).
        bool current = true, bod = true;
        double currentLong = 0, currentShort = 0, bodLong = 0, bodShort = 0;
    };
    struct Trade {
        QByteArray tradeNo, account, symbol;
        int quantity = 0;
        double price = 0;
        int status = 3;
        int side = 0; // the order type
        QByteArray time; // "hh:mm:ss", may be empty
        QByteArray exchange;
    };
    QList<Position> Positions;
    QList<Trade> Trades;
    // Item name → its image's tag and value pairs.
    QHash<QByteArray, QByteArray> Items;

    static SimPosCallBook Demo();
    void Clear() { *this = SimPosCallBook(); }

    // The rows answering a query of that name; false when the name is none
    // of the three.
    bool Answer(const QByteArray &name, const QHash<QByteArray, QByteArray> &pairs, QList<QByteArray> &rows) const;
    // The image of an item that "DDS|open|" (trading server) or "open|"
    // (price feed) asks for; false when the book holds none.
    bool AnswerItem(const QByteArray &line, QList<QByteArray> &replies) const;

    static QByteArray PositionRow(const Position &p);
    static QByteArray TradeRow(const Trade &t);
};

} // namespace brokersim
