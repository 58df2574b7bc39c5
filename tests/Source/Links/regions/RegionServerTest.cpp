// Regions and servers: filling the boxes (with and without the language
// library, and without a region list), the first-start choice of the
// fastest server, and StoreLoginConfig over sample configuration files.
#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Links/ICMPThread.h"
#include "Source/Links/TRegionServerSelection.h"
#include "Source/Links/Tping.h"
#include "platform/OutsideLibrary.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using testsupport::WaitUntil;

namespace {

// Checks how a region and server choice is filled from the main configuration file, changed by
// hand or by ping results, and copied into the configuration singleton. A test writes tolv.ini,
// calls FillRegionServer so that the selection takes it in, changes the choice, and then reads the
// selection's indexes or the section names StoreLoginConfig left in TUserConfigMgr. Configuration,
// profile, connection mode and echo factory are shared by the whole process, so the fixture sets a
// known start and puts them back. The environment registered here supplies the [CLIENT APP] and
// [MarketMon] addresses that servers without their own fall back to.
const auto *g_world = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=1\nPlotvaneUrl=http://app/plot\nReportURL=http://app/report\n"
                               "ABCSignURL=http://app/sign\n"
                               "[MarketMon]\nBrokerURL=http://mm/broker\nBrokerURL_ZHH=http://mm/broker_zhh\n"
                               "BODDataURL=http://mm/bod\n"));

// A region file: HK with three servers, SG with one, and a region that
// lists none.
const char kRegions[] = "[Zonedex]\n"
                        "HK=HK1, HK2 ,HK3\n"
                        "SG=SG1\n"
                        "Empty=\n"
                        "[HK1]\nNetworkTestIP=127.0.0.1\nTestTimeout=1500\nTestTimes=3\nTOLV_SSM=SSM_HK1\n"
                        "TOLV_SVR=DDS_HK1\nTOLV_SVRPRC=PRC_HK1\nTOLV_ITS=ITS_HK1\nTOLV_ORD=ORD_HK1\n"
                        "TOLV_SVROD2=OD2_HK1\nTOLV_SPANENG=SIM_HK1\nTOLV_RISKMAN=RISK_HK1\n"
                        "TOLV_SVRSECURITY=SEC_HK1\nTOLV_UPDATE=UPD_HK1\nPlotvaneUrl= http://hk1/plot \n"
                        "BrokerURL=http://hk1/broker\nBODDataURL=http://hk1/bod\nReportURL=http://hk1/report\n"
                        "ABCCashInOutURL=http://hk1/cash\nABCSignURL=http://hk1/sign\nABCUnSignURL=http://hk1/unsign\n"
                        "[HK2]\nNetworkTestIP=127.0.0.1\nTestTimes=two\nTOLV_SSM=SSM_HK2\nTOLV_SVR=DDS_HK2\n"
                        "[HK3]\nTOLV_SVR=DDS_HK3\n"
                        "[SG1]\nNetworkTestIP= 127.0.0.1 \nTestTimes=0\n"
                        "[SSM_HK1]\nhost=127.0.0.1\nport=7101\n";

