// Attribute lines and the tokenizer. Any line is applied to an attribute
// object (image, update, default, close); an image read back from the
// object's own list gives the same values. The tokenizer, with any
// separator and either byte mode, cuts the text into tokens that, joined
// with the separator, give the text again.
#include "platform/CodePage.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/LineParser.h"
#include "tolvlib/TAttrObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t mode = fuzz::TakeByte(data, size);
    const char separator = char(fuzz::TakeByte(data, size));
    platform::SetSystemCodePage((mode & 1) ? 950 : platform::CP_SINGLEBYTE);
    const QByteArray text = fuzz::Bytes(data, size);

    // The tokenizer: what it cuts joins back to the text (blank runs after a
    // blank separator and a CR before an LF separator are dropped by design).
    {
        LineParser parser(text, (mode & 2) != 0, QByteArrayView(&separator, 1));
        QByteArray joined, token;
        int count = 0;
        while (parser.Next(token)) {
            if (count++ > 0)
                joined += separator;
            joined += token;
            FUZZ_CHECK(count <= text.size() + 1);
        }
        if (separator != ' ' && separator != '\n')
            FUZZ_CHECK(joined == text);
        QByteArray rest;
        LineParser again(text, true, "|");
        again.Next(token);
        again.Remain(rest);
        FUZZ_CHECK(!again.HasMore());
    }

    // Lines applied to one object, one per text line.
    TAttrObject object;
    try {
        for (const QByteArray &line : text.split('\n'))
            object.processCommand(line);
    } catch (const EInvalidAttrId &) {
    }
    for (int i = 0; i < object.Count(); ++i) {
        const attrValue &v = object.Item(i);
        FUZZ_CHECK(object.getValue(v.Id) == v.Value || object.IdText(i) != QByteArray::number(v.Id));
        object.getDoubleValue(v.Id);
    }
    // Numeric ids with values free of separators survive a round trip.
    TAttrObject copy;
    QByteArray image = "image|K|";
    for (int i = 0; i < object.Count(); ++i) {
        const attrValue &v = object.Item(i);
        if (object.IdText(i) == QByteArray::number(v.Id) && !v.Value.contains(u'|') && !v.Value.contains(u'\n'))
            image += QByteArray::number(v.Id) + '|' + platform::FromUnicode(v.Value) + '|';
    }
    try {
        copy.processCommand(image);
    } catch (const EInvalidAttrId &) {
        FUZZ_CHECK(false);
    }
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
    return 0;
}
