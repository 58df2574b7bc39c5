// The package's database toolkit: ini readers, the ini folder of an alias,
// message formats, stored-procedure parameters run against the test
// PostgreSQL server, and plug-in libraries loaded from the program folder.
#include "platform/Locations.h"
#include "rv7pack/tolvDBTools.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/WorkingFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace rv7pack;

namespace {

// A current folder with a main configuration file and the package's ini
// folder "TOLVINI/" (no alias: the folder of that name).
class IniWorld
{
public:
    // The main configuration is a parameter so that a test can define aliases in it. The checks
    // are EXPECT because the ASSERT macros return from the function, which a constructor does not
    // allow.
    explicit IniWorld(const QByteArray &mainConfig = "[CLIENT APP]\nConnectionMode=DB\n")
    {
        EXPECT_TRUE(m_folder.Write("tolv.ini", mainConfig));
        EXPECT_TRUE(QDir(m_folder.path()).mkdir("TOLVINI"));
    }
    bool WriteIni(const QString &name, const QByteArray &text) const
    {
        return m_folder.Write("TOLVINI/" + name, text);
    }
    // Gives false when there was no such file, so a test that asserts it also knows the file had
    // been there.
    bool RemoveIni(const QString &name) const { return QFile::remove(m_folder.filePath("TOLVINI/" + name)); }
    QString File(const QString &name) const { return m_folder.filePath(name); }
    bool Write(const QString &name, const QByteArray &text) const { return m_folder.Write(name, text); }

private:
    testsupport::WorkingFolder m_folder;
};

// Runs a message through both steps, format to names and names to lines. The result of
// PrepareMessage is dropped, so a message without any field simply shows up as an empty list.
QStringList Fields(const QString &message, const QString &format)
{
    TCommandArray main, repeat;
    ParseMessageFormat(format, main, repeat);
    QStringList lines;
    PrepareMessage(message, main, repeat, lines);
    return lines;
}

} // namespace

TEST(MessageFormat, FormatTextsGiveMainAndRepeatNames)
{
    // "action" is always put in front as the name of the first field. A "|" at the end adds one
    // empty main name. A name that runs into "[" without a "|" is lost, as the 2 in "13|2[55]",
    // and so is everything after "]". The closing bracket may be missing, and a format without
    // brackets gives one empty repeat name, not an empty list.
    struct Case {
        const char *format;
        QStringList main;
        QStringList repeat;
    } cases[] = {
        {"13|21|", {"action", "13", "21", ""}, {""}},
        {"13|21", {"action", "13", "21"}, {""}},
        {"13|21|[55|56]", {"action", "13", "21"}, {"55", "56"}},
        {"13|21|[55|56", {"action", "13", "21"}, {"55", "56"}},
        {"13|21|[55|56]|99|", {"action", "13", "21"}, {"55", "56"}},
        {"13|2[55]", {"action", "13"}, {"55"}},
        {"[55|56]", {"action"}, {"55", "56"}},
        {"13|21|[]", {"action", "13", "21"}, {""}},
        {"", {"action"}, {""}},
        {"|", {"action", "", ""}, {""}},
    };
    for (const Case &c : cases) {
        TCommandArray main, repeat;
        ParseMessageFormat(c.format, main, repeat);
        EXPECT_EQ(main, c.main) << c.format;
        EXPECT_EQ(repeat, c.repeat) << c.format;
    }
}

