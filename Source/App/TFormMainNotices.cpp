// The main window's server notices: the boxes of lost services, the forced
// end of the session, the trading server's heartbeat (host state), the
// server summaries and the intraday refresh item.
#include "Source/App/TFormMain.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/Links/TRv7ConnectionManager.h"
#include "Source/Links/orderITS.h"
#include "Source/Orders/TOrderActionControl.h"
#include "Source/Views/System/TRv7SummaryManager.h"
#include "Source/Views/System/TServerStateCallbackItem.h"
#include "Source/WorkModes/TForwardPositionModel.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvServiceClient.h"

#include <QDate>
#include <QDateTime>
#include <QTcpSocket>
#include <QTimer>

#include <exception>

namespace {

// The session ended by the trading server's word ends the program with this.
constexpr int kForcedEndExitCode = 2;

// The match is exact and case-sensitive, and it picks the wording of the box: "StockPriceDDS"
// gives "StockPriceDDS is Disconnected!", while a service such as "ITS" gets the longer text that
// asks for a restart.
bool IsNetworkFeedWithOwnText(const QString &service)
{
    return service == QLatin1String("StockPriceDDS") || service == QLatin1String("FuturePriceDDS");
}

} // namespace

// Call this once m_its is set: without it no heartbeat handler is bound and both queries return
// without subscribing.
void TFormMain::StartServerNotices()
{
    if (m_its)
        m_its->OnHeartBeat.Set(this, [this](QObject *sender, int value) { processITSHeartBeat(sender, value); });
    QuerySummaryMessage();
    QueryIntraDayUpdate();
}

// --- Boxes and the forced end.

int TFormMain::RunNotice(const QString &text, platform::MsgDlgType type, int buttons)
{
    // The box runs its own event loop, so other notices or a forced end can arrive while it is
    // open. The count tells how many boxes are stacked: with two open and an end pending, closing
    // the first leaves 1 and nothing happens, closing the second gives 0 and starts the end.
    ++m_openNotices;
    const int answer = RV7MessageDlg(text, type, buttons, 0);
    --m_openNotices;
    if (m_openNotices == 0 && !m_pendingEnd.isNull())
        EndNow();
    return answer;
}

// Stores the reason and either ends at once or leaves the end to the last open box in RunNotice. A
// non-null m_pendingEnd is the mark of a pending end, so an empty but non-null text counts as one
// too.
void TFormMain::ForceEnd(const QString &text)
{
    // The first reason wins; the links stop redialling at once.
    if (!m_pendingEnd.isNull())
        return;
    HandleITSDDSDisconnect();
    m_pendingEnd = text;
    if (m_openNotices == 0)
        EndNow();
}

void TFormMain::EndNow()
{
    // Out of the socket handler that brought the word: the box's own loop
    // must not run inside it.
    if (m_endPosted)
        return;
    // Set before the timer is posted, because a notice that closes between the posting and the
    // timer finds the end still pending and calls EndNow again; only one final box may come of it.
    m_endPosted = true;
    QTimer::singleShot(0, this, [this] {
        try {
            // Counted by hand instead of through RunNotice, whose closing step would call EndNow
            // once more.
            ++m_openNotices;
            RV7MessageDlg(m_pendingEnd, TMsgDlgType::Confirmation, platform::mbOK, 0);
            --m_openNotices;
        } catch (const std::exception &e) {
            tolvLogMsg(QStringLiteral("Exception when Force Logout!") + QString::fromUtf8(e.what()), tolvLogError);
        }
        // Placed after the catch so that a box failing with a standard exception still ends the
        // program, with exit code 2.
        Rv7Terminate(kForcedEndExitCode);
    });
}

