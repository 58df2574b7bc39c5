// Fuzz target: the DB-Mode commission and fee parameters, the output
// parameters of the broker database's procedures "sp_getCommission" and
// "sp_getFee", whatever the procedures answer.
//
// Input: one choice byte (bit 0: the newer procedures' parameters, bit 1:
// commissions by operator code), a line "account|operator code" per record
// asked for (up to 8), then the database's answers (FuzzDatabase.h: each
// opened by a line "="; an answer's first row is what the output parameters
// say).
//
// Checks: each record is asked of the database once, with a call whose text
// does not depend on the account (the values are bound); its values are
// finite, and either all the procedure's (null read as 0) or all left at 0.
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzDatabase.h"

#include "Source/Core/Records/TtolvOrder.h"
#include "Source/WorkModes/dbTolvCharge.h"
#include "platform/NumberParse.h"

#include <cmath>
#include <cstdint>

namespace {

QString Call(const char *procedure, const QList<TSqlDialect::ProcedureParameter> &parameters)
{
    return TSqlDialect(TSqlDialect::SqlServer).OutputProcedureCall(QLatin1String(procedure), parameters);
}

// What the record should hold from the answer: the output parameters at
// the positions given, each a finite number or null (0); none when one is
// not, or when the call failed.
bool Expected(const fuzz::DbAnswer &answer, std::initializer_list<int> at, std::vector<double> &values)
{
    values.assign(at.size(), 0.0);
    if (answer.Fails)
        return false;
    size_t i = 0;
    for (const int column : at) {
        const QVariant v = answer.Rows.empty() || column >= answer.Rows.front().size()
                               ? QVariant(QMetaType::fromType<QString>())
                               : answer.Rows.front().at(column);
        if (!v.isNull()) {
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (!ok || !std::isfinite(d)) {
                values.assign(at.size(), 0.0);
                return false;
            }
            values[i] = d;
        }
        ++i;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::StartDbMode();
    const uint8_t choice = fuzz::TakeByte(data, size);
    const QByteArray input = fuzz::Bytes(data, size);
    // The answers begin at the first line that opens one.
    const qsizetype split = input.startsWith('=') ? 0 : input.indexOf("\n=");
    QList<QByteArray> asked = (split < 0 ? input : input.left(split)).split('\n');
    if (asked.size() > 8)
        asked.resize(8);
    fuzz::DbScript &script = fuzz::DbScript::Instance();
    script.Load(split < 0 ? QByteArray() : input.mid(split + (split ? 1 : 0)));

    dbTolvCharge charge(choice & 1);
    charge.CommissionByMarket = choice & 2;
    const QString commissionCall = Call("sp_getCommission", charge.CommissionParameters());
    const QString feeCall = Call("sp_getFee", charge.FeeParameters());
    QStringList keys, accounts;
    size_t answer = 0;
    std::vector<double> expected;
    for (const QByteArray &line : asked) {
        const qsizetype bar = line.indexOf('|');
        TtolvOrder order;
        order.Account = QString::fromUtf8(line.left(bar < 0 ? line.size() : bar));
        order.OrderSource = bar < 0 ? QString() : QString::fromUtf8(line.mid(bar + 1));

        const qsizetype before = script.Statements.size();
        const tolvCommission *commission = charge.ordCommisionOf(order);
        const QString key = order.Account + u'.' + order.OrderSource;
        FUZZ_CHECK(commission && commission->Account == order.Account);
        FUZZ_CHECK(std::isfinite(commission->CmsRate) && std::isfinite(commission->MinCms));
        if (keys.contains(key)) {
            FUZZ_CHECK(script.Statements.size() == before);
        } else {
            keys << key;
            FUZZ_CHECK(script.Statements.size() == before + 1 && script.Statements.last() == commissionCall);
            const fuzz::DbAnswer &a = answer < script.Answers.size() ? script.Answers[answer] : fuzz::DbAnswer();
            ++answer;
            Expected(a, {2, 3}, expected);
            FUZZ_CHECK(commission->CmsRate == expected[0] && commission->MinCms == expected[1]);
        }

        const qsizetype beforeFee = script.Statements.size();
        const tolvAcctFee *fee = charge.feeof(order.Account);
        FUZZ_CHECK(fee && fee->Account == order.Account);
        if (accounts.contains(order.Account)) {
            FUZZ_CHECK(script.Statements.size() == beforeFee);
        } else {
            accounts << order.Account;
            FUZZ_CHECK(script.Statements.size() == beforeFee + 1 && script.Statements.last() == feeCall);
            const fuzz::DbAnswer &a = answer < script.Answers.size() ? script.Answers[answer] : fuzz::DbAnswer();
            ++answer;
            Expected(a, {1, 2, 3, 4, 5}, expected);
            FUZZ_CHECK(fee->StampR == expected[0] && fee->LevyR == expected[1] && fee->CCASSR == expected[2] &&
                       fee->CCASSmin == expected[3] && fee->CCASSmax == expected[4]);
        }
    }
    return 0;
}
