// The encrypted HTTP tunnel: the key exchange inside the tunnel's data, lines
// held until the server accepts the key, frames cut from reply data, key
// renewal, and the tunnel dropped (never switched to clear text) when the
// server breaks the exchange. Frame-level cases drive one tunnel directly;
// the rest run against the simulated proxy and secured tunnel server.
#include "Source/Links/TSecureHttpConnect.h"
#include "Source/Links/httpRequest.h"
#include "tests/Source/Links/tunnel/TunnelWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/brokersim/SimKeys.h"
#include "tolvSecureServ/MsgCipher.h"
#include "tolvSecureServ/TTOLVBinaryMsg.h"
#include "tolvSecureServ/tolvSecureOpCodes.h"

#include <gtest/gtest.h>

using brokersim::SharedKey;
using testsupport::LineServer;
using testsupport::WaitUntil;

namespace {

class SecureTunnel : public tunneltest::TunnelWorld
{
public:
    // A tunnel of its own, opened as by a connect reply, its requests and
    // received texts recorded.
    std::unique_ptr<TSecureHttpConnect> OpenTunnel()
    {
        auto tunnel = std::make_unique<TSecureHttpConnect>("127.0.0.1", 7000);
        tunnel->OnSend.Set(this, [this](ThttpConnect *sender, const QByteArray &request) {
            sent << Data(request);
            senders << sender;
        });
        tunnel->OnMessage.Set(this, [this](QObject *, const QByteArray &data) { received << data; });
        tunnel->Id = "T9";
        tunnel->setConnected(true);
        return tunnel;
    }
    // The data pair of a request, decoded.
    static QByteArray Data(const QByteArray &request)
    {
        TproxyData body;
        body.processData(request.mid(request.indexOf("\r\n\r\n") + 4));
        return myHTTPDecode(body.Values.Value("data"));
    }
    static QByteArray Frame(int op, QList<QPair<int, QByteArray>> fields = {})
    {
        TTOLVBinaryFieldMsg msg(op);
        for (const auto &[id, value] : fields)
            msg.setAttribute(id, value);
        return msg.AsString();
    }
    static QByteArray KeyFrame()
    {
        return Frame(SecureOp::PublicKey, {{SecureField::Modulus, SharedKey().n}, {SecureField::Exponent, SharedKey().e}});
    }
    static int OpOf(const QByteArray &frame) { return TTOLVBinaryFieldMsg(frame).getOpCode(); }
    // The line a payload frame carries under a key.
    static QByteArray Line(const QByteArray &key, const QByteArray &frame)
    {
        return MsgDecryptLine(key, TTOLVBinaryFieldMsg(frame).getAttribute(SecureField::Payload));
    }
    // Frames the tunnel server answers a finished exchange with.
    void FinishExchange(TSecureHttpConnect &tunnel, const QByteArray &after = QByteArray())
    {
        tunnel.processMessage(KeyFrame());
        ASSERT_FALSE(sent.isEmpty());
        ASSERT_EQ(OpOf(sent.last()), SecureOp::KeyOffer);
        const QByteArray offered =
            SharedKey().Make().Decrypt(TTOLVBinaryFieldMsg(sent.last()).getAttribute(SecureField::EncryptedKey));
        ASSERT_EQ(offered, tunnel.PendingKey());
        key = offered;
        tunnel.processMessage(Frame(SecureOp::KeyAccepted) + after);
    }

    QList<QByteArray> sent;
    QList<ThttpConnect *> senders;
    QList<QByteArray> received;
    QByteArray key;
};

} // namespace

TEST_F(SecureTunnel, ExchangeHoldsTextsAndPassesPolls)
{
    auto tunnel = OpenTunnel();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(OpOf(sent[0]), SecureOp::KeyRequest);
    EXPECT_TRUE(tunnel->Exchanging());

    tunnel->sendMessage("ITS|1|\r\n");
    tunnel->AppendOutput("ITS|2|\r\n");
    EXPECT_EQ(tunnel->PendingLines(), (QList<QByteArray>{"ITS|1|\r\n", "ITS|2|\r\n"}));
    EXPECT_TRUE(tunnel->Output.isEmpty());
    // A poll is no text: it goes at once.
    tunnel->sendMessage(QByteArray());
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(sent[1].isEmpty());

    // A payload before any key yields nothing.
    tunnel->processMessage(Frame(SecureOp::Payload, {{SecureField::Payload, MsgEncrypt("12345678", "X|")}}));
    EXPECT_TRUE(received.isEmpty());

    FinishExchange(*tunnel);
    EXPECT_TRUE(tunnel->Secured());
    EXPECT_FALSE(tunnel->Exchanging());
    EXPECT_EQ(tunnel->SessionKey(), key);
    EXPECT_TRUE(tunnel->PendingKey().isEmpty());
    EXPECT_TRUE(tunnel->KeyTimer()->isActive());
    EXPECT_EQ(tunnel->KeyTimer()->interval(), 900000);
    // The held texts leave encrypted and in order, then later ones follow.
    tunnel->sendMessage("ITS|3|\r\n");
    ASSERT_EQ(sent.size(), 6);
    EXPECT_EQ(Line(key, sent[3]), "ITS|1|");
    EXPECT_EQ(Line(key, sent[4]), "ITS|2|");
    EXPECT_EQ(Line(key, sent[5]), "ITS|3|");
    for (const QByteArray &data : sent)
        EXPECT_FALSE(data.contains("ITS|"));
}

