// Fuzz target: product and account margins of DB-Mode, read from the broker
// database by the three product masters (by symbol and account from
// "margin"/"accountMargin"; ratios and margin groups from "Margin" or
// "AccountMargin" and "AccountGroup"; the Marvo edition's "AcGrp_FIle",
// "ProdGrp_File" and "MargPara_File"), whatever the database answers.
//
// Input: one choice byte (its value modulo 3 picks the master), up to 8
// lookups "symbol|account" (for the ratio master the first one is loaded:
// its account and symbol as comma lists, both empty: everything), then the
// database's answers (FuzzDatabase.h), from the first line "=".
//
// Checks: every margin a master holds or gives is finite; a lookup gives the
// same record when repeated, and the symbol-and-account master asks the
// database about a symbol only until it has read it; the ratio master files
// each ratio under its own type, account and symbol.
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzDatabase.h"

#include "Source/Core/Accounts/TMarginRatioMaster.h"
#include "Source/WorkModes/TMarvoProductMaster.h"
#include "Source/WorkModes/TdbProductMaster.h"

#include <cmath>
#include <cstdint>

namespace {

bool Finite(const TProductRecord *r)
{
    return !r || (std::isfinite(r->Margin) && std::isfinite(r->PendingMargin) && std::isfinite(r->ShortMargin));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::StartDbMode();
    const int master = fuzz::TakeByte(data, size) % 3;
    const QByteArray input = fuzz::Bytes(data, size);
    const qsizetype split = input.startsWith('=') ? 0 : input.indexOf("\n=");
    QList<QByteArray> lines = (split < 0 ? input : input.left(split)).split('\n');
    if (lines.size() > 8)
        lines.resize(8);
    fuzz::DbScript &script = fuzz::DbScript::Instance();
    script.Load(split < 0 ? QByteArray() : input.mid(split + (split ? 1 : 0)));
    QList<std::pair<QString, QString>> lookups;
    for (const QByteArray &line : lines) {
        const QList<QByteArray> parts = line.split('|');
        lookups.append({QString::fromUtf8(parts.value(0)), QString::fromUtf8(parts.value(1))});
    }

    if (master == 0) {
        TdbProductMaster products;
        for (const auto &[symbol, account] : lookups) {
            TProductRecord *bySymbol = products.GetProductBySymbol(symbol);
            FUZZ_CHECK(Finite(bySymbol));
            const qsizetype before = script.Statements.size();
            const bool read = bySymbol && bySymbol->Loaded;
            FUZZ_CHECK(products.GetProductBySymbol(symbol) == bySymbol);
            FUZZ_CHECK(!read || script.Statements.size() == before);
            FUZZ_CHECK(Finite(products.GetProductbySymbolAcct(symbol, account)));
            FUZZ_CHECK(Finite(products.GetProductbySymbolAcct(symbol, account)));
        }
    } else if (master == 1) {
        TMarginRatioMaster ratios;
        const auto &[symbols, accounts] = lookups.value(0);
        if (symbols.isEmpty() && accounts.isEmpty())
            ratios.LoadAllData();
        else if (symbols.isEmpty())
            ratios.LoadDataBy(accounts);
        else
            ratios.LoadDataBy(accounts, symbols);
        for (int i = 0; i < ratios.MarginRatios.Count(); ++i) {
            const TProductRecord *r = ratios.MarginRatios.GetByIndex(i);
            FUZZ_CHECK(Finite(r));
            FUZZ_CHECK(ratios.MarginRatios.GetItem(r->GroupType + u'#' + r->Account + u'#' + r->Symbol) == r);
        }
        for (const auto &[symbol, account] : lookups)
            FUZZ_CHECK(Finite(ratios.GetProductbySymbolAcct(symbol, account)));
    } else {
        TMarvoProductMaster marvo;
        for (const auto &[symbol, account] : lookups)
            FUZZ_CHECK(Finite(marvo.GetProductbySymbolAcct(symbol, account)));
    }
    return 0;
}
