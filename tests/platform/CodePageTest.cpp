#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

struct CodePageGuard {
    int saved = platform::SystemCodePage();
    ~CodePageGuard() { platform::SetSystemCodePage(saved); }
};

TEST(CodePage, LeadBytesPerCodePage)
{
    struct Case { int cp; unsigned char byte; bool lead; } cases[] = {
        {950, 0x81, true}, {950, 0xFE, true}, {950, 0x80, false}, {950, 0xFF, false}, {950, 'A', false},
        {936, 0xB0, true}, {54936, 0x81, true}, {0, 0xB0, false}, {1252, 0xE9, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::IsDBCSLeadByteEx(c.cp, c.byte), c.lead) << c.cp << " " << int(c.byte);
}

TEST(CodePage, SystemCodePageDrivesLeadByteTest)
{
    CodePageGuard guard;
    platform::SetSystemCodePage(0);
    EXPECT_FALSE(platform::IsDBCSLeadByte(0xA4));
    platform::SetSystemCodePage(950);
    EXPECT_TRUE(platform::IsDBCSLeadByte(0xA4));
    EXPECT_TRUE(platform::IsDBCSSystem());
}

TEST(CodePage, ConvertsChineseBothWays)
{
    const QString zhong = QString::fromUtf8("\xE4\xB8\xAD"); // U+4E2D
    struct Case { int cp; QByteArray bytes; } cases[] = {
        {950, QByteArray("\xA4\xA4")},
        {936, QByteArray("\xD6\xD0")},
        {54936, QByteArray("\xD6\xD0")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(platform::ToUnicode(c.bytes, c.cp), zhong) << c.cp;
        EXPECT_EQ(platform::FromUnicode(zhong, c.cp), c.bytes) << c.cp;
    }
    EXPECT_EQ(platform::ToUnicode(QByteArray("caf\xE9"), 0), QString::fromUtf8("caf\xC3\xA9"));
}

} // namespace
