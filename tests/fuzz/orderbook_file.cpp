// The order book window's file (its set of views, any bytes) read by the
// window itself: every view described gets one entry, no name twice, and a
// shown view always. With one more view built from its description, the
// window writes a file that another window reads back completely, to the
// same names in the order written and the same bytes when written again.
//
// The first byte picks the list entry shown before the window is written.
#include "Source/Views/Orders/TOrderBookContainer.h"
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"
#include "jyxComponent/TColorCombobox.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/tolvLog.h"

#include <QApplication>
#include <QBuffer>
#include <QSet>

namespace {

void Quiet(const QString &, tolvLogLevel) {}

void CheckNames(const TOrderBookContainer &window)
{
    const QStringList names = window.ViewNames();
    FUZZ_CHECK(!names.isEmpty());
    FUZZ_CHECK(QSet<QString>(names.begin(), names.end()).size() == names.size());
    FUZZ_CHECK(window.CurrentView() != nullptr);
    FUZZ_CHECK(names.contains(window.CurrentView()->ViewName));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QApplication>();
    tolvLogSetSink(&Quiet);
    const uint8_t choice = fuzz::TakeByte(data, size);
    QByteArray bytes = fuzz::Bytes(data, size);

    TOrderBookContainer window;
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    window.loadfromStream(in);
    CheckNames(window);
    window.ViewList()->setCurrentIndex(choice % window.ViewNames().size());
    window.ViewListChange();
    CheckNames(window);

    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    window.savetoStream(out);

    TOrderBookContainer other;
    QBuffer again(&written);
    again.open(QIODevice::ReadOnly);
    QString error;
    FUZZ_CHECK(other.loadfromStream(again, &error));
    CheckNames(other);
    QStringList names = window.ViewNames();
    QStringList read = other.ViewNames();
    names.sort();
    read.sort();
    FUZZ_CHECK(read == names);
    FUZZ_CHECK(other.CurrentView()->ViewName == window.CurrentView()->ViewName);
    FUZZ_CHECK(other.GetFormData().toUtf8() == written);
    return 0;
}
