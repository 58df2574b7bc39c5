#pragma once
// One server connection's state as the main window announces it on
// "CID_SERVERSTATE" with every connect and disconnect; the sender owns it
// for the length of the dispatch.
#include <QString>

class TServerStateCallbackItem
{
public:
    QString Name;
    QString Address; // "host:port"
    QString Alias;   // shown instead of the address when addresses are masked
    int Status = 1;  // 0 connected, 1 disconnected

    // Identifies the row of one connection.
    QString GetKey() const { return QStringLiteral("%1_%2").arg(Name, Address); }
};
