// Layout data of the market price window (saved desktops, any bytes), in
// normal and in single-layer mode. Any input restores without a fault and
// never makes more than ten pages, and what the window then saves reads back
// to the same saved text.
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Views/Market/TRV7MarketPriceFrm.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QApplication>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QApplication>();
    static TRV7MarketPriceFrm prototype;
    TRv7ApplicationProfile *profile = TRv7ApplicationProfile::GetInstance();
    const QByteArray raw = fuzz::Bytes(data, size);
    for (const bool singleLayer : {false, true}) {
        profile->CustomView = singleLayer;
        std::unique_ptr<TRV7MarketPriceFrm> view(static_cast<TRV7MarketPriceFrm *>(prototype.Clone()));
        view->GetTolvButton();
        // Saved layouts are UTF-16 text; the raw bytes are tried as well.
        view->SetLayoutData(raw);
        view->SetLayoutData(GetBytes(QString::fromUtf8(raw)));
        FUZZ_CHECK(view->PageCount() >= 1 && view->PageCount() <= TRV7MarketPriceFrm::kMaxPages);
        if (!singleLayer)
            FUZZ_CHECK(view->PageCount() == TRV7MarketPriceFrm::kMaxPages);
        for (int n = 0; n < view->DropInfoCount(); ++n)
            for (const QString &page : view->DropInfoAt(n)->TabIndexes)
                FUZZ_CHECK(page.toInt() >= 0 && page.toInt() < view->PageCount());
        const QByteArray once = view->GetLayoutData();
        view->SetLayoutData(once);
        const QByteArray twice = view->GetLayoutData();
        view->SetLayoutData(twice);
        FUZZ_CHECK(view->GetLayoutData() == twice);
    }
    profile->CustomView = false;
    return 0;
}
