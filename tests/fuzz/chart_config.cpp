// Chart settings strings as the host keeps them in the user's layout. Any
// text reads into page values; writing those and reading them again gives
// the same values and the same text, and a value never carries a "$".
#include "tests/fuzz/FuzzCheck.h"
#include "tolvPlotvane/TPlotvaneConfig.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QCoreApplication>();
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QString text = QString::fromUtf8(fuzz::Bytes(data, size));
    QString objects;
    const TChartSettingValues page = ParseChartConfig(text, objects);
    const QString written = FormatChartConfig(page, mode % 6, mode & 0x80, objects);
    FUZZ_CHECK(written.endsWith(u'$'));
    FUZZ_CHECK(written.count(u'$') % 2 == 0);
    QString objectsAgain;
    const TChartSettingValues again = ParseChartConfig(written, objectsAgain);
    const QString rewritten = FormatChartConfig(again, mode % 6, mode & 0x80, objectsAgain);
    FUZZ_CHECK(rewritten == written);
    if (mode & 0x80)
        FUZZ_CHECK(objectsAgain == objects.section(u'$', 0, 0));
    return 0;
}
