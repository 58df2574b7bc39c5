#include "tolvlib/tolvSecretMask.h"

#include "platform/CodePage.h"
#include "platform/NumberParse.h"
#include "tolvlib/LineParser.h"

#include <QVarLengthArray>

#include <algorithm>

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
// readers (decimal, blanks around). At most two readings; none when the
// token is no number to either.
struct TagReading {
    int values[2] = {0, 0};
    int count = 0;
    void Add(int v)
    {
        if (count == 0 || values[0] != v)
            values[count++] = v;
    }
};

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Only these may appear in a number either reader takes.
bool MayBeNumber(char c)
{
    return IsDigit(c) || c == ' ' || c == '+' || c == '-' || c == '$' || c == 'x' || c == 'X' || (c >= 'a' && c <= 'f')
           || (c >= 'A' && c <= 'F') || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The session readers' decimal reading of a token already trimmed: a sign,
// then digits, within the int range.
bool ReadDecimal(QByteArrayView text, int &out)
{
    const char *b = text.data();
    const char *e = b + text.size();
    bool negative = false;
    if (b < e && (*b == '+' || *b == '-')) {
        negative = *b == '-';
        ++b;
    }
    if (b == e)
        return false;
    long long v = 0;
    for (; b < e; ++b) {
        if (!IsDigit(*b))
            return false;
        v = v * 10 + (*b - '0');
        if (v > 0x80000000LL)
            return false;
    }
    v = negative ? -v : v;
    if (v > 0x7FFFFFFFLL || v < -0x80000000LL)
        return false;
    out = int(v);
    return true;
}

TagReading ReadTag(QByteArrayView token)
{
    TagReading out;
    if (token.isEmpty())
        return out;
    // The session readers stop at a NUL byte, whatever follows it; before
    // it, a character no number holds fails both readers.
    const qsizetype nul = token.indexOf('\0');
    bool digits = nul < 0;
    for (char c : nul < 0 ? token : token.first(nul)) {
        if (!MayBeNumber(c))
            return out;
        digits = digits && IsDigit(c);
    }
    int n = 0;
    if (digits) {
        // The usual tag: both readers read plain digits alike.
        if (ReadDecimal(token, n))
            out.Add(n);
        return out;
    }
    if (platform::TryStrToInt(token, n))
        out.Add(n);
    // Cut at the NUL first, then trimmed: "191\t\0" reads as 191 there.
    QByteArrayView text = token;
    if (const qsizetype end = text.indexOf('\0'); end >= 0)
        text = text.first(end);
    text = text.trimmed();
    if (!text.isEmpty() && ReadDecimal(text, n))
        out.Add(n);
    return out;
}

bool IsSecretTag(const TagReading &reading, const SecretTags &tags)
{
    for (int k = 0; k < reading.count; ++k) {
        const int id = reading.values[k];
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
    // Each token is read once, whatever cut looks at it.
    QVarLengthArray<QByteArrayView, 48> tokens;
    QVarLengthArray<TagReading, 48> readings;
    LineParser parser(line, true, "|");
    QByteArrayView token;
    while (parser.Next(token)) {
        tokens.append(token);
        readings.append(ReadTag(token));
    }
    const qsizetype count = tokens.size();
    // The command words: the leading fields that are no tag.
    qsizetype head = 0;
    while (head < count && readings[head].count == 0)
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
    QVarLengthArray<char, 48> secret(count, 0);
    bool any = false;
    for (qsizetype start : {head, qsizetype(1), sessionLine ? head : qsizetype(2)}) {
        for (qsizetype i = start; i + 1 < count; i += 2) {
            if (!tokens[i + 1].isEmpty() && IsSecretTag(readings[i], tags)) {
                secret[i + 1] = 1;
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
        out += secret[i] ? mask : tokens[i];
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

QString tolvMaskSecretsOfLine(const QString &message, const QByteArray &line)
{
    const QByteArray masked = tolvMaskSecrets(line);
    if (masked == line)
        return message;
    // Both cut the same way: the masked line differs only in the values it
    // hides, field for field.
    const QList<QByteArray> fields = line.split('|');
    const QList<QByteArray> hidden = masked.split('|');
    QString out = message;
    if (fields.size() != hidden.size()) {
        // A double-byte character whose trail byte reads as "|" cut the
        // line differently: nothing of the message can be trusted.
        return QStringLiteral("(message withheld: it may hold a secret)");
    }
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields[i] != hidden[i] && !fields[i].isEmpty())
            out.replace(platform::ToUnicode(fields[i]), QStringLiteral("****"));
    return out;
}

QString tolvMaskedSessionId(const QString &sessionId)
{
    return sessionId.isEmpty() ? QString() : QStringLiteral("****");
}

tolvLineHead tolvReadLineHead(const QByteArray &line)
{
    tolvLineHead head;
    LineParser parser(line, true, "|");
    QByteArrayView token;
    while (parser.Next(token)) {
        if (ReadTag(token).count > 0) {
            head.offset = token.data() - line.constData();
            return head;
        }
        ++head.fields;
    }
    head.offset = line.size();
    return head;
}

QByteArray tolvMaskPairValue(QByteArrayView tag, QByteArrayView value)
{
    SecretTags any;
    any.sessionId = any.password = any.newPassword = true;
    if (!value.isEmpty() && IsSecretTag(ReadTag(tag), any))
        return QByteArrayLiteral("****");
    return value.toByteArray();
}
