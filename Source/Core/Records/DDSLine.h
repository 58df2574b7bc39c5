#pragma once
// Tag/value lines: every order-related object and every order command
// travels as "|"-separated pairs of a decimal tag and a value, each token
// followed by "|". These are the field types of the records and the three
// routines everybody uses to write such lines.
//
// A value is one token: a "|" inside it would end the value early and let
// the rest of the text stand as tags of its own, and a line feed would end
// the line. So DDSAddString refuses such a text (ECommandText) instead of
// writing it; user-typed texts are checked, or escaped, when they enter a
// record (see TexchOrder's setters).
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "platform/CodePage.h"
#include "platform/NumberParse.h"
#include "tolvlib/LineParser.h"

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <cstring>
#include <stdexcept>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using TPrice = long double; // 80-bit extended on this platform
// Quantities travel as 32-bit decimals, but fills, tallies and children
// add up many of them: held in 64 bits, so no sum of them wraps.
using TQuantity = qint64;
using TSymbol = QString;
using TBuySellSide = qint32; // 0 buy, 1 sell, -1 not set

// The records' account code. It lives in a namespace of its own because the
// account model's class is called TAccount too.
namespace records {
using TAccount = QString;
}

// A text that cannot stand as one value of a command line.
class ECommandText : public std::invalid_argument
{
public:
    ECommandText(const QString &what, const QString &text);
    const QString &Text() const { return m_text; }

private:
    QString m_text;
};

// Why a user-typed text cannot be written as one value ("|" or a line break
// in it, or on a double-byte system bytes that would run into the closing
// "|"), or an empty text when it can. what names the value in the message.
QString CommandTextFault(const QString &what, const QString &text);

// Each appends to the caller's line: tag, "|", the value, "|".
void DDSAddInteger(QString &line, int tag, qint64 value);
// Fixed notation with nine decimals and "." whatever the locale.
void DDSAddDouble(QString &line, int tag, double value);
// The text unchanged; throws ECommandText for a text holding "|" or a line
// feed, or on a double-byte system one whose bytes would split the line.
void DDSAddString(QString &line, int tag, const QString &text);

// Reading: the value conversions of received lines. Each leaves its target
// alone and answers false when the text does not convert.
inline bool DDSReadInteger(QByteArrayView text, qint32 &value)
{
    return platform::TryStrToInt(text, value);
}
namespace dds_detail {
// Prices come as plain decimals ("12.500000000"): read in line when the
// digits, point left out, make an integer a double holds exactly, which
// divided by the power of ten is the correctly rounded value the general
// reading (platform::TryParseDouble) gives too. False for anything else
// (sign, blanks, exponent, too many digits), which then takes that reading.
inline bool ReadPlainDecimal(QByteArrayView text, double &value)
{
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char *p = text.data();
    const char *const end = p + text.size();
    quint64 m = 0; // wraps past 19 digits, which are refused below
    int digits = 0, decimals = 0;
    for (; p < end && unsigned(*p - '0') <= 9; ++p, ++digits)
        m = m * 10 + unsigned(*p - '0');
    if (p < end && *p == '.')
        for (++p; p < end && unsigned(*p - '0') <= 9; ++p, ++digits, ++decimals)
            m = m * 10 + unsigned(*p - '0');
    if (p != end || digits == 0 || digits > 19 || decimals > 22 || m > (quint64(1) << 53))
        return false;
    value = double(m) / kPowers[decimals];
    return true;
}
} // namespace dds_detail

inline bool DDSReadDouble(QByteArrayView text, double &value)
{
    return dds_detail::ReadPlainDecimal(text, value) || platform::TryParseDouble(text, value);
}
inline bool DDSReadPrice(QByteArrayView text, TPrice &value)
{
    double v = 0;
    if (!DDSReadDouble(text, v))
        return false;
    value = v;
    return true;
}
// Text in the system code page.
void DDSReadText(QByteArrayView text, QString &value);

namespace dds_detail {
class TTextPool;
}

// The texts of the received lines, each in a buffer of its own taken from a
// pool of buffers that released records gave back (DDSReleaseTexts): a record
// image of twenty texts then costs no allocation once the pool holds enough,
// and freeing a record no free. A text is an ordinary text: a copy shares it,
// a change detaches it, and a buffer somebody else still holds is never
// taken back. One object serves the texts of one line.
class TDDSLineText
{
public:
    TDDSLineText();
    ~TDDSLineText();
    TDDSLineText(const TDDSLineText &) = delete;
    TDDSLineText &operator=(const TDDSLineText &) = delete;

