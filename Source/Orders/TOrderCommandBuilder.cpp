/*
 * Writes the command lines for new, changed, cancelled and reset orders, bracket legs, trades,
 * bank requests and direct requests. A function starts from a head (verb, order number, user and
 * often the time), appends its own tags in order and returns the line for the caller to send.
 * Optional parts depend on the order's flag bits and on the settings copied into m_values. Orders
 * are read through const references, so a flag set or cleared here exists only on the line. The
 * static functions use neither the settings nor the time stamp.
 */
#include "Source/Orders/TOrderCommandBuilder.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TOrderActionLines.h"
#include "Source/Orders/TOrderActionSettings.h"

using namespace orderactions;

namespace {

// The request flags of a line: the word without the answered-request bits.
qint32 RequestWord(const TtolvOrder &order)
{
    // Clears bits 0x800 and 0x1000 and keeps the rest: 0x1C01 becomes 0x401. Callers then set the
    // bit they need in the result.
    return order.OrderFlags2 & ~(0x800 | 0x1000);
}

// The line starting "direct|<exchange>|<verb>|"; an exchange that cannot
// stand on the line throws as a tag value would.
TOrderLine DirectHead(const QString &exchange, const char *verb)
{
    // The exchange is joined into the head as plain text, so it is tested here first. A "|" inside
    // it would add a field and push the verb out of its place.
    if (const QString fault = CommandTextFault(QStringLiteral("The exchange"), exchange); !fault.isEmpty())
        throw ECommandText(fault, exchange);
    return TOrderLine(QStringLiteral("direct|") + exchange + QLatin1Char('|') + QLatin1String(verb) +
                      QLatin1Char('|'));
}

// Tag 485 is written only together with a value in 486. AddMasterTags uses the same two tags, so a
// line should take one or the other.
void AddSystemReference(TOrderLine &line, const TtolvOrder &order)
{
    if (order.SysRefValue.isEmpty())
        return;
    DDSAddString(line, 485, order.Text485);
    DDSAddString(line, 486, order.SysRefValue);
}

// Appended when the order is a change request awaiting its counterparty.
void AddChangeRequestBlock(TOrderLine &line, const TtolvOrder &order)
{
    // All three bits, 0x80000, 0x20000 and 0x20, must be set. A word of 0xA0000 lacks 0x20 and
    // adds nothing.
    if ((order.OrderFlags & 0xA0020) != 0xA0020)
        return;
    DDSAddString(line, 45, order.CounterParty);
    // The test above proved that 0x20 is set, so the exclusive or clears it: 0xA0020 goes out as
    // 0xA0000.
    DDSAddInteger(line, 40, order.OrderFlags ^ 0x20);
    DDSAddInteger(line, 43, order.Value43);
    DDSAddInteger(line, 101, order.ShortSellType);
    DDSAddInteger(line, 47, order.HedgeType);
    DDSAddInteger(line, 46, order.PrincipalType);
    DDSAddInteger(line, 44, order.Value44);
}

// Bit 0x800 of OrderFlags decides; without it neither the flags nor the stop price is added. Bit
// 0x800 of OrderFlags2, which RequestWord clears, is a different one.
void AddStopTrigger(TOrderLine &line, const TtolvOrder &order)
{
    if (!(order.OrderFlags & 0x800))
        return;
    DDSAddInteger(line, 40, order.OrderFlags | 0x800);
    DDSAddDouble(line, 41, double(order.StopPrice));
}

} // namespace

TOrderCommandBuilder::Values TOrderCommandBuilder::Values::Of(const TOrderActionSettings &settings)
{
    // The values are matched by position, so they must follow the order of the members in Values.
    // The two neighbouring bools would swap without a compile error.
    return Values{settings.Desk, settings.DoOrdRequest, settings.ChangeOrderAddWorking, settings.DirectOrderExch};
}

// The stamp must hold a callable, since AddUserAndTime calls it without testing it.
TOrderCommandBuilder::TOrderCommandBuilder(Values values, std::function<QString()> stamp)
    : m_values(std::move(values))
    , m_stamp(std::move(stamp))
{
}

// The verb must bring its own closing "|", as in "cancel|". DirectHead adds that bar itself, so
// its verbs come without one.
TOrderLine TOrderCommandBuilder::Head(const char *verb, const QString &orderNo) const
{
    TOrderLine line{QLatin1String(verb)};
    DDSAddString(line, 6, orderNo);
    AddUserAndTime(line);
    return line;
}

