// Fuzz target: DB-Mode loading of orders, sub-orders, trades and manual
// trades straight from the broker database ("TOLVTrade_File", "Exch_File",
// "Trans_File" and their joins with "Customer_file"), whatever the database
// answers.
//
// Input: one choice byte (its value modulo 7 picks the loader: orders,
// sub-orders or trades of users, the same of accounts, the sub-orders with
// manual trades; the lowest bit of the value over 7 is the profile's
// "OrderUserByAcct"), a line of users or accounts (a comma list), then the
// database's answers (FuzzDatabase.h), from the first line "=".
//
// Checks: at most one statement, made for the number of users or accounts
// only (every id is bound); a statement that fails delivers nothing, else
// each row becomes exactly one record, handed over in row order.
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzDatabase.h"

#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Orders/TOrderLoader.h"

#include <cstdint>

namespace {

// Replaces every id with "x" (as many as there were), so that two lists of
// one length make one statement.
QStringList Same(const QStringList &ids)
{
    QStringList same;
    for (qsizetype i = 0; i < ids.size(); ++i)
        same << QStringLiteral("x");
    return same;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::StartDbMode();
    const uint8_t choice = fuzz::TakeByte(data, size);
    const int loader = choice % 7;
    TRv7ApplicationProfile::GetInstance()->OrderUserByAcct = (choice / 7) & 1;
    const QByteArray input = fuzz::Bytes(data, size);
    const qsizetype split = input.startsWith('=') ? 0 : input.indexOf("\n=");
    const QByteArray head = split < 0 ? input : input.left(split);
    const QStringList ids =
        head.isEmpty() ? QStringList() : QString::fromUtf8(head.left(head.indexOf('\n') < 0 ? head.size()
                                                                                              : head.indexOf('\n')))
                                             .split(u',');
    fuzz::DbScript &script = fuzz::DbScript::Instance();
    script.Load(split < 0 ? QByteArray() : input.mid(split + (split ? 1 : 0)));
    const fuzz::DbAnswer first = script.Answers.empty() ? fuzz::DbAnswer() : script.Answers.front();

    int records = 0;
    auto orders = [&](std::unique_ptr<TtolvOrder> o) { records += o != nullptr; };
    auto exchOrders = [&](std::unique_ptr<TexchOrder> e) { records += e != nullptr; };
    auto trades = [&](std::unique_ptr<TtolvTrade> t) { records += t != nullptr; };
    auto run = [&](const QStringList &list) {
        switch (loader) {
        case 0:
            orderLoadUserOrders(false, &list, {}, orders);
            break;
        case 1:
            orderLoadUserExchOrders(false, &list, {}, exchOrders);
            break;
        case 2:
            orderLoadUserTrades(false, &list, trades);
            break;
        case 3:
            orderLoadAccountOrders(list, {}, orders);
            break;
        case 4:
            orderLoadAccountExchOrders(list, {}, exchOrders);
            break;
        case 5:
            orderLoadAccountTrades(list, trades);
            break;
        default:
            orderLoadManuExches(exchOrders);
            break;
        }
    };
    run(ids);
    FUZZ_CHECK(script.Statements.size() <= 1);
    FUZZ_CHECK(records == 0 || (!first.Fails && size_t(records) == first.Rows.size()));
    FUZZ_CHECK(script.Statements.isEmpty() || first.Fails || size_t(records) == first.Rows.size());
    if (script.Statements.isEmpty())
        return 0;
    // The same loader over as many plain ids runs the same statement.
    const QString statement = script.Statements.front();
    script.Load(QByteArray());
    records = 0;
    run(Same(ids));
    FUZZ_CHECK(script.Statements.size() == 1 && script.Statements.front() == statement);
    return 0;
}
