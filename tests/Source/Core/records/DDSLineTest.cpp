// The line builders every command writer uses, and what they refuse.
#include "Source/Core/Records/DDSLine.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

namespace {

TEST(DDSLine, BuildersWriteTagAndValueEachClosedByBar)
{
    testsupport::ScopedCommaLocale comma; // prices keep "." whatever the locale
    QString line;
    DDSAddInteger(line, 4, 1000);
    DDSAddInteger(line, 11, -1);
    DDSAddDouble(line, 3, 12.5);
    DDSAddDouble(line, 41, -0.125);
    DDSAddString(line, 0, QStringLiteral("0005"));
    DDSAddString(line, 25, QString());
    EXPECT_EQ(line, QStringLiteral("4|1000|11|-1|3|12.500000000|41|-0.125000000|0|0005|25||"));
}

TEST(DDSLine, StringThatWouldSplitTheLineIsRefused)
{
    struct Case {
        const char *text;
        bool refused;
    } cases[] = {
        {"plain", false}, {"a,b", false}, {"with\rreturn", false}, // a CR read from a server goes back as it came
        {"a|99|x", true}, {"|", true},   {"two\nlines", true},
    };
    for (const Case &c : cases) {
        QString line = QStringLiteral("add|");
        const QString text = QString::fromUtf8(c.text);
        if (c.refused) {
            EXPECT_THROW(DDSAddString(line, 25, text), ECommandText) << c.text;
            EXPECT_EQ(line, QStringLiteral("add|")) << "nothing written for " << c.text;
        } else {
            EXPECT_NO_THROW(DDSAddString(line, 25, text)) << c.text;
        }
    }
}

TEST(DDSLine, CommandTextFaultNamesTheValue)
{
    EXPECT_TRUE(CommandTextFault(QStringLiteral("The runner"), QStringLiteral("R1")).isEmpty());
    EXPECT_EQ(CommandTextFault(QStringLiteral("The runner"), QStringLiteral("R|1")),
              QStringLiteral("The runner must not contain \"|\""));
    EXPECT_EQ(CommandTextFault(QStringLiteral("The runner"), QStringLiteral("R\r\n")),
              QStringLiteral("The runner must not contain a line break"));
}

} // namespace
