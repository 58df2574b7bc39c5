/*
 * Keeps the lines in a vector and finds names through a hash from case-folded name to first line.
 * Append extends the hash, Delete rebuilds it, and a changed value leaves it alone, since names
 * and positions stay the same.
 */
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
    return m_index.value(name.toCaseFolded(), -1);
}

void TKeyStringList::Append(Line line)
{
    // The first line of a name is the one found.
    const QString key = line.name.toCaseFolded();
    // Checked before the push, while the size is still the index the new line will get.
    if (!m_index.contains(key))
        m_index.insert(key, int(m_lines.size()));
    m_lines.push_back(std::move(line));
}

void TKeyStringList::Reindex()
{
    m_index.clear();
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const QString key = m_lines[i].name.toCaseFolded();
        if (!m_index.contains(key))
            m_index.insert(key, int(i));
    }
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
        // Only the first line goes: with "a=1" and "A=2", emptying "a" makes Values("a") give "2".
        if (i >= 0)
            Delete(i);
        return;
    }
    if (i >= 0)
        m_lines[size_t(i)].value = value;
    else
        Append({name, value});
}

void TKeyStringList::Add(const QString &line)
{
    // Cuts at the first "=" only, so "a=b=c" has the value "b=c".
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        Append({line, QString()});
    else
        Append({line.left(eq), line.mid(eq + 1)});
}

void TKeyStringList::Delete(int index)
{
    // The index must be that of an existing line. Later lines move up by one, hence the full
    // rebuild.
    m_lines.erase(m_lines.begin() + index);
    Reindex();
}