// Truncation leaves no section of the previous content behind, so the file holds just what the
// test passes in. The local QFile closes, and so flushes, when the function returns; a reader that
// opens the file afterwards sees all of it.
void WriteMainFile(const QByteArray &content)
{
    QFile ini(QStringLiteral("tolv.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(content);
}

TUserConfigMgr *Config() { return TUserConfigMgr::GetInstance(); }

// Remembered choices, work mode and language for one test, put back after.
class Regions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteMainFile(kRegions);
        // Made first, as at start-up: it installs the process's work mode,
        // which the tests then replace.
        TRv7ApplicationProfile::GetInstance();
        // With the region list written above, this mode leaves the network test visible. Tests
        // about other modes install their own source over it.
        SetRv7ConnectionModeSource([] { return cmIMode; });
        Remember(QString(), QString());
    }
    void TearDown() override
    {
        SetRv7ConnectionModeSource({});
        Remember(QString(), QString());
        // StoreLoginConfig chooses the broker address by this value; a 2 or 3 left behind would
        // send a later test to the _ZHH or _CHS keys.
        Config()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("Language"), QString());
        // Only the deployment sets the library: the test puts it in memory.
        Config()->GetSections(QStringLiteral("Preference"))->SetValues(QStringLiteral("ZonedexResource"), QString());
        // Ping threads can outlive the selection that started them, so they are waited for before
        // the echo factory is cleared. The last wait lets the count of living threads fall to
        // zero, which keeps one test's pings out of the next.
        ICMPThread::WaitForAll(30000);
        Tping::SetEchoFactory({});
        WaitUntil([] { return ICMPThread::Alive() == 0; });
    }
    static void Remember(const QString &region, const QString &server)
    {
        Config()->StoreIniValue(QStringLiteral("LoginSetting"), QStringLiteral("Region"), region);
        Config()->StoreIniValue(QStringLiteral("LoginSetting"), QStringLiteral("Server"), server);
    }
    static void UseLibrary(TRegionServerSelection &s)
    {
        // The folder is a Windows one that does not exist here, so the load can succeed only if
        // the folder part is dropped and the bare library name is looked up. The value has to be
        // set before InitRegionLanguageModule, which acts on it.
        Config()->GetSections(QStringLiteral("Preference"))
            ->SetValues(QStringLiteral("ZonedexResource"), QStringLiteral("C:\\Program Files\\elsewhere\\test_zonedex.dll"));
        s.InitRegionLanguageModule();
        ASSERT_TRUE(s.HasLanguageLibrary());
    }
};

} // namespace

TEST_F(Regions, BoxesListTheRememberedChoice)
{
    Remember(QStringLiteral("HK"), QStringLiteral("HK2"));
    TRegionServerSelection s;
    int changes = 0;
    QObject::connect(&s, &TRegionServerSelection::BoxesChanged, [&] { ++changes; });
    s.InitRegionLanguageModule();
    EXPECT_FALSE(s.HasLanguageLibrary());
    s.FillRegionServer();
    EXPECT_FALSE(s.OldSettingsMode());
    EXPECT_TRUE(s.NetworkTestVisible);
    EXPECT_EQ(s.RegionNames, QStringList({"HK", "SG", "Empty"}));
    EXPECT_EQ(s.RegionBox.Items, s.RegionNames);
    EXPECT_EQ(s.RegionIndex, 0);
    // The blanks around HK2 in the file are trimmed, so the remembered "HK2" matches at position
    // 1.
    EXPECT_EQ(s.ServerBox.Items, QStringList({"HK1", "HK2", "HK3"}));
    EXPECT_EQ(s.ServerIndex, 1);
    EXPECT_EQ(s.ServerBox.ItemIndex, 1);
    EXPECT_GE(changes, 1);

    // A region change lists its servers and picks one at random.
    s.cbRegionChange(1);
    EXPECT_EQ(s.ServerBox.Items, QStringList({"SG1"}));
    EXPECT_EQ(s.ServerIndex, 0);
    s.cbRegionChange(2);
    // A region without servers has no valid position: the index becomes -1, not 0, and users of
    // ServerIndex must allow for that.
    EXPECT_TRUE(s.ServerBox.Items.isEmpty());
    EXPECT_EQ(s.ServerIndex, -1);

    // By displayed texts: region and server; an unknown server keeps the
    // random one.
    s.serverChange(QStringLiteral("HK"), QStringLiteral("HK3"));
    EXPECT_EQ(s.RegionIndex, 0);
    EXPECT_EQ(s.ServerIndex, 2);
    // HK1 is the first server of HK, the region chosen just before, so 0 is expected although the
    // region text matches nothing.
    s.serverChange(QStringLiteral("Nowhere"), QStringLiteral("HK1"));
    EXPECT_EQ(s.ServerIndex, 0);
}

TEST_F(Regions, AnUnknownRememberedRegionFallsBackToTheFirst)
{
    Remember(QStringLiteral("Mars"), QStringLiteral("M1"));
    TRegionServerSelection s;
    s.FillRegionServer();
    EXPECT_EQ(s.RegionIndex, 0);
    // M1 is unknown as well, and the result is the first server, exactly 0, not a random one.
    EXPECT_EQ(s.ServerIndex, 0);

    // Without a remembered server any of the region's servers may be chosen.
    Remember(QStringLiteral("HK"), QString());
    s.FillRegionServer();
    EXPECT_GE(s.ServerIndex, 0);
    EXPECT_LT(s.ServerIndex, 3);
    for (int i = 0; i < 50; ++i) {
        const int r = TRegionServerSelection::getRandomIndex(3);
        EXPECT_TRUE(r >= 0 && r < 3);
    }
    // A count of zero or less leaves nothing to pick from and still gives 0, so the result alone
    // does not tell a caller that the list was empty.
    EXPECT_EQ(TRegionServerSelection::getRandomIndex(0), 0);
    EXPECT_EQ(TRegionServerSelection::getRandomIndex(-2), 0);
}

