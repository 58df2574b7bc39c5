#include "Source/Core/Records/DDSItemValues.h"

#include "Source/Core/Records/TDDSRecord.h"
#include "platform/CodePage.h"
#include "tolvlib/TAttrObject.h"

#include <charconv>

namespace {

// Numbers, codes and times: short plain ASCII, narrowed on the stack. The
// rest (remarks, names, option lists) takes the code page conversion.
constexpr qsizetype kNarrowLimit = 64;

bool NarrowAscii(const QString &text, char (&out)[kNarrowLimit])
{
    const qsizetype n = text.size();
    if (n > kNarrowLimit)
        return false;
    const char16_t *in = reinterpret_cast<const char16_t *>(text.constData());
    char16_t high = 0;
    for (qsizetype i = 0; i < n; ++i) {
        out[i] = char(in[i]);
        high |= in[i];
    }
    return high < 0x80;
}

} // namespace

void DDSApplyValues(TDDSRecord &record, const TAttrObject &values)
{
    char narrow[kNarrowLimit];
    char tag[16];
    QByteArray wide;
    for (int i = 0; i < values.Count(); ++i) {
        const attrValue &v = values.Item(i);
        const auto [end, ec] = std::to_chars(tag, tag + sizeof tag, v.Id);
        const QByteArrayView tagText(tag, end - tag);
        if (NarrowAscii(v.Value, narrow)) {
            record.updateField(tagText, QByteArrayView(narrow, v.Value.size()));
        } else {
            wide = platform::FromUnicode(v.Value);
            record.updateField(tagText, QByteArrayView(wide));
        }
    }
}
