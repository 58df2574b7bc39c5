// The lot-size and price template as the preferences' editor reads it (the
// stored setting, one line of any text). The editor shows each product group
// and type once; what it would store reads back in the editor to the same
// entries and the same text, and the order checks read that text to the
// same groups and limits the editor shows.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Orders/TLotSizeTemplate.h"
#include "Source/Views/System/TRv7LotSizePriceWarningFr.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzConfig.h"
#include "Source/Core/Text/TKeyStringList.h"
#include "tolvlib/tolvLog.h"

#include <QApplication>

namespace {

const QString kPreference = QStringLiteral("Preference");
const QString kKey = QStringLiteral("LotSizePrice_Warning");

void Quiet(const QString &, tolvLogLevel) {}

void Setup()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    fuzz::EnsureApp<QApplication>();
    fuzz::UseConfiguration("[CLIENT APP]\nexchangeList=HKFE,SGX\n", false);
    tolvLogSetSink(&Quiet);
}

// The stored template in memory only: the file is not the input.
void Store(const QString &text)
{
    TUserConfigMgr::GetInstance()->GetSections(kPreference)->SetValues(kKey, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Setup();
    // A setting is one line.
    QString text = QString::fromUtf8(fuzz::Bytes(data, size));
    text = text.left(text.indexOf(u'\n')).left(text.indexOf(u'\r'));
    Store(text);
    QString written;
    std::vector<TMonitorItem> shown;
    {
        TRv7LotSizePriceWarningFr editor;
        written = editor.GetTemplateString();
        for (int i = 0; i < editor.MonitorList().Count(); ++i)
            shown.push_back(*editor.MonitorList().GetByIndex(i));
    }
    Store(written);
    {
        TRv7LotSizePriceWarningFr again;
        FUZZ_CHECK(again.GetTemplateString() == written);
        FUZZ_CHECK(size_t(again.MonitorList().Count()) == shown.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            const TMonitorItem *item = again.MonitorList().GetByIndex(int(i));
            FUZZ_CHECK(item->ProductGroup == shown[i].ProductGroup);
            FUZZ_CHECK(item->ProductType == shown[i].ProductType);
            FUZZ_CHECK(item->DevRate == shown[i].DevRate);
            FUZZ_CHECK(item->Absolute == shown[i].Absolute);
            FUZZ_CHECK(item->MaxLots == shown[i].MaxLots);
        }
    }
    TLotSizeTemplate checks;
    checks.Parse(written);
    FUZZ_CHECK(checks.Entries().size() == shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        FUZZ_CHECK(checks.Entries()[i].seriesKey == shown[i].ProductGroup);
        FUZZ_CHECK(checks.Entries()[i].rate == shown[i].DevRate);
        FUZZ_CHECK(checks.Entries()[i].deviation == shown[i].Absolute);
        FUZZ_CHECK(checks.Entries()[i].maxQty == shown[i].MaxLots);
    }
    Store(QString());
    return 0;
}
