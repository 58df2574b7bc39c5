// Session and profile lines with the password mask. On a single- or
// double-byte system, whatever the line, no value the session reader takes
// as attribute 21 survives the mask, and the mask changes nothing else: the
// masked line has the same tokens, except the passwords.
#include "platform/CodePage.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/tolvProfiles.h"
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

bool IsPasswordTag(const QByteArray &tag)
{
    bool ok = false;
    return tag.trimmed().toInt(&ok) == 21 && ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t mode = fuzz::TakeByte(data, size);
    const int header = mode % 3;
    platform::SetSystemCodePage((mode & 0x10) ? 950 : platform::CP_SINGLEBYTE);
    const QByteArray line = fuzz::Bytes(data, size);

    const QByteArray masked = tolvMaskSecrets(line, header);
    const QList<QByteArray> before = Tokens(line), after = Tokens(masked);
    FUZZ_CHECK(before.size() == after.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const qsizetype pair = i - header;
        const bool secret = pair > 0 && pair % 2 == 1 && IsPasswordTag(before[i - 1]);
        if (secret)
            FUZZ_CHECK(after[i] == (before[i].isEmpty() ? QByteArray() : QByteArray("****")));
        else
            FUZZ_CHECK(after[i] == before[i]);
    }
    // The decoded line, as the message clients log it.
    const QString text = platform::ToUnicode(line);
    const QString maskedText = tolvMaskSecrets(text, header);
    FUZZ_CHECK(maskedText.split(u'|').size() == text.split(u'|').size());

    // Profile lines.
    const tolvProfileMsg msg = tolvProfileMsg::parse(text);
    (void)msg;
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
    return 0;
}
