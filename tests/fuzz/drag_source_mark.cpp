// The drag-source mark a drop finds in a drag's data (another program's, or
// forged). Whatever the text, it names a widget of this process or none:
// never anything the registry did not hand out.
#include "tests/fuzz/FuzzCheck.h"
#include "tickpanes/TDragSource.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QCoreApplication>();
    static QObject marked;
    static const bool once = [] {
        QMimeData seed;
        TDragSource::Mark(seed, &marked);
        return true;
    }();
    (void)once;
    const QByteArray text = fuzz::Bytes(data, size);
    const qint64 serial = TDragSource::ParseMark(text);
    FUZZ_CHECK(serial == -1 || serial > 0);
    QMimeData mime;
    mime.setData(QLatin1String(TDragSource::MimeType()), text);
    QObject *found = TDragSource::Of(&mime);
    FUZZ_CHECK(found == nullptr || found == &marked);
    // The text is this process's id and a serial: it reads back as written.
    if (serial > 0)
        FUZZ_CHECK(text.endsWith(':' + QByteArray::number(serial)));
    return 0;
}
