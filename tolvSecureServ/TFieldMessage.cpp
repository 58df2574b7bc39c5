#include "tolvSecureServ/TFieldMessage.h"

#include "tolvlib/tolvLog.h"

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

QString TFieldMessage::CutValue(const QString &value, const QString &delimiter)
{
    for (qsizetype i = 0; i < value.size(); ++i)
        if (delimiter.contains(value[i]))
            return value.left(i);
    return value;
}

QString TFieldMessage::Store(const QString &value) const
{
    QString stored = CutValue(value, m_delimiter);
    if (stored.size() != value.size())
        tolvLogMsg(QStringLiteral("Field value cut at the delimiter [%1]: [%2] kept, %3 characters dropped")
                       .arg(m_delimiter, stored)
                       .arg(value.size() - stored.size()),
                   tolvLogWarning);
    return stored;
}

int TFieldMessage::AddField(const QString &value)
{
    m_fields << Store(value);
    return 1;
}

bool TFieldMessage::InsertField(int index, const QString &value)
{
    if (index < 0 || index > m_fields.size())
        return false;
    m_fields.insert(index, Store(value));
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
        m_fields[index] = Store(value);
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
