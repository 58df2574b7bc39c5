// Exchange-status reports and product values (price-feed lines, any bytes)
// through the handlers of the clocks, the exchange status view and the
// product information view: no fault, and each view keeps its shape.
#include "Source/Views/Market/TRv7ExchStatusFrm.h"
#include "Source/Views/Market/TRv7ProductInfoView.h"
#include "Source/Views/Market/TRv7WskTimeFrm.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/TsubItem.h"

#include <QApplication>
#include <QTableWidget>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QApplication>();
    static TRv7WskTimeFrm clockPrototype;
    static TRv7ExchStatusFrm statusPrototype;
    static TRv7ProductInfoView productPrototype;
    std::unique_ptr<TRv7WskTimeFrm> clocks(static_cast<TRv7WskTimeFrm *>(clockPrototype.Clone()));
    std::unique_ptr<TRv7ExchStatusFrm> status(static_cast<TRv7ExchStatusFrm *>(statusPrototype.Clone()));
    std::unique_ptr<TRv7ProductInfoView> product(static_cast<TRv7ProductInfoView *>(productPrototype.Clone()));

    // Each input line is one report of the item, as the feed would apply it.
    TsubItem item;
    item.SetKey(QStringLiteral("EXCH_STATUS"));
    for (const QByteArray &pairs : fuzz::Bytes(data, size).split('\n')) {
        item.processCommand("image|EXCH_STATUS|" + pairs);
        item.State = 1;
        clocks->HandleTimeUpdate(&item);
        status->HandleUpdate(&item);
        product->ProductInfoUpdate(&item);
        clocks->timerClockTimer();
    }
    FUZZ_CHECK(clocks->Grid()->rowCount() == int(clocks->Clocks().size()) + 1);
    FUZZ_CHECK(status->Grid()->rowCount() == status->StatusList().size());
    FUZZ_CHECK(product->Grid()->rowCount() == TRv7ProductInfoView::RowCount);
    return 0;
}
