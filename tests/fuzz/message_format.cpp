// Message formats of "TOLVMESS.INI" and the wire messages they name: any
// format text and any message. The input is the format text, a line feed and
// the message. Every field of the message comes out once, in order, under
// the name its place gives it, and the fields put back together are the
// message up to its last "|".
#include "rv7pack/MessageFormat.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype newline = input.indexOf(u'\n');
    const QString format = newline < 0 ? input : input.left(newline);
    const QString message = newline < 0 ? QString() : input.mid(newline + 1);

    rv7pack::TCommandArray main, repeat;
    rv7pack::ParseMessageFormat(format, main, repeat);
    FUZZ_CHECK(!main.isEmpty() && main.first() == QLatin1String("action"));
    FUZZ_CHECK(!repeat.isEmpty());
    for (qsizetype i = 1; i < main.size(); ++i)
        FUZZ_CHECK(!main.at(i).contains(u'|') && !main.at(i).contains(u'['));
    for (const QString &name : repeat)
        FUZZ_CHECK(!name.contains(u'|') && !name.contains(u']'));

    QStringList lines;
    const bool any = rv7pack::PrepareMessage(message, main, repeat, lines);
    const qsizetype fields = message.count(u'|');
    FUZZ_CHECK(lines.size() == fields);
    FUZZ_CHECK(any == (fields > 0));
    QString rebuilt;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &name = i < main.size() ? main.at(i) : repeat.at((i - main.size()) % repeat.size());
        FUZZ_CHECK(lines.at(i).startsWith(name + u'='));
        rebuilt += QStringView(lines.at(i)).mid(name.size() + 1);
        rebuilt += u'|';
    }
    FUZZ_CHECK(rebuilt == message.left(message.lastIndexOf(u'|') + 1));

    QStringList mainOnly;
    rv7pack::PrepareMessage(message, main, {}, mainOnly);
    FUZZ_CHECK(mainOnly.size() == qMin(fields, main.size()));
    return 0;
}
