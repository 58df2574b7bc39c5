// The main window's notices: the boxes of lost services, the forced end of
// the session, the server summaries and the intraday refresh item, and the
// held order lines dropped unsent.
#include "Source/App/TServerNotices.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Text/Rv7Terminate.h"
#include "Source/Links/orderITS.h"
#include "Source/Orders/TMsgSenderControl.h"
#include "Source/Views/System/TRv7SummaryManager.h"
#include "Source/WorkModes/TForwardPositionModel.h"
#include "tickpanes/RV7Dialogs.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/tolvLog.h"

#include <QDate>
#include <QDateTime>
#include <QTimer>

#include <exception>

namespace {

bool IsNetworkFeedWithOwnText(const QString &service)
{
    return service == QLatin1String("StockPriceDDS") || service == QLatin1String("FuturePriceDDS");
}

} // namespace

TServerNotices::TServerNotices(std::function<void()> stopLinks, QObject *parent)
    : QObject(parent), m_stopLinks(std::move(stopLinks))
{
}

void TServerNotices::Start(orderITS *its)
{
    m_its = its;
    if (m_its)
        m_its->OnHeldOrderExpired.Set(this, [this](const QString &) { ReportHeldOrderExpired(); });
    QuerySummaryMessage();
    QueryIntraDayUpdate();
}

// --- Boxes and the forced end.

int TServerNotices::RunNotice(const QString &text, platform::MsgDlgType type, int buttons)
{
    ++m_openNotices;
    const int answer = RV7MessageDlg(text, type, buttons, 0);
    --m_openNotices;
    if (m_openNotices == 0 && !m_pendingEnd.isNull())
        EndNow();
    return answer;
}

void TServerNotices::ForceEnd(const QString &text)
{
    // The first reason wins; the links stop redialling at once.
    if (!m_pendingEnd.isNull())
        return;
    if (m_stopLinks)
        m_stopLinks();
    m_pendingEnd = text;
    if (m_openNotices == 0)
        EndNow();
}

void TServerNotices::EndNow()
{
    // Out of the socket handler that brought the word: the box's own loop
    // must not run inside it.
    if (m_endPosted)
        return;
    m_endPosted = true;
    QTimer::singleShot(0, this, [this] {
        try {
            ++m_openNotices;
            RV7MessageDlg(m_pendingEnd, TMsgDlgType::Confirmation, platform::mbOK, 0);
            --m_openNotices;
        } catch (const std::exception &e) {
            tolvLogMsg(QStringLiteral("Exception when Force Logout!") + QString::fromUtf8(e.what()), tolvLogError);
        }
        Rv7Terminate(ForcedEndExitCode);
    });
}

void TServerNotices::ReportServiceDown(const QString &service)
{
    const int mode = TRv7ApplicationProfile::GetInstance()->ConnectionMode;
    if (mode == TRv7ApplicationProfile::IMode) {
        processMsgBoxClickEven(service);
        return;
    }
    if (m_disconnectReported.contains(service))
        return;
    m_disconnectReported.insert(service);
    const QString text = IsNetworkFeedWithOwnText(service)
                             ? tr("%1 is Disconnected!").arg(service)
                             : tr("%1 is disconnected! Please restart the application.").arg(service);
    // From the event loop: inside the link's handler the box's own loop
    // would run the reconnect and later lines of every link under it.
    QTimer::singleShot(0, this, [this, text, service] {
        RunNotice(text, TMsgDlgType::Error, platform::mbOK);
        processMsgBoxClickEven(service);
    });
}

void TServerNotices::ReportHeldOrderExpired()
{
    // Raised inside the held lines' sweep (or the line handler that ran it):
    // the box waits for the event loop, and the lines dropped together
    // share it.
    if (m_expiryPosted)
        return;
    m_expiryPosted = true;
    QTimer::singleShot(0, this, [this] {
        m_expiryPosted = false;
        RunNotice(TMsgSenderControl::NotPlacedText(), TMsgDlgType::Error, platform::mbOK);
    });
}

void TServerNotices::processMsgBoxClickEven(const QString &service)
{
    m_disconnectReported.remove(service);
}

// --- Summaries.

void TServerNotices::QuerySummaryMessage()
{
    try {
        const QStringList ids = TRv7ApplicationProfile::GetInstance()->SummaryIDList.split(u',');
        if (!m_its)
            return;
        for (const QString &raw : ids) {
            const QString id = raw.trimmed();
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

void TServerNotices::HandleSummaryUpdate(TsubItem *item)
{
    if (!item)
        return;
    TRv7SummaryManager::GetInstance()->UpdateSummary(item);
    TRv7EventMgr::GetInstance()->DispatchHeartbeatUpdate(item);
}

// --- Intraday refresh.

void TServerNotices::QueryIntraDayUpdate()
{
    if (!m_its)
        return;
    TsubItem *item = m_its->SubscribeSymbol(QStringLiteral("refresh"));
    if (!item)
        return;
    m_noticeItems << QStringLiteral("refresh");
    item->AddOnData(this, [this](TsubItem *updated) { HandleIntraDayRefresh(updated); });
}

void TServerNotices::HandleIntraDayRefresh(TsubItem *item)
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
        const QDateTime refreshed = QDateTime::fromString(
            QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + u' ' + time,
            QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!refreshed.isValid())
            return;
        if (item->getValue(25).compare(QLatin1String("marginclass"), Qt::CaseInsensitive) != 0)
            return;
        const QStringList classes = item->getValue(10).split(u',');
        bool marginClass6 = false;
        for (const QString &c : classes)
            marginClass6 = marginClass6 || c.trimmed() == QLatin1String("6");
        if (!marginClass6)
            return;
        const QString question = tr("Your data has been updated, would you like to reload them? And this may take a "
                                    "few seconds.\nIf you choose \"NO\", you have to relogin to refresh them");
        // Asked from the event loop, not inside the price dispatch.
        QTimer::singleShot(0, this, [this, question] {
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
