// Server summaries: state texts from the description tags, the heartbeat
// countdown and its one-time timeout announcement.
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Views/System/TRv7SummaryManager.h"
#include "tolvlib/TsubItem.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// The manager and the event bus outlive each test. The manager is released on both sides of a
// test, and the callback is removed under the same `this` it was registered with, as it would
// otherwise write to a destroyed fixture.
class SummaryManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TRv7SummaryManager::ReleaseInstance();
        TRv7EventMgr::GetInstance()->RegisterChannelizedCallback(
            QStringLiteral("CID_HEARTBEATMON"),
            [this](void *data, void *) {
                // The item is turned into text during the call, so no pointer to it is kept. Key
                // "SUMMARY_ITS" in state 1 becomes "SUMMARY_ITS/1".
                const auto *item = static_cast<TsubItem *>(data);
                Announced << QStringLiteral("%1/%2").arg(item->Key()).arg(item->State);
            },
            this);
    }
    void TearDown() override
    {
        TRv7EventMgr::GetInstance()->RemoveChannelizedCallback(QStringLiteral("CID_HEARTBEATMON"), this);
        TRv7SummaryManager::ReleaseInstance();
    }

    static void Update(const QString &key, const std::map<int, QString> &tags, int state = 1)
    {
        // The item lives only for this call, so the manager must take what it needs before
        // UpdateSummary returns.
        TsubItem item;
        item.SetKey(key);
        item.State = state;
        for (const auto &[tag, value] : tags)
            item.setValue(tag, value);
        TRv7SummaryManager::GetInstance()->UpdateSummary(&item);
    }
    // Calls the timer's handler directly, so a countdown runs without waiting for real time.
    static void Tick(int times)
    {
        for (int i = 0; i < times; ++i)
            TRv7SummaryManager::GetInstance()->OnHeartbeatTimer();
    }

    QStringList Announced;
};

} // namespace

