/*
 * Holds margin records in one table per priority and finds the most specific one for a symbol and
 * an account. Loading code forms a row's key with KeyOf and stores it with AddMarginParameters;
 * Lookup builds the same keys from the group tables, so the two key layouts must change together.
 */
#include "Source/WorkModes/TMarvoMarginTables.h"

namespace {

const QString NoGroup = QStringLiteral("_");

} // namespace

QString TMarvoMarginTables::KeyOf(const QString &priority, const QString &account, const QString &accountGroup,
                                  const QString &product, const QString &productGroup)
{
    // Guards the access to character 0 and keeps a text such as "12" from being read as priority
    // 1.
    if (priority.size() != 1)
        return QString();
    // Priority "3" with account "A1" and product group "FX" gives "A1", a tab and "FX". The texts
    // are used as they come: an empty group is not turned into "_" here, so a row for ungrouped
    // accounts has to carry "_" itself.
    switch (priority.at(0).unicode()) {
    case u'1':
        return account + u'\t' + product;
    case u'2':
        return accountGroup + u'\t' + product;
    case u'3':
        return account + u'\t' + productGroup;
    case u'4':
        return accountGroup + u'\t' + productGroup;
    case u'5':
        return account;
    case u'6':
        return accountGroup;
    case u'7':
        return productGroup;
    default:
        return QString();
    }
}

void TMarvoMarginTables::AddAccountGroup(const QString &account, const QString &group)
{
    if (AccountGroups.Contains(account))
        return;
    auto item = std::make_unique<TACCGroup>();
    item->AccountGroup = group;
    AccountGroups.Add(account, std::move(item));
}

void TMarvoMarginTables::AddProductGroup(const QString &product, const QString &group, const QString &exchange)
{
    if (ProductGroups.Contains(product))
        return;
    auto item = std::make_unique<TProductGroup>();
    item->ProductGroup = group;
    item->Exchange = exchange;
    ProductGroups.Add(product, std::move(item));
}

void TMarvoMarginTables::AddMarginParameters(const QString &priority, const QString &key,
                                             std::unique_ptr<TProductRecord> record)
{
    // A priority outside "1" to "7" gets a table too, but Lookup does not visit it.
    TOwnedElHashList<TProductRecord> *table = Priorities.GetItem(priority);
    if (!table)
        table = Priorities.Add(priority, std::make_unique<TOwnedElHashList<TProductRecord>>());
    // Add keeps what a key holds already.
    table->Add(key, std::move(record));
}

TProductRecord *TMarvoMarginTables::Lookup(const QString &symbol, const QString &account) const
{
    const TACCGroup *accountGroup = AccountGroups.GetItem(account);
    const TProductGroup *productGroup = ProductGroups.GetItem(symbol);
    // For account "A1" without a group and symbol "X" in group "FX", level 2 looks for "_", tab,
    // "X", level 4 for "_", tab, "FX", and level 6 for "_" alone.
    const QString g = accountGroup ? accountGroup->AccountGroup : NoGroup;
    const QString p = productGroup ? productGroup->ProductGroup : NoGroup;
    const struct {
        const char16_t *priority;
        QString key;
    } levels[] = {
        {u"1", account + u'\t' + symbol}, {u"2", g + u'\t' + symbol}, {u"3", account + u'\t' + p},
        {u"4", g + u'\t' + p},            {u"5", account},            {u"6", g},
        {u"7", p},
    };
    // The array order is the precedence. A missing table or key just moves on to the next level;
    // the record returned stays owned by its table.
    for (const auto &level : levels)
        if (const TOwnedElHashList<TProductRecord> *table = Priorities.GetItem(QString::fromUtf16(level.priority)))
            if (TProductRecord *record = table->GetItem(level.key))
                return record;
    return nullptr;
}
