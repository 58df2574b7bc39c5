// The user's alert file. Any bytes load (a line that cannot be read is
// skipped and reported); the alerts loaded write a file that reads back
// completely, as the same alerts, and writes the same bytes again.
// First byte: the system code page (single-byte, 950 or 936).
#include "Source/WorkModes/TPriceAlertFile.h"
#include "platform/CodePage.h"
#include "tests/fuzz/FuzzCheck.h"

#include <vector>

namespace {

std::vector<const TPriceAlertObj *> Numbered(const TPriceAlertFileContent &content)
{
    std::vector<const TPriceAlertObj *> out;
    int id = 0;
    for (const auto &a : content.alerts) {
        a->Id = QString::number(++id);
        out.push_back(a.get());
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    static const int pages[] = {platform::CP_SINGLEBYTE, 950, 936};
    platform::SetSystemCodePage(pages[fuzz::TakeByte(data, size) % 3]);
    const TPriceAlertFileContent content = ReadPriceAlertText(fuzz::Bytes(data, size));
    FUZZ_CHECK(content.complete == content.problems.isEmpty());
    const QByteArray written = WritePriceAlertText(Numbered(content));
    const TPriceAlertFileContent again = ReadPriceAlertText(written);
    FUZZ_CHECK(again.complete);
    FUZZ_CHECK(again.alerts.size() == content.alerts.size());
    for (const auto &a : again.alerts)
        FUZZ_CHECK(!a->IsMonitor);
    FUZZ_CHECK(WritePriceAlertText(Numbered(again)) == written);
    platform::SetSystemCodePage(platform::CP_SINGLEBYTE);
    return 0;
}
