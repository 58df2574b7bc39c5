#pragma once
// The product master of AE-Mode in the Marvo edition: the account groups,
// product groups and margin parameters are asked of the trading server once,
// when the master is made ("LoadAcGrpFile", "LoadProdGrpFile",
// "LoadMargParaFile"), and fill the tables as the replies arrive; until then
// every margin lookup for a symbol and an account answers nil.
#include "Source/Core/Accounts/TProductMaster.h"
#include "Source/WorkModes/TMarvoMarginTables.h"

#include <QPointer>

class TAttrObject;
class orderITS;

class TAEMarvoProductMaster : public TProductMaster
{
public:
    // Installs the reply handlers and sends the three queries.
    TAEMarvoProductMaster();
    ~TAEMarvoProductMaster() override;

    // Sends the three queries.
    void LoadAllData() override;
    // The margin parameters of the first priority that matches; nullptr
    // when none does (or nothing has arrived yet).
    TProductRecord *GetProductbySymbolAcct(const QString &symbol, const QString &account) override;

    // One row of each reply; "last" closes the reply.
    void HandleAcGrpQuery(const TAttrObject &row, bool last);
    void HandleProdGrpQuery(const TAttrObject &row, bool last);
    void HandleMargParaQuery(const TAttrObject &row, bool last);

    TMarvoMarginTables Tables;

private:
    QPointer<orderITS> m_its;
};