TEST(MessageFormat, FieldsTakeTheMainNamesThenTheRepeatNamesInTurn)
{
    EXPECT_EQ(Fields("NEW|A1|700|", "13|21|"), QStringList({"action=NEW", "13=A1", "21=700"}));
    // The format ends in "|", so there is a fourth, empty main name, and the extra field x is
    // listed under it as "=x".
    EXPECT_EQ(Fields("NEW|A1|700|x|", "13|21|"), QStringList({"action=NEW", "13=A1", "21=700", "=x"}));
    // Three fields use up the main names, then 55 and 56 alternate for as long as fields last.
    // Five values therefore end on 55, and the group need not be complete.
    EXPECT_EQ(Fields("NEW|A1|700|1|2|3|4|5|", "13|21|[55|56]"),
              QStringList({"action=NEW", "13=A1", "21=700", "55=1", "56=2", "55=3", "56=4", "55=5"}));
    EXPECT_EQ(Fields("NEW|A1|700|1|2", "13|21|[55|56]"),
              QStringList({"action=NEW", "13=A1", "21=700", "55=1"}))
        << "text after the last \"|\" is no field";
    EXPECT_EQ(Fields("NEW|||", "13|21|"), QStringList({"action=NEW", "13=", "21="}));
    EXPECT_EQ(Fields("NEW", "13|21|"), QStringList());

    QStringList lines;
    // Without main names nothing is produced and the result is false. The next call passes a
    // repeat list that is really empty, unlike the one empty name which ParseMessageFormat gives.
    EXPECT_FALSE(PrepareMessage("NEW|A1|x|", {}, {}, lines));
    EXPECT_TRUE(PrepareMessage("NEW|A1|x|", {"action", "13"}, {}, lines));
    EXPECT_EQ(lines, QStringList({"action=NEW", "13=A1"})) << "without repeat names the extra fields are left out";
    // The message adds nothing, and the two lines of the call before are still in the list. The
    // result tells whether the list holds anything, so a caller who wants to know about this
    // message must pass an empty list.
    EXPECT_TRUE(PrepareMessage("", {"action"}, {"55"}, lines)) << "lines that were there count";
    EXPECT_EQ(lines.size(), 2);
}

TEST(MessageFormat, LayoutsComeFromTheFileOnceAndMissesAreRemembered)
{
    IniWorld world;
    ASSERT_TRUE(world.WriteIni("TOLVMESS.INI", "[ORDER]\nNEW=13|21|[55|56]\nDEL=13|\n"));

    // The text before the first "|" is the key looked up in the section, here NEW in [ORDER]. The
    // names found are left in the globals MainMode and RepeatMode, which the caller then hands to
    // PrepareMessage.
    EXPECT_TRUE(PrepareLayout("ORDER", "NEW|A1|700|1|2|"));
    EXPECT_EQ(MainMode, QStringList({"action", "13", "21"}));
    EXPECT_EQ(RepeatMode, QStringList({"55", "56"}));
    QStringList lines;
    EXPECT_TRUE(PrepareMessage("NEW|A1|700|1|2|", MainMode, RepeatMode, lines));
    EXPECT_EQ(lines, QStringList({"action=NEW", "13=A1", "21=700", "55=1", "56=2"}));

    // A failed lookup empties both globals, so the names of the previous message cannot be applied
    // to this one by mistake.
    EXPECT_FALSE(PrepareLayout("ORDER", "AMEND|A1|"));
    EXPECT_TRUE(MainMode.isEmpty());
    EXPECT_TRUE(RepeatMode.isEmpty());
    EXPECT_FALSE(PrepareLayout("ORDER", "no bar at all")) << "the empty key has no format";

    // From now on the file is not read again for these keys, in any case.
    ASSERT_TRUE(world.WriteIni("TOLVMESS.INI", "[ORDER]\nNEW=99|\nAMEND=13|\n"));
    // The file now says 99, yet the names are those of the first read. The lower-case section and
    // key find the same remembered entry.
    EXPECT_TRUE(PrepareLayout("order", "new|x|"));
    EXPECT_EQ(MainMode, QStringList({"action", "13", "21"}));
    EXPECT_FALSE(PrepareLayout("ORDER", "AMEND|A1|")) << "the miss stays";
    ASSERT_TRUE(world.RemoveIni("TOLVMESS.INI"));
    EXPECT_TRUE(PrepareLayout("ORDER", "NEW|A1|"));
    EXPECT_EQ(RepeatMode, QStringList({"55", "56"}));
    // DEL was in the first file but was not asked for while it existed. Entries are remembered one
    // key at a time, not a whole section at once.
    EXPECT_FALSE(PrepareLayout("ORDER", "DEL|A1|")) << "never read before, and the file is gone";
}

