// Fuzz target: the DB-Mode position calls, read from the broker database's
// position files ("position_file", "bod_position_file") and, by symbol, the
// customer file, whatever the database answers.
//
// Input: one choice byte (bit 0: by symbol, else by account), a line with the
// symbol or account asked for, then the database's answers (FuzzDatabase.h).
//
// Checks: one statement, whose text does not depend on what was asked (the
// value is bound); the list is announced once; a failed statement or a row
// the reader cannot read leaves the list empty, else it holds one entry per
// row, each under its own account (by symbol) or symbol (by account), its
// texts trimmed and its quantities finite.
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzDatabase.h"

#include "Source/WorkModes/TDBPosCallPortfolio.h"

#include <cmath>
#include <cstdint>

namespace {

bool Finite(const TPositionCallData &d)
{
    return std::isfinite(d.CurrentLong) && std::isfinite(d.CurrentShort) && std::isfinite(d.BODLong) &&
           std::isfinite(d.BODShort);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::StartDbMode();
    const bool bySymbol = fuzz::TakeByte(data, size) & 1;
    const QByteArray input = fuzz::Bytes(data, size);
    const qsizetype end = input.indexOf('\n');
    const QString asked = QString::fromUtf8(input.left(end < 0 ? input.size() : end));
    fuzz::DbScript &script = fuzz::DbScript::Instance();
    script.Load(end < 0 ? QByteArray() : input.mid(end + 1));
    const size_t answers = script.Answers.size();
    const fuzz::DbAnswer first = answers ? script.Answers.front() : fuzz::DbAnswer();

    TDBPosCallPortfolio portfolio;
    int announced = 0;
    const TPositionCallList *list = nullptr;
    auto count = [&](const TPosCallUpdate &u) {
        if (u.List) {
            ++announced;
            list = u.List;
        }
    };
    portfolio.OnPosCallBySymUpdate.Set(&portfolio, count);
    portfolio.OnPosCallByAcctUpdate.Set(&portfolio, count);
    if (bySymbol)
        portfolio.setSymbol(asked);
    else
        portfolio.setAccount(asked);

    FUZZ_CHECK(announced == 1);
    FUZZ_CHECK(script.Statements.size() == 1);
    // Without users the symbol statement asks for one '' user.
    FUZZ_CHECK(script.Statements.front() ==
               (bySymbol ? portfolio.SymbolStatement.arg(QStringLiteral("?")) : portfolio.AccountStatement));
    const TPositionCallList &held = bySymbol ? portfolio.SymbolModeList() : portfolio.AccountModeList();
    FUZZ_CHECK(list == &held);
    FUZZ_CHECK((bySymbol ? portfolio.AccountModeList() : portfolio.SymbolModeList()).Count() == 0);
    FUZZ_CHECK(held.Count() == 0 || (!first.Fails && size_t(held.Count()) == first.Rows.size()));
    // Every column there (letter case aside): every row is read.
    bool whole = !first.Fails;
    for (const char *column : {"Account", "Symbol", "user_no", "CurrentLong", "CurrentShort", "BODLong", "BODShort"})
        whole = whole && first.Columns.contains(QLatin1String(column), Qt::CaseInsensitive);
    FUZZ_CHECK(!whole || size_t(held.Count()) == first.Rows.size());
    for (int i = 0; i < held.Count(); ++i) {
        const TPositionCallData *d = held.At(i);
        FUZZ_CHECK(d && Finite(*d));
        FUZZ_CHECK(held.KeyAt(i) == (bySymbol ? d->Account : d->Symbol));
        FUZZ_CHECK(d->Account == d->Account.trimmed() && d->Symbol == d->Symbol.trimmed() &&
                   d->User == d->User.trimmed());
        const TPositionCallData *found = bySymbol ? portfolio.getPosCallDataSymMode(held.KeyAt(i))
                                                  : portfolio.getPosCallDataAcctMode(held.KeyAt(i));
        FUZZ_CHECK(found && (bySymbol ? found->Account : found->Symbol) == held.KeyAt(i));
    }
    return 0;
}
