/*
 * Hands out product and margin records by symbol, or by account and symbol, making a blank one on
 * a miss so that the caller always gets a record to hold. Such a blank has Found false until
 * something fills it. The loaders do nothing here, so real values need a variant installed through
 * SetInstance.
 */
#include "Source/Core/Accounts/TProductMaster.h"

namespace {

std::unique_ptr<TProductMaster> &Installed()
{
    static std::unique_ptr<TProductMaster> master;
    return master;
}

} // namespace

TProductMaster *TProductMaster::GetInstance()
{
    // Tested on every call: after SetInstance(nullptr) the next call makes a new base master.
    if (!Installed())
        Installed() = std::make_unique<TProductMaster>();
    return Installed().get();
}

void TProductMaster::SetInstance(std::unique_ptr<TProductMaster> master) { Installed() = std::move(master); }

TProductMaster::TProductMaster() = default;
TProductMaster::~TProductMaster() = default;

void TProductMaster::LoadAllData() {}
void TProductMaster::LoadDataBy(const QString &) {}
void TProductMaster::LoadDataBy(const QString &, const QString &) {}

TProductRecord *TProductMaster::GetProductBySymbol(const QString &symbol)
{
    if (TProductRecord *held = Products.GetItem(symbol))
        return held;
    auto record = std::make_unique<TProductRecord>();
    record->Symbol = symbol;
    return Products.Add(symbol, std::move(record));
}

TAccountGroup *TProductMaster::AccountGroupOf(const QString &account) const { return AccountGroups.GetItem(account); }

TProductRecord *TProductMaster::GetProductbySymbolAcct(const QString &symbol, const QString &account)
{
    // Account "A1" and symbol "700" give the key "A1_700".
    const QString key = account + u'_' + symbol;
    if (TProductRecord *held = AcctProducts.GetItem(key))
        return held;
    auto record = std::make_unique<TProductRecord>();
    record->Symbol = symbol;
    record->Account = account;
    return AcctProducts.Add(key, std::move(record));
}
