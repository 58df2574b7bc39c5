// Number text: the formatting routines with any value, precision and
// pattern, and the parser with any text. A value that the general format
// writes reads back as a value that writes the same text again.
#include "platform/NumberFormat.h"
#include "platform/NumberParse.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace platform;
    const uint8_t mode = fuzz::TakeByte(data, size);
    const int precision = int(int8_t(fuzz::TakeByte(data, size)));
    const int digits = int(int8_t(fuzz::TakeByte(data, size)));
    double value = 0;
    if (size >= sizeof value) {
        std::memcpy(&value, data, sizeof value);
        data += sizeof value;
        size -= sizeof value;
    }
    const QByteArray text = fuzz::Bytes(data, size);
    FormatSettings fs = DefaultFormatSettings();
    if (mode & 0x80) {
        fs.DecimalSeparator = u',';
        fs.ThousandSeparator = u'.';
    }

    switch (mode % 6) {
    case 0: {
        const QString written = FloatToStr(value, fs);
        // Fifteen digits of a value near the largest double round beyond it.
        if (std::isfinite(value) && std::fabs(value) < 1e308 && !(mode & 0x80)) {
            double back = 0;
            FUZZ_CHECK(TryParseDouble(QStringView(written), back));
            FUZZ_CHECK(FloatToStr(back, fs) == written);
        }
        break;
    }
    case 1:
        FloatToStrF(value, FloatFormat(unsigned(mode >> 3) % 4), precision, digits, fs);
        break;
    case 2:
        FormatFloat(QString::fromUtf8(text), value, fs);
        break;
    case 3:
        FormatFixed(value, digits, fs);
        FormatNumber(value, digits, fs);
        break;
    case 4: {
        double out = 0;
        TryParseDouble(QByteArrayView(text), out);
        ParseDouble(QStringView(QString::fromUtf8(text)), 1.5);
        break;
    }
    case 5: {
        qint64 n = 0;
        std::memcpy(&n, &value, sizeof n);
        FUZZ_CHECK(IntToStr(n).toLongLong() == n);
        break;
    }
    }
    return 0;
}
