#pragma once
// The trading server's announcements, answered to the custom query
// "LoadAnnouncement": subject (21, contained without regard to case), create
// range (200, 201) and expire range (202, 203), each "yyyy-mm-dd" and left
// out when empty. Every row echoes the query's request id (74); a query that
// finds nothing is answered with a custom-query error naming it. Texts go in
// GB18030 with "|" written "'#20'" and line breaks "'#13#10'", as the
// broker's server writes them. A fresh book holds the demo site's
// announcements, dated around the day it is made.
#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace brokersim {

struct SimAnnouncement {
    QByteArray id;
    QString subject;
    QString content;
    QByteArray createDate; // "yyyy-MM-dd hh:mm:ss"
    QByteArray activeDate;
    QByteArray expireDate;
    int status = 1; // -1 cancelled
    QByteArray publisher;
    QString publisherName;
    QByteArray creator;
    QString creatorName;
};

struct SimAnnouncementBook {
    QList<SimAnnouncement> Announcements;

    // Five announcements around today: effective, cancelled, expired, not
    // yet effective, and one with a Chinese subject and a two-line text.
    static SimAnnouncementBook Demo(const QDate &today = QDate::currentDate());

    // The reply lines to one "LoadAnnouncement" query (its tag and value
    // pairs), whole: "customquery|i/n|457|LoadAnnouncement|..." or the error.
    QList<QByteArray> Answer(const QHash<QByteArray, QByteArray> &pairs) const;
    // The tag and value pairs of one announcement with the request id.
    static QByteArray Pairs(const SimAnnouncement &a, const QByteArray &requestId);
};

} // namespace brokersim
