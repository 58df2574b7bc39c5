#pragma once
// The command lines of the order actions: one function per line the order
// action control sends, each writing the verb and its tags in their fixed
// order from the values it is handed. The builder asks no question, sends
// nothing and changes no order; the control decides whether a line goes and
// hands it to the line finisher.
//
// Lines on existing orders carry the common tags: 6 the order number, 13 the
// logged-in user, 33 the action time (the stamp function, read at each
// line), 400 the session's operator code and, where the verb takes it, 488
// the desk. A value that cannot stand on a line (it holds "|" or a line
// break) throws ECommandText, and nothing is built.
#include "Source/Orders/TOrderLine.h"

#include <QString>

#include <functional>
#include <optional>

class TexchOrder;
class TtolvOrder;
struct TOrderActionSettings;

class TOrderCommandBuilder
{
public:
    // The deployment settings the lines carry.
    struct Values {
        // "DESK": tag 488, when not empty.
        QString desk;
        // "DoOrdRequest": the request flags of changes and cancels.
        bool doOrdRequest = false;
        // "ChangeOrderAddWorking": the working flag of a change.
        bool changeOrderAddWorking = false;
        // "DirectOrderExch": tag 20 of the direct requests, when not empty.
        QString directOrderExch;

        static Values Of(const TOrderActionSettings &settings);
    };

    TOrderCommandBuilder(Values values, std::function<QString()> stamp);

    // "add|" with the order's whole image, routed by the order's own values.
    static TOrderLine NewOrder(const TtolvOrder &order);

    // "cancel|": the request flags and the order's values with
    // "DoOrdRequest", the master tags and the desk.
    TOrderLine Cancel(const TtolvOrder &order) const;
    // "cancel|" of a stop leg: the common tags only.
    TOrderLine CancelStopLeg(const TtolvOrder &leg) const;
    // "direct|<exchange>|cancel|" and "cancelExch|"; owner is the stored
    // client order of the exchange order (its master tags), when known.
    TOrderLine CancelAtExchange(const TexchOrder &exchOrder, const TtolvOrder *owner) const;
    TOrderLine CancelExchOrder(const TexchOrder &exchOrder, const TtolvOrder *owner) const;

    // "change|" of price and quantity with the changed fields; the master
    // tags (when withMasterTags) take the place of the system reference.
    TOrderLine Change(const TtolvOrder &order, bool withMasterTags) const;
    // "change|" without checks (the one-spread steps).
    TOrderLine ChangeWithoutChecks(const TtolvOrder &order) const;
    // "schange|" of the order's flags, text and references.
    TOrderLine ChangeReference(const TtolvOrder &order) const;
    // "schange|" of the system reference alone.
    static TOrderLine ChangeSystemReference(const TtolvOrder &order);
    // "schange|" stating the combined-order flags (491) again.
    static TOrderLine CombinedFlags(const TtolvOrder &order);
    // "schange|" of the flag words (alert and combined-order flags): 489
    // and 491, each when given.
    static TOrderLine StateFlags(const TtolvOrder &order, std::optional<qint32> flags489,
                                 std::optional<qint32> flags491);
    TOrderLine Reset(const TtolvOrder &order) const;

    // Bracket legs: "change|" of a leg to market, "schange|" marking it to
    // execute at market, "change|" of its trigger (the leg's price).
    TOrderLine StopLegToMarket(const TtolvOrder &leg) const;
    TOrderLine StopLegAtMarket(const TtolvOrder &leg) const;
    TOrderLine StopLegTrigger(const TtolvOrder &leg) const;

    // Work orders and trades: "completeManualChange|" (direction 1 or -1),
    // "trdMove|" of a trade reference to an order filed under user.
    TOrderLine ChangeDown(const TtolvOrder &order, int direction) const;
    static TOrderLine TradeMove(const QString &reference, const QString &orderNo, const QString &user);

    // "direct|<exchange>|quoterequest|", "direct|<exchange>|orderdepth|" and
    // the manual trade "direct|<exchange>|addtrade|".
    TOrderLine QuoteRequest(const TtolvOrder &order) const;
    TOrderLine OrderDepth(const TtolvOrder &order) const;
    static TOrderLine ManualTrade(const TexchOrder &exchOrder);

    // The bank desk's lines, in CNY. The linked bank account a cash order
    // or a balance query is for.
    struct BankAccount {
        QString bankId;     // 454
        QString bankAcct;   // 452
        QString merchantId; // 1450
        QString route;      // 20: the bank's channel
    };
    // A cash order: amount (tag 3, as the user's text reads once cleaned),
    // for account (10), into it (in) or out of it, by user (13). With a
    // bank it moves cash between the account and that bank, with the cash
    // password (1510); without one it is a cash adjustment.
    struct CashOrder {
        QString amount;
        QString account;
        bool in = true;
        QString user;
        std::optional<BankAccount> bank;
        QString cashPassword;
    };
    // "depositcash|0|CNY|" and its tags.
    static TOrderLine CashInOut(const CashOrder &order);
    // "QueryBankBal|": the balance of the bank account linked to account,
    // asked by user under request id (74) with the cash password (1510).
    struct BankBalanceQuery {
        QString user;
        QString account;
        QString requestId;
        BankAccount bank;
        QString cashPassword;
    };
    static TOrderLine BankBalance(const BankBalanceQuery &query);

    // Tags 485 and 486 of the master login, or of an order a master placed;
    // true when they were added.
    static bool AddMasterTags(TOrderLine &line, const QString &account, const TtolvOrder *owner);

private:
    // The heads most lines start with: the verb, 6, 13 and 33; the same
    // with 3 and 4 of a change; "schange|" with 6 and 13 only.
    TOrderLine Head(const char *verb, const QString &orderNo) const;
    TOrderLine ChangeHead(const TtolvOrder &order) const;
    static TOrderLine StateHead(const TtolvOrder &order);
    // The head of a direct request: verb, symbol, user and time.
    TOrderLine DirectRequest(const TtolvOrder &order, const char *verb) const;
    // Its operator code, "DirectOrderExch" and desk.
    void AddDirectTail(TOrderLine &line) const;
    void AddUserAndTime(TOrderLine &line) const;
    void AddDesk(TOrderLine &line) const;
    void AddRequestFlags(TOrderLine &line, const TtolvOrder &order) const;

    Values m_values;
    std::function<QString()> m_stamp;
};
