// What a server sends to the secure client, over a real loopback connection:
// any bytes (frames, key offers, clear lines) are taken, refused or make the
// client drop the link; never a crash or a hang, and a line handed on never
// holds a frame's binary head.
#include "tests/fuzz/FuzzCheck.h"
#include "tolvSecureServ/tolvSecureClient.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace {

QTcpServer *g_server = nullptr;

template <class Done>
void PumpUntil(Done done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::EnsureApp();
    g_server = new QTcpServer;
    g_server->listen(QHostAddress::LocalHost, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QByteArray bytes = fuzz::Bytes(data, size);
    int lines = 0;
    {
        tolvSecureClient client(nullptr, QStringLiteral("127.0.0.1"), g_server->serverPort(), false);
        client.AutoReconnect = false;
        client.Exchange().MaxKeyBits = 1024;
        if (mode & 1)
            client.MaxFrameLength = 256;
        client.OnMessage.Set(static_cast<const void *>(&client), [&](QObject *, const QByteArray &line) {
            FUZZ_CHECK(!line.isEmpty() && line[0] != '\0');
            ++lines;
        });
        client.Connect();
        PumpUntil([] { return g_server->hasPendingConnections(); }, 2000);
        std::unique_ptr<QTcpSocket> peer(g_server->nextPendingConnection());
        if (!peer)
            return 0;
        peer->write(bytes);
        PumpUntil([&] { return peer->bytesToWrite() == 0; }, 2000);
        // Let the client read and answer what it got.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        peer->abort();
    }
    QCoreApplication::processEvents();
    return 0;
}
