#include "Source/Core/Records/DDSLine.h"

#include "platform/FormatSettings.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/NumberFormat.h"
#include "platform/NumberParse.h"

#include <cstdint>
#include <new>

ECommandText::ECommandText(const QString &what, const QString &text)
    : std::invalid_argument(what.toStdString()), m_text(text)
{
}

namespace {

// On a double-byte system the line readers take a byte above 0x80 together
// with the byte after it. A text whose bytes, read that way, leave a "|" or a
// line feed standing on its own, or end on such a lead byte (which would
// swallow the closing "|"), cannot travel as one value. Characters the code
// page lacks, or damaged ones, can do that without any "|" in the text.
bool SplitsDoubleByteLine(const QString &text)
{
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii || !platform::IsDBCSSystem())
        return false;
    const QByteArray bytes = platform::FromUnicode(text);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '|' || b == '\n')
            return true;
        if (b > 0x80 && ++i == bytes.size())
            return true;
    }
    return false;
}

} // namespace

QString CommandTextFault(const QString &what, const QString &text)
{
    for (QChar c : text) {
        if (c == u'|')
            return QStringLiteral("%1 must not contain \"|\"").arg(what);
        if (c == u'\n' || c == u'\r')
            return QStringLiteral("%1 must not contain a line break").arg(what);
    }
    if (SplitsDoubleByteLine(text))
        return QStringLiteral("%1 cannot be written in the system code page as one value").arg(what);
    return QString();
}

void DDSAddInteger(QString &line, int tag, qint64 value)
{
    line += QString::number(tag);
    line += u'|';
    line += QString::number(value);
    line += u'|';
}

void DDSAddDouble(QString &line, int tag, double value)
{
    line += QString::number(tag);
    line += u'|';
    line += platform::FormatFixed(value, 9, platform::DefaultFormatSettings());
    line += u'|';
}

void DDSAddString(QString &line, int tag, const QString &text)
{
    // Only what splits a line is refused here: a carriage return read from a
    // server line is carried back unchanged.
    bool splits = false;
    for (QChar c : text)
        splits = splits || c == u'|' || c == u'\n';
    if (splits || SplitsDoubleByteLine(text))
        throw ECommandText(CommandTextFault(QStringLiteral("The value of tag %1").arg(tag), text), text);
    line += QString::number(tag);
    line += u'|';
    line += text;
    line += u'|';
}

