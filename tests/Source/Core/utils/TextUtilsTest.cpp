// The shared text routines: byte and code forms of text, the escaping of
// values inside wire lines, captions, trader groups, font texts, caption
// buttons and joystick names.
#include "Source/Core/Text/Rv7JoyStickText.h"
#include "Source/Core/Text/Rv7Utils.h"

#include "platform/CodePage.h"
#include "platform/Colors.h"

#include <gtest/gtest.h>

namespace {

// Checks text conversions mostly through tables of input and expected output. Where a routine has
// a counterpart, the text is also sent there and back. The tables concentrate on the edges: empty
// text, stray separators, values out of range and characters that have a meaning in the target
// format.
struct TextCase {
    const char *input;
    const char *expected;
};

TEST(TextBytesTest, BytesAreLittleEndianCodeUnitsAndAnOddLastByteIsIgnored)
{
    const QString text = QStringLiteral("A\u4E2D");
    // "A" is 0x0041 and gives 41 00; the second character is 0x4E2D and gives 2d 4e.
    const QByteArray bytes = GetBytes(text);
    EXPECT_EQ(bytes, QByteArray::fromHex("41002d4e"));
    EXPECT_EQ(GetString(bytes), text);
    EXPECT_EQ(GetString(bytes + 'x'), text);
    EXPECT_EQ(GetString(QByteArray()), QString());
}

TEST(TextBytesTest, ChineseBytesOfACodePageDecode)
{
    const QString text = QStringLiteral("\u4E2D\u6587");
    for (int codePage : {950, 936, 54936})
        EXPECT_EQ(DeCodeChinese(platform::FromUnicode(text, codePage), codePage), text) << codePage;
}

TEST(UniCodeTextTest, EncodeAndDecode)
{
    EXPECT_EQ(EnCodeUniCode(QStringLiteral("AB")), QByteArray("#65#66"));
    EXPECT_EQ(EnCodeUniCode(QString()), QByteArray());
    // The separators are turned into numbers like any other character, so they cannot be mistaken
    // for structure: "|" becomes #124, "," becomes #44 and "#" becomes #35.
    const QString chinese = QStringLiteral("\u4E2D|,#");
    EXPECT_EQ(DeCodeUniCode(EnCodeUniCode(chinese)), chinese);

    // The text is cut at each "#" and every piece is converted by itself. A bad or empty piece is
    // dropped without ending the decoding, so "##65#" still gives "A".
    const TextCase decodes[] = {
        {"#65x#66", "B"},        // a piece that is no integer is dropped
        {"A#66", "B"},           // text before the first "#" is a piece too
        {"66#67", "BC"},
        {"##65#", "A"},
        {"#70000#65", "A"},      // beyond one code unit: dropped, not cut down
        {"#-1#65", "A"},
        {"", ""},
    };
    for (const TextCase &c : decodes)
        EXPECT_EQ(DeCodeUniCode(QByteArray(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(HttpEscapeTest, CommaAndBarTravelEscapedAndComeBack)
{
    const TextCase cases[] = {
        {"a|b,c", "a&#124;b&#44;c"},
        {"plain", "plain"},
        {",,||", "&#44;&#44;&#124;&#124;"},
        {"", ""},
    };
    for (const TextCase &c : cases) {
        EXPECT_EQ(TOLVHttpEncode(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
        EXPECT_EQ(TOLVHttpDecode(QString::fromUtf8(c.expected)), QString::fromUtf8(c.input)) << c.expected;
    }
}

TEST(CaptionExTest, SingleAmpersandsAreDoubled)
{
    // A pair that is already doubled stays, and so does a single ampersand at the very end. In
    // "&&&x" the first two form a pair and the third is doubled, which makes four.
    const TextCase cases[] = {
        {"R&D", "R&&D"}, {"A&", "A&"}, {"A&&B", "A&&B"}, {"&A", "&&A"},
        {"&", "&"},      {"", ""},     {"a&b&c", "a&&b&&c"}, {"&&&x", "&&&&x"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(CaptionEx(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(TraderGroupTest, BracketedNamesOnly)
{
    // The first closing bracket must also be the last character, so "[A]]" is refused while the
    // empty name "[]" is accepted.
    const std::pair<const char *, bool> cases[] = {
        {"[AB]", true}, {"[A]B", false}, {"A[B]", false}, {"", false},
        {"[]", true},   {"[A]]", false}, {"[AB", false},  {"]", false},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(IsTraderGroup(QString::fromUtf8(text)), expected) << text;
}

TEST(FontTextTest, EmptyTextGivesTheDefaultFont)
{
    const QFont font = GetFontFromString(QString());
    EXPECT_EQ(font.family(), QStringLiteral("Lucida Console"));
    EXPECT_EQ(font.pointSize(), 10);
    EXPECT_EQ(FontStyleBits(font), 0);
}

TEST(FontTextTest, WrittenInOrderWithBlanksQuotedAndSystemColoursNegative)
{
    QFont font(QStringLiteral("Lucida Console"));
    font.setPointSize(12);
    font.setBold(true);
    font.setUnderline(true);
    // Bold and underline together give style 5. The system colour is written as -16777216 plus its
    // index 15, which is -16777201.
    EXPECT_EQ(GetFontString(font, platform::SystemColor(platform::COLOR_BTNFACE)),
              QStringLiteral("\"FontName=Lucida Console\",FontSize=12,FontStyle=5,FontColor=-16777201"));
    // A name without a blank is written without quotes.
    font.setFamily(QStringLiteral("Arial"));
    // Red sits in the lowest byte of the colour, so pure red is 255.
    EXPECT_EQ(GetFontString(font, platform::RGB(255, 0, 0)),
              QStringLiteral("FontName=Arial,FontSize=12,FontStyle=5,FontColor=255"));
}

TEST(FontTextTest, ReadBackWithDefaultsForWhatDoesNotConvert)
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(14);
    font.setItalic(true);
    font.setStrikeOut(true);
    const QFont back = GetFontFromString(GetFontString(font, 0));
    EXPECT_EQ(back.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(back.pointSize(), 14);
    EXPECT_EQ(FontStyleBits(back), fsItalic | fsStrikeOut);

    // Each value that cannot be read falls back to its own default; the text as a whole is not
    // rejected.
    const QFont odd = GetFontFromString(QStringLiteral("fontname=,FontSize=big,FontStyle=x,FontColor=12"));
    EXPECT_EQ(odd.family(), QStringLiteral("Lucida Console"));
    EXPECT_EQ(odd.pointSize(), 10);
    EXPECT_EQ(FontStyleBits(odd), 0);
}

TEST(JoyStickTextTest, EightEventNames)
{
    const char *names[] = {"BUTTON1", "BUTTON2", "BUTTON3", "BUTTON4", "MOVEUP", "MOVEDOWN", "MOVELEFT", "MOVERIGHT"};
    // The characters '1' to '8' select the names in this order, so '5' is MOVEUP.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(JoyStickToText(QChar(u'1' + i)), QString::fromLatin1(names[i]));
    // '0' and '9' lie just outside the range on either side.
    for (QChar other : {QChar(u'0'), QChar(u'9'), QChar(u'A'), QChar(u' ')})
        EXPECT_EQ(JoyStickToText(other), QString()) << int(other.unicode());
}

} // namespace
