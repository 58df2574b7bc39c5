#pragma once
// Attribute messages: most server lines are a command word, a key, then
// pairs of a numeric attribute id and a value, each token closed by "|"
// ("image|0005|22|2|73|0.01|"). TAttrObject keeps the values of one keyed
// object by attribute id and applies "image", "update", "default" and
// "close" lines to them.
//
// The values are kept sorted by the id TEXT ("10" before "9") and looked up
// by the exact decimal text of the id; getAttrValueList renders them in that
// order, which log lines and rebuilt wire lines rely on.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class LineParser;

// One attribute: its numeric id and its text.
class attrValue
{
public:
    attrValue(int id, const QString &value) : Id(id), Value(value) {}
    int Id;
    QString Value;
};

// Raised by processCommand for a pair whose id cannot be read as an integer
// (see there). what() is "Invalid attribute id: " + the id text.
class EInvalidAttrId : public std::runtime_error
{
public:
    explicit EInvalidAttrId(const QByteArray &idText);
    const QByteArray &IdText() const { return m_idText; }

private:
    QByteArray m_idText;
};

class TAttrObject
{
public:
    TAttrObject() = default;
    TAttrObject(const TAttrObject &) = default;
    TAttrObject &operator=(const TAttrObject &) = default;
    virtual ~TAttrObject() = default;

    // The object's key (symbol or item name). processCommand leaves it alone:
    // the owner routes lines to the right object and sets it.
    const QString &Key() const { return m_key; }
    void SetKey(const QString &key) { m_key = key; }

    // Applies one line. "image" replaces every value, "update" merges,
    // "default" only fills values that are empty, "close" empties the
    // object; any other command ("error", "verified", ...) changes nothing.
    // A line without a command and a key changes nothing.
    //
    // A pair whose id text is not an integer takes its numeric id from the
    // value text instead (old peers put them the other way round); when
    // neither is an integer, EInvalidAttrId is raised if more tokens follow
    // (the values stored so far stay), else the pair is stored with an
    // empty value and id 0.
    virtual void processCommand(const QByteArray &line);
    // As processCommand, for a line whose command and key a caller has
    // already cut off: parser stands at the first pair.
    void processParsed(QByteArrayView command, LineParser &parser);

    // The value stored for the id; empty when absent.
    QString getValue(int id) const;
    // The stored value itself, nullptr when absent: valid until the object
    // next changes (for readers that look at many values per line).
    const QString *findValue(int id) const
    {
        const attrValue *v = Lookup(id);
        return v ? &v->Value : nullptr;
    }
    // The value as a number with "." as decimal separator whatever the
    // locale; 0 when absent, empty or not a number.
    double getDoubleValue(int id) const;
    // Replaces the value of an existing id, or adds a record for a new one.
    void setValue(int id, const QString &value);
    void clear();
    // Key + "|", then "id|value|" for every attribute in list order.
    QString getAttrValueList() const;

    // Changes with every line applied and every value set, so a reader can
    // keep what it made of the values until the next change.
    quint64 Revision() const { return m_revision; }

    // The ids of the pairs of the last line applied, in line order, when it
    // was an "update" whose ids were all plain decimal numbers and not more
    // than are kept: a reader of that line need not cut it again. False
    // otherwise. LinesApplied counts the lines, to tell which one that was.
    bool LastUpdateIds(const int *&ids, int &count) const
    {
        ids = m_updateIds.data();
        count = m_updateIdCount;
        return m_updateIdCount >= 0;
    }
    quint64 LinesApplied() const { return m_linesApplied; }
    // With LastUpdateIds: bit i is set when the value of ids[i] may have
    // changed (clear: the line left it as it was), so that a reader redoes
    // only what the changed values feed.
    std::uint32_t LastUpdateChanged() const { return m_updateChanged; }

    // The records in list order (sorted by id text).
    int Count() const { return int(m_values.size()); }
    // The id text a record is filed under (normally its decimal id).
    QByteArray IdText(int index) const;
    // True when the record is filed under the plain decimal text of its id
    // (no sign, no leading zero): its id text need not be read again.
    bool PlainId(int index) const
    {
        const Entry &e = m_values.at(size_t(index));
        return e.plain && e.value.Id >= 0;
    }
    const attrValue &Item(int index) const { return m_values.at(size_t(index)).value; }

private:
    // The first eight bytes of the id text, big-endian and zero-padded, order
    // like the text itself; the whole text decides only between equal
    // prefixes. So nearly every comparison of a lookup is one integer test.
    struct IdKey {
        std::uint64_t prefix;
        std::string_view text;
        explicit IdKey(std::string_view t);
    };
    struct Entry {
        std::uint64_t prefix;
        std::string idText; // short ids stay inline, no allocation
        attrValue value;
        bool plain = false; // idText is the plain decimal text of value.Id
        bool stale = false; // not yet refreshed by the "image" being applied
    };
    enum class StoreMode { Image, Update, Default };
    using Iter = std::vector<Entry>::iterator;
    using ConstIter = std::vector<Entry>::const_iterator;
    static bool Before(const Entry &e, const IdKey &k);
    ConstIter Find(const IdKey &key) const;
    Iter LowerBound(const IdKey &key);
    Iter Insert(Iter at, const IdKey &key, int id, bool plain, QString &&value);
    void Store(std::string_view idText, int id, bool plain, QByteArrayView value, StoreMode mode);
    void ApplyPairs(LineParser &parser, StoreMode mode);
    const attrValue *Lookup(int id) const;
    // Position of the record filed under the plain decimal text of id; -1.
    int PositionOf(int id) const;
    // Position of the record filed under an id text that is not plain; -1.
    int PositionOfText(std::string_view text) const;
    size_t PlainSlot(int id) const;
    size_t TextSlot(std::string_view text) const;
    size_t HomeSlot(const Entry &e) const;
    void BuildIndex() const;
    void IndexAdd(size_t pos) const;
    // Adds a record at the end, out of order, and keeps the index current.
    void Append(std::string_view idText, int id, bool plain, QString &&value);
    // Sorts the records from position sorted on into those before it.
    void SortFrom(size_t sorted);

    QString m_key;
    std::vector<Entry> m_values;
    quint64 m_revision = 1;
    quint64 m_linesApplied = 0;
    // A price update carries a handful of pairs; a longer one is not kept.
    std::array<int, 16> m_updateIds{};
    int m_updateIdCount = -1; // -1: the last line's ids are not known
    std::uint32_t m_updateChanged = 0; // by position in m_updateIds
    // Every record is also found through this small hash (of the numeric id
    // for a plain decimal id, nearly all of them, else of the id text):
    // slot -> position in m_values, -1 for an empty slot. Rebuilt on the
    // first lookup after the list changed shape; an "image" refreshing the
    // same ids keeps it, and ids added by a line are added to it.
    mutable std::vector<std::int32_t> m_index;
    mutable bool m_indexValid = false;
};
