/*
 * Turns a pipe-separated reply line into the fields of a sort record. ReadReply clears the record
 * through Reset before filling it, so a tag missing from the line shows its default and not a
 * value of the reply before.
 */
#include "Source/WorkModes/DataModel/TSortRecord.h"

#include "platform/CodePage.h"

#include <QList>

void TSortRecord::Reset()
{
    UserId.clear();
    Descending = true;
    MemberKey.clear();
    SortAttr = 0;
    StartIndex = 0;
    RowCount = 0;
    RequestKey.clear();
    Extra.clear();
    Values.clear();
}

std::int32_t TSortRecord::SortAttrOf(const QString &code)
{
    static const std::pair<const char *, std::int32_t> table[] = {
        {"1", 1503}, {"2", 185}, {"3", 607}, {"4", 5017}, {"5", 155}};
    for (const auto &[text, attr] : table)
        if (code == QLatin1String(text))
            return attr;
    return 0;
}

bool TSortRecord::ReadReply(const QByteArray &line)
{
    const QList<QByteArray> fields = line.split('|');
    if (fields.size() < 2)
        return false;
    Reset();
    // The pairs start at field 2 and i + 1 must exist: "a|b|13|U1|200" reads tag 13 as U1 and
    // drops the lone 200.
    for (qsizetype i = 2; i + 1 < fields.size(); i += 2) {
        bool isTag = false;
        const int tag = fields.at(i).toInt(&isTag);
        const QString value = platform::ToUnicode(fields.at(i + 1));
        // toInt gives 0 for text that is no number, and 0 is the tag of MemberKey; without this
        // check such a pair would overwrite it.
        if (!isTag)
            continue;
        if (tag >= 200) {
            Values << value;
            continue;
        }
        switch (tag) {
        case 13: UserId = value; break;
        case 25:
            if (value == QLatin1String("0"))
                Descending = true;
            else if (value == QLatin1String("1"))
                Descending = false;
            break;
        case 0: MemberKey = value; break;
        case 11:
            // An unknown code gives 0 and leaves SortAttr as it stands.
            if (const std::int32_t attr = SortAttrOf(value))
                SortAttr = attr;
            break;
        case 3: StartIndex = value.toInt(); break;
        case 4: RowCount = value.toInt(); break;
        case 74: RequestKey = value; break;
        case 33: Extra = value; break;
        default: break;
        }
    }
    return true;
}
