// The demo site's report page (brokersim's web server) accepts exactly the
// check number the view computes, and shows the query it got.
#include "Source/Views/Account/ReportAddress.h"
#include "Source/Views/Account/ReportCheckNumber.h"
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/SimWebPages.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Waits for the reply and returns its body without looking at the HTTP status. A timeout is
// recorded as a failure but does not stop the test, which then checks whatever has arrived.
QByteArray Fetch(QNetworkAccessManager &network, const QString &address)
{
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(address))));
    EXPECT_TRUE(testsupport::WaitUntil([&] { return reply->isFinished(); }));
    return reply->readAll();
}

TEST(ReportDemoPage, ChecksTheNumberAndShowsTheQuery)
{
    brokersim::SimWebPages web;
    QString error;
    // Nothing below can work without the server, so a failure to start ends the test here and
    // prints the server's own error.
    ASSERT_TRUE(web.Serve(QStringLiteral(REPORT_DEMO_WEB_DIR), &error)) << error.toStdString();
    const QString base = QStringLiteral("http://127.0.0.1:%1/report.aspx").arg(web.Port());
    QNetworkAccessManager network;

    TReportQuery query;
    query.ReportType = QStringLiteral("2");
    query.FromDate = QDate(2009, 1, 5);
    query.ToDate = QDate(2009, 1, 6);
    query.PartyKind = TReportQuery::Party::Member;
    query.MemberCode = QStringLiteral("DEMO");
    query.Culture = QStringLiteral("en-US");
    query.UserID = QStringLiteral("aB3dE9xZ");
    // The number depends on the user id and the start date only: for 5 January the day text is
    // "0105", and ToDate plays no part.
    query.Password = ReportCheckNumber(query.UserID, ReportCheckDayText(query.FromDate));
    query.MemberType = QStringLiteral("I");
    query.Mode = QStringLiteral("0");
    QByteArray page = Fetch(network, ReportAddress(base, query));
    EXPECT_TRUE(page.contains("Check number accepted")) << page.constData();
    EXPECT_TRUE(page.contains("<td>MemberCode</td><td>DEMO</td>"));

    // A number off by one must be refused, which shows that the page compares the value and does
    // not merely require the parameter.
    query.Password += 1;
    page = Fetch(network, ReportAddress(base, query));
    EXPECT_TRUE(page.contains("Check number refused"));

    TReportQuery ranking = query;
    ranking.PartyKind = TReportQuery::Party::Ranking;
    ranking.ReportType = QStringLiteral("6");
    ranking.TopNo = QStringLiteral("10");
    // The copied query still holds the wrong number from above, so it is computed anew. A ranking
    // address has no start date, and a fixed text takes the place of the day text.
    ranking.Password = ReportCheckNumber(ranking.UserID, QString::fromLatin1(ReportRankingCheckText));
    page = Fetch(network, ReportAddress(base, ranking));
    EXPECT_TRUE(page.contains("Check number accepted"));
}

} // namespace
