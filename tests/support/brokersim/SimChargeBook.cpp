/*
 * Answers five named queries from lookup tables, except the closing date, which is computed.
 * Answer appends its rows to the caller's list without clearing it. Its result tells only whether
 * the name is known: a known query that finds nothing returns true and adds no row. The keys of
 * the tables are the query's values joined by "|", so their order in Demo and in Answer must
 * agree.
 */
#include "tests/support/brokersim/SimChargeBook.h"

#include <QDate>

namespace brokersim {

SimChargeBook SimChargeBook::Demo()
{
    SimChargeBook book;
    book.Commissions.insert("DEMO|I", "10|DEMO|400|I|200|0.0025|201|50|");
    book.Commissions.insert("DEMO|D", "10|DEMO|400|D|200|0.002|201|40|");
    book.Commissions.insert("VIP01|I", "10|VIP01|400|I|200|0.001|201|20|");
    book.Fees.insert("DEMO", "10|DEMO|200|1|201|0.0027|202|0.00002|203|2|204|100|");
    book.Fees.insert("VIP01", "10|VIP01|200|1|201|0.0027|202|0.00002|203|3|204|200|");
    book.Attributes.insert("ORD|13|DEMO|APPRLMTUP", "1000000");
    book.Attributes.insert("ORD|13|DEMO|APPRLMTDW", "0");
    book.ClosePosDates.insert("HSI", "D=2,I=3");
    // This contract has its own value, which wins over that of HSI; MHIZ6 has none and gets
    // "D=2,I=3" when the query names HSI in tag 141.
    book.ClosePosDates.insert("HSIZ6", "D=1,I=2");
    book.Items.insert("HSIZ6", "0|HSIZ6|20|HKFE|29|2026/12/30|141|HSI|");
    book.Items.insert("MHIZ6", "0|MHIZ6|20|HKFE|29|2026/12/30|141|HSI|");
    book.Items.insert("attribute", "0|APPRLMTUP|9|DEMO|11|13|20|ORD|25|1000000|187|1|");
    return book;
}

// Counts Monday to Friday only and knows no holidays. From 2026/12/30, a Wednesday, 2 days give
// 2027-01-01 and 3 give 2027-01-04. Zero days return the date itself, even on a weekend. The limit
// on days keeps the loop short and the negation below from overflowing.
QByteArray SimChargeBook::WeekdaysFrom(const QByteArray &lastDate, int days)
{
    QDate date = QDate::fromString(QString::fromLatin1(lastDate), QStringLiteral("yyyy/MM/dd"));
    if (!date.isValid() || days < -3660 || days > 3660)
        return {};
    const int step = days < 0 ? -1 : 1;
    for (int left = days < 0 ? -days : days; left > 0;) {
        date = date.addDays(step);
        // A Saturday or Sunday moves the date but uses up none of the count.
        if (date.dayOfWeek() < 6)
            --left;
    }
    return date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
}

bool SimChargeBook::Answer(const QByteArray &name, const QHash<QByteArray, QByteArray> &pairs,
                           QList<QByteArray> &rows) const
{
    if (name == "LoadCommission") {
        if (const auto it = Commissions.constFind(pairs.value("10") + '|' + pairs.value("11"));
            it != Commissions.constEnd())
            rows << *it;
        return true;
    }
    if (name == "LoadFee") {
        if (const auto it = Fees.constFind(pairs.value("10")); it != Fees.constEnd())
            rows << *it;
        return true;
    }
    if (name == "LoadRiskManAttributeValue") {
        // Target system, receiver type, receiver id and attribute, in the order of the table's
        // keys, as in "ORD|13|DEMO|APPRLMTUP".
        const QByteArray key =
            pairs.value("200") + '|' + pairs.value("201") + '|' + pairs.value("202") + '|' + pairs.value("203");
        if (const auto it = Attributes.constFind(key); it != Attributes.constEnd())
            rows << "200|" + pairs.value("200") + "|201|" + pairs.value("201") + "|202|" + pairs.value("202") +
                        "|203|" + pairs.value("203") + "|204|" + *it + '|';
        return true;
    }
    if (name == "LoadClosePosDate") {
        // The row echoes the product asked for in tag 0 even when the value comes from its
        // underlying.
        auto it = ClosePosDates.constFind(pairs.value("0"));
        if (it == ClosePosDates.constEnd())
            it = ClosePosDates.constFind(pairs.value("141"));
        if (it != ClosePosDates.constEnd())
            rows << "0|" + pairs.value("0") + "|200|" + pairs.value("200") + "|203|" + pairs.value("203") + "|204|" +
                        *it + '|';
        return true;
    }
    if (name == "LoadClosingDate") {
        // A missing or malformed tag 4 leaves this false and yields no row; without the check it
        // would pass as zero days and return the last date.
        bool ok = false;
        const int days = pairs.value("4").toInt(&ok);
        const QByteArray date = ok ? WeekdaysFrom(pairs.value("29"), days) : QByteArray();
        if (!date.isEmpty())
            rows << "0|" + pairs.value("0") + "|200|" + date + '|';
        return true;
    }
    return false;
}

} // namespace brokersim
