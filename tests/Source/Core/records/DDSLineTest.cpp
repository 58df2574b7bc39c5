// The line builders every command writer uses, and what they refuse; the
// shared texts of a received line.
#include "Source/Core/Records/DDSLine.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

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

// The texts of a received line come from the pool of released buffers; each
// must behave as a text of its own, and read what the general readers read.
TEST(DDSLineText, TextsOfALineAreIndependentAndTerminated)
{
    const QByteArray line = "image|0|0005|13|trader1|25|note|";
    QString symbol, user, remark;
    {
        TDDSLineText text;
        DDSForEachPair(line, [&](QByteArrayView tag, QByteArrayView value) {
            QString &field = tag == "0" ? symbol : tag == "13" ? user : remark;
            text.Assign(value, field);
        });
    }
    EXPECT_EQ(symbol, QStringLiteral("0005"));
    EXPECT_EQ(user, QStringLiteral("trader1"));
    EXPECT_EQ(remark, QStringLiteral("note"));
    for (const QString *t : {&symbol, &user, &remark})
        EXPECT_EQ(t->utf16()[t->size()], 0) << t->toStdString();
    // A change to one leaves the others as they were.
    user += QStringLiteral("-changed");
    user[0] = u'T';
    symbol.clear();
    EXPECT_EQ(user, QStringLiteral("Trader1-changed"));
    EXPECT_EQ(remark, QStringLiteral("note"));
    remark.append(u'!');
    EXPECT_EQ(remark, QStringLiteral("note!"));
}

TEST(DDSLineText, ReleasedTextsLeaveCopiesAndOtherBuffersIntact)
{
    // Texts of two lines interleaved with texts of their own, and copies
    // taken before the release: the copies keep their buffers (the pool
    // takes back only what nobody else holds), the released texts are empty,
    // and the sanitizers see every buffer freed exactly once.
    const QByteArray first = "image|0|0005|13|trader1|25|note|";
    const QByteArray second = "update|6|A1|10|ACC9|";
    QString symbol, user, remark, number, account;
    QString own = QString::fromLatin1("own text");
    QString shared = QString::fromLatin1("shared text");
    QString literal = QStringLiteral("literal");
    const QString sharedCopy = shared;
    {
        TDDSLineText text;
        DDSForEachPair(first, [&](QByteArrayView tag, QByteArrayView value) {
            text.Assign(value, tag == "0" ? symbol : tag == "13" ? user : remark);
        });
    }
    {
        TDDSLineText text;
        DDSForEachPair(second, [&](QByteArrayView tag, QByteArrayView value) {
            text.Assign(value, tag == "6" ? number : account);
        });
    }
    const QString userCopy = user;
    const QString accountCopy = account;
    QString empty;
    DDSReleaseTexts({&symbol, &number, &user, &own, &remark, &literal, &account, &empty, &shared});
    for (const QString *t : {&symbol, &user, &remark, &number, &account, &own, &shared, &literal, &empty})
        EXPECT_TRUE(t->isNull());
    EXPECT_EQ(userCopy, QStringLiteral("trader1"));
    EXPECT_EQ(accountCopy, QStringLiteral("ACC9"));
    EXPECT_EQ(sharedCopy, QStringLiteral("shared text"));
    // The released fields take new values as any text does.
    symbol = QStringLiteral("0011");
    EXPECT_EQ(symbol, QStringLiteral("0011"));
    // The next line's texts reuse what was given back, shorter or longer,
    // and never a buffer a copy still holds.
    const QByteArray third = "image|13|tr|25|a remark of 20 chars|6|B77|";
    QString user2, remark2, number2;
    {
        TDDSLineText text;
        DDSForEachPair(third, [&](QByteArrayView tag, QByteArrayView value) {
            text.Assign(value, tag == "13" ? user2 : tag == "25" ? remark2 : number2);
        });
    }
    EXPECT_EQ(user2, QStringLiteral("tr"));
    EXPECT_EQ(remark2, QStringLiteral("a remark of 20 chars"));
    EXPECT_EQ(number2, QStringLiteral("B77"));
    for (const QString *t : {&user2, &remark2, &number2})
        EXPECT_EQ(t->utf16()[t->size()], 0) << t->toStdString();
    EXPECT_EQ(userCopy, QStringLiteral("trader1"));
    EXPECT_EQ(accountCopy, QStringLiteral("ACC9"));
    DDSReleaseTexts({&user2, &remark2, &number2});
}

