/*
 * Takes filled-in order records through checks, questions, marking and line building, and hands
 * the finished text to the control for sending. A single checked order passes a fixed chain in
 * which later steps rely on earlier ones: the lot-size check decides whether the limits apply, and
 * the futures split cuts the quantity before the user is asked to confirm. The AddAllOrder lists
 * are filtered first, confirmed in at most one question, then sent one by one. Orders stay the
 * caller's and are changed in place; the last checked order and the sound name are kept here
 * between calls.
 */
#include "Source/Orders/TNewOrderSubmission.h"

#include "Source/Orders/TOrderActionControl.h"
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Events/TGlobalSelection.h"
#include "Source/Core/Prices/TSpreadTable.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Orders/TLastOrder.h"
#include "Source/Orders/TOrderActionLines.h"
#include "Source/Orders/TSoundAlert.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/tolvLog.h"

#include <cmath>
#include <cstdlib>

using namespace orderactions;

namespace {

// Flag bits of the order record.
constexpr qint32 kMarketOrder = 0x1;         // tag 40
constexpr qint32 kAuctionOrder = 0x200;      // tag 40: no price
// While this bit is set, AddOrder does not add kFixPrice, even with "DefaultOrdFixPrice" on.
constexpr qint32 kFixPriceAsked = 0x400;     // tag 40
constexpr qint32 kFixPrice = 0x4000000;      // tag 40

// Keys of the global selection under which the last order is published.
constexpr int kLastOrderKey = 12000;
constexpr int kLastOrderFocusKey = 12001;

// Price comparisons below this are equal.
constexpr double kTolerance = 1e-6;

// The user's order-sent sound; without a profile there is nobody's sound
// to play.
QString OrderSentSound()
{
    return TUserProfile::IsInstalled() ? TUserProfile::GetInstance()->getCustomSound(QStringLiteral("OrderSentSound"))
                                       : QString();
}

const QString kCrLf = QStringLiteral("\r\n");

// The value of a name=value pair of the algorithm command read as a comma
// list; empty when it has none.
QString AlgoValue(const TtolvOrder &order, const QString &name)
{
    // The first pair of that name wins. Everything after the first equals sign is the value, so
    // "A=b=c" read for A gives "b=c"; a comma always ends the value.
    for (const QString &pair : order.AlgoCommand.split(QLatin1Char(',')))
        if (pair.section(QLatin1Char('='), 0, 0).trimmed() == name)
            return pair.section(QLatin1Char('='), 1).trimmed();
    return QString();
}

// A close order that would leave as a limit order at 0 sells (or buys) at
// any price: it is never sent.
bool LimitAtZero(const TtolvOrder &order)
{
    // Market and auction orders carry no limit, so a price of 0 is right for them. The price is
    // compared by its size, so a limit at -0.5 is not taken for zero.
    return !(order.OrderFlags & (kMarketOrder | kAuctionOrder)) && std::fabs(double(order.Price)) < kTolerance;
}

} // namespace

TNewOrderSubmission::TNewOrderSubmission(TOrderActionControl &control)
    : m_control(control)
{
}

TNewOrderSubmission::~TNewOrderSubmission() = default;

// --- one order -----------------------------------------------------------------------

bool TNewOrderSubmission::AddOrder(void *, TtolvOrder *order, bool withCheck)
{
    // Without withCheck the order goes straight to marking and sending: no sound, no question, no
    // split, and LastOrder stays as it was.
    if (!order)
        return false;
    const QString user = LoginUser();
    order->User = user;
    int openQty = 0;
    if (withCheck) {
        PlayOrderSentSound();
        // Zeroed before the checks, so that the better-price and limit checks see 0 and not a
        // price left in the record.
        if (order->OrderFlags & kAuctionOrder)
            order->Price = 0;
        if (!m_control.BestPriceChecking(order))
            return false;
        if (!m_control.ValidateOrderLotSizePrice(order, true))
            return false;
        // TemplateApplied tells of the order just checked, so it has to be read before another
        // lot-size check runs.
        if (!m_control.TemplateApplied() &&
            (!m_control.ValidateOrderQty(order, true) || !m_control.ValidateOrderPrice(order, true)))
            return false;
        // 0 and 1 both go on. After a 1 the record holds only the close part, and openQty the rest
        // for the second line.
        if (AskFuturesSplit(*order, openQty) < 0)
            return false;
        if (PreferenceOn("DefaultOrdFixPrice") && !(order->OrderFlags & kFixPriceAsked))
            order->OrderFlags |= kFixPrice;
        // Here true means refused, the reverse of the checks around it.
        if (m_control.NonAOExchChecking(order, true))
            return false;
        if (!m_control.TradeWarningChecking(order))
            return false;
        // Made once and refilled for later orders, so the pointer under the global keys stays the
        // same object while its content changes.
        if (!m_lastOrder)
            m_lastOrder = std::make_shared<TLastOrder>();
        m_lastOrder->Order.reset();
        m_lastOrder->Order.assign(*order);
        TGlobalSelection *selection = TGlobalSelection::GetInstance();
        selection->SetPointerValue(kLastOrderKey, m_lastOrder.get());
        if (PreferenceOn("OrderBookAutoFocus"))
            selection->SetPointerValue(kLastOrderFocusKey, m_lastOrder.get());
    }
    if (!m_control.m_records.MarkNewOrder(*order, true, user))
        return false;
    // The open part of a split order is copied only now, so that both lines
    // carry the same desk, request flags, "Master" and workstation marks.
    const std::unique_ptr<TtolvOrder> openPart = openQty > 0 ? TOrderRecordBuilder::OpenPart(*order, openQty) : nullptr;
    if (!SendNewOrder(*order, withCheck))
        return false;
    // Without its close part going out the open part would be a trade the
    // user did not confirm: it is sent only after the close part.
    return !openPart || SendNewOrder(*openPart, withCheck);
}

