#pragma once
// The product masters of i-Mode and AE-Mode: a product's type and margin are
// asked of the trading server the first time a symbol, or a symbol for an
// account, is looked up ("GetMarginRatio", "GetMarginBySymbolAcct"); the
// lookup answers the record at once and the reply fills it later. A record
// is asked for once, whatever the answer.
//
// The two modes differ in reading a symbol's reply: AE-Mode takes the
// product type (tag 22) and sets IsPercent from tag 200 either way; i-Mode
// leaves the product type alone and only ever raises IsPercent.
#include "Source/Core/Accounts/TProductMaster.h"

#include <QPointer>
#include <QString>

class TAttrObject;
class orderITS;

class TITSProductMaster : public TProductMaster
{
public:
    ~TITSProductMaster() override;

    TProductRecord *GetProductBySymbol(const QString &symbol) override;
    // No fall-back to the symbol's record: the pair's own, filled by its
    // reply.
    TProductRecord *GetProductbySymbolAcct(const QString &symbol, const QString &account) override;

    // A row of the reply to "GetMarginRatio": the record of its symbol
    // (tag 0), made and asked for when it is new.
    void HandleMarginQuery(const TAttrObject &row);
    // A row of the reply to "GetMarginBySymbolAcct": the record of its
    // account (tag 10) and symbol (tag 0) when that pair was asked for;
    // any other row is dropped.
    void HandleMarginBySymbolAcct(const TAttrObject &row);

protected:
    // Installs the reply handlers on the trading-server client, when there
    // is one.
    explicit TITSProductMaster(bool aeMode);

private:
    // Tag 609 as the margin when it is a number; the record is then found.
    void TakeMargin(TProductRecord &record, const TAttrObject &row);

    bool m_aeMode;
    QPointer<orderITS> m_its;
};

class TiProductMaster : public TITSProductMaster
{
public:
    TiProductMaster();
};

class TAEProductMaster : public TITSProductMaster
{
public:
    TAEProductMaster();
};
