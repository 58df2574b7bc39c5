/*
 * Turns a table of orders into either a simulation run or real orders. SimulateOrder checks that a
 * send hook is bound and that the values fit their lines, lets formatSimMsg make the run id, then
 * sends the opening line, one line per order and the closing line through SendCommandToSim.
 * SubmitOrder asks once through RaiseWarning and then hands each order to the add-order hook. Both
 * paths share the run counter and depend on hooks that BindTradingServer and BindOrderActions
 * fill, so binding has to come first; an unbound hook ends in a logged error and false.
 */
#include "Source/WorkModes/TMarginActionControl.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/DDSLine.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Text/Rv7ResourceLabel.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/orderITS.h"
#include "Source/Orders/TMsgSenderControl.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Orders/TOrderActionLines.h"
#include "Source/Orders/tolvWarningBox.h"
#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"
#include "platform/ProcessId.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvLog.h"

#include <QCoreApplication>

namespace {

// Hands out a reference, so the same function reads and sets the installed pointer. Null means
// that none is installed.
TMarginActionControl *&Installed()
{
    static TMarginActionControl *installed = nullptr;
    return installed;
}

QString Tr(const char *text)
{
    return QCoreApplication::translate("TMarginActionControl", text);
}

// Prices travel with nine decimals and no padding, whatever the locale.
QString PriceText(long double value)
{
    return platform::FormatFixed(double(value), 9, platform::DefaultFormatSettings());
}

// The first fault among the values a run splices into its lines, or empty.
QString LineFault(const TMarginActionControl::TOrderTable &orders, const QString &account, const QString &user)
{
    // Account and user are checked once because each line of the run carries the same two. Symbol
    // and tag 400 are the texts that differ by order; the loop stops at the first fault, so the
    // log names just that one.
    QString fault = CommandTextFault(QStringLiteral("The account"), account);
    if (fault.isEmpty())
        fault = CommandTextFault(QStringLiteral("The user"), user);
    for (int i = 0; fault.isEmpty() && i < orders.Count(); ++i) {
        const TtolvOrder *order = orders.GetByIndex(i);
        fault = CommandTextFault(QStringLiteral("The symbol"), order->Symbol);
        if (fault.isEmpty())
            fault = CommandTextFault(QStringLiteral("The value of tag 400"), order->OrderSource);
    }
    return fault;
}

} // namespace

TMarginActionControl *TMarginActionControl::GetInstance()
{
    // The plain control is not entered as installed. A later SetInstance therefore takes over at
    // once, and a pointer kept from before still leads to the plain one, with its own counter and
    // its own hooks.
    if (!Installed()) {
        static std::unique_ptr<TMarginActionControl> plain;
        if (!plain)
            plain = std::make_unique<TMarginActionControl>();
        return plain.get();
    }
    return Installed();
}

// Null uninstalls, after which GetInstance falls back to the plain control.
void TMarginActionControl::SetInstance(TMarginActionControl *control)
{
    Installed() = control;
}

TMarginActionControl::TMarginActionControl(TOrderSettingReader reader)
    : m_formatter(std::make_unique<TFormatter>())
{
    if (!reader)
        reader = [](const QString &section, const QString &key) {
            return TRv7ApplicationProfile::GetInstance()->getValue(section, key);
        };
    const QString defaultNo = reader(QStringLiteral("CLIENT APP"), QStringLiteral("TRADEWARNINGDefaultNo"));
    // Just the first letter counts, in either case: "Y", "yes" and "Yes" switch it on, "N" or "1"
    // do not. The empty test must come first, since an empty text has no character 0.
    m_defaultNo = !defaultNo.isEmpty() && defaultNo[0].toUpper() == QLatin1Char('Y');
    // Taken once, at creation: a control made before the login changes keeps the earlier name in
    // its run ids.
    m_keyPrefix = TRv7BaseSessionModel::GetInstance()->GetLoginID() + u'=' + QString::number(platform::ProcessId()) +
                  u'=';
    OnMessageBox.Set(static_cast<const void *>(this),
                     [this](const QString &text, platform::MsgDlgType type, int buttons, int help) {
                         return DefaultMessageDlg(text, type, buttons, help);
                     });
}

TMarginActionControl::~TMarginActionControl()
{
    // A control that was replaced, or never installed, must not remove the one now in place, hence
    // the comparison with this.
    if (Installed() == this)
        Installed() = nullptr;
}

void TMarginActionControl::BindTradingServer(orderITS *client)
{
    // Null unbinds. SimulateOrder then returns false before it starts a run, so counter and run id
    // stay as they were.
    if (!client) {
        OnSendMessage.Clear();
        return;
    }
    OnSendMessage.Set(static_cast<QObject *>(client), [client](const QString &line, const QString &account) {
        client->sendITSMessage(line, QString(), account, 0, QString());
    });
}

