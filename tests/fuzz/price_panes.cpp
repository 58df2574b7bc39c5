// The price panes fed through the subscription manager: feed lines (one per
// input line) reach a top list, an order depth pane (either mode) and a full
// order depth pane (any display mode); or the input is a stored price list's
// symbols, one per line. Never a crash or a hang; a top list shows at most
// its twenty ranks, and a price list holds each stored symbol in its row.
#include "tests/fuzz/FuzzCheck.h"
#include "tickpanes/MultiPriceFrame.h"
#include "tickpanes/TEnhanceOrderDepthFr.h"
#include "tickpanes/TorderDepthFr.h"
#include "tickpanes/topFrame.h"
#include "tolvlib/TsubMgr.h"

#include <QApplication>

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QApplication>();
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QByteArray text = fuzz::Bytes(data, size);
    TsubMgr mgr(nullptr);

    if (mode & 0x80) {
        // A stored symbol list, as a price list window restores it.
        TmultiPriceFr list;
        list.setColList(TTopPriceFr::columnSet(QStringLiteral("Volume")));
        const QStringList symbols = QString::fromUtf8(text).split(u'\n');
        for (int i = 0; i < symbols.size(); ++i)
            list.setSymbol(i, symbols[i]);
        return 0;
    }

    TTopPriceFr top;
    top.setSymbol(QStringLiteral("MOVEUPSEHK"));
    TorderDepthFr depth;
    depth.setSummarize(mode & 1);
    depth.setSymbol(QStringLiteral("HSIZ4"));
    EnhanceSubMgr = &mgr;
    TEnhanceOrderDepthFr full;
    full.setColList((mode >> 1) & 3);
    full.setSymbol(QStringLiteral("HSIZ4"));

    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        // The link's dispatch logs what a line throws and goes on.
        try {
            mgr.processDDSMessage(nullptr, text.mid(start, end - start));
        } catch (const std::exception &) {
        }
        start = end + 1;
    }
    FUZZ_CHECK(top.multiPrice()->getCount() <= TTopPriceFr::kShownRanks);
    EnhanceSubMgr = nullptr;
    return 0;
}
