/*
 * Decides which orders and trades of the session make a sound or open a window. receiveMessage
 * sends certain client orders to dispatchOrder itself and then lets the base route every record.
 * dispatchOrder checks the operator code first, then handles the completion window, the completion
 * sound and the error window in turn, with the base's first-time checks holding back repeats of
 * the last two. Trades only ever play a sound.
 */
#include "Source/WorkModes/TiAlerter.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/WorkModes/TAEAlerter.h"
#include "tolvlib/tolvLog.h"

#include <cstdlib>

namespace {

// The 24-hour form, which getSecond is given to turn back into seconds.
QString TimeText(const QTime &time)
{
    return time.toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

TiAlerter::TiAlerter(TOrderSettingReader reader, QObject *parent) : TAlerter(std::move(reader), parent) {}

void TiAlerter::processGeneralErr(const TAttrObject &message)
{
    const QString text = TAEAlerter::GeneralErrorText(message);
    if (!text.isEmpty())
        ShowErrorBox(text);
}

void TiAlerter::receiveMessage(TPublishedRecord *data, std::uint8_t kind)
{
    if (!data)
        return;
    // The plain routing gives ordinary orders and every trade to
    // dispatchOrder and dispatchTrade already; only the orders it sends
    // elsewhere are given here as well.
    if (data->recordClass() == TRecordClass::ClientOrder && (kind == akAlertControl || kind == akMFTSError)
        && (AlertMask & amOrder))
        dispatchOrder(static_cast<TtolvOrder *>(data));
    // The base still gets the orders dispatched above, so its own handling of them goes on as
    // well.
    TAlerter::receiveMessage(data, kind);
}

void TiAlerter::dispatchOrder(TtolvOrder *order)
{
    const TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    if (!order || !session || order->OrderSource != session->OperatorCode)
        return;
    const QString own = OwnUserId();
    if (order->Account == own)
        CompletedPopUpInTime(order);
    // FirstCompletionOf stands last in the chain so that it is asked only about the login's own
    // completed orders while the sound is on.
    if (order->Status == 3 && CompOrdSound && order->Account == own && FirstCompletionOf(order->TolvOrderNo))
        CompletedOrderSound(*order);

    // An error window needs an order number, a remark and a Value39 other than 0, 2 or -2. Status
    // 5 passes only when its setting is on.
    if (order->TolvOrderNo.isEmpty() || order->Remark.isEmpty() || order->Value39 == 0 || std::abs(order->Value39) == 2
        || (order->Status == 5 && !Settings().NeedShowINACAlertBox))
        return;
    // Keyed by number and remark together, so the same order can alert again once its remark
    // changes.
    if (!FirstAlertOf(order->TolvOrderNo, order->Remark))
        return;
    // The order's origin is the session that stamped it (191): none, or
    // this one's.
    const QString origin = session->Origin.isEmpty() ? session->GetSessionID() : session->Origin;
    if (order->Account == own && (order->Text191.isEmpty() || order->Text191 == origin))
        PopupOrderErrorMsg(order);
}

void TiAlerter::CompletedOrderSound(const TtolvOrder &order)
{
    // Zero turns the age check off. Otherwise the gap must stay below the limit: with 5 allowed
    // and a local time of 10:00:07, an execution at 10:00:03 (4 seconds) sounds and one at
    // 10:00:02 (5 seconds) stays silent.
    const int allowed = Settings().CompSoundTime;
    if (allowed != 0) {
        const QString local = TimeText(Clock());
        const std::optional<int> execution = ExecutionSeconds(order);
        const QString executionText = execution ? TimeText(QTime(0, 0).addSecs(*execution)) : order.ExeTime;
        tolvLogMsg(QStringLiteral("Sound alert for complete order checking,exe time:%1,local time:%2")
                       .arg(executionText, local),
                   tolvLogInfo);
        // An execution time that does not read plays the sound rather than
        // dropping it.
        if (execution && std::abs(getSecond(local) - *execution) >= allowed)
            return;
    }
    tolvLogMsg(QStringLiteral("Play Sound,Receive order:%1,").arg(order.TolvOrderNo), tolvLogInfo);
    PlaySound(Sounds().CompOrder);
}

void TiAlerter::dispatchTrade(TtolvTrade *trade)
{
    // Only trades with status 3 and type 0 count, and only while the connection is in i-Mode.
    if (!trade || trade->Status != 3 || trade->TradeType != 0 || Rv7ConnectionMode() != cmIMode)
        return;
    if (PreferenceOn("CompTradeSound"))
        PlaySound(Sounds().TradeArrive);
}
