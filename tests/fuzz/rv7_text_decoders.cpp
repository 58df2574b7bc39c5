// The program's decoders of text that comes from servers: the external
// address reply, "#"-coded text, escaped wire values and option symbol codes.
#include "Source/Core/Prices/Rv7SymbolInfo.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Core/Config/TExternalIPLookup.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <cstdint>
#include <cstdlib>

// The same bytes go to each decoder in turn, and a broken property aborts so that the fuzzer
// records the input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const QString address = ExternalIPFromReply(bytes);
    if (!address.isEmpty() && QHostAddress(address).isNull())
        std::abort();

    const QString decoded = DeCodeUniCode(bytes);
    // The round trip starts from decoded text, because different raw inputs may decode alike.
    if (DeCodeUniCode(EnCodeUniCode(decoded)) != decoded)
        std::abort();

    const QString text = QString::fromUtf8(bytes);
    const QString escaped = TOLVHttpEncode(text);
    if (escaped.contains(u',') || escaped.contains(u'|'))
        std::abort();
    (void)CaptionEx(text);
    (void)IsTraderGroup(text);

    // The first byte picks a prefix length from 0 to the byte count: five bytes starting with 'A'
    // (65) give 65 % 6 = 5. Empty input has no first byte to read.
    const qsizetype cut = bytes.isEmpty() ? 0 : quint8(bytes[0]) % (bytes.size() + 1);
    int callPut = -1;
    double strike = 0;
    int month = 0, year = 0;
    SplitOptionSymbolDirectly(text.left(cut), text, callPut, strike, month, year, 2026);
    if (month < 0 || month > 12)
        std::abort();
    return 0;
}
