#pragma once
// The values of the chart frame's settings page, named after its controls,
// with the page's starting values; and how they become the loader's
// configuration. The frame fills one from its controls (or from a saved
// settings string) and hands it over.
#include "tolvPlotvane/TChartLoader.h"

#include "platform/Colors.h"

#include <QString>
#include <array>
#include <functional>

struct TChartSettingValues {
    using TColor = platform::TColor;

    // "Global Setting"
    bool ckbExtendedLength = true;
    std::array<bool, 3> ckbSession{true, true, false};
    // Times of day as day fractions: 09:15, 13:30, 00:00 and 12:00, 16:15, 00:00.
    std::array<double, 3> dtpOpen{37.0 / 96, 54.0 / 96, 0};
    std::array<double, 3> dtpClose{0.5, 65.0 / 96, 0};
    TColor cbnBackground = 0;
    TColor cbnBorder = 16760960;
    TColor cbnTickLine = 2960685;
    TColor cbnFont = 16777215;
    TColor cbnDrawLine = 16777215;
    bool ckbChartPeriod = false;
    int edtChartPeriod = 1;

    // "Main Panel": the checked radio button (a TMainPanelType number up to
    // mtCompare; any other value: none checked).
    int MainPanelRadio = mtMovingAverage;
    std::array<int, 3> edtMALen{10, 20, 50};
    int edtBollingerLen = 12;
    int edtBollingerSD = 2;
    // Acceleration factor and its maximum, in hundredths.
    int edtSARAF = 2;
    int edtSARMaxAF = 20;
    QString edtCompareSymbol = QStringLiteral("HSI");
    int cbHLCStyle = smCandle;
    TColor cbnCloseLine = 65280;
    TColor cbnPositiveCandle = 16728128;
    TColor cbnNegativeCandle = 4210943;
    std::array<TColor, 3> cbnFunction{65535, 16776960, 16711935};
    bool ckbCandleStyle = false;
    bool rbNegative = true;

    // "Option Panels"
    bool ckbRSI = false, ckbMTM = false, ckbDMI = false, ckbVOL = false, ckbVolume = true, ckbSTC = false,
         ckbCOR = false, ckbMACD = false, ckbROC = false, ckbOBV = false, ckbWm = false, ckbKDJ = false,
         ckbDPO = false, ckbCCI = false, ckbRI = false, ckbDMS = false;
    int edtRSILen = 14, edtMTMLen = 20, edtVOLLen = 20, edtDMILen = 14;
    QString edtCORSymbol = QStringLiteral("HSI");
    int edtCORLen = 20, edtPKLen = 9, edtPDLen = 3, edtMACDLen1 = 12, edtMACDLen2 = 26, edtMACDAvg = 9,
        edtROCLen = 12, edtWmLen = 14, edtKDJLen = 9, edtKDJSt = 3, edtKDJDl = 3, edtDPOLen = 20, edtCCILen = 20,
        edtRILen = 10, edtRIAvg = 10, edtDMSLen = 14;
    TColor cbnRSI = 65535, cbnMTM = 14737632, cbnVOL = 16761024, cbnDMI = 16777088, cbnVolume = 255,
           cbnCOR = 65280, cbnPK = 8421631, cbnPD = 16744448, cbnMACD1 = 8454143, cbnMACD2 = 16744448,
           cbnDIFF = 255, cbnROC = 65280, cbnOBV = 16711935, cbnWm = 16711935, cbnKDJK = 16776960,
           cbnKDJSt = 65280, cbnKDJD = 16711935, cbnDPO = 65535,
           cbnCCI = platform::SystemColor(platform::COLOR_ACTIVECAPTION), cbnRI1 = 16711935,
           cbnRI2 = platform::SystemColor(platform::COLOR_ACTIVECAPTION),
           cbnDMS = platform::SystemColor(platform::COLOR_INACTIVECAPTIONTEXT);
};

// The correlation panel's parameters, "symbol,length". A symbol holding ","
// is refused (left out): the loader reads the parameters as comma text.
QString CorrelationParam(const QString &symbol, int length);

// The page's checked sessions become the loader's sessions 0, 1, 2 in
// order (times of day) and its display time ranges; the loader's sessions
// are cleared first.
void ApplyPageSessions(TChartLoader &loader, const TChartSettingValues &page);

// Writes the page into the loader: colours, sessions, the price panel and
// the first three checked indicators in their fixed order. chartType is the
// frame's chart type; productSessions, when given, applies the sessions the
// host registered for the frame's symbol and returns false when it has
// none, in which case the page's sessions apply.
void ReloadChartConfig(TChartLoader &loader, const TChartSettingValues &page, TChartType chartType,
                       const std::function<bool()> &productSessions = {});
