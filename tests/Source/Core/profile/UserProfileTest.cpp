// The user profile against the test database server: the user's row,
// entitlements, order routes, the broker's currency settings, database
// errors; the server-filled profile; custom settings and sounds.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "platform/Locations.h"
#include "tests/Source/Core/profile/ProfileWorld.h"
#include "tests/support/LogCapture.h"
#include "tolvlib/TAttrObject.h"

#include <gtest/gtest.h>

namespace {

using profiletest::ProfileWorld;

// Starts each test with the broker's tables present but empty, so a test inserts just the rows it
// is about and an absent row is a plain empty result, not a query error.
class UserProfileDb : public ProfileWorld
{
protected:
    void SetUp() override
    {
        // The order matters: the base SetUp clears the database link, so the test link must be
        // installed after it, and the tables need the schema that UseTestDatabase opens.
        ProfileWorld::SetUp();
        UseTestDatabase();
        CreateBrokerTables();
    }
};

TEST_F(UserProfileDb, LoadsTheUserEntitlementsRoutesAndMembers)
{
    // The member text mixes surrounding blanks, an empty line and the user's own id. It has to
    // come out as trader1, trader2 and dealer1.
    Exec("INSERT INTO User_File VALUES ('dealer1', 'Dealer One', 1, 'DESK', "
         "E'trader1\\r\\n  trader2 \\r\\n\\r\\ndealer1', 'DUMMY1', true)");
    Exec("INSERT INTO User_File VALUES ('other', 'Other', 0, 'X', '', '', false)");
    // Eight rows leave three entitlements. Dropped are the blank id, the repeated HKEXTrade, the
    // row with 1 in the second column, the one with 0 in the third, and the other user's row. "
    // SHFETrade " is kept with its blanks trimmed.
    Exec("INSERT INTO AccountEntitle VALUES "
         "('dealer1', 0, 1, 'HKEXTrade'), ('dealer1', 0, 1, '   '), ('dealer1', 0, 1, ' SHFETrade '), "
         "('dealer1', 0, 1, 'HKEXView'), ('dealer1', 0, 1, 'HKEXTrade'), "
         "('dealer1', 1, 1, 'UserType1'), ('dealer1', 0, 0, 'Disabled'), ('other', 0, 1, 'OtherTrade')");
    Exec("INSERT INTO orsconfig VALUES ('HKEX'), ('SHFE')");

    TUserProfile *p = TUserProfile::Create("dealer1", "secret");
    // One entry means that the link was asked a single time, so all the queries of a login share
    // that connection.
    EXPECT_EQ(link->Aliases, QStringList{"tolvdata"});
    EXPECT_EQ(p->ProfileKind, "C");
    EXPECT_TRUE(p->Loaded);
    EXPECT_EQ(p->Password, "secret");
    EXPECT_EQ(p->FullName, "Dealer One");
    EXPECT_EQ(p->AdminUser, 1);
    EXPECT_EQ(p->UserGroup, "DESK");
    EXPECT_EQ(p->DummyAccount, "DUMMY1");
    EXPECT_TRUE(p->Active);

    // Blank ids are skipped and the rows after them still read; each id once.
    ASSERT_EQ(p->Entitlements->Count(), 3);
    EXPECT_EQ(p->Entitlements->GetByIndex(0)->Id, "HKEXTrade");
    EXPECT_EQ(p->Entitlements->GetByIndex(1)->Id, "SHFETrade");
    EXPECT_EQ(p->Entitlements->GetByIndex(2)->Id, "HKEXView");
    EXPECT_EQ(p->Entitlements->GetByIndex(0)->Data, nullptr);
    // An exchange is an entitlement id with its "Trade" ending cut off: HKEXTrade gives HKEX,
    // while HKEXView gives nothing.
    EXPECT_EQ(p->GetExchageTradeList(), (QStringList{"HKEX", "SHFE"}));

    EXPECT_EQ(p->OrderRoutes, (QStringList{"HKEX", "SHFE"}));

    const TCustomRecordTable &users = p->GetAccessableUser();
    // The user's own id is always accessible, and naming it in the member text as well does not
    // list it twice.
    ASSERT_EQ(users.Count(), 3);
    EXPECT_EQ(users.GetByIndex(0)->Id, "trader1");
    EXPECT_EQ(users.GetByIndex(1)->Id, "trader2");
    EXPECT_EQ(users.GetByIndex(2)->Id, "dealer1");
    EXPECT_TRUE(p->isAccessableUser("trader2"));
    // User ids compare with their case, unlike section and setting names.
    EXPECT_FALSE(p->isAccessableUser("TRADER2"));

    // A database profile decides by the user id, the first argument. The account is ignored, even
    // when it equals the login id as in the next line.
    EXPECT_TRUE(p->isMine("dealer1", "anything"));
    EXPECT_FALSE(p->isMine("trader1", "dealer1"));

    EXPECT_EQ(TUserProfileList::GetInstance()->GetUserProfile("dealer1"), p);
    ASSERT_NE(p->ConfigFile, nullptr);
}

TEST_F(UserProfileDb, AMissingUserRowLeavesTheProfileEmpty)
{
    testsupport::LogCapture log;
    TUserProfile p("nobody", "");
    // A query that returns no row is not a failure: nothing is logged and the name stays empty.
    // After a failed query the name falls back to the user id instead.
    EXPECT_FALSE(p.Loaded);
    EXPECT_TRUE(p.FullName.isEmpty());
    EXPECT_TRUE(p.UserGroup.isEmpty());
    EXPECT_EQ(p.Entitlements->Count(), 0);
    // The one accessible user is the login id itself.
    EXPECT_EQ(p.GetAccessableUser().Count(), 1);
    EXPECT_TRUE(log.Matching("failed").isEmpty()) << log.Lines().join('\n').toStdString();
}

TEST_F(UserProfileDb, OutsideTextNeverChangesTheQuery)
{
    Exec("INSERT INTO User_File VALUES ('dealer1', 'Dealer One', 0, '', '', '', true)");
    Exec("INSERT INTO AccountEntitle VALUES ('dealer1', 0, 1, 'HKEXTrade')");
    // Pasted into the query text, this id would close the quoted value and add a condition that is
    // true for dealer1's row. Bound as a value it matches no user, so nothing loads.
    TUserProfile p("x' OR '1'='1", "");
    EXPECT_FALSE(p.Loaded);
    EXPECT_EQ(p.Entitlements->Count(), 0);
}

TEST_F(UserProfileDb, BaseCurrencyAndCurrencyLists)
{
    // The rows go into the insert statement as they are; the other members are the settings
    // expected afterwards.
    struct Case {
        const char *rows;
        const char *base;
        QStringList multi;
        bool isMulti;
        QStringList alone;
    };
    // In the third case "HKD,USD,CNY" is split at the commas and, not being empty, switches
    // IsMultiCurrency on. UnConvertCur fills the separate list of currencies that stand alone.
    const Case cases[] = {
        {"('TOLVBaseCurrency', 'USD', 'ORD')", "USD", {}, false, {}},
        // An empty base currency is the broker's home currency.
        {"('TOLVBaseCurrency', '', 'ORD')", "HKD", {}, false, {}},
        {"('TOLVBaseCurrency', 'CNY', 'ORD'), ('TradeAbleCur', 'HKD,USD,CNY', 'ORD'), ('UnConvertCur', 'JPY', 'ORD')",
         "CNY", {"HKD", "USD", "CNY"}, true, {"JPY"}},
        // Rows for other systems are not the client's.
        {"('TOLVBaseCurrency', 'EUR', 'RISK'), ('TradeAbleCur', 'HKD,USD', 'RISK')", "unchanged", {}, false, {}},
    };
    // The settings live in the process-wide configuration manager, not in the profile, so the loop
    // puts them back before each case.
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    for (const Case &c : cases) {
        Exec("DELETE FROM RiskMan_file");
        Exec(QStringLiteral("INSERT INTO RiskMan_file VALUES %1").arg(c.rows));
        // A marker no row contains. It tells "no row found", which leaves the marker, from "row
        // with an empty value", which gives HKD.
        config->BaseCurrency = "unchanged";
        config->SetMultiCurrencyList(QString());
        config->SetAloneCurrencyList(QString());
        // Constructing the profile is what reads the broker's rows; the object itself is not
        // looked at.
        TUserProfile p("dealer1", "");
        EXPECT_EQ(config->BaseCurrency.toStdString(), c.base) << c.rows;
        EXPECT_EQ(config->MultiCurrencyList, c.multi) << c.rows;
        EXPECT_EQ(config->IsMultiCurrency, c.isMulti) << c.rows;
        EXPECT_EQ(config->AloneCurrencyList, c.alone) << c.rows;
    }
}

TEST_F(ProfileWorld, DatabaseErrorsAreLoggedAndTheProfileGoesOn)
{
    // A schema without the broker's tables: every query fails.
    UseTestDatabase();
    testsupport::LogCapture log;
    TUserProfile p("dealer1", "pw");
    EXPECT_FALSE(p.Loaded);
    EXPECT_EQ(p.FullName, "dealer1");
    // The four queries fail one by one and log one line apiece, which shows that an early failure
    // does not stop the later ones.
    EXPECT_EQ(log.Count("Query user_file[dealer1] failed: "), 1) << log.Lines().join('\n').toStdString();
    EXPECT_EQ(log.Count("Query AccountEntitle[dealer1] failed: "), 1);
    EXPECT_EQ(log.Count("Query orsconfig[dealer1] failed: "), 1);
    EXPECT_EQ(log.Count("Query RiskMan_file failed"), 1);
    // The password is passed to the constructor and must not reach the log in any of the error
    // texts.
    EXPECT_FALSE(log.Lines().join('\n').contains("pw"));
    EXPECT_EQ(p.GetAccessableUser().Count(), 1);
    EXPECT_TRUE(p.isMine("dealer1", ""));
}

namespace {
// A Qt message handler is a plain function pointer and cannot carry captured state, so the texts
// go into a list at namespace scope.
QStringList g_qtWarnings;
void KeepQtWarning(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_qtWarnings << text;
}
} // namespace

// No query is even prepared without an open database: the profile says so
// once and goes on with the user id as its name.
TEST_F(ProfileWorld, WithoutADatabaseNoQueryRuns)
{
    testsupport::LogCapture log;
    // The list outlives a single test run, so old texts are dropped first.
    g_qtWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepQtWarning);
    TUserProfile p("dealer1", "");
    // The handler is process-wide. It is put back right after the constructor, before a failing
    // check can leave the test.
    qInstallMessageHandler(previous);
    // One line here, against four when the connection is open and the tables are absent: the
    // missing connection is noticed once, ahead of the queries.
    EXPECT_EQ(log.Matching("failed").size(), 1) << log.Lines().join('\n').toStdString();
    EXPECT_EQ(log.Count("Query user_file[dealer1] failed: no open database"), 1);
    EXPECT_TRUE(g_qtWarnings.filter("database not open").isEmpty()) << g_qtWarnings.join('\n').toStdString();
    EXPECT_EQ(p.FullName, "dealer1");
    EXPECT_FALSE(p.Loaded);
}

