// Passwords (attribute 21) never appear in a logged line.
#include "tolvlib/tolvSecretMask.h"

#include "platform/CodePage.h"

#include <gtest/gtest.h>

TEST(SecretMask, MasksTheValueOfAttribute21Only)
{
    struct Case {
        const char *line;
        int header;
        const char *expected;
    } cases[] = {
        {"login|13|bob|21|s3cret|520|host|", 1, "login|13|bob|21|****|520|host|"},
        {"checkpwd|11|0|13|bob|21|pw|157|x|", 1, "checkpwd|11|0|13|bob|21|****|157|x|"},
        {"login|13|21|21|pw|", 1, "login|13|21|21|****|"},       // a user named 21 is no tag
        {"verify|0|S21|13|bob|510|21|", 1, "verify|0|S21|13|bob|510|21|"}, // 21 as a value
        {"login|13|bob|21||", 1, "login|13|bob|21||"},           // empty password stays empty
        {"login|13|bob|21|", 1, "login|13|bob|21|"},
        {"login|13|bob|21|pw", 1, "login|13|bob|21|****"},
        {"image|KEY|21|value|", 2, "image|KEY|21|****|"},
        {"no secrets here|", 1, "no secrets here|"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(tolvMaskSecrets(QByteArray(c.line), c.header), QByteArray(c.expected)) << c.line;
        EXPECT_EQ(tolvMaskSecrets(QString::fromLatin1(c.line), c.header), QString::fromLatin1(c.expected)) << c.line;
    }
}

// Session lines are read with double-byte characters kept whole; the mask
// must cut them the same way. In Big5, "四" is A5 7C: its trail byte is "|".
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
        {"checkpwd|11|0|13|" + four + "|21|pw|157|x|", "checkpwd|11|0|13|" + four + "|21|****|157|x|"},
        // The tag as the reader takes it, blanks and leading zeros included.
        {"login|13|" + four + "| 21 |pw|", "login|13|" + four + "| 21 |****|"},
        {"login|13|" + four + "|021|pw|", "login|13|" + four + "|021|****|"},
    };
    for (const Case &c : cases) {
        const QByteArray masked = tolvMaskSecrets(c.line);
        EXPECT_EQ(masked, c.expected) << c.line.toHex(' ').toStdString();
        EXPECT_FALSE(masked.contains("s3cret") || masked.contains("|pw|"));
        // The same line decoded, as the message clients log it.
        EXPECT_EQ(tolvMaskSecrets(platform::ToUnicode(c.line)), platform::ToUnicode(c.expected));
    }
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
}

// On a single-byte system every "|" separates, as the reader cuts it there.
TEST(SecretMask, SingleByteSystemCutsAtEveryBar)
{
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
    EXPECT_EQ(tolvMaskSecrets(QByteArray("login|13|\xA5|21|pw|")), QByteArray("login|13|\xA5|21|****|"));
}
