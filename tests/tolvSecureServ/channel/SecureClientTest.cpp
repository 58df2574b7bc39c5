/*
 * Runs the secure client against a real server through a recording relay, so that a test can check
 * both what the handlers get and which bytes crossed the wire. In the fixture, handlers on both
 * ends fill lists and counters, and the tests wait on those with WaitUntil before they compare.
 * The relay can also inject bytes towards the client or drop the link, which stands for a server,
 * or someone on the way, that misbehaves. The tests outside the fixture put a LineServer in the
 * server's place and send it hand-made bytes to pass on, so they choose the key, the silence or
 * the endless line the client meets.
 */
#include "ChannelSupport.h"

#include "tests/support/EventLoop.h"
#include "tests/support/LineServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRelay.h"
#include "tolvSecureServ/MsgCipher.h"
#include "tolvSecureServ/SecureFraming.h"
#include "tolvSecureServ/tolvSecureClient.h"
#include "tolvSecureServ/tolvSecureOpCodes.h"
#include "tolvSecureServ/tolvSecureServer.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace channeltest;
using testsupport::WaitUntil;

namespace {

// Global because the sink is a plain function and cannot carry a pointer to the fixture; SetUp
// empties it for each test.
QStringList g_log;
void LogSink(const QString &line, tolvLogLevel) { g_log << line; }

// Every message of one direction of the wire, in order.
QList<QByteArray> Messages(const QByteArray &wire)
{
    QList<QByteArray> out;
    QByteArray msg;
    qsizetype at = 0, used = 0;
    // used counts from the start of the slice, so adding it to at gives the start of the next
    // message. An unfinished message at the end is left out.
    while (CutSecureMessage(QByteArrayView(wire).sliced(at), msg, used) == FrameCut::Message) {
        out << msg;
        at += used;
    }
    return out;
}

// A message that starts with a zero byte is read as a frame and gives its op code; a text line
// gives -1. A frame 112 followed by two lines in clear reads as {112, -1, -1}. Taking m[0] needs
// no check, since empty lines never come out as messages.
QList<int> OpCodes(const QByteArray &wire)
{
    QList<int> out;
    for (const QByteArray &m : Messages(wire))
        out << (m[0] == '\0' ? TTOLVBinaryFieldMsg(m).getOpCode() : -1);
    return out;
}

// Each test gets its own server, relay and client, already wired to the lists and counters below
// but not yet connected.
class SecureClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_log.clear();
        tolvLogSetSink(&LogSink);
        server.SetKey(SharedKey().Make());
        server.OnMessage.Set(&server, [this](QObject *c, const QByteArray &line) {
            // PING| is left out so that one coming through cannot upset the tests that compare
            // serverLines exactly or wait on its size.
            if (line != "PING|")
                serverLines << line;
            lastConnection = c;
        });
        // A loss leaves lastConnection as it was; the next connect or line replaces it.
        server.OnConnect.Set(&server, [this](QObject *c, bool up) {
            if (up)
                lastConnection = c;
            else
                ++serverLosses;
        });
        // Short, so that the tests that lose the link see the client come back within one
        // WaitUntil.
        client.SetReconnectInterval(100);
        client.OnMessage.Set(&client, [this](QObject *, const QByteArray &line) { clientLines << line; });
        client.OnSecurityReady.Set(&client, [this](QObject *) { ++securityReady; });
    }
    // The sink outlives the fixture, so without this the tests that follow would still write to
    // g_log.
    void TearDown() override { tolvLogSetSink(nullptr); }

    // Brings the link to rest: a key agreed, no exchange open, and the server's connection known
    // for sendMessage. A failed ASSERT in here ends only this helper, not the test that called it.
    void ConnectSecured()
    {
        client.Connect();
        ASSERT_TRUE(WaitUntil([&] { return client.Secured() && !client.Exchanging(); }));
        ASSERT_TRUE(WaitUntil([&] { return lastConnection != nullptr; }));
    }

    // Nothing of the secret texts appears on the wire or in the log.
    void ExpectNoLeak(const QList<QByteArray> &secrets, const QList<QByteArray> &keys)
    {
        for (const QByteArray &s : secrets) {
            EXPECT_FALSE(relay.ClientToServer().contains(s)) << s.constData();
            EXPECT_FALSE(relay.ServerToClient().contains(s)) << s.constData();
            for (const QString &line : g_log)
                EXPECT_FALSE(line.contains(QString::fromLatin1(s))) << line.toStdString();
        }
        // Keys are looked for as raw bytes on the wire, and in the log also as hex in either case.
        // Pass no empty key: an empty array is found in every text, so take the key while the
        // client holds one.
        for (const QByteArray &k : keys) {
            EXPECT_FALSE(relay.ClientToServer().contains(k));
            EXPECT_FALSE(relay.ServerToClient().contains(k));
            for (const QString &line : g_log) {
                EXPECT_FALSE(line.contains(QString::fromLatin1(k.toHex()), Qt::CaseInsensitive));
                EXPECT_FALSE(line.toLatin1().contains(k));
            }
        }
    }

    // The order of these three matters: the relay needs the port the server listens on, and the
    // client needs the relay's. They are destroyed the other way round, client first.
    tolvSecureServer server{nullptr, 0, false};
    testsupport::RecordingRelay relay{quint16(server.ListenPort())};
    tolvSecureClient client{nullptr, QStringLiteral("127.0.0.1"), relay.Port(), false};
    QList<QByteArray> serverLines, clientLines;
    QObject *lastConnection = nullptr;
    int serverLosses = 0;
    int securityReady = 0;
};