TEST(IniReaders, SectionsCountsAndTypedValues)
{
    IniWorld world;
    ASSERT_TRUE(world.Write("tools.ini", "[A]\nx=1\ny=a=b\nz=\"quoted\"\n[B]\nCount=12\nFlag=0\nOn=1\nText= hi \n"));
    const QString file = world.File("tools.ini");
    // Starts with an entry in the list to show that the old content is replaced and not added to.
    QStringList values{"left over"};
    EXPECT_TRUE(INISectionValue(file, "a", values));
    // A line is split at its first "=", so y keeps "a=b", and quotes around a value are removed.
    // Only the values are listed, without their keys.
    EXPECT_EQ(values, QStringList({"1", "a=b", "quoted"}));
    EXPECT_TRUE(INISectionValue(file, "missing", values));
    EXPECT_TRUE(values.isEmpty());
    // A missing section or file is no failure: the result stays true and the list comes back
    // empty, so callers have to look at the list.
    EXPECT_TRUE(INISectionValue(world.File("absent.ini"), "A", values));
    EXPECT_TRUE(values.isEmpty());
    EXPECT_EQ(ININoOfSectionCount(file), 2);
    EXPECT_EQ(ININoOfSectionCount(world.File("absent.ini")), 0);
    EXPECT_EQ(INISectionCount(file, "B"), 4);
    EXPECT_EQ(INISectionCount(file, "C"), 0);

    // The type of the default decides how the text is read: Count gives the number 12 with the
    // default 7, and Flag gives false with a bool default. Text is trimmed. A double default is
    // not supported and gives an invalid QVariant even though the key exists.
    struct Case {
        const char *key;
        QVariant def;
        QVariant expected;
    } cases[] = {
        {"Missing", QString("NONE"), QString("NONE")},
        {"Missing", 7, 7},
        {"Missing", true, true},
        {"Count", 7, 12},
        {"Flag", true, false},
        {"On", false, true},
        {"Text", QString("NONE"), QString("hi")},
        {"Count", 1.5, QVariant()},
    };
    for (const Case &c : cases) {
        const QVariant got = GetINIValue(file, "B", c.key, c.def);
        EXPECT_EQ(got, c.expected) << c.key << " " << c.def.typeName();
        // QVariant compares numbers of different types by value, so true would equal 1. The type
        // is therefore checked on its own.
        EXPECT_EQ(got.typeId(), c.expected.typeId()) << c.key;
    }
}

