#pragma once
// The trading server's positions and member data for the monitors: the
// positions of each account, served on "ACCTPOS_" + account (as a one-time
// image or kept open, as the client asks); the member statistics on
// "STATISTIC_" + user; the circle-member profiles ("LoadUserCircleMembers");
// and the monitors' sort requests ("SORT|customsort|...") answered on the
// item "customsort_" + user with the requested slice of that user's
// accounts sorted by the requested balance value. A fresh book holds the
// demo site's data (SimPositionDemo.cpp); tests replace it.
#include "tests/support/brokersim/SimAccountBook.h"

#include <QByteArray>
#include <QHash>
#include <QList>

namespace brokersim {

// What a position in a symbol ties up: either a percentage of what it is
// worth, or ("Per Amount", a product's margin mode 3300 "F") an amount of
// money per contract held, whatever its price.
struct SimMarginRate {
    double value = 100;
    bool perContract = false;
};

struct SimPosition {
    QByteArray account;
    QByteArray symbol;
    // The pairs after tags 10 and 21 ("991|0|990|0|16|10|19|0|1|45.5|").
    QByteArray values;
};

struct SimMemberProfile {
    QByteArray user;
    // 205 and 206 of the circle-members row.
    QByteArray firstAccount;
    QByteArray secondAccount;
    // The pairs of the "STATISTIC_" + user image after tag 0
    // ("3330|12|3331|2|3332|1|"); empty: no statistics item.
    QByteArray statistics;
    // 202 of the row: the member the user belongs to; empty for a member
    // firm, whose row names the user itself.
    QByteArray member;
};

struct SimPositionBook {
    QList<SimPosition> Positions;
    QList<SimMemberProfile> Members;
    // A login's circle: the members it sees (tag 200 of its own
    // circle-members row, comma-separated).
    QHash<QByteArray, QByteArray> Circles;

    static SimPositionBook Demo();
    void Clear() { *this = SimPositionBook(); }

    // The lines answering the subscription of that topic; false for a topic
    // the book does not serve. An "ACCTPOS_" topic is always served (an
    // account without positions gets an image of its account alone).
    bool Feed(const QByteArray &topic, QList<QByteArray> &lines) const;
    // The rows answering a custom query; false for a query it does not know.
    bool Answer(const QByteArray &name, const QHash<QByteArray, QByteArray> &pairs, QList<QByteArray> &rows) const;
    // The answer to a sort request line ("SORT|customsort|13|<user>|25|<0 or
    // 1>|0|<member>|11|<1..5>|3|<first>|4|<count>|74|<key>|") over the
    // accounts' balance images; false for a line that is not one. The
    // accounts are the member's when tag 0 names one, else those of the
    // login's circle members (the login's own when it has no circle).
    bool Sort(const QByteArray &line, const SimAccountBook &accounts, QList<QByteArray> &lines) const;

    // A position adjustment ("ORD|add|" with 490 flag 0x20000): a buy adds
    // to the account's long quantity (16), a sell to its short one (19), a
    // position that was not held opens; a price (3) on the line goes into
    // that side's average price (1 long, 2 short). The line that tells the
    // account's position topic; false for a line that is no adjustment.
    bool Adjust(const QHash<QByteArray, QByteArray> &order, QByteArray &line);

    // A trade ("TRADE_" pairs: 10 account, 0 symbol, 11 side, 4 quantity,
    // 3 price) of an order with the open/close instruction (12; 0 when it
    // has none) moves the account's position as a trading server does: an
    // opening buy (1) adds to the long quantity (16) and to the long opened
    // today (479) and averages its price into the long average (1), an
    // opening sell does the same on the short side (19, 480, 2); a closing
    // buy (2 close, 3 force close, 4 close today) takes from the short
    // quantity, a closing sell from the long one, never below nothing, and
    // realises against that side's average:
    //   long closed:  (price - average long)  x quantity x contract size
    //   short closed: (average short - price) x quantity x contract size
    // A side sold out has the average 0. An order without an instruction
    // first closes what is held on the other side and opens only the rest
    // (a sell of 400 of a long 1,600 leaves a long 1,200; a buy of 500
    // against a short 200 closes it and opens a long 300). The line that
    // tells the account's position topic and, in *realised, the money the
    // trade realised; false for pairs that are no trade.
    bool Trade(const QHash<QByteArray, QByteArray> &trade, int openClose, double contractSize, QByteArray &line,
               double *realised = nullptr);

    // The margin the account's position in the symbol ties up. At a
    // percentage, what each side holds at its average price, times the
    // contract size:
    //   (long x average long + short x average short) x contract size x rate / 100
    // per contract, the contracts held on both sides:
    //   (long + short) x rate
    double Margin(const QByteArray &account, const QByteArray &symbol, const SimMarginRate &rate,
                  double contractSize) const;
    // The account's position in the symbol, or null.
    const SimPosition *Find(const QByteArray &account, const QByteArray &symbol) const;

    // One position line as the feed sends it.
    static QByteArray Image(const SimPosition &position);

private:
    // The account's position in the symbol, opened (nothing held) when it
    // was not.
    SimPosition &At(const QByteArray &account, const QByteArray &symbol);
    // Adds quantity at price (0: no price) to a side of the account's
    // position, and to what that side opened today when today is set.
    // The update line of the position topic.
    QByteArray Open(const QByteArray &account, const QByteArray &symbol, bool buy, qint64 quantity, double price,
                    bool today);
    // Takes up to quantity from the side a buy (or a sell) closes, never
    // below nothing, and answers how much it took; *realised gets what
    // that realised at price against the side's average.
    qint64 Close(SimPosition &position, bool buy, qint64 quantity, double price, double contractSize,
                 double *realised);
};

} // namespace brokersim
