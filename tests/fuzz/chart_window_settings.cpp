// The chart window's settings: the settings text of a layout or of the open
// parameters, the layout bytes themselves (UTF-16, any length), and the
// session values of the deployment ("PlotvaneMarketSetting", extra
// sessions, "PlotvaneTimeOut"). Nothing reads past its input, sessions stay
// within their days, what is held back is a known type and range, and a
// layout written after any input reads back as the settings it holds.
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Views/Market/TRv7PlotvaneFrm.h"
#include "platform/CommaText.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzConfig.h"
#include "tolvPlotvane/TPlotvane.h"

#include <QApplication>

#include <memory>

namespace {

TRv7PlotvaneFrm &Window()
{
    static std::unique_ptr<TRv7PlotvaneFrm> window = [] {
        TRv7PlotvaneFrm prototype;
        return std::unique_ptr<TRv7PlotvaneFrm>(static_cast<TRv7PlotvaneFrm *>(prototype.Clone()));
    }();
    return *window;
}

void CheckSessions(const QString &text)
{
    const std::vector<TTradingSession> sessions = TRv7PlotvaneFrm::ReadMarketSessions(text);
    FUZZ_CHECK(sessions.size() <= 3);
    for (const TTradingSession &s : sessions) {
        FUZZ_CHECK(s.OpenTime >= 0 && s.OpenTime < 1);
        FUZZ_CHECK(s.CloseTime >= 0 && s.CloseTime < 1);
    }
    const QStringList parts = text.split(u'\n');
    TExtraSession extra;
    if (TRv7PlotvaneFrm::ReadExtraSession(parts.value(0), parts.value(1), extra)) {
        FUZZ_CHECK(extra.StartTime >= 0 && extra.StartTime < 1);
        FUZZ_CHECK(extra.CloseTime >= extra.StartTime && extra.CloseTime < 2);
    }
    FUZZ_CHECK(TRv7PlotvaneFrm::ReadTimeOut(text) >= 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool configured = [] {
        fuzz::UseConfiguration("[CLIENT APP]\nConnectionMode=I\n");
        return true;
    }();
    (void)configured;
    fuzz::EnsureApp<QApplication>();
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString text = QString::fromUtf8(bytes);
    CheckSessions(text);

    TRv7PlotvaneFrm &w = Window();
    if (mode & 1)
        w.SetLayoutData(bytes); // raw layout bytes, read as UTF-16
    else if (mode & 2)
        w.SetupParam({text});
    else
        w.SetChartConfigStr(text);
    FUZZ_CHECK(w.PendingChartType() >= ctWeekly && w.PendingChartType() <= ctNone);
    FUZZ_CHECK(w.PendingDateRange() >= dr5Year && w.PendingDateRange() <= drNone);
    w.setSymbol(QString());
    FUZZ_CHECK(w.PendingChartType() == ctNone && w.PendingDateRange() == drNone && w.PendingConfig().isEmpty());

    // What the window writes reads back as the chart's settings.
    const QByteArray layout = w.GetLayoutData();
    FUZZ_CHECK(layout.size() % 2 == 0);
    const QStringList values = platform::FromCommaText(GetString(layout));
    FUZZ_CHECK(platform::ValueOfName(values, u"Symbol") == w.Chart()->Symbol());
    FUZZ_CHECK(platform::ValueOfName(values, u"ChartConfig") == w.Chart()->GetChartConfig());
    const QString expanding = platform::ValueOfName(values, u"IsFormExpanding");
    FUZZ_CHECK(expanding == (w.IsExpandedCopy ? QLatin1String("1") : QLatin1String("0")));
    w.SetChartConfigStr(GetString(layout));
    FUZZ_CHECK(w.PendingSymbol() == w.Chart()->Symbol());
    w.setSymbol(QString());
    return 0;
}
