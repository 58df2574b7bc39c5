#pragma once
// The risk model of i-Mode and AE-Mode: a record is asked of the trading
// server the first time it is requested (state 3 until the reply sets 1),
// and pushed changes come on the trading server's item "attribute".
//
// A product's closing date needs its close-position parameter first: when
// the parameter arrives, every closing-date record of the product is asked
// for without a further call.
#include "Source/Core/Accounts/TRiskManModel.h"

#include <QPointer>

class TAttrObject;
class orderITS;

class TAERiskManModel : public TRiskManModel
{
public:
    // The replies of the installed trading-server client (none: nothing is
    // asked and records stay new).
    TAERiskManModel();
    explicit TAERiskManModel(orderITS *its);
    ~TAERiskManModel() override;

    TRiskManRecord *GetRiskmanRecord(const QString &scope, const QString &keyTag, const QString &keyValue,
                                     const QString &attrName) override;
    TRiskManRecord *GetSymbolClosingDateTime(const QString &symbol) override;
    void SubscribeAttribute() override;

    // Replies: one row each.
    void HandleQueryRiskManAttributeValue(const TAttrObject &row);
    void HandleQueryClosePosDataParam(const TAttrObject &row);
    void HandleQueryClosingDate(const TAttrObject &row);

private:
    void QueryRiskDate(TRiskManRecord &record);
    void QueryCloseDateParam(TRiskManRecord &record);
    void QueryClosingDate(const QString &product, int days, TRiskManRecord &record);
    void QueryClosingDateBySeries(const QString &product);

    QPointer<orderITS> m_its;
    bool m_subscribed = false;
};
