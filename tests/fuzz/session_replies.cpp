// Replies of the session server to the session model (one per input line),
// with every channel listened to: never a crash; each answer announced on a
// channel is a whole response, and the password never appears in one.
#include "Source/Links/TRv7TestingSessionModel.h"
#include "platform/MessageSeam.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    static platform::ScopedMessageResponder answer([](platform::MessageRequest &) { return int(platform::mrOk); });
    const QByteArray text = fuzz::Bytes(data, size);
    TRv7TestingSessionModel model;
    model.Password = QStringLiteral("Sekr3tPass");
    int responses = 0;
    for (const QString &channel : {QStringLiteral("Login"), QStringLiteral("Verify"), QStringLiteral("ChangePassword"),
                                  QStringLiteral("ChannelID_ChangeCashPassword")}) {
        model.RegisterChannelizeCallback(channel, &responses, [&](void *data, void *) {
            const auto *response = static_cast<const TResponceObject *>(data);
            FUZZ_CHECK(response != nullptr);
            FUZZ_CHECK(!response->Text.contains(QStringLiteral("Sekr3tPass")) || text.contains("Sekr3tPass"));
            ++responses;
        });
    }
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        model.ProcessStockMessage(text.mid(start, end - start));
        start = end + 1;
    }
    model.CheckEntitlement(QStringLiteral("TRADE"));
    return 0;
}
