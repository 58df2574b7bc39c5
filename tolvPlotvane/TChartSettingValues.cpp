/*
 * Carries the values of the settings page into the chart loader. ReloadChartConfig sets the
 * colours first, then the trading sessions, the main panel and the function panels;
 * ApplyPageSessions supplies the sessions when the product has none of its own. The loader's panel
 * settings are replaced on each run, so nothing from an earlier page stays behind.
 */
#include "tolvPlotvane/TChartSettingValues.h"

#include <cmath>

// A symbol with a comma is dropped whole: "A,B" with 20 gives ",20", which keeps the length as the
// second item.
QString CorrelationParam(const QString &symbol, int length)
{
    // One arg call: a "%2" in the symbol stays text. A "," would make the
    // symbol two items of the comma text the loader reads back.
    return QStringLiteral("%1,%2").arg(symbol.contains(u',') ? QString() : symbol, QString::number(length));
}

void ApplyPageSessions(TChartLoader &loader, const TChartSettingValues &page)
{
    loader.ClearTradingSession();
    // Checked sessions are packed without gaps: with only the first and third boxes checked, they
    // take indexes 0 and 1.
    int next = 0;
    for (size_t i = 0; i < page.ckbSession.size(); ++i) {
        if (!page.ckbSession[i])
            continue;
        // Times of day only.
        const double open = page.dtpOpen[i] - std::floor(page.dtpOpen[i]);
        const double close = page.dtpClose[i] - std::floor(page.dtpClose[i]);
        loader.SetTradingSession(next++, TTradingSession{true, open, close});
        loader.AddTradingSession(open, close);
    }
}

