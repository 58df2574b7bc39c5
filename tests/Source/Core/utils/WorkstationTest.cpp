// The workstation's address and network card as the login reports them.
#include "Source/Core/Config/Rv7Workstation.h"

#include <gtest/gtest.h>

namespace {

// Checks the choice of local address and network card on made-up lists, then on the real machine.
// Candidate builds one entry, by default a card that is up, is no loopback and has a hardware
// address, so a row spells out only what differs. The choosing functions take the list as an
// argument, which keeps those tests independent of the machine. The last test can only check the
// form of the answers and that they stay the same.
TLocalAddressCandidate Candidate(const char *address, bool up = true, bool loopback = false,
                                 QByteArray mac = QByteArray::fromHex("0a1b2c3d4e5f"))
{
    TLocalAddressCandidate c;
    c.Address = QHostAddress(QString::fromLatin1(address));
    c.Up = up;
    c.Loopback = loopback;
    c.HardwareAddress = mac;
    return c;
}

TEST(LocalIPTest, ARealInterfaceAddressNeverTheLoopback)
{
    struct Case {
        const char *name;
        QList<TLocalAddressCandidate> candidates;
        const char *expected;
    };
    // Among usable IPv4 addresses the last one wins, but a link-local 169.254 address is used only
    // when there is no other, even if it comes later. An address in 127 is refused even on an
    // interface not marked as loopback.
    const Case cases[] = {
        {"loopback only", {Candidate("127.0.0.1", true, true)}, ""},
        {"loopback address on another interface", {Candidate("127.0.1.1")}, ""},
        {"one card", {Candidate("127.0.0.1", true, true), Candidate("192.168.1.20")}, "192.168.1.20"},
        {"last of several", {Candidate("10.0.0.5"), Candidate("192.168.1.20")}, "192.168.1.20"},
        {"card that is down", {Candidate("10.0.0.5"), Candidate("192.168.1.20", false)}, "10.0.0.5"},
        {"IPv6 only on a card", {Candidate("fe80::1"), Candidate("2001:db8::5")}, ""},
        {"link-local only when nothing else", {Candidate("169.254.3.4")}, "169.254.3.4"},
        {"routable before link-local", {Candidate("10.0.0.5"), Candidate("169.254.3.4")}, "10.0.0.5"},
        {"nothing", {}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChooseLocalIP(c.candidates), QString::fromLatin1(c.expected)) << c.name;
}

TEST(MacAddressTest, TheCardOfTheLocalAddressInUpperCaseHex)
{
    const QList<TLocalAddressCandidate> cards = {
        Candidate("127.0.0.1", true, true, QByteArray(6, '\0')),
        Candidate("10.0.0.5", true, false, QByteArray::fromHex("001122aabbcc")),
        Candidate("192.168.1.20", true, false, QByteArray::fromHex("0a1b2c3d4e5f")),
    };
    // The card is matched by its address, not by its place in the list. Each byte gives two
    // digits, so 0a becomes "0A".
    EXPECT_EQ(ChooseMacAddress(cards, QStringLiteral("192.168.1.20")), QStringLiteral("0A-1B-2C-3D-4E-5F"));
    EXPECT_EQ(ChooseMacAddress(cards, QStringLiteral("10.0.0.5")), QStringLiteral("00-11-22-AA-BB-CC"));
    // Without a local address: the first card that is up and has one.
    EXPECT_EQ(ChooseMacAddress(cards, QString()), QStringLiteral("00-11-22-AA-BB-CC"));
    // Each entry fails for one reason: loopback, all zero bytes, no bytes, or a card that is down.
    const QList<TLocalAddressCandidate> none = {
        Candidate("127.0.0.1", true, true, QByteArray::fromHex("001122aabbcc")),
        Candidate("10.0.0.5", true, false, QByteArray(6, '\0')),
        Candidate("10.0.0.6", true, false, QByteArray()),
        Candidate("10.0.0.7", false, false, QByteArray::fromHex("001122aabbcc")),
    };
    EXPECT_EQ(ChooseMacAddress(none, QStringLiteral("10.0.0.5")), QString());
}

TEST(WorkstationIdentityTest, ThisMachinesAnswersAreKept)
{
    ResetWorkstationIdentity();
    const QString ip = GetLocalIP();
    EXPECT_FALSE(ip.startsWith(QStringLiteral("127."))) << ip.toStdString();
    EXPECT_EQ(GetLocalIP(), ip);
    // A machine without a network may have no address, so an empty answer is accepted.
    if (!ip.isEmpty()) {
        EXPECT_FALSE(QHostAddress(ip).isNull());
    }
    const QString mac = GetMacAddress();
    if (!mac.isEmpty()) {
        // Six bytes of two digits and five dashes make 17 characters.
        EXPECT_EQ(mac.size(), 17);
    }
    QString again;
    GetMacAddress(again);
    EXPECT_EQ(again, mac);
    ResetWorkstationIdentity();
}

} // namespace
