#pragma once
// What one risk monitor currently shows: the fund and position monitor model
// keeps one per monitor (client and member, fund and position).
#include <QString>

#include <cstdint>

class TMonitorRecord
{
public:
    // Empty: all users.
    QString UserId;
    // Position monitors only; empty: all symbols.
    QString Symbol;
    // 0: the monitor is off.
    std::int32_t Active = 0;
    // 1-based page; 0: no page.
    std::int32_t Page = 0;

    bool IsOn() const { return Active > 0; }
};
