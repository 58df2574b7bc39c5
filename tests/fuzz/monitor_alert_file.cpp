// The fund monitors' alert files. Any bytes read into lines; the records a
// dialog keeps are of shown columns, each column once; a record's line reads
// back as a record that writes the same line; a file written over the old
// one keeps every hidden column's line and reads back the same records (a
// label the code page cannot hold may change once, a threshold of more
// than 15 significant digits is rounded once, then both stay).
#include "Source/Views/Account/TMonitorAlertFile.h"
#include "platform/CodePage.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const int pages[] = {platform::CP_SINGLEBYTE, 936, 950, 54936, 65001};
    const uint8_t mode = fuzz::TakeByte(data, size);
    platform::SetSystemCodePage(pages[mode % 5]);
    // Which columns the monitor shows: every id, or those the mode's bits
    // pick among the alertable ones.
    const bool all = mode & 0x80;
    const int pick = (mode >> 3) & 0x0F;
    const TMonitorAlertFile::TShown shown = [all, pick](int id) {
        static const int ids[] = {1503, 5017, 607, 446};
        if (all)
            return true;
        for (int i = 0; i < 4; ++i)
            if ((pick & (1 << i)) && ids[i] == id)
                return true;
        return false;
    };

    const TMonitorAlertFile::TContent content = TMonitorAlertFile::Parse(fuzz::Bytes(data, size));
    TMMAlertInfo loaded;
    TMonitorAlertFile::Load(content, shown, loaded);
    QSet<int> ids;
    for (int i = 0; i < loaded.Count(); ++i) {
        const TMMAlertDetailRecord *r = loaded.At(i);
        FUZZ_CHECK(r->AlertFieldID >= 0);
        FUZZ_CHECK(shown(r->AlertFieldID));
        FUZZ_CHECK(!ids.contains(r->AlertFieldID));
        ids.insert(r->AlertFieldID);

        const QString line = r->ToString();
        FUZZ_CHECK(!line.isEmpty());
        TMMAlertDetailRecord back;
        back.FromString(line);
        FUZZ_CHECK(back.AlertFieldID == r->AlertFieldID);
        FUZZ_CHECK(back.ToString() == line);
    }

    // Written over the old content and read again: the same records, and
    // every hidden column's line still there.
    const QByteArray written = TMonitorAlertFile::Format(loaded, content, shown);
    const TMonitorAlertFile::TContent again = TMonitorAlertFile::Parse(written);
    FUZZ_CHECK(!again.Damaged());
    TMMAlertInfo reloaded;
    TMonitorAlertFile::Load(again, shown, reloaded);
    FUZZ_CHECK(reloaded.Count() == loaded.Count());
    for (int i = 0; i < loaded.Count(); ++i) {
        // Thresholds are written to 15 significant digits, so only what
        // text keeps whole is compared here; the third pass compares all.
        const TMMAlertDetailRecord &a = *reloaded.At(i);
        const TMMAlertDetailRecord &b = *loaded.At(i);
        FUZZ_CHECK(a.AlertFieldID == b.AlertFieldID && a.AlertSide == b.AlertSide);
        FUZZ_CHECK(a.AlertFieldEnable == b.AlertFieldEnable && a.FirstLvlEnable == b.FirstLvlEnable &&
                   a.SecondLvlEnable == b.SecondLvlEnable && a.ThirdLvlEnable == b.ThirdLvlEnable);
    }
    const QByteArray settled = TMonitorAlertFile::Format(reloaded, again, shown);
    TMMAlertInfo third;
    TMonitorAlertFile::Load(TMonitorAlertFile::Parse(settled), shown, third);
    FUZZ_CHECK(third.Count() == reloaded.Count());
    for (int i = 0; i < third.Count(); ++i)
        FUZZ_CHECK(third.At(i)->ToString() == reloaded.At(i)->ToString());
    QSet<QByteArray> hiddenAgain;
    for (const TMonitorAlertFile::TLine &l : again.Lines)
        if (!shown(l.FieldId))
            hiddenAgain.insert(l.Raw);
    for (const TMonitorAlertFile::TLine &l : content.Lines)
        if (l.FieldId >= 0 && !shown(l.FieldId) && !ids.contains(l.FieldId))
            FUZZ_CHECK(hiddenAgain.contains(l.Raw));

    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
    return 0;
}
