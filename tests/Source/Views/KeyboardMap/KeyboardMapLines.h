#pragma once
// Keyboard maps of many distinct lines, the same in the test and in the
// saving program it starts.
#include "platform/ShortCutText.h"

#include <QStringList>

namespace keyboardmaptest {

// `count` lines "shortcut text=tag" with tags from firstTag on; every text
// differs from the others (up to 480 lines).
inline QStringList ManyLines(int count, int firstTag)
{
    QStringList keys;
    for (char c = 'A'; c <= 'Z'; ++c)
        keys << QString(QChar(c));
    for (char c = '0'; c <= '9'; ++c)
        keys << QString(QChar(c));
    for (int f = 1; f <= 24; ++f)
        keys << QStringLiteral("F%1").arg(f);
    const QStringList modifiers{"", "Shift+", "Ctrl+", "Alt+", "Shift+Ctrl+", "Shift+Alt+", "Ctrl+Alt+",
                                "Shift+Ctrl+Alt+"};
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << modifiers[(i / keys.size()) % modifiers.size()] + keys[i % keys.size()] + u'=' +
                     QString::number(firstTag + i);
    return lines;
}

} // namespace keyboardmaptest
