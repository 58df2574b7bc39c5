/*
 * Completes an order or bank query line with the session's values, picks its route and passes it
 * to the bound sender. Send checks the hook, calls Finish and logs a masked copy; Finish turns an
 * ECommandText into nullopt. The caller gets a plain yes or no, and the reason for a no is in the
 * log.
 */
#include "Source/Orders/TOrderLineFinisher.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Records/DDSLine.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "platform/CodePage.h"
#include "tolvlib/tolvLog.h"
#include "tolvlib/tolvSecretMask.h"

bool TOrderLineFinisher::NetworkMode()
{
    const int mode = Rv7ConnectionMode();
    return mode == cmIMode || mode == cmAEMode;
}

std::optional<QString> TOrderLineFinisher::Finish(const Line &in)
{
    QString line = in.text;
    TRv7BaseSessionModel *session = TRv7BaseSessionModel::GetInstance();
    try {
        if (in.kind == Kind::BankQuery) {
            DDSAddString(line, 510, session->GetPassword());
            line.prepend(QLatin1String("BANK|"));
            return line;
        }
        // A line whose last field is not closed would run that field into
        // the session tag ("400" + "191|..." reads "400191"): the session id
        // would stand as a value, unmasked in the log.
        if (!line.endsWith(QLatin1Char('|')))
            line += QLatin1Char('|');
        const QString sessionId = session->GetSessionID();
        if (!sessionId.isEmpty())
            DDSAddString(line, 191, sessionId);
        // An absent trader adds no tag 45, whereas a present but empty one is still passed on.
        if (in.trader)
            DDSAddString(line, 45, *in.trader);
        if (in.networkMode) {
            DDSAddString(line, 510, session->GetPassword());
            // With session id S1 and no trader, "6|12" is by now "6|12|191|S1|" plus the
            // password's tag; the prefix goes before all of it.
            line.prepend(QLatin1String("ORD|"));
        }
        return line;
    } catch (const ECommandText &) {
        // The value itself is not logged.
        tolvLogMsg(QStringLiteral("A session value cannot stand on an order line, not sent: ") +
                       tolvMaskSecrets(in.text),
                   tolvLogError);
        return std::nullopt;
    }
}

bool TOrderLineFinisher::Send(const Line &in, const TSend &send)
{
    // Checked before Finish, so that no password is read for a line nobody can take.
    if (!send.Assigned()) {
        tolvLogMsg(QStringLiteral("No order sender bound, %1 not sent: ").arg(in.what.toLower()) +
                       tolvMaskSecrets(in.text),
                   tolvLogError);
        return false;
    }
    // Finish has already logged why it gave nothing, so no second message follows.
    const std::optional<QString> line = Finish(in);
    if (!line)
        return false;
    // The copy for the log, masked once.
    const QString logged = tolvMaskSecrets(*line);
    if (in.kind == Kind::BankQuery)
        tolvLogMsg(QStringLiteral("Bank balance query: ") + logged, tolvLogInfo);
    const bool network = in.kind == Kind::BankQuery || in.networkMode;
    const Route &route = network ? in.network : in.db;
    // The hook can still answer nullopt, and value_or counts that as not sent.
    const bool written =
        send.Call(platform::FromUnicode(*line), route.key, route.isAccountKey, network ? 3 : 1).value_or(false);
    if (!written)
        tolvLogMsg(in.what + QStringLiteral(" not sent: ") + logged, tolvLogError);
    return written;
}