bool TNewOrderSubmission::AddOrderNoCheck(void *, TtolvOrder *order)
{
    if (!order)
        return false;
    order->User = LoginUser();
    return m_control.m_records.MarkNewOrder(*order, false, order->User) && SendNewOrder(*order, false);
}

bool TNewOrderSubmission::SendNewOrder(TtolvOrder &order, bool withPopup)
{
    // A text the builder rejects is logged by Built and leaves line empty, so nothing is sent. The
    // facts travel beside the text, so they need not be read back out of it.
    const auto line = m_control.Built("Order", [&] { return TOrderCommandBuilder::NewOrder(order); });
    return line && m_control.SendOrderLine(line->text, withPopup, line->facts);
}

void TNewOrderSubmission::PlayOrderSentSound()
{
    TSoundAlert *player = TSoundAlert::GetInstance();
    if (!player || !m_control.m_settings.PlaceOrdSound)
        return;
    // An unset value means not looked up yet, an empty one that there is no sound to play; only
    // the first leads to a lookup.
    if (!m_orderSentSound)
        m_orderSentSound = OrderSentSound();
    if (!m_orderSentSound->isEmpty())
        player->PlayAlert(*m_orderSentSound);
}

void TNewOrderSubmission::updateSound()
{
    m_control.m_settings.PlaceOrdSound = PreferenceOn("PlaceOrdSound");
    m_orderSentSound = OrderSentSound();
}

void TNewOrderSubmission::updateClosePosModel()
{
    m_control.m_settings.ClosePositionMode = PreferenceInt("closePositionMode");
}

const TtolvOrder *TNewOrderSubmission::LastOrder() const
{
    // Null until a checked order has passed its questions. The next one overwrites the same
    // record, so a caller that needs the values longer must copy them.
    return m_lastOrder ? &m_lastOrder->Order : nullptr;
}

int TNewOrderSubmission::AskFuturesSplit(TtolvOrder &order, int &openQty)
{
    // Example: 10 held long and a sell of 15. The order exceeds the 10, so the user is asked about
    // 5 open and 10 close; on Yes the order becomes 10 with OpenClose 2, and openQty is 5.
    openQty = 0;
    // An order already marked 1 or 2 is left alone; 2 is the mark the split itself gives the close
    // part.
    if (m_control.m_settings.DisableSplitOpenCloseOrder || order.Status == 5 || order.Exch != QLatin1String("HKFE") ||
        order.OpenClose == 1 || order.OpenClose == 2)
        return 0;
    const qint64 position = m_control.QueryPosition(order.Account, order.Symbol);
    const qint64 held = std::abs(position);
    // Side 0 buys and 1 sells, so only a sell against a long or a buy against a short position can
    // close something; a position of 0 never does.
    const bool reverses = (position > 0 && order.Side == 1) || (position < 0 && order.Side == 0);
    if (!reverses || order.Quantity <= held)
        return 0;
    const qint64 rest = order.Quantity - held;
    const int answer = RV7MessageDlg(Fill(Text("Split order into %d Open and %d Close?"),
                                          {QString::number(rest), QString::number(held)}),
                                     platform::MsgDlgType::Confirmation,
                                     platform::mbYes | platform::mbNo | platform::mbCancel, 0);
    // No sends the order whole and unmarked. Any answer other than Yes or No, such as Cancel,
    // withdraws it.
    if (answer == platform::mrNo)
        return 0;
    if (answer != platform::mrYes) {
        LogInfo(QStringLiteral("Split order question cancelled, user chose not send out"));
        return -1;
    }
    order.Quantity = held;
    order.OpenClose = 2;
    openQty = int(rest); // below the order's own quantity
    return 1;
}

