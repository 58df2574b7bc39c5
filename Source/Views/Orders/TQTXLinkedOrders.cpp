/*
 * Builds and submits the window's multi-leg orders: an entry with gain and loss legs, closing legs
 * alone, a close followed by a reverse opening, and a single trace order. Each path checks the
 * entry, draws group ids where legs must be tied together, fills orders from the controls, and
 * writes their relation into flag bits and the instruction text. Orders are owned locally and lent
 * to the submit callback, which may outlive the window, so the window is tracked across that call.
 */
#include "Source/Views/Orders/TQTXLinkedOrders.h"

#include "Source/Views/Orders/TRv7QTXEntryFrm.h"

#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Database/TSeedProcessor.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "tolvlib/tolvLog.h"

#include "ui_TRv7QTXEntryFrm.h"

#include <QCoreApplication>
#include <QPointer>

#include <array>
#include <vector>

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("TRv7QTXEntryFrm", text);
}

} // namespace

TQTXLinkedOrders::TQTXLinkedOrders(TRv7QTXEntryFrm &entry)
    : m_entry(entry)
{
}

QString TQTXLinkedOrders::InstructionNumber(double value)
{
    // Never the locale's separator: the texts are comma-separated lists.
    return QString::number(value, 'g', 15);
}

bool TQTXLinkedOrders::GetGroupId(QString &error, QString &groupId)
{
    // Both outputs are cleared first, so a failure leaves no earlier id behind for the caller to
    // use.
    groupId.clear();
    error.clear();
    TSeedProcessor *processor = TSeedProcessor::GetInstance();
    if (!processor) {
        tolvLogMsg(QStringLiteral("Order entry: no seed processor installed for group ids"), tolvLogError);
        error = Tr("Get group ID failed");
        return false;
    }
    // The counter moves first, so a failed id still uses up its number.
    const qint32 counter = processor->getLastGroupID();
    const qint32 seed = processor->getNextSeedID(m_entry.FGroupSeedKey, false);
    tolvLogMsg(QStringLiteral("INFO>GroupEntryForm receive seedID=%1 by key=%2").arg(seed).arg(m_entry.FGroupSeedKey),
               tolvLogInfo);
    // Only a negative seed is a failure; 0 is a usable number.
    if (seed < 0) {
        error = Tr("Get group ID failed");
        return false;
    }
    // Separated, so that no two (seed, counter) pairs give the same id.
    const QString user = TUserProfile::IsInstalled() ? TUserProfile::GetInstance()->UserId : QString();
    // Seed 12 with counter 3 ends in "12_3" and seed 1 with counter 23 in "1_23"; run together,
    // both would end in "123".
    groupId = m_entry.FGroupPrefix + user + QLatin1Char('_') + QString::number(seed) + QLatin1Char('_') +
              QString::number(counter);
    return true;
}

// Fills what the legs share: account, symbol, quantity, exchange and source. Price, side, open or
// close, and the instruction text are left to the caller. Legs of one submission get the same
// popupId.
std::unique_ptr<TtolvOrder> TQTXLinkedOrders::NewLinkedOrder(const QString &popupId, bool head)
{
    auto order = std::make_unique<TtolvOrder>();
    order->Account = m_entry.DoGetAccount();
    order->Symbol = m_entry.DoGetSymbol();
    order->Quantity = m_entry.DoGetQty();
    order->Exch = m_entry.GetExch();
    if (const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance())
        order->OrderSource = session->OperatorCode;
    bool fitted = order->SetOption(QStringLiteral("Original"), QStringLiteral("QTXEntry"));
    // The call stands left of && so that the option is still set when an earlier one did not fit.
    fitted = order->SetOption(QStringLiteral("PopupID"), popupId) && fitted;
    if (head && m_entry.FCalculate && m_entry.FNeedCalc && m_entry.FEnhanceClear)
        fitted = order->SetOption(QStringLiteral("IdentifyID"), m_entry.FIdentifyID) && fitted;
    // A misfit is only logged; the order is still returned and sent without that option.
    if (!fitted)
        tolvLogMsg(QStringLiteral("Order entry: the order's identity did not fit its option list"), tolvLogError);
    return order;
}

