/*
 * Works out the machine's IPv4 and hardware address in two stages: the interfaces are flattened
 * into one candidate per address, then choice functions that touch no system state pick from that
 * list. The hardware address depends on the chosen IP, so GetMacAddress also fills the kept IP.
 * Both answers sit in file-level strings, where empty means not yet known.
 */
#include "Source/Core/Config/Rv7Workstation.h"

#include <QNetworkInterface>

namespace {

QString g_localIP;
QString g_macAddress;

bool IsLinkLocal(const QHostAddress &address)
{
    return address.isInSubnet(QHostAddress(QStringLiteral("169.254.0.0")), 16);
}

bool IsUsable(const TLocalAddressCandidate &c)
{
    return c.Up && !c.Loopback && c.Address.protocol() == QAbstractSocket::IPv4Protocol && !c.Address.isLoopback();
}

bool IsRealHardwareAddress(const QByteArray &mac)
{
    // Only six zero bytes together are refused; an address that merely contains some zeros passes.
    return mac.size() == 6 && mac.count('\0') != 6;
}

QByteArray HardwareBytes(const QString &text)
{
    QByteArray bytes;
    for (const QString &part : text.split(u':', Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint v = part.toUInt(&ok, 16);
        // One bad part discards the whole address, so "00:1A:G1" gives empty bytes, not a
        // shortened address.
        if (!ok || v > 0xFF)
            return {};
        bytes.append(char(v));
    }
    return bytes;
}

QString MacText(const QByteArray &mac)
{
    QStringList parts;
    // The quint8 cast keeps a byte such as 0xAB from turning negative where char is signed; the
    // padding writes 0x0A as "0A".
    for (char b : mac)
        parts << QStringLiteral("%1").arg(quint8(b), 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(u'-');
}

} // namespace

QList<TLocalAddressCandidate> LocalAddressCandidates()
{
    QList<TLocalAddressCandidate> list;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &nic : interfaces) {
        const auto flags = nic.flags();
        const QByteArray mac = HardwareBytes(nic.hardwareAddress());
        // An interface without any address yields no candidate, so its hardware address cannot be
        // chosen either.
        for (const QNetworkAddressEntry &entry : nic.addressEntries()) {
            TLocalAddressCandidate c;
            c.Address = entry.ip();
            c.Up = flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning);
            c.Loopback = flags.testFlag(QNetworkInterface::IsLoopBack);
            c.HardwareAddress = mac;
            list << c;
        }
    }
    return list;
}

QString ChooseLocalIP(const QList<TLocalAddressCandidate> &candidates)
{
    QString routable;
    QString linkLocal;
    for (const TLocalAddressCandidate &c : candidates) {
        if (!IsUsable(c))
            continue;
        // Each match overwrites the one before, which is how the last one wins within its kind.
        if (IsLinkLocal(c.Address))
            linkLocal = c.Address.toString();
        else
            routable = c.Address.toString();
    }
    return routable.isEmpty() ? linkLocal : routable;
}

QString ChooseMacAddress(const QList<TLocalAddressCandidate> &candidates, const QString &localIP)
{
    if (!localIP.isEmpty()) {
        for (const TLocalAddressCandidate &c : candidates)
            if (IsUsable(c) && c.Address.toString() == localIP && IsRealHardwareAddress(c.HardwareAddress))
                return MacText(c.HardwareAddress);
    }
    // Reached when no IP is known or its interface has no usable hardware address. IPv4 is not
    // required here, so an interface with only an IPv6 address can supply the answer.
    for (const TLocalAddressCandidate &c : candidates)
        if (c.Up && !c.Loopback && IsRealHardwareAddress(c.HardwareAddress))
            return MacText(c.HardwareAddress);
    return {};
}

QString GetLocalIP()
{
    if (g_localIP.isEmpty())
        g_localIP = ChooseLocalIP(LocalAddressCandidates());
    return g_localIP;
}

QString GetMacAddress()
{
    if (g_macAddress.isEmpty())
        g_macAddress = ChooseMacAddress(LocalAddressCandidates(), GetLocalIP());
    return g_macAddress;
}

void ResetWorkstationIdentity()
{
    g_localIP.clear();
    g_macAddress.clear();
}