TEST_F(SummaryManagerTest, StateTextFromTheDescriptionOfTagFive)
{
    struct Case {
        const char *name;
        std::map<int, QString> tags;
        QString text;
    };
    // A description reads "tag:label:state,text,state,text". The search runs from tag 200 upwards,
    // looks for a list for tag 5 and ends at the first missing number: with 200 and 202 present,
    // 202 is not reached. In "5:lbl:0,Down,1,Up:more" state 1 gives "Up", as the list ends at the
    // next colon.
    const Case cases[] = {
        {"list of tag 1 skipped, tag 5's used",
         {{200, "1:lbl:0,Off,1,On"}, {201, "5:lbl:0,Down,1,Up:more"}, {5, "1"}},
         "Up"},
        {"state 0", {{201, "5:lbl:0,Down,1,Up"}, {200, "x"}, {5, "0"}}, "Down"},
        {"state not in list", {{200, "5:lbl:0,Down,1,Up"}, {5, "7"}}, "--"},
        {"no list", {{5, "1"}}, "--"},
        {"gap stops the search", {{200, "1:a:b"}, {202, "5:lbl:1,Up"}, {5, "1"}}, "--"},
        {"empty text", {{200, "5:lbl:1,,2,Two"}, {5, "1"}}, "--"},
        {"trimmed parts", {{200, "5:lbl: 1 , Up ,"}, {5, "1"}}, "Up"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An id keeps its first list, so without a release each case would be judged by the list
        // of an earlier one.
        TRv7SummaryManager::ReleaseInstance();
        Update(QStringLiteral("SUMMARY_SRV"), c.tags);
        const TSummaryItem *summary = TRv7SummaryManager::GetInstance()->Summary(QStringLiteral("SRV"));
        ASSERT_NE(summary, nullptr);
        EXPECT_EQ(summary->StateText, c.text);
    }
}

TEST_F(SummaryManagerTest, OnlyImagesWithAKeyCount)
{
    // State 3 is not taken as an image and the next update has no key, so neither is counted. A
    // key without the SUMMARY_ prefix is accepted under its full name.
    Update(QStringLiteral("SUMMARY_A"), {{5, "1"}}, 3);
    Update(QString(), {{5, "1"}});
    EXPECT_EQ(TRv7SummaryManager::GetInstance()->Count(), 0);
    Update(QStringLiteral("PLAIN"), {{5, "1"}});
    EXPECT_NE(TRv7SummaryManager::GetInstance()->Summary(QStringLiteral("PLAIN")), nullptr);
}

TEST_F(SummaryManagerTest, IdsMeetWithoutCaseAndKeepTheirFirstList)
{
    Update(QStringLiteral("SUMMARY_its"), {{200, "5:l:0,Down,1,Up"}, {5, "0"}});
    Update(QStringLiteral("SUMMARY_ITS"), {{200, "5:l:0,Off,1,On"}, {5, "1"}});
    TRv7SummaryManager *manager = TRv7SummaryManager::GetInstance();
    EXPECT_EQ(manager->Count(), 1);
    // State 1 reads "Up", not "On": the second update changed the state, but the list from the
    // first one stayed.
    EXPECT_EQ(manager->Summary(QStringLiteral("Its"))->StateText, QStringLiteral("Up"));
}

TEST_F(SummaryManagerTest, CountdownAnnouncesTheTimeoutOnce)
{
    Update(QStringLiteral("SUMMARY_ITS"), {{200, "5:l:1,Up"}, {5, "1"}, {4, "3"}});
    TRv7SummaryManager *manager = TRv7SummaryManager::GetInstance();
    EXPECT_TRUE(manager->HeartbeatTimer().isActive());
    // Tag 4 set the countdown to 3. Two ticks leave 1, the third reaches zero and announces; later
    // ticks stay silent.
    Tick(2);
    EXPECT_TRUE(Announced.isEmpty());
    Tick(1);
    EXPECT_EQ(Announced, QStringList{QStringLiteral("SUMMARY_ITS/1")});
    EXPECT_EQ(manager->Summary(QStringLiteral("ITS"))->StateText, QStringLiteral("Timeout"));
    Tick(3);
    EXPECT_EQ(Announced.size(), 1);

    // The next update brings the real state back and restarts the count;
    // a countdown that is not a number keeps the old one.
    Update(QStringLiteral("SUMMARY_ITS"), {{5, "1"}, {4, "2"}});
    // This update carried no list, so the text comes from the one kept since the first update.
    EXPECT_EQ(manager->Summary(QStringLiteral("ITS"))->StateText, QStringLiteral("Up"));
    Update(QStringLiteral("SUMMARY_ITS"), {{5, "1"}, {4, "x"}});
    EXPECT_EQ(manager->Summary(QStringLiteral("ITS"))->Countdown, 2);
    Tick(2);
    EXPECT_EQ(Announced.size(), 2);
}

// Servers that time out in the same tick are announced in the order they
// were first heard of, not by name.
TEST_F(SummaryManagerTest, TimeoutsOfOneTickComeInArrivalOrder)
{
    Update(QStringLiteral("SUMMARY_ZED"), {{5, "1"}, {4, "1"}});
    Update(QStringLiteral("SUMMARY_ALPHA"), {{5, "1"}, {4, "1"}});
    // Differs from the first id only in case, so it adds no third server and changes neither its
    // place nor the key announced.
    Update(QStringLiteral("SUMMARY_zed"), {{5, "1"}, {4, "1"}});
    Tick(1);
    EXPECT_EQ(Announced, (QStringList{QStringLiteral("SUMMARY_ZED/1"), QStringLiteral("SUMMARY_ALPHA/1")}));
}

TEST_F(SummaryManagerTest, NoCountdownNoTimer)
{
    // The countdown is not a number and there is no earlier one to keep, so the timer is not
    // started.
    Update(QStringLiteral("SUMMARY_X"), {{5, "1"}, {4, "x"}});
    EXPECT_FALSE(TRv7SummaryManager::GetInstance()->HeartbeatTimer().isActive());
}