TEST_F(ProfileWorld, GetInstanceNeverHandsOutANullProfile)
{
    testsupport::LogCapture log;
    TUserProfile *p = TUserProfile::GetInstance();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(log.Contains("No CustomLogin defined. Application quited"));
    // Two empty texts must not count as a match while nobody is logged in.
    EXPECT_FALSE(p->isMine("", ""));
    EXPECT_FALSE(p->isMine("dealer1", "A1"));
    EXPECT_EQ(p->Entitlements->Count(), 0);
    EXPECT_TRUE(p->GetExchageTradeList().isEmpty());
    // Asking for the instance hands out an empty profile but does not install it, so IsInstalled
    // still tells whether a login took place.
    EXPECT_FALSE(TUserProfile::IsInstalled());

    TiUserProfile *login = TiUserProfile::Create("A1", "");
    TUserProfile::setInstance(login);
    EXPECT_EQ(TUserProfile::GetInstance(), login);
}

TEST_F(ProfileWorld, ServerFilledProfile)
{
    auto session = std::make_unique<TCustomRecordTable>();
    // Rights that begin with "Trade" (the demo's) name no exchange.
    for (const char *right : {"HKEXTrade", "TradeSummary", "Trade.Rpt"})
        session->Add(right, std::make_unique<TCustomRecord>(right));
    TCustomRecordTable *source = session.get();
    // The source captures the variable by reference, so setting it to null further down changes
    // what later calls return.
    TiUserProfile::SetSessionEntitlementSource([&source] { return source; });
    TiUserProfile *p = TiUserProfile::Create("A1", "pw");
    EXPECT_EQ(p->ProfileKind, "I");
    // Entitlements taken from the session do not make the profile loaded.
    EXPECT_FALSE(p->Loaded);
    // The profile keeps its own copy: the session model (and its table) may
    // go with a second login window while the profile lives on.
    EXPECT_NE(p->Entitlements, source);
    // Cleared before the table is freed, so that the source cannot hand out a dangling pointer in
    // between.
    source = nullptr;
    session.reset();
    ASSERT_EQ(p->Entitlements->Count(), 3);
    EXPECT_EQ(p->Entitlements->GetByIndex(0)->Id, "HKEXTrade");
    EXPECT_EQ(p->GetExchageTradeList(), QStringList{"HKEX"});
    ASSERT_EQ(p->GetAccessableUser().Count(), 1);
    EXPECT_EQ(p->GetAccessableUser().GetByIndex(0)->Id, "A1");
    EXPECT_TRUE(p->OrderRoutes.isEmpty());

    p->setDummyAccount("D1");
    // An empty dummy account is ignored and D1 stays.
    p->setDummyAccount("");
    EXPECT_EQ(p->DummyAccount, "D1");
    p->SetMemberList("U2\r\nU3");
    EXPECT_EQ(p->Member, "U2\r\nU3");
    // The login id A1 plus U2 and U3 make three, although Member holds just the two it was given.
    EXPECT_EQ(p->GetAccessableUser().Count(), 3);

    // Without a session table the profile has its own, empty one.
    TiUserProfile::SetSessionEntitlementSource([]() -> TCustomRecordTable * { return nullptr; });
    TiUserProfile other("A2", "");
    ASSERT_NE(other.Entitlements, nullptr);
    EXPECT_EQ(other.Entitlements->Count(), 0);
}

