#pragma once
// The main window's notices: the boxes of lost services (one per service
// until the user has acknowledged it), the forced end of the session, and
// the trading side's items the window watches: the server summaries and the
// intraday-refresh item; and the order lines the trading-server client held
// too long while the server had not accepted the session, which never went
// out.
//
// Every box opens from the event loop, never inside the link or feed handler
// that brought the news. Main thread only.
#include "platform/MessageSeam.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class orderITS;
class TsubItem;

class TServerNotices : public QObject
{
    Q_OBJECT
public:
    // The session ended by the trading server's word ends the program with
    // this exit code.
    static constexpr int ForcedEndExitCode = 2;

    // stopLinks stops every link redialling; the forced end runs it first.
    explicit TServerNotices(std::function<void()> stopLinks, QObject *parent = nullptr);

    // Shows a box; a forced end asked for while boxes are open waits for
    // the last of them.
    int RunNotice(const QString &text, platform::MsgDlgType type, int buttons);
    // Shows the text and ends the program with ForcedEndExitCode, but never
    // from under an open box or inside the handler that asked: until those
    // return the end waits.
    void ForceEnd(const QString &text);
    // The network modes that show disconnect boxes show one per service
    // until the user acknowledged it; i-Mode only acknowledges.
    void ReportServiceDown(const QString &service);
    void processMsgBoxClickEven(const QString &service);

    // Opens the summary and refresh items on the trading server and tells
    // the user of every held order line it drops unsent.
    void Start(orderITS *its);
    // An order line the trading-server client dropped unsent: one box for
    // the lines dropped together, from the event loop.
    void ReportHeldOrderExpired();
    void QuerySummaryMessage();
    void HandleSummaryUpdate(TsubItem *item);
    void QueryIntraDayUpdate();
    void HandleIntraDayRefresh(TsubItem *item);
    // The items opened for the notices (empty before the start).
    const QStringList &NoticeItems() const { return m_noticeItems; }

private:
    void EndNow();

    std::function<void()> m_stopLinks;
    orderITS *m_its = nullptr; // borrowed: the window's
    QSet<QString> m_disconnectReported;
    int m_openNotices = 0;
    QString m_pendingEnd;
    bool m_endPosted = false;
    bool m_expiryPosted = false;
    QStringList m_noticeItems;
};
