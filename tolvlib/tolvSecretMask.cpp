#include "tolvlib/tolvSecretMask.h"

#include "platform/CodePage.h"
#include "platform/NumberParse.h"
#include "tolvlib/LineParser.h"

#include <QVarLengthArray>

#include <algorithm>
#include <vector>

namespace {

constexpr int kSessionId = 0;
constexpr int kPassword = 21;
constexpr int kNewPassword = 25;
constexpr int kOrderPassword = 510;
// The session id every order command carries.
constexpr int kOrderSessionId = 191;
constexpr int kCashPassword = 1510;

// What the line's command makes secret besides the passwords every line may
// carry.
struct SecretTags {
    bool sessionId = false;
    bool password = false;
    bool newPassword = false;
};

bool Is(QByteArrayView word, const char *name)
{
    return word.compare(QByteArrayView(name), Qt::CaseInsensitive) == 0;
}

bool IsSessionCommand(QByteArrayView word)
{
    word = word.trimmed();
    for (const char *name :
         {"login", "relogin", "password", "cashpassword", "checkpwd", "verify", "logout", "session", "disconnect"}) {
        if (Is(word, name))
            return true;
    }
    return false;
}

void AddCommand(SecretTags &tags, QByteArrayView word)
{
    if (IsSessionCommand(word))
        tags.sessionId = tags.password = true;
    word = word.trimmed();
    if (Is(word, "password") || Is(word, "cashpassword"))
        tags.newPassword = true;
    if (Is(word, "error"))
        tags.password = true;
}

// The tag as each of the readers may take it: the attribute reader (StrToInt
// form: blanks before, sign, hexadecimal) and the session
// readers (decimal, blanks around).
QVarLengthArray<int, 2> TagReadings(QByteArrayView token)
{
    QVarLengthArray<int, 2> out;
    int n = 0;
    if (platform::TryStrToInt(token, n))
        out.append(n);
    bool ok = false;
    const int m = token.trimmed().toByteArray().toInt(&ok);
    if (ok && !out.contains(m))
        out.append(m);
    return out;
}

bool IsSecretTag(QByteArrayView token, const SecretTags &tags)
{
    for (int id : TagReadings(token)) {
        if (id == kOrderPassword || id == kCashPassword || id == kOrderSessionId || (id == kPassword && tags.password)
            || (id == kSessionId && tags.sessionId) || (id == kNewPassword && tags.newPassword))
            return true;
    }
    return false;
}

// Which values go: every secret of the line's command, or only what any
// command line may carry (the two passwords and the session id).
enum class MaskScope { Secrets, Passwords };

QByteArray MaskLine(const QByteArray &line, MaskScope scope, QByteArrayView mask)
{
    if (!line.contains('|'))
        return line;
    // Cut exactly as the lines are read: with double-byte characters kept
    // whole, so a trail byte that looks like "|" shifts no pair.
    QVarLengthArray<QByteArrayView, 32> tokens;
    LineParser parser(line, true, "|");
    QByteArrayView token;
    while (parser.Next(token))
        tokens.append(token);
    const qsizetype count = tokens.size();
    // The command words: the leading fields that are no tag.
    qsizetype head = 0;
    while (head < count && TagReadings(tokens[head]).isEmpty())
        ++head;
    SecretTags tags;
    if (scope == MaskScope::Secrets)
        for (qsizetype i = 0; i < std::max<qsizetype>(head, std::min<qsizetype>(2, count)); ++i)
            AddCommand(tags, tokens[i]);

    // The cuts the readers make: after the command words; after the first
    // field (the session-server readers); after the first two (the
    // attribute reader's command and key, whatever the key holds). A line
    // for the session server is never read the last way.
    const bool sessionLine = count > 0 && IsSessionCommand(tokens[0]);
    std::vector<char> secret(size_t(count), 0);
    bool any = false;
    for (qsizetype start : {head, qsizetype(1), sessionLine ? head : qsizetype(2)}) {
        for (qsizetype i = start; i + 1 < count; i += 2) {
            if (!tokens[i + 1].isEmpty() && IsSecretTag(tokens[i], tags)) {
                secret[size_t(i + 1)] = 1;
                any = true;
            }
        }
    }
    if (!any)
        return line;
    QByteArray out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0)
            out += '|';
        out += secret[size_t(i)] ? mask : tokens[i];
    }
    return out;
}

} // namespace

QByteArray tolvMaskSecrets(const QByteArray &line)
{
    return MaskLine(line, MaskScope::Secrets, "****");
}

QByteArray tolvMaskPasswords(const QByteArray &line)
{
    return MaskLine(line, MaskScope::Passwords, "***");
}

QString tolvMaskSecrets(const QString &line)
{
    if (!line.contains(u'|'))
        return line;
    // Through the wire form, so the line is cut as its readers cut it.
    const QByteArray wire = platform::FromUnicode(line);
    const QByteArray masked = tolvMaskSecrets(wire);
    return masked == wire ? line : platform::ToUnicode(masked);
}

QByteArray tolvMaskSecretLines(const QByteArray &text)
{
    if (!text.contains('|'))
        return text;
    QByteArray out;
    out.reserve(text.size());
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        out += tolvMaskSecrets(text.mid(start, end - start));
        if (end < text.size())
            out += '\n';
        start = end + 1;
    }
    return out;
}

QString tolvMaskedSessionId(const QString &sessionId)
{
    return sessionId.isEmpty() ? QString() : QStringLiteral("****");
}
