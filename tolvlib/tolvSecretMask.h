#pragma once
// The one masking of a wire line for the log. Every copy of a session,
// trading-server, order or tunnel line that goes to a log, a dump or a line
// log file passes through here first, so no password and no session id is
// ever written anywhere.
//
// What is secret is decided by the line's command and the tag, never by a
// search for text:
// - on every line: the login password (510), the cash password (1510) and
//   the session id of order commands (191);
// - on session lines ("login", "relogin", "password", "cashpassword",
//   "checkpwd", "verify", "logout", "session", "disconnect", also behind a
//   leading "ITS" or "ORD"): the password (21) and the session id (0);
//   on "password" and "cashpassword" also the new password (25);
// - on "error" lines: the password (21).
// A secret value becomes "****" (an empty one stays empty).
//
// The line is cut and its tags are read as its readers do: with double-byte
// characters kept whole where the system code page has them, and a tag taken
// as any of the readers would take it (" 25", "021", "$15"). The command
// words are the leading fields up to the first tag; because a reader may take
// the first one or two fields as the head whatever they hold, a value is
// masked when it is secret under any of these cuts.
#include <QByteArray>
#include <QString>

QByteArray tolvMaskSecrets(const QByteArray &line);
// The same cut and tag reading, for command lines the client sends: only
// the values of the login password (510), the cash password (1510) and the
// session id of order commands (191) go, each becoming "***" (an empty one
// stays empty); every other field stays. A session id in a log would let
// its reader attach to the live session.
QByteArray tolvMaskPasswords(const QByteArray &line);
// The same for a line already decoded from the system code page.
QString tolvMaskSecrets(const QString &line);
// Received or queued text that starts at a line's beginning and may hold
// several lines (the last one possibly cut short): each masked on its own.
QByteArray tolvMaskSecretLines(const QByteArray &text);
// A message about a line (an exception's text, say) as a log may show it:
// every value that the masking hides in line is replaced by "****" wherever
// it stands in message. A reader that cut the line differently may name a
// secret value as if it were a tag or a key.
QString tolvMaskSecretsOfLine(const QString &message, const QByteArray &line);
// A session id as it may be logged: "****" unless empty.
QString tolvMaskedSessionId(const QString &sessionId);

// Where the pairs of a line begin as the masking reads it: the command words
// are the leading fields up to the first that reads as a tag. fields is their
// number, offset the byte offset of the first tag (the line's size when there
// is none). A reader that takes the pairs from there reads them as the mask
// does.
struct tolvLineHead {
    qsizetype fields = 0;
    qsizetype offset = 0;
};
tolvLineHead tolvReadLineHead(const QByteArray &line);
// A single pair's value as a log may show it, when the line's command is not
// known (a record reporting a value it could not read): "****" when its tag,
// read as the mask reads tags, is secret under any command; otherwise the
// value unchanged.
QByteArray tolvMaskPairValue(QByteArrayView tag, QByteArrayView value);
