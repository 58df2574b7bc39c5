#include "tolvlib/TAttrObject.h"

#include "platform/CodePage.h"
#include "platform/NumberParse.h"
#include "tolvlib/LineParser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <charconv>
#include <cstring>

namespace {

QByteArray InvalidIdMessage(const QByteArray &idText)
{
    return "Invalid attribute id: " + platform::ToUnicode(idText).toUtf8();
}

// Plain decimal text of a non-negative id: digits only, no leading zero,
// within the integer range. Every other integer text goes the long way.
bool ReadPlainId(std::string_view text, int &out)
{
    if (text.empty() || text.size() > 10 || (text[0] == '0' && text.size() > 1))
        return false;
    std::int64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    if (v > 0x7FFFFFFF)
        return false;
    out = int(v);
    return true;
}

bool IsAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Values arrive in the system code page; plain ASCII (nearly all of them)
// is copied into the string's own buffer without a new allocation. A price
// line replaces values of about the same length, so the common case is
// widened straight into that buffer in one pass that also checks for ASCII.
// Returns whether the text may have changed: false only when it is surely
// the same (told while copying, for readers that redo work on a change).
bool AssignText(QString &target, QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    if (n > 0 && target.isDetached() && target.capacity() >= n) {
        // Most values keep their length: then the text is only overwritten
        // (resize is a call into the library per value).
        const bool changed = target.size() != n;
        if (changed)
            target.resize(n);
        char16_t *out = reinterpret_cast<char16_t *>(target.data());
        const auto *in = reinterpret_cast<const unsigned char *>(bytes.data());
        unsigned high = 0, diff = 0;
        for (qsizetype i = 0; i < n; ++i) {
            diff |= unsigned(out[i] ^ in[i]);
            out[i] = in[i];
            high |= in[i];
        }
        if (high < 0x80)
            return changed || diff != 0;
        target = platform::ToUnicode(bytes);
        return true;
    }
    if (n == 0 && target.isEmpty())
        return false;
    if (IsAscii(bytes))
        target = QLatin1StringView(bytes.data(), bytes.size());
    else
        target = platform::ToUnicode(bytes);
    return true;
}

// A value set from another of the object's values (a price list keeps the
// last price it saw next to the last price) would share that value's
// buffer, and the next line writing either would then allocate a new one:
// the characters are copied into the stored buffer when it is the object's
// own and large enough.
void AssignChars(QString &target, const QString &value)
{
    const qsizetype n = value.size();
    if (n > 0 && target.isDetached() && target.capacity() >= n && target.constData() != value.constData()) {
        target.resize(n);
        std::copy_n(value.constData(), n, target.data());
        return;
    }
    target = value;
}

// Texts of values an "image" dropped, their buffers kept for values added
// later: an item whose images alternate between a long and a short form (an
// order list's row, given a whole order, then only its changed state) would
// otherwise free the long form's texts and allocate them again on the next
// long image. A few per thread, shared by all objects of the thread.
constexpr size_t kSpareTexts = 64;

// Objects of up to this many records are sorted through a table of their
// positions on the stack.
constexpr size_t kSmallSort = 128;

std::vector<QString> &SpareTexts()
{
    thread_local std::vector<QString> spare;
    return spare;
}

struct IdBuffer {
    char text[16];
    std::string_view view;
    explicit IdBuffer(int id)
    {
        const auto r = std::to_chars(text, text + sizeof text, id);
        view = std::string_view(text, size_t(r.ptr - text));
    }
};

std::string_view ToView(QByteArrayView v) { return std::string_view(v.data(), size_t(v.size())); }

// The index holds two numbers a slot: the position in m_values (-1 for an
// empty slot) and the plain id filed there (kTextSlot for an id text that is
// not plain), so a probe past other ids, and a look for an absent id, reads
// no record.
constexpr std::int32_t kTextSlot = INT32_MIN;

// The home slot of a plain id in an index of slotCount slots (a power of
// two): the top bits of the product, since the low ones of small ids fall
// into runs.
size_t PlainHome(int id, size_t slotCount)
{
    const int shift = std::countl_zero(std::uint32_t(slotCount)) + 1;
    return size_t((std::uint64_t(std::uint32_t(id) * 2654435761u)) >> shift);
}

// The position of the record filed under the plain decimal text of id, or
// -1. A free function, so that the line loop has it in line: the members of
// a shared library are called through its symbol table.
int ProbePlain(const std::vector<std::int32_t> &index, int id)
{
    const size_t slotCount = index.size() / 2, mask = slotCount - 1;
    for (size_t slot = PlainHome(id, slotCount);; slot = (slot + 1) & mask) {
        const std::int32_t pos = index[2 * slot];
        if (pos < 0)
            return -1;
        if (index[2 * slot + 1] == id)
            return pos;
    }
}

enum class Command { Image, Update, Default, Close, Other };

// A fixed-size comparison the compiler turns into a few integer tests:
// every line's command goes through here.
template <size_t N>
bool Is(QByteArrayView word, const char (&text)[N])
{
    return word.size() == qsizetype(N - 1) && std::memcmp(word.data(), text, N - 1) == 0;
}

Command CommandOf(QByteArrayView word)
{
    if (Is(word, "update"))
        return Command::Update;
    if (Is(word, "image"))
        return Command::Image;
    if (Is(word, "default"))
        return Command::Default;
    if (Is(word, "close"))
        return Command::Close;
    return Command::Other;
}

} // namespace

