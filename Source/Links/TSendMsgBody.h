#pragma once
// One remembered trading-server request: subscriptions are replayed after a
// reconnect while they are open.
#include <QString>

#include <cstdint>

class TSendMsgBody
{
public:
    enum Kind : std::uint8_t { skNone = 0, skOpen = 1, skClose = 2, skCustomQuery = 3 };

    QString Key;      // "DDS_" + Topic (open, close) or "CQ_" + Topic (query)
    std::uint8_t Kind = skNone;
    QString ServerID; // routing id with several server instances
    QString Topic;
    QString Msg;      // the request line as sent or held back
    bool Active = false;
};
