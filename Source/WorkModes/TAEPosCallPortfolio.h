#pragma once
// Position calls of AE-Mode: asked of the trading server ("LoadPosCallBy
// Account" by account, "LoadPosCallBySymbol" by product over the users the
// login may see); each reply row is found or made in the list it names, so
// rows that arrive after a switch of mode still land where they belong. The
// last row of a reply announces the list.
#include "Source/WorkModes/TPosCallPortfolio.h"

#include <QPointer>

class TAttrObject;
class orderITS;

class TAEPosCallPortfolio : public TPosCallPortfolio
{
public:
    // The replies of the installed trading-server client (none: nothing is
    // asked).
    TAEPosCallPortfolio();
    explicit TAEPosCallPortfolio(orderITS *its);
    ~TAEPosCallPortfolio() override;

    void setAccount(const QString &account) override;
    void setSymbol(const QString &symbol) override;

    void HandleQueryPosCallByAccount(const TAttrObject &row, bool last);
    void HandleQueryPosCallBySymbol(const TAttrObject &row, bool last);

private:
    QPointer<orderITS> m_its;
};
