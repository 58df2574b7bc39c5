#include "Source/Core/Records/DDSLine.h"

#include "Source/Core/Text/TextPrefetch.h"
#include "platform/FormatSettings.h"
#include "platform/CodePage.h"
#include "platform/CommaText.h"
#include "platform/NumberFormat.h"
#include "platform/NumberParse.h"

#include <array>
#include <utility>
#include <vector>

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

namespace dds_detail {

// Text buffers of released records, taken again by the texts of the next
// lines read. The order servers replay a day's book as thousands of images
// of some twenty texts each, and the store drops and replaces records as
// fast: without the pool every text would cost an allocation when read and a
// free when its record goes. Buffers are kept by the length of their text,
// so that one taken again is of the right length as it is; a text longer
// than any usual wire token is freed as usual. One pool per thread, so that
// a record read or freed on another thread needs no lock.
//
// The pool is bounded by the bytes it keeps, not by a count per length: a
// store letting a user's 20,000 orders go at once gives back some 400,000
// buffers of a few lengths. Handed to the allocator one by one, each lands
// in its bins of small blocks, which it then merges again and again while
// the orders' own blocks are freed beside them (about 1,400 merges for a
// take of 20,000, none for 1,000), so that a large take cost twice as much
// per order as a small one. Kept here they stay ready for the orders read
// next, at no more memory than the freed records held.
class TTextPool
{
public:
    // A text of n characters, its content unset.
    inline QString Take(qsizetype n)
    {
        if (n <= kLongest) {
            std::vector<QString> &kept = m_bySize[size_t(n)];
            if (!kept.empty()) {
                QString text;
                text.swap(kept.back());
                kept.pop_back();
                m_keptBytes -= Bytes(n);
                // The buffer the next text of this length takes: given back
                // by records freed long ago (a store of thousands of orders
                // at its end), it is in no cache, and the text written into
                // it would first wait for its header. Asked for now, it
                // arrives while this line and the next are read.
                if (!kept.empty())
                    textprefetch::Header(kept.back(), textprefetch::Use::Write);
                // The pool's own list is read backwards, and after a store of
                // thousands of orders went it is megabytes long and in no
                // cache either: the entries a few texts of this length on
                // are asked for too, else reading the entry above waits
                // every few texts.
                if (kept.size() > kListAhead)
                    __builtin_prefetch(&kept[kept.size() - 1 - kListAhead], 1);
                return text;
            }
        }
        return QString(n, Qt::Uninitialized);
    }

    // Keeps the text's buffer when nobody else holds it, it is of a kept
    // length and the pool has room; text is null afterwards either way.
    void Give(QString &text)
    {
        if (text.isNull())
            return; // most of a record's texts: nothing to give back
        const qsizetype n = text.size();
        if (n > 0 && n <= kLongest && text.isDetached() && m_keptBytes + Bytes(n) <= kMaxBytes) {
            m_bySize[size_t(n)].emplace_back().swap(text);
            m_keptBytes += Bytes(n);
            return;
        }
        text = QString();
    }

private:
    static constexpr qsizetype kLongest = 32;
    // Entries of the list ahead, about three cache lines.
    static constexpr size_t kListAhead = 8;
    // What a kept buffer of n characters holds of the heap, about: its
    // header, the characters and their terminator, the allocator's own
    // header and rounding, and the pool's entry for it.
    static constexpr size_t Bytes(qsizetype n) { return size_t(n) * 2 + 56; }
    // The texts of a store of some 30,000 orders: an order's twenty-odd,
    // and those of its sub-orders and trades, some forty in all.
    static constexpr size_t kMaxBytes = size_t(128) << 20;
    std::array<std::vector<QString>, kLongest + 1> m_bySize;
    size_t m_keptBytes = 0;
};

} // namespace dds_detail

