// Fuzz target: order, sub-order and trade records filled from the values of
// a feed item that applied a received line, against the same records read
// from the item's rendered text.
//
// Checks, besides surviving any input: on a single-byte system the two
// records hold the same fields (their images agree, or both refuse to be
// written), and the same values are logged as not taken. On any system, an
// item the feed handlers render in bytes gives their log line and, read
// from that rendering, the record of the values.
#include "Source/Core/Records/DDSItemValues.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "platform/CodePage.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/TAttrObject.h"
#include "tolvlib/tolvLog.h"

#include <QStringList>

#include <optional>
#include <type_traits>

namespace {

QStringList g_logged;
void Sink(const QString &line, tolvLogLevel)
{
    g_logged << line;
}

std::optional<QString> Image(const TexchOrder &order)
{
    try {
        return order.DDSImageMessage();
    } catch (const ECommandText &) {
        return std::nullopt;
    }
}

template <class Record>
void Same(const Record &a, const Record &b)
{
    if constexpr (std::is_base_of_v<TexchOrder, Record>) {
        FUZZ_CHECK(Image(a) == Image(b));
        FUZZ_CHECK(a.OptionList == b.OptionList);
    } else {
        FUZZ_CHECK(a.TradeNo == b.TradeNo);
        FUZZ_CHECK(a.Symbol == b.Symbol);
        FUZZ_CHECK(a.FillQty == b.FillQty);
        FUZZ_CHECK(a.FillPrice == b.FillPrice || a.FillPrice != a.FillPrice);
        FUZZ_CHECK(a.Remark == b.Remark);
    }
}

template <class Record>
void Compare(const TAttrObject &item, bool singleByte)
{
    g_logged.clear();
    const auto fromText = Record::CreateFromCommand(item.getAttrValueList());
    const QStringList textLogged = g_logged;
    g_logged.clear();
    const auto fromValues = DDSCreateFromValues<Record>(item);
    const QStringList valuesLogged = g_logged;
    static TDDSItemText rendered;
    if (rendered.Render(QLatin1StringView("DDS>|"), item)) {
        FUZZ_CHECK(QString(rendered.Line()) == "DDS>|" + item.getAttrValueList());
        g_logged.clear();
        const auto fromRendered = rendered.Create<Record>();
        FUZZ_CHECK(g_logged == valuesLogged);
        Same(*fromRendered, *fromValues);
    }
    if (!singleByte)
        return;
    FUZZ_CHECK(valuesLogged == textLogged);
    Same(*fromValues, *fromText);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool init = [] {
        tolvLogSetSink(&Sink);
        return true;
    }();
    (void)init;
    // The lowest bit of the first byte picks a single-byte or a Big5 system.
    const bool singleByte = !(size > 0 && (data[0] & 1));
    platform::SetSystemCodePage(singleByte ? 0 : 950);
    QByteArray input = fuzz::Bytes(data, size);
    const qsizetype lf = input.indexOf('\n');
    if (lf >= 0)
        input.truncate(lf);
    TAttrObject item;
    item.SetKey(QStringLiteral("1"));
    try {
        item.processCommand(input);
    } catch (const EInvalidAttrId &) {
        // The values stored before the bad id stay: they are still read.
    }
    Compare<TtolvOrder>(item, singleByte);
    Compare<TexchOrder>(item, singleByte);
    Compare<TtolvTrade>(item, singleByte);
    return 0;
}
