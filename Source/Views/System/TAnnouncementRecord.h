#pragma once
// One system announcement of the broker as the trading server sends it: a
// notice with a subject, a text, a creator, a publisher and its create,
// active and expire times. Dates are day numbers (days since 1899-12-30,
// the fraction the time of day), as every date of the wire is kept.
#include <QString>

#include <cstdint>

class TAnnouncementRecord
{
public:
    // How the history view shows it; decided there once, when it arrives.
    enum TState : std::uint8_t { Cancelled = 0, Effective = 1, NotEffective = 2, Expired = 3, Undecided = 4 };

    QString RequestId; // 74: the view that asked, echoed by the server
    QString ID;        // 0: the key of the announcement
    QString Subject;   // 21
    QString Content;   // 25, may hold line breaks
    double CreateDate = 0; // 200 (the publish date)
    double ActiveDate = 0; // 201
    double ExpireDate = 0; // 202
    std::int32_t Status = 0; // 5: -1 cancelled
    std::uint8_t State = Undecided;
    QString Creator;       // 205
    QString Publisher;     // 203
    QString CreatorName;   // 206
    QString PublisherName; // 204
};
