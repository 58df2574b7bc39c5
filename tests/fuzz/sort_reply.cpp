// The monitors' sort replies arrive from the trading server ("customsort_"
// + user): whatever a line holds, the record must read only its known tags,
// keep a sort attribute of the five known numbers (or 0), and a record
// written back as a reply must read back to the same record.
#include "Source/WorkModes/DataModel/TSortRecord.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QByteArray>

#include <cstdint>

namespace {

QByteArray Written(const TSortRecord &r)
{
    static const char *codes[] = {"", "1", "2", "3", "4", "5"};
    const std::int32_t attrs[] = {0, 1503, 185, 607, 5017, 155};
    QByteArray code;
    for (int i = 0; i < 6; ++i)
        if (attrs[i] == r.SortAttr)
            code = codes[i];
    QByteArray line = "image|customsort_x|13|" + r.UserId.toLatin1() + "|25|" + (r.Descending ? "0" : "1") + "|0|" +
                      r.MemberKey.toLatin1() + "|11|" + code + "|3|" + QByteArray::number(r.StartIndex) + "|4|" +
                      QByteArray::number(r.RowCount) + "|74|" + r.RequestKey.toLatin1() + "|33|" + r.Extra.toLatin1() +
                      '|';
    int tag = 200;
    for (const QString &v : r.Values)
        line += QByteArray::number(tag++) + '|' + v.toLatin1() + '|';
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray line(reinterpret_cast<const char *>(data), qsizetype(size));
    TSortRecord record;
    record.UserId = QStringLiteral("before");
    const bool read = record.ReadReply(line);
    FUZZ_CHECK(read == line.contains('|'));
    if (!read) {
        FUZZ_CHECK(record.UserId == QStringLiteral("before"));
        return 0;
    }
    const std::int32_t attr = record.SortAttr;
    FUZZ_CHECK(attr == 0 || attr == 1503 || attr == 185 || attr == 607 || attr == 5017 || attr == 155);
    FUZZ_CHECK(record.Values.size() <= line.count('|'));
    // A record is all a reply can say: written as one, it reads back the same
    // (for text that no code page can change).
    for (const char c : line)
        if (static_cast<unsigned char>(c) >= 0x80)
            return 0;
    TSortRecord again;
    FUZZ_CHECK(again.ReadReply(Written(record)));
    FUZZ_CHECK(again.UserId == record.UserId && again.Descending == record.Descending);
    FUZZ_CHECK(again.MemberKey == record.MemberKey && again.SortAttr == record.SortAttr);
    FUZZ_CHECK(again.StartIndex == record.StartIndex && again.RowCount == record.RowCount);
    FUZZ_CHECK(again.RequestKey == record.RequestKey && again.Extra == record.Extra);
    FUZZ_CHECK(again.Values == record.Values);
    return 0;
}
