/*
 * Turns a format text into two name lists, then uses them to label a message's fields.
 * ParseMessageFormat replaces what both lists held; PrepareMessage reads them and appends to its
 * output list.
 */
#include "rv7pack/MessageFormat.h"

namespace rv7pack {

void ParseMessageFormat(const QString &formatText, TCommandArray &mainNames, TCommandArray &repeatNames)
{
    mainNames = TCommandArray{QStringLiteral("action")};
    repeatNames.clear();

    const qsizetype length = formatText.size();
    qsizetype start = 0;
    for (qsizetype pos = 0; pos < length; ++pos) {
        const QChar c = formatText.at(pos);
        if (c == u'[')
            break;
        if (c == u'|') {
            mainNames << formatText.mid(start, pos - start);
            start = pos + 1;
        }
        // The last name has no bar after it: "13|21" adds 21 here, while "13|" adds 13 above and
        // then an empty name here.
        if (pos == length - 1)
            mainNames << formatText.mid(start);
    }

    const qsizetype open = formatText.indexOf(u'[');
    if (open >= 0) {
        QString group = formatText.mid(open + 1);
        const qsizetype close = group.indexOf(u']');
        if (close >= 0)
            group.truncate(close);
        repeatNames = group.split(u'|');
    }
    if (repeatNames.isEmpty())
        repeatNames << QString();
}

bool PrepareMessage(const QString &message, const TCommandArray &mainNames, const TCommandArray &repeatNames,
                    QStringList &list)
{
    const qsizetype mainCount = mainNames.size();
    const qsizetype repeatCount = repeatNames.size();
    qsizetype index = 0;
    qsizetype start = 0;
    for (qsizetype bar = message.indexOf(u'|'); bar >= 0; bar = message.indexOf(u'|', start), ++index) {
        const QStringView field = QStringView(message).mid(start, bar - start);
        // Moved on before the name is chosen, because the continue below goes straight to the next
        // search, which begins at start.
        start = bar + 1;
        const QString *name = nullptr;
        // With three main and two repeat names, index 5 gives (5 - 3) % 2 = 0, the first repeat
        // name again.
        if (index < mainCount)
            name = &mainNames.at(index);
        else if (repeatCount > 0)
            name = &repeatNames.at((index - mainCount) % repeatCount);
        else
            continue;
        QString line;
        line.reserve(name->size() + 1 + field.size());
        line += *name;
        line += u'=';
        line += field;
        list << line;
    }
    return !list.isEmpty();
}

} // namespace rv7pack
