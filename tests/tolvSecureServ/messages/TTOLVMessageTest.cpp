// Field messages and their header and name/value form.
#include "tolvSecureServ/DumpToFile.h"
#include "tolvSecureServ/TTOLVMessage.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FieldMessage, SplitsAndJoins)
{
    TFieldMessage m(QStringLiteral("|"));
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
    EXPECT_TRUE(m.InsertField(2, QStringLiteral("c")));
    EXPECT_FALSE(m.InsertField(4, QStringLiteral("x")));
    EXPECT_FALSE(m.DeleteField(3));
    EXPECT_TRUE(m.DeleteField(0));
    m.PutField(0, QStringLiteral("B|tail"));
    m.PutField(5, QStringLiteral("ignored"));
    EXPECT_EQ(m.AsString(), QStringLiteral("B|c|"));
    EXPECT_TRUE(m.GetField(9).isEmpty());
    EXPECT_EQ(m.AddField(QStringLiteral("d|e")), 1);
    EXPECT_EQ(m.GetField(2), QStringLiteral("d"));
    m.ClearAll();
    EXPECT_TRUE(m.CheckIsEmpty());
}

TEST(TOLVMessage, HeaderAndAttributes)
{
    TTOLVMessage m(QStringLiteral("|"));
    m.AddFromString(QStringLiteral("h1|h2|x|1|"));
    EXPECT_EQ(m.SetHeaderLength(2), 0);
    EXPECT_EQ(m.GetAttribute(QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_EQ(m.GetHeader(1), QStringLiteral("h2"));
    EXPECT_TRUE(m.GetHeader(2).isEmpty());
    EXPECT_EQ(m.GetAttributeCount(), 1);
    EXPECT_EQ(m.GetAttributeName(0), QStringLiteral("x"));
    EXPECT_TRUE(m.GetAttributeName(1).isEmpty());

    TTOLVMessage three(QStringLiteral("|"));
    three.AddFromString(QStringLiteral("a|b|c|"));
    EXPECT_EQ(three.SetHeaderLength(2), 1);
    EXPECT_EQ(three.HeaderLength(), 0);
    EXPECT_EQ(three.SetHeaderLength(1), 0);
    EXPECT_EQ(three.HeaderLength(), 1);
    EXPECT_EQ(three.SetHeaderLength(5), 3);
}

TEST(TOLVMessage, SetGetRemoveAndUpdate)
{
    TTOLVMessage m(QStringLiteral("|"));
    m.AddHeader(QStringLiteral("image"));
    m.AddHeader(QStringLiteral("KEY"));
    EXPECT_FALSE(m.InsertHeader(3, QStringLiteral("x")));
    m.SetAttribute(22, 2);
    m.SetAttribute(QStringLiteral("name"), QStringLiteral("a|b"));
    m.SetAttribute(73, 0.01);
    m.SetAttribute(22, QStringLiteral("3"));
    EXPECT_EQ(m.AsString(), QStringLiteral("image|KEY|22|3|name|a|73|0.01|"));
    EXPECT_EQ(m.GetAttributeAsInteger(22), 3);
    EXPECT_EQ(m.GetAttributeAsInt64(22), 3);
    EXPECT_DOUBLE_EQ(m.GetAttributeAsFloat(73), 0.01);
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
    m.UpdateFrom(u);
    EXPECT_EQ(m.AsString(), QStringLiteral("image|KEY|22|3|73|0.02|9|x|"));
    EXPECT_TRUE(m.DeleteHeader(0));
    EXPECT_EQ(m.HeaderLength(), 1);
    m.ClearAll();
    EXPECT_EQ(m.HeaderLength(), 0);
    EXPECT_EQ(m.GetFieldCount(), 0);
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
    EXPECT_EQ(f.readAll(), QByteArray("one\ntwothree\n"));
    DumpToFile(dir.filePath(QStringLiteral("no/such/folder/x.log")), QStringLiteral("x"), true); // ignored
}