EInvalidAttrId::EInvalidAttrId(const QByteArray &idText)
    : std::runtime_error(InvalidIdMessage(idText).toStdString())
    , m_idText(idText)
{
}

TAttrObject::IdKey::IdKey(std::string_view t) : prefix(0), text(t)
{
    unsigned char bytes[8] = {};
    std::memcpy(bytes, t.data(), std::min<size_t>(t.size(), 8));
    for (unsigned char b : bytes)
        prefix = (prefix << 8) | b;
}

size_t TAttrObject::HomeSlot(const Entry &e) const
{
    return e.plain ? PlainSlot(e.value.Id) : TextSlot(e.idText);
}

size_t TAttrObject::PlainSlot(int id) const
{
    return PlainHome(id, m_index.size() / 2);
}

size_t TAttrObject::TextSlot(std::string_view text) const
{
    return std::hash<std::string_view>{}(text) & (m_index.size() / 2 - 1);
}

void TAttrObject::BuildIndex() const
{
    size_t size = 16;
    while (size < 2 * m_values.size())
        size *= 2;
    m_index.assign(2 * size, -1);
    m_indexValid = true;
    for (size_t pos = 0; pos < m_values.size(); ++pos)
        IndexAdd(pos);
}

void TAttrObject::IndexAdd(size_t pos) const
{
    const size_t mask = m_index.size() / 2 - 1;
    const Entry &e = m_values[pos];
    size_t slot = HomeSlot(e);
    while (m_index[2 * slot] >= 0)
        slot = (slot + 1) & mask;
    m_index[2 * slot] = std::int32_t(pos);
    m_index[2 * slot + 1] = e.plain ? std::int32_t(e.value.Id) : kTextSlot;
}

int TAttrObject::PositionOf(int id) const
{
    if (!m_indexValid)
        BuildIndex();
    return ProbePlain(m_index, id);
}

int TAttrObject::PositionOfText(std::string_view text) const
{
    if (!m_indexValid)
        BuildIndex();
    const size_t mask = m_index.size() / 2 - 1;
    for (size_t slot = TextSlot(text);; slot = (slot + 1) & mask) {
        const std::int32_t pos = m_index[2 * slot];
        if (pos < 0)
            return -1;
        if (m_index[2 * slot + 1] == kTextSlot && m_values[size_t(pos)].idText == text)
            return pos;
    }
}

void TAttrObject::Append(std::string_view idText, int id, bool plain, QString &&value)
{
    m_values.push_back(Entry{IdKey(idText).prefix, std::string(idText), attrValue(id, value), plain, false});
    if (!m_indexValid || 4 * m_values.size() > m_index.size())
        BuildIndex();
    else
        IndexAdd(m_values.size() - 1);
}