TEST(IniFolder, AnAliasGivesItsPathAnyOtherTextIsTheFolder)
{
    // An alias can be a section with its own Path, like TOLVINI, or an entry of TOLV_DATAMAP that
    // names such a section: MSGINI leads to IniFiles and from there to /srv/tolv/ini/.
    IniWorld world("[TOLVINI]\nPath=.\\ini\\tolv\n[TOLV_DATAMAP]\nMSGINI=IniFiles\n[IniFiles]\nPath=/srv/tolv/ini/\n"
                   "[NOPATH]\nDSN_Source=x\n");
    // Backslashes become slashes and the result ends in exactly one slash, whether or not the text
    // had one. Aliases are found in any case. NOPATH is a section but has no Path, so its name is
    // used as the folder.
    struct Case {
        const char *text;
        const char *folder;
    } cases[] = {
        {"", "/"},
        {"x/", "x/"},
        {"x", "x/"},
        {"x\\", "x/"},
        {"C:\\tolv\\ini", "C:/tolv/ini/"},
        {"TOLVINI", "./ini/tolv/"},
        {"tolvini", "./ini/tolv/"},
        {"MSGINI", "/srv/tolv/ini/"},
        {"NOPATH", "NOPATH/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DirStr(c.text).toStdString(), c.folder) << c.text;
}

TEST(IniFolder, WithoutTheAliasTheFolderIsTolviniInTheCurrentFolder)
{
    IniWorld world;
    EXPECT_EQ(DirStr("TOLVINI"), "TOLVINI/");
}

TEST(StoredProc, ParametersFromTheIniFileInFileOrder)
{
    IniWorld world;
    // Each line holds name, direction and type. The keys b and a stand in reverse order on
    // purpose: parameters follow the lines of the file, not the sorted keys. Blanks around the
    // parts are ignored.
    ASSERT_TRUE(world.WriteIni("STORPROC.INI", "[sp_other]\nb=p_one,ptInput,ftString\na=p_two, ptOutput , ftInteger\n"
                                               "c=p_three,ptInputOutput,ftGizmo\nd=p_four,ptSideways,ftDateTime\n"
                                               "e=p_five\n"));
    TStoredProc sp;
    sp.StoredProcName = "kept";
    // A parameter made beforehand stays in front, and those of the file are appended behind it,
    // which makes six.
    sp.CreateParam(TFieldType::ftFloat, "p_before", TParamType::ptInput);
    testsupport::LogCapture log;
    PrepareStoredProc("SP_OTHER", sp);
    EXPECT_EQ(sp.StoredProcName, "kept");
    // Stops the test when the count is wrong, since the loop below uses ParamCount() to index the
    // six expected rows.
    ASSERT_EQ(sp.ParamCount(), 6);
    struct Expected {
        const char *name;
        TParamType direction;
        TFieldType type;
    } expected[] = {
        {"p_before", TParamType::ptInput, TFieldType::ftFloat},
        {"p_one", TParamType::ptInput, TFieldType::ftString},
        {"p_two", TParamType::ptOutput, TFieldType::ftInteger},
        {"p_three", TParamType::ptInputOutput, TFieldType::ftUnknown},
        {"p_four", TParamType::ptUnknown, TFieldType::ftDateTime},
        {"p_five", TParamType::ptUnknown, TFieldType::ftUnknown},
    };
    for (int i = 0; i < sp.ParamCount(); ++i) {
        EXPECT_EQ(sp.Param(i)->Name, expected[i].name);
        EXPECT_EQ(sp.Param(i)->ParamType, expected[i].direction) << expected[i].name;
        EXPECT_EQ(sp.Param(i)->DataType, expected[i].type) << expected[i].name;
    }
    EXPECT_EQ(sp.ParamByName("P_TWO"), sp.Param(2));
    EXPECT_EQ(sp.ParamByName("nothing"), nullptr);
    EXPECT_EQ(log.Count("unknown field type \"ftGizmo\""), 1);
    EXPECT_EQ(log.Count("unknown direction \"ptSideways\""), 1);
    // The line has neither a direction nor a type, and each gap is logged by itself. The parameter
    // is still created, with both set to unknown.
    EXPECT_EQ(log.Count("p_five"), 2);

    TStoredProc none;
    PrepareStoredProc("sp_missing", none);
    EXPECT_EQ(none.ParamCount(), 0);
}

// As the order-saving routine does it: a procedure named like its section,
// prepared from the file, filled by name and run, every value bound.
TEST(StoredProc, InsertNewOrderRunsOnPostgreSql)
{
    testsupport::TestDatabase tdb;
    ASSERT_TRUE(tdb.Ok()) << tdb.Error().toStdString();
    ASSERT_TRUE(tdb.Exec("CREATE TABLE orders_saved (order_no text, account text, qty integer, price float8, "
                         "remark text, created timestamp, urgent boolean)"))
        << tdb.Error().toStdString();
    // The function returns the number of saved rows through p_count, an INOUT argument, so one
    // call checks values going in and a result coming back.
    ASSERT_TRUE(tdb.Exec("CREATE FUNCTION sp_insert_new_order(p_order_no text, p_account text, p_qty integer, "
                         "p_price float8, p_remark text, p_created timestamp, p_urgent boolean, "
                         "INOUT p_count integer) AS $$ BEGIN INSERT INTO orders_saved VALUES (p_order_no, p_account, "
                         "p_qty, p_price, p_remark, p_created, p_urgent); SELECT count(*) INTO p_count FROM "
                         "orders_saved; END $$ LANGUAGE plpgsql"))
        << tdb.Error().toStdString();

    IniWorld world;
    // The ninth entry, Result, is no argument of the function, which takes eight. It has to be
    // left out of the call, or PostgreSQL would find no function that matches.
    ASSERT_TRUE(world.WriteIni("STORPROC.INI",
                               "[sp_insert_new_order]\n1=p_order_no,ptInput,ftString\n2=p_account,ptInput,ftString\n"
                               "3=p_qty,ptInput,ftInteger\n4=p_price,ptInput,ftFloat\n5=p_remark,ptInput,ftMemo\n"
                               "6=p_created,ptInput,ftDateTime\n7=p_urgent,ptInput,ftBoolean\n"
                               "8=p_count,ptInputOutput,ftInteger\n9=Result,ptResult,ftInteger\n"));
    TStoredProc sp;
    sp.StoredProcName = "sp_insert_new_order";
    PrepareStoredProc("sp_insert_new_order", sp);
    ASSERT_EQ(sp.ParamCount(), 9);
    // The quote and the SQL after it must arrive in the table as plain text. That works only if
    // values are bound and not pasted into the statement.
    const QString remark = "x'); DROP TABLE orders_saved; --";
    const QDateTime created(QDate(2026, 12, 1), QTime(9, 30, 5));
    sp.ParamByName("p_order_no")->Value = "O'1;";
    sp.ParamByName("p_account")->Value = "A1";
    sp.ParamByName("p_qty")->Value = 1000;
    sp.ParamByName("p_price")->Value = 320.2;
    sp.ParamByName("p_remark")->Value = remark;
    sp.ParamByName("p_created")->Value = created;
    sp.ParamByName("p_urgent")->Value = true;
    QString error;
    ASSERT_TRUE(sp.ExecProc(tdb.Database(), &error)) << error.toStdString();
    // No value was put into p_count before the call, so the 1 was written back by ExecProc from
    // the function's answer.
    EXPECT_EQ(sp.ParamByName("p_count")->Value.toInt(), 1);

    QSqlQuery q(tdb.Database());
    ASSERT_TRUE(q.exec("SELECT order_no, account, qty, price, remark, created, urgent FROM orders_saved"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "O'1;");
    EXPECT_EQ(q.value(1).toString(), "A1");
    EXPECT_EQ(q.value(2).toInt(), 1000);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 320.2);
    EXPECT_EQ(q.value(4).toString(), remark);
    EXPECT_EQ(q.value(5).toDateTime(), created);
    EXPECT_TRUE(q.value(6).toBool());
    EXPECT_FALSE(q.next());

    // A procedure name is one quoted name, whatever it holds.
    TStoredProc odd;
    odd.StoredProcName = "sp_insert_new_order\"(); DROP TABLE orders_saved; --";
    testsupport::LogCapture log;
    EXPECT_FALSE(odd.ExecProc(tdb.Database(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(log.Count("Stored procedure"), 1);
    QSqlQuery still(tdb.Database());
    // The table still has its single row, so the text in the procedure name did not run as a
    // statement.
    EXPECT_TRUE(still.exec("SELECT count(*) FROM orders_saved") && still.next() && still.value(0).toInt() == 1);
}

// LibHandle and DLLExecute are globals, so every test has to leave them empty. FreeAllHandle
// unloads the libraries and clears the pointers but keeps the lengths of the lists, which is why
// they are cleared after it.
class PluginTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        FreeAllHandle();
        DLLExecute.clear();
        LibHandle.clear();
    }
    IniWorld world;
};

TEST_F(PluginTest, RoutinesOfTheProgramFolderLibraries)
{
    const QString elsewhere = QStringLiteral(RV7PACK_ELSEWHERE_PLUGIN);
    ASSERT_TRUE(QFileInfo::exists(elsewhere)) << "the other build of the library";
    // Every line gives one library entry, and every routine name one routine entry, found or not.
    // The line without a library counts as one routine, so the total is 4 + 1 + 2 + 1 = 8 and
    // positions can be worked out from the file alone.
    ASSERT_TRUE(world.Write("plugins.ini", "[Plugins]\n"
                                           "first=rv7pack_test_plugin.dll,rv7pack_plugin_add, rv7pack_plugin_place,"
                                           "rv7pack_plugin_answer,rv7pack_plugin_missing\n"
                                           "second=no library here\n"
                                           "third=rv7pack_absent.dll,f1,f2\n"
                                           "fourth=" + elsewhere.toUtf8() + ",rv7pack_plugin_place\n"));
    testsupport::LogCapture log;
    EXPECT_TRUE(DLLPlugin(world.File("plugins.ini"), "plugins"));
    ASSERT_EQ(LibHandle.size(), 4u);
    ASSERT_EQ(DLLExecute.size(), 8u);
    ASSERT_TRUE(LibHandle[0]);
    // The name in the file ends in .dll, but the library is loaded as lib plus the base name plus
    // .so.
    EXPECT_EQ(LibHandle[0]->FileName(), platform::PathJoin(platform::ProgramFolder(), "librv7pack_test_plugin.so"));
    EXPECT_FALSE(LibHandle[1]);
    EXPECT_FALSE(LibHandle[2]);
    EXPECT_TRUE(log.Contains("rv7pack_absent.dll"));
    ASSERT_TRUE(LibHandle[3]);
    EXPECT_EQ(LibHandle[3]->FileName(), LibHandle[0]->FileName()) << "only the program folder's file of that name";

    ASSERT_TRUE(DLLExecute[0] && DLLExecute[1] && DLLExecute[2]);
    // The list holds bare void pointers, so the caller must know the exact signature. A cast to a
    // wrong one would still compile.
    EXPECT_EQ(reinterpret_cast<int (*)(int, int)>(DLLExecute[0])(2, 3), 5);
    EXPECT_STREQ(reinterpret_cast<const char *(*)()>(DLLExecute[1])(), "program folder");
    EXPECT_EQ(reinterpret_cast<int (*)()>(DLLExecute[2])(), 42);
    EXPECT_EQ(DLLExecute[3], nullptr) << "a routine the library does not export";
    EXPECT_EQ(DLLExecute[4], nullptr) << "a line without a library takes one entry";
    EXPECT_EQ(DLLExecute[5], nullptr);
    EXPECT_EQ(DLLExecute[6], nullptr);
    ASSERT_TRUE(DLLExecute[7]);
    // The line gave the full path of another build. The answer shows that just its file name was
    // used and the copy in the program folder was loaded.
    EXPECT_STREQ(reinterpret_cast<const char *(*)()>(DLLExecute[7])(), "program folder");

    FreeAllHandle();
    // The entries stay, so positions remain valid, but each routine is null now and has to be
    // tested before a call.
    EXPECT_EQ(LibHandle.size(), 4u);
    EXPECT_EQ(DLLExecute.size(), 8u);
    EXPECT_FALSE(LibHandle[0]->IsLoaded());
    for (void *routine : DLLExecute)
        EXPECT_EQ(routine, nullptr);
}

TEST_F(PluginTest, EachCallListsItsOwnRoutines)
{
    ASSERT_TRUE(world.Write("plugins.ini", "[One]\na=rv7pack_test_plugin,rv7pack_plugin_answer\n"
                                           "[Two]\na=rv7pack_test_plugin,rv7pack_plugin_add,rv7pack_plugin_place\n"));
    EXPECT_TRUE(DLLPlugin(world.File("plugins.ini"), "One"));
    ASSERT_EQ(DLLExecute.size(), 1u);
    // The pointer is copied out because the next DLLPlugin call replaces the contents of
    // DLLExecute.
    auto answer = reinterpret_cast<int (*)()>(DLLExecute[0]);
    EXPECT_TRUE(DLLPlugin(world.File("plugins.ini"), "Two"));
    EXPECT_EQ(DLLExecute.size(), 2u);
    EXPECT_EQ(LibHandle.size(), 1u);
    EXPECT_EQ(answer(), 42) << "a routine of an earlier call stays callable";
    // A section or file that does not exist still counts as success. Both lists are emptied, so
    // nothing of the previous call is left in them.
    EXPECT_TRUE(DLLPlugin(world.File("plugins.ini"), "None"));
    EXPECT_TRUE(DLLExecute.empty());
    EXPECT_TRUE(LibHandle.empty());
    EXPECT_TRUE(DLLPlugin(world.File("absent.ini"), "One"));
    EXPECT_TRUE(DLLExecute.empty());
}
