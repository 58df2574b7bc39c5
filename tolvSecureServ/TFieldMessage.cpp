#include "tolvSecureServ/TFieldMessage.h"

TFieldMessage::TFieldMessage(const QString &delimiter)
    : m_delimiter(delimiter)
{
}

int TFieldMessage::AddFromString(const QString &text)
{
    int count = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (m_delimiter.contains(text[i])) {
            m_fields << text.mid(start, i - start);
            ++count;
            start = i + 1;
        }
    }
    if (start < text.size())
        m_fields << text.mid(start);
    return count;
}

QString TFieldMessage::Cut(const QString &value) const
{
    if (m_delimiter.isEmpty())
        return value;
    const qsizetype at = value.indexOf(m_delimiter);
    return at < 0 ? value : value.left(at);
}

int TFieldMessage::AddField(const QString &value)
{
    m_fields << Cut(value);
    return 1;
}

bool TFieldMessage::InsertField(int index, const QString &value)
{
    if (index < 0 || index > m_fields.size())
        return false;
    m_fields.insert(index, Cut(value));
    return true;
}

bool TFieldMessage::DeleteField(int index)
{
    if (index < 0 || index >= m_fields.size())
        return false;
    m_fields.removeAt(index);
    return true;
}

void TFieldMessage::PutField(int index, const QString &value)
{
    if (index >= 0 && index < m_fields.size())
        m_fields[index] = Cut(value);
}

QString TFieldMessage::GetField(int index) const
{
    return index >= 0 && index < m_fields.size() ? m_fields[index] : QString();
}

void TFieldMessage::ClearAll()
{
    m_fields.clear();
}

QString TFieldMessage::AsString() const
{
    QString out;
    for (const QString &f : m_fields)
        out += f + m_delimiter;
    return out;
}
