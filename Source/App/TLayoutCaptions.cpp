/*
 * Reads the caption table from a file into a hash by layout key and looks up a name's caption by
 * language. Parse and Load replace the former table as a whole.
 */
#include "Source/App/TLayoutCaptions.h"

#include "platform/CodePage.h"

#include <QFile>

namespace {
constexpr int kGB18030 = 54936;
}

void TLayoutCaptions::Parse(const QByteArray &bytes)
{
    m_entries.clear();
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QStringList fields = platform::ToUnicode(line, kGB18030).split(u',');
        if (fields.size() != 4)
            continue;
        TLanguageRes entry{fields.at(0), fields.at(1), fields.at(2), fields.at(3)};
        // When a key occurs twice the later line wins. Fields are stored untrimmed, so a space
        // after a comma stays in the caption.
        m_entries.insert(entry.Key, entry);
    }
}

void TLayoutCaptions::Load(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_entries.clear();
        return;
    }
    Parse(file.readAll());
}

QString TLayoutCaptions::Map(const QString &name, int language) const
{
    const auto it = m_entries.constFind(name);
    if (it == m_entries.constEnd())
        return name;
    switch (language) {
    case 2: return it->TraditionalChinese;
    case 3: return it->SimplifiedChinese;
    default: return it->English;
    }
}
