#include "Source/Core/Records/DDSItemValues.h"

#include "Source/Core/Records/TDDSRecord.h"
#include "platform/CodePage.h"
#include "tolvlib/TAttrObject.h"

#include <charconv>
#include <cstring>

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

namespace {

// Writes text narrowed to bytes at to; tells whether it was plain ASCII
// without a "|" (the caller then keeps the rendering).
bool PutPlain(char *&to, QStringView text)
{
    const char16_t *in = text.utf16();
    const qsizetype n = text.size();
    char16_t high = 0;
    bool bar = false;
    for (qsizetype i = 0; i < n; ++i) {
        high |= in[i];
        bar |= in[i] == u'|';
        to[i] = char(in[i]);
    }
    to += n;
    return high < 0x80 && !bar;
}

} // namespace

bool TDDSItemText::Render(QLatin1StringView prefix, const TAttrObject &values)
{
    // Sized once and written in place: the buffer keeps its capacity from
    // item to item, so nothing is allocated and nothing is appended piece by
    // piece (each append a call and a check of its own).
    qsizetype size = prefix.size() + values.Key().size() + 1;
    for (int i = 0; i < values.Count(); ++i)
        size += 13 + values.Item(i).Value.size();
    m_text.resize(size);
    m_prefix = prefix.size();
    char *const begin = m_text.data();
    char *to = begin;
    std::memcpy(to, prefix.data(), size_t(prefix.size()));
    to += prefix.size();
    bool plain = PutPlain(to, values.Key());
    *to++ = '|';
    for (int i = 0; plain && i < values.Count(); ++i) {
        const attrValue &v = values.Item(i);
        to = std::to_chars(to, to + 11, v.Id).ptr;
        *to++ = '|';
        plain = PutPlain(to, v.Value);
        *to++ = '|';
    }
    m_text.resize(to - begin);
    return plain;
}