// In IMode no box appears and only the service's mark is cleared. In the other modes a service
// gets one box at a time, however often its loss is reported.
void TFormMain::ReportServiceDown(const QString &service)
{
    const int mode = TRv7ApplicationProfile::GetInstance()->ConnectionMode;
    if (mode == TRv7ApplicationProfile::IMode) {
        processMsgBoxClickEven(service);
        return;
    }
    if (m_disconnectReported.contains(service))
        return;
    // Marked before the box is queued, so a second loss reported while the box is waiting or open
    // returns above. The mark is taken off when the box closes, and the next loss is shown again.
    m_disconnectReported.insert(service);
    const QString text = service
                         + (IsNetworkFeedWithOwnText(service)
                                ? QStringLiteral(" is Disconnected!")
                                : QStringLiteral(" is disconnected! Please restart the application."));
    // From the event loop: inside the link's handler the box's own loop
    // would run the reconnect and later lines of every link under it.
    QTimer::singleShot(0, this, [this, text, service] {
        RunNotice(text, TMsgDlgType::Error, platform::mbOK);
        processMsgBoxClickEven(service);
    });
}

// Makes the service reportable again. Removing a name that was not marked does nothing, so the
// IMode path may call it without a check.
void TFormMain::processMsgBoxClickEven(const QString &service)
{
    m_disconnectReported.remove(service);
}

void TFormMain::DispatchServerState(TSocketInstance *socket, bool connected)
{
    if (!socket)
        return;
    // The item is a local whose address is handed to the dispatch, so a listener must not keep the
    // pointer beyond this method.
    TServerStateCallbackItem item;
    item.Name = socket->ServerName.isEmpty() ? socket->Name : socket->ServerName;
    if (TRv7ApplicationProfile::GetInstance()->MaskAddress)
        item.Alias = socket->Alias;
    item.Address = QStringLiteral("%1:%2").arg(socket->Host).arg(socket->Port);
    // Status is inverted against the flag: 0 means connected, 1 means down.
    item.Status = connected ? 0 : 1;
    TRv7EventMgr::GetInstance()->DispatchServerStateUpdate(&item);
}

// --- Heartbeat.

void TFormMain::processITSHeartBeat(QObject *sender, int value)
{
    // A beat is handled in two steps: first the sending socket's own state is stored, then the
    // window-wide state is formed from it. Only the value 1 counts as normal. The order matters,
    // since with several clients the second step reads what the first has just written.
    TRv7ConnectionManager *manager = TRv7ConnectionManager::GetInstance();
    // The socket that beat keeps its own host state (the message sender
    // asks it per instance).
    for (int i = 0; i < manager->Servers.Count(); ++i) {
        TSocketInstance *socket = manager->Servers.GetByIndex(i)->GetSocketInstance(QStringLiteral("ITS"));
        if (socket && socket->Client() && sender && socket->Client()->GetClientSocket() == sender)
            socket->HostStatus = value == 1;
    }
    bool normal = true;
    // With several clients every ITS socket has to be normal: a beat of 1 on one socket still
    // gives false while another socket holds false. With a single client the beat decides alone,
    // whether or not a socket matched the sender.
    if (m_itsClients.size() > 1) {
        for (int i = 0; i < manager->Servers.Count(); ++i) {
            TSocketInstance *socket = manager->Servers.GetByIndex(i)->GetSocketInstance(QStringLiteral("ITS"));
            if (socket)
                normal = normal && socket->HostStatus;
        }
    } else {
        normal = value == 1;
    }
    // Compared before the field is overwritten. The order actions are told on every beat, the
    // event and the status bar only on a change, and modifyStatusBarColor reads the new
    // HostStatusNormal, so the field must be set first.
    const bool changed = normal != HostStatusNormal;
    HostStatusNormal = normal;
    if (m_orderActions)
        m_orderActions->SetHostStatusNormal(normal);
    if (changed) {
        TRv7EventMgr::GetInstance()->DispatchServerStateHeartBeatUpdate(nullptr);
        modifyStatusBarColor();
    }
}

// --- Summaries.

