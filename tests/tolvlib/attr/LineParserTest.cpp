#include "tolvlib/LineParser.h"

#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

std::vector<QByteArray> Tokens(const QByteArray &text, const char *separator, bool doubleByte = false)
{
    LineParser p(text, doubleByte, separator);
    std::vector<QByteArray> out;
    QByteArray t;
    while (p.Next(t))
        out.push_back(t);
    EXPECT_TRUE(t.isEmpty()) << "a finished parser gives an empty token";
    EXPECT_FALSE(p.Next(t)) << "and stays finished";
    return out;
}

class CodePageGuard
{
public:
    explicit CodePageGuard(int cp) : m_old(platform::SystemCodePage()) { platform::SetSystemCodePage(cp); }
    ~CodePageGuard() { platform::SetSystemCodePage(m_old); }

private:
    int m_old;
};

struct TokenCase {
    const char *name;
    QByteArray text;
    const char *separator;
    std::vector<QByteArray> expected;
};

TEST(LineParser, CutsAtTheSeparator)
{
    const TokenCase cases[] = {
        {"empty text", "", "|", {}},
        {"no separator", "abc", "|", {"abc"}},
        {"empty middle token", "a||b", "|", {"a", "", "b"}},
        {"trailing separator gives an empty token", "a|b|", "|", {"a", "b", ""}},
        {"only a separator", "|", "|", {"", ""}},
        {"leading separator", "|a", "|", {"", "a"}},
        {"only the first byte of the separator counts", "a|b,c", "|,", {"a", "b,c"}},
        {"blank runs count as one", "a   b", " ", {"a", "b"}},
        {"blank at the end", "a ", " ", {"a", ""}},
        {"blank runs at the end", "a   ", " ", {"a", ""}},
        {"leading blanks", "  a", " ", {"", "a"}},
        {"CR before LF is left out", "one\r\ntwo\r\n", "\n", {"one", "two", ""}},
        {"a token of only CR becomes empty", "\r\nx", "\n", {"", "x"}},
        {"CR elsewhere stays", "a\rb\nc\r", "\n", {"a\rb", "c\r"}},
        {"CR kept for another separator", "a\r|b", "|", {"a\r", "b"}},
        {"empty separator cuts nothing", "a|b", "", {"a|b"}},
    };
    for (const TokenCase &c : cases)
        EXPECT_EQ(Tokens(c.text, c.separator), c.expected) << c.name;
}

TEST(LineParser, PositionAndSizeFollowTheScan)
{
    LineParser p("ab|c", false, "|");
    EXPECT_EQ(p.Size(), 4);
    EXPECT_EQ(p.Position(), 1);
    EXPECT_EQ(p.Separator(), QByteArray("|"));
    QByteArray t;
    ASSERT_TRUE(p.Next(t));
    EXPECT_EQ(p.Position(), 4);
    ASSERT_TRUE(p.Next(t));
    EXPECT_EQ(t, "c");
    EXPECT_EQ(p.Position(), -1);
    EXPECT_EQ(LineParser("", false, "|").Position(), -1);
}

TEST(LineParser, RemainTakesTheRestOnce)
{
    LineParser p("cmd|key|1|a|", false, "|");
    QByteArray t, rest;
    ASSERT_TRUE(p.Next(t));
    ASSERT_TRUE(p.Remain(rest));
    EXPECT_EQ(rest, "key|1|a|");
    EXPECT_FALSE(p.Remain(rest));
    EXPECT_TRUE(rest.isEmpty());
    EXPECT_FALSE(p.Next(t));

    LineParser end("a|", false, "|");
    ASSERT_TRUE(end.Next(t));
    ASSERT_TRUE(end.Remain(rest)) << "the empty last token is still there";
    EXPECT_TRUE(rest.isEmpty());

    LineParser empty("", false, "|");
    EXPECT_FALSE(empty.Remain(rest));
}

TEST(LineParser, DoubleByteTrailEqualToTheSeparatorStaysInItsToken)
{
    // 0xA6 0x7C is a Big5 character whose trail byte is "|".
    const QByteArray text = QByteArray("a|") + "\xA6\x7C" + "b|c";
    {
        CodePageGuard cp(950);
        EXPECT_EQ(Tokens(text, "|", true), (std::vector<QByteArray>{"a", QByteArray("\xA6\x7C") + "b", "c"}));
        EXPECT_EQ(Tokens(text, "|", false), (std::vector<QByteArray>{"a", "\xA6", "b", "c"}))
            << "only when the caller asks for it";
        // A lead byte at the very end has no trail byte to take.
        EXPECT_EQ(Tokens("x|\xA6", "|", true), (std::vector<QByteArray>{"x", "\xA6"}));
        EXPECT_TRUE(LineParser(text, true, "|").DoubleByte());
    }
    {
        CodePageGuard cp(platform::CP_SINGLEBYTE);
        EXPECT_EQ(Tokens(text, "|", true), (std::vector<QByteArray>{"a", "\xA6", "b", "c"}))
            << "a single-byte system has no double-byte characters";
        EXPECT_FALSE(LineParser(text, true, "|").DoubleByte());
    }
}

TEST(LineParser, ViewsPointIntoTheParsedText)
{
    LineParser p("x|yz|", false, "|");
    QByteArrayView a, b;
    ASSERT_TRUE(p.Next(a));
    ASSERT_TRUE(p.Next(b));
    EXPECT_EQ(a, "x");
    EXPECT_EQ(b, "yz");
    EXPECT_EQ(b.data(), p.Data().constData() + 2);
}

} // namespace
