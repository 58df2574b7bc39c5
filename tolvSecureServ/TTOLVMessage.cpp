#include "tolvSecureServ/TTOLVMessage.h"

#include "platform/FormatSettings.h"
#include "platform/NumberFormat.h"

#include "platform/NumberParse.h"

TTOLVMessage::TTOLVMessage(const QString &delimiter)
    : TFieldMessage(delimiter)
{
}

bool TTOLVMessage::InsertHeader(int index, const QString &value)
{
    if (index < 0 || index > m_headerLength || !InsertField(index, value))
        return false;
    ++m_headerLength;
    return true;
}

bool TTOLVMessage::DeleteHeader(int index)
{
    if (index < 0 || index >= m_headerLength || !DeleteField(index))
        return false;
    --m_headerLength;
    return true;
}

QString TTOLVMessage::GetHeader(int index) const
{
    return index >= 0 && index < m_headerLength ? GetField(index) : QString();
}

void TTOLVMessage::PutHeader(int index, const QString &value)
{
    if (index >= 0 && index < m_headerLength)
        PutField(index, value);
}

int TTOLVMessage::SetHeaderLength(int n)
{
    const int count = GetFieldCount();
    if (count < n)
        return count;
    const int rest = (count - n) % 2;
    if (rest == 0)
        m_headerLength = n;
    return rest;
}

int TTOLVMessage::SearchAttribute(const QString &name) const
{
    return SearchStored(CutValue(name, m_delimiter));
}

int TTOLVMessage::SearchStored(const QString &storedName) const
{
    for (int i = m_headerLength; i + 1 < GetFieldCount(); i += 2) {
        if (m_fields[i] == storedName)
            return i;
    }
    return -1;
}

int TTOLVMessage::SetAttribute(const QString &name, const QString &value)
{
    const QString storedName = Store(name);
    const QString storedValue = Store(value);
    const int at = SearchStored(storedName);
    if (at >= 0) {
        m_fields[at + 1] = storedValue;
    } else {
        m_fields << storedName << storedValue;
    }
    return 1;
}

int TTOLVMessage::SetAttribute(const QString &name, qint64 value)
{
    return SetAttribute(name, QString::number(value));
}

int TTOLVMessage::SetAttribute(const QString &name, double value)
{
    return SetAttribute(name, platform::FloatToStr(value, platform::DefaultFormatSettings()));
}

QString TTOLVMessage::GetAttribute(const QString &name) const
{
    const int at = SearchAttribute(name);
    return at < 0 ? QString() : m_fields[at + 1];
}

double TTOLVMessage::GetAttributeAsFloat(const QString &name) const
{
    return platform::ParseDouble(GetAttribute(name), 0.0);
}

int TTOLVMessage::GetAttributeAsInteger(const QString &name) const
{
    bool ok = false;
    const int v = GetAttribute(name).trimmed().toInt(&ok);
    return ok ? v : 0;
}

qint64 TTOLVMessage::GetAttributeAsInt64(const QString &name) const
{
    bool ok = false;
    const qint64 v = GetAttribute(name).trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

bool TTOLVMessage::RemoveAttribute(const QString &name)
{
    const int at = SearchAttribute(name);
    if (at < 0)
        return false;
    m_fields.remove(at, 2);
    return true;
}

int TTOLVMessage::GetAttributeCount() const
{
    return std::max(0, (GetFieldCount() - m_headerLength) / 2);
}

QString TTOLVMessage::GetAttributeName(int i) const
{
    if (i < 0 || i >= GetAttributeCount())
        return QString();
    return m_fields[m_headerLength + 2 * i];
}

void TTOLVMessage::ClearAll()
{
    TFieldMessage::ClearAll();
    m_headerLength = 0;
}

void TTOLVMessage::UpdateFrom(const TTOLVMessage &other)
{
    const QStringList &fields = other.Fields();
    for (int i = 0; i < other.GetAttributeCount(); ++i) {
        const int at = other.HeaderLength() + 2 * i;
        SetAttribute(fields[at], fields[at + 1]);
    }
}
