#include "ChannelSupport.h"

#include "tests/support/EventLoop.h"
#include "tests/support/LogCapture.h"
#include "tolvSecureServ/MsgCipher.h"
#include "tolvSecureServ/tolvSecureOpCodes.h"
#include "tolvSecureServ/tolvSecureServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace channeltest;

namespace {

class SecureServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.SetKey(SharedKey().Make());
        server.OnMessage.Set(&server, [this](QObject *, const QByteArray &line) { lines << line; });
        ASSERT_TRUE(peer.Connect(quint16(server.ListenPort())));
    }

    // Runs the key exchange by hand and returns the session key.
    QByteArray Exchange()
    {
        peer.SendFrame(TTOLVBinaryFieldMsg(SecureOp::KeyRequest));
        const TTOLVBinaryFieldMsg pub(peer.Next());
        EXPECT_EQ(pub.getOpCode(), SecureOp::PublicKey);
        const QByteArray key = QByteArray::fromHex("0123456789ABCDEF");
        TTOLVBinaryFieldMsg offer(SecureOp::KeyOffer);
        offer.setAttribute(SecureField::CipherName, "DES");
        offer.setAttribute(SecureField::EncryptedKey, RsaPublicKey(pub.getAttribute(SecureField::Modulus),
                                                                   pub.getAttribute(SecureField::Exponent))
                                                          .Encrypt(key));
        peer.SendFrame(offer);
        EXPECT_EQ(TTOLVBinaryFieldMsg(peer.Next()).getOpCode(), SecureOp::KeyAccepted);
        return key;
    }

    static TTOLVBinaryFieldMsg Payload(const QByteArray &key, const QByteArray &line)
    {
        TTOLVBinaryFieldMsg msg(SecureOp::Payload);
        msg.setAttribute(SecureField::Payload, MsgEncrypt(key, line));
        return msg;
    }

    tolvSecureClientData *Data() const
    {
        const QList<QTcpSocket *> connections = server.Connections();
        return connections.isEmpty() ? nullptr : dynamic_cast<tolvSecureClientData *>(server.ClientData(connections.first()));
    }

    tolvSecureServer server{nullptr, 0, false};
    RawPeer peer;
    QList<QByteArray> lines;
};

TEST_F(SecureServerTest, KeyExchangeAndPayloads)
{
    peer.SendFrame(TTOLVBinaryFieldMsg(SecureOp::KeyRequest));
    const TTOLVBinaryFieldMsg pub(peer.Next());
    ASSERT_FALSE(pub.Invalid);
    EXPECT_EQ(pub.getOpCode(), SecureOp::PublicKey);
    EXPECT_EQ(pub.getAttribute(SecureField::Modulus), SharedKey().n);
    EXPECT_EQ(pub.getAttribute(SecureField::Exponent), SharedKey().e);

    // A payload before any key yields nothing.
    peer.SendFrame(Payload(QByteArray::fromHex("0123456789ABCDEF"), "EARLY|"));
    const QByteArray key = Exchange();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return Data() && Data()->Secured; }));
    EXPECT_EQ(Data()->SessionKey, key);
    EXPECT_EQ(Data()->CipherName, QString("DES"));

    peer.SendFrame(Payload(key, "ORD|1|buy|"));
    peer.Send("PING|\r\n");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return lines.size() == 2; }));
    EXPECT_EQ(lines, QList<QByteArray>({"ORD|1|buy|", "PING|"}));

    // Lines to a secured connection go out as payloads.
    server.sendMessage("ACK|1|", server.Connections().first());
    const TTOLVBinaryFieldMsg reply(peer.Next());
    EXPECT_EQ(reply.getOpCode(), SecureOp::Payload);
    EXPECT_EQ(MsgDecryptLine(key, reply.getAttribute(SecureField::Payload)), QByteArray("ACK|1|"));
}

TEST_F(SecureServerTest, StatusQueryNeverReturnsTheKey)
{
    const QByteArray key = Exchange();
    peer.SendFrame(TTOLVBinaryFieldMsg(SecureOp::StatusQuery));
    const QByteArray raw = peer.Next();
    const TTOLVBinaryFieldMsg answer(raw);
    EXPECT_EQ(answer.getOpCode(), SecureOp::StatusQuery);
    EXPECT_EQ(answer.getAttribute(SecureField::Secured), QByteArray(1, '\x01'));
    EXPECT_EQ(answer.searchAttribute(SecureField::SessionKey), 0);
    EXPECT_FALSE(raw.contains(key));
}

TEST_F(SecureServerTest, SecurityOffIsEchoedAndLinesGoClear)
{
    const QByteArray key = Exchange();
    const TTOLVBinaryFieldMsg off(SecureOp::SecurityOff);
    peer.SendFrame(off);
    EXPECT_EQ(peer.Next(), off.AsString());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return Data() && !Data()->Secured; }));
    EXPECT_TRUE(Data()->SessionKey.isEmpty());

    peer.SendFrame(TTOLVBinaryFieldMsg(SecureOp::StatusQuery));
    EXPECT_EQ(TTOLVBinaryFieldMsg(peer.Next()).getAttribute(SecureField::Secured), QByteArray(1, '\x00'));
    server.sendMessage("CLEAR|", server.Connections().first());
    EXPECT_EQ(peer.Next(), QByteArray("CLEAR|"));
    // Payloads under the old key are no longer read.
    peer.SendFrame(Payload(key, "STALE|"));
    peer.Send("PLAIN|\n");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !lines.isEmpty(); }));
    testsupport::Pump(50);
    EXPECT_EQ(lines, QList<QByteArray>({"PLAIN|"}));
}

