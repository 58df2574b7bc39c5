// The broker file. Any text merges into the broker map; every number the
// file names then finds a broker, and a number's key is always four digits
// or more.
#include "platform/IniFile.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tickpanes/tolvBroker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QString text = QString::fromUtf8(fuzz::Bytes(data, size));
    ClearBrokerMap();
    tolvBrokerHttp loader;
    loader.processBroker(text);
    if (mode & 1)
        loader.processBroker(text);
    for (const QString &line : text.split(u'\n')) {
        const QStringList tokens = line.split(u'|');
        int n = 0;
        if (tokens.size() >= 2 && platform::ParseDelphiInt(tokens[0], n))
            FUZZ_CHECK(brokerMap().contains(BrokerKeyOf(n)));
    }
    for (const QString &key : brokerMap().keys())
        FUZZ_CHECK(key.size() >= 4);
    BrokerKeyOf(int(uint32_t(mode) * 0x01010101u));
    ClearBrokerMap();
    return 0;
}
