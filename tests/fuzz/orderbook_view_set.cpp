// The view set of an order book window (saved layouts, any text). Any text
// reads without a fault; what is read, written again, reads back to the
// same descriptions, and the text written from them is written the same
// again.
#include "Source/Views/Orders/TOrderBookInfo.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/tolvLog.h"

#include <QApplication>

namespace {

void Quiet(const QString &, tolvLogLevel) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QApplication>();
    tolvLogSetSink(&Quiet);
    std::vector<std::unique_ptr<TOrderBookInfo>> infos;
    TOrderBookInfo::ReadViewSet(QString::fromUtf8(fuzz::Bytes(data, size)), infos);
    const QString written = TOrderBookInfo::WriteViewSet(infos);
    std::vector<std::unique_ptr<TOrderBookInfo>> again;
    QString error;
    FUZZ_CHECK(TOrderBookInfo::ReadViewSet(written, again, &error));
    FUZZ_CHECK(again.size() == infos.size());
    FUZZ_CHECK(TOrderBookInfo::WriteViewSet(again) == written);
    for (size_t i = 0; i < infos.size(); ++i) {
        FUZZ_CHECK(again[i]->ColNames == infos[i]->ColNames);
        FUZZ_CHECK(again[i]->Filter == infos[i]->Filter);
        FUZZ_CHECK(again[i]->ViewName == infos[i]->ViewName);
        FUZZ_CHECK(again[i]->OBFont() == infos[i]->OBFont());
        FUZZ_CHECK(again[i]->HeadFont() == infos[i]->HeadFont());
    }
    return 0;
}
