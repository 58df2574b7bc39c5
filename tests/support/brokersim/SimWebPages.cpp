#include "tests/support/brokersim/SimWebPages.h"

#include "tests/support/brokersim/SimChartHistory.h"
#include "tests/support/brokersim/SimClock.h"
#include "tolvlib/TProgramVersionInfo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrlQuery>

#include <cstdio>

namespace brokersim {

namespace {

// The report server's check of "Password", written apart from the client's
// on purpose: 64-bit FNV-1a of the "UserID" text followed by the start
// date's month and day as "MMDD" (the cash ranking report: "0000"), read as
// a signed number.
qint64 ReportCheck(const QString &userId, const QString &fromDate, bool ranking)
{
    QString day = QStringLiteral("0000");
    if (!ranking) {
        const QStringList parts = fromDate.split(QLatin1Char('/'));
        if (parts.size() != 3)
            return 0;
        day = QStringLiteral("%1%2").arg(parts[1].toInt(), 2, 10, QLatin1Char('0')).arg(parts[2].toInt(), 2, 10, QLatin1Char('0'));
    }
    quint64 hash = 14695981039346656037ULL;
    for (const char c : (userId + day).toUtf8()) {
        hash ^= quint8(c);
        hash *= 1099511628211ULL;
    }
    return qint64(hash);
}

// The demo's report page: the query it got, one row a parameter, and
// whether the check number holds.
QByteArray ReportPage(const QByteArray &target)
{
    const QUrlQuery query(QString::fromUtf8(target).section(QLatin1Char('?'), 1));
    const bool ranking = query.queryItemValue(QStringLiteral("ReportType")) == QLatin1String("6");
    const qint64 expected = ReportCheck(query.queryItemValue(QStringLiteral("UserID"), QUrl::FullyDecoded),
                                        query.queryItemValue(QStringLiteral("FromDate"), QUrl::FullyDecoded), ranking);
    const bool accepted = query.queryItemValue(QStringLiteral("Password")) == QString::number(expected);
    QString rows;
    const auto items = query.queryItems(QUrl::FullyDecoded);
    for (const auto &[name, value] : items)
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(name.toHtmlEscaped(), value.toHtmlEscaped());
    return QStringLiteral("<html><head><title>Report</title></head><body><h2>Demo report</h2>"
                          "<p id=\"check\">%1</p><table border=\"1\">%2</table></body></html>")
        .arg(accepted ? QStringLiteral("Check number accepted") : QStringLiteral("Check number refused"), rows)
        .toUtf8();
}

// The ABC bank's demo pages: which page it is and the query it got, one
// row a parameter. A real bank's page would sign the user in first: the
// address names only the account.
QByteArray AbcPage(const QString &title, const QByteArray &target)
{
    const QUrlQuery query(QString::fromUtf8(target).section(QLatin1Char('?'), 1));
    QString rows;
    const auto items = query.queryItems(QUrl::FullyDecoded);
    for (const auto &[name, value] : items)
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(name.toHtmlEscaped(), value.toHtmlEscaped());
    return QStringLiteral("<html><head><title>%1</title></head><body><h2>Demo ABC bank: %1</h2>"
                          "<p>A real bank signs the user in on this page.</p><table border=\"1\">%2</table>"
                          "</body></html>")
        .arg(title.toHtmlEscaped(), rows)
        .toUtf8();
}

// The ABC pages by path.
QString AbcTitle(const QString &path)
{
    if (path == QLatin1String("/abcsign.aspx"))
        return QStringLiteral("Sign");
    if (path == QLatin1String("/abccashinout.aspx"))
        return QStringLiteral("Cash In/Out");
    if (path == QLatin1String("/abcunsign.aspx"))
        return QStringLiteral("UnSign");
    return QString();
}

} // namespace

bool SimWebPages::Serve(const QString &folder, QString *error)
{
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files);
    if (!dir.exists() || files.isEmpty()) {
        *error = QStringLiteral("no pages in %1").arg(folder);
        return false;
    }
    for (const QFileInfo &info : files) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1").arg(info.filePath());
            return false;
        }
        testsupport::LocalHttpServer::Reply reply;
        reply.body = file.readAll();
        const QString suffix = info.suffix().toLower();
        reply.contentType = suffix == QLatin1String("css")  ? "text/css"
                            : suffix == QLatin1String("js") ? "text/javascript"
                                                             : "text/html; charset=utf-8";
        m_server.SetReply(QLatin1Char('/') + info.fileName(), reply);
    }
    // The update server's description offers the version of this build: a
    // client of the same build is told it is current.
    testsupport::LocalHttpServer::Reply update;
    update.body = "[Update]\r\nlatestVersion=" + TProgramVersionInfo().GetVersionString(3).toLatin1() + "\r\n";
    m_server.SetReply(QStringLiteral("/update.ini"), update);
    if (!m_server.Listen()) {
        *error = QStringLiteral("the web server found no free port");
        return false;
    }
    m_server.OnRequest = [this](const testsupport::LocalHttpServer::Request &request) {
        std::printf("WEB %s %s\n", request.method.constData(), request.target.constData());
        std::fflush(stdout);
        // "/report.aspx" answers each query with a page of its own.
        const QString path = QString::fromUtf8(request.target).section(QLatin1Char('?'), 0, 0);
        if (path == QLatin1String("/report.aspx")) {
            testsupport::LocalHttpServer::Reply reply;
            reply.body = ReportPage(request.target);
            reply.contentType = "text/html; charset=utf-8";
            m_server.SetReply(QString::fromUtf8(request.target), reply);
        }
        // So do the ABC bank's pages.
        if (const QString title = AbcTitle(path); !title.isEmpty()) {
            testsupport::LocalHttpServer::Reply reply;
            reply.body = AbcPage(title, request.target);
            reply.contentType = "text/html; charset=utf-8";
            m_server.SetReply(QString::fromUtf8(request.target), reply);
        }
        // The chart's history: bars generated up to now, ending at the feed's price.
        const QString target = QString::fromUtf8(request.target);
        if (target.section(QLatin1Char('?'), 0, 0) == ChartHistoryPath()) {
            const QString query = target.section(QLatin1Char('?'), 1);
            const QString symbol = ChartHistorySymbol(query);
            testsupport::LocalHttpServer::Reply reply;
            reply.body = ChartHistoryReply(query, m_price ? m_price(symbol.toUtf8()) : 0.0,
                                           SimNow());
            reply.contentType = "text/plain";
            m_server.SetReply(target, reply);
        }
    };
    return true;
}

QString SimWebPages::Address() const
{
    return QStringLiteral("WEB 127.0.0.1:%1").arg(m_server.Port());
}

} // namespace brokersim
