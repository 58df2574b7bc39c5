// Passwords (attribute 21) never appear in a logged line.
#include "tolvlib/tolvSecretMask.h"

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
