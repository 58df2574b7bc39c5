#include "tests/support/brokersim/SimWebPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace brokersim {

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
    if (!m_server.Listen()) {
        *error = QStringLiteral("the web server found no free port");
        return false;
    }
    m_server.OnRequest = [](const testsupport::LocalHttpServer::Request &request) {
        std::printf("WEB %s %s\n", request.method.constData(), request.target.constData());
        std::fflush(stdout);
    };
    return true;
}

QString SimWebPages::Address() const
{
    return QStringLiteral("WEB 127.0.0.1:%1").arg(m_server.Port());
}

} // namespace brokersim
