// The tunnel's routing and line cutting: replies of a tunnel server, as any
// server may send them, go through the driver's routing to up to three
// tunnelled services. Never a crash or a hang; a tunnel is open only under
// its own id; data reaches only the tunnel it names, and each service cuts
// what it received into the lines it holds (ended by CR LF), in order and
// nothing else. With a line limit, no service keeps an unended line past it
// and none hands on a longer line.
//
// Input: a choice byte (bit 0x40: a line limit of 64; bits 0x03: one to
// three services), then replies separated by LF; a reply starting with "!"
// has an error status. The services are on 127.0.0.1 ports 1, 2 and 3.
#include "Source/Links/ThtcDriver.h"
#include "Source/Links/ThtcService.h"
#include "Source/Links/ThttpConnect.h"
#include "Source/Links/httpReply.h"
#include "Source/Links/httpRequest.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/tolvLog.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// A tunnel that never writes a request (no proxy is there) and notes the
// data the driver routed to it.
class QuietTunnel : public ThttpConnect
{
public:
    using ThttpConnect::ThttpConnect;
    void connect() override {}
    void disconnect() override {}
    void sendMessage(const QByteArray &) override {}
    void processMessage(const QByteArray &data) override
    {
        Received += data;
        ThttpConnect::processMessage(data);
    }
    QByteArray Received;
};

class Service : public ThtcService
{
public:
    explicit Service(int port) : ThtcService(QStringLiteral("127.0.0.1"), port, false) {}
    QuietTunnel *Quiet() const { return static_cast<QuietTunnel *>(Tunnel()); }

protected:
    std::unique_ptr<ThttpConnect> CreateTunnel() override { return std::make_unique<QuietTunnel>(Host.toLatin1(), Port); }
};

struct Client {
    std::unique_ptr<Service> service;
    QByteArray delivered; // every line handed on, with its CR LF
    int drops = 0;        // tunnels reported lost
};

void Quiet(const QString &, tolvLogLevel) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    tolvLogSetSink(&Quiet);
    const uint8_t mode = fuzz::TakeByte(data, size);
    const qint64 limit = (mode & 0x40) ? 64 : 0;
    const int count = 1 + (mode & 0x03) % 3;
    const QByteArray stream = fuzz::Bytes(data, size);

    htcDriverReset();
    ThtcDriver &driver = htcDriver();
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < count; ++i) {
        auto client = std::make_unique<Client>();
        client->service = std::make_unique<Service>(i + 1);
        client->service->MaxLineLength = limit;
        Client *c = client.get();
        c->service->OnMessage.Set(static_cast<const void *>(c), [c](QObject *, const QByteArray &line) {
            FUZZ_CHECK(!line.contains("\r\n"));
            if (c->service->MaxLineLength > 0)
                FUZZ_CHECK(line.size() + 1 <= c->service->MaxLineLength);
            c->delivered += line + "\r\n";
        });
        c->service->OnConnect.Set(static_cast<const void *>(c), [c](QObject *, bool up) { c->drops += up ? 0 : 1; });
        c->service->Connect();
        clients.push_back(std::move(client));
    }

    int index = 0;
    for (QByteArray body : stream.split('\n')) {
        httpReply reply;
        reply.StatusCode = 200;
        if (body.startsWith('!')) {
            reply.StatusCode = 502;
            body.remove(0, 1);
        }
        reply.StatusLine = "HTTP/1.1 " + QByteArray::number(reply.StatusCode);
        ThttpConnect *requester = clients[size_t(index++ % count)]->service->Tunnel();
        std::vector<std::pair<QByteArray, qsizetype>> before;
        for (const auto &c : clients)
            before.emplace_back(c->service->Quiet()->Id, c->service->Quiet()->Received.size());
        driver.RouteReply(reply, body, requester);

        TproxyData form;
        form.processData(body);
        QByteArray id = form.Values.Value("id");
        if (id.isEmpty())
            id = form.Values.Value("fromsock");
        for (size_t i = 0; i < clients.size(); ++i) {
            Service &s = *clients[i]->service;
            QuietTunnel *tunnel = s.Quiet();
            // Data only for the tunnel the reply names: by its id, or by
            // host and port while it waits for its connect reply.
            if (tunnel->Received.size() > before[i].second) {
                FUZZ_CHECK(reply.StatusCode == 200 && !id.isEmpty());
                const bool byId = !before[i].first.isEmpty() && before[i].first.compare(id, Qt::CaseInsensitive) == 0;
                const bool byAddress = before[i].first.isEmpty() && form.Values.Value("host") == tunnel->Host
                                       && form.Values.Value("port").toInt() == tunnel->Port;
                FUZZ_CHECK(byId || byAddress);
            }
        }
        for (const auto &c : clients) {
            Service &s = *c->service;
            QuietTunnel *tunnel = s.Quiet();
            // Open only under its own id, which names no other tunnel.
            if (s.GetIsConnected())
                FUZZ_CHECK(!tunnel->Id.isEmpty() && driver.TunnelById(tunnel->Id) == tunnel);
            if (limit > 0) {
                FUZZ_CHECK(s.LineBuffer().size() <= limit);
            } else {
                // Without a limit nothing is lost or made up, across lost
                // and reopened tunnels alike.
                FUZZ_CHECK(c->delivered + s.LineBuffer() == tunnel->Received);
            }
        }
    }
    // Every form the traffic dump meets is masked without a crash.
    htcMaskedTraffic(stream);
    clients.clear();
    htcDriverReset();
    tolvLogSetSink(nullptr);
    return 0;
}
