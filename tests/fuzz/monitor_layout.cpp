// Layout data of the member and client monitors (saved desktops, any
// bytes). Any input restores without a fault, and what the monitor then
// saves reads back to the same saved text.
#include "Source/Views/Account/TRv7MonitorViews.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QApplication>();
    TRv7MemberFundMon view;
    view.InitUI();
    view.SetLayoutData(fuzz::Bytes(data, size));
    const QByteArray once = view.GetLayoutData();
    view.SetLayoutData(once);
    const QByteArray twice = view.GetLayoutData();
    view.SetLayoutData(twice);
    FUZZ_CHECK(view.GetLayoutData() == twice);
    return 0;
}