// The profile fields the trading server's replies fill, from recorded
// lines: the i-Mode account-detail reply and member statistics records.
TEST_F(ProfileWorld, FieldsFromRecordedReplies)
{
    TiUserProfile *p = TiUserProfile::Create("A1", "");
    // An old value, to show that tag 210 replaces it.
    p->UserRefValue = "stale";

    TAttrObject detail;
    detail.processCommand("image|A1|457|GetMoreAcctInfo|10|A1|13|A1|201|CHAN TAI MAN|11|1|205| A1 |209|BR01 |"
                          "210|U210|206|3|");
    p->SetAcctDetailTexts(detail);
    EXPECT_EQ(p->SelfAccount, "A1");
    // Tag 209 arrives as "BR01 " and is stored without the trailing blank.
    EXPECT_EQ(p->BranchUserRefValue, "BR01");
    EXPECT_EQ(p->UserRefValue, "U210");

    struct Case {
        const char *line;
        qint32 total, fresh, cancelled;
    };
    // The cases build on each other, since they go to the same profile. The second line carries
    // 3331 alone, so 120 and 2 remain from the first. In the third, "lots" and the empty text give
    // 0, while the absent 3331 leaves 9.
    const Case cases[] = {
        {"image|STATISTIC_M1|0|M1|3330|120|3331|7|3332|2|", 120, 7, 2},
        {"image|STATISTIC_M1|0|M1|3331|9|", 120, 9, 2},         // absent tags keep their values
        {"image|STATISTIC_M1|0|M1|3330|lots|3332||", 0, 9, 0},  // not a number: 0
    };
    for (const Case &c : cases) {
        // A new record per line, so that a tag missing from the line is truly absent and not left
        // over from the line before.
        TAttrObject record;
        record.processCommand(c.line);
        p->SetMemberStatistic(record);
        EXPECT_EQ(p->TotalClients, c.total) << c.line;
        EXPECT_EQ(p->NewClients, c.fresh) << c.line;
        EXPECT_EQ(p->CancelledClients, c.cancelled) << c.line;
    }
}

