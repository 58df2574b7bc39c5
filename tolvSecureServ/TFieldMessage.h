#pragma once
// Field messages: a text of fields, each closed by a delimiter. TFieldMessage
// splits and joins them; TTOLVMessage (TTOLVMessage.h) reads the first fields
// as header fields and the rest as name and value pairs.
#include <QString>
#include <QStringList>

// A value that contains a delimiter character is never cut short: it is
// stored with each such character written "&#<code>;" (for "|" and "," the
// system's own "&#124;" and "&#44;" escaping) and DecodeValue gives it back.
// With a delimiter of "&", "#", ";" or a digit that form would be split
// itself, so such a value is refused: logged as an error and not stored.
// (As with the system's escaping, a value that already holds the escape
// text, such as "&#124;", reads back decoded.)
class TFieldMessage
{
public:
    // Each character of delimiter splits; the whole of it closes each field
    // when joining.
    explicit TFieldMessage(const QString &delimiter);
    virtual ~TFieldMessage() = default;

    const QString &Delimiter() const { return m_delimiter; }
    const QStringList &Fields() const { return m_fields; }

    // Appends the fields of text; returns how many ended with a delimiter (a
    // rest after the last delimiter is appended too, but not counted).
    int AddFromString(const QString &text);
    // Appends a field (stored as PutField does); 1, or 0 when refused.
    int AddField(const QString &value);
    // Inserts before index; false when index is beyond the end or the value
    // is refused.
    bool InsertField(int index, const QString &value);
    bool DeleteField(int index);
    // Stores value (escaped as above) in an existing field; nothing for
    // another index or a refused value.
    void PutField(int index, const QString &value);
    // The field, empty when index is not below the count.
    QString GetField(int index) const;
    int GetFieldCount() const { return int(m_fields.size()); }
    bool CheckIsEmpty() const { return m_fields.isEmpty(); }
    virtual void ClearAll();
    // Every field followed by the delimiter.
    QString AsString() const;

    // The stored form of value under delimiter; false when it cannot be kept.
    static bool EncodeValue(const QString &value, const QString &delimiter, QString &stored);
    // The value a stored field was made from.
    static QString DecodeValue(const QString &stored, const QString &delimiter);

protected:
    // EncodeValue under this message's delimiter; logs a refusal.
    bool Store(const QString &value, QString &stored) const;

    QStringList m_fields;
    QString m_delimiter;
};
