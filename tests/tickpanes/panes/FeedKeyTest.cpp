// Keys typed into panes reach the feed only when they cannot add fields or
// lines to a request: the subscription manager refuses the rest for every
// pane alike, and logs it.
#include "tests/support/LogCapture.h"
#include "tests/support/PriceFeed.h"
#include "tickpanes/TnewsfeedFr.h"
#include "tickpanes/TorderDepthFr.h"

#include <memory>

namespace {

class FeedKey : public testsupport::PriceFeed
{
protected:
    // Every typed key once into the pane: no request line leaves, each is logged.
    template <typename Pane>
    void ExpectRefused(Pane &pane)
    {
        for (const char *typed : {"HSIZ6|mode|image", "HSIZ6\r\nclose|HSIH7", "HSI\tZ6", "HSI\x7fZ6"}) {
            SCOPED_TRACE(typed);
            testsupport::LogCapture log;
            const int lines = server.LineCount();
            pane.setSymbol(QString::fromLatin1(typed));
            testsupport::Pump(30);
            EXPECT_EQ(server.LineCount(), lines) << server.Transcript().toStdString();
            EXPECT_TRUE(log.Contains("Feed key refused"));
            for (const QString &line : log.Lines())
                EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n') || line.contains(u'\t')) << line.toStdString();
        }
    }
};

} // namespace

TEST_F(FeedKey, OrderDepthPaneOpensOnlySafeKeys)
{
    TorderDepthFr pane;
    ExpectRefused(pane);
    // A plain key still opens its order depth.
    const int from = server.LineCount();
    pane.setSymbol("HSIZ6");
    EXPECT_GE(server.WaitForLine("open|HSIZ6_STATICIMAGE|HSIZ6|mode|image|", from), 0);
}

TEST_F(FeedKey, NewsPaneListsOnlySafeKeys)
{
    TnewsfeedFr pane;
    ExpectRefused(pane);
    const int from = server.LineCount();
    pane.setSymbol("NEWS");
    EXPECT_GE(server.WaitForLine("list|#NEWS|NEWS|mode|both|", from), 0);
}