void TMarginActionControl::BindOrderActions(TOrderActionControl *control)
{
    // The two hooks are set and cleared together, so placing orders and sending order lines cannot
    // end up at different controls.
    if (!control) {
        OnAddOrder.Clear();
        OnSendOrderLine.Clear();
        return;
    }
    OnAddOrder.Set(static_cast<const void *>(control),
                   [control](void *sender, TtolvOrder *order) { return control->AddOrderNoCheck(sender, order); });
    OnSendOrderLine.Set(static_cast<const void *>(control),
                        [control](const QString &line) { return control->SendCommandToORD(line, false); });
}

// --- simulation ------------------------------------------------------------------------

void TMarginActionControl::formatSimMsg(const TOrderTable &orders, QString &text)
{
    // Has to run before the order lines are built, because SimLine is given the id stored here.
    // Whatever text held before is dropped.
    ++m_runCounter;
    // Read once, so that hour, minute and second belong to the same moment even when the clock
    // ticks over in between.
    const QTime now = Clock();
    // With the prefix "U1=4120=", the third run at 9:05:07 becomes "U1=4120=957=3". Without
    // padding, 1:11:01 and 11:01:01 both give "1111"; the counter at the end keeps such ids apart.
    m_simulationId = m_keyPrefix + QString::number(now.hour()) + QString::number(now.minute()) +
                     QString::number(now.second()) + u'=' + QString::number(m_runCounter);
    // An empty table still starts a run, with empty texts for account and user.
    const TtolvOrder *first = orders.Count() > 0 ? orders.GetByIndex(0) : nullptr;
    text.clear();
    DDSAddString(text, 455, m_simulationId);
    DDSAddString(text, 10, first ? first->Account : QString());
    DDSAddString(text, 13, first ? first->User : QString());
}

// Account and user come from the caller, not from the order, so that all lines of a run name the
// same pair. Placeholders are filled by position: a change to a pattern needs the same change in
// its list of values.
QString TMarginActionControl::SimLine(const TtolvOrder &order, const QString &account, const QString &user,
                                      const QString &simulationId)
{
    // "PRICE" in any letter case selects the price line, which carries price and stop price but no
    // side, quantity or status. Any other text, the empty one included, gives a trade line.
    if (order.Text457.compare(QLatin1String("PRICE"), Qt::CaseInsensitive) == 0)
        return orderactions::Fill(QStringLiteral("simprice|0|%s|10|%s|13|%s|1|%s|2|%s|400|%s|455|%s|"),
                                  {order.Symbol, account, user, PriceText(order.Price), PriceText(order.StopPrice),
                                   order.OrderSource, simulationId});
    QString pattern = QStringLiteral("simtrade|0|%s|10|%s|13|%s|3|%s|11|%d|4|%d|400|%s|455|%s|502|TRADE|12|%d|5|%d|");
    QStringList values = {order.Symbol,
                          account,
                          user,
                          PriceText(order.Price),
                          QString::number(order.Side),
                          QString::number(order.Quantity),
                          order.OrderSource,
                          simulationId,
                          QString::number(order.OpenClose),
                          QString::number(order.Status)};
    // A completed order is simulated as filled in full.
    if (order.Status == 3) {
        // Pattern and values must grow together. A completed order with quantity 5 carries "4|5|"
        // and ends in "34|5|".
        pattern += QStringLiteral("34|%d|");
        values << QString::number(order.Quantity);
    }
    return orderactions::Fill(pattern, values);
}

bool TMarginActionControl::SimulateOrder(void *, const TOrderTable &orders)
{
    const TtolvOrder *first = orders.Count() > 0 ? orders.GetByIndex(0) : nullptr;
    const QString account = first ? first->Account : QString();
    const QString user = first ? first->User : QString();
    // Both checks stand before formatSimMsg, so a run refused here uses up no counter value and
    // leaves the last run id in place.
    if (!OnSendMessage.Assigned()) {
        tolvLogMsg(QStringLiteral("Margin simulation of %1: no simulation link, the run is not sent").arg(account),
                   tolvLogError);
        return false;
    }
    // A value that would split its line would let an order add pairs of its
    // own to the run: the whole run stays unsent.
    if (const QString fault = LineFault(orders, account, user); !fault.isEmpty()) {
        tolvLogMsg(QStringLiteral("Margin simulation of %1 not sent: %2").arg(account, fault), tolvLogError);
        return false;
    }
    QString text;
    formatSimMsg(orders, text);
    // The suffix hook is asked again for each line, and its text follows the line's closing bar;
    // unbound, it adds nothing. Each line is routed by the first order's account, whatever account
    // a later order names.
    const auto send = [&](const QString &line) {
        return SendCommandToSim(line + OnSimSuffix.Call().value_or(QString()), account);
    };
    bool sent = send(QStringLiteral("beginsim|") + text);
    // Stops at the first line that is not taken. The closing line is then held back too, so
    // "endsim" goes out only after a complete set of lines.
    for (int i = 0; sent && i < orders.Count(); ++i)
        sent = send(SimLine(*orders.GetByIndex(i), account, user, m_simulationId));
    if (sent)
        sent = send(QStringLiteral("endsim|") + text);
    if (!sent)
        tolvLogMsg(QStringLiteral("Margin simulation %1 of %2 was not sent whole").arg(m_simulationId, account),
                   tolvLogError);
    return sent;
}

