// Server summary items. Any line applied to a summary item gives the
// summary manager a state text that is "--" or one of the texts of the
// item's description list; heartbeat ticks over whatever was stored end
// without fault.
#include "Source/Views/System/TRv7SummaryManager.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/TsubItem.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QCoreApplication>();
    const uint8_t ticks = fuzz::TakeByte(data, size) % 8;
    const QByteArray text = fuzz::Bytes(data, size);
    TRv7SummaryManager manager;
    for (const QByteArray &line : text.split('\n')) {
        TsubItem item;
        try {
            item.processCommand(line);
        } catch (const EInvalidAttrId &) {
        }
        item.State = 1;
        manager.UpdateSummary(&item);
        const QString description = TRv7SummaryManager::GetStateDescription(&item);
        FUZZ_CHECK(!description.contains(u':'));
        if (item.Key().isEmpty())
            continue;
        const qsizetype us = item.Key().indexOf(u'_');
        const TSummaryItem *summary = manager.Summary(us < 0 ? item.Key() : item.Key().mid(us + 1));
        FUZZ_CHECK(summary != nullptr);
        FUZZ_CHECK(summary->StateText == QLatin1String("--") || summary->StateList.contains(summary->StateText));
    }
    for (int i = 0; i < ticks; ++i)
        manager.OnHeartbeatTimer();
    return 0;
}