TEST_F(ProfileWorld, IsMineByWorkMode)
{
    // The mode decides which argument is compared with the login id: the user in cmAEMode, the
    // account in cmIMode and cmDBMode.
    struct Case {
        int mode;
        const char *user;
        const char *account;
        bool mine;
    };
    // The login id is A1.
    const Case cases[] = {
        {cmIMode, "someone", "A1", true}, {cmIMode, "A1", "B2", false},
        {cmAEMode, "A1", "B2", true},     {cmAEMode, "someone", "A1", false},
        {cmDBMode, "someone", "A1", true},
    };
    // One profile serves all the modes, which works because isMine asks for the mode at each call
    // and does not keep the one from construction.
    TiUserProfile p("A1", "");
    for (const Case &c : cases) {
        SetRv7ConnectionModeSource([mode = c.mode] { return mode; });
        EXPECT_EQ(p.isMine(c.user, c.account), c.mine) << c.mode << " " << c.user << " " << c.account;
    }
}

TEST_F(ProfileWorld, AccessibleUsers)
{
    TiUserProfile p("A1", "");
    // The login id is accessible from the start, so adding it changes neither the list nor Member.
    p.AddAccessableUser("A1");
    EXPECT_TRUE(p.Member.isEmpty());
    EXPECT_EQ(p.GetAccessableUser().Count(), 1);
    p.AddAccessableUser("U2");
    EXPECT_EQ(p.Member, "U2");
    p.AddAccessableUser("U3");
    EXPECT_EQ(p.Member, "U2\r\nU3");
    // A repeated id is dropped before it reaches the text, which keeps Member and the list in
    // step.
    p.AddAccessableUser("U2");
    EXPECT_EQ(p.Member, "U2\r\nU3");
    EXPECT_EQ(p.GetAccessableUser().Count(), 3);
}

