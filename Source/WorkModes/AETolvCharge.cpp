/*
 * Fills commission and fee records from server replies. A load call first runs the base class's
 * loading, then sends a query; the reply comes back through the handlers registered in the
 * constructor, which find the record, store the numbers and notify listeners. Without a server
 * link no query is sent.
 */
#include "Source/WorkModes/AETolvCharge.h"

#include "Source/Links/orderITS.h"
#include "platform/NumberParse.h"
#include "tolvlib/TAttrObject.h"

namespace {

// Text that does not parse counts as 0.
double NumberOf(const TAttrObject &row, int id) { return platform::ParseDouble(row.getValue(id), 0.0); }

} // namespace

AETolvCharge::AETolvCharge()
    : AETolvCharge(orderITS::GetInstance())
{
}

AETolvCharge::AETolvCharge(orderITS *its)
    : m_its(its)
{
    if (!m_its)
        return;
    m_its->OnCommission.Set(static_cast<const void *>(this),
                            [this](const TAttrObject &reply) { HandleQueryCommission(reply); });
    m_its->OnFee.Set(static_cast<const void *>(this), [this](const TAttrObject &reply) { HandleQueryFee(reply); });
}

AETolvCharge::~AETolvCharge()
{
    if (!m_its)
        return;
    // The callbacks capture this object, so they must not stay registered after it is gone.
    m_its->OnCommission.Clear(this);
    m_its->OnFee.Clear(this);
}

void AETolvCharge::loadCommissionParameter(tolvCommission &commission)
{
    tolvCharge::loadCommissionParameter(commission);
    // The server keeps rates per operator code only: without one there is
    // nothing to ask and the record keeps its zeros.
    if (commission.Market.isEmpty() || !m_its)
        return;
    m_its->QueryCommission(commission.Account, commission.Market);
}

void AETolvCharge::loadFeeParameter(tolvAcctFee &fee)
{
    tolvCharge::loadFeeParameter(fee);
    if (m_its)
        m_its->QueryFee(fee.Account);
}

void AETolvCharge::HandleQueryCommission(const TAttrObject &reply)
{
    // The key joins two reply fields with a dot: "1001" and "X" look up "1001.X".
    if (tolvCommission *commission = FindCommission(reply.getValue(10) + u'.' + reply.getValue(400))) {
        commission->CmsRate = NumberOf(reply, 200);
        commission->MinCms = NumberOf(reply, 201);
    }
    // Fired even when no record matched, so listeners still get the reply.
    FireCommissionNFee(const_cast<TAttrObject *>(&reply));
}

void AETolvCharge::HandleQueryFee(const TAttrObject &reply)
{
    if (tolvAcctFee *fee = FindFee(reply.getValue(10))) {
        fee->StampR = NumberOf(reply, 200);
        fee->LevyR = NumberOf(reply, 201);
        fee->CCASSR = NumberOf(reply, 202);
        fee->CCASSmin = NumberOf(reply, 203);
        fee->CCASSmax = NumberOf(reply, 204);
    }
    FireCommissionNFee(const_cast<TAttrObject *>(&reply));
}