// Sends the orders in list order and tidies the window afterwards. The pointers are borrowed: the
// callers destroy the orders as soon as they return.
bool TQTXLinkedOrders::SendLinked(const QList<TtolvOrder *> &orders)
{
    const QString confirmKey =
        m_entry.FCloseMode > 0 ? QStringLiteral("ConfirmationClosePosition") : QStringLiteral("ConfirmationPlaceOrd");
    const bool confirm = TUserConfigMgr::GetInstance()->GetBooleanValue(QStringLiteral("Preference"), confirmKey);
    // The order actions may ask the user first: the window can be gone
    // once they answer.
    const QPointer<TRv7QTXEntryFrm> self(&m_entry);
    const bool result = m_entry.FOnSubmitOrders && m_entry.FOnSubmitOrders(orders, 0, confirm);
    // This object belongs to the window and goes with it, so once self is null no member may be
    // touched, only the local result.
    if (!self)
        return result;
    m_entry.DoSaveAccountAfterSubmit();
    m_entry.ApplyClearRule(result);
    // self is tested again because the two calls before run the window's own code. A window opened
    // for one close or open shuts after success and stays open after a refusal.
    if (self && result && (m_entry.FCloseMode > 0 || m_entry.FOpenMode > 0))
        m_entry.Close();
    return result;
}

bool TQTXLinkedOrders::SubmitStopOrder()
{
    return SubmitLegs(false);
}

bool TQTXLinkedOrders::SubmitTrailStopOrder()
{
    return SubmitLegs(true);
}

// Builds up to three orders. FStopMode 1 puts an entry in front, tied to its legs by an OAO group;
// gain and loss together are tied by an OCO group. An entry with both legs therefore uses two
// group ids, and a lone closing leg uses none.
bool TQTXLinkedOrders::SubmitLegs(bool trailing)
{
    if (!m_entry.CheckEntry())
        return false;
    const bool gain = m_entry.ui->cbGain->isChecked();
    const bool loss = m_entry.ui->cbLoss->isChecked();
    const bool both = gain && loss;
    const bool withEntry = m_entry.FStopMode == 1;
    QString error, oao, oco;
    // Ids are drawn before any order is built, so a failure stops with nothing sent.
    if ((withEntry && !GetGroupId(error, oao)) || (both && !GetGroupId(error, oco))) {
        m_entry.ShowWarning(error);
        return false;
    }
    const QString popupId = m_entry.NextPopupId();
    std::vector<std::unique_ptr<TtolvOrder>> owned;
    double entryPrice = 0;
    if (withEntry) {
        auto entry = NewLinkedOrder(popupId, true);
        entry->Price = m_entry.DoGetPrice();
        entryPrice = entry->Price;
        entry->Side = m_entry.FSide;
        entry->OpenClose = 1;
        entry->OrderFlags2 |= 0x8000000;
        entry->OrderFlags3 |= 0x800000;
        // The entry is step 1 and each leg below is step 2 of the same group, which is how the
        // legs are tied to it.
        entry->AlgoCommand = QStringLiteral("OAO:OAOGroup=") + oao + QStringLiteral(",SEQ=1");
        owned.push_back(std::move(entry));
    }
    const bool percent = m_entry.ui->cbPercentage->isChecked();
    const double tolerance = m_entry.edtTick->GetValue();
    // The gain leg is built first, so with both ticked the loss leg is last; it alone gets the
    // extra bits set further down.
    for (const bool gainLeg : {true, false}) {
        if (gainLeg ? !gain : !loss)
            continue;
        auto leg = NewLinkedOrder(popupId, false);
        const double level = gainLeg ? m_entry.edtGain->GetValue() : m_entry.edtLoss->GetValue();
        // A trailing leg has no price of its own; its level goes into the instruction text, where
        // CopyOrderType reads it back.
        leg->Price = trailing ? 0 : level;
        // Closing legs alone close on the chosen side; after an entry they
        // take the entry's other side.
        leg->Side = m_entry.FStopMode == 2 ? m_entry.FSide : (m_entry.FSide == 0 ? 1 : 0);
        if (withEntry && !trailing)
            leg->StopPrice = entryPrice;
        leg->OpenClose = 2;
        // A lone closing leg that does not trail is the only one without this bit, and its
        // instruction text stays empty too.
        if (trailing || withEntry || both)
            leg->OrderFlags2 |= 0x8000000;
        leg->OrderFlags3 |= gainLeg ? 0x80000 : 0x100000;
        if (trailing)
            leg->OrderFlags3 |= 0x400000;
        if (!gainLeg && both) {
            leg->OrderFlags3 |= 0x20000;
            leg->OrderFlags |= 0x20;
        }
        QString text;
        if (withEntry) {
            leg->OrderFlags |= 0x20;
            leg->OrderFlags3 |= 0x800000;
            text = QStringLiteral("OAO:OAOGroup=") + oao + QStringLiteral(",SEQ=2");
            if (both)
                text += QStringLiteral(";OCO:OCOGroup=") + oco;
        } else if (both) {
            text = QStringLiteral("OCO:OCOGroup=") + oco;
            leg->OrderFlags3 |= 0x800000;
        }
        if (trailing) {
            // The semicolon separates sections. A trailing gain leg at 105 with step 2 after an
            // entry reads "OAO:OAOGroup=X,SEQ=2;TRAILSTOP:STOPGAIN=105,TRAIL=2,IsPercent=False";
            // without a group it starts at TRAILSTOP.
            if (!text.isEmpty())
                text += QLatin1Char(';');
            text += (gainLeg ? QStringLiteral("TRAILSTOP:STOPGAIN=") : QStringLiteral("TRAILSTOP:STOPLOSS=")) +
                    InstructionNumber(level) + QStringLiteral(",TRAIL=") +
                    InstructionNumber(m_entry.edtTrailStep->GetValue()) + QStringLiteral(",IsPercent=") +
                    (percent ? QStringLiteral("True") : QStringLiteral("False"));
            if (m_entry.ui->cbMaxTick->isChecked() && tolerance > 0.0)
                text += QStringLiteral(",TOLER=") + InstructionNumber(tolerance);
        }
        leg->AlgoCommand = text;
        owned.push_back(std::move(leg));
    }
    QList<TtolvOrder *> orders;
    for (const auto &order : owned)
        orders.append(order.get());
    return SendLinked(orders);
}

