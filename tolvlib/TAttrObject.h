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
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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

    // The value stored for the id; empty when absent.
    QString getValue(int id) const;
    // The value as a number with "." as decimal separator whatever the
    // locale; 0 when absent, empty or not a number.
    double getDoubleValue(int id) const;
    // Replaces the value of an existing id, or adds a record for a new one.
    void setValue(int id, const QString &value);
    void clear();
    // Key + "|", then "id|value|" for every attribute in list order.
    QString getAttrValueList() const;

    // The records in list order (sorted by id text).
    int Count() const { return int(m_values.size()); }
    // The id text a record is filed under (normally its decimal id).
    QByteArray IdText(int index) const;
    const attrValue &Item(int index) const { return m_values.at(size_t(index)).value; }

private:
    struct Entry {
        std::string idText; // short ids stay inline, no allocation
        attrValue value;
    };
    using Iter = std::vector<Entry>::iterator;
    using ConstIter = std::vector<Entry>::const_iterator;
    ConstIter Find(std::string_view idText) const;
    Iter LowerBound(std::string_view idText);
    void Store(std::string_view idText, int id, QByteArrayView value, bool onlyWhenEmpty);

    QString m_key;
    std::vector<Entry> m_values;
};
