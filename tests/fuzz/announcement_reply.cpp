// Any reply line through the announcement model: no crash, and every line
// is announced as one record. The first byte picks the system code page the
// codes are read in (single-byte, Big5, GBK or GB18030).
#include "tests/fuzz/FuzzCheck.h"

#include "Source/Views/System/TAnnouncementModel.h"
#include "platform/CodePage.h"
#include "tolvlib/LineParser.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static TAnnouncementModel model([] { return 46000.5; });
    static int announced = 0;
    static const bool listening = [] {
        model.Notifier().Listen(TAnnouncementModel::AnnouncementChannel, &announced,
                                [](const TAnnouncementRecord *record) {
                                    FUZZ_CHECK(record != nullptr);
                                    ++announced;
                                });
        return true;
    }();
    (void)listening;
    static const int pages[] = {platform::CP_SINGLEBYTE, 950, 936, 54936};
    platform::SetSystemCodePage(pages[fuzz::TakeByte(data, size) % 4]);
    const QByteArray bytes = fuzz::Bytes(data, size);
    const int before = announced;
    const LineParser line(bytes, false, "|");
    model.processAnnouncement(&line);
    FUZZ_CHECK(announced == before + 1);
    return 0;
}
