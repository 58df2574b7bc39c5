// Risk attributes and seed replies arrive from the servers: whatever an
// item holds, the risk model must keep only what was asked for, never
// invent a loaded approval limit, and a seed reply must leave at most one
// cache entry whose seed is a number. The same values read as the
// trading server's replies to the network-mode model, as a close-position
// parameter (attribute 25, for the operator code in attribute 0) and as a
// product's last date (attribute 29) must give only what they hold.
#include "Source/Core/Accounts/TRiskManModel.h"
#include "Source/Core/Database/TiTSSeedProcessor.h"
#include "Source/WorkModes/TAERiskManModel.h"
#include "Source/WorkModes/TRiskManDates.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/TsubItem.h"

#include <QByteArray>
#include <QDate>
#include <QVariant>

#include <cstdint>
#include <optional>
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

    // The close-position parameter: a number only from a pair named by the
    // operator code.
    const QString parameter = item.getValue(TRiskManModel::AttrValue);
    const QString code = item.getValue(TRiskManModel::AttrName);
    if (TRiskManDates::ClosePosDays(parameter, code)) {
        bool named = false;
        for (const QString &pair : parameter.split(u','))
            named = named || pair.section(u'=', 0, 0).trimmed() == code;
        FUZZ_CHECK(named);
    }
    // The last date: what reads as a date writes back as the same date.
    const QDate last = TRiskManDates::ReadLastDate(item.getValue(TRiskManDates::TagLastDate));
    if (last.isValid()) {
        const QString written = TRiskManDates::WriteClosingDate(last);
        FUZZ_CHECK(TRiskManDates::DateOf(QVariant(written)) == last);
        FUZZ_CHECK(TRiskManDates::ReadLastDate(QString(written).replace(u'-', u'/')) == last);
    }
    FUZZ_CHECK(!TRiskManDates::DateOf(QVariant(item.getValue(TRiskManDates::TagLastDate))).isValid() ||
               item.getValue(TRiskManDates::TagLastDate).trimmed().size() >= 10);

    // The values as replies to the network-mode model: only records asked
    // for change, each to the reply's trimmed value.
    TAERiskManModel replies(nullptr);
    TRiskManRecord *asked = replies.GetRiskmanRecord(item.getValue(200).trimmed(), item.getValue(201).trimmed(),
                                                     item.getValue(202).trimmed(), item.getValue(203).trimmed());
    TRiskManRecord *closing = replies.GetSymbolClosingDateTime(item.getValue(0).trimmed());
    const int held = replies.Records().Count();
    replies.HandleQueryRiskManAttributeValue(item);
    replies.HandleQueryClosePosDataParam(item);
    replies.HandleQueryClosingDate(item);
    FUZZ_CHECK(replies.Records().Count() == held);
    if (asked->State == TRiskManRecordStatus::rmRecStatusTrue && asked != closing)
        FUZZ_CHECK(asked->Value == item.getValue(204).trimmed());
    if (closing && closing->State == TRiskManRecordStatus::rmRecStatusTrue)
        FUZZ_CHECK(closing->Value == item.getValue(200).trimmed());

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
