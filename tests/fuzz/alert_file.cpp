// The alerts file. Any bytes are read (damaged records skipped and
// reported); the alerts read write a file that reads back completely, as the
// same alerts.
#include "platform/CodePage.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tickpanes/TAlertStream.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    const TAlertFileContent content = ReadAlertStream(fuzz::Bytes(data, size));
    QByteArray written;
    for (const TAlert &alert : content.alerts)
        written += WriteAlertComponent(alert);
    const TAlertFileContent again = ReadAlertStream(written);
    FUZZ_CHECK(again.complete);
    FUZZ_CHECK(again.alerts.size() == content.alerts.size());
    for (size_t i = 0; i < again.alerts.size(); ++i) {
        const TAlert &a = content.alerts[i], &b = again.alerts[i];
        // Symbols are written in the system code page (a wide or UTF-8
        // symbol read from elsewhere keeps only what that page can hold).
        if (platform::ToUnicode(platform::FromUnicode(a.symbol)) == a.symbol)
            FUZZ_CHECK(a.symbol == b.symbol);
        FUZZ_CHECK((a.high == b.high) || (std::isnan(a.high) && std::isnan(b.high)));
        FUZZ_CHECK((a.low == b.low) || (std::isnan(a.low) && std::isnan(b.low)));
    }
    return 0;
}
