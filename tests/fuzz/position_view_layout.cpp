// Layout data of the position monitor (saved desktops, any bytes). Any
// input restores without a fault, and what the monitor then saves reads
// back to the same saved text.
#include "Source/Views/Account/TRv7PositionMonFrm.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QApplication>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QApplication>();
    static TRv7PositionMonFrm prototype;
    std::unique_ptr<TFrameRv7Base> view(prototype.Clone());
    view->SetLayoutData(fuzz::Bytes(data, size));
    const QByteArray once = view->GetLayoutData();
    view->SetLayoutData(once);
    const QByteArray twice = view->GetLayoutData();
    view->SetLayoutData(twice);
    FUZZ_CHECK(view->GetLayoutData() == twice);
    return 0;
}