// A store letting thousands of records go at once gives back far more
// buffers of one length than a line ever takes: every one is kept or freed
// once, and the texts read afterwards from what was kept are each a text of
// their own, copies taken before the release untouched.
TEST(DDSLineText, AMassReleaseIsTakenAgainAsIndependentTexts)
{
    constexpr int kTexts = 5000;
    const auto number = [](int i) { return QByteArray::number(1000000 + i); };
    std::vector<QString> texts(kTexts);
    {
        TDDSLineText text;
        for (int i = 0; i < kTexts; ++i)
            text.Assign(number(i), texts[size_t(i)]);
    }
    const QString copy = texts[7];
    std::vector<QString *> all;
    for (QString &t : texts)
        all.push_back(&t);
    DDSReleaseTexts(all.data(), all.size());
    for (const QString &t : texts)
        ASSERT_TRUE(t.isNull());
    EXPECT_EQ(copy, QString::fromLatin1(number(7)));
    {
        TDDSLineText text;
        for (int i = 0; i < kTexts; ++i)
            text.Assign(number(kTexts - i), texts[size_t(i)]);
    }
    for (int i = 0; i < kTexts; ++i) {
        texts[size_t(i)][0] = u'x';
        ASSERT_EQ(texts[size_t(i)].mid(1), QString::fromLatin1(number(kTexts - i).mid(1))) << i;
        ASSERT_EQ(texts[size_t(i)].utf16()[texts[size_t(i)].size()], 0) << i;
    }
    EXPECT_EQ(copy, QString::fromLatin1(number(7)));
    DDSReleaseTexts(all.data(), all.size());
}

// A change of a text to another of the same length writes over the text's
// own buffer, never over a copy somebody holds.
TEST(DDSLineText, ChangesOfTheSameLengthLeaveCopiesAlone)
{
    QString account;
    TDDSLineText text;
    text.Assign("ACC1", account);
    const QString copy = account;
    text.Assign("ACC2", account);
    EXPECT_EQ(account, QStringLiteral("ACC2"));
    EXPECT_EQ(copy, QStringLiteral("ACC1"));
    text.Assign("ACC3", account); // held by nobody else now: written over
    EXPECT_EQ(account, QStringLiteral("ACC3"));
    text.Assign("AC\xc9" "4", account);
    EXPECT_EQ(account, platform::ToUnicode(QByteArrayView("AC\xc9" "4")));
    EXPECT_EQ(copy, QStringLiteral("ACC1"));
    DDSReleaseTexts({&account});
}

TEST(DDSLineText, ReadsAsTheGeneralReaders)
{
    struct Case {
        QByteArray value;
        const char *why;
    } cases[] = {
        {"plain", "ASCII"},
        {"", "empty"},
        {"caf\xe9", "a byte of the code page"},
        {QByteArray(9000, 'x'), "a line longer than any order line"},
    };
    for (const Case &c : cases) {
        const QByteArray line = "image|0|" + c.value + "|";
        QString field = QStringLiteral("before"), expected;
        DDSReadText(c.value, expected);
        TDDSLineText text;
        DDSForEachPair(line, [&](QByteArrayView, QByteArrayView value) { text.Assign(value, field); });
        EXPECT_EQ(field, expected) << c.why;
    }
}

TEST(DDSLineText, CommaTextReadsAsTheClassLibrary)
{
    const char *values[] = {"InvestorID=I7,DLR=D7", "a,,b", "a,", ",a", "one", "", "\"quoted, entry\",b",
                            "with blank,b", "x=\xe9,y",
                            // past the first sixteen bytes, and a fault there
                            "InvestorID=I7,DLR=D7,BRK=B12,ORDID=99", "abcdefghijklmno,", ",,,,,,,,,,,,,,,,",
                            "abcdefghijklmnop,qrstuvwxyzABCDEF", "InvestorID=I7,DLR=\"D7\"", "InvestorID=I7,DLR D7",
                            "InvestorID=I7,DL\xe9", "InvestorID=I7,DLR\x01"};
    for (const char *v : values) {
        const QByteArray line = "image|487|" + QByteArray(v) + "|";
        QStringList list{QStringLiteral("old")};
        TDDSLineText text;
        DDSForEachPair(line, [&](QByteArrayView, QByteArrayView value) { text.AssignCommaText(value, list); });
        EXPECT_EQ(list, platform::FromCommaText(platform::ToUnicode(QByteArrayView(v)))) << v;
    }
}

// The pairs of a line are cut as the line tokenizer cuts it, wherever a "|"
// falls against the sixteen-byte steps of the search: lines of every length
// around those steps, with and without the closing "|", empty values and a
// dangling tag.
TEST(DDSLine, PairsAreCutAsTheTokenizerCutsThem)
{
    using Pairs = std::vector<std::pair<QByteArray, QByteArray>>;
    const auto expected = [](const QByteArray &line) {
        Pairs pairs;
        LineParser parser(line, false, "|");
        QByteArrayView word, tag, value;
        if (!parser.Next(word))
            return pairs;
        while (parser.Next(tag) && parser.Next(value))
            pairs.emplace_back(tag.toByteArray(), value.toByteArray());
        return pairs;
    };
    std::vector<QByteArray> lines = {"", "|", "image", "image|", "image|0|", "image|0", "image|0||",
                                     "image||x|", "|||||"};
    for (int size = 1; size <= 70; ++size) {
        QByteArray line = "image|";
        for (int tag = 1; line.size() < size; ++tag)
            line += QByteArray::number(tag) + "|" + QByteArray(tag % 19, 'v') + "|";
        line.truncate(size);
        lines.push_back(line);
    }
    for (const QByteArray &line : lines) {
        Pairs got;
        DDSForEachPair(line, [&](QByteArrayView tag, QByteArrayView value) {
            got.emplace_back(tag.toByteArray(), value.toByteArray());
        });
        EXPECT_EQ(got, expected(line)) << line.constData();
    }
}

