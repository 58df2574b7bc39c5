/*
 * Keeps two lists of position calls, one keyed by symbol for a chosen account and one keyed by
 * account for a chosen symbol. Choosing either empties both lists and sends the matching query;
 * reply rows then add or update entries one by one, and the last row announces the list. When the
 * query cannot go out, the emptied list is announced straight away instead.
 */
#include "Source/WorkModes/TAEPosCallPortfolio.h"

#include "Source/Links/orderITS.h"
#include "tolvlib/TAttrObject.h"

TAEPosCallPortfolio::TAEPosCallPortfolio()
    : TAEPosCallPortfolio(orderITS::GetInstance())
{
}

TAEPosCallPortfolio::TAEPosCallPortfolio(orderITS *its)
    : m_its(its)
{
    if (!m_its)
        return;
    // The owner pointer is the key under which the destructor clears the handlers again, so both
    // places must use the same one.
    const void *owner = this;
    m_its->OnPosCallBySymbol.Set(owner,
                                 [this](const TAttrObject &row, bool last) { HandleQueryPosCallBySymbol(row, last); });
    m_its->OnPosCallByAccount.Set(owner,
                                  [this](const TAttrObject &row, bool last) { HandleQueryPosCallByAccount(row, last); });
}

TAEPosCallPortfolio::~TAEPosCallPortfolio()
{
    if (!m_its)
        return;
    m_its->OnPosCallBySymbol.Clear(this);
    m_its->OnPosCallByAccount.Clear(this);
}

void TAEPosCallPortfolio::setAccount(const QString &account)
{
    TPosCallPortfolio::setAccount(account);
    m_symList.Clear();
    m_acctList.Clear();
    // A query that cannot go out (no client, an account that would break
    // the line) has no reply: the empty list is announced at once.
    if (!m_its || !m_its->QueryPosCallByAccount(account))
        AnnounceList(m_acctList);
}

void TAEPosCallPortfolio::setSymbol(const QString &symbol)
{
    TPosCallPortfolio::setSymbol(symbol);
    m_acctList.Clear();
    const QStringList users = LoginUsers();
    m_symList.Clear();
    // The server puts the users into its own statement: the list form sends
    // only ids that cannot leave their quotes.
    if (!m_its || !m_its->QueryPosCallBySymbol(symbol, users))
        AnnounceList(m_symList);
}

void TAEPosCallPortfolio::HandleQueryPosCallByAccount(const TAttrObject &row, bool last)
{
    const QString symbol = row.getValue(0);
    // The symbol is the key, so a second row for a symbol overwrites the values of the existing
    // entry instead of adding another.
    TPositionCallData *data = m_acctList.getPosCallItemByKey(symbol);
    if (!data) {
        data = m_acctList.Add(symbol, NewAcctModeData());
        data->setSymbol(symbol);
    }
    data->Account = row.getValue(10);
    data->User = row.getValue(13);
    data->SetQuantities(row.getValue(200), row.getValue(201), row.getValue(202), row.getValue(203));
    if (last)
        AnnounceList(m_acctList);
}

void TAEPosCallPortfolio::HandleQueryPosCallBySymbol(const TAttrObject &row, bool last)
{
    const QString account = row.getValue(10);
    // The mirror of the by-account reply, keyed by account: rows for accounts A, B and A leave two
    // entries, with A holding the values of the third row.
    TPositionCallData *data = m_symList.getPosCallItemByKey(account);
    if (!data) {
        data = m_symList.Add(account, NewSymModeData());
        data->Account = account;
    }
    data->setSymbol(row.getValue(0));
    data->User = row.getValue(13);
    data->SetQuantities(row.getValue(200), row.getValue(201), row.getValue(202), row.getValue(203));
    if (last)
        AnnounceList(m_symList);
}
