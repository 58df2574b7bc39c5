#pragma once
// The reasons the reject, pending-approval and approval windows offer, in
// Chinese and English, read once from the broker database
// ("Reject_Reason"). In i-Mode there is no broker database: the lists stay
// empty.
//
// Main thread only.
#include <QStringList>

class TRejectReasonbase
{
public:
    virtual ~TRejectReasonbase() = default;

    QStringList RejectReasonChi;
    QStringList RejectReasonEng;
    QStringList PendApprovalReasonChi;
    QStringList PendApprovalReasonEng;
    QStringList ApprovalReasonChi;
    QStringList ApprovalReasonEng;
};

class TRejectReason : public TRejectReasonbase
{
public:
    // Created and loaded on the first call; lives until the program ends.
    static TRejectReason *GetInstanace();

    // Loads from the order database unless the work mode is i-Mode.
    TRejectReason();

    // Sorts one row into its lists by its "MsgType": "PEND_APPROVAL",
    // "APPROVAL", anything else a reject reason. The reasons are trimmed.
    void AddReason(const QString &msgType, const QString &chinese, const QString &english);
};
