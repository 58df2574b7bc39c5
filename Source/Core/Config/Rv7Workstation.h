#pragma once
// The workstation's own identity as the login reports it: its IPv4 address
// on the network and its network card's hardware address. Each keeps its
// first non-empty answer for the rest of the run; an empty answer is worked
// out again at the next call.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>

// The IPv4 address of a network interface that is up and is not the
// loopback, as dotted text. Of several, the last one is taken (link-local
// 169.254.x.x addresses only when there is nothing else). A machine whose
// only interface is the loopback gets an empty text: 127.0.0.1 would tell
// the server nothing about where the user sits.
QString GetLocalIP();
inline void GetLocalIP(QString &ip) { ip = GetLocalIP(); }

// The hardware address of the interface that carries GetLocalIP's address
// (else of the first interface that is up, is not the loopback and has a
// six-byte address that is not all zeros), as six two-digit upper-case
// hexadecimal numbers joined by "-"; empty when there is none.
QString GetMacAddress();
inline void GetMacAddress(QString &mac) { mac = GetMacAddress(); }

// Forgets both kept answers (at the end of the run, and for tests).
void ResetWorkstationIdentity();

// One address of one interface, as the choice above sees it.
struct TLocalAddressCandidate {
    QHostAddress Address;
    bool Up = false;
    bool Loopback = false;
    QByteArray HardwareAddress; // six bytes, empty when the interface has none
};
// The interfaces' addresses in the system's order.
QList<TLocalAddressCandidate> LocalAddressCandidates();
// The choices of GetLocalIP and GetMacAddress over a given list.
QString ChooseLocalIP(const QList<TLocalAddressCandidate> &candidates);
QString ChooseMacAddress(const QList<TLocalAddressCandidate> &candidates, const QString &localIP);
