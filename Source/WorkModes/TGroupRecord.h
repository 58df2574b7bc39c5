#pragma once
// One account group of one user, as the trading server lists it: its id is
// also the topic under which the server lists the group's accounts.
#include <QString>

class TGroupRecord
{
public:
    explicit TGroupRecord(const QString &groupId = QString()) : GroupId(groupId) {}

    QString GroupId;
    // The group's accounts have been requested.
    bool Queried = false;
    // The user owning the group.
    QString UserId;
};