// Adds a custom settings file with two sound profiles and an unrelated section to the profile
// world, and clears the chosen sound profile around each test.
class CustomSounds : public ProfileWorld
{
protected:
    void SetUp() override
    {
        ProfileWorld::SetUp();
        configtest::Write(ProfileFile(), "[DefaultSound]\nOrder=ding.wav\nFill=fill.wav\n"
                                         "[Loud]\nOrder=loud.wav\n[Columns]\nWidth=80\n");
        // The preference sits in the process-wide configuration manager. Empty means that
        // "DefaultSound" is the current profile.
        Preference()->SetValues("sound", QString());
    }
    void TearDown() override
    {
        // Cleared again so that a profile chosen here does not reach a later test.
        Preference()->SetValues("sound", QString());
        ProfileWorld::TearDown();
    }
    static TKeyStringList *Preference() { return TUserConfigMgr::GetInstance()->GetSections("Preference"); }
    QString Here(const QString &name) const { return cwd + "/" + name; }
};

TEST_F(CustomSounds, CurrentProfileFallsBackToTheDefaultSounds)
{
    // The files have to exist, because a sound resolves to the current folder only when it is
    // found there.
    for (const char *file : {"ding.wav", "loud.wav", "fill.wav"})
        configtest::Write(Here(file), "RIFF");
    TiUserProfile p("A1", "");
    EXPECT_EQ(TUserProfile::getCurrentSoundProfile(), "DefaultSound");
    EXPECT_EQ(p.getCustomSound("Order"), Here("ding.wav"));

    Preference()->SetValues("sound", "Loud");
    EXPECT_EQ(TUserProfile::getCurrentSoundProfile(), "Loud");
    EXPECT_EQ(p.getCustomSound("Order"), Here("loud.wav"));
    // Loud has no Fill entry, so getCustomSound goes on to DefaultSound. getSound, in the next
    // line, looks in the named profile alone.
    EXPECT_EQ(p.getCustomSound("Fill"), Here("fill.wav"));
    EXPECT_EQ(p.getSound("Fill", "Loud"), "") << "a profile without the event names no file, not the folder";
    // A sound file that is not in the current folder is the program's.
    QFile::remove(Here("loud.wav"));
    EXPECT_EQ(p.getCustomSound("Order"), platform::ProgramFolder() + "/loud.wav");
}

