#include "platform/IniFile.h"

#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace platform {

namespace {
bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A name folded code point by code point, as the case-blind comparison above
// folds it: two names compare equal exactly when their keys are equal.
QList<uint> NameKey(const QString &name)
{
    QList<uint> key = QStringView(name).toUcs4();
    for (uint &c : key)
        c = uint(QChar::toCaseFolded(char32_t(c)));
    return key;
}
} // namespace

bool ParseDelphiInt(const QString &text, int &out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    int i = 0;
    bool neg = false;
    if (t[0] == u'-' || t[0] == u'+') {
        neg = t[0] == u'-';
        i = 1;
    }
    int base = 10;
    if (i < t.size() && t[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= t.size())
        return false;
    // Only digits after the sign and the prefix: no second sign, prefix or
    // blank, which the conversion below would otherwise let through.
    for (qsizetype k = i; k < t.size(); ++k) {
        const char16_t c = t[k].unicode();
        const bool digit = (c >= u'0' && c <= u'9')
                           || (base == 16 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')));
        if (!digit)
            return false;
    }
    bool ok = false;
    const qlonglong v = t.mid(i).toLongLong(&ok, base);
    if (!ok)
        return false;
    const qlonglong s = neg ? -v : v;
    if (base == 10 && (s < INT_MIN || s > INT_MAX))
        return false;
    if (base == 16 && v > 0xFFFFFFFFLL)
        return false;
    out = base == 16 ? static_cast<int>(static_cast<quint32>(s)) : static_cast<int>(s);
    return true;
}

IniFile::IniFile(const QString &fileName) : m_fileName(fileName) {}

IniFile IniFile::InMemory()
{
    IniFile file{QString()};
    file.m_inMemory = true;
    file.m_loaded = true;
    return file;
}

bool IniFile::Exists() const { return !m_inMemory && QFileInfo::exists(m_fileName); }

QByteArray IniFile::Text() const
{
    Load();
    return Joined();
}

QByteArray IniFile::Joined() const
{
    QByteArray out;
    for (const Line &l : m_lines) {
        out += l.raw;
        out += "\r\n";
    }
    return out;
}

void IniFile::Load() const
{
    // Writes held in memory are the file as this object knows it.
    if (m_pending || m_inMemory)
        return;
    QFileInfo fi(m_fileName);
    const bool exists = fi.exists();
    const QDateTime stamp = exists ? fi.lastModified() : QDateTime();
    const qint64 size = exists ? fi.size() : -1;
    if (m_loaded && stamp == m_loadedStamp && size == m_loadedSize)
        return;
    m_lines.clear();
    m_sectionsIndexed = false;
    m_loaded = true;
    m_loadedStamp = stamp;
    m_loadedSize = size;
    if (!exists)
        return;
    QFile f(m_fileName);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray all = f.readAll();
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype nl = all.indexOf('\n', start);
        QByteArray raw = all.mid(start, nl < 0 ? -1 : nl - start);
        start = nl < 0 ? all.size() : nl + 1;
        if (raw.endsWith('\r'))
            raw.chop(1);
        Line line;
        line.raw = raw;
        const QByteArray t = raw.trimmed();
        if (t.startsWith('[')) {
            const qsizetype close = t.indexOf(']');
            line.kind = Line::Section;
            line.name = ToUnicode(t.mid(1, close < 0 ? -1 : close - 1)).trimmed();
        } else if (!t.isEmpty() && t[0] != ';') {
            const qsizetype eq = raw.indexOf('=');
            if (eq >= 0) {
                line.kind = Line::Key;
                line.name = ToUnicode(raw.left(eq)).trimmed();
            }
        }
        m_lines.push_back(std::move(line));
    }
}

void IniFile::BeginUpdate()
{
    ++m_updates;
}

bool IniFile::EndUpdate()
{
    if (m_updates == 0 || --m_updates > 0 || !m_pending)
        return true;
    m_pending = false;
    return Save();
}

bool IniFile::Save() const
{
    if (m_inMemory)
        return true;
    if (m_updates > 0) {
        m_pending = true;
        return true;
    }
    const QString dir = QFileInfo(m_fileName).absolutePath();
    QDir().mkpath(dir);
    QSaveFile f(m_fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(Joined());
    if (!f.commit())
        return false;
    QFileInfo fi(m_fileName);
    m_loadedStamp = fi.lastModified();
    m_loadedSize = fi.size();
    return true;
}

void IniFile::Changed() const { m_sectionsIndexed = false; }

int IniFile::FindSection(const QString &section) const
{
    // One pass over the file indexes every section's first header, so a
    // reader going through all sections of a large file stays linear.
    if (!m_sectionsIndexed) {
        m_sections.clear();
        for (size_t i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].kind == Line::Section)
                m_sections.try_emplace(NameKey(m_lines[i].name), static_cast<int>(i));
        m_sectionsIndexed = true;
    }
    const auto it = m_sections.find(NameKey(section));
    return it == m_sections.end() ? -1 : it->second;
}

int IniFile::SectionEnd(int sectionLine) const
{
    size_t i = sectionLine + 1;
    while (i < m_lines.size() && m_lines[i].kind != Line::Section)
        ++i;
    return static_cast<int>(i);
}

int IniFile::FindKey(int sectionLine, const QString &key) const
{
    const int end = SectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i)
        if (m_lines[i].kind == Line::Key && SameName(m_lines[i].name, key))
            return i;
    return -1;
}

