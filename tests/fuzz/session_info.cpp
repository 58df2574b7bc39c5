// Replies of the session manager to a session object (one per input line):
// never a crash; a verified session lists its entitlements without gaps and
// is entitled to each of them.
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/tolvSessionInfo.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    const fuzz::DeferredDeletes drain;
    const QByteArray text = fuzz::Bytes(data, size);
    tolvSessionInfo session(QStringLiteral("DEMO"), QStringLiteral("secret"), QStringLiteral("127.0.0.1"), 1,
                            QString());
    int updates = 0;
    session.OnUpdate = [&](tolvSessionInfo &) { ++updates; };
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        // An error code that is no number is a conversion error, which the
        // link's dispatch logs.
        try {
            session.processResponse(session.OwnLink(), text.mid(start, end - start));
        } catch (const std::exception &) {
        }
        start = end + 1;
    }
    FUZZ_CHECK(session.Verified >= -1 && session.Verified <= 1);
    for (const QString &name : session.Entitlements) {
        FUZZ_CHECK(!name.isEmpty());
        if (session.Verified == 1)
            FUZZ_CHECK(session.entitled(name));
    }
    session.verifyString();
    return 0;
}
