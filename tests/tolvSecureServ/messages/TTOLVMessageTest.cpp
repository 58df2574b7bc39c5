// Field messages and their header and name/value form.
#include "tests/support/LogCapture.h"
#include "tolvSecureServ/DumpToFile.h"
#include "tolvSecureServ/TTOLVMessage.h"

#include "platform/FormatSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Checks messages kept as a list of fields and joined by a delimiter, first as plain fields and
// then as a header followed by name/value pairs. Both forms share one field list: the header
// length decides where the pairs begin, so it has to be set after a message is split and before
// its attributes are read. Values are cut at the delimiter on their way in, which keeps the joined
// text splittable. Numbers are written and read with a decimal point whatever the format settings.
// A last test covers appending text to a file.
TEST(FieldMessage, SplitsAndJoins)
{
    TFieldMessage m(QStringLiteral("|"));
    // The result matches the number of delimiters, not of fields: the unterminated a|b below gives
    // 1 although it holds two fields. A closing delimiter ends the last field and does not start
    // an empty one.
    EXPECT_EQ(m.AddFromString(QStringLiteral("a|b||c|")), 4);
    EXPECT_EQ(m.Fields(), (QStringList{"a", "b", "", "c"}));
    EXPECT_EQ(m.AsString(), QStringLiteral("a|b||c|"));

    TFieldMessage n(QStringLiteral("|"));
    EXPECT_EQ(n.AddFromString(QStringLiteral("a|b")), 1);
    EXPECT_EQ(n.Fields(), (QStringList{"a", "b"}));
    EXPECT_TRUE(TFieldMessage(QStringLiteral("|")).AsString().isEmpty());
}

TEST(FieldMessage, FieldOperationsRespectBounds)
{
    TFieldMessage m(QStringLiteral("|"));
    m.AddFromString(QStringLiteral("a|b|"));
    // An index equal to the field count appends; with three fields now present, index 4 lies
    // beyond that and is refused.
    EXPECT_TRUE(m.InsertField(2, QStringLiteral("c")));
    EXPECT_FALSE(m.InsertField(4, QStringLiteral("x")));
    EXPECT_FALSE(m.DeleteField(3));
    EXPECT_TRUE(m.DeleteField(0));
    // The fields are b and c at this point. The new value is cut to B, and the write to index 5
    // changes nothing and adds no fields.
    m.PutField(0, QStringLiteral("B|tail"));
    m.PutField(5, QStringLiteral("ignored"));
    EXPECT_EQ(m.AsString(), QStringLiteral("B|c|"));
    EXPECT_TRUE(m.GetField(9).isEmpty());
    EXPECT_EQ(m.AddField(QStringLiteral("d|e")), 1);
    EXPECT_EQ(m.GetField(2), QStringLiteral("d"));
    // A value that is only a delimiter is cut to nothing, but an empty field is still inserted,
    // hence the leading bar in the joined text.
    EXPECT_TRUE(m.InsertField(0, QStringLiteral("|")));
    EXPECT_EQ(m.AsString(), QStringLiteral("|B|c|d|"));
    m.ClearAll();
    EXPECT_TRUE(m.CheckIsEmpty());
}