void TAttrObject::SortFrom(size_t sorted)
{
    if (m_values.size() == sorted)
        return;
    const auto before = [](const Entry &a, const Entry &b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        return a.idText < b.idText;
    };
    const size_t count = m_values.size();
    if (count > kSmallSort) {
        const auto middle = m_values.begin() + std::ptrdiff_t(sorted);
        std::sort(middle, m_values.end(), before);
        std::inplace_merge(m_values.begin(), middle, m_values.end(), before);
        m_indexValid = false;
        return;
    }
    // A record is large to move (its id text and its value), and sorting
    // moves each one many times: the positions are sorted instead, on the
    // records' prefixes, and then each record is moved once, cycle by cycle.
    struct Slot {
        std::uint64_t prefix;
        std::uint32_t from;
    };
    std::array<Slot, kSmallSort> order;
    for (size_t i = 0; i < count; ++i)
        order[i] = Slot{m_values[i].prefix, std::uint32_t(i)};
    std::sort(order.begin(), order.begin() + std::ptrdiff_t(count), [this](const Slot &a, const Slot &b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        return m_values[a.from].idText < m_values[b.from].idText;
    });
    // Position i takes the record at order[i].from; a position filled is
    // marked by pointing at itself.
    for (size_t i = 0; i < count; ++i) {
        if (order[i].from == i)
            continue;
        Entry held = std::move(m_values[i]);
        size_t to = i;
        while (order[to].from != i) {
            const size_t from = order[to].from;
            m_values[to] = std::move(m_values[from]);
            order[to].from = std::uint32_t(to);
            to = from;
        }
        m_values[to] = std::move(held);
        order[to].from = std::uint32_t(to);
    }
    m_indexValid = false;
}

TAttrObject::Iter TAttrObject::Insert(Iter at, const IdKey &key, int id, bool plain, QString &&value)
{
    m_indexValid = false;
    return m_values.insert(at, Entry{key.prefix, std::string(key.text), attrValue(id, value), plain, false});
}

bool TAttrObject::Before(const Entry &e, const IdKey &k)
{
    if (e.prefix != k.prefix)
        return e.prefix < k.prefix;
    return std::string_view(e.idText) < k.text;
}

TAttrObject::ConstIter TAttrObject::Find(const IdKey &key) const
{
    const auto it = std::lower_bound(m_values.begin(), m_values.end(), key, &Before);
    if (it != m_values.end() && it->prefix == key.prefix && it->idText == key.text)
        return it;
    return m_values.end();
}

TAttrObject::Iter TAttrObject::LowerBound(const IdKey &key)
{
    return std::lower_bound(m_values.begin(), m_values.end(), key, &Before);
}

void TAttrObject::Store(std::string_view idText, int id, bool plain, QByteArrayView value, StoreMode mode)
{
    const int pos = plain ? PositionOf(id) : PositionOfText(idText);
    if (pos >= 0) {
        const Iter it = m_values.begin() + pos;
        if (mode == StoreMode::Image) {
            // What a cleared object would hold after this pair.
            it->value.Id = id;
            it->stale = false;
        } else if (mode == StoreMode::Default && !it->value.Value.isEmpty()) {
            return;
        }
        AssignText(it->value.Value, value);
        return;
    }
    QString text;
    if (!value.isEmpty()) {
        std::vector<QString> &spare = SpareTexts();
        if (!spare.empty()) {
            text = std::move(spare.back());
            spare.pop_back();
        }
    }
    AssignText(text, value);
    Append(idText, id, plain, std::move(text));
}

void TAttrObject::ApplyPairs(LineParser &parser, StoreMode mode)
{
    // New ids go to the end, found through the index, and are sorted in once
    // the line is through (also when an invalid id ends it early): a line of
    // many new ids costs one sort instead of a shift per id.
    struct SortNew {
        TAttrObject &object;
        size_t sorted;
        ~SortNew() { object.SortFrom(sorted); }
    } sortNew{*this, m_values.size()};
    QByteArrayView idText, value;
    while (parser.Next(idText) && parser.Next(value)) {
        int id = 0;
        if (ReadPlainId(ToView(idText), id)) {
            // The bit of this pair among the kept ids (0: not kept).
            std::uint32_t bit = 0;
            if (m_updateIdCount >= int(m_updateIds.size())) {
                m_updateIdCount = -1;
            } else if (m_updateIdCount >= 0) {
                bit = std::uint32_t(1) << m_updateIdCount;
                m_updateIds[size_t(m_updateIdCount++)] = id;
            }
            // Nearly every pair of an update or image replaces a value the
            // object holds: done here, as Store does it.
            if (mode != StoreMode::Default && m_indexValid) {
                if (const int pos = ProbePlain(m_index, id); pos >= 0) {
                    Entry &e = m_values[size_t(pos)];
                    if (mode == StoreMode::Image) {
                        e.value.Id = id;
                        e.stale = false;
                    }
                    if (AssignText(e.value.Value, value))
                        m_updateChanged |= bit;
                    continue;
                }
            }
            m_updateChanged |= bit;
            Store(ToView(idText), id, true, value, mode);
            continue;
        }
        m_updateIdCount = -1;
        if (!platform::TryStrToInt(idText, id) && !platform::TryStrToInt(value, id)) {
            if (parser.HasMore())
                throw EInvalidAttrId(idText.toByteArray());
            id = 0;
            value = QByteArrayView();
        }
        Store(ToView(idText), id, false, value, mode);
    }
}

