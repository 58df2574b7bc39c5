#pragma once
// Field messages: a text of fields, each closed by a delimiter. TFieldMessage
// splits and joins them; TTOLVMessage (TTOLVMessage.h) reads the first fields
// as header fields and the rest as name and value pairs.
#include <QString>
#include <QStringList>

// A value that contains a delimiter character is stored as the part before
// the first one, and the cut is logged. The peers and files that read these
// texts split them at the delimiter and know no escape, so the cut is what
// keeps a stored value from turning into extra fields. (A delimiter of
// several characters splits at each of them, so the cut is made at the first
// of any of them.)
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
    // Appends a field (stored as PutField does); 1.
    int AddField(const QString &value);
    // Inserts before index (stored as PutField does); false when index is
    // beyond the end.
    bool InsertField(int index, const QString &value);
    bool DeleteField(int index);
    // Stores value (cut as above) in an existing field; nothing for another
    // index.
    void PutField(int index, const QString &value);
    // The field, empty when index is not below the count.
    QString GetField(int index) const;
    int GetFieldCount() const { return int(m_fields.size()); }
    bool CheckIsEmpty() const { return m_fields.isEmpty(); }
    virtual void ClearAll();
    // Every field followed by the delimiter.
    QString AsString() const;

    // The stored form of value under delimiter: the part before its first
    // delimiter character.
    static QString CutValue(const QString &value, const QString &delimiter);

protected:
    // CutValue under this message's delimiter; logs a cut.
    QString Store(const QString &value) const;

    QStringList m_fields;
    QString m_delimiter;
};
