/*
 * Fills the margin tables from three trading-server replies and answers margin lookups out of
 * them. The constructor installs a handler for each reply and then sends the queries; each row
 * becomes one entry, and a lookup works with whatever has been stored so far. The client is held
 * weakly: when it is missing or already destroyed, nothing is asked and lookups go on with the
 * tables as they stand.
 */
#include "Source/WorkModes/TAEMarvoProductMaster.h"

#include "Source/Links/orderITS.h"
#include "platform/NumberParse.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/tolvLog.h"

namespace {

// The 0.0 is the fallback for a field that does not parse, so such a row still yields a record.
double NumberOf(const TAttrObject &row, int id) { return platform::ParseDouble(row.getValue(id), 0.0); }

} // namespace

TAEMarvoProductMaster::TAEMarvoProductMaster() : m_its(orderITS::GetInstance())
{
    if (m_its) {
        m_its->OnAcGrpFile.Set(this, [this](const TAttrObject &row, bool last) { HandleAcGrpQuery(row, last); });
        m_its->OnProdGrpFile.Set(this, [this](const TAttrObject &row, bool last) { HandleProdGrpQuery(row, last); });
        m_its->OnMargParaFile.Set(this, [this](const TAttrObject &row, bool last) { HandleMargParaQuery(row, last); });
    }
    // Comes after the handlers so that no reply can arrive without one. Being called from a
    // constructor, it runs this class's own version, never an override further down.
    LoadAllData();
}

TAEMarvoProductMaster::~TAEMarvoProductMaster()
{
    // The handlers capture this object, so a client that outlives it must lose them here.
    if (!m_its)
        return;
    m_its->OnAcGrpFile.Clear(this);
    m_its->OnProdGrpFile.Clear(this);
    m_its->OnMargParaFile.Clear(this);
}

void TAEMarvoProductMaster::LoadAllData()
{
    if (!m_its)
        return;
    m_its->LoadAcGrpFile();
    m_its->LoadProdGrpFile();
    m_its->LoadMargParaFile();
}

TProductRecord *TAEMarvoProductMaster::GetProductbySymbolAcct(const QString &symbol, const QString &account)
{
    return Tables.Lookup(symbol, account);
}

void TAEMarvoProductMaster::HandleAcGrpQuery(const TAttrObject &row, bool last)
{
    Tables.AddAccountGroup(row.getValue(10), row.getValue(200));
    if (last)
        tolvLogMsg(QStringLiteral("Load AcGrp_File Complete!"), tolvLogInfo);
}

void TAEMarvoProductMaster::HandleProdGrpQuery(const TAttrObject &row, bool last)
{
    Tables.AddProductGroup(row.getValue(22), row.getValue(200), row.getValue(20));
    if (last)
        tolvLogMsg(QStringLiteral("Load ProdGrp_File Complete!"), tolvLogInfo);
}

void TAEMarvoProductMaster::HandleMargParaQuery(const TAttrObject &row, bool last)
{
    const QString priority = row.getValue(200).trimmed();
    auto record = std::make_unique<TProductRecord>();
    record->PendingMargin = NumberOf(row, 203);
    record->Margin = NumberOf(row, 204);
    record->ShortMargin = NumberOf(row, 205);
    // The priority is a digit, so its letter case cannot matter.
    const QString key =
        TMarvoMarginTables::KeyOf(priority, row.getValue(10), row.getValue(201), row.getValue(22), row.getValue(202));
    Tables.AddMarginParameters(priority, key, std::move(record));
    if (last)
        tolvLogMsg(QStringLiteral("Load MargPara_File Complete!"), tolvLogInfo);
}
