#pragma once
// One configuration section: its "name=value" lines in order, names compared
// without regard to case (the first line of a name wins), and the name of
// the section it holds.
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class TKeyStringList
{
public:
    explicit TKeyStringList(const QString &sectionName = QString()) : SectionName(sectionName) {}

    QString SectionName;

    int Count() const { return int(m_lines.size()); }
    bool IsEmpty() const { return m_lines.empty(); }
    // The text before the line's first "=" and the text after it.
    const QString &Names(int index) const { return m_lines.at(size_t(index)).name; }
    const QString &ValueFromIndex(int index) const { return m_lines.at(size_t(index)).value; }
    // The whole line, "name=value".
    QString Strings(int index) const;
    // Every line, "name=value", in order.
    QStringList Lines() const;

    // Index of the first line of the name, -1 when there is none.
    int IndexOfName(const QString &name) const;
    // The value of the first line of the name; empty when there is none.
    QString Values(const QString &name) const;
    // Replaces the value of the name's first line, or adds a line; an empty
    // value deletes that line (as a string list's Values setter does).
    void SetValues(const QString &name, const QString &value);

    // Adds a line as it stands (a line without "=" is a name with an empty value).
    void Add(const QString &line);
    void Delete(int index);
    void Clear()
    {
        m_lines.clear();
        m_index.clear();
    }

private:
    struct Line {
        QString name;
        QString value;
    };
    void Append(Line line);
    void Reindex();

    std::vector<Line> m_lines;
    // Case-folded name -> index of its first line. Kept up to date by every
    // change, so that reading (which views do on every price update) is one
    // lookup and never writes.
    QHash<QString, int> m_index;
};
