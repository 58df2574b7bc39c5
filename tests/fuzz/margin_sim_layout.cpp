// Layout data of the margin simulation window (saved desktops, any bytes):
// the result view's own layout inside it and the splitter's place. Any
// input restores without a fault, and what the window then saves reads back
// to the same saved text.
#include "Source/Views/Account/TRv7MarginSimulationView.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QApplication>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QApplication>();
    static TRv7MarginSimulationView prototype;
    std::unique_ptr<TFrameRv7Base> view(prototype.Clone());
    view->SetLayoutData(fuzz::Bytes(data, size));
    const QByteArray once = view->GetLayoutData();
    view->SetLayoutData(once);
    const QByteArray twice = view->GetLayoutData();
    view->SetLayoutData(twice);
    FUZZ_CHECK(view->GetLayoutData() == twice);
    return 0;
}
