// Fuzz target: any command line through the order action control's sending
// step, as an edited line of the order book passes it: the read-back into
// an order record, the exchange removal and the log mask of a line the
// sender did not write.
//
// Input: one choice byte (bit 0: "sendEXCH" off, bit 1: "SendExchSpecial"
// "***" instead of empty, bit 2: AE-Mode multi-instance instead of
// i-Mode), then the line in the system code page.
//
// Checks, besides surviving any input:
// - a line the exchange removal rebuilt holds no exchange any more, unless
//   its exchange is a special one;
// - nothing logged holds the session's password or session id.
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzConfig.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Links/TRv7TestingSessionModel.h"
#include "Source/Orders/TOrderActionControl.h"
#include "platform/CodePage.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/tolvLog.h"

#include <QStringList>

#include <cstdint>
#include <memory>

namespace {

const QString kPassword = QStringLiteral("Pw9Secret");
const QString kSession = QStringLiteral("Sx7Session");

QStringList &Logged()
{
    static QStringList lines;
    return lines;
}

void Sink(const QString &line, tolvLogLevel)
{
    Logged() << line;
}

TRv7TestingSessionModel *Setup()
{
    static TRv7TestingSessionModel *session = nullptr;
    if (session)
        return session;
    fuzz::EnsureApp();
    fuzz::UseConfiguration("[CLIENT APP]\nConnectionMode=I\n");
    session = new TRv7TestingSessionModel;
    session->LoginID = "alice";
    session->SessionID = kSession;
    session->Password = kPassword;
    TRv7BaseSessionModel::SetInstance(session);
    tolvLogSetSink(&Sink);
    return session;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TRv7TestingSessionModel *session = Setup();
    if (size < 1)
        return 0;
    const uint8_t choice = data[0];
    const QString line = platform::ToUnicode(fuzz::Bytes(data + 1, size - 1));
    const bool multi = choice & 4;
    session->InstanceList = multi ? QStringLiteral("I1,I2") : QString();
    SetRv7ConnectionModeSource([multi] { return multi ? cmAEMode : cmIMode; });
    const QString special = (choice & 2) ? QStringLiteral("***") : QString();
    const QString sendExch = (choice & 1) ? QStringLiteral("N") : QStringLiteral("Y");

    // The read-back alone.
    TtolvOrder::CreateFromCommand(line);

    // The exchange removal: a rebuilt line carries no exchange unless it is
    // a special one ("MANU" for an empty setting).
    QString stripped = line;
    const std::optional<QStringList> specials =
        special.isEmpty() ? std::optional<QStringList>(QStringList{QStringLiteral("MANU")}) : std::nullopt;
    if (DeleteExch(stripped, specials)) {
        TAttrObject again;
        const qsizetype bar = stripped.indexOf(QLatin1Char('|'));
        bool readable = true;
        try {
            again.processCommand("image|ORDER_ORD|" + platform::FromUnicode(stripped.mid(bar + 1)));
        } catch (const EInvalidAttrId &) {
            readable = false;
        }
        if (readable && !again.getValue(20).isEmpty())
            FUZZ_CHECK(specials && specials->contains(again.getValue(20)));
    }

    // The whole sending step with a sender that writes nothing: the line is
    // logged, masked.
    Logged().clear();
    TOrderActionControl control([&](const QString &, const QString &key) {
        if (key == QLatin1String("sendEXCH"))
            return sendExch;
        if (key == QLatin1String("SendExchSpecial"))
            return special;
        return QString();
    });
    bool called = false;
    control.OnSendMessage.Set(&called, [&](const QByteArray &, const QString &, bool, int) {
        called = true;
        return false;
    });
    FUZZ_CHECK(!control.SendCommandToORD(line, (choice & 8) != 0));
    SetRv7ConnectionModeSource({});
    // (An input that holds the texts itself proves nothing.)
    if (line.contains(kPassword) || line.contains(kSession))
        return 0;
    for (const QString &logged : Logged()) {
        FUZZ_CHECK(!logged.contains(kPassword));
        FUZZ_CHECK(!logged.contains(kSession));
    }
    return 0;
}
