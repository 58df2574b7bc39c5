#pragma once
// Database source, user and password from a section of the main
// configuration file: either the three "DSN_" keys in clear, or one "CIPHER"
// value whose first 8 characters are a pass phrase and whose rest is
// source|,|user|,|password enciphered with DCPcrypt's DES string cipher.
#include <QByteArray>
#include <QString>

namespace platform {
class IniFile;
}

// Separator of the three parts of a deciphered "CIPHER" value.
extern const QString DBStringDelimiter;

// DCPcrypt's DES string decryption keyed with the pass phrase: key = the
// first 8 bytes of SHA-1 over the pass phrase, register = DES of a zero
// block, 8-bit cipher feedback over the Base64-decoded text. Text and pass
// phrase are in the system code page.
QString DCPDesDecrypt(const QString &text, const QString &passPhrase);

// Pass phrase = characters 1 to 8, the rest is deciphered and split at
// DBStringDelimiter into at most three parts (missing parts are empty, the
// third takes the rest).
void DBStringDecrypt(const QString &value, QString &source, QString &user, QString &password);

// Reads the section of the ini file. False, with the out values unchanged,
// when source, user and password all come out empty.
bool GetDatabaseSetting(const platform::IniFile &ini, QString &source, QString &user, QString &password,
                        const QString &section);
// The same from the main configuration file (the default name, found
// through the configuration lookup).
bool GetDatabaseSetting(QString &source, QString &user, QString &password, const QString &section);
