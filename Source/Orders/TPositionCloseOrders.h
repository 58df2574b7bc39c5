#pragma once
// How a position monitor turns one side of a held position into a close
// order: how much of the side is still free to close (what the account's
// working close orders do not already hold), the quantity and side read
// from the row's texts, the principal of the account, and which products
// and accounts may be closed from a monitor at all.
//
// The orders made here belong to the caller, which frees them once the
// order action control has taken what it sends.
#include <QString>

#include <memory>

class TAccount;
class TPositionDataClass;
class TTOLVOrderBaseList;
class TtolvOrder;
class TsubItem;

class TPositionCloseOrders
{
public:
    static constexpr int kMaxQuantity = 2147483647;
    // Flag-word bit of an order that must close even what the position's
    // limits would hold back.
    static constexpr int kForceCloseFlag = 0x800;

    // The long (side 0) or short (side 1) quantity less the quantities of the
    // account's working (status 1 or 5) close orders of the other side in
    // the position's symbol; grouped orders, held orders (0x20) and position
    // adjustments (0x20000) do not count. Never below 0; 0 for any other
    // side or without a position. One look-up in the store's working-close
    // index, whatever the store holds.
    static int AvailCloseQty(const TTOLVOrderBaseList *orders, const TPositionDataClass *position,
                             const QString &account, int side);
    // Whether an order is one of the account's working close orders that
    // hold part of a position back from closing (the test behind
    // `AvailCloseQty`, for callers that sum many positions in one pass).
    static bool IsWorkingClose(const TtolvOrder &order, const QString &account);

    struct TQuantitySide {
        int Quantity = 0;
        // 0 buy, 1 sell.
        int Side = 0;
    };
    // The close of a row from its L/S text ("Long" sells, "Short" buys,
    // anything else is a net quantity whose sign gives the side) and its
    // quantity text, which may hold thousands separators. Quantities beyond
    // the order's range are capped at kMaxQuantity; a text that is not a
    // number closes nothing.
    static TQuantitySide QuantityAndSide(const QString &lsText, const QString &quantityText);

    // "A" 2, "S" 1, "G" 3, anything else 0.
    static int PrincipalOfCode(const QString &code);
    // The account's principal code text.
    static QString PrincipalCode(const TAccount &account);
    // Only futures and options (product types 2 and 3) close from a list.
    static bool IsClosableProduct(const TsubItem *item);
    // Member trading (3) and senior hedge (8) accounts are not closed from a
    // monitor.
    static bool IsMemberAccount(const TAccount *account);

    // One row of a monitor: the account, the row's L/S text (empty when the
    // column is not shown or the row is net), the position, the account
    // record (nullptr when unknown) and whether the edition is QTX, where a
    // side closes only what is still free of working close orders.
    struct TRow {
        QString Account;
        QString LsText;
        const TPositionDataClass *Position = nullptr;
        const TAccount *AccountRecord = nullptr;
        bool Qtx = false;
        // "PVNominalMode": 1 prices the order at the previous close.
        int NominalMode = 0;
    };
    // The row's close order (open/close 2), with the symbol's exchange and
    // nominal price from its price item, the session's user and the
    // account's principal. The quantity may come out below 1: the caller
    // leaves such orders out. nullptr without a position.
    static std::unique_ptr<TtolvOrder> CloseOrderOfRow(const TRow &row, const TTOLVOrderBaseList *orders);

    // The same order as an opening one: the second half of a close and reverse.
    static std::unique_ptr<TtolvOrder> ReverseOf(const TtolvOrder &close);
};
