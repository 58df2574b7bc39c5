#pragma once
// The margin simulation's actions: a list of hypothetical orders for one
// account is sent to the server's simulation engine as one run
// ("beginsim", one "simprice" or "simtrade" line per order, "endsim"), whose
// simulated account values come back as "ACCTSIM_" images through the
// simulated-account model; or, when the user submits the list, it is
// confirmed once and each order placed through the order actions.
//
// Every run has an id of its own (tag 455): the key prefix (login + "=" +
// a number that tells two running copies of the client apart + "="), the
// hour, minute and second of the clock without leading zeros, "=" and the
// run counter. The counter only grows: each run and each submit raises it.
//
// The control owns no link of its own. A simulation line leaves through the
// send hook (bound to the trading-server client, which the engine sits
// behind, as "MAM|" + line); an order line through the order actions, whose
// finisher adds the session's tags and whose sender hands it to the line
// link the program installs, as every order line goes. A line that has
// nowhere to go is not dropped silently: the run logs an error and reports
// false. Every line written to the log is masked as the message sender
// masks its lines (passwords and the session id).
//
// Main thread only; the confirmation box is modal.
#include "Source/Orders/TOrderActionSettings.h"
#include "Source/Orders/TOrderHook.h"
#include "platform/MessageSeam.h"
#include "tolvlib/TElHashList.h"
#include "tolvlib/tolvEvent.h"

#include <QString>
#include <QTime>

#include <functional>
#include <memory>

class TFormatter;
class TOrderActionControl;
class TtolvOrder;
class orderITS;

class TMarginActionControl
{
public:
    // The orders of a run or a submit: keyed by text, in entry order.
    using TOrderTable = TElHashList<TtolvOrder>;

    // The installed control, or a plain one made on first use when none is.
    static TMarginActionControl *GetInstance();
    // Borrowed: the installer keeps the control alive while it is installed.
    static void SetInstance(TMarginActionControl *control);

    // Reads "CLIENT APP" "TRADEWARNINGDefaultNo" through the reader (default:
    // the application profile); the key prefix takes the session's login.
    explicit TMarginActionControl(TOrderSettingReader reader = {});
    virtual ~TMarginActionControl();
    TMarginActionControl(const TMarginActionControl &) = delete;
    TMarginActionControl &operator=(const TMarginActionControl &) = delete;

    // One simulation run of the orders for the first order's account. False,
    // with nothing sent and an error logged, when no line can go out (no
    // send hook) or a value of an order would split its line; false also
    // when a line could not be handed on.
    virtual bool SimulateOrder(void *sender, const TOrderTable &orders);
    // One confirmation for all orders, then each placed with the add-order
    // hook. False without a hook (nothing asked), when declined (nothing
    // placed) or when an order was not placed.
    virtual bool SubmitOrder(void *sender, const TOrderTable &orders);
    // The confirmation of a submit; true on OK or Yes.
    bool RaiseWarning(const TOrderTable &orders);
    // Starts a run: raises the counter, makes the run's id and sets text to
    // its pairs (455, the first order's account 10 and user 13).
    void formatSimMsg(const TOrderTable &orders, QString &text);
    // The simulation line of one order of the run.
    static QString SimLine(const TtolvOrder &order, const QString &account, const QString &user,
                           const QString &simulationId);
    // True when the line went to the send hook ("MAM|" + line).
    bool SendCommandToSim(const QString &line, const QString &account);
    // An order command line as built (no session tags, no prefix): true when
    // the order actions took it. They finish it (191, in the network modes
    // 510 and "ORD|") and route it by the account it names.
    bool SendCommandToORD(const QString &line);
    // "hh:mm:ss" of the clock.
    void ActionTimeStamp(QString &text) const;
    // The order confirmation box, captioned "Comfirm?", with the focus on
    // the refusing button when "TRADEWARNINGDefaultNo" is set.
    int DefaultMessageDlg(const QString &text, platform::MsgDlgType type, int buttons, int helpContext);

    // The id of the current run (tag 455); empty before the first.
    const QString &SimulationId() const { return m_simulationId; }
    const QString &KeyPrefix() const { return m_keyPrefix; }
    int RunCounter() const { return m_runCounter; }
    bool DefaultNo() const { return m_defaultNo; }

    // The main window's bindings: the send hook to the trading-server client
    // (which sends the line for the account's server instance), and the
    // add-order and order-line hooks to the order actions' placing without
    // checks and their sending step. Each is cleared with its object.
    void BindTradingServer(orderITS *client);
    void BindOrderActions(TOrderActionControl *control);

    // (sender, order) → whether the order was placed.
    TOrderHook<bool(void *, TtolvOrder *)> OnAddOrder;
    // (line) → whether the order actions took the order command line.
    TOrderHook<bool(const QString &)> OnSendOrderLine;
    // (line, account): the line to send for the account (none for a line of
    // the order server).
    tolvEvent<const QString &, const QString &> OnSendMessage;
    // (text, type, buttons, help context) → modal result; bound to
    // DefaultMessageDlg at creation.
    TOrderHook<int(const QString &, platform::MsgDlgType, int, int)> OnMessageBox;
    // When bound, its text ends every simulation line.
    TOrderHook<QString()> OnSimSuffix;
    // Where the run ids and the time stamps read the time (tests).
    std::function<QTime()> Clock = [] { return QTime::currentTime(); };

private:
    QString m_keyPrefix;
    int m_runCounter = 0;
    QString m_simulationId;
    bool m_defaultNo = false;
    std::unique_ptr<TFormatter> m_formatter;
};