void DDSReadText(QByteArrayView text, QString &value)
{
    // Wire texts are nearly always ASCII: widened in one pass into the
    // field's own buffer, which an update of the same field reuses.
    const qsizetype n = text.size();
    if (n == 0) {
        value.clear();
        return;
    }
    const auto *in = reinterpret_cast<const unsigned char *>(text.data());
    if (value.isDetached() && value.capacity() >= n)
        value.resize(n);
    else
        value = QString(n, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(value.data());
    for (qsizetype i = 0; i < n; ++i) {
        if (in[i] >= 0x80) {
            value = platform::ToUnicode(text);
            return;
        }
        out[i] = in[i];
    }
}

namespace {

// The order servers' lines stay well below this; a longer one is read field
// by field, so that no record holds on to a long line for one short text.
constexpr qsizetype kSharedLineLimit = 8192;

bool InLine(QByteArrayView token, QByteArrayView line)
{
    const auto at = reinterpret_cast<std::uintptr_t>(token.data());
    const auto begin = reinterpret_cast<std::uintptr_t>(line.data());
    return at >= begin && at + std::uintptr_t(token.size()) <= begin + std::uintptr_t(line.size());
}

} // namespace

namespace {

// Gives back held holds of a buffer; true when they were the last. When
// nobody else holds it (the count is ours alone) nobody can take a hold
// either, and the buffer goes without an atomic step: a locked subtraction
// waits for every store before it, and a record's release follows the
// stores that emptied its texts. The count is read with acquire order, so
// that what another thread did with the buffer before it let go comes before
// the buffer is freed (on x86 a plain load).
bool GiveBackHolds(QArrayData *d, int held)
{
    return d->ref_.loadAcquire() == held || d->ref_.fetchAndSubOrdered(held) == held;
}

} // namespace

TDDSLineText::~TDDSLineText()
{
    QArrayData *d = m_buffer.data_ptr().d_ptr();
    if (!d)
        return; // no text was read: no buffer
    // The holds no part took and the buffer's own, given back in one atomic
    // step rather than two.
    const int held = int(m_reserved - m_used) + 1;
    if (GiveBackHolds(d, held))
        QTypedArrayData<char16_t>::deallocate(d);
    // Moved out into storage that is never destroyed: its hold is given back.
    alignas(QString) unsigned char spare[sizeof(QString)];
    new (spare) QString(std::move(m_buffer));
}

namespace {

// The state of a TDDSLineText, for the helpers below: they are plain
// functions of this file so that the field loop has them in line (members of
// a shared library are called through its symbol table).
struct LineTextState {
    QByteArrayView line;
    QString &buffer;
    char16_t *&chars;
    qsizetype &reserved;
    qsizetype &used;
    bool &ascii;
};

// The buffer made and the whole line widened into it, on the first text
// read: an image keeps most of its tokens as texts, and one pass over the
// line (which the compiler vectorises) costs less than a short loop per
// token. Out of line: it runs once a line, the token step below every text.
[[gnu::noinline]] void WidenLine(LineTextState s)
{
    // One more than the line: a last token without its closing "|" still
    // gets its terminator.
    s.buffer = QString(s.line.size() + 1, Qt::Uninitialized);
    s.chars = reinterpret_cast<char16_t *>(s.buffer.data());
    // Every part is at least one character and its terminator, so a line
    // holds no more parts than this. Nobody else sees the buffer yet: the
    // count is set, not added to.
    s.reserved = s.line.size() / 2 + 1;
    s.buffer.data_ptr().d_ptr()->ref_.storeRelaxed(int(1 + s.reserved));
    const auto *in = reinterpret_cast<const unsigned char *>(s.line.data());
    const qsizetype n = s.line.size();
    qsizetype i = 0;
    unsigned high = 0;
#if defined(__SSE2__)
    // Sixteen bytes a step, each zero-extended to its code unit; the top
    // bits of the bytes tell at once whether the line is plain ASCII.
    const __m128i zero = _mm_setzero_si128();
    for (; n - i >= 16; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        high |= unsigned(_mm_movemask_epi8(bytes));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(s.chars + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(s.chars + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
    high = high ? 0x80 : 0;
#endif
    for (; i < n; ++i) {
        s.chars[i] = in[i];
        high |= in[i];
    }
    s.ascii = high < 0x80;
}

// The token's place in the buffer, terminated; nullptr when the token is not
// plain ASCII.
inline char16_t *WidenToken(LineTextState s, QByteArrayView token)
{
    if (!s.chars)
        WidenLine(s);
    char16_t *out = s.chars + (token.data() - s.line.data());
    out[token.size()] = 0;
    if (s.ascii)
        return out;
    // A byte above 0x7F is a character of the code page, not a code unit.
    const auto *in = reinterpret_cast<const unsigned char *>(token.data());
    unsigned high = 0;
    for (qsizetype i = 0; i < token.size(); ++i)
        high |= in[i];
    return high < 0x80 ? out : nullptr;
}

// A text sharing the buffer (one more holder of it) that begins and ends
// where the token does.
QString PartOf(LineTextState s, const char16_t *begin, qsizetype size)
{
    if (size == 0)
        return QString();
    QString::DataPointer &buffer = s.buffer.data_ptr();
    if (s.used < s.reserved) {
        ++s.used;
        return QString(QString::DataPointer(buffer.d_ptr(), const_cast<char16_t *>(begin), size));
    }
    QString::DataPointer part = buffer;
    part.setBegin(const_cast<char16_t *>(begin));
    part.size = size;
    return QString(std::move(part));
}

} // namespace

void TDDSLineText::Assign(QByteArrayView token, QString &field)
{
    const qsizetype n = token.size();
    if (n == 0 || m_line.size() > kSharedLineLimit || !InLine(token, m_line)) {
        DDSReadText(token, field);
        return;
    }
    // A change line repeats most texts the record holds (its numbers, its
    // user): a text that stays is left alone, not replaced by its equal.
    if (field.size() == n) {
        const char16_t *have = reinterpret_cast<const char16_t *>(field.constData());
        const auto *in = reinterpret_cast<const unsigned char *>(token.data());
        qsizetype i = 0;
        while (i < n && in[i] < 0x80 && have[i] == in[i])
            ++i;
        if (i == n)
            return;
    }
    const LineTextState state{m_line, m_buffer, m_chars, m_reserved, m_used, m_ascii};
    if (const char16_t *text = WidenToken(state, token))
        field = PartOf(state, text, n);
    else
        DDSReadText(token, field);
}

namespace {

// Whether every byte of a comma text is plain (above a blank, below 0x80, no
// quote), and how many commas it holds; sixteen bytes a step.
bool PlainCommaText(QByteArrayView token, qsizetype &commas)
{
    const auto *in = reinterpret_cast<const unsigned char *>(token.data());
    const qsizetype n = token.size();
    qsizetype i = 0;
    commas = 0;
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i comma = _mm_set1_epi8(',');
    for (; n - i >= 16; i += 16) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i));
        // A signed comparison: bytes from 0x80 up count as below the blank.
        if (_mm_movemask_epi8(_mm_cmpgt_epi8(c, blank)) != 0xFFFF || _mm_movemask_epi8(_mm_cmpeq_epi8(c, quote)))
            return false;
        // Counted by clearing the lowest bit: without a population-count
        // instruction in the target, std::popcount is a library call, and a
        // comma text holds a comma or two.
        for (unsigned m = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(c, comma))); m; m &= m - 1)
            ++commas;
    }
#endif
    for (; i < n; ++i) {
        const unsigned char c = in[i];
        if (c <= ' ' || c >= 0x80 || c == '"')
            return false;
        commas += c == ',';
    }
    return true;
}

} // namespace

