#pragma once
// The record of one broadcast sent to an account in accounts-only mode: who
// sent what to which account, when, under which message id, and whether an
// e-mail was asked for too. The records of one send are announced on the
// event bus's "CID_SENDBROADCASTMSG" as a TBroadcastMsgList, which lives for
// that fire only.
#include "Source/Core/Text/TOwnedElHashList.h"

#include <QString>

struct TBroadcastMsgObj {
    QString User;   // the sender's login id
    QString AcctID;
    double SendTime = 0; // day number
    QString MsgInfo; // the message's lines as comma text, trimmed
    QString MsgID;
    bool isSendEMail = false;
};

// Keyed by AcctID, in the order the accounts were typed.
using TBroadcastMsgList = TOwnedElHashList<TBroadcastMsgObj>;
