/*
 * Answers prefix searches from a sorted list of distinct codes. Each search first runs Sync, which
 * rebuilds when the model or its account count differs from what was remembered; between searches
 * the model's callback passes new accounts to Added. The remembered count covers accounts of every
 * type, so it can be compared with the model's table directly.
 */
#include "Source/Views/Account/TAccountCodeIndex.h"

#include "Source/Core/Accounts/TAccountModel.h"

#include <algorithm>

namespace {
const QString kAddAcct = QStringLiteral("CID_ADDACCT");
} // namespace

TAccountCodeIndex::TAccountCodeIndex(const QObject *guard)
    : m_guard(guard)
{
}

TAccountCodeIndex::~TAccountCodeIndex()
{
    Detach();
}

void TAccountCodeIndex::Detach()
{
    // A model replaced since took its registrations with it.
    if (m_model && m_model == TAccountModel::GetInstance())
        m_model->RemoveChannelizedCallback(kAddAcct, this);
    m_model = nullptr;
    m_seen = -1;
    m_codes.clear();
}

void TAccountCodeIndex::Rebuild(TAccountModel *model)
{
    Detach();
    if (!model)
        return;
    m_model = model;
    m_codes.reserve(size_t(model->Accounts.Count()));
    for (int i = 0; i < model->Accounts.Count(); ++i) {
        const TAccount *account = model->Accounts.GetByIndex(i);
        if (account->AcctType == 0)
            m_codes.push_back(account->AcctId);
    }
    // Sorting must come first: unique drops only neighbouring duplicates, and the later binary
    // searches need the order.
    std::sort(m_codes.begin(), m_codes.end());
    m_codes.erase(std::unique(m_codes.begin(), m_codes.end()), m_codes.end());
    m_seen = model->Accounts.Count();
    model->RegisterChannelizedCallback(
        kAddAcct, [this](void *data, void *) { Added(static_cast<TAccount *>(data)); }, this, m_guard);
}

void TAccountCodeIndex::Added(TAccount *account)
{
    if (!m_model)
        return;
    // Counted before the type test: if a type 1 account raises the table from 10 to 11 and this
    // stayed 10, the next search would rebuild for nothing.
    m_seen = m_model->Accounts.Count();
    if (!account || account->AcctType != 0)
        return;
    const auto at = std::lower_bound(m_codes.begin(), m_codes.end(), account->AcctId);
    if (at == m_codes.end() || *at != account->AcctId)
        m_codes.insert(at, account->AcctId);
}

void TAccountCodeIndex::Sync()
{
    TAccountModel *model = TAccountModel::GetInstance();
    if (model != m_model || (model && model->Accounts.Count() != m_seen))
        Rebuild(model);
}

QStringList TAccountCodeIndex::Matches(const QString &prefix, int limit)
{
    QStringList found;
    Sync();
    if (!m_model || prefix.isEmpty())
        return found;
    // Codes sharing a prefix lie together: in A1, A2, B1 the prefix "A" starts at A1 and stops at
    // B1.
    for (auto it = std::lower_bound(m_codes.begin(), m_codes.end(), prefix);
         it != m_codes.end() && found.size() < limit && it->startsWith(prefix); ++it) {
        const TAccount *account = m_model->GetAccountInfo(*it);
        if (account && account->AcctType == 0)
            found << *it;
    }
    return found;
}
