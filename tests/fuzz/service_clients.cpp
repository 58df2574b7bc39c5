// Lines of the session manager and of a data server, as the ready-made
// session-manager and data clients take them (one per input line): never a
// crash; a bad error code is a refusal the dispatch logs, nothing more; an
// answered asynchronous verification is answered once.
#include "tests/fuzz/FuzzCheck.h"
#include "tolvSecureServ/tolvDDSClient.h"
#include "tolvSecureServ/tolvSSMClient.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    const fuzz::DeferredDeletes drain;
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QByteArray text = fuzz::Bytes(data, size);

    tolvSSMClient ssm(nullptr, 1, QStringLiteral("127.0.0.1"));
    int answers = 0;
    ssm.asyncVerify(QStringLiteral("DEMO"), QStringLiteral("S1"), QString(),
                    [&](bool, const QString &, const QString &, const QString &, void *) { ++answers; }, nullptr);
    tolvDDSClient dds(nullptr, QStringLiteral("P"), 1, QStringLiteral("127.0.0.1"));
    int messages = 0;
    const TDDSMsgHandler count = [&](TDDSResponseType, const TTOLVMessage &, void *) { ++messages; };
    dds.SubscribeSymbol(QStringLiteral("0005"), {ddsImageMode, ddsUpdateMode}, nullptr, count);
    dds.SubscribeList(QStringLiteral("HSI"), {ddsGroupMode}, nullptr, count);

    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArray line = text.mid(start, end - start);
        start = end + 1;
        try {
            if (mode & 1)
                dds.OnServerMessage(nullptr, line);
            else
                ssm.OnServerMessage(nullptr, line);
        } catch (const std::exception &) {
        }
    }
    FUZZ_CHECK(answers <= 1);
    return 0;
}
