#pragma once
// The demo site's web server: every file of a folder served on 127.0.0.1 at
// "/" + its name (the broker's risk disclosure, data disclaimer, contact,
// help and closing-date pages the client shows), and the update server's
// description "/update.ini", which offers this build's version. Each
// request is said on
// standard output ("WEB GET /risk.htm"), so a person or a script sees what
// the client asked for.
#include "tests/support/LocalHttpServer.h"

#include <QString>

#include <functional>

namespace brokersim {

class SimWebPages
{
public:
    // The chart window's history queries at ChartHistoryPath() are answered
    // with bars that end at this price of the symbol (SimChartHistory.h);
    // without it, or for a symbol it gives no price, with "ERROR|".
    void SetPriceLookup(std::function<double(const QByteArray &symbol)> lookup) { m_price = std::move(lookup); }
    // False with *error when the folder cannot be read or no port is free.
    bool Serve(const QString &folder, QString *error);
    quint16 Port() const { return m_server.Port(); }
    // "WEB 127.0.0.1:PORT", as the other services' addresses.
    QString Address() const;

private:
    testsupport::LocalHttpServer m_server;
    std::function<double(const QByteArray &symbol)> m_price;
};

} // namespace brokersim
