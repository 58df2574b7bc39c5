// No password and no session id appears in a logged line: the mask goes by
// the line's command and the tag as the readers take it.
#include "tolvlib/tolvSecretMask.h"

#include "platform/CodePage.h"

#include <gtest/gtest.h>

TEST(SecretMask, ByCommandAndTag)
{
    struct Case {
        const char *line;
        const char *expected;
    } cases[] = {
        // Session lines: password, new password and session id.
        {"login|13|bob|21|s3cret|520|host|", "login|13|bob|21|****|520|host|"},
        {"Login|13|bob|21|s3cret|", "Login|13|bob|21|****|"},
        {"checkpwd|11|0|13|bob|21|pw|157|x|", "checkpwd|11|0|13|bob|21|****|157|x|"},
        {"password|13|ALICE|21|Old1|25|NewSecret9|22|0|", "password|13|ALICE|21|****|25|****|22|0|"},
        {"cashpassword|13|A1|21|c1|25|c2|74|R7|", "cashpassword|13|A1|21|****|25|****|74|R7|"},
        {"verify|0|S123|13|bob|", "verify|0|****|13|bob|"},
        {"logout|0|S123|", "logout|0|****|"},
        {"session|0|S123|13|bob|", "session|0|****|13|bob|"},
        {"SESSION|13|bob|0|S123|200|TRADE|", "SESSION|13|bob|0|****|200|TRADE|"},
        {"ITS|verify|13|bob|0|S123|", "ITS|verify|13|bob|0|****|"},
        // Order lines: the login and cash passwords wherever they stand; 0
        // is the symbol and 25 the remark there.
        {"ORD|cancel|6|O1|10|A1|510|pw|", "ORD|cancel|6|O1|10|A1|510|****|"},
        {"add|0|0005|25|note|510|pw|", "add|0|0005|25|note|510|****|"},
        {"error|ORD|39|110|510|pw|", "error|ORD|39|110|510|****|"},
        {"BANK|10|A1|1510|cash|", "BANK|10|A1|1510|****|"},
        // The session id order commands carry.
        {"ORD|cancel|6|O1|191|S123|510|pw|", "ORD|cancel|6|O1|191|****|510|****|"},
        {"cancel|6|O1|191|S123|", "cancel|6|O1|191|****|"},
        {"error|ITS|21|abc|25|wxyz|", "error|ITS|21|****|25|wxyz|"},
        {"image|ACCTPOS_A1|21|0005|", "image|ACCTPOS_A1|21|0005|"},
        // The tag as the readers take it.
        {"password|13|A|021|pw|", "password|13|A|021|****|"},
        {"password|13|A| 25|pw|", "password|13|A| 25|****|"},
        {"password|13|A|0025|pw|", "password|13|A|0025|****|"},
        {"password|13|A|$15|pw|", "password|13|A|$15|****|"},
        {"ORD|add|0510|pw|", "ORD|add|0510|****|"},
        // Every copy, and by position only: a value "21" is no tag.
        {"login|13|21|21|pw|21|pw2|", "login|13|21|21|****|21|****|"},
        {"login|13|bob|99|21|", "login|13|bob|99|21|"},
        // A reader that takes the first field after the command as the key.
        {"error|0|21|pw|", "error|0|21|****|"},
        // Empty stays empty; an unended last value is masked too.
        {"login|13|bob|21||", "login|13|bob|21||"},
        {"login|13|bob|21|pw", "login|13|bob|21|****"},
        {"no secrets here|", "no secrets here|"},
        {"", ""},
    };
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
    for (const Case &c : cases) {
        EXPECT_EQ(tolvMaskSecrets(QByteArray(c.line)), QByteArray(c.expected)) << c.line;
        EXPECT_EQ(tolvMaskSecrets(QString::fromLatin1(c.line)), QString::fromLatin1(c.expected)) << c.line;
    }
}

// The session readers stop at a NUL byte and then trim: a tag field of
// blanks and a NUL after its digits is still the tag.
TEST(SecretMask, TagEndedByBlanksAndANul)
{
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
    const QByteArray tag("191\t\0", 5);
    EXPECT_EQ(tolvMaskPasswords("add|6|O1|" + tag + "|S123|"), "add|6|O1|" + tag + "|***|");
    EXPECT_EQ(tolvMaskSecrets("login|13|bob|" + QByteArray(" 21 \0x", 6) + "|pw|"),
              "login|13|bob|" + QByteArray(" 21 \0x", 6) + "|****|");
}

