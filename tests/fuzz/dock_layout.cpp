// Desktop layout files as anyone may have left them: any bytes load without
// harm, and what loads writes out and reads back the same.
#include "Source/App/TDockLayoutFile.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Static, so the runs of one process share a single temporary directory, removed when the
    // process exits normally. Both file names are reused from run to run.
    static QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("fuzz.dmlt"));
    {
        // The inner scope destroys the QFile before the read below opens the same name: its
        // destructor closes it and flushes buffered bytes, which could otherwise be absent from
        // what Read sees.
        QFile file(name);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    TDockLayout layout;
    if (!DockLayoutFile::Read(name, layout))
        return 0;
    const QString copy = dir.filePath(QStringLiteral("copy.dmlt"));
    FUZZ_CHECK(DockLayoutFile::Write(copy, layout));
    TDockLayout again;
    FUZZ_CHECK(DockLayoutFile::Read(copy, again));
    // The counts must agree before the loop, which indexes both lists by the first one's size.
    FUZZ_CHECK(again.Items.size() == layout.Items.size());
    for (qsizetype i = 0; i < layout.Items.size(); ++i) {
        FUZZ_CHECK(again.Items[i].FrameID == layout.Items[i].FrameID);
        FUZZ_CHECK(again.Items[i].Name == layout.Items[i].Name);
        FUZZ_CHECK(again.Items[i].Caption == layout.Items[i].Caption);
        FUZZ_CHECK(again.Items[i].LayoutData == layout.Items[i].LayoutData);
    }
    FUZZ_CHECK(again.HasDockState == layout.HasDockState);
    FUZZ_CHECK(again.OuterState == layout.OuterState && again.CentreState == layout.CentreState);
    FUZZ_CHECK(again.MainWindow == layout.MainWindow);
    FUZZ_CHECK(again.Sites.size() == layout.Sites.size());
    for (qsizetype i = 0; i < layout.Sites.size(); ++i)
        FUZZ_CHECK(again.Sites[i].Window == layout.Sites[i].Window && again.Sites[i].Where == layout.Sites[i].Where);
    // The input file is truncated on each run, but the copy is deleted, so the next Write starts
    // with no old file under that name.
    QFile::remove(copy);
    return 0;
}