    // As DDSReadText.
    void Assign(QByteArrayView token, QString &field);
    // The comma text of a token, read as platform::FromCommaText reads it.
    void AssignCommaText(QByteArrayView token, QStringList &list);

private:
    dds_detail::TTextPool *m_pool; // this thread's (or none), looked up once per line
};

// Empties the texts, giving their buffers back to the pool of this thread
// where nobody else holds them: what a record's destructor does with its
// texts.
void DDSReleaseTexts(std::initializer_list<QString *> texts);
// The same for comma-text fields: their entries are given back too.
void DDSReleaseTextLists(std::initializer_list<QStringList *> lists);

// DDSReleaseTexts for count texts from texts.
void DDSReleaseTexts(QString *const *texts, size_t count);

// Puts a record's fields back to what a new record holds, for records that
// are refilled rather than freed: numbers to zero, the texts given back as
// DDSReleaseTexts does, all in one go once the clearer goes.
class DDSFieldClearer
{
public:
    DDSFieldClearer() = default;
    ~DDSFieldClearer() { DDSReleaseTexts(m_texts, m_count); }
    DDSFieldClearer(const DDSFieldClearer &) = delete;
    DDSFieldClearer &operator=(const DDSFieldClearer &) = delete;

    void operator()(QString &text)
    {
        if (text.isNull())
            return;
        if (m_count == kBatch) {
            DDSReleaseTexts(m_texts, m_count);
            m_count = 0;
        }
        m_texts[m_count++] = &text;
    }
    void operator()(QStringList &list)
    {
        if (!list.isEmpty())
            DDSReleaseTextLists({&list});
    }
    // A price as zero bytes (0.0 is all zero bits): written through the x87
    // unit, each extended zero is stored and read back for the next one, and
    // that read waits for the ten-byte store to land (it is not forwarded).
    void operator()(TPrice &value) { std::memset(static_cast<void *>(&value), 0, sizeof value); }
    template <class T>
    void operator()(T &value)
    {
        value = T{};
    }

private:
    static constexpr size_t kBatch = 32;
    QString *m_texts[kBatch];
    size_t m_count = 0;
};

// Exchanges one field of two records (their swapFields). A price is
// exchanged as its bytes, for the reason DDSFieldClearer zeroes it so.
template <class T>
void DDSSwapField(T &a, T &b)
{
    using std::swap;
    swap(a, b);
}
inline void DDSSwapField(TPrice &a, TPrice &b)
{
    unsigned char held[sizeof(TPrice)];
    std::memcpy(held, static_cast<const void *>(&a), sizeof held);
    std::memcpy(static_cast<void *>(&a), static_cast<const void *>(&b), sizeof held);
    std::memcpy(static_cast<void *>(&b), held, sizeof held);
}

// What a record's field table did with one pair of a received line.
enum class TFieldRead { Unknown, Stored, Invalid };

// The entries of the records' field tables.
inline TFieldRead DDSStoreText(QByteArrayView value, QString &field)
{
    DDSReadText(value, field);
    return TFieldRead::Stored;
}
inline TFieldRead DDSStoreInteger(QByteArrayView value, qint32 &field)
{
    return DDSReadInteger(value, field) ? TFieldRead::Stored : TFieldRead::Invalid;
}
// A quantity: a 32-bit decimal as the servers write one, never negative (a
// negative order, fill or queue quantity has no meaning and would turn the
// remaining and queued quantities around); such a value is refused.
inline TFieldRead DDSStoreQuantity(QByteArrayView value, TQuantity &field)
{
    qint32 v = 0;
    if (!DDSReadInteger(value, v) || v < 0)
        return TFieldRead::Invalid;
    field = v;
    return TFieldRead::Stored;
}
inline TFieldRead DDSStorePrice(QByteArrayView value, TPrice &field)
{
    return DDSReadPrice(value, field) ? TFieldRead::Stored : TFieldRead::Invalid;
}
inline TFieldRead DDSStoreDouble(QByteArrayView value, double &field)
{
    return DDSReadDouble(value, field) ? TFieldRead::Stored : TFieldRead::Invalid;
}

// The "|" of a single-byte line from first to last, found sixteen bytes at a
// time: a record image is some seventy short tokens, and a byte-by-byte
// search for each of them costs more than reading all their fields.
class TDDSSeparatorScan
{
public:
    TDDSSeparatorScan(const char *data, qsizetype size) : m_data(data), m_size(size), m_base(-kChunk) {}