TEST_F(SecureTunnel, FramesCutFromReplyData)
{
    auto tunnel = OpenTunnel();
    tunnel->processMessage(KeyFrame());
    key = SharedKey().Make().Decrypt(TTOLVBinaryFieldMsg(sent.last()).getAttribute(SecureField::EncryptedKey));
    // The acceptance and a payload in one block: the payload is not left
    // waiting for more data. Padding blanks are trimmed, CR LF put back.
    const QByteArray payload = Frame(SecureOp::Payload, {{SecureField::Payload, MsgEncrypt(key, "ORD|1|  \r\n")}});
    tunnel->processMessage(Frame(SecureOp::KeyAccepted) + payload);
    EXPECT_EQ(received, QList<QByteArray>{"ORD|1|\r\n"});

    // A frame split across replies waits for its tail.
    const QByteArray two = Frame(SecureOp::Payload, {{SecureField::Payload, MsgEncrypt(key, "ORD|2|\r\n")}});
    tunnel->processMessage(two.left(4));
    tunnel->processMessage(two.mid(4, 7));
    EXPECT_EQ(received.size(), 1);
    // A line in clear among them was put in on the way: refused, logged
    // masked, and the frames behind it still handled.
    testsupport::LogCapture log;
    tunnel->processMessage(two.mid(11) + "session|0|FORGED7|13|bob|\r\n" + payload);
    EXPECT_EQ(received, (QList<QByteArray>{"ORD|1|\r\n", "ORD|2|\r\n", "ORD|1|\r\n"}));
    EXPECT_EQ(log.Count(QStringLiteral("Line in clear on a secured link refused: session|0|****|13|bob|")), 1);
    EXPECT_FALSE(log.Contains(QStringLiteral("FORGED7")));
    EXPECT_TRUE(tunnel->FrameBuffer().isEmpty());
    // Frames of unknown kinds and broken field lists yield nothing.
    tunnel->processMessage(Frame(99) + QByteArray("\0\x08\0\0\0\x02\0\x78\x01\x02", 10));
    EXPECT_EQ(received.size(), 3);
    EXPECT_TRUE(tunnel->Secured());
}