bool TMarginActionControl::SendCommandToSim(const QString &line, const QString &account)
{
    // The handler bound by BindTradingServer returns nothing, so true means that a handler took
    // the line, not that the server accepted it.
    if (OnSendMessage(QStringLiteral("MAM|") + line, account))
        return true;
    tolvLogMsg(QStringLiteral("Margin simulation: no simulation link, line not sent: ") +
                   TMsgSenderControl::ReplacePassword(line),
               tolvLogError);
    return false;
}

bool TMarginActionControl::SendCommandToORD(const QString &line)
{
    // An empty result means that no hook is bound, which is logged below. A refusal by the order
    // actions comes back as false without a log entry here.
    if (const std::optional<bool> taken = OnSendOrderLine.Call(line))
        return *taken;
    tolvLogMsg(QStringLiteral("Margin simulation: no order actions bound, line not sent: ") +
                   TMsgSenderControl::ReplacePassword(line),
               tolvLogError);
    return false;
}

void TMarginActionControl::ActionTimeStamp(QString &text) const
{
    // Padded to two digits, unlike the time in the run id: 9:05:07 gives "09:05:07".
    text = Clock().toString(QStringLiteral("hh:mm:ss"));
}

// --- submit ----------------------------------------------------------------------------

bool TMarginActionControl::SubmitOrder(void *sender, const TOrderTable &orders)
{
    // Raised before any check, so a declined submit uses up a number as well. The stored
    // simulation id stays that of the last run.
    ++m_runCounter;
    // Tested before the question, so the user is not asked to confirm orders that have nowhere to
    // go.
    if (!OnAddOrder.Assigned()) {
        tolvLogMsg(QStringLiteral("Margin simulation: no order placing bound, the orders are not submitted"),
                   tolvLogError);
        return false;
    }
    if (!RaiseWarning(orders))
        return false;
    // False means that at least one order was not placed; others may well have been, so a caller
    // must not simply submit the whole list again. A confirmed empty list gives true.
    bool placed = true;
    // The user confirmed every order: a refusal of one does not hold back
    // the others.
    for (int i = 0; i < orders.Count(); ++i)
        if (!OnAddOrder.Call(sender, orders.GetByIndex(i)).value_or(false))
            placed = false;
    return placed;
}

bool TMarginActionControl::RaiseWarning(const TOrderTable &orders)
{
    const TtolvOrder *first = orders.Count() > 0 ? orders.GetByIndex(0) : nullptr;
    const QString account = first ? first->Account : QString();
    // Exactly one order takes the singular heading; an empty table takes the plural one. The
    // account shown is the first order's.
    QString text = orderactions::Fill(orders.Count() == 1 ? Rv7ResourceLabel::PlaceThisOrder.Fetch()
                                                          : Rv7ResourceLabel::PlaceTheseOrders.Fetch(),
                                      {account});
    const bool multiCurrency = TUserConfigMgr::GetInstance()->MultiCurrencyList.size() > 1;
    for (int i = 0; i < orders.Count(); ++i) {
        TtolvOrder *order = orders.GetByIndex(i);
        QString currencyLine;
        if (multiCurrency) {
            QString currency = order->Currency;
            // The order's own currency wins. Otherwise value 23 of the symbol's static item is
            // used, and if there is no manager or no item the line is shown without a currency.
            if (currency.isEmpty())
                if (TsubMgr *manager = TsubMgr::last())
                    if (TsubItem *item = manager->SymbolOfStatic(order->Symbol))
                        currency = item->getValue(23);
            currencyLine = orderactions::Fill(Tr("Currency : %s"), {currency});
        }
        // A translation has to keep the five placeholders in this order, as they are filled by
        // position. Numbering starts at 1 for index 0.
        text += orderactions::Fill(Tr("Order :  %d\r\nSymbol : %s\r\nQty : %s\r\nPrice : %s\r\nSide : %s\r\n"),
                                   {QString::number(i + 1), order->Symbol,
                                    m_formatter->OrderFormat(order, QStringLiteral("RQty")),
                                    m_formatter->OrderFormat(order, QStringLiteral("RPrice")),
                                    m_formatter->OrderFormat(order, QStringLiteral("RSide"))});
        // The block above already ends its last line, so with a single currency this adds a blank
        // line between orders; with several it ends the currency line instead.
        text += currencyLine + QStringLiteral("\r\n");
    }
    // No answer, as from an unbound hook, counts as a refusal. OK is accepted beside Yes because
    // the default box does not use the button set passed here.
    const std::optional<int> answer =
        OnMessageBox.Call(text, platform::MsgDlgType::Confirmation, platform::mbYes | platform::mbNo, 0);
    return answer && (*answer == platform::mrOk || *answer == platform::mrYes);
}

int TMarginActionControl::DefaultMessageDlg(const QString &text, platform::MsgDlgType, int, int)
{
    // Type, buttons and help context are ignored; only the text and the stored default reach the
    // box.
    return tolvWarningBoxEx(QStringLiteral("Comfirm?"), text, m_defaultNo, false);
}