void TDDSLineText::AssignCommaText(QByteArrayView token, QStringList &list)
{
    // Entries without quotes, blanks or control characters (nearly all) are
    // simply cut at the commas; the rest is read as the class library reads it.
    qsizetype commas = 0;
    const bool plain = !token.isEmpty() && m_line.size() <= kSharedLineLimit && InLine(token, m_line) &&
                       PlainCommaText(token, commas);
    if (!plain) {
        list = platform::FromCommaText(platform::ToUnicode(token));
        return;
    }
    const LineTextState state{m_line, m_buffer, m_chars, m_reserved, m_used, m_ascii};
    char16_t *chars = WidenToken(state, token); // plain ASCII, checked above
    const char *bytes = token.data();
    const qsizetype n = token.size();
    QStringList out;
    out.reserve(commas + 1);
    qsizetype from = 0;
    // After the last comma the rest is the last entry: no need to look on.
    for (; commas > 0; --commas) {
        qsizetype i = from;
        while (bytes[i] != ',')
            ++i;
        chars[i] = 0;
        out.append(PartOf(state, chars + from, i - from));
        from = i + 1;
    }
    out.append(PartOf(state, chars + from, n - from)); // terminated by WidenToken
    list = std::move(out);
}

void DDSReleaseTexts(std::initializer_list<QString *> texts)
{
    QArrayData *run = nullptr;
    int held = 0;
    const auto giveBack = [&run, &held] {
        if (run && GiveBackHolds(run, held))
            QTypedArrayData<char16_t>::deallocate(run);
    };
    for (QString *text : texts) {
        QArrayData *d = text->data_ptr().d_ptr();
        if (!d) {
            // A literal holds no buffer to give back.
            *text = QString();
            continue;
        }
        if (d != run) {
            giveBack();
            run = d;
            held = 0;
        }
        ++held;
        // Moved out into storage that is never destroyed: the text is empty
        // now and its hold is counted in held instead.
        alignas(QString) unsigned char spare[sizeof(QString)];
        new (spare) QString(std::move(*text));
    }
    giveBack();
}
