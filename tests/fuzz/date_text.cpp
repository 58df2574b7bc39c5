// Date and time text: any pattern applied to any date (null dates too), and
// any text read as date, time or both. A date written in the short format
// reads back as the same date.
#include "platform/DateTimeFormat.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace platform;
    const uint8_t mode = fuzz::TakeByte(data, size);
    double serial = 0;
    if (size >= sizeof serial) {
        std::memcpy(&serial, data, sizeof serial);
        data += sizeof serial;
        size -= sizeof serial;
    }
    const QString text = QString::fromUtf8(fuzz::Bytes(data, size));
    FormatSettings fs = DefaultFormatSettings();
    if (mode & 0x80) {
        fs.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
        fs.DateSeparator = u'-';
    }

    switch (mode % 5) {
    case 0: {
        const QDateTime when = (mode & 0x40) ? QDateTime() : DoubleToDateTime(serial);
        FormatDateTime(text, when, fs);
        FormatDateTime(text, when.date(), fs);
        break;
    }
    case 1: {
        QDate date;
        QTime time;
        QDateTime both;
        TryStrToDate(text, date, fs);
        TryStrToTime(text, time, fs);
        TryStrToDateTime(text, both, fs);
        break;
    }
    case 2: {
        if (mode & 0x40) {
            // A null date in any short format, month names included.
            FormatSettings own = fs;
            own.ShortDateFormat = text;
            DateToStr(QDate(), own);
        }
        const QDate date = DoubleToDateTime(serial).date();
        if (date.isValid() && date.year() >= 1 && date.year() <= 9999) {
            const QString written = DateToStr(date, fs);
            QDate back;
            FUZZ_CHECK(TryStrToDate(written, back, fs));
            FUZZ_CHECK(back == date);
        }
        break;
    }
    case 3: {
        const QDateTime when = DoubleToDateTime(serial);
        DateTimeToStr(when, fs);
        TimeToStr(when.time(), fs);
        if (when.isValid())
            DateTimeToDouble(when);
        break;
    }
    case 4: {
        int parts[4] = {};
        std::memcpy(parts, &serial, sizeof serial);
        QDate d;
        QTime t;
        TryEncodeDate(parts[0], parts[1] & 0xff, (parts[1] >> 8) & 0xff, d);
        TryEncodeTime(parts[0] & 0xff, (parts[0] >> 8) & 0xff, parts[1] & 0xff, (parts[1] >> 8) & 0xffff, t);
        ExpandTwoDigitYear(parts[0] % 1000, fs, 2026);
        break;
    }
    }
    return 0;
}