TEST_F(SecureServerTest, UnusableKeyOfferIsNotAccepted)
{
    peer.SendFrame(TTOLVBinaryFieldMsg(SecureOp::KeyRequest));
    peer.Next();
    TTOLVBinaryFieldMsg offer(SecureOp::KeyOffer);
    offer.setAttribute(SecureField::EncryptedKey, QByteArray::fromHex("00"));
    peer.SendFrame(offer);
    peer.Send("AFTER|\n");
    EXPECT_EQ(peer.ArrivedWithin(500), QByteArray());
    EXPECT_FALSE(Data()->Secured);
    EXPECT_EQ(lines, QList<QByteArray>({"AFTER|"}));
}

// A key offer of hundreds of blocks is not decrypted: here each block but
// the last decrypts to 1 (no marker bits), so decrypting it all would even
// find the key.
TEST_F(SecureServerTest, OversizedKeyOfferIsNotDecrypted)
{
    testsupport::LogCapture log;
    peer.SendFrame(TTOLVBinaryFieldMsg(SecureOp::KeyRequest));
    const TTOLVBinaryFieldMsg pub(peer.Next());
    const RsaPublicKey key(pub.getAttribute(SecureField::Modulus), pub.getAttribute(SecureField::Exponent));
    ASSERT_EQ(key.Bits() % 8, 0);
    const QByteArray one = QByteArray(key.Bits() / 8 - 1, '\0') + '\x01';
    TTOLVBinaryFieldMsg offer(SecureOp::KeyOffer);
    offer.setAttribute(SecureField::CipherName, "DES");
    offer.setAttribute(SecureField::EncryptedKey, one.repeated(400) + key.Encrypt(QByteArray::fromHex("0123456789ABCDEF")));
    peer.SendFrame(offer);
    peer.Send("AFTER|\n");
    EXPECT_EQ(peer.ArrivedWithin(500), QByteArray());
    EXPECT_FALSE(Data()->Secured);
    EXPECT_EQ(log.Count(QStringLiteral("key offer not usable")), 1);
}

TEST_F(SecureServerTest, BadFramesDropTheConnection)
{
    const QByteArray cases[] = {
        QByteArray::fromHex("000AFFFFFFFF"), // four gigabytes announced
        QByteArray::fromHex("000300000000"), // header length below the prefix
    };
    for (const QByteArray &bytes : cases) {
        RawPeer other;
        ASSERT_TRUE(other.Connect(quint16(server.ListenPort())));
        other.Send("BEFORE|\n" + bytes + QByteArray(64, 'x'));
        EXPECT_TRUE(other.WaitForDisconnect()) << bytes.toHex().constData();
    }
    // The good connection is untouched.
    peer.Send("STILL|\n");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return lines.contains("STILL|"); }));
    EXPECT_EQ(lines.count("BEFORE|"), 2);
}

TEST_F(SecureServerTest, FramesAreDroppedWithEncryptionOff)
{
    server.EncryptionOn = false;
    peer.SendFrame(TTOLVBinaryFieldMsg(SecureOp::KeyRequest));
    peer.Send("PLAIN|\n");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !lines.isEmpty(); }));
    EXPECT_EQ(lines, QList<QByteArray>({"PLAIN|"}));
    EXPECT_EQ(peer.ArrivedWithin(200), QByteArray());
}

TEST(SecureServerConfigTest, KeyAndSwitchFromTheConfiguration)
{
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const TestKey &k = SharedKey();
    QFile ini("tolv.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[SecOn]\r\nhost=127.0.0.1\r\nport=0\r\nencryption=Yes\r\npki=KeyA\r\n"
                             "[SecOff]\r\nhost=127.0.0.1\r\nport=0\r\nencryption=no\r\npki=KeyA\r\n"
                             "[SecBadKey]\r\nhost=127.0.0.1\r\nport=0\r\nencryption=YES\r\npki=Missing\r\n"
                             "[KeyA]\r\nn=%1\r\ne=%2\r\np=%3\r\nq=%4\r\ndp=%5\r\ndq=%6\r\n")
                  .arg(k.Hex(k.n), k.Hex(k.e), k.Hex(k.p), k.Hex(k.q), k.Hex(k.dp), k.Hex(k.dq))
                  .toLatin1());
    ini.close();
    {
        tolvSecureServer on(nullptr, "SecOn");
        EXPECT_TRUE(on.EncryptionOn);
        EXPECT_TRUE(on.Key().IsValid());
        EXPECT_EQ(on.Key().Modulus(), k.n);
        tolvSecureServer off(nullptr, "SecOff");
        EXPECT_FALSE(off.EncryptionOn);
        tolvSecureServer bad(nullptr, "SecBadKey");
        EXPECT_TRUE(bad.EncryptionOn);
        EXPECT_FALSE(bad.Key().IsValid());
    }
    QDir::setCurrent(old);
}

} // namespace
