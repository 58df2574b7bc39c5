/*
 * Works out how much of a position can be closed and builds the order for it. CloseOrderOfRow ties
 * the parts together: it fills in symbol, exchange, price, user and principal, writes the row's
 * quantity as text, and lets QuantityAndSide turn that text into the order's quantity and side.
 * AvailCloseQty supplies the quantity for QTX rows with a side. Position sides (0 long, 1 short)
 * and order sides (0 buy, 1 sell) are different scales here, since closing a long position is a
 * sell.
 */
#include "Source/Orders/TPositionCloseOrders.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TOrderActionLines.h"
#include "Source/Orders/TTOLVOrderBaseList.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"

#include <algorithm>
#include <cmath>

namespace {

// The integer part, or the order's largest quantity when the part lies
// beyond it (a little slack so that a text of exactly the largest value is
// not taken for more).
int CappedIntegerPart(double value)
{
    // Capping has to come before the cast, because converting a double outside the int range is
    // undefined. 2.9 gives 2 and 3000000000 gives 2147483647.
    const double part = std::trunc(value);
    if (part - double(TPositionCloseOrders::kMaxQuantity) > 1e-6)
        return TPositionCloseOrders::kMaxQuantity;
    return int(part);
}

} // namespace

int TPositionCloseOrders::AvailCloseQty(const TTOLVOrderBaseList *orders, const TPositionDataClass *position,
                                        const QString &account, int side)
{
    if (!position)
        return 0;
    // The account's working close orders of any other side in the symbol.
    qint64 pending = 0;
    if (orders) {
        const TWorkingCloseIndex::Sums sums = orders->WorkingCloses().Of(account, position->Symbol);
        // Closes on the position's own side number are taken out of the total, as buys do not
        // reduce a long position. With 10 long, closes of 7 in all and 3 of them buys, 4 are
        // pending and 6 stay free.
        pending = sums.All - (side == 0 ? sums.Buy : side == 1 ? sums.Sell : 0);
    }
    const qint64 held = side == 0 ? position->LongQty : side == 1 ? position->ShortQty : 0;
    return int(std::max<qint64>(0, held - pending));
}

bool TPositionCloseOrders::IsWorkingClose(const TtolvOrder &o, const QString &account)
{
    if (o.OpenClose != 2 || o.Account != account)
        return false;
    // Held orders, position adjustments and group records do not work on the market.
    if ((o.OrderFlags & 0x20) || (o.OrderFlags3 & 0x20000) || o.GroupMark)
        return false;
    return o.Status == 1 || o.Status == 5;
}

TPositionCloseOrders::TQuantitySide TPositionCloseOrders::QuantityAndSide(const QString &lsText,
                                                                          const QString &quantityText)
{
    QString text = quantityText;
    text.remove(QLatin1Char(','));
    bool ok = false;
    double number = text.trimmed().toDouble(&ok);
    // The texts "inf" and "nan" parse successfully, so finiteness needs its own test.
    if (!ok || !std::isfinite(number))
        number = 0;
    TQuantitySide out;
    if (lsText == QLatin1String("Long") || lsText == QLatin1String("Short")) {
        // With a stated side, a negative quantity closes nothing instead of flipping the side.
        if (number > 0)
            out.Quantity = CappedIntegerPart(number);
        out.Side = lsText == QLatin1String("Long") ? 1 : 0;
        return out;
    }
    // A net of -25 buys 25; a net of 0 gives quantity 0 on side 0.
    out.Quantity = CappedIntegerPart(std::fabs(number));
    out.Side = number > 0 ? 1 : 0;
    return out;
}

int TPositionCloseOrders::PrincipalOfCode(const QString &code)
{
    if (code == QLatin1String("A"))
        return 2;
    if (code == QLatin1String("S"))
        return 1;
    if (code == QLatin1String("G"))
        return 3;
    return 0;
}

QString TPositionCloseOrders::PrincipalCode(const TAccount &account)
{
    // The account detail's code text is where the servers name the account's
    // principal.
    return account.Text24.trimmed();
}

bool TPositionCloseOrders::IsClosableProduct(const TsubItem *item)
{
    // A missing item, or a type field that is blank or not a whole number, counts as not closable.
    if (!item)
        return false;
    bool ok = false;
    const int type = item->getValue(22).trimmed().toInt(&ok);
    return ok && (type == 2 || type == 3);
}

bool TPositionCloseOrders::IsMemberAccount(const TAccount *account)
{
    // An unknown account (null) is reported as not a member account.
    return account && (account->AcctType == 3 || account->AcctType == 8);
}

std::unique_ptr<TtolvOrder> TPositionCloseOrders::CloseOrderOfRow(const TRow &row, const TTOLVOrderBaseList *orders)
{
    if (!row.Position)
        return nullptr;
    const TPositionDataClass &position = *row.Position;
    auto order = std::make_unique<TtolvOrder>();
    order->Symbol = position.Symbol;
    if (TsubMgr *manager = TsubMgr::last())
        if (const TsubItem *item = manager->symbolOf(position.Symbol)) {
            order->Exch = item->getValue(20);
            bool ok = false;
            // Field 31 is read in nominal mode 1, field 3 in every other mode; a text that is no
            // finite number leaves the order's initial price.
            const double price = item->getValue(row.NominalMode == 1 ? 31 : 3).trimmed().toDouble(&ok);
            if (ok && std::isfinite(price))
                order->Price = price;
        }
    order->Account = row.Account;
    order->User = orderactions::LoginUser();
    order->OpenClose = 2;
    if (row.AccountRecord)
        order->PrincipalType = PrincipalOfCode(PrincipalCode(*row.AccountRecord));

    QString quantityText;
    if (!row.LsText.isEmpty()) {
        // Here 0 and 1 name the position's side; any other text gives -1, leaves the quantity text
        // empty and so yields quantity 0.
        const int side = row.LsText == QLatin1String("Long") ? 0 : row.LsText == QLatin1String("Short") ? 1 : -1;
        if (side >= 0)
            quantityText = QString::number(row.Qtx ? AvailCloseQty(orders, &position, row.Account, side)
                                                   : (side == 0 ? position.LongQty : position.ShortQty));
    } else if (row.AccountRecord) {
        // A net row: 3 long and 8 short give "-5", which becomes a buy of 5. Widening first keeps
        // the subtraction from overflowing an int. Without an account record the text stays empty
        // and the quantity is 0.
        quantityText = QString::number(qint64(position.LongQty) - qint64(position.ShortQty));
    }
    const TQuantitySide closing = QuantityAndSide(row.LsText, quantityText);
    order->Quantity = closing.Quantity;
    order->Side = closing.Side;
    return order;
}

// The side is kept on purpose: after a sell closes a long position, a second sell marked as
// opening builds the short one.
std::unique_ptr<TtolvOrder> TPositionCloseOrders::ReverseOf(const TtolvOrder &close)
{
    auto open = std::make_unique<TtolvOrder>();
    open->assign(close);
    open->OpenClose = 1;
    return open;
}
