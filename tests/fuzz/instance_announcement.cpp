// The service values an instance announces on the central data server
// ("service=host:port", one per attribute): never a crash; a value that
// parses gives a service without "=", a host without ":", both trimmed, and
// a port that is the whole trimmed rest.
#include "Source/App/TAppContext.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    for (const QByteArray &line : bytes.split('|')) {
        const QString value = QString::fromUtf8(line);
        QString service, host;
        int port = -1;
        if (!TAppContext::analyseHostString(value, service, host, port)) {
            FUZZ_CHECK(port == -1 && service.isEmpty() && host.isEmpty());
            continue;
        }
        FUZZ_CHECK(!service.contains(u'='));
        FUZZ_CHECK(!host.contains(u':'));
        FUZZ_CHECK(service == service.trimmed() && host == host.trimmed());
        const QString rest = value.mid(value.indexOf(u'=') + 1);
        FUZZ_CHECK(rest.mid(rest.indexOf(u':') + 1).trimmed().toInt() == port);
    }
    const QString symbol = QString::fromUtf8(bytes);
    const QString id = TAppContext::getTOLVIDFromSymbol(symbol);
    FUZZ_CHECK(symbol.endsWith(id));
    return 0;
}
