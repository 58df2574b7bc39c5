// The log copy of a line the message sender sends. On a single- or
// double-byte system, whatever the line: only values of the login password
// (510), the cash password (1510) and the session id (191) change, each into
// "***", and no such value survives however the line's readers cut it (after its command
// words, after its first field, after its first two).
#include "Source/Orders/TMsgSenderControl.h"
#include "platform/CodePage.h"
#include "platform/NumberParse.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/tolvSecretMask.h"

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

// Whether any reader takes the field as a tag, and as which.
bool ReadsAsTag(const QByteArray &token, int &id)
{
    if (platform::TryStrToInt(token, id))
        return true;
    bool ok = false;
    id = token.trimmed().toInt(&ok);
    return ok;
}

bool IsPasswordTag(const QByteArray &token)
{
    int a = 0;
    if (platform::TryStrToInt(token, a) && (a == 510 || a == 1510 || a == 191))
        return true;
    bool ok = false;
    const int b = token.trimmed().toInt(&ok);
    return ok && (b == 510 || b == 1510 || b == 191);
}

bool IsSessionWord(const QByteArray &token)
{
    for (const char *word :
         {"login", "relogin", "password", "cashpassword", "checkpwd", "verify", "logout", "session", "disconnect"})
        if (token.trimmed().compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t mode = fuzz::TakeByte(data, size);
    platform::SetSystemCodePage((mode & 0x10) ? 950 : platform::CP_SINGLEBYTE);
    const QByteArray line = fuzz::Bytes(data, size);
    const QByteArray masked = tolvMaskPasswords(line);
    FUZZ_CHECK(TMsgSenderControl::ReplacePassword(line) == platform::ToUnicode(masked));

    const QList<QByteArray> before = Tokens(line), after = Tokens(masked);
    FUZZ_CHECK(before.size() == after.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        FUZZ_CHECK(after[i] == before[i]
                   || (after[i] == "***" && !before[i].isEmpty() && i > 0 && IsPasswordTag(before[i - 1])));

    qsizetype head = 0;
    int id = 0;
    while (head < before.size() && !ReadsAsTag(before[head], id))
        ++head;
    const bool sessionLine = !before.isEmpty() && IsSessionWord(before[0]);
    for (qsizetype start : {head, qsizetype(1), sessionLine ? head : qsizetype(2)})
        for (qsizetype i = start; i + 1 < before.size(); i += 2)
            if (IsPasswordTag(before[i]) && !before[i + 1].isEmpty())
                FUZZ_CHECK(after[i + 1] == "***");

    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
    return 0;
}