// Price and quantity are both stated, even when only one of them has changed.
TOrderLine TOrderCommandBuilder::ChangeHead(const TtolvOrder &order) const
{
    TOrderLine line = Head("change|", order.TolvOrderNo);
    DDSAddDouble(line, 3, double(order.Price));
    DDSAddInteger(line, 4, order.Quantity);
    return line;
}

// Static, so it has no access to the stamp and the line carries no tag 33. Verbs that need the
// time start from Head instead.
TOrderLine TOrderCommandBuilder::StateHead(const TtolvOrder &order)
{
    TOrderLine line(QStringLiteral("schange|"));
    DDSAddString(line, 6, order.TolvOrderNo);
    DDSAddString(line, 13, LoginUser());
    return line;
}

// The stamp is called anew for each line, so two lines built one after the other may carry
// different times.
void TOrderCommandBuilder::AddUserAndTime(TOrderLine &line) const
{
    DDSAddString(line, 13, LoginUser());
    DDSAddString(line, 33, m_stamp());
}

void TOrderCommandBuilder::AddDesk(TOrderLine &line) const
{
    if (!m_values.desk.isEmpty())
        DDSAddString(line, 488, m_values.desk);
}

// Price and quantity are left out because ChangeHead has already written them. The flag word drops
// the answered bits and gains 0x400: 0x1800 goes out as 0x400.
void TOrderCommandBuilder::AddRequestFlags(TOrderLine &line, const TtolvOrder &order) const
{
    DDSAddInteger(line, 489, RequestWord(order) | 0x400);
    DDSAddString(line, 10, order.Account);
    DDSAddString(line, 0, order.Symbol);
}

// Returns whether the tags were written, which Change uses to choose between them and the system
// reference. A master login is decided by account alone, so owner may be null. For example, master
// M01 acting on account C100 writes M01 in 486, but acting on account M01 writes nothing.
bool TOrderCommandBuilder::AddMasterTags(TOrderLine &line, const QString &account, const TtolvOrder *owner)
{
    const QString user = LoginUser();
    if (TRv7ApplicationProfile::GetInstance()->GetIsMasterLogin()) {
        if (account == user)
            return false;
        DDSAddString(line, 485, QStringLiteral("LastMaster"));
        DDSAddString(line, 486, user);
        return true;
    }
    // For a login that is not a master, only an order that already carries a LastMaster option
    // gets the tags, with a single space in 486 in place of a user.
    if (!owner || owner->OptionValue(QStringLiteral("LastMaster")).isEmpty())
        return false;
    DDSAddString(line, 485, QStringLiteral("LastMaster"));
    DDSAddString(line, 486, QStringLiteral(" "));
    return true;
}

// --- new orders ----------------------------------------------------------------------------

TOrderLine TOrderCommandBuilder::NewOrder(const TtolvOrder &order)
{
    // The image holds the whole order, so no head and no further tags are added.
    TOrderLine line(QStringLiteral("add|") + order.DDSImageMessage());
    // The facts travel beside the text of the line and are taken from the same order.
    line.facts = TOrderLineFacts::Of(order);
    return line;
}

// --- cancels -------------------------------------------------------------------------------

TOrderLine TOrderCommandBuilder::Cancel(const TtolvOrder &order) const
{
    // The cancel of a stop leg is the common start of this line, so a tag added there appears in
    // every order cancel too.
    TOrderLine line = CancelStopLeg(order);
    if (m_values.doOrdRequest) {
        // The request flags of this line only; the stored order keeps its
        // word until the servers report otherwise.
        DDSAddInteger(line, 489, RequestWord(order) | 0x400);
        DDSAddString(line, 10, order.Account);
        DDSAddString(line, 0, order.Symbol);
        // Unlike a change, a cancel has no price or quantity in its head, so they are added here
        // along with the request flags.
        DDSAddDouble(line, 3, double(order.Price));
        DDSAddInteger(line, 4, order.Quantity);
    }
    // The result is not needed, because a cancel carries no system reference that would have to
    // give way.
    AddMasterTags(line, order.Account, &order);
    AddDesk(line);
    return line;
}

