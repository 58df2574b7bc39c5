#include "tolvSecureServ/DatabaseSetting.h"

#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "tolvSecureServ/DesCipher.h"
#include "tolvlib/tolvIniFile.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

const QString DBStringDelimiter = QStringLiteral("|,|");

QString DCPDesDecrypt(const QString &text, const QString &passPhrase)
{
    QByteArray phrase = platform::FromUnicode(passPhrase);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestSize = 0;
    const bool hashed = EVP_Digest(phrase.constData(), static_cast<size_t>(phrase.size()), digest, &digestSize,
                                   EVP_sha1(), nullptr) == 1;
    OPENSSL_cleanse(phrase.data(), static_cast<size_t>(phrase.size()));
    if (!hashed)
        return {};
    const DesCipher cipher(QByteArray(reinterpret_cast<const char *>(digest), DesCipher::KeySize));
    OPENSSL_cleanse(digest, sizeof digest);

    QByteArray iv(DesCipher::BlockSize, '\0');
    cipher.EncryptBlock(reinterpret_cast<unsigned char *>(iv.data()));
    QByteArray plain = cipher.DecryptCFB8(QByteArray::fromBase64(platform::FromUnicode(text)), iv);
    const QString result = platform::ToUnicode(plain);
    OPENSSL_cleanse(plain.data(), static_cast<size_t>(plain.size()));
    return result;
}

void DBStringDecrypt(const QString &value, QString &source, QString &user, QString &password)
{
    const QString plain = DCPDesDecrypt(value.mid(8), value.left(8));
    const qsizetype first = plain.indexOf(DBStringDelimiter);
    if (first < 0) {
        source = plain;
        user.clear();
        password.clear();
        return;
    }
    source = plain.left(first);
    const qsizetype rest = first + DBStringDelimiter.size();
    const qsizetype second = plain.indexOf(DBStringDelimiter, rest);
    if (second < 0) {
        user = plain.mid(rest);
        password.clear();
        return;
    }
    user = plain.mid(rest, second - rest);
    password = plain.mid(second + DBStringDelimiter.size());
}

bool GetDatabaseSetting(const platform::IniFile &ini, QString &source, QString &user, QString &password,
                        const QString &section)
{
    QString s, u, p;
    const QString cipher = ini.ReadString(section, QStringLiteral("CIPHER"));
    if (cipher.isEmpty()) {
        s = ini.ReadString(section, QStringLiteral("DSN_source"));
        u = ini.ReadString(section, QStringLiteral("DSN_user"));
        p = ini.ReadString(section, QStringLiteral("DSN_password"));
    } else {
        DBStringDecrypt(cipher, s, u, p);
    }
    if (s.isEmpty() && u.isEmpty() && p.isEmpty())
        return false;
    source = s;
    user = u;
    password = p;
    return true;
}

bool GetDatabaseSetting(QString &source, QString &user, QString &password, const QString &section)
{
    const std::unique_ptr<platform::IniFile> ini = tolvIniFile();
    return GetDatabaseSetting(*ini, source, user, password, section);
}
