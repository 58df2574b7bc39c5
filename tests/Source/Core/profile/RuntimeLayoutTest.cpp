// Run-time view layouts: the installation's and the user's files merged on
// load, saves into the user's file only, and a failed save that leaves the
// old file whole.
#include "tests/Source/Core/config/ConfigFolders.h"

#include "tests/support/LogCapture.h"

using configtest::Read;
using configtest::Write;

namespace {

// Gives each test its own manager, with both layout paths inside the test's configuration folders.
// A test writes whichever files it needs, calls LoadRuntimeLayoutConfig, then checks the merged
// layouts in memory and the bytes on disk. A second manager made by Make() plays the part of the
// next program start.
class RuntimeLayout : public configtest::ConfigFolders
{
protected:
    void SetUp() override
    {
        ConfigFolders::SetUp();
        cfg = Make();
        // The shared path has to be set before LoadRuntimeLayoutConfig, because that call merges
        // the file named here. A second manager needs the same line.
        cfg->LayoutFileName = SharedFile();
    }
    QString SharedFile() const { return cwd + "/RunTimeLayout.ini"; }
    // Built here independently of the manager, so comparing it with UserLayoutFileName really
    // checks the naming rule.
    QString UserLayoutFile(const QString &login = "U1") const
    {
        return UserFolder() + "/RunTimeLayout_" + login + ".ini";
    }
    std::unique_ptr<TUserConfigMgr> cfg;
};

TEST_F(RuntimeLayout, SavedBlocksReadBackAfterTheNextLogin)
{
    cfg->LoadRuntimeLayoutConfig("U1");
    EXPECT_EQ(cfg->UserLayoutFileName, UserLayoutFile());
    EXPECT_EQ(cfg->GetLayoutSize("Order Book"), 0);
    EXPECT_EQ(cfg->GetLayoutValue("Order Book"), "");

    // The " SA" ending is dropped on saving, so this block lands in section [Order Book]. The
    // explicit lengths matter: the next block begins with a zero byte, at which a plain C string
    // would end.
    ASSERT_TRUE(cfg->SaveRuntimeLayout("Order Book SA", QByteArray("\x0A\xFF", 2)));
    ASSERT_TRUE(cfg->SaveRuntimeLayout("Quick Pad SA", QByteArray("\x00\x01\xab", 3)));
    ASSERT_TRUE(cfg->SaveRuntimeLayout("Fund Book", QByteArray("\x7f", 1)));
    // The size counts bytes and the value holds two hex digits per byte: 0A FF gives size 2 and
    // the four characters "0AFF".
    EXPECT_EQ(cfg->GetLayoutSize("order book"), 2);
    EXPECT_EQ(cfg->GetLayoutValue("Order Book"), "0AFF");
    EXPECT_EQ(cfg->GetLayoutValue("Quick Pad"), "0001AB");
    // The alias is the whole name, exactly so.
    EXPECT_EQ(cfg->GetLayoutSize("order book sa"), 0);

    const QByteArray file = Read(UserLayoutFile());
    EXPECT_TRUE(file.contains("[Order Book]\r\nRunTimeLayoutSize=2\r\nRunTimeLayoutData=0AFF\r\n")) << file.toStdString();
    EXPECT_FALSE(file.contains("SA]"));
    EXPECT_FALSE(QFileInfo::exists(SharedFile())) << "the installation's file is never written";
    // A save goes through a ".new" file beside the target, and none may be left behind after
    // success.
    EXPECT_FALSE(QFileInfo::exists(UserLayoutFile() + ".new"));

    const auto again = Make();
    again->LayoutFileName = SharedFile();
    again->LoadRuntimeLayoutConfig("U1");
    EXPECT_EQ(again->GetLayoutSize("Order Book SA"), 2);
    EXPECT_EQ(again->GetLayoutValue("Order Book SA"), "0AFF");
    EXPECT_EQ(again->GetLayoutValue("Quick Pad"), "0001AB");
    EXPECT_EQ(again->GetLayoutValue("Fund Book"), "7F");
    // Another user sees none of it.
    again->LoadRuntimeLayoutConfig("U2");
    // The same manager is loaded a second time, so the load must drop the first user's entries
    // instead of adding to them.
    EXPECT_EQ(again->GetLayoutSize("Order Book"), 0);
}

TEST_F(RuntimeLayout, TheUsersFileWinsKeyByKey)
{
    Write(SharedFile(), "[order book]\r\nRunTimeLayoutSize=3\r\nRunTimeLayoutData=ABCDEF\r\nExtra=1\r\n"
                        "[Fund Book]\r\nRunTimeLayoutSize=many\r\nRunTimeLayoutData=01\r\n"
                        "[  ]\r\nRunTimeLayoutSize=1\r\n");
    Write(UserLayoutFile(), "[Order Book]\r\nRunTimeLayoutData=0102\r\nExtra=\r\n"
                            "[Position]\r\nRunTimeLayoutSize=1\r\nRunTimeLayoutData=FF\r\n");
    cfg->LoadRuntimeLayoutConfig("U1");
    // Size and data merge separately: the size 3 comes from the shared file, the data 0102 from
    // the user's. The size is not recomputed from the data, although 0102 is two bytes.
    EXPECT_EQ(cfg->GetLayoutSize("Order Book"), 3);
    EXPECT_EQ(cfg->GetLayoutValue("Order Book"), "0102");
    ASSERT_NE(cfg->Layouts().Examine("Order Book"), nullptr);
    EXPECT_EQ(cfg->Layouts().Examine("Order Book")->IndexOfName("Extra"), -1) << "an empty value removes the key";
    EXPECT_EQ(cfg->GetLayoutSize("Fund Book"), 0) << "a size that is not a number";
    EXPECT_EQ(cfg->GetLayoutValue("Fund Book"), "01");
    EXPECT_EQ(cfg->GetLayoutValue("Position"), "FF");
    // The section whose name is only blanks must not turn up under an empty name.
    EXPECT_EQ(cfg->Layouts().Examine(""), nullptr);
}

// A key written twice in a section: the last one counts, in either file,
// and a save over it reads back as saved after the next login.
TEST_F(RuntimeLayout, AKeyWrittenTwiceTakesTheLastAndSavesOverBoth)
{
    Write(SharedFile(), "[Order Book]\r\nRunTimeLayoutData=01\r\nRunTimeLayoutData=02\r\n");
    // The second data key differs in case and still counts as the same key. The shared file yields
    // 02, then the user's file yields 03 and finally 04.
    Write(UserLayoutFile(), "[Order Book]\r\nRunTimeLayoutData=03\r\nRunTimeLayoutSize=1\r\nrunTimeLayoutData=04\r\n"
                            "[Fund Book]\r\nRunTimeLayoutData=05\r\nRunTimeLayoutData=06\r\n");
    cfg->LoadRuntimeLayoutConfig("U1");
    EXPECT_EQ(cfg->GetLayoutValue("Order Book"), "04");
    EXPECT_EQ(cfg->GetLayoutValue("Fund Book"), "06");
    // Replacing just the first of two equal keys would not do: the next load takes the last one
    // and would bring back 06 for the Fund Book.
    ASSERT_TRUE(cfg->SaveRuntimeLayout("Order Book", QByteArray("\x0A", 1)));
    ASSERT_TRUE(cfg->SaveRuntimeLayout("Fund Book", QByteArray("\x0B", 1)));
    const auto again = Make();
    again->LayoutFileName = SharedFile();
    again->LoadRuntimeLayoutConfig("U1");
    EXPECT_EQ(again->GetLayoutValue("Order Book"), "0A");
    EXPECT_EQ(again->GetLayoutValue("Fund Book"), "0B");
    EXPECT_EQ(again->GetLayoutSize("Fund Book"), 1);
}

// Many sections load in one pass, each found by its name.
TEST_F(RuntimeLayout, ManySections)
{
    QByteArray text;
    for (int i = 0; i < 5000; ++i)
        text += "[View " + QByteArray::number(i) + "]\r\nRunTimeLayoutSize=1\r\nRunTimeLayoutData=" +
                QByteArray::number(i % 256, 16).rightJustified(2, '0').toUpper() + "\r\n";
    Write(UserLayoutFile(), text);
    cfg->LoadRuntimeLayoutConfig("U1");
    EXPECT_EQ(cfg->Layouts().Count(), 5000);
    // Section 303 holds 303 % 256 = 47, written as "2F". The lower-case "view" also checks that
    // the name lookup ignores case at this size.
    for (int i = 0; i < 5000; i += 101)
        EXPECT_EQ(cfg->GetLayoutValue("view " + QString::number(i)),
                  QString::number(i % 256, 16).rightJustified(2, u'0').toUpper()) << i;
}

TEST_F(RuntimeLayout, AFailedSaveLeavesTheOldFileWhole)
{
    Write(UserLayoutFile(), "; kept\r\n[Fund Book]\r\nRunTimeLayoutSize=1\r\nRunTimeLayoutData=01\r\n");
    cfg->LoadRuntimeLayoutConfig("U1");
    const QByteArray before = Read(UserLayoutFile());
    // Something in the way of the new file.
    ASSERT_TRUE(QDir().mkpath(UserLayoutFile() + ".new/busy"));

    // The capture has to exist before the save whose error line it is to catch.
    testsupport::LogCapture log;
    EXPECT_FALSE(cfg->SaveRuntimeLayout("Order Book SA", QByteArray("\x01\x02", 2)));
    // The log names the layout as the caller passed it, with " SA", not the section name.
    EXPECT_TRUE(log.Contains("Save Runtime Layout Data Error:Order Book SA")) << log.Lines().join('\n').toStdString();
    EXPECT_EQ(Read(UserLayoutFile()), before);
    EXPECT_EQ(cfg->GetLayoutValue("Order Book"), "0102") << "memory keeps the save";

    ASSERT_TRUE(QDir(UserLayoutFile() + ".new").removeRecursively());
    EXPECT_TRUE(cfg->SaveRuntimeLayout("Order Book", QByteArray("\x03", 1)));
    const QByteArray after = Read(UserLayoutFile());
    // The comment and the other section survive byte for byte, so a save edits the existing text
    // and does not rebuild the file from memory.
    EXPECT_TRUE(after.startsWith("; kept\r\n[Fund Book]\r\nRunTimeLayoutSize=1\r\nRunTimeLayoutData=01\r\n"))
        << after.toStdString();
    EXPECT_TRUE(after.contains("[Order Book]\r\nRunTimeLayoutSize=1\r\nRunTimeLayoutData=03\r\n"));
}

TEST_F(RuntimeLayout, ALoginIdNeverLeadsOutOfTheUsersFolder)
{
    cfg->LoadRuntimeLayoutConfig("../x/y");
    // Slashes become underscores while dots stay, so "../x/y" turns into the plain file name part
    // ".._x_y" with no folder step in it.
    EXPECT_EQ(cfg->UserLayoutFileName, UserFolder() + "/RunTimeLayout_.._x_y.ini");
    ASSERT_TRUE(cfg->SaveRuntimeLayout("Position", QByteArray("\x10", 1)));
    EXPECT_TRUE(QFileInfo::exists(UserFolder() + "/RunTimeLayout_.._x_y.ini"));
}

} // namespace
