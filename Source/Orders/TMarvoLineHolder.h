#pragma once
// Held change and cancel lines of the Marvo edition: while the "SEHK" main
// market does not take amendments, a queued order's finished line waits in
// the held tables (THeldOrderLines, owned) and goes out when that market
// opens.
//
// A part of the order action control, which owns it and which it borrows:
// the control's functions of the same names hand on to it, and its
// questions, checks, builders and sending are the control's. Main thread
// only.
#include "Source/Orders/THeldOrderLines.h"

#include <QString>

#include <memory>

class TMarketStatusObj;
class TOrderActionControl;

class TMarvoLineHolder
{
public:
    explicit TMarvoLineHolder(TOrderActionControl &control);
    ~TMarvoLineHolder();
    TMarvoLineHolder(const TMarvoLineHolder &) = delete;
    TMarvoLineHolder &operator=(const TMarvoLineHolder &) = delete;

    bool HandleOrderForMarvo(const QString &line, TtolvOrder *order, bool isChange);
    // A line the control built (its facts are kept with it and sent with
    // it): sent, or held by the status of the "SEHK" main market; true when
    // it was sent or held.
    bool HoldOrSend(const TOrderLine &line, TtolvOrder *order, bool isChange);
    void StorePendOrder(const QString &line, TtolvOrder *order, bool isChange);
    void AddChangeList(TtolvOrder *order, const QString &line);
    void AddCancelList(TtolvOrder *order, const QString &line);
    void RemoveChangeList(const QString &orderNo);
    void RemoveCancelList(const QString &orderNo);
    bool IsStoreOrderTime() const;
    bool isQueuOrder(const TtolvOrder *order) const;
    void OnReceiveMarketStatus(void *, const TMarketStatusObj *status);
    const THeldOrderLines &Lines() const { return *m_heldLines; }

private:
    void HoldLine(const TOrderLine &line, TtolvOrder *order, bool isChange);
    void HoldInList(const TOrderLine &line, TtolvOrder *order, bool isChange);

    TOrderActionControl &m_control;
    std::unique_ptr<THeldOrderLines> m_heldLines = std::make_unique<THeldOrderLines>();
};