// --- the checks ------------------------------------------------------------------------

void TNewOrderSubmission::setCloseOrderPrice(TtolvOrder *order, int mode)
{
    // Apart from the QTXView case, each early return leaves the price as entered; SendCloseOrders
    // then drops a limit order still at 0.
    if (!order)
        return;
    if (m_control.m_settings.QTXView()) {
        order->Price = 0;
        order->OrderFlags |= kMarketOrder;
        return;
    }
    if (mode < -5 || mode > 5 || (order->Side != 0 && order->Side != 1))
        return;
    const TsubItem *item = LiveItem(order->Symbol);
    if (!item)
        return;
    const bool buy = order->Side == 0;
    const QString exchange = item->getValue(20);
    const bool byField = m_control.m_settings.MktListForPriceByField.contains(exchange);
    const bool bySpread = !byField && m_control.m_settings.MktListForPriceBySpread.contains(exchange);
    // The price comes from one attribute, or so many ticks above the ask
    // (positive) or below the bid (negative).
    int attr = 0;
    int ticks = 0;
    const int level = std::abs(mode);
    if (mode == 0) {
        attr = 3;
    } else if (level == 1) {
        // Buy at 1 and sell at -1 read attribute 2, the ask; sell at 1 and buy at -1 read
        // attribute 1, the bid.
        attr = (buy == (mode > 0)) ? 2 : 1;
    } else if (!byField && !bySpread) {
        attr = 89 + level;
    } else {
        // The side of the book the level is read from: the ask side for a
        // buy at a positive mode and for a sell at a negative one.
        const bool askSide = buy == (mode > 0);
        if (byField) {
            // Levels 2 to 5 give attributes 91 to 94 on the ask side and 81 to 84 on the bid side.
            attr = askSide ? 89 + level : 79 + level;
        } else {
            attr = askSide ? 2 : 1;
            // The first level is the ask or bid itself, so level 3 is two ticks away: +2 from the
            // ask, -2 from the bid.
            ticks = askSide ? level - 1 : -(level - 1);
        }
    }
    double price = 0;
    if (!PriceNumber(item, attr, price)) {
        LogInfo(QStringLiteral("Cannot get Close Price of %1 (attribute %2 is not a number), price left as entered")
                    .arg(order->Symbol)
                    .arg(attr));
        return;
    }
    if (ticks != 0) {
        const TSpreadTable *ladder = Ladder(item);
        if (!ladder) {
            LogInfo(QStringLiteral("Cannot get Close Price of %1 (no tick ladder), price left as entered")
                        .arg(order->Symbol));
            return;
        }
        price = ladder->GetNextPrice(price, ticks);
    }
    order->Price = price;
}

QList<TtolvOrder *> TNewOrderSubmission::CheckCloseOrders(const QList<TtolvOrder *> &orders, QString &question)
{
    QList<TtolvOrder *> checked;
    for (TtolvOrder *order : orders) {
        if (!order || !m_control.ValidateOrderLotSizePrice(order, true))
            continue;
        if (!m_control.TemplateApplied() &&
            (!m_control.ValidateOrderQty(order, true) || !m_control.ValidateOrderPrice(order, true)))
            continue;
        checked << order;
    }
    QString refused;
    QList<TtolvOrder *> kept;
    for (TtolvOrder *order : checked) {
        const QString side = order->GetBuySellText();
        const QString quantity = m_control.Formatter().IntegerFormat(order->Quantity);
        // Asked without a box, so that the refusals of the whole list come in one warning below.
        if (m_control.NonAOExchChecking(order, false)) {
            refused += Fill(QStringLiteral("%s<%s> @ %s, %s"), {order->Symbol, order->Exch, side, quantity}) +
                       kCrLf;
        } else {
            question += Fill(QStringLiteral("%s @ %s, %s"), {order->Symbol, side, quantity}) + kCrLf;
            kept << order;
        }
    }
    if (!refused.isEmpty())
        m_control.OnOrderMsgDlg.Call(refused + Text("does not support AO order"), platform::MsgDlgType::Warning,
                                     platform::mbOK, 0, false);
    return kept;
}