TEST_F(Regions, DisplayNamesFromTheLanguageLibrary)
{
    Remember(QStringLiteral("HK"), QStringLiteral("HK1"));
    TRegionServerSelection s;
    UseLibrary(s);
    s.FillRegionServer();
    // Names the library does not know are shown as they are.
    EXPECT_EQ(s.RegionBox.Items, QStringList({"Hong Kong", "SG", "Empty"}));
    EXPECT_EQ(s.ServerBox.Items, QStringList({"Hong Kong One", "Hong Kong Two", "HK3"}));

    // Language 2 becomes locale 3076, 3 becomes 2052 and 1 becomes 2057. The test library answers
    // in Chinese for the first two, and the boxes show the new names at once, without another
    // FillRegionServer.
    s.ChangeRegionLanguage(2);
    platform::OutsideLibrary lib;
    // A second handle on the library the selection already uses: both share one copy of its
    // globals, so the locale set through ChangeRegionLanguage can be read here.
    ASSERT_TRUE(lib.Load(QStringLiteral("test_zonedex")));
    EXPECT_EQ(lib.ResolveAs<int (*)()>("test_zonedex_locale")(), 3076);
    EXPECT_EQ(s.RegionBox.Items.at(0), QString::fromUtf8("香港"));
    EXPECT_EQ(s.ServerBox.Items.at(0), QString::fromUtf8("香港一"));
    EXPECT_EQ(s.RegionIndex, 0);
    EXPECT_EQ(s.ServerIndex, 0);
    // A remembered display text selects too.
    Remember(QString::fromUtf8("香港"), QString::fromUtf8("香港一"));
    s.FillRegionServer();
    EXPECT_EQ(s.RegionIndex, 0);
    EXPECT_EQ(s.ServerIndex, 0);
    s.ChangeRegionLanguage(3);
    EXPECT_EQ(lib.ResolveAs<int (*)()>("test_zonedex_locale")(), 2052);
    s.ChangeRegionLanguage(1);
    EXPECT_EQ(lib.ResolveAs<int (*)()>("test_zonedex_locale")(), 2057);
    EXPECT_EQ(s.RegionBox.Items.at(0), QStringLiteral("Hong Kong"));
}

TEST_F(Regions, WithoutARegionListTheOldSettingsRule)
{
    WriteMainFile("[TOLV_SVR]\nhost=127.0.0.1\n");
    for (int mode : {cmIMode, cmAEMode, cmDBMode}) {
        SetRv7ConnectionModeSource([mode] { return mode; });
        testsupport::LogCapture log;
        TRegionServerSelection s;
        s.FillRegionServer();
        EXPECT_TRUE(s.OldSettingsMode());
        EXPECT_TRUE(TRv7ApplicationProfile::GetInstance()->OldSettingsMode) << "one flag: the profile's";
        EXPECT_FALSE(s.NetworkTestVisible);
        EXPECT_TRUE(log.Contains(QStringLiteral("Velmora works with old settings!!!")));
        // cmDBMode offers one fixed entry in each box and keeps the region box usable; the other
        // two modes show a line of dashes in both boxes and disable them.
        if (mode == cmDBMode) {
            EXPECT_EQ(s.RegionBox.Items, QStringList({"Local"}));
            EXPECT_EQ(s.ServerBox.Items, QStringList({"Default"}));
            EXPECT_TRUE(s.RegionBox.Enabled);
        } else {
            EXPECT_EQ(s.RegionBox.Items, QStringList({"------------------------------------"}));
            EXPECT_EQ(s.ServerBox.Items, s.RegionBox.Items);
            EXPECT_FALSE(s.RegionBox.Enabled);
            EXPECT_FALSE(s.ServerBox.Enabled);
        }
    }
}

