// The log copy of a sent line: every login and cash password value and
// every session id of an order command goes, read as the line's readers cut
// it; nothing else changes.
#include "Source/Orders/TMsgSenderControl.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(ReplacePassword, MasksEveryPasswordValueAndNothingElse)
{
    struct Case {
        QByteArray line;
        QByteArray logged;
    } cases[] = {
        {"ORD|add|6|N1|510|pw|4|1000|", "ORD|add|6|N1|510|***|4|1000|"},
        {"add|13|alice|510|pw|", "add|13|alice|510|***|"},
        // Both passwords of a bank line.
        {"BANK|transfer|10|AC1|510|pw|1510|cash|42|100|", "BANK|transfer|10|AC1|510|***|1510|***|42|100|"},
        {"BANK|10|AC1|1510|cash|", "BANK|10|AC1|1510|***|"},
        // The session id an order command carries: a reader of the log
        // could attach to the live session with it.
        {"ORD|add|6|N1|191|S-77|510|pw|", "ORD|add|6|N1|191|***|510|***|"},
        {"add|0|700|191|S-77|", "add|0|700|191|***|"},
        // A quantity of 510 before the tag: the text "|510|" is found first
        // at the quantity, yet the password after the tag goes and the
        // quantity stays.
        {"ORD|add|4|510|510|pw|", "ORD|add|4|510|***|***|"},
        // A reader that takes the first two fields as command and key reads
        // "510|3" as a password pair: its value is masked too.
        {"add|4|510|3|45.5|510|pw|", "add|4|510|***|45.5|510|***|"},
        // Every occurrence, and tags as a reader takes them.
        {"ORD|add|510|a|510|b|", "ORD|add|510|***|510|***|"},
        {"ORD|add| 510|pw|", "ORD|add| 510|***|"},
        // Nothing to mask; an empty value stays empty.
        {"ORD|add|6|N1|4|1000|", "ORD|add|6|N1|4|1000|"},
        {"ORD|add|510||4|1|", "ORD|add|510||4|1|"},
        {"no bars", "no bars"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TMsgSenderControl::ReplacePassword(c.line), QString::fromLatin1(c.logged)) << c.line.constData();
        EXPECT_EQ(TMsgSenderControl::ReplacePassword(QString::fromLatin1(c.line)), QString::fromLatin1(c.logged));
    }
}

// In Big5, "四" is A5 7C: its trail byte is "|". The line is cut with the
// character kept whole, as the server reads it.
TEST(ReplacePassword, DoubleByteCharactersStayWhole)
{
    platform::SetSystemCodePage(950);
    const QByteArray four("\xA5\x7C", 2);
    struct Case {
        QByteArray line;
        QByteArray logged;
    } cases[] = {
        {"ORD|add|25|" + four + "|510|pw|", "ORD|add|25|" + four + "|510|***|"},
        {"ORD|add|25|" + four + four + "|510|" + four + "|", "ORD|add|25|" + four + four + "|510|***|"},
        {"ORD|add|510|" + four + "pw|4|1|", "ORD|add|510|***|4|1|"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TMsgSenderControl::ReplacePassword(c.line), platform::ToUnicode(c.logged)) << c.line.toHex(' ').constData();
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
}

} // namespace
