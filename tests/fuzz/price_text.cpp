// Price text and tick ladders. Any price text is formatted in every style;
// any ladder line is read, and a ladder written back as its line reads as the
// same ladder; ticking up and down stays finite and never loops.
#include "platform/NumberParse.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/tolvPriceText.h"
#include "tolvlib/tolvTickSize.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const uint8_t mode = fuzz::TakeByte(data, size);
    const int precision = int(int8_t(fuzz::TakeByte(data, size)));
    const int denominator = int(int8_t(fuzz::TakeByte(data, size))) * 3;
    const int steps = int(int8_t(fuzz::TakeByte(data, size)));
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString text = QString::fromLatin1(bytes);

    switch (mode % 3) {
    case 0:
        myFormatfloat(text, precision, mode & 0x10, mode & 0x20, mode & 0x40);
        BondFormatPrice(text, denominator, mode & 0x80);
        DisplayFormat(QStringLiteral("SYM"), text, precision, mode & 0x10, mode & 0x20, mode & 0x40, denominator);
        DeCodeChinese(bytes, (mode & 0x80) ? 950 : 936);
        Convertsymbol(text);
        break;
    case 1: {
        double price = 0;
        if (size >= sizeof price)
            std::memcpy(&price, data, sizeof price);
        BondFormatPrice(price, denominator, mode & 0x80);
        DisplayFormat(QStringLiteral("SYM"), price, precision, mode & 0x10, mode & 0x20, mode & 0x40, denominator);
        break;
    }
    case 2: {
        const qsizetype nl = bytes.indexOf('\n');
        const QByteArray line = nl < 0 ? bytes : bytes.left(nl);
        const tolvTickSize ladder(line);
        // The ladder's own line (behind a command word, as it arrives) reads
        // as the same ladder, unless a tick is below what three decimals show.
        const tolvTickSize again("image|" + ladder.DDSImageMessage().toLatin1());
        bool shown = true;
        for (const tolvTickSize::Band &b : ladder.Bands())
            shown = shown && b.Tick >= 0.0005;
        if (shown)
            FUZZ_CHECK(again.DDSImageMessage() == ladder.DDSImageMessage());
        double price = nl < 0 ? 0 : platform::ParseDouble(QByteArrayView(bytes.mid(nl + 1)), 0);
        if (!std::isfinite(price) || std::fabs(price) > 1e12)
            price = 1;
        ladder.isValid(price);
        ladder.spreadOf(price);
        ladder.roundtick(price);
        ladder.uptick(price, steps);
        ladder.downtick(price, steps);
        break;
    }
    }
    return 0;
}
