// Layout data of the trade summary (saved desktops, any bytes): the column
// widths, the locked account and what is not read back (font, colours).
// Any input restores without a fault, and what the view then saves reads
// back to the same saved text.
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Views/Account/TRv7TradeSummaryFrm.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QApplication>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QApplication>();
    static TRv7TradeSummaryFrm prototype;
    std::unique_ptr<TFrameRv7Base> view(prototype.Clone());
    // Saved layouts are UTF-16 text; the raw bytes are tried as well.
    const QByteArray raw = fuzz::Bytes(data, size);
    view->SetLayoutData(raw);
    view->SetLayoutData(GetBytes(QString::fromUtf8(raw)));
    const QByteArray once = view->GetLayoutData();
    view->SetLayoutData(once);
    const QByteArray twice = view->GetLayoutData();
    view->SetLayoutData(twice);
    FUZZ_CHECK(view->GetLayoutData() == twice);
    return 0;
}
