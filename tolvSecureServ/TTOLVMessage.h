#pragma once
// A field message whose first HeaderLength fields are header fields and
// whose other fields are name and value pairs: a small self-describing
// record. Names compare exactly, letter case included.
#include "tolvSecureServ/TFieldMessage.h"

#include <QtGlobal>

class TTOLVMessage : public TFieldMessage
{
public:
    explicit TTOLVMessage(const QString &delimiter);

    int HeaderLength() const { return m_headerLength; }

    bool AddHeader(const QString &value) { return InsertHeader(m_headerLength, value); }
    // Refused when index is beyond the header.
    bool InsertHeader(int index, const QString &value);
    bool DeleteHeader(int index);
    QString GetHeader(int index) const;
    void PutHeader(int index, const QString &value);
    // With fewer than n fields: nothing changes, the field count is
    // returned. Otherwise 0 and HeaderLength n when an even number of fields
    // follows, else nothing changes and 1 is returned.
    int SetHeaderLength(int n);

    // Index of the name field, -1 when absent. A name is looked for as it
    // would be stored (cut at a delimiter, see TFieldMessage).
    int SearchAttribute(const QString &name) const;
    // 1. A name or value holding the delimiter is cut (see TFieldMessage).
    int SetAttribute(const QString &name, const QString &value);
    int SetAttribute(const QString &name, qint64 value);
    int SetAttribute(const QString &name, int value) { return SetAttribute(name, qint64(value)); }
    int SetAttribute(const QString &name, double value);
    int SetAttribute(int name, const QString &value) { return SetAttribute(QString::number(name), value); }
    int SetAttribute(int name, qint64 value) { return SetAttribute(QString::number(name), value); }
    int SetAttribute(int name, int value) { return SetAttribute(QString::number(name), qint64(value)); }
    int SetAttribute(int name, double value) { return SetAttribute(QString::number(name), value); }
    int SetAttribute(const QString &name, const char *value) { return SetAttribute(name, QString::fromUtf8(value)); }
    int SetAttribute(int name, const char *value) { return SetAttribute(QString::number(name), QString::fromUtf8(value)); }

    QString GetAttribute(const QString &name) const;
    QString GetAttribute(int name) const { return GetAttribute(QString::number(name)); }
    // "." is the decimal separator whatever the locale; 0 when not a number.
    double GetAttributeAsFloat(const QString &name) const;
    double GetAttributeAsFloat(int name) const { return GetAttributeAsFloat(QString::number(name)); }
    int GetAttributeAsInteger(const QString &name) const;
    int GetAttributeAsInteger(int name) const { return GetAttributeAsInteger(QString::number(name)); }
    qint64 GetAttributeAsInt64(const QString &name) const;
    qint64 GetAttributeAsInt64(int name) const { return GetAttributeAsInt64(QString::number(name)); }
    bool RemoveAttribute(const QString &name);
    bool RemoveAttribute(int name) { return RemoveAttribute(QString::number(name)); }
    bool IsAttributeExists(const QString &name) const { return SearchAttribute(name) >= 0; }
    bool IsAttributeExists(int name) const { return IsAttributeExists(QString::number(name)); }
    int GetAttributeCount() const;
    QString GetAttributeName(int i) const;

    void ClearAll() override;
    // SetAttribute for every pair of other, in its order.
    void UpdateFrom(const TTOLVMessage &other);

private:
    // Index of the name field holding this stored name, -1 when absent.
    int SearchStored(const QString &storedName) const;

    int m_headerLength = 0;
};
