#pragma once
// The order records the order actions make or mark before anything is sent
// or handed on: the marks of a new order, the open part of a split futures
// order, the close order of a position, the reverse of a filled part, the
// odd-lot slice of a work order, the copies order entry receives, a change
// of price, and the changes of an order-error reply. The builder asks no
// question and sends nothing; what it makes belongs to the caller.
#include <QString>

#include <memory>

class TPositionDataClass;
class TtolvOrder;
struct TOrderActionSettings;

class TOrderRecordBuilder
{
public:
    // The deployment settings the marks follow.
    struct Values {
        // "DESK": the order's desk (tag 488), when not empty.
        QString desk;
        // "DoOrdRequest": the request flags of a new order.
        bool doOrdRequest = false;
        // "CoverShortSell": a buy keeps its short-sell cover type.
        bool coverShortSell = true;
        // "NeedComplianceCheck": the compliance-check flag (tag 490).
        bool needComplianceCheck = false;

        static Values Of(const TOrderActionSettings &settings);
    };

    explicit TOrderRecordBuilder(Values values);

    // --- new orders
    // The marks of a new order, in this order: with requestAndMaster (every
    // AddOrder) the request flags and, for a master login placing for
    // another account, the option "Master" = user; the desk; then the 3M
    // symbol, the short-sell cover, the compliance flag and the workstation
    // options of a work order. False, after a log line, when an option
    // cannot be set: the order must not go.
    bool MarkNewOrder(TtolvOrder &order, bool requestAndMaster, const QString &user) const;
    // An LME 3M symbol becomes its series and prompt date ("yyMMdd").
    static void Convert3Msymbol(TtolvOrder &order);
    void CoverBuyShortSell(TtolvOrder &order) const;
    void AddComplianceCheck(TtolvOrder &order) const;
    // The open part of a futures order split into close and open parts: the
    // marked close part with the open quantity, marked open.
    static std::unique_ptr<TtolvOrder> OpenPart(const TtolvOrder &closePart, qint64 quantity);

    // --- orders derived from existing ones
    // A new order from the source (all fields) without its number; with
    // withGroupMembers it also receives the source's group members.
    static std::unique_ptr<TtolvOrder> CopyOf(const TtolvOrder &source, bool withGroupMembers);
    // The copy for the unfilled part: quantity less filled quantity.
    static std::unique_ptr<TtolvOrder> Remainder(const TtolvOrder &source);
    // The copy for the filled part on the other side (a side that is
    // neither buy nor sell is kept).
    static std::unique_ptr<TtolvOrder> FilledOtherSide(const TtolvOrder &source);
    // The copy order entry receives from the order book: the remainder or
    // the whole order, marked "CopySource" = "OrderBook" and, for a full
    // copy (with the group's members), "CopyStyle" = "FullCopy"; nullptr
    // when a mark cannot be set.
    static std::unique_ptr<TtolvOrder> CopyForEntry(const TtolvOrder &source, bool remainder, bool fullCopy);
    // The reverse of an order's filled part: a plain new order of the filled
    // quantity on the other side.
    static std::unique_ptr<TtolvOrder> ReverseOfFilled(const TtolvOrder &order);
    // The odd-lot slice of a work order, under the work order's number.
    static std::unique_ptr<TtolvOrder> OddLotSlice(const TtolvOrder &workOrder, qint64 quantity);
    // A copy of the order, its number kept, at another price: a change of
    // one spread, a stop leg moved to a new trigger.
    static std::unique_ptr<TtolvOrder> AtPrice(const TtolvOrder &order, double price);
    // A market close order of quantity on side for the position's symbol,
    // with its pop-up id; nullptr when the id cannot be set.
    static std::unique_ptr<TtolvOrder> CloseOrder(const QString &account, const TPositionDataClass &position, int side,
                                                  qint64 quantity, const QString &popupId);
    // The changes of the order-error pop-up's choice (0 to 5) before a new
    // order is submitted again.
    static void ApplyErrorChoice(TtolvOrder &order, int choice);

private:
    Values m_values;
};
