#pragma once
// The risk model of DB-Mode: a record is read from the broker database the
// first time it is requested ("Riskman_File"; the close-position parameter
// and the closing date through two stored procedures), on the calling
// thread. Pushed changes come on the item "attribute" of the login
// instance's order data feed ("ORDDDS").
//
// A read leaves state 1 (a value found) or 2 (none). A statement that fails
// is logged at error level and leaves the record new, so that the next
// request asks again; the caller never sees a database error.
#include "Source/Core/Accounts/TRiskManModel.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <vector>

class TsubMgr;

class TDBRiskManModel : public TRiskManModel
{
public:
    TDBRiskManModel();
    ~TDBRiskManModel() override;

    TRiskManRecord *GetRiskmanRecord(const QString &scope, const QString &keyTag, const QString &keyValue,
                                     const QString &attrName) override;
    TRiskManRecord *GetSymbolClosingDateTime(const QString &symbol) override;
    void SubscribeAttribute() override;

    QString AttributeQuery = QStringLiteral("select * from Riskman_File where TargetSystem = :TargetSystem and "
                                            "ReceiverID = :ReceiverID and ReceiverType = :ReceiverType and "
                                            "Attribute = :Attribute");
    QString TradeDateQuery = QStringLiteral("exec sp_GetTradeDate :@Str_Exchange_Code, :@Str_Market_Code, "
                                            ":@dt_StartDate, :@Int_Day, :@dt_EndDate, :@Str_Handle");
    QString ClosePosQuery = QStringLiteral("exec sp_GetClosePosDateAttributeValue :@Symbol, :@Underlyer, "
                                           ":@TargetSystem, :@SymbolReceiverType, :@UndReceiverType, :@Attribute");
    // The database alias of the broker database.
    QString DatabaseAlias = QStringLiteral("tolvdata");

private:
    void LoadFromDB(TRiskManRecord &record);
    void LoadCloseDateParamFromDB(TRiskManRecord &record);
    void LoadClosingDateFromDB(const QString &product, int days, TRiskManRecord &record);

    // The named values bound by name (plain statements) or by the order of
    // the call's ":@" names; the rows' column, or nothing (logged) when the
    // statement fails.
    using Values = std::vector<std::pair<QString, QVariant>>;
    bool ReadColumn(const QString &statement, const Values &values, const char *column, const QString &what,
                    std::vector<QVariant> &rows);
    bool ReadCallColumn(const QString &call, const Values &values, const char *column, const QString &what,
                        std::vector<QVariant> &rows);

    QPointer<TsubMgr> m_attributeFeed;
};
