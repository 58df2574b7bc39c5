// The contract list of an underlyer as the price feed sends it, and the
// layout data a futures chain pane is restored from. Any members sort into a
// permutation of themselves, split into contracts and spreads without loss,
// and give option months holding only members that parse; any layout text
// restores a pane whose own layout data reads back the same.
#include "tests/fuzz/FuzzCheck.h"
#include "tickpanes/FutureChain.h"
#include "tickpanes/TfutureFr.h"

#include <QApplication>
#include <QComboBox>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QApplication>();
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QString text = QString::fromUtf8(fuzz::Bytes(data, size));
    if (mode & 1) {
        // Without a price feed only the controls change.
        TfutureFr pane;
        pane.setFormData(text);
        const QString written = pane.formData();
        TfutureFr again;
        again.setFormData(written);
        FUZZ_CHECK(again.formData() == written);
        FUZZ_CHECK(pane.TypeIndex() >= 0 && pane.TypeIndex() <= 3);
        return 0;
    }
    QStringList lines = text.split(u'\n');
    const QString underlyer = lines.takeFirst();
    static const QStringList exchanges{"A", "B"};
    QStringList sorted = lines;
    SortChainMembers(sorted, (mode & 2) ? "A" : "B", (mode & 4) ? exchanges : QStringList(),
                     (mode & 8) ? exchanges : QStringList());
    QStringList a = sorted, b = lines;
    a.sort();
    b.sort();
    FUZZ_CHECK(a == b);
    QStringList futures, spreads;
    SplitChainMembers(sorted, "/", futures, spreads);
    FUZZ_CHECK(futures.size() + spreads.size() == sorted.size());
    TFutureMonthMap months;
    const QStringList added = AddOptionMonths(months, sorted, underlyer, "/", "-", 2026);
    FUZZ_CHECK(qsizetype(months.size()) == added.size());
    for (const TFutureMonth &m : months) {
        FUZZ_CHECK(!m.options.empty());
        for (const auto &[symbol, record] : m.options) {
            FUZZ_CHECK(futures.contains(symbol));
            FUZZ_CHECK(record.year != 0);
            FUZZ_CHECK(FutureMonthKey(record.year, "-", record.month) == m.key);
        }
    }
    return 0;
}