TEST_F(SecureClientTest, LineSentOnConnectWaitsForTheKey)
{
    // Stays -1 if the connect handler never ran, which tells that apart from a line that was not
    // held (0).
    int heldOnConnect = -1;
    client.OnConnect.Set(&client, [&](QObject *, bool up) {
        if (!up)
            return;
        client.SendMessage("ORD|1|buy|0005|");
        // Read inside the handler, before the exchange can have finished, so the 1 shows that the
        // line was held and not sent in clear.
        heldOnConnect = int(client.PendingLines().size());
    });
    client.Connect();
    ASSERT_TRUE(WaitUntil([&] { return serverLines.size() == 1; }));
    EXPECT_EQ(serverLines.first(), QByteArray("ORD|1|buy|0005|"));
    EXPECT_EQ(heldOnConnect, 1);
    EXPECT_TRUE(client.Secured());
    EXPECT_EQ(client.SessionKey().size(), 8);
    EXPECT_TRUE(client.PendingLines().isEmpty());
    EXPECT_EQ(securityReady, 1);
    // On the wire: key request, key offer, then the line as a payload; the
    // server answered with its key and the acceptance.
    EXPECT_EQ(OpCodes(relay.ClientToServer()), QList<int>({100, 110, 120}));
    EXPECT_EQ(OpCodes(relay.ServerToClient()), QList<int>({101, 111}));
    EXPECT_EQ(client.Modulus(), SharedKey().n);

    // The other direction: the answer must add one payload frame (120) to what the server had sent
    // so far.
    server.sendMessage("ACK|1|done|", lastConnection);
    ASSERT_TRUE(WaitUntil([&] { return clientLines.size() == 1; }));
    EXPECT_EQ(clientLines.first(), QByteArray("ACK|1|done|"));
    EXPECT_EQ(OpCodes(relay.ServerToClient()), QList<int>({101, 111, 120}));
    ExpectNoLeak({"ORD|1|buy", "ACK|1|done"}, {client.SessionKey()});
}

TEST_F(SecureClientTest, ReconnectMakesANewKey)
{
    ConnectSecured();
    const QByteArray first = client.SessionKey();
    QObject *firstConnection = lastConnection;
    relay.DropAll();
    ASSERT_TRUE(WaitUntil([&] { return !client.GetIsConnected(); }));
    EXPECT_FALSE(client.Secured());
    EXPECT_TRUE(client.SessionKey().isEmpty());
    // Sent while there is no link and no key. The test does not call Connect again, so the line
    // arrives only if the client reconnects by itself and then sends what it held.
    client.SendMessage("WHILE|down|");

    ASSERT_TRUE(WaitUntil([&] { return serverLines.contains("WHILE|down|"); }));
    EXPECT_EQ(relay.Accepted(), 2);
    EXPECT_NE(lastConnection, firstConnection);
    EXPECT_TRUE(client.Secured());
    EXPECT_NE(client.SessionKey(), first);
    EXPECT_EQ(securityReady, 1); // raised for the client's first key only
    // The relay's record spans both connections: 100, 110 from the first, which carried no line,
    // then 100, 110 and the held line as 120 from the second.
    EXPECT_EQ(OpCodes(relay.ClientToServer()), QList<int>({100, 110, 100, 110, 120}));
    ExpectNoLeak({"WHILE|down"}, {first, client.SessionKey()});
}

