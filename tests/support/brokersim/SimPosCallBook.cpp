/*
 * Answers the position-call queries by filtering in-memory lists and writing each match as a run
 * of tag and value pairs. Answer picks the filter by query name and appends rows built by
 * PositionRow or TradeRow, while AnswerItem looks up a stored image by item name. Both are const
 * and add to the caller's list without clearing it, so the caller decides whether results pile up.
 */
#include "tests/support/brokersim/SimPosCallBook.h"

#include "tests/support/brokersim/PosCallSite.h"

namespace brokersim {

namespace {

// Up to 15 significant digits without trailing zeros, so a quantity of 500.0 is written "500".
QByteArray Number(double value)
{
    return QByteArray::number(value, 'g', 15);
}

// Splitting an empty value yields one empty item; dropping it gives an empty list, which Answer
// reads as no filter.
QList<QByteArray> CommaItems(const QByteArray &value)
{
    QList<QByteArray> items;
    for (const QByteArray &item : value.split(','))
        if (!item.isEmpty())
            items << item;
    return items;
}

} // namespace

SimPosCallBook SimPosCallBook::Demo()
{
    return poscallsite::Book();
}

QByteArray SimPosCallBook::PositionRow(const Position &p)
{
    QByteArray row = "10|" + p.account + "|0|" + p.symbol + "|13|" + p.user + '|';
    // The flag decides, not the numbers: a current position with both sides at 0 still writes 200
    // and 201.
    if (p.current)
        row += "200|" + Number(p.currentLong) + "|201|" + Number(p.currentShort) + '|';
    if (p.bod)
        row += "202|" + Number(p.bodLong) + "|203|" + Number(p.bodShort) + '|';
    return row;
}

QByteArray SimPosCallBook::TradeRow(const Trade &t)
{
    return "8|" + t.tradeNo + "|10|" + t.account + "|0|" + t.symbol + "|4|" + QByteArray::number(t.quantity) +
           "|3|" + Number(t.price) + "|5|" + QByteArray::number(t.status) + "|11|" + QByteArray::number(t.side) +
           "|33|" + t.time + "|20|" + t.exchange + '|';
}

bool SimPosCallBook::Answer(const QByteArray &name, const QHash<QByteArray, QByteArray> &pairs,
                            QList<QByteArray> &rows) const
{
    if (name == "LoadPosCallByAccount") {
        const QByteArray account = pairs.value("10");
        // Positions without current figures are skipped here, whereas the query by symbol also
        // returns those that have just the 202 and 203 pair.
        for (const Position &p : Positions)
            if (p.account == account && p.current)
                rows << PositionRow(p);
        return true;
    }
    if (name == "LoadPosCallBySymbol") {
        // The server's statement reads "user_no in ('" + tag 13 + "')".
        const QList<QByteArray> users = pairs.value("13").split('\'');
        QList<QByteArray> ids;
        for (const QByteArray &piece : users)
            if (!piece.isEmpty() && piece != ",")
                ids << piece;
        const QByteArray symbol = pairs.value("0");
        for (const Position &p : Positions)
            if (p.symbol == symbol && ids.contains(p.user))
                rows << PositionRow(p);
        return true;
    }
    if (name == "LoadCTFAllData") {
        // A missing or unreadable status becomes 0 and selects trades of status 0; it does not
        // lift the filter.
        const int status = pairs.value("15").toInt();
        const QList<QByteArray> exchanges = CommaItems(pairs.value("16"));
        const QList<QByteArray> accounts = CommaItems(pairs.value("17"));
        // The two lists work in opposite ways: exchanges names what to keep, and accounts names
        // what to leave out.
        for (const Trade &t : Trades)
            if (t.status == status && (exchanges.isEmpty() || exchanges.contains(t.exchange)) &&
                !accounts.contains(t.account))
                rows << TradeRow(t);
        return true;
    }
    return false;
}

bool SimPosCallBook::AnswerItem(const QByteArray &line, QList<QByteArray> &replies) const
{
    QList<QByteArray> parts = line.split('|');
    // "DDS|open|" over the trading server, "open|" on a price feed.
    if (!parts.isEmpty() && parts[0].endsWith("DDS"))
        parts.removeFirst();
    // The closing bar counts as a field, so "open|USD=|" passes with three parts and "open|USD="
    // is refused.
    if (parts.size() < 3 || parts[0] != "open")
        return false;
    const auto it = Items.constFind(parts[1]);
    if (it == Items.constEnd())
        return false;
    replies << "image|" + parts[1] + '|' + *it;
    return true;
}

} // namespace brokersim