bool TNewOrderSubmission::SendCloseOrders(const QList<TtolvOrder *> &kept, bool priced)
{
    bool sent = false;
    for (TtolvOrder *order : kept) {
        if (priced) {
            // Priced after the user's answer, so that the price is the market's at sending; the
            // question shows none.
            m_control.setCloseOrderPrice(order, m_control.m_settings.ClosePositionMode);
            if (LimitAtZero(*order)) {
                Refuse(true,
                       Fill(Text("Close order for [%s] has no price, order is not sent."), {order->Symbol}),
                       platform::MsgDlgType::Warning,
                       QStringLiteral("Close order of %1 not sent: a limit order at price 0").arg(order->Symbol));
                continue;
            }
        }
        order->OrderSource = OperatorCode();
        sent = m_control.AddOrderNoCheck(&m_control, order);
    }
    return sent;
}

bool TNewOrderSubmission::AskOrders(const QString &lines)
{
    if (m_control.Ask(Text("Place these orders:\r\n") + lines, 0))
        return true;
    LogInfo(QStringLiteral("Orders not confirmed, user chose not send out"));
    return false;
}

bool TNewOrderSubmission::AddAllOrder(const QList<TtolvOrder *> &orders, bool)
{
    if (orders.isEmpty())
        return false;
    QString question;
    const QList<TtolvOrder *> kept = CheckCloseOrders(orders, question);
    if (kept.isEmpty())
        return false;
    if (PreferenceOn("ConfirmationClosePosition") && !AskOrders(question))
        return false;
    return SendCloseOrders(kept, true);
}

bool TNewOrderSubmission::AddAllOrder(const QList<TtolvOrder *> &orders, void *, bool closePosition)
{
    if (orders.isEmpty())
        return false;
    // With a handler bound, a single close is priced and handed over without the checks and
    // question of the list path. Without one it is treated as a list of one.
    if (closePosition && orders.size() == 1 && m_control.OnCloseSinglePosition.Assigned()) {
        TtolvOrder *order = orders.first();
        if (!order)
            return false;
        m_control.setCloseOrderPrice(order, m_control.m_settings.ClosePositionMode);
        order->OrderSource = OperatorCode();
        return m_control.OnCloseSinglePosition.Call(&m_control, order).value_or(false);
    }
    QString question;
    const QList<TtolvOrder *> kept = CheckCloseOrders(orders, question);
    if (kept.isEmpty())
        return false;
    // A trading password forces the question even where the preference is off.
    const bool ask = m_control.m_settings.EnableTradingPwd ||
                     PreferenceOn(closePosition ? "ConfirmationClosePosition" : "ConfirmationPlaceOrd");
    if (ask && !AskOrders(question))
        return false;
    return SendCloseOrders(kept, closePosition);
}

bool TNewOrderSubmission::AddStrategyOrderNoCheck(const QList<TtolvOrder *> &orders, bool confirm)
{
    if (orders.isEmpty())
        return false;
    PlayOrderSentSound();
    // The window knows which preference its group falls under: closing
    // groups of a close-position window are confirmed as closing positions.
    if (m_control.m_settings.EnableTradingPwd || confirm) {
        QString text;
        for (const TtolvOrder *order : orders) {
            if (!order)
                continue;
            text += Fill(QStringLiteral("%s @ %s, %s"), {order->Symbol, order->GetBuySellText(),
                                                         m_control.Formatter().IntegerFormat(order->Quantity)}) +
                    kCrLf;
            // Line breaks in the remark become spaces, so that it takes one line of the question.
            if (IsBBOrder(*order) && AlgoValue(*order, QStringLiteral("TRIGGER")) == QLatin1String("0"))
                text += order->GetBBOCloseRemark().replace(kCrLf, QStringLiteral(" ")) + kCrLf;
        }
        if (!AskOrders(text))
            return false;
    }
    bool prompted = false;
    // A group is placed only when all of it went: an order that did not go
    // fails the whole, whichever it was.
    bool sent = true;
    for (TtolvOrder *order : orders) {
        if (!order)
            continue;
        // Only the first pop-up id found is passed on, so a group registers one prompt however
        // many of its orders carry an id.
        if (!prompted) {
            const QString popupId = order->OptionValue(QStringLiteral("PopupID"));
            if (!popupId.isEmpty()) {
                m_control.OnAddPromptOrderID.Call(&m_control, popupId);
                prompted = true;
            }
        }
        order->OrderSource = OperatorCode();
        // The call stands before "&& sent" so that it runs for each order; the other way round the
        // first failure would keep the later ones from being sent. Results true, false, true give
        // false after three attempts.
        sent = m_control.AddOrderNoCheck(&m_control, order) && sent;
    }
    return sent;
}
