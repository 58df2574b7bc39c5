// Risk attributes and seed replies arrive from the servers: whatever an
// item holds, the risk model must keep only what was asked for, never
// invent a loaded approval limit, and a seed reply must leave at most one
// cache entry whose seed is a number.
#include "Source/Core/Accounts/TRiskManModel.h"
#include "Source/Core/Database/TiTSSeedProcessor.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/TsubItem.h"

#include <QByteArray>

#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray line(reinterpret_cast<const char *>(data), qsizetype(size));
    TsubItem item;
    item.SetKey(QStringLiteral("RISK"));
    try {
        item.processCommand(line);
    } catch (const std::exception &) {
        // Bad attribute ids are the attribute parser's to report.
    }
    item.State = 1;

    TUserRiskManModel model;
    model.GetRiskmanRecord(QStringLiteral("ORD"), QStringLiteral("13"), QStringLiteral("u1"),
                           QStringLiteral("APPRLMTUP"));
    model.GetSymbolClosingDateTime(QStringLiteral("HSIZ6"));
    model.GetRiskmanRecord(QStringLiteral("ORD"), QStringLiteral("0"), QStringLiteral("HSIZ6"),
                           QStringLiteral("ClosePosDate"));
    int announced = 0;
    model.RegisterAttributeCallBack(&announced, [&](void *, void *) { ++announced; });
    model.HandleAttributeUpdate(&item);
    FUZZ_CHECK(model.Records().Count() == 3);
    const double upper = model.GetApprovalLimitUpperBound(QStringLiteral("u1"));
    const TRiskManRecord *limit = model.FindRecord(
        TRiskManRecord::MakeKey(QStringLiteral("ORD"), QStringLiteral("13"), QStringLiteral("u1"), QStringLiteral("APPRLMTUP")));
    if (limit->State != TRiskManRecordStatus::rmRecStatusTrue)
        FUZZ_CHECK(upper == -1);

    TiTSSeedProcessor seeds;
    seeds.onSeedIDReady(item);
    FUZZ_CHECK(seeds.Seeds.Count() <= 1);
    if (seeds.Seeds.Count() == 1) {
        bool ok = false;
        const qint32 parsed = item.getValue(TiTSSeedProcessor::AttrSeed).toInt(&ok);
        FUZZ_CHECK(seeds.Seeds.GetByIndex(0)->SeedID == (ok ? parsed : -1));
    }
    return 0;
}