TOrderLine TOrderCommandBuilder::CancelStopLeg(const TtolvOrder &leg) const
{
    TOrderLine line = Head("cancel|", leg.TolvOrderNo);
    DDSAddString(line, 400, OperatorCode());
    return line;
}

// The exchange order is named by its own number in tag 7, and the exchange by the head. The owner
// may be null, in which case only a master login can add tags.
TOrderLine TOrderCommandBuilder::CancelAtExchange(const TexchOrder &exchOrder, const TtolvOrder *owner) const
{
    TOrderLine line = DirectHead(exchOrder.Exch, "cancel");
    DDSAddString(line, 7, exchOrder.OrderNo);
    AddUserAndTime(line);
    DDSAddString(line, 400, OperatorCode());
    AddMasterTags(line, exchOrder.Account, owner);
    return line;
}

// Names both numbers, the client order in 6 and the exchange order in 7, and carries no exchange.
TOrderLine TOrderCommandBuilder::CancelExchOrder(const TexchOrder &exchOrder, const TtolvOrder *owner) const
{
    TOrderLine line(QStringLiteral("cancelExch|"));
    DDSAddString(line, 6, exchOrder.TolvOrderNo);
    DDSAddString(line, 7, exchOrder.OrderNo);
    AddUserAndTime(line);
    DDSAddString(line, 400, OperatorCode());
    AddMasterTags(line, exchOrder.Account, owner);
    return line;
}

// --- changes -------------------------------------------------------------------------------

TOrderLine TOrderCommandBuilder::Change(const TtolvOrder &order, bool withMasterTags) const
{
    TOrderLine line = ChangeHead(order);
    // This bit belongs to OrderFlags. The 0x100000 tested further down is in OrderFlags2 and
    // concerns the stop price.
    if (order.OrderFlags & 0x100000) {
        DDSAddString(line, 495, order.GoodTillDate);
        // The entries become one value separated by commas, so A and B go out as "A,B".
        DDSAddString(line, 1304, order.GoodTillInfo.join(u','));
    }
    AddChangeRequestBlock(line, order);
    DDSAddString(line, 400, OperatorCode());
    AddStopTrigger(line, order);
    // Tags 485 and 486 are filled once: by the master tags if wanted and written, otherwise by the
    // system reference. With withMasterTags false, AddMasterTags is not called at all.
    if (!(withMasterTags && AddMasterTags(line, order.Account, &order)))
        AddSystemReference(line, order);
    if (!order.UserRef.isEmpty())
        DDSAddString(line, 74, order.UserRef);
    // Both are required, the flag and a command text; an empty command adds none of the three
    // tags.
    if ((order.OrderFlags2 & 0x8000000) && !order.AlgoCommand.isEmpty()) {
        DDSAddInteger(line, 40, order.OrderFlags);
        DDSAddInteger(line, 489, order.OrderFlags2);
        DDSAddString(line, 440, order.AlgoCommand);
    }
    if (m_values.doOrdRequest)
        AddRequestFlags(line, order);
    // The working bit is 0x1. From a word of 0x1802 this gives 0x3 with doOrdRequest, where the
    // answered bits are dropped, and 0x1803 without it.
    if (m_values.changeOrderAddWorking)
        DDSAddInteger(line, 489, (m_values.doOrdRequest ? RequestWord(order) : order.OrderFlags2) | 0x1);
    // Either bit is enough to state the stop price.
    if (order.OrderFlags2 & (0x80000 | 0x100000))
        DDSAddDouble(line, 41, double(order.StopPrice));
    AddDesk(line);
    return line;
}

// A shorter line than Change: it has no good-till values, references, algo command, working flag
// or desk. A tag added to Change does not reach the one-spread steps by itself.
TOrderLine TOrderCommandBuilder::ChangeWithoutChecks(const TtolvOrder &order) const
{
    TOrderLine line = ChangeHead(order);
    AddChangeRequestBlock(line, order);
    DDSAddString(line, 400, OperatorCode());
    AddStopTrigger(line, order);
    if (m_values.doOrdRequest)
        AddRequestFlags(line, order);
    return line;
}

// The remark is handed on even when it is empty, while an empty UserRef is left out.
TOrderLine TOrderCommandBuilder::ChangeReference(const TtolvOrder &order) const
{
    TOrderLine line = Head("schange|", order.TolvOrderNo);
    DDSAddInteger(line, 40, order.OrderFlags);
    DDSAddString(line, 25, order.Remark);
    DDSAddString(line, 400, OperatorCode());
    AddSystemReference(line, order);
    if (!order.UserRef.isEmpty())
        DDSAddString(line, 74, order.UserRef);
    AddDesk(line);
    return line;
}