// Lines are read with double-byte characters kept whole; the mask cuts them
// the same way. In Big5, "四" is A5 7C: its trail byte is "|". 0xFF is no
// lead byte, so the "|" after it separates for the mask as for the reader.
TEST(SecretMask, DoubleByteNamesWhoseTrailByteIsTheSeparator)
{
    platform::SetSystemCodePage(950);
    const QByteArray four("\xA5\x7C", 2); // 四
    struct Case {
        QByteArray line;
        QByteArray expected;
    } cases[] = {
        {"login|13|" + four + "|21|s3cret|520|host|", "login|13|" + four + "|21|****|520|host|"},
        {"login|13|" + four + four + "|21|pw|", "login|13|" + four + four + "|21|****|"},
        {"login|13|bob|21|" + four + "21|520|host|", "login|13|bob|21|****|520|host|"},
        {"login|13|" + four + "| 21 |pw|", "login|13|" + four + "| 21 |****|"},
        // 0xFF is no lead byte for the mask as for the reader: the "|"
        // after it separates, so "0" is a tag here and its value is masked;
        // behind an empty field "0" is a value and "S9" no session id.
        {"SESSION|13|\xff|0|S9|", "SESSION|13|\xff|0|****|"},
        {"SESSION|13|\xff||0|S9|", "SESSION|13|\xff||0|S9|"},
    };
    for (const Case &c : cases) {
        const QByteArray masked = tolvMaskSecrets(c.line);
        EXPECT_EQ(masked, c.expected) << c.line.toHex(' ').toStdString();
        EXPECT_FALSE(masked.contains("s3cret") || masked.contains("|pw|"));
    }
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
}

// On a single-byte system every "|" separates, as the reader cuts it there.
TEST(SecretMask, SingleByteSystemCutsAtEveryBar)
{
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
    EXPECT_EQ(tolvMaskSecrets(QByteArray("login|13|\xA5|21|pw|")), QByteArray("login|13|\xA5|21|****|"));
}

TEST(SecretMask, TextOfSeveralLinesIsMaskedLineByLine)
{
    EXPECT_EQ(tolvMaskSecretLines("verify|0|S1|\r\nORD|add|510|pw|\r\nlogin|13|a|21|pa"),
              QByteArray("verify|0|****|\r\nORD|add|510|****|\r\nlogin|13|a|21|****"));
    EXPECT_EQ(tolvMaskedSessionId("S1"), "****");
    EXPECT_EQ(tolvMaskedSessionId(""), "");
}

// Where the pairs begin: after the leading fields no reader takes as a tag.
TEST(SecretMask, LineHeadEndsAtTheFirstTag)
{
    const struct {
        QByteArray line;
        qsizetype fields;
        qsizetype offset;
    } cases[] = {
        {"error|SUBORDER_X|K|Y|21|secret99|25|x|", 4, 21},
        {"error|SUBORDER_U|K|39|4|", 3, 19},
        {"image|ORD_U1|0|0005|", 2, 13},
        {"error|5|x|", 1, 6},
        {"close|K|", 3, 8}, // the empty field after the last "|" too
        {"", 0, 0},
    };
    for (const auto &c : cases) {
        const tolvLineHead head = tolvReadLineHead(c.line);
        EXPECT_EQ(head.fields, c.fields) << c.line.toStdString();
        EXPECT_EQ(head.offset, c.offset) << c.line.toStdString();
    }
}

// A single pair whose line's command is not known: its value goes when the
// tag is secret under any command, read as any reader reads tags.
TEST(SecretMask, PairValueByTagWhateverTheCommand)
{
    const struct {
        const char *tag;
        const char *value;
        const char *shown;
    } cases[] = {
        {"21", "pw", "****"},   {"25", "newpw", "****"}, {"0", "S-1", "****"},   {"510", "p", "****"},
        {"1510", "p", "****"},  {"191", "S-2", "****"},  {" 21", "pw", "****"},  {"$15", "pw", "****"},
        {"021", "pw", "****"},  {"21", "", ""},          {"39", "abc", "abc"},   {"secret99", "25", "25"},
        {"x", "y", "y"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tolvMaskPairValue(c.tag, c.value), QByteArray(c.shown)) << c.tag << "|" << c.value;
}

// A reader's message about a line it cut otherwise than the mask does: the
// values the mask hides go wherever they stand in the message.
TEST(SecretMask, MessageAboutALineHidesItsSecrets)
{
    const struct {
        const char *message;
        const char *line;
        const char *shown;
    } cases[] = {
        {"Invalid attribute id: TRADE_X", "error|SUBORDER_X|K}Y|21|TRADE_X|K|21|secret90|91||", "Invalid attribute id: ****"},
        {"Invalid attribute id: secret90", "error|SUBORDER_X|K}Y|21|TRADE_X|K|21|secret90|91||", "Invalid attribute id: ****"},
        {"Invalid attribute id: K", "error|SUBORDER_X|K}Y|21|TRADE_X|K|21|secret90|91||", "Invalid attribute id: K"},
        {"Invalid attribute id: x", "image|ORD_U1|x|1|", "Invalid attribute id: x"},
        {"no line", "", "no line"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tolvMaskSecretsOfLine(QString::fromLatin1(c.message), QByteArray(c.line)), QString::fromLatin1(c.shown))
            << c.message;
}
