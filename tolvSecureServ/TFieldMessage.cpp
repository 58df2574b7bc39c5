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

namespace {

QString escapeOf(QChar c) { return QStringLiteral("&#%1;").arg(c.unicode()); }

bool escapable(const QString &delimiter)
{
    for (QChar c : delimiter)
        if (c == u'&' || c == u'#' || c == u';' || c.isDigit())
            return false;
    return true;
}

} // namespace

bool TFieldMessage::EncodeValue(const QString &value, const QString &delimiter, QString &stored)
{
    bool clean = true;
    for (QChar c : value)
        if (delimiter.contains(c))
            clean = false;
    if (clean) {
        stored = value;
        return true;
    }
    if (!escapable(delimiter))
        return false;
    stored.clear();
    for (QChar c : value)
        stored += delimiter.contains(c) ? escapeOf(c) : QString(c);
    return true;
}

QString TFieldMessage::DecodeValue(const QString &stored, const QString &delimiter)
{
    if (!escapable(delimiter) || !stored.contains(QLatin1String("&#")))
        return stored;
    QString value = stored;
    for (QChar c : delimiter)
        value.replace(escapeOf(c), QString(c));
    return value;
}

bool TFieldMessage::Store(const QString &value, QString &stored) const
{
    if (EncodeValue(value, m_delimiter, stored))
        return true;
    tolvLogMsg(QStringLiteral("Field value [%1] contains the delimiter [%2] and is not stored").arg(value, m_delimiter),
               tolvLogError);
    return false;
}

int TFieldMessage::AddField(const QString &value)
{
    QString stored;
    if (!Store(value, stored))
        return 0;
    m_fields << stored;
    return 1;
}

bool TFieldMessage::InsertField(int index, const QString &value)
{
    QString stored;
    if (index < 0 || index > m_fields.size() || !Store(value, stored))
        return false;
    m_fields.insert(index, stored);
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
    QString stored;
    if (index >= 0 && index < m_fields.size() && Store(value, stored))
        m_fields[index] = stored;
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