// An order with an empty SysRefValue yields a line with the order number and user only.
TOrderLine TOrderCommandBuilder::ChangeSystemReference(const TtolvOrder &order)
{
    TOrderLine line = StateHead(order);
    AddSystemReference(line, order);
    return line;
}

// Sends the whole OrderFlags4 word as it stands, with no bit added or cleared.
TOrderLine TOrderCommandBuilder::CombinedFlags(const TtolvOrder &order)
{
    TOrderLine line = StateHead(order);
    DDSAddInteger(line, 491, order.OrderFlags4);
    return line;
}

// Presence decides, not value: a given 0 is still written, while an empty optional leaves its tag
// out.
TOrderLine TOrderCommandBuilder::StateFlags(const TtolvOrder &order, std::optional<qint32> flags489,
                                            std::optional<qint32> flags491)
{
    TOrderLine line = StateHead(order);
    if (flags489)
        DDSAddInteger(line, 489, *flags489);
    if (flags491)
        DDSAddInteger(line, 491, *flags491);
    return line;
}

// Carries no operator code, unlike the cancel and change lines.
TOrderLine TOrderCommandBuilder::Reset(const TtolvOrder &order) const
{
    TOrderLine line = Head("reset|", order.TolvOrderNo);
    AddDesk(line);
    return line;
}

// --- bracket legs --------------------------------------------------------------------------

TOrderLine TOrderCommandBuilder::StopLegToMarket(const TtolvOrder &leg) const
{
    TOrderLine line = Head("change|", leg.TolvOrderNo);
    // The price goes out as 0 together with bit 0x1 in the flags; the leg itself keeps its price.
    DDSAddDouble(line, 3, 0);
    DDSAddInteger(line, 40, leg.OrderFlags | 0x1);
    DDSAddString(line, 400, OperatorCode());
    return line;
}

TOrderLine TOrderCommandBuilder::StopLegAtMarket(const TtolvOrder &leg) const
{
    TOrderLine line = Head("schange|", leg.TolvOrderNo);
    // Adds 0x2000 to the bits the leg already has, so 0x10 becomes 0x2010.
    DDSAddInteger(line, 491, leg.OrderFlags4 | 0x2000);
    DDSAddString(line, 400, OperatorCode());
    return line;
}

// Only the price is stated. ChangeHead is not used, since it would also state the quantity.
TOrderLine TOrderCommandBuilder::StopLegTrigger(const TtolvOrder &leg) const
{
    TOrderLine line = Head("change|", leg.TolvOrderNo);
    DDSAddDouble(line, 3, double(leg.Price));
    DDSAddString(line, 400, OperatorCode());
    return line;
}

// --- work orders, trades and direct requests -----------------------------------------------

TOrderLine TOrderCommandBuilder::ChangeDown(const TtolvOrder &order, int direction) const
{
    // Head is not used because the direction in tag 5 comes between the order number and the user.
    TOrderLine line(QStringLiteral("completeManualChange|"));
    DDSAddString(line, 6, order.TolvOrderNo);
    DDSAddInteger(line, 5, direction);
    AddUserAndTime(line);
    DDSAddString(line, 400, OperatorCode());
    AddDesk(line);
    return line;
}

// The user comes from the caller and need not be the one logged in.
TOrderLine TOrderCommandBuilder::TradeMove(const QString &reference, const QString &orderNo, const QString &user)
{
    TOrderLine line(QStringLiteral("trdMove|"));
    DDSAddString(line, 15, reference);
    DDSAddString(line, 6, orderNo);
    DDSAddString(line, 13, user);
    return line;
}

