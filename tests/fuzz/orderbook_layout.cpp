// Layout data of the order book window (saved desktops and templates, any
// bytes). Any input restores without a fault, and what the window then
// saves reads back to the same saved text.
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Views/Orders/TRv7OrderBookFrm.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QApplication>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QApplication>();
    // Opened as for a prepared layout: no caption question.
    TRv7ApplicationProfile::GetInstance()->OrderBookForTicket = true;
    static TRv7OrderBookFrm prototype;
    std::unique_ptr<TFrameRv7Base> view(prototype.Clone());
    view->SetLayoutData(fuzz::Bytes(data, size));
    const QByteArray once = view->GetLayoutData();
    view->SetLayoutData(once);
    const QByteArray twice = view->GetLayoutData();
    view->SetLayoutData(twice);
    FUZZ_CHECK(view->GetLayoutData() == twice);
    return 0;
}
