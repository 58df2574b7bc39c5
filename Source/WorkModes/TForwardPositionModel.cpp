/*
 * Keeps one table per account, entered empty on the first request for it; a reload drops the
 * tables and fires the model's event.
 */
#include "Source/WorkModes/TForwardPositionModel.h"

#include <memory>

TForwardPositionModel *TForwardPositionModel::GetInstance()
{
    static TForwardPositionModel model;
    return &model;
}

void TForwardPositionModel::LoadDataByAccount(const QString &account)
{
    if (!m_byAccount.Contains(account))
        m_byAccount.Add(account, std::make_unique<TForwardPositionTable>());
}

void TForwardPositionModel::Reload()
{
    m_byAccount.Clear();
    FireEvent(this);
}
