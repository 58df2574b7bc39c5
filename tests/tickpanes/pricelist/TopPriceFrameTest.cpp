// The top lists: choices from the configuration file or the eight defaults,
// the column set chosen by the shown text, and ranking items that fill the
// embedded price list, over a real subscription manager on loopback.
#include "tests/support/PriceFeed.h"

#include "jyxComponent/TColorCombobox.h"
#include "tickpanes/MultiPriceFrame.h"
#include "tickpanes/TPropertySetting.h"
#include "tickpanes/TcolList.h"
#include "tickpanes/TmultiPriceGrid.h"
#include "tickpanes/topFrame.h"
#include "tolvlib/TsubItem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using testsupport::Pump;
using testsupport::WaitUntil;

namespace {

// Runs each test in a folder holding the main configuration file.
class TopList : public testsupport::PriceFeed
{
protected:
    // The folder, the current directory and tolv.ini are ready before PriceFeed::SetUp runs, so
    // code that opens the file by a relative name during the base setup or later finds this test's
    // copy. The previous directory is kept in saved for TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        saved = QDir::currentPath();
        QDir::setCurrent(dir.path());
        WriteIni("[Other]\r\nx=1\r\n");
        PriceFeed::SetUp();
    }
    // Undoes SetUp in reverse: the feed goes down while the test's folder is still current, then
    // the old directory comes back. The folder itself goes later, with the dir member, when the
    // process no longer stands in it.
    void TearDown() override
    {
        PriceFeed::TearDown();
        QDir::setCurrent(saved);
    }
    // Truncate makes a second call replace the whole text, so a test that writes its own choices
    // also drops the [Other] section from SetUp. Call it before building a TTopPriceFr, as the
    // tests here do. The file is closed when f leaves scope, so the text is on disk on return.
    void WriteIni(const QByteArray &text)
    {
        QFile f(dir.filePath("tolv.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QStringList shown(const TTopPriceFr &top)
    {
        QStringList texts;
        for (int i = 0; i < top.topBox()->count(); ++i)
            texts << top.topBox()->itemText(i);
        return texts;
    }
    // Rank n travels as attribute 199 + n with a five-digit symbol: Ranks(3) gives
    // "200|00001|201|00002|202|00003|". The closing bar lets the result be appended straight after
    // "image|CODE|".
    QString Ranks(int count)
    {
        QString line;
        for (int i = 0; i < count; ++i)
            line += QString("%1|%2|").arg(200 + i).arg(i + 1, 5, 10, QChar('0'));
        return line;
    }

    QTemporaryDir dir;
    QString saved;
};

TEST_F(TopList, EightDefaultChoicesWithoutTheSection)
{
    TTopPriceFr top;
    EXPECT_EQ(shown(top), (QStringList{"Top Up Stocks", "Top Down Stocks", "Most Active Stocks by Turnover",
                                       "Most Active Stocks by Volume", "Top Up Warrants", "Top Down Warrants",
                                       "Most Active Warrants by Turnover", "Most Active Warrants by Volume"}));
    // The box shows the text after the equals sign, while choices() keeps the whole entry, code
    // first.
    EXPECT_EQ(top.choices().first(), "MOVEUPSEHK=Top Up Stocks");
    EXPECT_FALSE(top.multiPrice()->autoExpand);
}

TEST_F(TopList, ConfiguredChoices)
{
    WriteIni("[TOPCHOICE]\r\nRANKA=Biggest Volume\r\nRANKB=Favourites\r\n");
    TTopPriceFr top;
    EXPECT_EQ(shown(top), (QStringList{"Biggest Volume", "Favourites"}));
}

struct ColumnCase {
    const char *code;
    const char *key; // expected column set; nullptr: the columns stay
};

TEST_F(TopList, ColumnSetFollowsTheShownText)
{
    // MYLIST has a text that matches no column set, which makes it the case where the columns must
    // stay as they are.
    WriteIni("[TOPCHOICE]\r\nACTVOLSEHK=Most Active Stocks by Volume\r\nMOVEDOWNSEHK=Top Down Stocks\r\n"
             "ACTTURNSEHK=Most Active Stocks by Turnover\r\nMYLIST=My own list\r\n");
    TTopPriceFr top;
    const ColumnCase cases[] = {
        {"ACTVOLSEHK", "Volume"},
        {"MYLIST", nullptr},
        {"MOVEDOWNSEHK", "Down"},
        {"ACTTURNSEHK", "Turnover"},
        {"MYLIST", nullptr},
    };
    // Holds the list in use before the coming step and is renewed after each one. The first MYLIST
    // must therefore keep the Volume columns and the second the Turnover columns. Pointers are
    // compared, which works because columnSet hands out the same list for the same key.
    TcolList *before = top.multiPrice()->getColList();
    for (const ColumnCase &c : cases) {
        SCOPED_TRACE(c.code);
        top.setSymbol(c.code);
        TcolList *expected = c.key ? TTopPriceFr::columnSet(c.key) : before;
        EXPECT_EQ(top.multiPrice()->getColList(), expected);
        before = top.multiPrice()->getColList();
    }
    // One list serves both directions, so the Down case above would pass with the key "Up" as
    // well.
    EXPECT_EQ(TTopPriceFr::columnSet("Up"), TTopPriceFr::columnSet("Down"));
    TcolList *volume = TTopPriceFr::columnSet("Volume");
    ASSERT_EQ(volume->getCount(), 4);
    EXPECT_EQ(volume->getColInfo(2)->attr, 17);
    EXPECT_EQ(volume->getColInfo(2)->showLabel, "Volume");
    EXPECT_EQ(TTopPriceFr::columnSet("Up")->getColInfo(2)->showLabel, "%Change");
    // The combo box choice goes the same way.
    top.topBox()->setCurrentIndex(0);
    // The last case left MYLIST chosen, so index 0 is a real move to the first configured line,
    // ACTVOLSEHK. It must set the symbol and bring the Volume columns back, just as setSymbol
    // does.
    EXPECT_EQ(top.symbol(), "ACTVOLSEHK");
    EXPECT_EQ(top.multiPrice()->getColList(), volume);
}

TEST_F(TopList, ColumnSetsFollowTheLanguage)
{
    TTopPriceFr top;
    top.setSymbol("ACTVOLSEHK");
    TcolList *volume = TTopPriceFr::columnSet("Volume");
    ASSERT_EQ(top.multiPrice()->getColList(), volume);
    TPropertySetting::ChangeLanguage(3);
    // The same list, rebuilt in place: the name column of simplified Chinese.
    EXPECT_EQ(TTopPriceFr::columnSet("Volume"), volume);
    EXPECT_EQ(volume->getColInfo(1)->attr, 505);
    EXPECT_EQ(volume->getColInfo(2)->showLabel, QStringLiteral("成交量"));
    // The frame was opened before the language changed, so its header shows that an open list
    // picks up the rebuilt columns without setSymbol being called again.
    EXPECT_EQ(top.multiPrice()->model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("成交量"));
    EXPECT_EQ(TTopPriceFr::columnSet("Up")->getColInfo(2)->showLabel, "%Change");
    // The name column returns from attribute 505 to 36. The language is set through a static call
    // and not on the frame, so going back also keeps Chinese labels away from tests that run later
    // in the same process.
    TPropertySetting::ChangeLanguage(1);
    EXPECT_EQ(volume->getColInfo(1)->attr, 36);
    EXPECT_EQ(volume->getColInfo(2)->showLabel, "Volume");
}

TEST_F(TopList, RankingItemFillsTheRows)
{
    TTopPriceFr top;
    top.setSymbol("ACTVOLSEHK");
    EXPECT_EQ(top.topBox()->currentText(), "Most Active Stocks by Volume");
    ASSERT_TRUE(Opened("ACTVOLSEHK"));
    Send("ACTVOLSEHK", ("image|ACTVOLSEHK|" + Ranks(20)).toUtf8(), 219, "00020");
    TmultiPriceFr *list = top.multiPrice();
    ASSERT_EQ(list->getCount(), 20);
    EXPECT_EQ(list->getSymbol(0), "00001");
    EXPECT_EQ(list->getSymbol(19), "00020");
    // Five new leaders, one of them climbing from rank 10; the rest keep their rows.
    Send("ACTVOLSEHK", "image|ACTVOLSEHK|200|00099|201|00010|202|00098|203|00097|204|00096|", 204, "00096");
    // The new image names ranks 1 to 5 only. Rows count from 0, so rank 2 (attribute 201) lands in
    // row 1.
    const QStringList expected{"00099", "00010", "00098", "00097", "00096"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list->getSymbol(i), expected[i]);
    // 00010 stood at rank 10, row 9, and now leads in row 1. Its old row is left blank instead of
    // being closed up, which is why 00011 is still in row 10 and the count stays 20.
    EXPECT_EQ(list->getSymbol(9), ""); // gave its symbol up to rank 2
    EXPECT_EQ(list->getSymbol(10), "00011");
    EXPECT_EQ(list->getSymbol(19), "00020");
    EXPECT_EQ(list->getCount(), 20);
}

// A ranking fills the twenty rows of the list and no more: ranks past the
// twentieth make no row and subscribe nothing.
TEST_F(TopList, RanksPastTheTwentiethAreNotShown)
{
    TTopPriceFr top;
    top.setSymbol("ACTVOLSEHK");
    ASSERT_TRUE(Opened("ACTVOLSEHK"));
    // The two closing arguments repeat the last pair of the line: rank 500 is attribute 200 + 499
    // = 699.
    Send("ACTVOLSEHK", ("image|ACTVOLSEHK|" + Ranks(500)).toUtf8(), 699, "00500");
    TmultiPriceFr *list = top.multiPrice();
    EXPECT_EQ(list->getCount(), TTopPriceFr::kShownRanks);
    EXPECT_EQ(list->getSymbol(19), "00020");
    // 00021 is the first symbol past the limit. Finding no item for it in the manager shows that
    // the rank was dropped before a subscription, not merely hidden from view.
    EXPECT_EQ(mgr->FindItem("00021"), nullptr);
}

TEST_F(TopList, EmptyCodeUnsubscribes)
{
    TTopPriceFr top;
    top.setSymbol("MOVEUPSEHK");
    ASSERT_TRUE(Opened("MOVEUPSEHK"));
    Send("MOVEUPSEHK", ("image|MOVEUPSEHK|" + Ranks(3)).toUtf8(), 202, "00003");
    // Taken while the ranking is still subscribed, so that its callbacks can be counted after the
    // frame has let go of it.
    TsubItem *ranking = mgr->symbolOf("MOVEUPSEHK");
    EXPECT_EQ(top.multiPrice()->getCount(), 3);
    top.setSymbol("");
    EXPECT_EQ(top.symbol(), "");
    EXPECT_EQ(top.multiPrice()->getCount(), 0);
    EXPECT_EQ(ranking->CallbackCount(), 0);
    // Later ranking lines reach no list.
    server.Send(("update|MOVEUPSEHK|" + Ranks(2)).toUtf8());
    // The test expects nothing to happen, so there is no new value to look for. Without this time
    // for the line to arrive, the count below would be 0 simply because nothing had been read yet.
    Pump(100);
    EXPECT_EQ(top.multiPrice()->getCount(), 0);
}

} // namespace
