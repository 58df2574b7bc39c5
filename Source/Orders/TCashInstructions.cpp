/*
 * Puts a cash instruction to the user and then sends its line on, or sends a bank balance query
 * with no question asked. The instruction is parsed only to fill in the question; what goes out is
 * the line as it came in. Both paths need the control's message sender to be assigned and return
 * false without it.
 */
#include "Source/Orders/TCashInstructions.h"

#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TOrderActionLines.h"
#include "Source/Orders/TOrderLineFinisher.h"

#include "Source/Core/Accounts/TAccount.h"
#include "Source/Core/Accounts/TAccountModel.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "platform/CodePage.h"
#include "platform/NumberFormat.h"
#include "tolvlib/tolvLog.h"

using namespace orderactions;

TCashInstructions::TCashInstructions(TOrderActionControl &control)
    : m_control(control)
{
}

bool TCashInstructions::AddCashInOutOrder(void *, const QString &line)
{
    // Checked before the question, so the user is not asked to confirm something that could not be
    // sent.
    if (!m_control.OnSendMessage.Assigned()) {
        tolvLogMsg(QStringLiteral("No order sender bound, cash instruction not sent"), tolvLogError);
        return false;
    }
    const std::unique_ptr<TtolvOrder> instruction = TtolvOrder::CreateFromCommand(platform::FromUnicode(line));
    // A null order is refused here just like an answer of no, so nothing is sent for either.
    if (!m_control.SettleCashWarning(instruction.get(), false))
        return false;
    // The bank view clears the user's entry on true: only a line that
    // went out counts.
    return m_control.SendCommandToORD(line, false);
}

bool TCashInstructions::SettleCashWarning(const TtolvOrder *order, bool)
{
    if (!order)
        return false;
    // The question is skipped only when the trading password and the preference are both off;
    // either one alone brings it up.
    if (!m_control.m_settings.EnableTradingPwd &&
        !TUserConfigMgr::GetInstance()->GetBooleanValue(QStringLiteral("Preference"),
                                                        QStringLiteral("ConfirmationSettlementOrd")))
        return true;
    QString account = order->Account;
    // An account of a non-zero type is shown by its user id; an empty or unknown one stays as the
    // order has it.
    if (TAccountModel *accounts = TAccountModel::GetInstance())
        if (const TAccount *known = account.isEmpty() ? nullptr : accounts->GetAccountInfo(account))
            if (known->AcctType != 0)
                account = known->UserId;
    const QString text = Text("Place this instruction?") + QStringLiteral("\r\n") + Text("Account") +
                         QStringLiteral(": %1").arg(account) + QStringLiteral("\r\n") + Text("Currency") +
                         QStringLiteral(": %1").arg(order->Currency) + QStringLiteral("\r\n") + Text("Amount") +
                         QStringLiteral(": %1").arg(platform::FormatFloat(QStringLiteral("#,##0.###"),
                                                                          static_cast<double>(order->Price))) +
                         QStringLiteral("\r\n");
    // Side 0 asks with kind 4 and side 1 with kind 3; another side passes -1.
    const int kind = order->Side == 0 ? 4 : order->Side == 1 ? 3 : -1;
    return m_control.Ask(text, kind);
}

bool TCashInstructions::CheckBankBalance(void *, const QString &input)
{
    if (!m_control.OnSendMessage.Assigned())
        return false;
    TOrderLineFinisher::Line line;
    line.text = input;
    line.kind = TOrderLineFinisher::Kind::BankQuery;
    line.what = QStringLiteral("Bank balance query");
    line.network = {TRv7BaseSessionModel::GetInstance()->GetLoginID(), true};
    return TOrderLineFinisher::Send(line, m_control.OnSendMessage);
}
