#pragma once
// The demo's chart-history service: the chart window's history queries
//   Symbol=<code>&&DateStart=yy/mm/dd&&DateOver=yy/mm/dd&&mode=<1|3|4>[&&interval=<seconds>]
// answered with generated bars in the history server's reply shapes: daily
// bars (mode 1), interval bars (mode 4, 60, 180 or 300 seconds) and single
// trades (mode 3), on weekdays in the sessions 09:30-12:00 and 13:00-16:00,
// up to the given moment. The path of each symbol is fixed by its code, and
// it ends at the price the caller gives (the feed's last price), so the
// chart's live bar carries on from the history. Without a price the symbol
// is not found ("ERROR|").
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace brokersim {

// Where the demo's web server answers the queries.
QString ChartHistoryPath();

// The reply to one query (the text after "?").
QByteArray ChartHistoryReply(const QString &query, double lastPrice, const QDateTime &now);

// The symbol a query names (percent-decoded), empty when none.
QString ChartHistorySymbol(const QString &query);

} // namespace brokersim
