// Layout data of the position window (saved desktops, any bytes). Any input
// restores without a fault, and what the window then saves reads back to
// the same saved text.
#include "Source/Views/Account/TRV7PositionFrm.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QApplication>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QApplication>();
    static TRV7PositionFrm prototype;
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