TEST_F(CustomSounds, SettingsAreReadOncePerSection)
{
    TiUserProfile p("A1", "");
    // Section and setting names are matched without regard to case.
    EXPECT_EQ(p.getSetting("columns", "WIDTH"), "80");
    EXPECT_EQ(p.SectionNames, (QStringList{"DefaultSound", "Loud", "Columns"}));
    configtest::Write(ProfileFile(), "[Columns]\nWidth=120\n");
    // The first read of a section is kept, so the rewritten file still gives 80.
    EXPECT_EQ(p.getSetting("columns", "Width"), "80");
    // LoadCustomSetting goes back to the file, returns the section's lines and refreshes
    // SectionNames, which now holds the one section left.
    EXPECT_EQ(p.LoadCustomSetting("Columns"), QStringList{"Width=120"});
    EXPECT_EQ(p.SectionNames, QStringList{"Columns"});
}

TEST_F(CustomSounds, ASettingWithoutAFileNameIsNoSound)
{
    // Three ways to name no file: an empty value, a single blank, and two blanks in the chosen
    // profile while the default one does have a file.
    configtest::Write(ProfileFile(), "[DefaultSound]\nOrder=\nFill= \nAlert=ding.wav\n[Quiet]\nAlert=  \n");
    Preference()->SetValues("sound", "Quiet");
    TiUserProfile p("A1", "");
    EXPECT_EQ(p.getCustomSound("Order"), "");
    EXPECT_EQ(p.getCustomSound("Fill"), "");
    EXPECT_EQ(p.getCustomSound("Missing"), "");
    // A blank one is no name: the default profile's file.
    EXPECT_EQ(p.getCustomSound("Alert"), platform::ProgramFolder() + "/ding.wav");
    // Asked for directly, Quiet gives nothing, because the step to the default profile belongs to
    // getCustomSound.
    EXPECT_EQ(p.getSound("Alert", "Quiet"), "");
    EXPECT_FALSE(TUserProfile::NamesSoundFile(""));
    EXPECT_FALSE(TUserProfile::NamesSoundFile(" \t"));
    EXPECT_TRUE(TUserProfile::NamesSoundFile("ding.wav"));
}

TEST_F(CustomSounds, WithoutTheFileThereAreNoSounds)
{
    QFile::remove(ProfileFile());
    TiUserProfile p("A1", "");
    EXPECT_EQ(p.getCustomSound("Order"), "");
    // A file that is missing from the current folder is looked for in the program's folder.
    EXPECT_EQ(TUserProfile::GetProfilePath("tolvProfile.ini"), platform::ProgramFolder() + "/tolvProfile.ini");
}

} // namespace
