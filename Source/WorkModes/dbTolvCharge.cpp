/*
 * Loads the commission and fee figures of an account from stored procedures into the records
 * handed in. The constructor fixes one parameter list per procedure; each loader passes its list
 * and the leading input values to Call, then picks the answers out by position through Real. Those
 * positions count the inputs too, so the order of the lists and the indexes in the loaders must
 * change together. Errors travel as exceptions up to the loader, which logs them.
 */
#include "Source/WorkModes/dbTolvCharge.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Database/TDatabaseLink.h"
#include "tolvlib/tolvLog.h"

#include <QVariant>

#include <cmath>
#include <stdexcept>

namespace {

using Param = TSqlDialect::ProcedureParameter;

// Only the first character counts, so "Yes" turns the setting on, while "1" or an empty value
// leaves it off.
bool NewOrdSetting()
{
    const QString value =
        TRv7ApplicationProfile::GetInstance()->getValue(QStringLiteral("CLIENT APP"), QStringLiteral("NewORD"));
    return value.startsWith(u'Y') || value.startsWith(u'y');
}

Param In(const char *name)
{
    return Param{QString::fromLatin1(name), QMetaType::QString, false};
}

Param Out(const char *name, QMetaType::Type type = QMetaType::Double)
{
    return Param{QString::fromLatin1(name), type, true};
}

// An answered output parameter as a real number: null is 0, anything else
// must be one, and finite (an infinite or undefined rate would make every
// charge of the account one too).
double Real(const QVariantList &values, qsizetype index, const QList<Param> &parameters)
{
    const QVariant &v = values.at(index);
    if (v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    // The finite check is needed beside ok because Qt converts the texts "inf" and "nan"
    // successfully.
    if (!ok || !std::isfinite(d))
        throw std::runtime_error(QStringLiteral("'%1' is not a valid floating point value for %2")
                                     .arg(v.toString(), parameters.at(index).Name)
                                     .toStdString());
    return d;
}

} // namespace

dbTolvCharge::dbTolvCharge()
    : dbTolvCharge(NewOrdSetting())
{
}

dbTolvCharge::dbTolvCharge(bool newOrd)
{
    m_commission = {In("@account"), In("@operatorflag"), Out("@CmsRate"), Out("@MinCms")};
    m_fee = {In("@account"), Out("@StampR"), Out("@LevyR"), Out("@CCASSR"), Out("@CCASSmin"), Out("@CCASSmax")};
    // The extra parameters go at the end, so the indexes the loaders read stay valid: the lists
    // grow from 4 to 7 and from 6 to 12 entries, yet @CmsRate stays at 2 and @StampR at 1.
    if (newOrd) {
        m_commission << Out("@MaxComm") << Out("@FlatAmt") << Out("@FeeFlag", QMetaType::QString);
        m_fee << Out("@MaxComm") << Out("@TradingFeeR") << Out("@TaxR") << Out("@InvLevyR") << Out("@FlatAmt")
              << Out("@FeeFlag", QMetaType::QString);
    }
}

QVariantList dbTolvCharge::Call(const QString &procedure, const QList<Param> &parameters, const QVariantList &inputs)
{
    const QSqlDatabase db = TDatabaseLink::Database(DatabaseAlias);
    if (!db.isValid() || !db.isOpen())
        throw std::runtime_error(("No connection to " + DatabaseAlias).toStdString());
    // Starts with the inputs alone; the loaders read past them, so the call has to bring the
    // outputs back in list order.
    QVariantList values = inputs;
    QString error;
    if (!TSqlDialect::ForDatabase(db).CallProcedure(db, procedure, parameters, values, &error))
        throw std::runtime_error(error.toStdString());
    return values;
}

void dbTolvCharge::loadCommissionParameter(tolvCommission &commission)
{
    tolvCharge::loadCommissionParameter(commission);
    try {
        // An empty operator code goes as null: the procedure then answers
        // the account's rate for every operator.
        const QVariant flag = commission.Market.isEmpty() ? QVariant() : QVariant(commission.Market);
        const QVariantList values =
            Call(QStringLiteral("sp_getCommission"), m_commission, {commission.Account, flag});
        // Both answers are converted before either is stored: with a rate of 0.25 and a minimum of
        // "abc" the second conversion throws and CmsRate keeps its value.
        const double rate = Real(values, 2, m_commission);
        const double minimum = Real(values, 3, m_commission);
        commission.CmsRate = rate;
        commission.MinCms = minimum;
    } catch (const std::exception &e) {
        // The text is decoded as UTF-8 because toStdString encoded it that way when the error was
        // thrown.
        tolvLogMsg(QStringLiteral("Cannot get Commission: ") + QString::fromUtf8(e.what()) + QStringLiteral(" for ") +
                       commission.Account,
                   tolvLogError);
    }
}

void dbTolvCharge::loadFeeParameter(tolvAcctFee &fee)
{
    tolvCharge::loadFeeParameter(fee);
    try {
        const QVariantList values = Call(QStringLiteral("sp_getFee"), m_fee, {fee.Account});
        // With a single input the outputs start at 1; all five are converted first, so the record
        // never mixes new and old fees.
        const double stamp = Real(values, 1, m_fee);
        const double levy = Real(values, 2, m_fee);
        const double ccass = Real(values, 3, m_fee);
        const double ccassMin = Real(values, 4, m_fee);
        const double ccassMax = Real(values, 5, m_fee);
        fee.StampR = stamp;
        fee.LevyR = levy;
        fee.CCASSR = ccass;
        fee.CCASSmin = ccassMin;
        fee.CCASSmax = ccassMax;
    } catch (const std::exception &e) {
        tolvLogMsg(QStringLiteral("Cannot get Account fee: ") + QString::fromUtf8(e.what()) + QStringLiteral(" for ") +
                       fee.Account,
                   tolvLogError);
    }
}
