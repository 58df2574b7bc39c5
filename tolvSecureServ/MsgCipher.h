#pragma once
// Payload encryption of secured lines (line client and server, and the
// secure HTTP tunnel): single DES in ECB mode under an 8-byte session key,
// the text padded with blanks to whole blocks.
#include <QByteArray>

// The longest line a payload frame carries.
constexpr int MaxSecureLineLength = 8096;

// Text padded with blanks (0x20) to a multiple of 8 bytes and encrypted;
// empty when the key is not 8 bytes long.
QByteArray MsgEncrypt(const QByteArray &key, const QByteArray &text);
// Whole 8-byte blocks decrypted (a trailing partial block is left out);
// empty when the key is not 8 bytes long.
QByteArray MsgDecrypt(const QByteArray &key, const QByteArray &bytes);
// The line a receiver takes from a payload: decrypted, then blanks and
// control characters removed from both ends.
QByteArray MsgDecryptLine(const QByteArray &key, const QByteArray &bytes);

// `count` bytes from the cryptographically secure generator; session keys
// come from here.
QByteArray generateRandomString(int count);

// Overwrites the array's bytes and empties it, so that a key or a secured
// line does not stay behind in freed memory. Bytes the array shares with
// another one are that one's: they are copied out first and left alone.
void WipeBytes(QByteArray &bytes);
