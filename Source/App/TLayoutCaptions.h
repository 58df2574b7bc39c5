#pragma once
// The captions of the installed default layouts, one line of "Lang.txt" per
// layout: key (the layout file's base name), English, simplified-Chinese and
// traditional-Chinese caption, comma-separated, in GB18030.
#include <QByteArray>
#include <QHash>
#include <QString>

struct TLanguageRes {
    QString Key;
    QString English;
    QString SimplifiedChinese;
    QString TraditionalChinese;
};

class TLayoutCaptions
{
public:
    // Each non-empty line is decoded before it is split, so that a
    // double-byte character never loses its trail byte to a comma; lines
    // without exactly four fields are ignored.
    void Parse(const QByteArray &bytes);
    // A missing or unreadable file leaves the table empty.
    void Load(const QString &fileName);
    // The name itself unless the table knows it; then language 2 gives the
    // traditional-Chinese caption, 3 the simplified-Chinese one, any other
    // the English one.
    QString Map(const QString &name, int language) const;
    int Count() const { return int(m_entries.size()); }

private:
    QHash<QString, TLanguageRes> m_entries;
};
