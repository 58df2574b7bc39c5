#include "Source/Core/Text/TKeyStringList.h"

QString TKeyStringList::Strings(int index) const
{
    const Line &l = m_lines.at(size_t(index));
    return l.name + u'=' + l.value;
}

QStringList TKeyStringList::Lines() const
{
    QStringList out;
    out.reserve(qsizetype(m_lines.size()));
    for (const Line &l : m_lines)
        out << l.name + u'=' + l.value;
    return out;
}

int TKeyStringList::IndexOfName(const QString &name) const
{
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString TKeyStringList::Values(const QString &name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? QString() : m_lines[size_t(i)].value;
}

void TKeyStringList::SetValues(const QString &name, const QString &value)
{
    const int i = IndexOfName(name);
    if (value.isEmpty()) {
        if (i >= 0)
            Delete(i);
        return;
    }
    if (i >= 0)
        m_lines[size_t(i)].value = value;
    else
        m_lines.push_back({name, value});
}

void TKeyStringList::Add(const QString &line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        m_lines.push_back({line, QString()});
    else
        m_lines.push_back({line.left(eq), line.mid(eq + 1)});
}

void TKeyStringList::Delete(int index)
{
    m_lines.erase(m_lines.begin() + index);
}
