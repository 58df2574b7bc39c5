#pragma once
// The error code written to the log for a socket error: the Winsock number
// the log readers know for the common cases.
#include <QAbstractSocket>

int tolvSocketErrorCode(QAbstractSocket::SocketError error);