    // The index of the next "|", or the line's size after the last.
    qsizetype Next()
    {
#if defined(__SSE2__)
        while (m_mask == 0) {
            m_base += kChunk;
            if (m_base >= m_size)
                return m_size;
            __m128i chunk;
            if (m_size - m_base >= kChunk) {
                chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(m_data + m_base));
            } else {
                // The last few bytes: the line's buffer may end right after
                // them, so they are copied rather than read past its end.
                alignas(16) char tail[kChunk] = {};
                std::memcpy(tail, m_data + m_base, size_t(m_size - m_base));
                chunk = _mm_load_si128(reinterpret_cast<const __m128i *>(tail));
            }
            m_mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8('|'))));
        }
        const qsizetype at = m_base + std::countr_zero(m_mask);
        m_mask &= m_mask - 1;
        return at;
#else
        qsizetype i = m_base < 0 ? 0 : m_base;
        while (i < m_size && m_data[i] != '|')
            ++i;
        m_base = i + 1;
        return i;
#endif
    }

private:
    static constexpr qsizetype kChunk = 16;
    const char *m_data;
    qsizetype m_size;
    qsizetype m_base;      // start of the chunk m_mask covers
    unsigned m_mask = 0;   // its separators not handed out yet
};

// Cuts a received record line at "|" (double-byte characters kept whole),
// skips its first token (the command or topic word) and hands every (tag
// text, value) pair to pair, in line order. A tag without a value ends it.
template <class F>
void DDSForEachPair(const QByteArray &line, F &&pair)
{
    QByteArrayView word, tag, value;
    if (platform::IsDBCSSystem()) {
        LineParser parser(line, true, "|");
        if (!parser.Next(word))
            return;
        while (parser.Next(tag) && parser.Next(value))
            pair(tag, value);
        return;
    }
    // A single-byte line is cut in place, as LineParser cuts it (the text
    // after the last "|" is one more token, empty when the line ends with it).
    const char *d = line.constData();
    const qsizetype n = line.size();
    qsizetype pos = n > 0 ? 0 : -1;
    TDDSSeparatorScan separators(d, n);
    const auto next = [d, n, &pos, &separators](QByteArrayView &token) {
        if (pos < 0)
            return false;
        const qsizetype i = separators.Next();
        token = QByteArrayView(d + pos, i - pos);
        pos = i < n ? i + 1 : -1;
        return true;
    };
    if (!next(word))
        return;
    while (next(tag) && next(value))
        pair(tag, value);
}

// As DDSForEachPair, with the tag read as a number on the way: pair gets
// (converted, tag number, tag text, value), converted false (and the number
// 0) where platform::TryStrToInt refuses the tag text.
template <class F>
void DDSForEachNumberedPair(const QByteArray &line, F &&pair)
{
    if (platform::IsDBCSSystem()) {
        DDSForEachPair(line, [&pair](QByteArrayView tag, QByteArrayView value) {
            int id = 0;
            const bool ok = platform::TryStrToInt(tag, id);
            pair(ok, ok ? id : 0, tag, value);
        });
        return;
    }
    const char *d = line.constData();
    const qsizetype n = line.size();
    // Every "|" comes from one running mask of the line's separators, so
    // finding the next token waits on nothing but that mask, not on reading
    // the token before it; the tags' digits and the values are read beside
    // the walk.
    TDDSSeparatorScan separators(d, n);
    // The first token is the command or topic word; a line of it alone has
    // no tag, and a tag that is the last token has no value.
    qsizetype pos = separators.Next();
    while (pos < n) {
        const qsizetype tag = pos + 1;
        const qsizetype at = separators.Next();
        if (at >= n)
            return;
        const qsizetype length = at - tag;
        int id = 0;
        bool ok = length > 0 && length <= 9;
        if (ok) {
            // The short decimal tags of the order servers, without a branch
            // per digit on whether it is one (unsigned: a tag of other bytes
            // may run past the int range before it is refused).
            unsigned digits = 0;
            for (qsizetype i = 0; i < length; ++i) {
                const unsigned digit = unsigned(d[tag + i] - '0');
                ok = ok && digit <= 9;
                digits = digits * 10 + digit;
            }
            id = int(digits);
        }
        if (!ok) {
            // Anything else: the general integer reading.
            int full = 0;
            ok = platform::TryStrToInt(QByteArrayView(d + tag, length), full);
            id = ok ? full : 0;
        }
        const qsizetype value = at + 1;
        pos = separators.Next();
        pair(ok, id, QByteArrayView(d + tag, length), QByteArrayView(d + value, pos - value));
    }
}
