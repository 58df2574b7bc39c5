#pragma once
// The trading server's built-in answers to the charge and risk queries of
// the work-mode models: commission by account and operator code
// ("LoadCommission", tags 10 and 11), fee by account ("LoadFee", tag 10),
// risk attributes ("LoadRiskManAttributeValue", tags 200 to 203), a
// product's close-position parameter ("LoadClosePosDate": the product's own,
// else its underlying's, tag 141) and its closing date ("LoadClosingDate":
// the given number of weekdays from the last date, tags 29 and 4). It also
// holds the data of the items the trading server serves: the product items
// with exchange (20), last date (29) and underlying (141), and the item
// "attribute". A fresh book holds the demo site's data; tests replace it.
#include <QByteArray>
#include <QHash>
#include <QList>

namespace brokersim {

struct SimChargeBook {
    // Account + "|" + operator code → row.
    QHash<QByteArray, QByteArray> Commissions;
    // Account → row.
    QHash<QByteArray, QByteArray> Fees;
    // Target system + "|" + receiver type + "|" + receiver id + "|" +
    // attribute → value.
    QHash<QByteArray, QByteArray> Attributes;
    // Product or underlying → close-position parameter ("D=2,I=3").
    QHash<QByteArray, QByteArray> ClosePosDates;
    // Item name → its image's tag and value pairs.
    QHash<QByteArray, QByteArray> Items;

    static SimChargeBook Demo();
    void Clear() { *this = SimChargeBook(); }

    // The rows answering a query of that name with those pairs (tag →
    // value); false when the name is none of the five.
    bool Answer(const QByteArray &name, const QHash<QByteArray, QByteArray> &pairs, QList<QByteArray> &rows) const;
    // The closing date "yyyy-mm-dd" that many weekdays after (negative:
    // before) a last date "yyyy/mm/dd"; empty when the date is none.
    static QByteArray WeekdaysFrom(const QByteArray &lastDate, int days);
};

} // namespace brokersim
