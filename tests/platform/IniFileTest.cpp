#include "platform/IniFile.h"
#include "tests/support/IoCounter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::IniFile;

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath("t.ini"); }
    void put(const QByteArray &text)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray content() const
    {
        QFile f(path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

TEST_F(IniFileTest, ReadsWithWindowsProfileRules)
{
    put("; comment\r\n[Server]\r\nHost = a.example \r\nport=7001\r\nlist=a,b,c\r\n"
        "quoted=\"x y\"\r\nslash=C:\\tolv\\n\r\n[server]\r\nhost=second\r\n[Other]\r\nk=v\r\n");
    IniFile ini(path());
    struct Case { const char *section, *key, *expected; } cases[] = {
        {"Server", "Host", "a.example"},
        {"SERVER", "host", "a.example"},    // first section of a name wins
        {"server", "PORT", "7001"},
        {"Server", "list", "a,b,c"},        // no splitting
        {"Server", "quoted", "x y"},
        {"Server", "slash", "C:\\tolv\\n"}, // no escaping
        {"other", "K", "v"},
        {"Server", "missing", "def"},
        {"Nowhere", "k", "def"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "def").toStdString(), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(ini.ReadInteger("Server", "port", 0), 7001);
    EXPECT_EQ(ini.ReadInteger("Server", "host", -1), -1);
    EXPECT_EQ(ini.ReadSection("server"), QStringList({"Host", "port", "list", "quoted", "slash"}));
    EXPECT_EQ(ini.ReadSections(), QStringList({"Server", "Other"}));
}

TEST_F(IniFileTest, WriteChangesOneKeyAndKeepsTheRest)
{
    put("; keep me\r\n[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    IniFile ini(path());
    ASSERT_TRUE(ini.WriteString("a", "Y", "20"));
    ASSERT_TRUE(ini.WriteString("A", "w", "new"));
    ASSERT_TRUE(ini.WriteString("C", "q", "a,b"));
    EXPECT_EQ(content(), QByteArray("; keep me\r\n[A]\r\nx=1\r\ny=20\r\nw=new\r\n\r\n[B]\r\nz=3\r\n\r\n[C]\r\nq=a,b\r\n"));
    // A second object over the same file sees the writes.
    EXPECT_EQ(IniFile(path()).ReadString("c", "Q"), "a,b");
    ASSERT_TRUE(ini.DeleteKey("A", "x"));
    ASSERT_TRUE(ini.EraseSection("b"));
    EXPECT_EQ(content(), QByteArray("; keep me\r\n[A]\r\ny=20\r\nw=new\r\n\r\n[C]\r\nq=a,b\r\n"));
}

// A key written twice in a section gets the value in both copies, so a
// reader of either copy reads what was written; the first section of the
// name is the one written.
TEST_F(IniFileTest, WriteReplacesEveryCopyOfTheKey)
{
    put("[A]\r\nk=1\r\nx=2\r\nK = 3\r\n[a]\r\nk=4\r\n");
    IniFile ini(path());
    ASSERT_TRUE(ini.WriteString("a", "k", "new"));
    EXPECT_EQ(content(), QByteArray("[A]\r\nk=new\r\nx=2\r\nK =new\r\n[a]\r\nk=4\r\n"));
    EXPECT_EQ(ini.ReadSectionValues("A"), QStringList({"k=new", "x=2", "K=new"}));
}

// Many sections, names differing only at the end and in case: each read
// finds the first of its name, and the list names each once.
TEST_F(IniFileTest, ManySectionsAreFoundByName)
{
    QByteArray text;
    for (int i = 0; i < 3000; ++i)
        text += "[Section" + QByteArray::number(i) + "]\r\nv=" + QByteArray::number(i) + "\r\n";
    text += "[SECTION7]\r\nv=later\r\n";
    put(text);
    IniFile ini(path());
    const QStringList sections = ini.ReadSections();
    ASSERT_EQ(sections.size(), 3000);
    for (int i = 0; i < 3000; i += 97)
        EXPECT_EQ(ini.ReadString("section" + QString::number(i), "V"), QString::number(i)) << i;
    EXPECT_EQ(ini.ReadSectionValues("Section7"), QStringList({"v=7"}));
    ASSERT_TRUE(ini.WriteString("Section2999", "w", "x"));
    EXPECT_EQ(ini.ReadString("SECTION2999", "w"), "x");
    ASSERT_TRUE(ini.EraseSection("Section7"));
    EXPECT_EQ(ini.ReadString("Section8", "v"), "8");
    EXPECT_FALSE(ini.SectionExists("Section7"));
}

TEST_F(IniFileTest, MissingFileReadsDefaultsAndIsCreatedOnWrite)
{
    IniFile ini(dir.filePath("sub/none.ini"));
    EXPECT_FALSE(ini.Exists());
    EXPECT_EQ(ini.ReadString("s", "k", "d"), "d");
    EXPECT_TRUE(ini.WriteString("s", "k", "v"));
    EXPECT_EQ(ini.ReadString("S", "K"), "v");
}

// Many writes under one update: reads through the object see them at once,
// the file is written once, at the end, and other readers see the file as it
// was until then.
TEST_F(IniFileTest, AnUpdateWritesTheFileOnce)
{
    put("; kept\r\n[S0]\r\nold=1\r\n");
    IniFile ini(path());
    testsupport::IoCounter writes;
    {
        IniFile::Update update(ini);
        for (int i = 0; i < 1000; ++i)
            ASSERT_TRUE(ini.WriteString(QStringLiteral("S%1").arg(i % 40), QStringLiteral("k%1").arg(i),
                                        QString::number(i)));
        EXPECT_EQ(ini.ReadString("S7", "k47"), "47");
        EXPECT_EQ(IniFile(path()).ReadString("S7", "k47"), "") << "nothing on disk before the end";
        ASSERT_TRUE(update.End());
    }
    const QByteArray file = content();
    // A write of the whole file is a few calls; one per setting would be
    // a thousand, and bytes growing with the square of the settings.
    EXPECT_LT(writes.WriteCalls(), 20);
    EXPECT_LT(writes.WrittenBytes(), 2 * file.size() + 4096);
    EXPECT_TRUE(file.startsWith("; kept\r\n[S0]\r\nold=1\r\n"));
    IniFile again(path());
    EXPECT_EQ(again.ReadString("S39", "k999"), "999");
    EXPECT_EQ(again.ReadSection("S0").size(), 26);
    EXPECT_EQ(again.ReadSections().size(), 40);
}

// Updates nest: the outermost end writes.
TEST_F(IniFileTest, NestedUpdatesWriteAtTheOutermostEnd)
{
    IniFile ini(path());
    ini.BeginUpdate();
    ini.BeginUpdate();
    ASSERT_TRUE(ini.WriteString("A", "x", "1"));
    EXPECT_TRUE(ini.EndUpdate());
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_TRUE(ini.EndUpdate());
    EXPECT_EQ(IniFile(path()).ReadString("A", "x"), "1");
    EXPECT_TRUE(ini.EndUpdate()) << "an end without a begin writes nothing";
}

TEST(ParseDelphiInt, Forms)
{
    struct Case { const char *text; bool ok; int value; } cases[] = {
        {"12", true, 12}, {" -7 ", true, -7}, {"$1F", true, 31}, {"0x10", true, 16},
        {"", false, 0}, {"1.5", false, 0}, {"abc", false, 0}, {"99999999999", false, 0},
        {"$FFFFFFFF", true, -1}, {"-2147483648", true, INT_MIN}, {"2147483648", false, 0},
        {"- 5", false, 0}, {"-+5", false, 0}, {"+-5", false, 0}, {"$-5", false, 0}, {"$ 5", false, 0},
        {"0x-5", false, 0}, {"0x0x5", false, 0}, {"$", false, 0}, {"5 6", false, 0},
    };
    for (const Case &c : cases) {
        int v = 0;
        EXPECT_EQ(platform::ParseDelphiInt(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

} // namespace

// A file in memory reads its own writes, touches no disk, and gives the
// text a save of the same writes puts on disk.
TEST_F(IniFileTest, AFileInMemoryGivesTheTextASaveWrites)
{
    IniFile onDisk(path());
    IniFile inMemory = IniFile::InMemory();
    for (IniFile *ini : {&onDisk, &inMemory}) {
        ASSERT_TRUE(ini->WriteString("ExtraInfo\\Item0", "FrameID", "Order Book"));
        ASSERT_TRUE(ini->WriteInteger("ExtraInfo", "Count", 1));
        ASSERT_TRUE(ini->WriteString("ExtraInfo\\Item0", "Name", "FormChild1"));
    }
    EXPECT_EQ(inMemory.ReadString("extrainfo\\item0", "name"), "FormChild1");
    EXPECT_FALSE(inMemory.Exists());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"t.ini"});
    EXPECT_EQ(inMemory.Text(), content());
    EXPECT_EQ(inMemory.Text(), "[ExtraInfo\\Item0]\r\nFrameID=Order Book\r\nName=FormChild1\r\n\r\n[ExtraInfo]\r\nCount=1\r\n");
}
