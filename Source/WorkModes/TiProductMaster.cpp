/*
 * Fills product records with margins from the trading server on demand. A lookup takes the record
 * from the base class, sends at most one query for it and returns it unfilled; the reply handlers
 * later find the same record and finish in TakeMargin, which announces it through OnProductUpdate.
 */
#include "Source/WorkModes/TiProductMaster.h"

#include "Source/Links/orderITS.h"
#include "platform/NumberParse.h"
#include "tolvlib/TAttrObject.h"

namespace {

int ProdTypeOf(const TAttrObject &row)
{
    int n = 0;
    // The whole text has to be a number; anything else, such as an empty tag, gives 0.
    return platform::TryStrToIntFull(row.getValue(22).toLatin1(), n) ? n : 0;
}

// Only the exact text "True" counts; "true" or an empty tag is false.
bool PercentOf(const TAttrObject &row) { return row.getValue(200) == QLatin1String("True"); }

} // namespace

TITSProductMaster::TITSProductMaster(bool aeMode) : m_aeMode(aeMode), m_its(orderITS::GetInstance())
{
    if (!m_its)
        return;
    m_its->OnQueryMarginRatio.Set(this, [this](const TAttrObject &row) { HandleMarginQuery(row); });
    m_its->OnMarginBySymbolAcct.Set(this, [this](const TAttrObject &row) { HandleMarginBySymbolAcct(row); });
}

TITSProductMaster::~TITSProductMaster()
{
    if (!m_its)
        return;
    m_its->OnQueryMarginRatio.Clear(this);
    m_its->OnMarginBySymbolAcct.Clear(this);
}

TProductRecord *TITSProductMaster::GetProductBySymbol(const QString &symbol)
{
    TProductRecord *record = TProductMaster::GetProductBySymbol(symbol);
    if (!record->Loaded && m_its) {
        // Marked before the query goes out. HandleMarginQuery looks its record up through this
        // method, so a reply must find the mark already set or it would ask again. Without a
        // client the mark stays off and a later lookup tries again.
        record->Loaded = true;
        m_its->QueryMarginRatio(symbol);
    }
    return record;
}

TProductRecord *TITSProductMaster::GetProductbySymbolAcct(const QString &symbol, const QString &account)
{
    TProductRecord *record = TProductMaster::GetProductbySymbolAcct(symbol, account);
    if (!record->Loaded && m_its) {
        record->Loaded = true;
        m_its->QueryMarginBySymbolAcct(symbol, account);
    }
    return record;
}

void TITSProductMaster::TakeMargin(TProductRecord &record, const TAttrObject &row)
{
    double margin = 0;
    // A margin that does not read leaves the old one in place, and no update is announced.
    if (!platform::TryParseDouble(row.getValue(609), margin))
        return;
    record.Margin = margin;
    record.IsPercent = true;
    record.Found = true;
    record.Valid = true;
    OnProductUpdate(&record);
}

void TITSProductMaster::HandleMarginQuery(const TAttrObject &row)
{
    TProductRecord *record = GetProductBySymbol(row.getValue(0));
    if (m_aeMode) {
        record->IsPercent = PercentOf(row);
        record->ProdType = ProdTypeOf(row);
    } else if (PercentOf(row)) {
        record->IsPercent = true;
    }
    // Comes last because it announces the record, which should carry its type by then.
    TakeMargin(*record, row);
}

void TITSProductMaster::HandleMarginBySymbolAcct(const TAttrObject &row)
{
    // The key is account, underscore, symbol, for example "A1_700". GetItem does not create a
    // record, so an unrequested pair ends at the check below.
    TProductRecord *record = AcctProducts.GetItem(row.getValue(10) + u'_' + row.getValue(0));
    if (!record)
        return;
    record->ProdType = ProdTypeOf(row);
    record->IsPercent = PercentOf(row);
    TakeMargin(*record, row);
}

TiProductMaster::TiProductMaster() : TITSProductMaster(false) {}

TAEProductMaster::TAEProductMaster() : TITSProductMaster(true) {}
