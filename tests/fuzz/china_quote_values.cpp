// What the five and ten level quote and the broker search make of a price
// item's values: any attribute line gives an imbalance row that is empty or
// a percentage, and broker places that never show the empty mark "0" or a
// comma.
#include "tests/fuzz/FuzzCheck.h"
#include "tickpanes/TChinaAMSPriceFr.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tickpanes/TbrokerSearch.h"
#include "tolvlib/TsubItem.h"

#include <QApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QApplication>();
    static TChinaAMSPriceFr *quote = new TChinaAMSPriceFr;
    static TbrokerSearch *broker = new TbrokerSearch;
    const uint8_t mode = fuzz::TakeByte(data, size);
    quote->SetAMSPriceMode((mode & 1) ? TChinaAMSPriceFr::apmTenMode : TChinaAMSPriceFr::apmFiveMode);
    quote->OnGetPrecisionBySpread = nullptr;
    if (mode & 2)
        quote->OnGetPrecisionBySpread = [mode](const QString &, double) { return (mode >> 2) % 6 - 2; };

    TsubItem item;
    try {
        item.processCommand("image|X|" + fuzz::Bytes(data, size));
    } catch (...) {
        // A damaged line keeps the values stored before the damage.
    }
    quote->processAMSMessage(&item);
    broker->processBrokerMessage(&item);

    const QString ratio = quote->grid(TAMSGridType::agtCommittee)->cells(1, 0);
    FUZZ_CHECK(ratio.isEmpty() || ratio.endsWith(u'%'));
    for (int place = 0; place < TbrokerSearch::Places; ++place)
        for (bool ask : {false, true}) {
            const QString shown = broker->grid()->cells(TbrokerSearch::PlaceCol(place, ask), TbrokerSearch::PlaceRow(place));
            FUZZ_CHECK(shown != u"0" && !shown.contains(u','));
        }
    return 0;
}