TEST_F(Regions, DbModeHidesTheNetworkTest)
{
    SetRv7ConnectionModeSource([] { return cmDBMode; });
    TRegionServerSelection s;
    s.FillRegionServer();
    EXPECT_FALSE(s.OldSettingsMode());
    EXPECT_FALSE(TRv7ApplicationProfile::GetInstance()->OldSettingsMode);
    EXPECT_FALSE(s.NetworkTestVisible);

    // Set elsewhere in the program, the selection sees it too.
    TRv7ApplicationProfile::GetInstance()->OldSettingsMode = true;
    EXPECT_TRUE(s.OldSettingsMode());
    TRv7ApplicationProfile::GetInstance()->OldSettingsMode = false;
}

TEST_F(Regions, PingRecordsOfEveryServer)
{
    TRegionServerSelection s;
    UseLibrary(s);
    s.FillRegionServer();
    TPingInfoList list;
    s.initPingInfo(list);
    // Three servers of HK plus one of SG; the region that lists none adds no record. The keys join
    // the raw names from the file, while Region and Server hold the displayed ones.
    ASSERT_EQ(list.Count(), 4);
    const TPingInfo *hk1 = list.GetItem(QStringLiteral("HK,HK1"));
    ASSERT_NE(hk1, nullptr);
    EXPECT_EQ(hk1->Region, QStringLiteral("Hong Kong"));
    EXPECT_EQ(hk1->Server, QStringLiteral("Hong Kong One"));
    EXPECT_EQ(hk1->Host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(hk1->TimeOut, QStringLiteral("1500"));
    EXPECT_EQ(hk1->PingCount, 3);
    // HK1's TOLV_SSM names the section SSM_HK1, and the port is read from there, so two lookups
    // lead to 7101.
    EXPECT_EQ(hk1->Port, 7101);
    EXPECT_EQ(hk1->Average, -1);
    EXPECT_EQ(list.GetItem(QStringLiteral("HK,HK2"))->PingCount, 1); // "two"
    EXPECT_EQ(list.GetItem(QStringLiteral("HK,HK3"))->Host, QString());
    EXPECT_EQ(list.GetItem(QStringLiteral("SG,SG1"))->Host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(list.GetItem(QStringLiteral("SG,SG1"))->PingCount, 1); // at least one echo

    TPingInfo *hk2 = list.GetItem(QStringLiteral("HK,HK2"));
    hk2->Average = 30;
    hk2->Replies = 2;
    hk2->Total = 60;
    s.ChangeRegionLanguage(2);
    s.ResetPingInfo(list);
    // The pointer taken before the reset is still used here: ResetPingInfo changes the records in
    // place and must not rebuild them.
    EXPECT_EQ(hk2->Average, -1);
    EXPECT_EQ(hk2->Replies, 0);
    EXPECT_EQ(hk2->Total, 0);
    EXPECT_EQ(list.GetItem(QStringLiteral("HK,HK1"))->Server, QString::fromUtf8("香港一"));
    s.ChangeRegionLanguage(1);
}

// The fastest server wins; among equal ones the one that answered last
// when it is one of them, else the first in list order; with no answer at
// all the last server.
TEST_F(Regions, TheFirstStartChoiceOfTheFastestServer)
{
    // Four servers, but B1 has no NetworkTestIP and cannot be pinged. It is also the last in list
    // order, which makes it the choice when nothing answers.
    WriteMainFile("[Zonedex]\nA=A1,A2,A3\nB=B1\n"
                  "[A1]\nNetworkTestIP=127.0.0.1\n[A2]\nNetworkTestIP=127.0.0.1\n[A3]\nNetworkTestIP=127.0.0.1\n");
    struct Answer {
        const char *key;
        int result;
    };
    // In the first case A3 and A2 tie at 12 ms and A2 comes in last, so A2 wins. In the second the
    // last answer is A1's 30 ms, which is not among the best, so A2 wins by standing before A3 in
    // the list. A result of -1 does not compete, so a lone 40 ms is enough.
    const struct {
        const char *name;
        std::vector<Answer> answers;
        const char *region, *server;
    } cases[] = {
        {"the first 12 ms answers last",
         {{"A,A3", 12}, {"A,A1", 30}, {"A,A2", 12}},
         "A",
         "A2"},
        {"the 30 ms answers last", {{"A,A2", 12}, {"A,A3", 12}, {"A,A1", 30}}, "A", "A2"},
        {"the second 12 ms answers last", {{"A,A2", 12}, {"A,A1", 30}, {"A,A3", 12}}, "A", "A3"},
        {"none answers", {{"A,A1", -1}, {"A,A3", -1}, {"A,A2", -1}}, "B", "B1"},
        {"only one answers", {{"A,A1", -1}, {"A,A3", 40}, {"A,A2", -1}}, "A", "A3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TRegionServerSelection s;
        s.FillRegionServer();
        s.initPingInfo(s.FirstRunPings);
        ASSERT_EQ(s.FirstRunPings.Count(), 4);
        // UpdateServer is fed by hand here, without StartFirstRunChoice, so the server that cannot
        // be pinged is counted in advance: 1 plus three answers makes 4, the number of records,
        // and completes the round.
        s.PingReplies = 1; // B1 has no address
        for (const Answer &a : c.answers)
            s.UpdateServer(QString::fromLatin1(a.key), a.result);
        s.UpdateServer(QStringLiteral("no such key"), 1); // counts for nothing
        EXPECT_EQ(s.PingReplies, 4);
        EXPECT_EQ(s.RegionNames.value(s.RegionIndex), QString::fromLatin1(c.region));
        EXPECT_EQ(s.ServersOf(s.RegionIndex).value(s.ServerIndex), QString::fromLatin1(c.server));
    }
}

// The whole first-start choice through real pings: the only server whose
// service answers is chosen.
TEST_F(Regions, TheFirstStartChoicePingsEveryServer)
{
    Tping::SetEchoFactory([] { return platform::MakeConnectEcho(); });
    testsupport::LineServer server;
    // A1 has a host, but its TOLV_SSM names a section that does not exist, so it gets no port and
    // its echo fails with -1. A2 has no host at all. B1 leads through SSM_B1 to the port the test
    // server listens on.
    WriteMainFile("[Zonedex]\nA=A1,A2\nB=B1\n"
                  "[A1]\nNetworkTestIP=127.0.0.1\nTOLV_SSM=NONE\n"
                  "[A2]\n"
                  "[B1]\nNetworkTestIP=127.0.0.1\nTestTimeout=3000\nTOLV_SSM=SSM_B1\n"
                  "[SSM_B1]\nport=" + QByteArray::number(server.Port()) + "\n");
    TRegionServerSelection s;
    s.FillRegionServer();
    s.cbRegionChange(0);
    s.StartFirstRunChoice();
    // One thread each for A1 and B1. A2 gets none but is counted as replied, which is why
    // PingReplies can reach 3 with two threads.
    EXPECT_EQ(s.PingThreads.size(), 2);
    ASSERT_TRUE(WaitUntil([&] { return s.PingReplies == 3; }, 10000));
    EXPECT_EQ(s.RegionIndex, 1);
    EXPECT_EQ(s.ServerIndex, 0);
    EXPECT_GE(s.FirstRunPings.GetItem(QStringLiteral("B,B1"))->Average, 0);
    EXPECT_EQ(s.FirstRunPings.GetItem(QStringLiteral("A,A1"))->Average, -1);
}

// The choice object may go before its pings answer.
TEST_F(Regions, PingsOutliveTheirSelection)
{
    Tping::SetEchoFactory([] { return platform::MakeConnectEcho(); });
    testsupport::LineServer server;
    WriteMainFile("[Zonedex]\nA=A1\n[A1]\nNetworkTestIP=127.0.0.1\nTOLV_SSM=S\n[S]\nport=" +
                  QByteArray::number(server.Port()) + "\n");
    {
        // The block ends the selection straight after the start, while its echo may still be out.
        // The late result must then reach nobody, and the thread must still end and free itself.
        TRegionServerSelection s;
        s.FillRegionServer();
        s.StartFirstRunChoice();
    }
    EXPECT_TRUE(ICMPThread::WaitForAll(10000));
    EXPECT_TRUE(WaitUntil([] { return ICMPThread::Alive() == 0; }));
}

TEST_F(Regions, StoreLoginConfigCopiesTheServersSections)
{
    Remember(QStringLiteral("HK"), QStringLiteral("HK1"));
    TRegionServerSelection s;
    s.FillRegionServer();
    s.StoreLoginConfig();
    TUserConfigMgr *c = Config();
    EXPECT_EQ(c->DDSSection, QStringLiteral("DDS_HK1"));
    EXPECT_EQ(c->DepthDDSSection, QStringLiteral("OD2_HK1"));
    EXPECT_EQ(c->PRCDDSSection, QStringLiteral("PRC_HK1"));
    // This and the next three follow TOLV_SVR rather than keys of their own; TOLV_ORD goes to
    // ORDSection instead.
    EXPECT_EQ(c->ORDDDSSection, QStringLiteral("DDS_HK1"));
    EXPECT_EQ(c->ACCTDDSSection, QStringLiteral("DDS_HK1"));
    EXPECT_EQ(c->STOCKDDSSection, QStringLiteral("DDS_HK1"));
    EXPECT_EQ(c->VFUTUREDDSSection, QStringLiteral("DDS_HK1"));
    EXPECT_EQ(c->ITSSection, QStringLiteral("ITS_HK1"));
    EXPECT_EQ(c->SSMSection, QStringLiteral("SSM_HK1"));
    EXPECT_EQ(c->ORDSection, QStringLiteral("ORD_HK1"));
    EXPECT_EQ(c->SIMSection, QStringLiteral("SIM_HK1"));
    EXPECT_EQ(c->RiskManSection, QStringLiteral("RISK_HK1"));
    EXPECT_EQ(c->SecuritySection, QStringLiteral("SEC_HK1"));
    EXPECT_EQ(c->UpdateSection, QStringLiteral("UPD_HK1"));
    EXPECT_EQ(c->PlotvaneUrl, QStringLiteral("http://hk1/plot"));
    EXPECT_EQ(c->BrokerURL, QStringLiteral("http://hk1/broker"));
    EXPECT_EQ(c->BODDataURL, QStringLiteral("http://hk1/bod"));
    EXPECT_EQ(c->ReportURL, QStringLiteral("http://hk1/report"));
    EXPECT_EQ(c->ABCCashInOutURL, QStringLiteral("http://hk1/cash"));
    EXPECT_EQ(c->ABCSignURL, QStringLiteral("http://hk1/sign"));
    EXPECT_EQ(c->ABCUnSignURL, QStringLiteral("http://hk1/unsign"));

    // HK2 lacks most keys: the price feed takes "TOLV_SVR", the addresses
    // their defaults; language 2 has no broker key of its own there.
    Config()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("Language"), 2);
    // HK stays the region, so position 1 is HK2. The second store runs over the values of HK1,
    // which shows that a missing key replaces the old value instead of leaving it in place.
    s.cbServerChange(1);
    s.StoreLoginConfig();
    EXPECT_EQ(c->PRCDDSSection, QStringLiteral("DDS_HK2"));
    EXPECT_EQ(c->DepthDDSSection, QString());
    EXPECT_EQ(c->ITSSection, QString());
    EXPECT_EQ(c->SSMSection, QStringLiteral("SSM_HK2"));
    EXPECT_EQ(c->UpdateSection, QStringLiteral("TOLV_UPDATE"));
    EXPECT_EQ(c->PlotvaneUrl, QStringLiteral("http://app/plot"));
    // HK2 has neither BrokerURL_ZHH nor BrokerURL, so the search moves on to [MarketMon], where
    // the key for language 2 comes before the plain one.
    EXPECT_EQ(c->BrokerURL, QStringLiteral("http://mm/broker_zhh"));
    EXPECT_EQ(c->BODDataURL, QStringLiteral("http://mm/bod"));
    EXPECT_EQ(c->ReportURL, QStringLiteral("http://app/report"));
    EXPECT_EQ(c->ABCSignURL, QStringLiteral("http://app/sign"));
    EXPECT_EQ(c->ABCUnSignURL, QString());

    // Language 3: no "BrokerURL_CHS" anywhere, so "MarketMon" "BrokerURL".
    Config()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("Language"), 3);
    s.StoreLoginConfig();
    EXPECT_EQ(c->BrokerURL, QStringLiteral("http://mm/broker"));
}

TEST_F(Regions, StoreLoginConfigBrokerAddressByLanguage)
{
    // BrokerURL_ZHH is present but empty, and an empty value counts as missing. Language 2
    // therefore takes A1's plain BrokerURL: the server's own keys are used up before [MarketMon]
    // is asked.
    WriteMainFile("[Zonedex]\nA=A1\n[A1]\nTOLV_SVR=D\nBrokerURL=http://a1/en\nBrokerURL_ZHH=\n"
                  "BrokerURL_CHS=http://a1/chs\n");
    TRegionServerSelection s;
    s.FillRegionServer();
    const struct {
        int language;
        const char *url;
    } cases[] = {{1, "http://a1/en"}, {2, "http://a1/en"}, {3, "http://a1/chs"}};
    for (const auto &c : cases) {
        Config()->StoreIniValue(QStringLiteral("Preference"), QStringLiteral("Language"), c.language);
        s.StoreLoginConfig();
        EXPECT_EQ(Config()->BrokerURL, QString::fromLatin1(c.url)) << c.language;
    }
}

// A region that lists no server reads the section named after the region.
TEST_F(Regions, StoreLoginConfigForARegionWithoutServers)
{
    WriteMainFile("[Zonedex]\nSolo=\n[Solo]\nTOLV_SVR=SOLO_DDS\nTOLV_SSM=SOLO_SSM\n");
    TRegionServerSelection s;
    s.FillRegionServer();
    EXPECT_TRUE(s.ServerBox.Items.isEmpty());
    EXPECT_EQ(s.ServerIndex, -1);
    s.StoreLoginConfig();
    EXPECT_EQ(Config()->DDSSection, QStringLiteral("SOLO_DDS"));
    EXPECT_EQ(Config()->SSMSection, QStringLiteral("SOLO_SSM"));
    EXPECT_EQ(Config()->PRCDDSSection, QStringLiteral("SOLO_DDS"));

    // Now there is neither a server nor a section named after the region. The same selection
    // stores again, and the names taken from Solo have to go: members without a default become
    // empty, the others get theirs.
    WriteMainFile("[Zonedex]\nGone=\n");
    s.FillRegionServer();
    s.StoreLoginConfig();
    EXPECT_EQ(Config()->DDSSection, QString());
    EXPECT_EQ(Config()->SSMSection, QString());
    EXPECT_EQ(Config()->UpdateSection, QStringLiteral("TOLV_UPDATE"));
    EXPECT_EQ(Config()->PlotvaneUrl, QStringLiteral("http://app/plot"));
}

TEST_F(Regions, StoreLoginConfigInOldSettingsMode)
{
    // The account and depth members take their own section when the file has it and TOLV_SVR
    // otherwise; the second file has both.
    const struct {
        const char *file;
        const char *account, *depth, *price;
    } cases[] = {
        {"[TOLV_SVR]\nhost=h\n", "TOLV_SVR", "TOLV_SVR", "TOLV_SVR"},
        {"[TOLV_SVR]\nhost=h\n[TOLV_SVRACCT]\nhost=a\n[TOLV_SVROD2]\nhost=d\n", "TOLV_SVRACCT", "TOLV_SVROD2",
         "TOLV_SVR"},
    };
    for (const auto &c : cases) {
        WriteMainFile(c.file);
        TRegionServerSelection s;
        s.FillRegionServer();
        ASSERT_TRUE(s.OldSettingsMode());
        // A marker that proves StoreLoginConfig does not write this member in old settings mode.
        Config()->SIMSection = QStringLiteral("untouched");
        s.StoreLoginConfig();
        EXPECT_EQ(Config()->ACCTDDSSection, QString::fromLatin1(c.account));
        EXPECT_EQ(Config()->DepthDDSSection, QString::fromLatin1(c.depth));
        EXPECT_EQ(Config()->PRCDDSSection, QString::fromLatin1(c.price));
        EXPECT_EQ(Config()->DDSSection, QStringLiteral("TOLV_SVR"));
        EXPECT_EQ(Config()->ITSSection, QStringLiteral("TOLV_ITS"));
        EXPECT_EQ(Config()->SSMSection, QStringLiteral("TOLV_SSM"));
        EXPECT_EQ(Config()->SIMSection, QStringLiteral("untouched"));
    }
}

TEST_F(Regions, TheCaptionNamesRegionAndServerWithTheLibrary)
{
    Remember(QStringLiteral("HK"), QStringLiteral("HK3"));
    TRegionServerSelection s;
    UseLibrary(s);
    // The locale lives in the library and not in the selection, so English is set explicitly
    // instead of relying on what an earlier test left.
    s.ChangeRegionLanguage(1);
    s.FillRegionServer();
    s.StoreLoginConfig();
    EXPECT_EQ(Config()->ServerCaption, QStringLiteral("Hong Kong,HK3"));
}
