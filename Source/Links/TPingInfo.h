#pragma once
// One server of the network test and of the first-start choice of the
// fastest server: what to ping and what came back.
#include "Source/Core/Text/TOwnedElHashList.h"

#include <QString>

struct TPingInfo
{
    // Region + "," + server: the key in its list and the tag of its pings.
    QString Key;
    // Display texts (column 0 and column 1 of the network test).
    QString Region;
    QString Server;
    // Address to ping; empty means the server cannot be measured.
    QString Host;
    // Port of the server's session service: what a timed connect reaches
    // where the system allows no ICMP echo (0: none known).
    int Port = 0;
    // Per-echo time-out in milliseconds, as configured (text).
    QString TimeOut;
    int PingCount = 1;
    // Average round trip of the successful echoes (-1: none yet).
    int Average = -1;
    int Replies = 0;
    int Total = 0;
};

// The records, keyed by Key, in the order they were added; owned by the list.
using TPingInfoList = TOwnedElHashList<TPingInfo>;
