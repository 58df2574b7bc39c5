// Fuzz target: the order book's cells of order, exchange-order and trade
// records read from a received line, and the formatter's number texts of
// received values.
//
// The first byte picks the exchange rules (SEHK, HKFE, other), the fill
// price mode and precision and whether user and account are shown; the rest
// is the line.
//
// Checks, besides surviving any input:
// - every published property formats without throwing; user and account of
//   exchange orders and trades stay empty unless they are to be shown;
// - a price written with two decimals reads back within half a cent of the
//   value (below 1e11, where rounding applies);
// - a number text formats as the number it reads as.
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "platform/NumberParse.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

namespace {

struct World {
    QTemporaryDir dir;
    std::unique_ptr<TUserConfigMgr> config;
    std::unique_ptr<TFormatter> fmt;
};

World &TheWorld()
{
    static World w;
    return w;
}

void CheckCells(TFormatter &fmt, TPublishedRecord &record, const QStringList &names, bool hides)
{
    for (const QString &name : names) {
        const QString text = fmt.OrderFormat(&record, name);
        if (hides && (name == QLatin1String("RUSER") || name == QLatin1String("RACCOUNT")))
            FUZZ_CHECK(text.isEmpty());
    }
}

void CheckTwoDecimals(TFormatter &fmt, double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1e11)
        return;
    QString text = fmt.FloatFormat(2, false, value);
    text.remove(u',');
    double back = 0;
    FUZZ_CHECK(platform::TryParseDouble(QStringView(text), back));
    FUZZ_CHECK(std::fabs(back - value) <= 0.005 + 1e-6);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    World &w = TheWorld();
    qputenv("HOME", w.dir.filePath("home").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", w.dir.filePath("home/.config").toLocal8Bit());
    qputenv("ZORVAL_WINDOWS_DIR", w.dir.filePath("windows").toLocal8Bit());
    QDir().mkpath(w.dir.filePath("cwd"));
    QDir::setCurrent(w.dir.filePath("cwd"));
    // An empty main file, so that no download is attempted.
    QFile main(w.dir.filePath("cwd/tolv.ini"));
    main.open(QIODevice::WriteOnly);
    w.config = std::make_unique<TUserConfigMgr>(w.dir.filePath("user"));
    w.fmt = std::make_unique<TFormatter>(w.config.get());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TFormatter &fmt = *TheWorld().fmt;
    const uint8_t choice = fuzz::TakeByte(data, size);
    static const char *const exchanges[] = {"SEHK", "HKFE", "XXXX", "XXXX"};
    fmt.FillPriceMode = choice & 3;
    fmt.FillPrecision = (choice >> 2) & 7;
    fmt.ShowUserAccount = (choice & 0x20) != 0;
    const QString exch = QString::fromLatin1(exchanges[(choice >> 6) & 3]);

    QByteArray line = fuzz::Bytes(data, size);
    const qsizetype lf = line.indexOf('\n');
    if (lf >= 0)
        line.truncate(lf);

    const auto order = TtolvOrder::CreateFromCommand(line);
    order->Exch = exch;
    CheckCells(fmt, *order, TtolvOrder::Properties().names(), false);
    const auto exchOrder = TexchOrder::CreateFromCommand(line);
    exchOrder->Exch = exch;
    CheckCells(fmt, *exchOrder, TexchOrder::Properties().names(), !fmt.ShowUserAccount);
    const auto trade = TtolvTrade::CreateFromCommand(line);
    trade->Exch = exch;
    CheckCells(fmt, *trade, TtolvTrade::Properties().names(), !fmt.ShowUserAccount);

    CheckTwoDecimals(fmt, double(order->Price));
    CheckTwoDecimals(fmt, order->FillPrice);
    (void)fmt.BondPriceFormat(32, double(order->Price));
    (void)fmt.FormatVolume(order->Quantity);
    (void)fmt.RoundUpFormat(fmt.FillPrecision, true, order->FillPrice);
    (void)fmt.RoundDownFormat(fmt.FillPrecision, true, order->FillPrice);

    const QString text = QString::fromLatin1(line);
    double value = 0;
    if (platform::TryParseDouble(QStringView(text), value))
        FUZZ_CHECK(fmt.FloatFormat(text, 2) == fmt.FloatFormat(2, false, value));
    else
        FUZZ_CHECK(fmt.FloatFormat(text, 2).isEmpty());
    (void)fmt.IntegerFormat(text);
    return 0;
}
