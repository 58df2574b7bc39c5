// Reply data of an encrypted HTTP tunnel, as any server may send it: never a
// crash or a hang. Fed whole or in pieces, every complete message is handled
// at once (none is left behind in the frame buffer), every text handed on
// ends with CR LF, nothing arrives before a key is in use (a line in clear is
// refused), and a secret planted in a clear line never reaches the log. The
// same bytes also go through the server's side of the exchange.
#include "Source/Links/TSecureHttpConnect.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvSecureServ/RsaBlockCipher.h"
#include "tolvSecureServ/SecureServerSide.h"
#include "tolvlib/tolvLog.h"

#include <cstddef>
#include <cstdint>

namespace {

QStringList &Logged()
{
    static QStringList lines;
    return lines;
}

void Sink(const QString &line, tolvLogLevel) { Logged() << line; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    const int step = 1 + fuzz::TakeByte(data, size) % 64;
    // A forged login line in clear ahead of whatever the server sends.
    const QByteArray bytes = "login|13|u|21|PLANTED5ECRET|\r\n" + fuzz::Bytes(data, size);
    Logged().clear();
    tolvLogSetSink(&Sink);

    TSecureHttpConnect tunnel("127.0.0.1", 1);
    QList<QByteArray> received;
    int sends = 0;
    tunnel.OnSend.Set(&tunnel, [&sends](ThttpConnect *, const QByteArray &) { ++sends; });
    tunnel.OnMessage.Set(&tunnel, [&received, &tunnel](QObject *, const QByteArray &text) {
        // Only under a key in use: a line in clear never comes through.
        FUZZ_CHECK(tunnel.Secured());
        received << text;
    });
    tunnel.Id = "F";
    tunnel.setConnected(true);
    for (qsizetype at = 0; at < bytes.size() && !tunnel.Id.isEmpty(); at += step) {
        tunnel.processMessage(bytes.mid(at, step));
        FUZZ_CHECK(tunnel.FrameBuffer().size() < step + bytes.size());
        if (!tunnel.Id.isEmpty()) {
            QByteArray message;
            qsizetype used = 0;
            FUZZ_CHECK(CutSecureMessage(tunnel.FrameBuffer(), message, used) != FrameCut::Message);
        }
    }
    for (const QByteArray &text : received) {
        FUZZ_CHECK(text.endsWith("\r\n"));
        FUZZ_CHECK(!text.startsWith('\0'));
    }
    // A key can only come from a server's acceptance of an offer of ours.
    FUZZ_CHECK(!tunnel.Secured() || sends >= 2);
    tolvLogSetSink(nullptr);
    for (const QString &line : Logged())
        FUZZ_CHECK(!line.contains(QLatin1String("PLANTED5ECRET")));

    SecureLinkState state;
    bool secured = false;
    QByteArray message;
    qsizetype used = 0;
    qsizetype at = 0;
    while (at < bytes.size() &&
           CutSecureMessage(QByteArrayView(bytes).sliced(at), message, used) == FrameCut::Message) {
        at += used;
        ServeSecureMessage(RsaPrivateKey(), true, state, message, QStringLiteral("fuzz"), [](const QByteArray &) {},
                           secured);
        // Without a usable private key no offer is ever accepted.
        FUZZ_CHECK(!state.Secured);
    }
    return 0;
}