QString IniFile::ValueOf(const QByteArray &raw)
{
    QByteArray v = raw.mid(raw.indexOf('=') + 1).trimmed();
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
        v = v.mid(1, v.size() - 2);
    return ToUnicode(v);
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    Load();
    const int s = FindSection(section);
    if (s < 0)
        return def;
    const int k = FindKey(s, key);
    if (k < 0)
        return def;
    return ValueOf(m_lines[k].raw);
}

int IniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    int v = def;
    return ParseDelphiInt(ReadString(section, key), v) ? v : def;
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::SectionExists(const QString &section) const
{
    Load();
    return FindSection(section) >= 0;
}

bool IniFile::ValueExists(const QString &section, const QString &key) const
{
    Load();
    const int s = FindSection(section);
    return s >= 0 && FindKey(s, key) >= 0;
}

QStringList IniFile::ReadSection(const QString &section) const
{
    Load();
    QStringList out;
    const int s = FindSection(section);
    if (s < 0)
        return out;
    const int end = SectionEnd(s);
    for (int i = s + 1; i < end; ++i)
        if (m_lines[i].kind == Line::Key)
            out << m_lines[i].name;
    return out;
}

QStringList IniFile::ReadSections() const
{
    Load();
    QStringList out;
    QSet<QList<uint>> seen;
    for (const Line &l : m_lines)
        if (l.kind == Line::Section && !seen.contains(NameKey(l.name))) {
            seen.insert(NameKey(l.name));
            out << l.name;
        }
    return out;
}

QStringList IniFile::ReadSectionValues(const QString &section) const
{
    Load();
    QStringList out;
    const int s = FindSection(section);
    if (s < 0)
        return out;
    const int end = SectionEnd(s);
    for (int i = s + 1; i < end; ++i)
        if (m_lines[i].kind == Line::Key)
            out << m_lines[i].name + u'=' + ValueOf(m_lines[i].raw);
    return out;
}

bool IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    Load();
    Line kv;
    kv.kind = Line::Key;
    kv.name = key;
    kv.raw = FromUnicode(key) + '=' + FromUnicode(value);
    int s = FindSection(section);
    if (s < 0) {
        // A new section goes at the end, after a blank line like the API does.
        if (!m_lines.empty() && !m_lines.back().raw.trimmed().isEmpty())
            m_lines.push_back(Line{});
        Line head;
        head.kind = Line::Section;
        head.name = section;
        head.raw = '[' + FromUnicode(section) + ']';
        m_lines.push_back(head);
        m_lines.push_back(kv);
        // Lines added at the end move no header: the index gains the new one.
        if (m_sectionsIndexed)
            m_sections.try_emplace(NameKey(section), static_cast<int>(m_lines.size() - 2));
        return Save();
    }
    // A key written more than once in the section gets the value in every
    // copy, so a reader taking the first and one taking the last (as the
    // layout loader does) both read what was written.
    bool found = false;
    const int end = SectionEnd(s);
    for (int k = s + 1; k < end; ++k) {
        if (m_lines[k].kind != Line::Key || !SameName(m_lines[k].name, key))
            continue;
        // Keep the key's own spelling in the file.
        const QByteArray raw = m_lines[k].raw;
        m_lines[k].raw = raw.left(raw.indexOf('=') + 1) + FromUnicode(value);
        found = true;
    }
    if (found)
        return Save();
    int at = end;
    while (at > s + 1 && m_lines[at - 1].raw.trimmed().isEmpty())
        --at;
    // A key inserted after the last section's lines moves no header.
    const bool last = at == static_cast<int>(m_lines.size());
    m_lines.insert(m_lines.begin() + at, kv);
    if (!last)
        Changed();
    return Save();
}

bool IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::EraseSection(const QString &section)
{
    Load();
    bool changed = false;
    for (int s = FindSection(section); s >= 0; s = FindSection(section)) {
        m_lines.erase(m_lines.begin() + s, m_lines.begin() + SectionEnd(s));
        Changed();
        changed = true;
    }
    return changed ? Save() : true;
}

bool IniFile::DeleteKey(const QString &section, const QString &key)
{
    Load();
    const int s = FindSection(section);
    if (s < 0)
        return true;
    const int k = FindKey(s, key);
    if (k < 0)
        return true;
    m_lines.erase(m_lines.begin() + k);
    Changed();
    return Save();
}

} // namespace platform