void TFormMain::QuerySummaryMessage()
{
    try {
        const QStringList ids = TRv7ApplicationProfile::GetInstance()->SummaryIDList.split(u',');
        if (!m_its)
            return;
        for (const QString &raw : ids) {
            const QString id = raw.trimmed();
            // An empty list still splits into one empty string, and a doubled comma gives another;
            // neither may become the bare key "SUMMARY_". A list "A, B,,C" subscribes SUMMARY_A,
            // SUMMARY_B and SUMMARY_C.
            if (id.isEmpty())
                continue;
            const QString key = QStringLiteral("SUMMARY_") + id;
            TsubItem *item = m_its->SubscribeSymbol(key);
            if (!item)
                continue;
            m_noticeItems << key;
            item->AddOnData(this, [this](TsubItem *updated) { HandleSummaryUpdate(updated); });
        }
    } catch (const std::exception &e) {
        tolvLogMsg(QStringLiteral("Error found in QuerySummaryMessage: ") + QString::fromUtf8(e.what()), tolvLogError);
    }
}

void TFormMain::HandleSummaryUpdate(TsubItem *item)
{
    if (!item)
        return;
    // The manager is updated before the event goes out, so a listener that turns to the manager
    // finds the new summary there.
    TRv7SummaryManager::GetInstance()->UpdateSummary(item);
    TRv7EventMgr::GetInstance()->DispatchHeartbeatUpdate(item);
}

// --- Intraday refresh.

void TFormMain::QueryIntraDayUpdate()
{
    if (!m_its)
        return;
    TsubItem *item = m_its->SubscribeSymbol(QStringLiteral("refresh"));
    if (!item)
        return;
    m_noticeItems << QStringLiteral("refresh");
    item->AddOnData(this, [this](TsubItem *updated) { HandleIntraDayRefresh(updated); });
}

// Asks for a reload only when a line passes all the filters: it is not an image, field 33 holds a
// time, field 25 is "marginclass" in either case, and the list in field 10 contains 6. For example
// "09:30:00", "MarginClass" and "2, 6" lead to the question.
void TFormMain::HandleIntraDayRefresh(TsubItem *item)
{
    if (!item)
        return;
    try {
        tolvLogMsg(QStringLiteral("DDS>|") + item->getAttrValueList(), tolvLogInfo);
        // The first image only tells the present state: nothing to reload.
        const QByteArray *line = item->DispatchedLine();
        if (!line || line->isEmpty() || line->startsWith("image"))
            return;
        const QString time = item->getValue(33).trimmed();
        if (time.isEmpty())
            return;
        // Today's date only completes the text for parsing; the result serves as a format check
        // and is not used further. A time without seconds such as "09:30" is turned down.
        const QDateTime refreshed = QDateTime::fromString(
            QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + u' ' + time,
            QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!refreshed.isValid())
            return;
        if (item->getValue(25).compare(QLatin1String("marginclass"), Qt::CaseInsensitive) != 0)
            return;
        const QStringList classes = item->getValue(10).split(u',');
        // Whole entries are compared after trimming, so "2, 6" matches and "16" does not.
        bool marginClass6 = false;
        for (const QString &c : classes)
            marginClass6 = marginClass6 || c.trimmed() == QLatin1String("6");
        if (!marginClass6)
            return;
        const QString question =
            QStringLiteral("Your data has been updated, would you like to reload them? And this may take a few "
                           "seconds.\nIf you choose \"NO\", you have to relogin to refresh them");
        // Asked from the event loop, not inside the price dispatch.
        QTimer::singleShot(0, this, [this, question] {
            // Going through RunNotice counts the box, so a forced end arriving meanwhile waits for
            // the answer. The model is looked up after the answer, as the box may stay open for
            // long and there may be no model by then.
            if (RunNotice(question, TMsgDlgType::Confirmation, platform::mbYes | platform::mbNo) == platform::mrYes) {
                if (TForwardPositionModel *forward = TForwardPositionModel::GetInstance())
                    forward->Reload();
            }
        });
    } catch (const std::exception &e) {
        tolvLogMsg(QStringLiteral("Error found in HandleIntraDayRefresh: ") + QString::fromUtf8(e.what()),
                   tolvLogError);
    }
}
