// Session, trading-server and order lines with the log mask. On a single- or
// double-byte system, whatever the line and wherever a secret is planted in
// it: what any reader of the line takes as a password or a session id is not
// in the masked line, and the mask changes no field but those.
#include "platform/CodePage.h"
#include "platform/NumberParse.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/tolvProfiles.h"
#include "tolvlib/tolvSecretMask.h"

#include <map>

namespace {

QList<QByteArray> Tokens(const QByteArray &line)
{
    QList<QByteArray> out;
    LineParser parser(line, true, "|");
    QByteArray token;
    while (parser.Next(token))
        out << token;
    return out;
}

bool IsWord(const QByteArray &token, std::initializer_list<const char *> words)
{
    for (const char *word : words)
        if (token.trimmed().compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IsSessionWord(const QByteArray &token)
{
    return IsWord(token,
                  {"login", "relogin", "password", "cashpassword", "checkpwd", "verify", "logout", "session", "disconnect"});
}

// The ids that hold a secret on a line whose first fields are these.
QList<int> SecretIds(const QList<QByteArray> &tokens)
{
    QList<int> ids{510, 1510};
    for (qsizetype i = 0; i < std::min<qsizetype>(tokens.size(), 2); ++i) {
        if (IsSessionWord(tokens[i]))
            ids << 0 << 21;
        if (IsWord(tokens[i], {"password", "cashpassword"}))
            ids << 25;
        if (IsWord(tokens[i], {"error"}))
            ids << 21;
    }
    return ids;
}

// The session readers' cut: after the command word, decimal tags, to the
// first field that is none.
std::map<int, QByteArray> SessionPairs(const QByteArray &line)
{
    std::map<int, QByteArray> out;
    LineParser tokens(line, true, "|");
    QByteArrayView id, value;
    tokens.Next(id);
    while (tokens.Next(id) && tokens.Next(value)) {
        bool ok = false;
        const int n = id.trimmed().toByteArray().toInt(&ok);
        if (!ok)
            break;
        out.insert_or_assign(n, value.toByteArray());
    }
    return out;
}

// The attribute reader's view of "image|" + text; empty when it refuses.
std::map<int, QString> AttrPairs(const QByteArray &text, const QList<int> &ids)
{
    std::map<int, QString> out;
    TAttrObject attrs;
    try {
        attrs.processCommand("image|" + text);
    } catch (const std::exception &) {
        return out;
    }
    for (int id : ids)
        if (const QString *v = attrs.findValue(id))
            out[id] = *v;
    return out;
}

void CheckReader(const std::map<int, QString> &before, const std::map<int, QString> &after)
{
    for (const auto &[id, value] : before) {
        // A field that is no tag makes the attribute reader take the number
        // after it as the id and as the value: that value is no secret.
        int asId = -1;
        if (value.isEmpty() || value == QLatin1String("****")
            || (platform::TryStrToInt(value.toLatin1(), asId) && asId == id))
            continue;
        const auto it = after.find(id);
        FUZZ_CHECK(it == after.end() || it->second != value);
    }
}

std::map<int, QString> Decoded(const std::map<int, QByteArray> &pairs, const QList<int> &ids)
{
    std::map<int, QString> out;
    for (const auto &[id, value] : pairs)
        if (ids.contains(id))
            out[id] = platform::ToUnicode(value);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t mode = fuzz::TakeByte(data, size);
    platform::SetSystemCodePage((mode & 0x10) ? 950 : platform::CP_SINGLEBYTE);
    const QByteArray line = fuzz::Bytes(data, size);
    const QByteArray masked = tolvMaskSecrets(line);

    // Only secrets change, and they become "****".
    const QList<QByteArray> before = Tokens(line), after = Tokens(masked);
    FUZZ_CHECK(before.size() == after.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        FUZZ_CHECK(after[i] == before[i] || (after[i] == "****" && !before[i].isEmpty()));

    // What each reader takes as a secret is gone: the session readers, the
    // attribute reader after the command word and after command and key.
    const QList<int> ids = SecretIds(before);
    CheckReader(Decoded(SessionPairs(line), ids), Decoded(SessionPairs(masked), ids));
    CheckReader(AttrPairs(line, ids), AttrPairs(masked, ids));
    if (!before.isEmpty() && !IsSessionWord(before[0])) {
        const qsizetype bar = line.indexOf('|');
        const qsizetype maskedBar = masked.indexOf('|');
        if (bar >= 0 && maskedBar >= 0)
            CheckReader(AttrPairs(line.mid(bar + 1), ids), AttrPairs(masked.mid(maskedBar + 1), ids));
    }

    // The decoded line, as the message clients log it, and several lines.
    const QString text = platform::ToUnicode(line);
    (void)tolvMaskSecrets(text);
    if (!line.contains('\n'))
        FUZZ_CHECK(tolvMaskSecretLines(line + "\n" + line) == masked + "\n" + masked);

    // Profile lines.
    const tolvProfileMsg msg = tolvProfileMsg::parse(text);
    (void)msg;
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
    return 0;
}