TEST_F(SecureClientTest, ManyLinesBothWays)
{
    ConnectSecured();
    QList<QByteArray> sent;
    for (int i = 0; i < 300; ++i) {
        // The filler grows from 0 to 39 bytes and then starts over, so the payloads need different
        // amounts of padding. The number in each line makes a lost, doubled or swapped line show
        // in the comparison.
        sent << QByteArray("LINE|") + QByteArray::number(i) + "|" + QByteArray(i % 40, 'x') + "|";
        client.SendMessage(sent.back());
        server.sendMessage(sent.back(), lastConnection);
    }
    ASSERT_TRUE(WaitUntil([&] { return serverLines.size() == 300 && clientLines.size() == 300; }));
    EXPECT_EQ(serverLines, sent);
    EXPECT_EQ(clientLines, sent);
    ExpectNoLeak({"LINE|1|", "LINE|299|"}, {client.SessionKey()});
}

// What a server sends in one TCP segment or across several comes out as
// the lines it holds, in order: frames and plain lines may follow each other
// either way, a frame cut anywhere waits for its rest, and a payload padded
// with NUL bytes instead of blanks reads as its line.
TEST_F(SecureClientTest, FramesAndPlainLinesInAnyOrderAndCut)
{
    ConnectSecured();
    // Each read of the client's socket, counted after the client has read.
    int reads = 0;
    // Qt calls the slots of a signal in the order they were connected. This one is added once the
    // link is up, so it runs behind the client's own.
    QObject::connect(client.GetClientSocket(), &QTcpSocket::readyRead, &client, [&] { ++reads; });
    // Takes the session key at the time of the call, so the frames are good only as long as the
    // link is not renewed; the check at the end that one connection was accepted covers this.
    const auto frame = [&](const QByteArray &line) { return PayloadFrame(client.SessionKey(), line); };
    const QByteArray longFrame = frame("LONG|" + QByteArray(100, 'L') + "|");
    // Built by hand to choose the padding: the 6 bytes of the line and 10 NUL bytes make 16.
    TTOLVBinaryFieldMsg nulPadded(SecureOp::Payload);
    nulPadded.setAttribute(SecureField::Payload,
                           MsgEncrypt(client.SessionKey(), QByteArray("nul|p|") + QByteArray(10, '\0')));
    // Each case lists the segments to inject and the lines that must come out.
    // PayloadInThreeSegments cuts the frame after 3 bytes, while its prefix is still incomplete,
    // and again after 43.
    const struct {
        const char *name;
        QList<QByteArray> segments;
        QList<QByteArray> lines;
    } cases[] = {
        {"FramesThenAPlainLineThenAFrame",
         {frame("framed|a|") + frame("framed|b|") + "plain|c|\r\n" + frame("framed|d|")},
         {"framed|a|", "framed|b|", "plain|c|", "framed|d|"}},
        {"PlainLinesAroundFrames",
         {"plain|a|\r\n" + frame("framed|b|") + "plain|c|\n" + frame("framed|d|") + "plain|e|\r\n"},
         {"plain|a|", "framed|b|", "plain|c|", "framed|d|", "plain|e|"}},
        {"PayloadInThreeSegments",
         {longFrame.first(3), longFrame.mid(3, 40), longFrame.mid(43)},
         {"LONG|" + QByteArray(100, 'L') + "|"}},
        {"NulPaddedPayload", {nulPadded.AsString() + "plain|after|\r\n"}, {"nul|p|", "plain|after|"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clientLines.clear();
        for (qsizetype i = 0; i < c.segments.size(); ++i) {
            const int before = reads;
            relay.InjectToClient(c.segments[i]);
            // One segment read before the next is sent.
            if (i + 1 < c.segments.size()) {
                // Without this wait TCP could join two segments into one read, and the cut would
                // not be tested.
                ASSERT_TRUE(WaitUntil([&] { return reads > before; }));
                // Holds only for cases in which no line is complete before the last segment; keep
                // to that when adding one with several segments.
                EXPECT_TRUE(clientLines.isEmpty());
            }
        }
        // Waits for at least the expected number, so that a surplus line fails in the comparison
        // below instead of running out the wait.
        ASSERT_TRUE(WaitUntil([&] { return clientLines.size() >= c.lines.size(); }));
        EXPECT_EQ(clientLines, c.lines);
    }
    EXPECT_TRUE(client.Secured());
    EXPECT_EQ(relay.Accepted(), 1);
}

// With the server's key pinned the exchange is authenticated, and a line in
// clear can only have been put in on the way (here a forged login reply): it
// is refused and logged, its secrets masked; the secured lines around it
// still arrive.
TEST_F(SecureClientTest, PlainLineToAPinnedClientIsRefusedAndLogged)
{
    // Set before connecting, because the server's key is checked during the exchange.
    client.Exchange().ExpectedFingerprint = tolvKeyExchange::Fingerprint(SharedKey().n, SharedKey().e);
    ConnectSecured();
    const QByteArray before = PayloadFrame(client.SessionKey(), "BEFORE|");
    // The forged line shares a segment with a good frame, and AFTER| follows on the same stream.
    // Once AFTER| has arrived the client has dealt with the forged line, so two lines in the list
    // prove that it was not delivered late.
    relay.InjectToClient(before + "session|0|FORGED7|13|bob|\r\n");
    server.sendMessage("AFTER|", lastConnection);
    ASSERT_TRUE(WaitUntil([&] { return clientLines.size() == 2; }));
    EXPECT_EQ(clientLines, QList<QByteArray>({"BEFORE|", "AFTER|"}));
    EXPECT_TRUE(client.Secured());
    // The third field is the one masked: FORGED7 is logged as ****, while the number and the name
    // stay readable.
    EXPECT_EQ(g_log.filter(QStringLiteral("Line in clear on a secured link refused: session|0|****|13|bob|")).size(), 1);
    EXPECT_TRUE(g_log.filter(QStringLiteral("FORGED7")).isEmpty());
}

TEST_F(SecureClientTest, UnaskedSecurityOffDropsTheLink)
{
    ConnectSecured();
    // The client has not asked to switch security off, so it must not obey: obeying would let one
    // injected frame turn the link to clear text.
    relay.InjectToClient(TTOLVBinaryFieldMsg(SecureOp::SecurityOff).AsString());
    ASSERT_TRUE(WaitUntil([&] { return serverLosses == 1; }));
    // Lines never leave in clear: they wait for the next exchange.
    client.SendMessage("SECRET|after|");
    ASSERT_TRUE(WaitUntil([&] { return serverLines.contains("SECRET|after|"); }));
    EXPECT_TRUE(client.Secured());
    EXPECT_EQ(relay.Accepted(), 2);
    EXPECT_EQ(g_log.filter("switched security off unasked").size(), 1);
    ExpectNoLeak({"SECRET|after"}, {client.SessionKey()});
}

TEST_F(SecureClientTest, KeyAcceptanceWithoutOfferIsIgnored)
{
    ConnectSecured();
    // The injected acceptance must not touch this key: NEXT| still has to be readable at the
    // server, and the key has to be the same afterwards.
    const QByteArray key = client.SessionKey();
    relay.InjectToClient(TTOLVBinaryFieldMsg(SecureOp::KeyAccepted).AsString());
    client.SendMessage("NEXT|");
    ASSERT_TRUE(WaitUntil([&] { return serverLines.contains("NEXT|"); }));
    EXPECT_EQ(client.SessionKey(), key);
}

TEST_F(SecureClientTest, SwitchingSecurityOffAndOn)
{
    ConnectSecured();
    // Switching off is an exchange of its own. Until it ends, lines are held, as HELD| shows, and
    // they go out in clear once it is done.
    client.setSecurity(false);
    EXPECT_TRUE(client.Exchanging());
    client.SendMessage("HELD|");
    EXPECT_EQ(client.PendingLines(), QList<QByteArray>({"HELD|"}));
    ASSERT_TRUE(WaitUntil([&] { return serverLines.contains("HELD|"); }));
    EXPECT_FALSE(client.Secured());
    client.SendMessage("CLEAR|");
    ASSERT_TRUE(WaitUntil([&] { return serverLines.contains("CLEAR|"); }));
    // The two lines stand next to each other on the wire, the held one first: lines sent later do
    // not overtake those that waited.
    EXPECT_TRUE(relay.ClientToServer().contains("HELD|\r\nCLEAR|\r\n"));

    client.setSecurity(true);
    client.SendMessage("SECURE|again|");
    ASSERT_TRUE(WaitUntil([&] { return serverLines.contains("SECURE|again|"); }));
    EXPECT_TRUE(client.Secured());
    EXPECT_FALSE(relay.ClientToServer().contains("SECURE|again"));
    // 100 and 110 make the first key, 112 asks for security off, the two -1 are HELD| and CLEAR|,
    // then 100 and 110 make a new key and 120 carries the last line.
    EXPECT_EQ(OpCodes(relay.ClientToServer()), QList<int>({100, 110, 112, -1, -1, 100, 110, 120}));
}

TEST_F(SecureClientTest, KeyRenewalLosesNoLine)
{
    ConnectSecured();
    const QByteArray first = client.SessionKey();
    client.KeyTimer()->setInterval(30);
    client.SetKeyExpire(true);
    QList<QByteArray> sent;
    QSet<QByteArray> keys{first};
    // Forty rounds of 5 ms take about 200 ms, room for several renewals at 30 ms, so some lines
    // are sent while an exchange is running.
    for (int i = 0; i < 40; ++i) {
        sent << QByteArray("RENEW|") + QByteArray::number(i) + "|";
        client.SendMessage(sent.back());
        testsupport::Pump(5);
        // The key can be empty during an exchange. Counting that as a key would let the check for
        // more than one pass without any renewal.
        if (!client.SessionKey().isEmpty())
            keys.insert(client.SessionKey());
    }
    ASSERT_TRUE(WaitUntil([&] { return serverLines.size() == sent.size(); }));
    EXPECT_EQ(serverLines, sent);
    EXPECT_GT(keys.size(), 1);
    EXPECT_EQ(securityReady, 1);
    client.SetKeyExpire(false);
    EXPECT_FALSE(client.KeyTimer()->isActive());
}

TEST_F(SecureClientTest, OverlongLineIsRefused)
{
    ConnectSecured();
    client.SendMessage(QByteArray(MaxSecureLineLength + 1, 'a'));
    // Exactly at the limit: 4 bytes of BIG| and MaxSecureLineLength - 4 of filler. It is sent
    // after the line that is one byte too long, so its being the only line at the server shows
    // that the other never left.
    const QByteArray longest = "BIG|" + QByteArray(MaxSecureLineLength - 4, 'b');
    client.SendMessage(longest);
    ASSERT_TRUE(WaitUntil([&] { return serverLines.size() == 1; }));
    EXPECT_EQ(serverLines.first(), longest);
    EXPECT_EQ(g_log.filter("cannot be encrypted").size(), 1);
}

TEST_F(SecureClientTest, HandlerExceptionDoesNotLogTheSecuredLine)
{
    ConnectSecured();
    client.OnMessage.Set(&client, [](QObject *, const QByteArray &) { throw std::runtime_error("handler failed"); });
    server.sendMessage("ACCT|secret-balance|", lastConnection);
    // The handler that fills clientLines has been replaced, so the log is the only sign that the
    // line arrived. The exception's text must be there, the line it was thrown on must not.
    ASSERT_TRUE(WaitUntil([&] { return !g_log.filter("handler failed").isEmpty(); }));
    ExpectNoLeak({"secret-balance"}, {client.SessionKey()});
}

TEST_F(SecureClientTest, BadFramesFromTheServerDropTheLink)
{
    // The first start announces 0xFFFFFFF0 bytes, far beyond the frame limit; the second begins
    // with 0001, where the frames in these tests begin with 000A.
    const QByteArray cases[] = {
        QByteArray::fromHex("000AFFFFFFF0"),
        QByteArray::fromHex("000100000000"),
    };
    int losses = 0;
    for (const QByteArray &bytes : cases) {
        ConnectSecured();
        // The 32 filler bytes make sure that there is more than a bare prefix, so the client
        // cannot take it for a frame still on its way.
        relay.InjectToClient(bytes + QByteArray(32, 'z'));
        ++losses;
        ASSERT_TRUE(WaitUntil([&] { return serverLosses == losses; })) << bytes.toHex().constData();
    }
    // After the last drop nobody calls Connect; the client has to secure a new link by itself.
    ASSERT_TRUE(WaitUntil([&] { return client.Secured(); }));
}

TEST(SecureClientTimeoutTest, UnansweredExchangeDropsAndReconnects)
{
    testsupport::LineServer silent;
    tolvSecureClient client(nullptr, QStringLiteral("127.0.0.1"), silent.Port(), false);
    client.Exchange().ExchangeTimeout = 200;
    client.SetReconnectInterval(100);
    // No Connect here: sending is enough to start the connection, and the line waits for a key
    // that never comes.
    client.SendMessage("ORD|never-in-clear|");
    // A second connection is possible only if the client gave up the first when its 200 ms ran out
    // and then tried again.
    ASSERT_TRUE(silent.WaitForConnection(2));
    EXPECT_FALSE(silent.RawReceived().contains("never-in-clear"));
    EXPECT_EQ(client.PendingLines(), QList<QByteArray>({"ORD|never-in-clear|"}));
    EXPECT_EQ(OpCodes(silent.RawReceived()).first(), 100);
}

// The client encrypts under whatever key the server sends, on the main
// thread: keys too weak and keys too big to encrypt under quickly are both
// refused, and the connection dropped before anything is offered.
TEST(SecureClientKeyTest, PublicKeyOutsideTheBoundsIsRefused)
{
    // 128 bytes with the top bit set, so a full 1024 bits.
    const QByteArray bits1024 = QByteArray(1, '\xC1') + QByteArray(127, '\x55');
    // The bounds count bits, not bytes. Longest is 512 bytes starting with 0x80, which is 4096
    // bits; OneBitTooLong puts 0x01 in front of 512 bytes, which is 4097. ExponentBeyondModulus
    // has a modulus of good size and fails by its exponent, 129 bytes against 128. The moduli need
    // no known primes, since nothing is decrypted here.
    struct Case {
        const char *name;
        QByteArray modulus, exponent;
        bool accepted;
    } cases[] = {
        {"Weak", QByteArray::fromHex("0CA1"), QByteArray::fromHex("11"), false}, // 3233
        {"Longest", QByteArray(1, '\x80') + QByteArray(511, '\x01'), QByteArray::fromHex("010001"), true},
        {"OneBitTooLong", QByteArray(1, '\x01') + QByteArray(512, '\x01'), QByteArray::fromHex("010001"), false},
        {"Huge", QByteArray(1, '\x01') + QByteArray(8192, '\x01'), QByteArray::fromHex("03"), false},
        {"ExponentBeyondModulus", bits1024, QByteArray(1, '\x01') + bits1024, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LineServer fake;
        tolvSecureClient client(nullptr, QStringLiteral("127.0.0.1"), fake.Port(), false);
        // A minute, so that no new connection can begin while the test waits for there to be none.
        client.SetReconnectInterval(60000);
        client.Connect();
        ASSERT_TRUE(fake.WaitForConnection(1));
        // The key is sent only once the client's request is in, so that it comes as an answer.
        ASSERT_TRUE(WaitUntil([&] { return fake.RawReceived().size() >= 10; }));
        TTOLVBinaryFieldMsg key(SecureOp::PublicKey);
        key.setAttribute(SecureField::Modulus, c.modulus);
        key.setAttribute(SecureField::Exponent, c.exponent);
        fake.SendRaw(key.AsString());
        if (c.accepted) {
            ASSERT_TRUE(WaitUntil([&] { return OpCodes(fake.RawReceived()).size() == 2; }));
            EXPECT_EQ(OpCodes(fake.RawReceived()), QList<int>({100, 110}));
        } else {
            // The request (100) stays the only frame sent: a refused key gets no offer.
            ASSERT_TRUE(fake.WaitForNoConnection());
            EXPECT_EQ(OpCodes(fake.RawReceived()), QList<int>({100}));
        }
    }
}

// With the server key's fingerprint set, another key ends the link before
// any key is offered, so the held login never leaves; the right key works.
TEST(SecureClientKeyTest, ServerKeyAgainstTheConfiguredFingerprint)
{
    const QByteArray modulus = QByteArray(1, '\x80') + QByteArray(127, '\x01');
    const QByteArray exponent = QByteArray::fromHex("010001");
    const QString right = tolvKeyExchange::Fingerprint(modulus, exponent);
    // The colon case puts a colon behind every two characters, the last pair included: ab12
    // becomes AB:12:. Another keeps the modulus and changes only the exponent, so the fingerprint
    // has to cover both.
    struct Case {
        const char *name;
        QString expected;
        bool accepted;
    } cases[] = {
        {"Off", QString(), true},
        {"Same", right, true},
        {"SameWrittenWithColonsInCapitals", right.toUpper().replace(QRegularExpression("(..)"), "\\1:"), true},
        {"Another", tolvKeyExchange::Fingerprint(modulus, QByteArray::fromHex("03")), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        testsupport::LineServer fake;
        tolvSecureClient client(nullptr, QStringLiteral("127.0.0.1"), fake.Port(), false);
        client.Exchange().ExpectedFingerprint = c.expected;
        client.SetReconnectInterval(60000);
        // Starts the connection and is held for the key, so a login is waiting while the server's
        // key is checked.
        client.SendMessage("login|13|bob|21|Secr3t|");
        ASSERT_TRUE(fake.WaitForConnection(1));
        ASSERT_TRUE(WaitUntil([&] { return fake.RawReceived().size() >= 10; }));
        TTOLVBinaryFieldMsg key(SecureOp::PublicKey);
        key.setAttribute(SecureField::Modulus, modulus);
        key.setAttribute(SecureField::Exponent, exponent);
        fake.SendRaw(key.AsString());
        if (c.accepted) {
            ASSERT_TRUE(WaitUntil([&] { return OpCodes(fake.RawReceived()).size() == 2; }));
            EXPECT_EQ(OpCodes(fake.RawReceived()), QList<int>({100, 110}));
        } else {
            ASSERT_TRUE(fake.WaitForNoConnection());
            EXPECT_EQ(OpCodes(fake.RawReceived()), QList<int>({100}));
            EXPECT_EQ(log.Count(QStringLiteral("is not the configured one")), 2);
        }
        // Holds for the accepted keys too: the fake server never accepts the offer, so the login
        // is still held.
        EXPECT_FALSE(fake.RawReceived().contains("Secr3t"));
    }
}

// A server that never ends its line is cut off once the line passes the
// limit, however it is cut into pieces.
TEST(SecureClientLimitTest, OverlongLineDropsTheLink)
{
    testsupport::LogCapture log;
    testsupport::LineServer fake;
    tolvSecureClient client(nullptr, QStringLiteral("127.0.0.1"), fake.Port(), false);
    client.SetReconnectInterval(60000);
    client.MaxLineLength = 200;
    client.Connect();
    ASSERT_TRUE(fake.WaitForConnection(1));
    // Twenty pieces make 200 bytes, just the limit; the 21st goes past it. The pump after each
    // piece lets them arrive one by one, so the limit has to hold over the sum and not over a
    // single read.
    for (int i = 0; i < 21; ++i) {
        fake.SendRaw(QByteArray(10, 'q'));
        testsupport::Pump(5);
    }
    ASSERT_TRUE(fake.WaitForNoConnection());
    EXPECT_EQ(log.Count(QStringLiteral("line longer than 200 bytes received, dropping the connection")), 1);
}

} // namespace