// Prices read in line give exactly what the general number reading gives,
// and refuse what it refuses.
TEST(DDSLine, PricesReadAsTheNumberReadingReadsThem)
{
    const char *texts[] = {"12.500000000", "0.1", "5.", ".5", "0", "007.25", "-1.5", "+2", " 2", "2 ", "1e3",
                           "1.5E-2", "12345678901234567890", "1234567890123456789", "9007199254740993",
                           "9007199254740992", "0.1234567890123456789012", "0.00000000000000000000001",
                           "400.123456789", "", ".", "1.2.3", "abc", "1,5", "inf", "0x10", "--1", "\xb5"};
    for (const char *text : texts) {
        double expected = -7, got = -7;
        TPrice price = -7;
        const bool ok = platform::TryParseDouble(QByteArrayView(text), expected);
        EXPECT_EQ(DDSReadDouble(QByteArrayView(text), got), ok) << text;
        EXPECT_EQ(DDSReadPrice(QByteArrayView(text), price), ok) << text;
        EXPECT_EQ(got, expected) << text;
        EXPECT_EQ(price, TPrice(expected)) << text;
    }
}

// The walk that reads tags as numbers on the way cuts the same pairs and
// converts a tag exactly as the integer reader does: plain, long, signed,
// blank-led and hexadecimal tags, tags of nine and ten digits, empty and
// dangling ones, and tags across the sixteen-byte steps of the search.
TEST(DDSLine, NumberedPairsMatchThePairsAndTheIntegerReading)
{
    using Pair = std::tuple<bool, int, QByteArray, QByteArray>;
    std::vector<QByteArray> lines = {"", "|", "image", "image|", "image|0|", "image|0", "image|0||", "image||x|",
                                     "|||||", "image|007|a|+5|b|-3|c| 4|d|$1F|e|0x10|f|x|g|12a|h|",
                                     "image|123456789|a|1234567890|b|2147483648|c|99999999999|d|",
                                     "image|6|v|7", "image|\xb0|v|5|\xe9\xe9|",
                                     // Short tags are read digit by digit; nine bytes of
                                     // other kinds must not overflow on the way.
                                     "image|1304|a|0042|b|1:2|c|12345|d|9999|e|1|f|0|g|10|h|",
                                     "image|zzzzzzzzz|a|\xff\xff\xff\xff\xff\xff\xff\xff\xff|b|99999999z|c|",
                                     "image|\x80\x31|v|1\xb0|w|7/|x|2 |y|:9|z|/0|u|5|"};
    for (int size = 1; size <= 90; ++size) {
        QByteArray line = "w|";
        for (int tag = 1; line.size() < size; tag = tag * 7 + 3)
            line += QByteArray::number(tag) + "|" + QByteArray(tag % 23, 'v') + "|";
        line.truncate(size);
        lines.push_back(line);
    }
    for (const QByteArray &line : lines) {
        std::vector<Pair> expected, got;
        DDSForEachPair(line, [&](QByteArrayView tag, QByteArrayView value) {
            int id = 0;
            const bool ok = platform::TryStrToInt(tag, id);
            expected.emplace_back(ok, ok ? id : 0, tag.toByteArray(), value.toByteArray());
        });
        DDSForEachNumberedPair(line, [&](bool ok, int id, QByteArrayView tag, QByteArrayView value) {
            got.emplace_back(ok, id, tag.toByteArray(), value.toByteArray());
        });
        EXPECT_EQ(got, expected) << line.constData();
    }
}

// A line with a code-page character in one text: the other texts still read
// as plain ASCII, terminated, and that one as the code page gives it.
TEST(DDSLineText, OneCodePageTextLeavesTheOthersPlain)
{
    const QByteArray line = "image|0|0005|25|caf\xe9|13|trader1|";
    QString symbol, remark, user;
    {
        TDDSLineText text;
        DDSForEachPair(line, [&](QByteArrayView tag, QByteArrayView value) {
            text.Assign(value, tag == "0" ? symbol : tag == "25" ? remark : user);
        });
    }
    EXPECT_EQ(symbol, QStringLiteral("0005"));
    EXPECT_EQ(remark, platform::ToUnicode(QByteArrayView("caf\xe9")));
    EXPECT_EQ(user, QStringLiteral("trader1"));
    for (const QString *t : {&symbol, &user})
        EXPECT_EQ(t->utf16()[t->size()], 0) << t->toStdString();
}
