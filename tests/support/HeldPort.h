#pragma once
// A port on 127.0.0.1 held for the life of the object: bound, never
// listening, so every connect to it is refused, and no other socket is
// given it meanwhile (neither an ephemeral bind nor an outgoing connect).
// A closed listener would free its port for anyone, even for the client's own
// outgoing socket, which then connects to itself.
#include <QtGlobal>

namespace testsupport {

class HeldPort
{
public:
    HeldPort();
    ~HeldPort();
    HeldPort(const HeldPort &) = delete;
    HeldPort &operator=(const HeldPort &) = delete;

    quint16 Port() const { return m_port; }
    // A listening socket on the held port (-1 on failure): the caller owns
    // the descriptor, e.g. hands it to QTcpServer::setSocketDescriptor.
    int OpenListener() const;

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

} // namespace testsupport
