// The application profile: work mode and switches as the deployment sets
// them, and the log file names it derives.
#include "tests/Source/Core/config/ConfigFolders.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "tolvlib/tolvLog.h"

using configtest::Write;

namespace {

// Builds profiles from settings text, one configuration file per call.
class ApplicationProfile : public configtest::ConfigFolders
{
protected:
    // The settings must be on disk before the configuration is made. The configuration is kept in
    // the fixture so that it outlives the profile handed to the test.
    std::unique_ptr<TRv7ApplicationProfile> Profile(const QByteArray &clientApp)
    {
        Write(MainFile(), "[CLIENT APP]\r\n" + clientApp);
        cfg = Make();
        return std::make_unique<TRv7ApplicationProfile>("TOLVClient", *cfg, "CLIENT APP");
    }
    std::unique_ptr<TUserConfigMgr> cfg;
};

TEST_F(ApplicationProfile, WorkModeAndSwitchesFollowTheFirstCharacter)
{
    struct Case {
        const char *settings;
        short mode;
        bool receiveOrdReq, customView, keepGTC, calAvg, orderUserByAcct;
    } cases[] = {
        {"", TRv7ApplicationProfile::DBMode, false, false, true, true, false},
        {"ConnectionMode=AE\r\n", TRv7ApplicationProfile::AEMode, false, false, true, true, false},
        {"ConnectionMode=db\r\nReceiveOrdReq=Y\r\n", TRv7ApplicationProfile::DBMode, true, false, true, true, false},
        {"ConnectionMode=Internet\r\nReceiveOrdReq=Yes\r\n", TRv7ApplicationProfile::IMode, false, false, true, true,
         false},
        {"ConnectionMode=a\r\nCustomView=qtx\r\n", TRv7ApplicationProfile::AEMode, false, true, true, true, false},
        {"CustomView=QTX2\r\nKeepGTCOriginalPrice=No\r\nCalAvgPriceByUI=n\r\n", TRv7ApplicationProfile::DBMode, false,
         false, false, false, false},
        {"KeepGTCOriginalPrice=Yes\r\nCalAvgPriceByUI=\r\nOrderUserByAcct=yes\r\n", TRv7ApplicationProfile::DBMode,
         false, false, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.settings);
        const auto p = Profile(c.settings);
        EXPECT_EQ(p->ConnectionMode, c.mode);
        EXPECT_EQ(p->ReceiveOrdReq, c.receiveOrdReq);
        EXPECT_EQ(p->CustomView, c.customView);
        // This switch and the next are globals set by building a profile, so each case must also
        // bring them back to true where that is expected.
        EXPECT_EQ(KeepGTCOriginalPrice, c.keepGTC);
        EXPECT_EQ(CalAvgPriceByUI, c.calAvg);
        EXPECT_EQ(p->OrderUserByAcct, c.orderUserByAcct);
        EXPECT_TRUE(p->LogFileName().isEmpty()) << "no logfile, no log";
    }
}

TEST_F(ApplicationProfile, YesSwitchesListsAndValues)
{
    // Covers y, Y and yes as on, and N and an empty value as off; the blanks around the list value
    // are trimmed.
    const auto p = Profile("MaskAddress=y\r\nEnableWorkLotCheck=Y\r\nAppendWorkOrderMacIP=N\r\n"
                           "OrderTypeOnSubmission=yes\r\nNetEquityMargin=\r\nInstanceLogin=Yes\r\n"
                           "SummaryIDList=  S1,S2  \r\nOther=v\r\n");
    EXPECT_TRUE(p->MaskAddress);
    EXPECT_TRUE(p->EnableWorkLotCheck);
    EXPECT_FALSE(p->AppendWorkOrderMacIP);
    EXPECT_TRUE(p->OrderTypeOnSubmission);
    EXPECT_FALSE(p->NetEquityMargin);
    EXPECT_TRUE(p->InstanceLogin);
    EXPECT_EQ(p->SummaryIDList, "S1,S2");
    EXPECT_EQ(p->InstanceId, "TOLVClient");
    EXPECT_EQ(p->getValue("CLIENT APP", "Other"), "v");
    // The same value comes back under another section name, so the section argument does not
    // narrow the lookup here.
    EXPECT_EQ(p->getValue("Preference", "Other"), "v");
    EXPECT_FALSE(p->OldSettingsMode);
    EXPECT_EQ(p->InstanceMode, 0);

    struct Login {
        int type;
        bool master, sub;
    } logins[] = {{10, true, false}, {9, true, false}, {1, false, true}, {0, false, false}};
    for (const Login &l : logins) {
        // The type is set after construction, so both answers have to be worked out when asked: 9
        // and 10 are master logins, 1 is a sub-account, 0 is neither.
        p->LoginType = l.type;
        EXPECT_EQ(p->GetIsMasterLogin(), l.master) << l.type;
        EXPECT_EQ(p->GetIsSubAcctLogin(), l.sub) << l.type;
    }
}

TEST_F(ApplicationProfile, TheFirstNonEmptyInstanceIdWins)
{
    // An empty id does not take the place; the next one does, and Other comes too late.
    TRv7ApplicationProfile::SetInstanceId("");
    TRv7ApplicationProfile::SetInstanceId("TOLVClient");
    TRv7ApplicationProfile::SetInstanceId("Other");
    // The id is static and the first one stays for the whole process, so the test uses the same id
    // as the profiles built above.
    EXPECT_EQ(TRv7ApplicationProfile::PendingInstanceId(), "TOLVClient");
    TRv7ApplicationProfile::SetDefaultSection("CLIENT APP");
    EXPECT_EQ(TRv7ApplicationProfile::DefaultSection(), "CLIENT APP");
}

TEST(ApplicationProfileLogName, DatedAndWeekdayNames)
{
    const QDate wednesday(2026, 12, 9);
    // With date marks the parts are filled in and the separators between them dropped, so
    // %yyyy%-%mm% gives 202612. Without marks the weekday is added before .txt or .log, and text
    // after that extension is lost: day.log.old becomes day_6.log. The extension match is
    // case-sensitive, hence LOG.TXT_3.log.
    struct Case {
        const char *value;
        QDate date;
        const char *name;
    } cases[] = {
        {"trade%YYYY%MM%DD.txt", wednesday, "trade20261209.txt"},
        {"trade%yyyy%-%mm%.txt", wednesday, "trade202612.txt"},
        {"  trade%DD%.log  ", wednesday, "trade09"},
        {"x%YYYY%MM", QDate(2027, 1, 3), "x202701"},
        {"client", wednesday, "client_3.log"},
        {"client.log", wednesday, "client_3.log"},
        {"LOG.TXT", wednesday, "LOG.TXT_3.log"},
        {"day.txt", QDate(2026, 12, 13), "day_0.txt"},
        {"day.log.old", QDate(2026, 12, 12), "day_6.log"},
        {"", wednesday, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TRv7ApplicationProfile::GenerateLogfileName(c.value, c.date), c.name) << c.value;
    // The mapped part is appended to the text passed in; a word that is no date mark leaves that
    // text unchanged.
    EXPECT_EQ(TRv7ApplicationProfile::MapDate("mm", "p", wednesday), "p12");
    EXPECT_EQ(TRv7ApplicationProfile::MapDate("log", "p", wednesday), "p");
}

TEST_F(ApplicationProfile, TheLogGoesIntoTheUsersLogFolder)
{
    // The log is process-wide, so one left open earlier would make the check that this profile
    // opened it meaningless.
    tolvLogClose();
    // Only the file names of these paths are used; drive and folders give way to the user's own
    // log folder.
    const auto p = Profile("logfile=C:\\logs\\trade%YYYY%-%MM%.txt\r\ndumpfile=D:\\x\\dump.txt\r\n");
    const QDate today = QDate::currentDate();
    const QString folder = cfg->GetUserDocumentPath() + "/logfile/";
    EXPECT_EQ(p->LogFileName(), folder + "trade" + today.toString("yyyyMM") + ".txt");
    EXPECT_EQ(p->DumpFileName(), folder + "dump.txt");
    // Building the profile was enough to open the log and create its file.
    EXPECT_TRUE(tolvLogIsOpen());
    EXPECT_TRUE(QFileInfo::exists(p->LogFileName()));
    // Closes the log again so that later tests do not start with it open.
    tolvLogClose();
}

} // namespace
