#pragma once
// The session-server connection of the program: the session model asks for
// its client through a factory, and the program's factory is the connection
// manager's, which knows the network mode (direct, HTTP tunnel, or the
// security link's local agent) and the work mode's encryption. Without it the
// session model would always dial the session server directly.
#include "Source/Links/TRv7TestingSessionModel.h"

// The program's factory of the session-server client.
TRv7TestingSessionModel::ClientFactory Rv7SessionClientFactory();

// Installs the program's factory for its lifetime and restores the default
// (no factory) afterwards.
class Rv7SessionClientScope
{
public:
    Rv7SessionClientScope();
    ~Rv7SessionClientScope();
    Rv7SessionClientScope(const Rv7SessionClientScope &) = delete;
    Rv7SessionClientScope &operator=(const Rv7SessionClientScope &) = delete;
};
