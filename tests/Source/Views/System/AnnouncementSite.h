#pragma once
// The announcement history over the simulated trading server: the client is
// verified as "alice" (user code "U77"), the server holds the demo
// announcements dated around today, boxes are answered OK and recorded.
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Views/System/TRv7SystemAnnouncementHistory.h"
#include "platform/DateTimeFormat.h"
#include "platform/MessageSeam.h"
#include "tests/Source/WorkModes/support/TradingSite.h"
#include "ui_TRv7SystemAnnouncementHistory.h"

#include <QDateTime>
#include <QStringList>

#include <memory>

namespace announcementtest {

using testsupport::WaitUntil;

// A fixed "now": today at 10:00.
inline double TodayAt(int hour, int minute = 0, int days = 0)
{
    return platform::DateTimeToDouble(QDateTime(QDate::currentDate().addDays(days), QTime(hour, minute)));
}

struct AnnouncementSite {
    workmodetest::Site site;
    QStringList boxes;
    platform::ScopedMessageResponder answer{[this](platform::MessageRequest &r) {
        boxes << r.text;
        return int(platform::mrOk);
    }};
    TRv7SystemAnnouncementHistory prototype;
    std::vector<std::unique_ptr<TRv7SystemAnnouncementHistory>> views;

    AnnouncementSite()
    {
        TUserProfile::GetInstance()->UserRefValue = QStringLiteral("U77");
        site.session.EntitlementTable().Add(QStringLiteral("OEANNOUNCEMENT"),
                                            std::make_unique<TCustomRecord>(QStringLiteral("OEAnnouncement")));
    }
    ~AnnouncementSite() { views.clear(); }
    bool Start() { return site.Start(); }

    TRv7SystemAnnouncementHistory &Open()
    {
        views.emplace_back(static_cast<TRv7SystemAnnouncementHistory *>(prototype.Clone()));
        TRv7SystemAnnouncementHistory &view = *views.back();
        view.SetClock([] { return TodayAt(10); });
        return view;
    }
    // A create-date search over the days from today + from to today + to.
    static void ByCreate(TRv7SystemAnnouncementHistory &view, int from, int to, const QString &subject = {})
    {
        Ui::TRv7SystemAnnouncementHistory &f = view.Form();
        f.edtSubject->setText(subject);
        f.chkPublishDate->setChecked(true);
        f.dtCreateStart->setDate(QDate::currentDate().addDays(from));
        f.dtCreateEnd->setDate(QDate::currentDate().addDays(to));
    }
    int Queries() const { return site.Queries("LoadAnnouncement"); }
    QByteArray LastQuery() const
    {
        const QList<QByteArray> &q = site.sim.CustomQueries();
        return q.isEmpty() ? QByteArray() : q.last();
    }
    // Sends one reply line to the client.
    void Reply(const QByteArray &pairs) { site.server.Send("customquery|1/1|457|LoadAnnouncement|" + pairs); }
};

inline QStringList Column(const TRv7SystemAnnouncementHistory &view, int column)
{
    QStringList out;
    for (int i = 0; i < view.RowCount(); ++i)
        out << view.CellText(i, column);
    return out;
}

} // namespace announcementtest
