#include "platform/CommaText.h"

#include <gtest/gtest.h>

TEST(CommaText, QuotesWhatWouldSplitAndReadsItBack)
{
    const QStringList items{"plain", "with space", "a,b", "quo\"te", ""};
    const QString text = platform::ToCommaText(items);
    EXPECT_EQ(text, QStringLiteral("plain,\"with space\",\"a,b\",\"quo\"\"te\",\"\""));
    EXPECT_EQ(platform::FromCommaText(text), items);
}

TEST(CommaText, ReadingSplitsAtBlanksOutsideQuotesAndKeepsEmptyItems)
{
    struct Case {
        const char *text;
        QStringList items;
    };
    const Case cases[] = {
        {"a b,c", {"a", "b", "c"}},
        {"", {}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"a, ", {"a"}},
        {"  \"x y\" , z", {"x y", "z"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::FromCommaText(QString::fromUtf8(c.text)), c.items) << c.text;
    // A NUL ends the text.
    EXPECT_EQ(platform::FromCommaText(QStringLiteral("a,b") + QChar(0) + QStringLiteral("c,d")),
              QStringList({"a", "b"}));
    EXPECT_EQ(platform::FromCommaText(QString(QChar(0))), QStringList());
}

TEST(CommaText, ValueOfNameIsTheFirstItemOfThatNameInAnyCase)
{
    const QStringList items{"Symbol=A,B", "qty=5", "Qty=7", "Note=x=y", "Empty=", "NoEquals"};
    struct Case {
        const char *name;
        const char *value;
    };
    const Case cases[] = {
        {"Symbol", "A,B"}, {"QTY", "5"}, {"Note", "x=y"}, {"Empty", ""}, {"NoEquals", ""}, {"Missing", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::ValueOfName(items, QString::fromLatin1(c.name)), QString::fromUtf8(c.value)) << c.name;
}