// Sends two orders on the same side in one OAO group. With side 1 and quantity 5, the first sells
// 5 to close at price 0, and the second sells 5 to open at the price entered.
bool TQTXLinkedOrders::SubmitCloseReverse()
{
    if (!m_entry.CheckEntry())
        return false;
    QString error, group;
    if (!GetGroupId(error, group)) {
        m_entry.ShowWarning(error);
        return false;
    }
    const QString popupId = m_entry.NextPopupId();
    std::array<std::unique_ptr<TtolvOrder>, 2> legs;
    for (int seq = 0; seq < 2; ++seq) {
        auto order = NewLinkedOrder(popupId, true);
        order->Side = m_entry.FSide;
        order->OrderFlags = m_entry.DoGetOrderInstruct();
        order->OrderFlags2 |= 0x8000000;
        if (seq == 0) {
            order->Price = 0;
            order->OpenClose = 2;
        } else {
            order->Price = m_entry.DoGetPrice();
            order->OpenClose = 1;
            order->OrderFlags |= 0x20;
        }
        order->AlgoCommand = QStringLiteral("OAO:OAOGroup=") + group + QStringLiteral(",SEQ=") +
                             QString::number(seq + 1);
        legs[static_cast<std::size_t>(seq)] = std::move(order);
    }
    return SendLinked({legs[0].get(), legs[1].get()});
}

// The direction comes from FOpenClose, not from FSide: 1 buys as the price rises and executes at
// the ask; any other value sells as it falls, at the bid. The price field supplies the trigger, so
// the order's own price is 0.
bool TQTXLinkedOrders::SubmitTraceOrder()
{
    if (!m_entry.CheckEntry())
        return false;
    const bool up = m_entry.FOpenClose == 1;
    auto order = NewLinkedOrder(m_entry.NextPopupId(), true);
    order->Price = 0;
    order->Side = up ? 0 : 1;
    order->OpenClose = 1;
    order->OrderFlags |= 0x21;
    order->OrderFlags2 |= 0x8000000;
    order->OrderFlags3 |= 0x1000000;
    const QString trigger = InstructionNumber(m_entry.edtprice->GetValue());
    QString text = up ? QStringLiteral("TRACE:ACTMODE=UP,TRIGGER=") + trigger + QStringLiteral(",EXEPRICE=ASK")
                      : QStringLiteral("TRACE:ACTMODE=DOWN,TRIGGER=") + trigger + QStringLiteral(",EXEPRICE=BID");
    if (m_entry.ui->cbMaxTick->isChecked())
        text += QStringLiteral(",TOLER=") + InstructionNumber(m_entry.edtTick->GetValue());
    order->AlgoCommand = text;
    // As in SendLinked, the window can disappear during the callback, so it is tracked and only
    // the result is used if it did.
    const QPointer<TRv7QTXEntryFrm> self(&m_entry);
    const bool result = m_entry.FOnSubmitOrder && m_entry.FOnSubmitOrder(&m_entry, order.get());
    if (!self)
        return result;
    order.reset();
    m_entry.DoSaveAccountAfterSubmit();
    m_entry.ApplyClearRule(result);
    return result;
}

