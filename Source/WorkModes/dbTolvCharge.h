#pragma once
// Commission and fee parameters of DB-Mode: two stored procedures of the
// broker database ("sp_getCommission", "sp_getFee") called on the calling
// thread when a record is first asked for; the record is complete when the
// request returns. The procedures answer through input/output parameters.
//
// With "CLIENT APP" "NewORD" set (Y or y) the calls carry the parameters of
// the newer procedures as well; their answers are not read.
//
// A failed call is logged and leaves the record as it was (all zero); the
// caller never sees an error.
#include "Source/Core/Database/TSqlDialect.h"
#include "Source/Core/Prices/tolvCharge.h"

#include <QList>
#include <QString>

class dbTolvCharge : public tolvCharge
{
public:
    // NewORD from the application profile.
    dbTolvCharge();
    explicit dbTolvCharge(bool newOrd);

    // The database alias of the broker database.
    QString DatabaseAlias = QStringLiteral("tolvdata");

    const QList<TSqlDialect::ProcedureParameter> &CommissionParameters() const { return m_commission; }
    const QList<TSqlDialect::ProcedureParameter> &FeeParameters() const { return m_fee; }

protected:
    void loadCommissionParameter(tolvCommission &commission) override;
    void loadFeeParameter(tolvAcctFee &fee) override;

private:
    // Calls the procedure with the leading inputs; the answered values, or
    // an error text thrown as std::runtime_error.
    QVariantList Call(const QString &procedure, const QList<TSqlDialect::ProcedureParameter> &parameters,
                      const QVariantList &inputs);

    QList<TSqlDialect::ProcedureParameter> m_commission;
    QList<TSqlDialect::ProcedureParameter> m_fee;
};