TOrderLine TOrderCommandBuilder::CashInOut(const CashOrder &order)
{
    TOrderLine line(QStringLiteral("depositcash|0|CNY|"));
    DDSAddString(line, 3, order.amount);
    DDSAddString(line, 4, QStringLiteral("1"));
    DDSAddString(line, 10, order.account);
    DDSAddString(line, 11, order.in ? QStringLiteral("1") : QStringLiteral("0"));
    DDSAddString(line, 13, order.user);
    // Without a bank the line ends here, so none of the bank tags or the cash password is added.
    if (!order.bank) {
        DDSAddString(line, 20, QStringLiteral("MFTS"));
        DDSAddString(line, 40, QStringLiteral("2367488"));
        DDSAddString(line, 490, QStringLiteral("1"));
        DDSAddString(line, 400, QStringLiteral("S"));
        DDSAddString(line, 23, QStringLiteral("CNY"));
        return line;
    }
    // The optional is known to hold a value from here on.
    const BankAccount &bank = *order.bank;
    DDSAddString(line, 20, bank.route);
    DDSAddString(line, 40, QStringLiteral("2105344"));
    DDSAddString(line, 490, QStringLiteral("1"));
    DDSAddString(line, 400, QStringLiteral("S"));
    DDSAddString(line, 23, QStringLiteral("CNY"));
    DDSAddString(line, 454, bank.bankId);
    DDSAddString(line, 452, bank.bankAcct);
    // Repeats the three bank values as one text. Bank B1, account 22 and merchant M3 give
    // "BANKID=B1,BANKACCT=22,MERCHANTID=M3".
    DDSAddString(line, 487,
                 QStringLiteral("BANKID=") + bank.bankId + QStringLiteral(",BANKACCT=") + bank.bankAcct +
                     QStringLiteral(",MERCHANTID=") + bank.merchantId);
    DDSAddString(line, 1450, bank.merchantId);
    DDSAddString(line, 1510, order.cashPassword);
    return line;
}

// The bank is a required part of the query here, whereas a cash order may come without one.
TOrderLine TOrderCommandBuilder::BankBalance(const BankBalanceQuery &query)
{
    TOrderLine line(QStringLiteral("QueryBankBal|"));
    DDSAddString(line, 13, query.user);
    DDSAddString(line, 23, QStringLiteral("CNY"));
    DDSAddString(line, 452, query.bank.bankAcct);
    DDSAddString(line, 454, query.bank.bankId);
    DDSAddString(line, 10, query.account);
    DDSAddString(line, 74, query.requestId);
    DDSAddString(line, 1450, query.bank.merchantId);
    DDSAddString(line, 1510, query.cashPassword);
    DDSAddString(line, 20, query.bank.route);
    return line;
}

TOrderLine TOrderCommandBuilder::DirectRequest(const TtolvOrder &order, const char *verb) const
{
    TOrderLine line = DirectHead(order.Exch, verb);
    DDSAddString(line, 0, order.Symbol);
    AddUserAndTime(line);
    return line;
}

// Must come last, after the tags of the particular request. Tag 20 comes from the settings and is
// separate from the exchange named in the head.
void TOrderCommandBuilder::AddDirectTail(TOrderLine &line) const
{
    DDSAddString(line, 400, OperatorCode());
    if (!m_values.directOrderExch.isEmpty())
        DDSAddString(line, 20, m_values.directOrderExch);
    AddDesk(line);
}

// The quantity and side go between the common head and the tail; a depth request has neither.
TOrderLine TOrderCommandBuilder::QuoteRequest(const TtolvOrder &order) const
{
    TOrderLine line = DirectRequest(order, "quoterequest");
    DDSAddInteger(line, 4, order.Quantity);
    DDSAddInteger(line, 11, order.Side);
    AddDirectTail(line);
    return line;
}

TOrderLine TOrderCommandBuilder::OrderDepth(const TtolvOrder &order) const
{
    TOrderLine line = DirectRequest(order, "orderdepth");
    AddDirectTail(line);
    return line;
}

// Static like the other lines without a time: it names the user but carries no stamp, operator
// code or desk.
TOrderLine TOrderCommandBuilder::ManualTrade(const TexchOrder &exchOrder)
{
    TOrderLine line = DirectHead(exchOrder.Exch, "addtrade");
    DDSAddString(line, 7, exchOrder.OrderNo);
    DDSAddInteger(line, 11, exchOrder.Side);
    DDSAddString(line, 0, exchOrder.Symbol);
    DDSAddString(line, 10, exchOrder.Account);
    DDSAddString(line, 13, LoginUser());
    DDSAddInteger(line, 4, exchOrder.Quantity);
    DDSAddDouble(line, 3, static_cast<double>(exchOrder.Price));
    DDSAddString(line, 45, exchOrder.CounterParty);
    return line;
}