void TAttrObject::processCommand(const QByteArray &line)
{
    LineParser parser(line, true, "|");
    QByteArrayView word, key;
    if (!parser.Next(word) || !parser.Next(key))
        return;
    processParsed(word, parser);
}

void TAttrObject::processParsed(QByteArrayView word, LineParser &parser)
{
    const Command command = CommandOf(word);
    if (command != Command::Other)
        ++m_revision;
    ++m_linesApplied;
    m_updateIdCount = command == Command::Update ? 0 : -1;
    m_updateChanged = 0;
    switch (command) {
    case Command::Image: {
        // An image replaces every value. Rather than clearing and rebuilding,
        // the records are refreshed in place (their text buffers reused) and
        // those the image did not name are dropped afterwards, also when an
        // invalid id ends the line early.
        for (Entry &e : m_values)
            e.stale = true;
        struct DropStale {
            std::vector<Entry> &values;
            bool &indexValid;
            ~DropStale()
            {
                bool any = false;
                std::vector<QString> *spare = nullptr;
                for (Entry &e : values) {
                    if (!e.stale)
                        continue;
                    any = true;
                    if (!spare)
                        spare = &SpareTexts();
                    QString &text = e.value.Value;
                    if (spare->size() < kSpareTexts && text.isDetached() && text.capacity() > 0)
                        spare->push_back(std::move(text));
                }
                if (any && std::erase_if(values, [](const Entry &e) { return e.stale; }) > 0)
                    indexValid = false;
            }
        } dropStale{m_values, m_indexValid};
        ApplyPairs(parser, StoreMode::Image);
        break;
    }
    case Command::Update:
        ApplyPairs(parser, StoreMode::Update);
        break;
    case Command::Default:
        ApplyPairs(parser, StoreMode::Default);
        break;
    case Command::Close:
        clear();
        break;
    case Command::Other:
        break;
    }
}

const attrValue *TAttrObject::Lookup(int id) const
{
    if (id >= 0) {
        const int pos = PositionOf(id);
        return pos < 0 ? nullptr : &m_values[size_t(pos)].value;
    }
    const auto it = Find(IdKey(IdBuffer(id).view));
    return it == m_values.end() ? nullptr : &it->value;
}

QString TAttrObject::getValue(int id) const
{
    const attrValue *v = Lookup(id);
    return v ? v->Value : QString();
}

double TAttrObject::getDoubleValue(int id) const
{
    const attrValue *v = Lookup(id);
    return v ? platform::ParseDouble(QStringView(v->Value), 0.0) : 0.0;
}

void TAttrObject::setValue(int id, const QString &value)
{
    ++m_revision;
    if (id >= 0) {
        const int pos = PositionOf(id);
        if (pos >= 0) {
            AssignChars(m_values[size_t(pos)].value.Value, value);
            return;
        }
    }
    const IdBuffer text(id);
    const IdKey key(text.view);
    const auto it = LowerBound(key);
    if (it != m_values.end() && it->prefix == key.prefix && it->idText == key.text)
        it->value.Value = value;
    else
        Insert(it, key, id, id >= 0, QString(value));
}

void TAttrObject::clear()
{
    ++m_revision;
    m_values.clear();
    m_indexValid = false;
}

QString TAttrObject::getAttrValueList() const
{
    // Every feed item is rendered so for its handler and log line: sized
    // once, the ids written in place rather than through a string each.
    qsizetype size = m_key.size() + 1;
    for (const Entry &e : m_values)
        size += 13 + e.value.Value.size();
    QString out(size, Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(out.data());
    const auto put = [&to](QStringView text) {
        if (text.isEmpty())
            return;
        std::memcpy(to, text.utf16(), size_t(text.size()) * sizeof(char16_t));
        to += text.size();
    };
    put(m_key);
    *to++ = u'|';
    for (const Entry &e : m_values) {
        const IdBuffer id(e.value.Id);
        for (const char c : id.view)
            *to++ = char16_t(c);
        *to++ = u'|';
        put(e.value.Value);
        *to++ = u'|';
    }
    out.truncate(to - reinterpret_cast<const char16_t *>(out.constData()));
    return out;
}

QByteArray TAttrObject::IdText(int index) const
{
    const std::string &t = m_values.at(size_t(index)).idText;
    return QByteArray(t.data(), qsizetype(t.size()));
}
