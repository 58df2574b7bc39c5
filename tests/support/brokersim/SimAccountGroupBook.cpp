/*
 * Fills two fixed books of account groups and turns them into "image" lines for a subscription.
 * Feed takes either a user topic, which lists that user's groups, or a group id, which lists that
 * group's accounts through AccountLine. A client therefore learns the ids from the first answer
 * and subscribes to them next, so the id in a group line must equal the topic of its account
 * lines.
 */
#include "tests/support/brokersim/SimAccountGroupBook.h"

namespace brokersim {

namespace {

// 陈大文 and 王晐 in GB18030; the last byte of 晐 is 0x7C.
const QByteArray kSimAccountGroupBookChanTaiMan("\xb3\xc2\xb4\xf3\xce\xc4");
// As 0x7C is also the separator, a reader that splits the raw bytes on it cuts this name in two.
const QByteArray kSimAccountGroupBookWongWithBar("\xcd\xf5\x95\x7c");

} // namespace

SimAccountGroupBook SimAccountGroupBook::Demo()
{
    SimAccountGroupBook book;
    book.Groups = {
        {"AGRP_DEMO_1", "DEMO", "ROLE.CLIENT",
         {{"DEMO", kSimAccountGroupBookChanTaiMan, 0, "1"}, {"DEMO-2", kSimAccountGroupBookWongWithBar, 0, "1"}}},
        {"AGRP_DEMOMEM_1", "DEMOMEM", "ROLE.SENIORMEM",
         {{"DEMOM1", "DEMOMEM TRADING", 3, "1"},
          {"DEMOH1", "DEMOMEM HEDGE", 2, "1"},
          {"DM-001", kSimAccountGroupBookChanTaiMan, 0, "2"},
          {"DM-002", kSimAccountGroupBookWongWithBar, 0, "2"},
          {"DM-003", "LEE SIU MING", 0, ""}}},
    };
    return book;
}

SimAccountGroupBook SimAccountGroupBook::Tests()
{
    SimAccountGroupBook book;
    book.Groups = {
        {"AGRP_bob_1", "bob", "ROLE.SENIORMEM",
         {{"B1", kSimAccountGroupBookChanTaiMan, 0, "1"}, {"B2", "BOB TRADING", 3, "1"}, {"BH", "BOB HEDGE", 2, ""}}},
        {"AGRP_bob_2", "bob", "ROLE.SENIORMEM", {{"B3", kSimAccountGroupBookWongWithBar, 0, "4"}}},
        {"AGRP_carol_1", "carol", "ROLE.CLIENT", {{"C1", "CAROL ONE", 0, "1"}}},
    };
    return book;
}

QByteArray SimAccountGroupBook::AccountLine(const SimAccountGroup &group, const SimGroupAccount &account)
{
    QByteArray line = "image|" + group.id + "|10|" + account.code + "|13|" + group.user + "|43|" +
                      QByteArray::number(account.type) + "|21|" + account.name + '|';
    // With an empty field5 the line ends right after the name, as it does for DM-003.
    if (!account.field5.isEmpty())
        line += "5|" + account.field5 + '|';
    return line;
}

bool SimAccountGroupBook::Feed(const QByteArray &topic, QList<QByteArray> &lines) const
{
    lines.clear();
    if (topic.startsWith("GROUP_")) {
        const QByteArray user = topic.mid(6);
        // Tells a user without groups (false) from one with some: "GROUP_bob" gives two lines in
        // the Tests book.
        bool known = false;
        for (const SimAccountGroup &g : Groups) {
            if (g.user != user)
                continue;
            known = true;
            lines << "image|" + topic + "|0|" + g.id + "|13|" + g.user + "|43|" + g.role + '|';
        }
        return known;
    }
    for (const SimAccountGroup &g : Groups) {
        // The whole id must match; a group without accounts still answers true, with no lines.
        if (g.id != topic)
            continue;
        for (const SimGroupAccount &a : g.accounts)
            lines << AccountLine(g, a);
        return true;
    }
    return false;
}

} // namespace brokersim
