/*
 * Writes a string list as one line of text, reads such a line back, and looks up values in lists
 * of "name=value" items. ToCommaText quotes what FromCommaText would otherwise split or drop. The
 * two must therefore agree on what a blank is: any character up to and including the space,
 * control characters too.
 */
#include "platform/CommaText.h"

namespace platform {

QString ToCommaText(const QStringList &items)
{
    QStringList parts;
    for (const QString &item : items) {
        // Quoting keeps a list of one empty string, written as two quotes, apart from an empty
        // list, written as nothing.
        bool quote = item.isEmpty();
        for (QChar c : item)
            if (c.unicode() <= u' ' || c == u',' || c == u'"')
                quote = true;
        if (quote) {
            QString q = item;
            q.replace(u'"', QStringLiteral("\"\""));
            parts << u'"' + q + u'"';
        } else {
            parts << item;
        }
    }
    return parts.join(u',');
}

QStringList FromCommaText(const QString &text)
{
    QStringList out;
    int i = 0;
    // A NUL character ends the text, as it ends the class library's.
    const qsizetype nul = text.indexOf(QChar(0));
    const int n = int(nul < 0 ? text.size() : nul);
    auto skipBlanks = [&] {
        while (i < n && text[i].unicode() <= u' ')
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            // At a comma this run is empty, so "a,,b" gives three items; the comma step below then
            // moves i on, which keeps the loop from standing still.
            const int start = i;
            while (i < n && text[i].unicode() > u' ' && text[i] != u',')
                ++i;
            item = text.mid(start, i - start);
        }
        out << item;
        skipBlanks();
        if (i < n && text[i] == u',') {
            // Only a comma that ends the text closes an empty last item.
            ++i;
            if (i >= n)
                out << QString();
            skipBlanks();
        }
    }
    return out;
}

QString ValueOfName(const QStringList &items, QStringView name)
{
    for (const QString &item : items) {
        // Only the first "=" splits, so "a=b=c" holds "b=c" under "a".
        const qsizetype at = item.indexOf(u'=');
        if (at >= 0 && QStringView(item).left(at).compare(name, Qt::CaseInsensitive) == 0)
            return item.mid(at + 1);
    }
    return {};
}

} // namespace platform
