#pragma once
// Turns the trading server's announcement replies into announcement
// records. It is the one listener of the trading-server client's
// announcement channel; each reply line becomes its one record, refilled for
// every line and announced on the model's own channel of the same name. A
// listener copies what it keeps before it returns: the next line overwrites
// the record.
//
// One model per process, made by the first history view and then kept. It
// follows the installed trading-server client: when another one has been
// installed since, GetInstance moves the model's registration there.
//
// Main thread only.
#include "Source/Core/Events/TChangeNotifier.h"
#include "Source/Views/System/TAnnouncementRecord.h"

#include <QPointer>

#include <functional>

class LineParser;
class orderITS;

class TAnnouncementModel
{
public:
    static inline const TNotifyChannel<const TAnnouncementRecord *> AnnouncementChannel{
        QStringLiteral("CID_ANNOUNCEMENTUPDATE")};
    // The clock of the dates a line leaves unset (day numbers).
    using Clock = std::function<double()>;

    // The process-wide model, made on the first call and listening on the
    // installed trading-server client.
    static TAnnouncementModel *GetInstance();
    // Replaces the instance pointer; frees nothing.
    static void SetInstance(TAnnouncementModel *model);

    explicit TAnnouncementModel(Clock now = {});
    ~TAnnouncementModel();
    TAnnouncementModel(const TAnnouncementModel &) = delete;
    TAnnouncementModel &operator=(const TAnnouncementModel &) = delete;

    // Listens on the client's announcement channel (none: stops listening).
    void Attach(orderITS *its);
    orderITS *Attached() const;

    void RegisterChannelizedCallback(const QString &channel, TChangeNotifyEvent event, void *custom,
                                     const QObject *guard = nullptr);
    void RemoveChannelizedCallback(const QString &channel, const void *custom);
    TChangeNotifier &Notifier() { return m_notifier; }

    // One reply line: the record is refilled from it and announced. Null
    // data is passed over.
    void processAnnouncement(const LineParser *line);

    // The record of one reply line ("command|key|tag|value|..."), dates left
    // unset standing at now.
    static void ParseLine(LineParser line, TAnnouncementRecord &record, double now);

private:
    TChangeNotifier m_notifier;
    TAnnouncementRecord m_record;
    QPointer<orderITS> m_its;
    Clock m_now;
};