namespace {

using dds_detail::TTextPool;

// This thread's pool, nullptr before its first use and once the thread's
// objects are being destroyed (records that static objects free at the end of
// the program then free their texts as usual). Read once per line and once
// per record freed: held where the program's own thread-local data is, for a
// load rather than a call to find it.
#if defined(__GNUC__)
#define DDS_FAST_TLS __attribute__((tls_model("initial-exec")))
#else
#define DDS_FAST_TLS
#endif
DDS_FAST_TLS thread_local TTextPool *t_pool = nullptr;
DDS_FAST_TLS thread_local bool t_poolGone = false;

struct TTextPoolOwner {
    TTextPool pool;
    TTextPoolOwner() { t_pool = &pool; }
    ~TTextPoolOwner()
    {
        t_pool = nullptr;
        t_poolGone = true;
    }
    TTextPoolOwner(const TTextPoolOwner &) = delete;
    TTextPoolOwner &operator=(const TTextPoolOwner &) = delete;
};

[[gnu::noinline]] TTextPool *MakeThreadPool()
{
    static thread_local TTextPoolOwner owner;
    return t_pool;
}

TTextPool *ThreadPool()
{
    if (t_pool || t_poolGone)
        return t_pool;
    return MakeThreadPool();
}

// Whether a token is plain ASCII, sixteen bytes a step.
bool PlainAscii(QByteArrayView token)
{
    const auto *in = reinterpret_cast<const unsigned char *>(token.data());
    const qsizetype n = token.size();
    qsizetype i = 0;
    unsigned high = 0;
#if defined(__SSE2__)
    for (; n - i >= 16; i += 16)
        high |= unsigned(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i))));
#endif
    for (; i < n; ++i)
        high |= in[i] & 0x80u;
    return high == 0;
}

// The token widened into a buffer of the pool; a null text when it is not
// plain ASCII (the buffer goes back).
inline QString Widened(TTextPool &pool, const char *bytes, qsizetype n)
{
    QString text = pool.Take(n);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes);
    unsigned high = 0;
    for (qsizetype i = 0; i < n; ++i) {
        out[i] = in[i];
        high |= in[i];
    }
    if (high >= 0x80)
        pool.Give(text);
    return text;
}

} // namespace

TDDSLineText::TDDSLineText() : m_pool(ThreadPool()) {}

TDDSLineText::~TDDSLineText() = default;

void TDDSLineText::Assign(QByteArrayView token, QString &field)
{
    const qsizetype n = token.size();
    if (!m_pool || n == 0) {
        DDSReadText(token, field);
        return;
    }
    const auto *in = reinterpret_cast<const unsigned char *>(token.data());
    if (field.size() == n) {
        // A change line repeats most texts the record holds (its numbers,
        // its user): a text that stays is left alone, not replaced by its
        // equal; one of the same length held by nobody else is written over.
        const char16_t *have = reinterpret_cast<const char16_t *>(field.constData());
        qsizetype i = 0;
        while (i < n && in[i] < 0x80 && have[i] == in[i])
            ++i;
        if (i == n)
            return;
        if (field.isDetached() && PlainAscii(token.sliced(i))) {
            char16_t *out = reinterpret_cast<char16_t *>(field.data());
            for (; i < n; ++i)
                out[i] = in[i];
            return;
        }
    }
    QString text = Widened(*m_pool, token.data(), n);
    if (text.isNull()) {
        DDSReadText(token, field); // a character of the code page
        return;
    }
    field.swap(text);
    m_pool->Give(text);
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
    if (!m_pool || token.isEmpty() || !PlainCommaText(token, commas)) {
        list = platform::FromCommaText(platform::ToUnicode(token));
        return;
    }
    TTextPool &pool = *m_pool;
    const char *bytes = token.data();
    const qsizetype n = token.size();
    const auto entry = [&pool, bytes](qsizetype from, qsizetype to) {
        return from == to ? QString() : Widened(pool, bytes + from, to - from);
    };
    QStringList out;
    out.reserve(commas + 1);
    qsizetype from = 0;
    // After the last comma the rest is the last entry: no need to look on.
    for (; commas > 0; --commas) {
        qsizetype i = from;
        while (bytes[i] != ',')
            ++i;
        out.append(entry(from, i));
        from = i + 1;
    }
    out.append(entry(from, n));
    list = std::move(out);
}

void DDSReleaseTexts(QString *const *texts, size_t count)
{
    TTextPool *pool = ThreadPool();
    for (size_t i = 0; i < count; ++i) {
        if (pool)
            pool->Give(*texts[i]);
        else
            *texts[i] = QString();
    }
}

void DDSReleaseTexts(std::initializer_list<QString *> texts)
{
    DDSReleaseTexts(texts.begin(), texts.size());
}

void DDSReleaseTextLists(std::initializer_list<QStringList *> lists)
{
    TTextPool *pool = ThreadPool();
    for (QStringList *list : lists) {
        // A list somebody else holds keeps its entries.
        if (pool && list->isDetached())
            for (QString &text : *list)
                pool->Give(text);
        list->clear();
    }
}
