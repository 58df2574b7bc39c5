#pragma once
// The trading server's account groups: per user the groups it lists under
// "GROUP_" + user (one image per group: 0 group id, 13 user, 43 role) and per
// group the accounts it lists under the group id (10 account, 13 user, 43
// type, 21 name in GB18030, 5). Group ids start with "AGRP", the prefix by
// which the client tells a group's account list. A fresh book holds the
// demo site's data; tests replace it.
#include <QByteArray>
#include <QList>

namespace brokersim {

struct SimGroupAccount {
    QByteArray code;
    // GB18030 bytes.
    QByteArray name;
    int type = 0;
    // Tag 5; left out when empty.
    QByteArray field5;
};

struct SimAccountGroup {
    QByteArray id;
    QByteArray user;
    QByteArray role;
    QList<SimGroupAccount> accounts;
};

struct SimAccountGroupBook {
    QList<SimAccountGroup> Groups;

    // DEMO's group (two client accounts, one named with a trail byte 0x7C)
    // and the member firm DEMOMEM's (its trading and hedge accounts and
    // three clients).
    static SimAccountGroupBook Demo();
    // The book of the work-mode tests: bob's two groups (his client B1
    // named in GB18030, B3 whose name holds the trail byte 0x7C, his member
    // trading account B2 and hedge account BH) and carol's one (C1).
    static SimAccountGroupBook Tests();
    void Clear() { Groups.clear(); }

    // The lines answering the subscription of that topic; false for a topic
    // the book does not hold.
    bool Feed(const QByteArray &topic, QList<QByteArray> &lines) const;
    // The line listing one account of a group, as the server sends it.
    static QByteArray AccountLine(const SimAccountGroup &group, const SimGroupAccount &account);
};

} // namespace brokersim
