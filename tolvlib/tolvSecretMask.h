#pragma once
// Session-manager lines carry the user's password as attribute 21. Every copy
// of such a line that goes to a log, a dump or a line log file passes
// through here first, so no password is ever written anywhere.
#include <QByteArray>
#include <QString>

// The line with the value of every attribute 21 replaced by "****". The
// first headerFields tokens (command word, key) are not attribute pairs.
QByteArray tolvMaskSecrets(const QByteArray &line, int headerFields = 1);
QString tolvMaskSecrets(const QString &line, int headerFields = 1);
