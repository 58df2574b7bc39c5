/*
 * Loads the table of reasons once, on first use, and sorts its rows into pairs of Chinese and
 * English lists by message type. With connection mode 1, no open database or a failed query, the
 * lists stay empty and GetInstanace still returns an object.
 */
#include "Source/Orders/TRejectReason.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Orders/TOrderLoader.h"
#include "tolvlib/tolvLog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <memory>

TRejectReason *TRejectReason::GetInstanace()
{
    static const std::unique_ptr<TRejectReason> instance = std::make_unique<TRejectReason>();
    return instance.get();
}

TRejectReason::TRejectReason()
{
    if (Rv7ConnectionMode() == 1)
        return;
    QSqlDatabase db = orderDatabase();
    if (!db.isValid() || !db.isOpen()) {
        tolvLogMsg("Reject reasons: no open connection to \"tolvdata\"; the lists stay empty", tolvLogError);
        return;
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("Select * from Reject_Reason"))) {
        tolvLogMsg(QStringLiteral("Reject reasons: ") + query.lastError().text(), tolvLogError);
        return;
    }
    const QSqlRecord columns = query.record();
    const int type = columns.indexOf(QStringLiteral("MsgType"));
    const int chinese = columns.indexOf(QStringLiteral("C_Reason"));
    const int english = columns.indexOf(QStringLiteral("E_Reason"));
    // indexOf gives -1 for a missing column; its text is then empty instead of the load failing.
    const auto text = [&query](int at) { return at >= 0 ? query.value(at).toString() : QString(); };
    while (query.next())
        AddReason(text(type), text(chinese), text(english));
}

void TRejectReason::AddReason(const QString &msgType, const QString &chinese, const QString &english)
{
    // Each branch appends to both languages, even an empty text, so the same index in the two
    // lists names the same reason.
    const QString kind = msgType.trimmed();
    if (kind == QLatin1String("PEND_APPROVAL")) {
        PendApprovalReasonChi.append(chinese.trimmed());
        PendApprovalReasonEng.append(english.trimmed());
    } else if (kind == QLatin1String("APPROVAL")) {
        ApprovalReasonChi.append(chinese.trimmed());
        ApprovalReasonEng.append(english.trimmed());
    } else {
        RejectReasonChi.append(chinese.trimmed());
        RejectReasonEng.append(english.trimmed());
    }
}