TEST(TOLVMessage, HeaderAndAttributes)
{
    TTOLVMessage m(QStringLiteral("|"));
    m.AddFromString(QStringLiteral("h1|h2|x|1|"));
    // Zero means accepted: four fields less a header of two leave one whole pair.
    EXPECT_EQ(m.SetHeaderLength(2), 0);
    EXPECT_EQ(m.GetAttribute(QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_EQ(m.GetHeader(1), QStringLiteral("h2"));
    EXPECT_TRUE(m.GetHeader(2).isEmpty());
    EXPECT_EQ(m.GetAttributeCount(), 1);
    EXPECT_EQ(m.GetAttributeName(0), QStringLiteral("x"));
    EXPECT_TRUE(m.GetAttributeName(1).isEmpty());

    TTOLVMessage three(QStringLiteral("|"));
    three.AddFromString(QStringLiteral("a|b|c|"));
    // Three fields less two leave a name without a value, so the call returns 1 and the header
    // length stays as it was. A header of one leaves a pair and is accepted.
    EXPECT_EQ(three.SetHeaderLength(2), 1);
    EXPECT_EQ(three.HeaderLength(), 0);
    EXPECT_EQ(three.SetHeaderLength(1), 0);
    EXPECT_EQ(three.HeaderLength(), 1);
    // A header longer than the message is refused too, here with 3 as the result.
    EXPECT_EQ(three.SetHeaderLength(5), 3);
}

TEST(TOLVMessage, SetGetRemoveAndUpdate)
{
    TTOLVMessage m(QStringLiteral("|"));
    m.AddHeader(QStringLiteral("image"));
    m.AddHeader(QStringLiteral("KEY"));
    // There are two headers, so index 3 is past the place where one could be appended.
    EXPECT_FALSE(m.InsertHeader(3, QStringLiteral("x")));
    m.SetAttribute(22, 2);
    m.SetAttribute(QStringLiteral("name"), QStringLiteral("a|b"));
    m.SetAttribute(73, 0.01);
    // Setting an existing name replaces its value in place, so 22 keeps its position ahead of name
    // in the joined text.
    m.SetAttribute(22, QStringLiteral("3"));
    EXPECT_EQ(m.AsString(), QStringLiteral("image|KEY|22|3|name|a|73|0.01|"));
    EXPECT_EQ(m.GetAttributeAsInteger(22), 3);
    EXPECT_EQ(m.GetAttributeAsInt64(22), 3);
    EXPECT_DOUBLE_EQ(m.GetAttributeAsFloat(73), 0.01);
    // The stored value is the text a, which reads as 0, just as a missing attribute does. Only
    // IsAttributeExists can tell these from a real zero.
    EXPECT_EQ(m.GetAttributeAsInteger(QStringLiteral("name")), 0);
    EXPECT_EQ(m.GetAttributeAsFloat(QStringLiteral("missing")), 0.0);
    EXPECT_TRUE(m.IsAttributeExists(QStringLiteral("name")));
    EXPECT_TRUE(m.RemoveAttribute(QStringLiteral("name")));
    EXPECT_FALSE(m.RemoveAttribute(QStringLiteral("name")));
    // A header field is never taken for an attribute name.
    EXPECT_EQ(m.SearchAttribute(QStringLiteral("KEY")), -1);

    TTOLVMessage u(QStringLiteral("|"));
    u.AddFromString(QStringLiteral("update|KEY|73|0.02|9|x|"));
    u.SetHeaderLength(2);
    // Only the pairs are merged: 73 is overwritten where it stands, 9 is appended, 22 is kept, and
    // the header of u is not copied.
    m.UpdateFrom(u);
    EXPECT_EQ(m.AsString(), QStringLiteral("image|KEY|22|3|73|0.02|9|x|"));
    EXPECT_TRUE(m.DeleteHeader(0));
    // The header length shrinks with the deleted field; otherwise the first pair would be read out
    // of step.
    EXPECT_EQ(m.HeaderLength(), 1);
    m.ClearAll();
    EXPECT_EQ(m.HeaderLength(), 0);
    EXPECT_EQ(m.GetFieldCount(), 0);
}

// A value holding the delimiter is stored as the part before it (before the
// first of any of its characters when the delimiter has several), and the
// cut is logged: no delimiter reaches the joined text, so it splits back into
// the same fields.
TEST(TOLVMessage, DelimiterInsideAValueIsCutOff)
{
    struct Case { const char *delimiter, *value, *stored; } cases[] = {
        {"|", "a|b", "a"},
        {"|", "a|b|", "a"},
        {"|", "|x", ""},
        {"|", "a,b", "a,b"},
        {"|,", "a|b,c", "a"},
        {"|,", "a,b|c", "a"},
        {"$", "US$5", "US"},
        {"#", "no delimiter", "no delimiter"},
        {"#", "label #1", "label "},
        {";", "a;b", "a"},
        {"|", "a&#124;b", "a&#124;b"}, // no escape is read or written
    };
    for (const auto &c : cases) {
        const QString delimiter = QString::fromLatin1(c.delimiter);
        const QString value = QString::fromLatin1(c.value);
        const QString stored = QString::fromLatin1(c.stored);
        // A new capture for each case, so the count below covers this case alone.
        testsupport::LogCapture log;
        TTOLVMessage m(delimiter);
        m.AddHeader(QStringLiteral("h"));
        EXPECT_EQ(m.SetAttribute(QStringLiteral("x"), value), 1) << c.value;
        EXPECT_EQ(m.GetAttribute(QStringLiteral("x")), stored) << c.value;
        // One header, one name and one value: a delimiter in the value must not produce a further
        // field.
        EXPECT_EQ(m.GetFieldCount(), 3) << c.value;
        EXPECT_EQ(TFieldMessage::CutValue(value, delimiter), stored) << c.value;
        EXPECT_EQ(log.Count(QStringLiteral("cut at the delimiter")), value == stored ? 0 : 1) << c.value;
        // A name is cut the same way, and found again by its uncut form.
        EXPECT_EQ(m.SetAttribute(value, QStringLiteral("v")), 1) << c.value;
        EXPECT_EQ(m.GetAttribute(value), QStringLiteral("v")) << c.value;
        // With the delimiter |, the text has both characters after each field, and splitting at
        // each of them would add empty fields that were never stored.
        if (delimiter.size() > 1)
            continue; // joined with the whole delimiter, split at each character
        TTOLVMessage back(delimiter);
        back.AddFromString(m.AsString());
        EXPECT_EQ(back.Fields(), m.Fields()) << c.value;
    }

    // Every way in stores the cut value.
    TTOLVMessage drawing(QStringLiteral("#"));
    drawing.SetAttribute(5, QStringLiteral("old"));
    EXPECT_EQ(drawing.SetAttribute(5, QStringLiteral("new#")), 1);
    EXPECT_EQ(drawing.GetAttribute(5), QStringLiteral("new"));
    drawing.PutField(1, QStringLiteral("x#y"));
    EXPECT_EQ(drawing.GetField(1), QStringLiteral("x"));
    EXPECT_TRUE(drawing.InsertField(0, QStringLiteral("#")));
    EXPECT_EQ(drawing.AddField(QStringLiteral("#")), 1);
    // Four fields, each followed by #: an empty one, 5, x and another empty one.
    EXPECT_EQ(drawing.AsString(), QStringLiteral("#5#x##"));
}

TEST(TOLVMessage, NumbersAreWrittenAndReadWithAPointWhateverTheSettings)
{
    platform::FormatSettings european;
    // The separators are swapped, so code that followed the settings would write 0,01 and could
    // take the point for a thousands mark.
    european.DecimalSeparator = u',';
    european.ThousandSeparator = u'.';
    platform::ScopedFormatSettings scoped(european);
    TTOLVMessage m(QStringLiteral("#"));
    // Doubles are written with at most 15 significant digits, as 1/3 shows, so the value read back
    // is compared with the written text and not with the original.
    struct Case { double value; const char *text; } cases[] = {
        {0.01, "0.01"}, {-1234.5, "-1234.5"}, {1e20, "1E20"}, {1.0 / 3, "0.333333333333333"}, {0, "0"},
    };
    for (const auto &c : cases) {
        m.SetAttribute(7, c.value);
        EXPECT_EQ(m.GetAttribute(7), QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(m.GetAttributeAsFloat(7), QString::fromLatin1(c.text).toDouble());
    }
    // Integer reads take whole numbers only: 1.5 and 2e3 give 0 instead of being rounded or
    // converted. 5000000000 does not fit 32 bits and also gives 0, not a wrapped value, while the
    // 64-bit read returns it.
    struct Read { const char *text; double asFloat; int asInt; qint64 asInt64; } reads[] = {
        {"12", 12, 12, 12}, {" 12 ", 12, 12, 12}, {"1.5", 1.5, 0, 0}, {"1,5", 0, 0, 0}, {"abc", 0, 0, 0},
        {"", 0, 0, 0}, {"5000000000", 5e9, 0, 5000000000LL}, {"-7", -7, -7, -7},
        {"1,234.5", 0, 0, 0}, {"inf", 0, 0, 0}, {"nan", 0, 0, 0}, {"-.5", -0.5, 0, 0}, {"2e3", 2000, 0, 0},
    };
    for (const auto &r : reads) {
        m.SetAttribute(8, QString::fromLatin1(r.text));
        EXPECT_DOUBLE_EQ(m.GetAttributeAsFloat(8), r.asFloat) << r.text;
        EXPECT_EQ(m.GetAttributeAsInteger(8), r.asInt) << r.text;
        EXPECT_EQ(m.GetAttributeAsInt64(8), r.asInt64) << r.text;
    }
}

TEST(DumpToFile, AppendsLines)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("lines.log"));
    DumpToFile(name, QStringLiteral("one"), true);
    DumpToFile(name, QStringLiteral("two"), false);
    DumpToFile(name, QStringLiteral("three"), true);
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The flag decides whether a line end follows the text; two was written without one, so three
    // continues on its line.
    EXPECT_EQ(f.readAll(), QByteArray("one\ntwothree\n"));
    DumpToFile(dir.filePath(QStringLiteral("no/such/folder/x.log")), QStringLiteral("x"), true); // ignored
}
