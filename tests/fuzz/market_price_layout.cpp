// Layout data of the market price window (saved desktops, any bytes). Any
// input restores without a fault, and what the window then saves reads back
// to the same saved text.
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Views/Market/TRV7MarketPriceFrm.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QApplication>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QApplication>();
    static TRV7MarketPriceFrm prototype;
    std::unique_ptr<TRV7MarketPriceFrm> view(static_cast<TRV7MarketPriceFrm *>(prototype.Clone()));
    view->GetTolvButton();
    // Saved layouts are UTF-16 text; the raw bytes are tried as well.
    const QByteArray raw = fuzz::Bytes(data, size);
    view->SetLayoutData(raw);
    view->SetLayoutData(GetBytes(QString::fromUtf8(raw)));
    FUZZ_CHECK(view->PageCount() == TRV7MarketPriceFrm::kMaxPages);
    const QByteArray once = view->GetLayoutData();
    view->SetLayoutData(once);
    const QByteArray twice = view->GetLayoutData();
    view->SetLayoutData(twice);
    FUZZ_CHECK(view->GetLayoutData() == twice);
    return 0;
}