void ReloadChartConfig(TChartLoader &loader, const TChartSettingValues &page, TChartType chartType,
                       const std::function<bool()> &productSessions)
{
    loader.BackgroundColor = page.cbnBackground;
    loader.BorderColor = page.cbnBorder;
    loader.FontColor = page.cbnFont;
    loader.TickLineColor = page.cbnTickLine;
    loader.DrawLineColor = page.cbnDrawLine;

    loader.ClearTradingSession();
    // The callback runs after the clearing, so sessions it sets survive when it returns true. On
    // false, or with no callback, the page's sessions are used.
    if (!productSessions || !productSessions())
        ApplyPageSessions(loader, page);

    TMainPanelConfig main;
    // The number is checked before the cast, so a value outside the enum's range becomes a candle
    // chart.
    main.HLCStyle = page.cbHLCStyle >= smCloseLine && page.cbHLCStyle <= smCandle ? THLCStyle(page.cbHLCStyle)
                                                                                  : smCandle;
    main.Colors = {page.cbnCloseLine, page.cbnPositiveCandle, page.cbnNegativeCandle};
    main.CandleStyle = page.ckbCandleStyle;
    main.FillNegative = page.rbNegative;
    // A tick chart overrides the page's choice of main panel.
    if (chartType == ctTickbyTick)
        main.MainType = mtTickByTick;
    else if (page.MainPanelRadio >= mtNone && page.MainPanelRadio <= mtCompare)
        main.MainType = TMainPanelType(page.MainPanelRadio);
    else
        main.MainType = mtNone;
    // Only the chosen indicator is filled in; the others keep the defaults of a new
    // TMainPanelConfig. The single-colour indicators share the first function colour with the
    // first moving average.
    switch (main.MainType) {
    case mtMovingAverage:
        for (size_t i = 0; i < main.MovingAverages.size(); ++i) {
            // A length of 0 or less switches that average off.
            main.MovingAverages[i].Enabled = page.edtMALen[i] > 0;
            main.MovingAverages[i].Len = page.edtMALen[i];
            main.MovingAverages[i].Color = page.cbnFunction[i];
        }
        break;
    case mtBollingersBand:
        main.Bollinger.Enabled = true;
        main.Bollinger.Len = page.edtBollingerLen;
        main.Bollinger.StdDev = page.edtBollingerSD;
        main.Bollinger.Color = page.cbnFunction[0];
        break;
    case mtParabolicSAR:
        main.SAR.Enabled = true;
        main.SAR.AF = page.edtSARAF;
        main.SAR.MaxAF = page.edtSARMaxAF;
        main.SAR.Color = page.cbnFunction[0];
        break;
    case mtCompare:
        main.Compare.Symbol = page.edtCompareSymbol;
        main.Compare.Color = page.cbnFunction[0];
        break;
    default:
        break;
    }
    loader.MainPanelConfig = main;

    // One record goes from panel to panel: a colour slot an indicator does
    // not set keeps what the indicator before it left there.
    TFunctionPanelConfig record;
    int slot = 0;
    const auto take = [&](bool checked, TFuncPanelType type, const QString &param,
                          std::initializer_list<platform::TColor> colors) {
        // An unchecked indicator uses up no panel. Once the panels are full, further ones are
        // dropped, so the order of the calls below decides which are shown.
        if (!checked || slot >= TChartLoader::FunctionPanelCount)
            return;
        record.PanelType = type;
        record.Param = param;
        auto c = colors.begin();
        // The list may be shorter than three: STC after DMI sets two colours and keeps DMI's
        // 0x0000FF as Color3. Param is replaced on each call, so it does not carry over.
        if (c != colors.end())
            record.Color1 = *c++;
        if (c != colors.end())
            record.Color2 = *c++;
        if (c != colors.end())
            record.Color3 = *c++;
        loader.SetFunctionPanelConfig(slot++, record);
    };
    const auto n = [](int v) { return QString::number(v); };
    take(page.ckbRSI, ftRelativeStrengthIndex, n(page.edtRSILen), {page.cbnRSI});
    take(page.ckbMTM, ftMomentum, n(page.edtMTMLen), {page.cbnMTM});
    take(page.ckbDMI, ftDMI, n(page.edtDMILen), {page.cbnDMI, 0x00FF00, 0x0000FF});
    take(page.ckbVOL, ftHistoricalVolatility, n(page.edtVOLLen), {page.cbnVOL});
    take(page.ckbCOR, ftHistoricalCorrelation, CorrelationParam(page.edtCORSymbol, page.edtCORLen), {page.cbnCOR});
    // The order of the numbers matters, as Param holds them without names: lengths of 9 and 3 give
    // "9,3".
    take(page.ckbSTC, ftStochastic, QStringLiteral("%1,%2").arg(page.edtPKLen).arg(page.edtPDLen),
         {page.cbnPK, page.cbnPD});
    take(page.ckbMACD, ftMACD,
         QStringLiteral("%1,%2,%3").arg(page.edtMACDLen1).arg(page.edtMACDLen2).arg(page.edtMACDAvg),
         {page.cbnMACD1, page.cbnMACD2, page.cbnDIFF});
    take(page.ckbVolume, ftVolume, QString(), {page.cbnVolume});
    take(page.ckbROC, ftROC, n(page.edtROCLen), {page.cbnROC});
    take(page.ckbOBV, ftOBV, QString(), {page.cbnOBV});
    take(page.ckbWm, ftWM, n(page.edtWmLen), {page.cbnWm});
    take(page.ckbKDJ, ftKDJ, QStringLiteral("%1,%2,%3").arg(page.edtKDJLen).arg(page.edtKDJSt).arg(page.edtKDJDl),
         {page.cbnKDJK, page.cbnKDJSt, page.cbnKDJD});
    take(page.ckbDPO, ftDPO, n(page.edtDPOLen), {page.cbnDPO});
    take(page.ckbCCI, ftCCI, n(page.edtCCILen), {page.cbnCCI});
    take(page.ckbRI, ftRI, QStringLiteral("%1,%2").arg(page.edtRILen).arg(page.edtRIAvg), {page.cbnRI1, page.cbnRI2});
    take(page.ckbDMS, ftDMS, n(page.edtDMSLen), {page.cbnDMS});
    // Panels left over are set to ftNone, or an indicator unchecked since the last run would stay.
    // A new config is used so that no colours or Param come along from the shared record.
    for (; slot < TChartLoader::FunctionPanelCount; ++slot) {
        TFunctionPanelConfig none;
        none.PanelType = ftNone;
        loader.SetFunctionPanelConfig(slot, none);
    }
}
