// Any bytes loaded as a broadcast message file: no crash, and never more
// than the 140 counted characters the sender allows. The first byte picks
// the system code page the file is read in.
#include "tests/fuzz/FuzzCheck.h"

#include "Source/Views/System/TRv7BroadcastFrm.h"
#include "platform/CodePage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const int pages[] = {platform::CP_SINGLEBYTE, 950, 936, 54936};
    platform::SetSystemCodePage(pages[fuzz::TakeByte(data, size) % 4]);
    const QString text = TRv7BroadcastFrm::TextFromFile(fuzz::Bytes(data, size));
    FUZZ_CHECK(TRv7BroadcastFrm::CountedLength(text) <= TRv7BroadcastFrm::MaxLength);
    FUZZ_CHECK(TRv7BroadcastFrm::CutToLimit(text).size() <= text.size());
    return 0;
}
