#pragma once
// A profile (ini) file with the Windows semantics the system was written
// against: section and key names compare without regard to case, the first
// section of a name wins, values are the text after "=" (surrounding blanks
// trimmed, one pair of enclosing quotes removed) with no escaping at all, and
// a write changes one key (every copy of it in the section) and keeps every
// other line of the file as it was.
// Every read sees the file as it is on disk now (another object, or another
// program, may have written it), and every write goes to disk at once.
// Text in the file is in the system code page.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QHashFunctions>
#include <QList>
#include <unordered_map>
#include <vector>

namespace platform {

class IniFile
{
public:
    explicit IniFile(const QString &fileName);
    // A file in memory only: it starts empty, reads see its writes and
    // nothing goes to disk; Text gives what it holds, for a writer that puts
    // the file in its place itself.
    static IniFile InMemory();

    const QString &FileName() const { return m_fileName; }
    bool Exists() const;
    // The file's text as a save writes it: every line ending in CR LF.
    QByteArray Text() const;

    QString ReadString(const QString &section, const QString &key, const QString &def = QString()) const;
    // As the Windows profile API reads integers: decimal, "$" or "0x" hex,
    // surrounding blanks allowed; anything else gives the default.
    int ReadInteger(const QString &section, const QString &key, int def = 0) const;
    // ReadInteger(...) != 0, as the class library's ReadBool.
    bool ReadBool(const QString &section, const QString &key, bool def = false) const;

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    // Key names of the first section of that name, in file order.
    QStringList ReadSection(const QString &section) const;
    // Every section name, in file order (each name once).
    QStringList ReadSections() const;
    // "key=value" lines of the section (values as ReadString gives them).
    QStringList ReadSectionValues(const QString &section) const;

    // Write failures return false; nothing else in the file changes.
    bool WriteString(const QString &section, const QString &key, const QString &value);
    bool WriteInteger(const QString &section, const QString &key, int value);
    bool WriteBool(const QString &section, const QString &key, bool value);
    bool EraseSection(const QString &section);
    bool DeleteKey(const QString &section, const QString &key);

    // Writes between BeginUpdate and the matching EndUpdate change the file
    // in memory only (reads see them) and go to disk once, at the last
    // EndUpdate: storing many settings costs one write of the file rather
    // than one whole write and sync per setting. EndUpdate is false when
    // that write fails (the writes before it answered true).
    void BeginUpdate();
    bool EndUpdate();
    // Holds the writes of its scope: End writes them, or the destructor does.
    class Update
    {
    public:
        explicit Update(IniFile &file) : m_file(file) { m_file.BeginUpdate(); }
        ~Update()
        {
            if (!m_ended)
                m_file.EndUpdate();
        }
        Update(const Update &) = delete;
        Update &operator=(const Update &) = delete;
        bool End()
        {
            m_ended = true;
            return m_file.EndUpdate();
        }

    private:
        IniFile &m_file;
        bool m_ended = false;
    };

private:
    struct KeyHash {
        size_t operator()(const QList<uint> &key) const { return qHashRange(key.begin(), key.end()); }
    };
    struct Line {
        QByteArray raw;
        enum Kind { Other, Section, Key } kind = Other;
        QString name; // section name or key name
    };
    void Load() const;
    bool Save() const;
    QByteArray Joined() const; // the lines as they stand, each ending in CR LF
    int FindSection(const QString &section) const;            // index of header line or -1
    void Changed() const;                                     // lines added or removed
    int FindKey(int sectionLine, const QString &key) const;   // index of key line or -1
    int SectionEnd(int sectionLine) const;                    // one past last line of section
    static QString ValueOf(const QByteArray &raw);

    QString m_fileName;
    mutable std::vector<Line> m_lines;
    mutable QDateTime m_loadedStamp;
    mutable qint64 m_loadedSize = -1;
    mutable bool m_loaded = false;
    // First header line of each section, by its case-folded name.
    mutable std::unordered_map<QList<uint>, int, KeyHash> m_sections;
    mutable bool m_sectionsIndexed = false;
    int m_updates = 0;             // BeginUpdate calls not yet ended
    mutable bool m_pending = false; // written in memory, not yet on disk
    bool m_inMemory = false;
};

// Windows-style integer text: leading/trailing blanks, optional sign,
// decimal or "$"/"0x" hexadecimal. Returns false when the text is not that.
bool ParseDelphiInt(const QString &text, int &out);

} // namespace platform
