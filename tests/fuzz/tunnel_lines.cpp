// The tunnel service's line cutting: data of the tunnel server, in pieces of
// any size, becomes the lines it holds (ended by CR LF) in order and nothing
// else; an unended line is never kept past the service's line limit. The
// tunnel replies' forms (which the driver routes by) decode whatever they
// hold.
#include "Source/Links/ThtcDriver.h"
#include "Source/Links/ThtcService.h"
#include "Source/Links/httpRequest.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

class Service : public ThtcService
{
public:
    Service() : ThtcService(QStringLiteral("127.0.0.1"), 1, false) {}
    using ThtcService::processProxyMessage;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    const uint8_t mode = fuzz::TakeByte(data, size);
    const qsizetype step = 1 + (mode & 0x3F);
    const QByteArray stream = fuzz::Bytes(data, size);

    Service service;
    service.MaxLineLength = (mode & 0x40) ? 64 : 0;
    QByteArray lines;
    service.OnMessage.Set(static_cast<const void *>(&service), [&](QObject *, const QByteArray &line) {
        FUZZ_CHECK(!line.contains("\r\n"));
        lines += line + "\r\n";
    });
    for (qsizetype at = 0; at < stream.size(); at += step) {
        service.processProxyMessage(nullptr, stream.mid(at, step));
        if (service.MaxLineLength > 0)
            FUZZ_CHECK(service.LineBuffer().size() <= service.MaxLineLength);
    }
    // Without a limit every ended line arrives, whatever the pieces.
    if (service.MaxLineLength == 0) {
        const qsizetype end = stream.lastIndexOf("\r\n");
        FUZZ_CHECK(lines == (end < 0 ? QByteArray() : stream.left(end + 2)));
        FUZZ_CHECK(service.LineBuffer() == stream.mid(end < 0 ? 0 : end + 2));
    } else {
        FUZZ_CHECK(stream.startsWith(lines));
    }

    // The form of a tunnel reply: values as the driver reads them.
    TproxyData form;
    form.processData(stream);
    bool ok = false;
    myHTTPDecode(form.Values.Value("data"), &ok);
    form.Values.Value("id");
    form.Values.Value("port").toInt(&ok);
    return 0;
}