TEST_F(SecureTunnel, BreachesDropTheTunnelNeverToClearText)
{
    struct Case {
        const char *name;
        std::function<void(SecureTunnel &, TSecureHttpConnect &)> breach;
        bool heldBefore = true; // the held text was still held at the breach
    } cases[] = {
        {"security off unasked",
         [](SecureTunnel &t, TSecureHttpConnect &tunnel) {
             t.FinishExchange(tunnel);
             tunnel.processMessage(Frame(SecureOp::SecurityOff));
         },
         false},
        {"security off during the exchange",
         [](SecureTunnel &, TSecureHttpConnect &tunnel) { tunnel.processMessage(Frame(SecureOp::SecurityOff)); }},
        {"public key too short",
         [](SecureTunnel &, TSecureHttpConnect &tunnel) {
             tunnel.processMessage(Frame(SecureOp::PublicKey, {{SecureField::Modulus, QByteArray(32, '\xC7')},
                                                               {SecureField::Exponent, "\x01\x00\x01"}}));
         }},
        {"public key too long",
         [](SecureTunnel &, TSecureHttpConnect &tunnel) {
             tunnel.processMessage(Frame(SecureOp::PublicKey, {{SecureField::Modulus, QByteArray(1024, '\xC7')},
                                                               {SecureField::Exponent, "\x01\x00\x01"}}));
         }},
        {"malformed frame", [](SecureTunnel &, TSecureHttpConnect &tunnel) { tunnel.processMessage(QByteArray("\0\x02\0\0\0\0", 6)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        senders.clear();
        testsupport::LogCapture log;
        auto tunnel = OpenTunnel();
        tunnel->sendMessage("ITS|held|\r\n");
        c.breach(*this, *tunnel);
        EXPECT_FALSE(tunnel->Secured());
        EXPECT_FALSE(tunnel->Exchanging());
        EXPECT_TRUE(tunnel->SessionKey().isEmpty());
        EXPECT_TRUE(log.Contains("dropping the tunnel"));
        // The tunnel server is told to close its side ...
        ASSERT_FALSE(senders.isEmpty());
        EXPECT_EQ(senders.last(), nullptr);
        // ... and a held text waits for the next key: nothing goes in clear.
        EXPECT_EQ(tunnel->PendingLines().size(), c.heldBefore ? 1 : 0);
        tunnel->sendMessage("ITS|later|\r\n");
        EXPECT_EQ(tunnel->PendingLines().last(), "ITS|later|\r\n");
        for (const QByteArray &data : sent) {
            EXPECT_FALSE(data.contains("ITS|held|"));
            EXPECT_FALSE(data.contains("ITS|later|"));
        }
    }
}

TEST_F(SecureTunnel, RenewalHoldsTextsUntilTheNewKey)
{
    auto tunnel = OpenTunnel();
    FinishExchange(*tunnel);
    const QByteArray first = key;
    sent.clear();
    tunnel->OnKeyExpire();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(OpOf(sent[0]), SecureOp::KeyOffer);
    EXPECT_TRUE(tunnel->Exchanging());
    // Received payloads still read under the old key.
    tunnel->processMessage(Frame(SecureOp::Payload, {{SecureField::Payload, MsgEncrypt(first, "OLD|\r\n")}}));
    EXPECT_EQ(received, QList<QByteArray>{"OLD|\r\n"});
    // The server reads the offer first; a text behind it waits for the new key.
    tunnel->sendMessage("ITS|r|\r\n");
    EXPECT_EQ(sent.size(), 1);
    const QByteArray second =
        SharedKey().Make().Decrypt(TTOLVBinaryFieldMsg(sent[0]).getAttribute(SecureField::EncryptedKey));
    ASSERT_EQ(second.size(), 8);
    EXPECT_NE(second, first);
    tunnel->processMessage(Frame(SecureOp::KeyAccepted));
    EXPECT_EQ(tunnel->SessionKey(), second);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(Line(second, sent[1]), "ITS|r|");
}

TEST_F(SecureTunnel, LostTunnelSendsItsUnsentLinesUnderTheNextKey)
{
    auto tunnel = OpenTunnel();
    FinishExchange(*tunnel);
    tunnel->AppendOutput("ITS|waiting|\r\n");
    ASSERT_FALSE(tunnel->Output.isEmpty());
    tunnel->setConnected(false);
    EXPECT_TRUE(tunnel->Output.isEmpty());
    EXPECT_EQ(tunnel->PendingLines(), QList<QByteArray>{"ITS|waiting|\r\n"});
    sent.clear();
    tunnel->setConnected(true);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(OpOf(sent[0]), SecureOp::KeyRequest);
    FinishExchange(*tunnel);
    EXPECT_EQ(Line(key, sent.last()), "ITS|waiting|");
}

// --- against the simulated proxy and secured tunnel server -------------------

TEST_F(SecureTunnel, LinesTravelEncryptedOnlyAfterTheKeyIsAccepted)
{
    proxy->Secure = true;
    LineServer &svc = EchoService("ORD");
    Client &c = NewClient(svc.Port(), true);
    testsupport::LogCapture log;
    c.service->SendMessage("ORD|before|");
    c.service->OnConnect.Set(static_cast<const void *>(&c), [&c](QObject *, bool up) {
        c.connects << up;
        if (up)
            c.service->SendMessage("ORD|on connect|");
    });
    c.service->Connect();
    ASSERT_TRUE(svc.WaitForConnection());
    svc.Send("HELLO|");
    ASSERT_TRUE(svc.WaitForLineCount(2));
    c.service->SendMessage("ORD|after|");
    ASSERT_TRUE(svc.WaitForLineCount(3));
    EXPECT_EQ(svc.Lines(), (QList<QByteArray>{"ORD|before|", "ORD|on connect|", "ORD|after|"}));
    ASSERT_TRUE(WaitUntil([&] { return c.lines.size() >= 4; }));
    // The greeting may come before or between the echoes.
    EXPECT_TRUE(c.lines.removeOne("HELLO|"));
    EXPECT_EQ(c.lines, (QList<QByteArray>{"echo:ORD|before|", "echo:ORD|on connect|", "echo:ORD|after|"}));
    EXPECT_TRUE(proxy->ClearLines().isEmpty());
    EXPECT_EQ(proxy->KeyOffers(), 1);
    // Neither the lines nor the key went over the wire or into the log in clear.
    const auto *tunnel = dynamic_cast<const TSecureHttpConnect *>(c.service->Tunnel());
    ASSERT_NE(tunnel, nullptr);
    ASSERT_TRUE(tunnel->Secured());
    for (const auto &request : proxy->Requests())
        EXPECT_FALSE(request.raw.contains("ORD%7C")) << request.raw.constData();
    EXPECT_FALSE(proxy->Transcript().contains(QStringLiteral("HELLO")));
    EXPECT_FALSE(log.Contains(QStringLiteral("ORD|")));
    EXPECT_FALSE(log.Contains(QStringLiteral("HELLO")));
    EXPECT_FALSE(log.Contains(QString::fromLatin1(tunnel->SessionKey().toHex())));
}

TEST_F(SecureTunnel, BrokenExchangeReconnectsAndSendsEveryLineOnce)
{
    proxy->Secure = true;
    proxy->IgnoreKeyRequests = true;
    LineServer &svc = EchoService("ORD");
    Client &c = NewClient(svc.Port(), true);
    c.service->Connect();
    // The tunnel exists from Connect on; the exchange starts with the reply.
    auto *tunnel = dynamic_cast<TSecureHttpConnect *>(c.service->Tunnel());
    ASSERT_NE(tunnel, nullptr);
    tunnel->Exchange().ExchangeTimeout = 40 * tunneltest::kUnit;
    ASSERT_TRUE(WaitUntil([&] { return c.Connected(); }));
    c.service->SendMessage("ORD|1|");
    // Polls keep going while the key is awaited.
    ASSERT_TRUE(WaitUntil([&] {
        for (const auto &request : proxy->Requests())
            if (request.body == "req=send&id=T1")
                return true;
        return false;
    }));
    // The exchange times out: the tunnel is dropped and opened again.
    ASSERT_TRUE(WaitUntil([&] { return proxy->CountOf("disconnect") >= 1; }));
    ASSERT_TRUE(WaitUntil([&] { return c.connects.contains(false); }));
    proxy->IgnoreKeyRequests = false;
    ASSERT_TRUE(WaitUntil([&] { return tunnel->Secured(); }, 10000));
    ASSERT_TRUE(svc.WaitForLineCount(1));
    ASSERT_TRUE(WaitUntil([&] { return c.lines.size() >= 1; }));

    // The server switches security off unasked: dropped again, reopened,
    // and a line sent meanwhile still arrives encrypted, once.
    proxy->InjectPending(QByteArray(TTOLVBinaryFieldMsg(SecureOp::SecurityOff).AsString()));
    const int disconnects = proxy->CountOf("disconnect");
    ASSERT_TRUE(WaitUntil([&] { return proxy->CountOf("disconnect") > disconnects; }));
    c.service->SendMessage("ORD|2|");
    ASSERT_TRUE(svc.WaitForLineCount(2, 10000));
    EXPECT_EQ(svc.Lines(), (QList<QByteArray>{"ORD|1|", "ORD|2|"}));
    EXPECT_TRUE(proxy->ClearLines().isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return c.lines.size() >= 2; }));
    EXPECT_EQ(c.lines, (QList<QByteArray>{"echo:ORD|1|", "echo:ORD|2|"}));
}

TEST_F(SecureTunnel, KeyRenewalKeepsLinesFlowing)
{
    proxy->Secure = true;
    LineServer &svc = EchoService("ORD");
    Client &c = NewClient(svc.Port(), true);
    c.service->Connect();
    ASSERT_TRUE(WaitUntil([&] { return c.Connected(); }));
    auto *tunnel = dynamic_cast<TSecureHttpConnect *>(c.service->Tunnel());
    ASSERT_NE(tunnel, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return tunnel->Secured(); }));
    tunnel->KeyTimer()->start(3 * tunneltest::kUnit);
    QList<QByteArray> expected;
    for (int i = 0; i < 12; ++i) {
        const QByteArray line = "ORD|" + QByteArray::number(i) + '|';
        c.service->SendMessage(line);
        expected << line;
        testsupport::Pump(2 * tunneltest::kUnit);
    }
    ASSERT_TRUE(svc.WaitForLineCount(12, 10000));
    EXPECT_EQ(svc.Lines(), expected);
    EXPECT_GE(proxy->KeyOffers(), 3);
    ASSERT_TRUE(WaitUntil([&] { return c.lines.size() >= 12; }, 10000));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(c.lines.value(i), "echo:" + expected[i]);
    EXPECT_TRUE(proxy->ClearLines().isEmpty());
}
