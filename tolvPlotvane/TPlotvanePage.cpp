// The settings page of the chart frame: global preferences and sessions, the
// main panel's overlay and price style, and one row per indicator panel.
#include "tolvPlotvane/TPlotvane.h"

#include "jyxComponent/TColorButton.h"
#include "jyxComponent/TColorCombobox.h"
#include "jyxComponent/TjyxButton.h"
#include "tolvPlotvane/TChartLoader.h"
#include "tolvPlotvane/TPlotvaneConfig.h"
#include "tolvSecureServ/TTOLVMessage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

using platform::TColor;

namespace {

QSpinBox *Spin(QWidget *parent, int value, int lo = 0, int hi = 99999)
{
    auto *s = new QSpinBox(parent);
    s->setRange(lo, hi);
    s->setValue(value);
    return s;
}

QTimeEdit *TimePicker(QWidget *parent, int h, int m)
{
    auto *t = new QTimeEdit(QTime(h, m), parent);
    t->setDisplayFormat(QStringLiteral("HH:mm"));
    return t;
}

constexpr TColor ActiveCaption = platform::SystemColor(platform::COLOR_ACTIVECAPTION);
constexpr TColor InactiveCaptionText = platform::SystemColor(platform::COLOR_INACTIVECAPTIONTEXT);

} // namespace

void TPlotvane::buildSettingsPage()
{
    auto *editLayout = new QVBoxLayout(tabEdit);
    editLayout->setContentsMargins(0, 0, 0, 0);
    pcEditChart = new QTabWidget(tabEdit);
    editLayout->addWidget(pcEditChart);

    // Global setting --------------------------------------------------------
    auto *global = new QWidget;
    auto *globalLayout = new QHBoxLayout(global);
    auto *pref = new QGroupBox(tr("Preference"), global);
    pref->setObjectName(QStringLiteral("gbGlobalPreference"));
    auto *prefGrid = new QGridLayout(pref);
    struct Pick {
        TColorBtn **button;
        const char *label;
        TColor color;
    };
    const Pick globals[] = {{&cbnBackground, QT_TR_NOOP("Background"), 0},
                            {&cbnBorder, QT_TR_NOOP("Border"), 16760960},
                            {&cbnTickLine, QT_TR_NOOP("Tick Line"), 2960685},
                            {&cbnFont, QT_TR_NOOP("Font"), 16777215},
                            {&cbnDrawLine, QT_TR_NOOP("Drawing Line"), 16777215}};
    int row = 0;
    for (const Pick &p : globals) {
        auto *label = new QLabel(tr(p.label), pref);
        label->setObjectName(QString::fromLatin1(p.label));
        prefGrid->addWidget(label, row, 0);
        *p.button = new TColorBtn(pref, p.color);
        prefGrid->addWidget(*p.button, row++, 1);
    }
    ckbExtendedLength = new QCheckBox(tr("Extended Length"), pref);
    ckbExtendedLength->setChecked(true);
    prefGrid->addWidget(ckbExtendedLength, row++, 0, 1, 2);
    ckbChartPeriod = new QCheckBox(tr("Chart Period"), pref);
    ckbChartPeriod->setEnabled(false);
    edtChartPeriod = Spin(pref, 1, 1, 1440);
    edtChartPeriod->setEnabled(false);
    prefGrid->addWidget(ckbChartPeriod, row, 0);
    prefGrid->addWidget(edtChartPeriod, row++, 1);
    connect(ckbExtendedLength, &QCheckBox::clicked, this, [this] { ckbExtendedLengthClick(); });
    connect(ckbChartPeriod, &QCheckBox::clicked, this, [this] { ckbChartPeriodClick(); });
    connect(edtChartPeriod, &QSpinBox::editingFinished, this, [this] { edtChartPeriodExit(); });
    globalLayout->addWidget(pref);

    auto *market = new QGroupBox(tr("Market Setting"), global);
    auto *marketGrid = new QGridLayout(market);
    auto *sessionTitle = new QLabel(tr("Trading Session"), market);
    marketGrid->addWidget(sessionTitle, 0, 0, 1, 5);
    marketGrid->addWidget(new QLabel(tr("Open"), market), 1, 1);
    marketGrid->addWidget(new QLabel(tr("Close"), market), 1, 2);
    const int opens[3][2] = {{9, 15}, {13, 30}, {0, 0}};
    const int closes[3][2] = {{12, 0}, {16, 15}, {0, 0}};
    for (int i = 0; i < 3; ++i) {
        ckbSession[i] = new QCheckBox(tr("Session %1").arg(i + 1), market);
        ckbSession[i]->setChecked(i < 2);
        dtpOpen[i] = TimePicker(market, opens[i][0], opens[i][1]);
        dtpClose[i] = TimePicker(market, closes[i][0], closes[i][1]);
        marketGrid->addWidget(ckbSession[i], i + 2, 0);
        marketGrid->addWidget(dtpOpen[i], i + 2, 1);
        marketGrid->addWidget(dtpClose[i], i + 2, 2);
        connect(ckbSession[i], &QCheckBox::clicked, this, [this, i] { ckbSessionClick(i); });
        ckbSessionClick(i);
    }
    marketGrid->setRowStretch(5, 1);
    prefGrid->setRowStretch(row, 1);
    globalLayout->addWidget(market);
    globalLayout->addStretch(1);
    pcEditChart->addTab(global, tr("Global Setting"));

    // Main panel ---------------------------------------------------------------
    auto *mainPage = new QWidget;
    auto *mainLayout = new QHBoxLayout(mainPage);
    auto *indicators = new QGroupBox(tr("Analystical Indicators"), mainPage);
    auto *indGrid = new QGridLayout(indicators);
    rbNone = new QRadioButton(tr("None"), indicators);
    rbMovingAverage = new QRadioButton(tr("Moving Average (MA)"), indicators);
    rbBollinger = new QRadioButton(tr("Bollinger's Band (BLB)"), indicators);
    rbParabolicSAR = new QRadioButton(tr("Parabolic SAR (SAR)"), indicators);
    rbCompare = new QRadioButton(tr("Security Comparison"), indicators);
    rbMovingAverage->setChecked(true);
    edtMA1Len = Spin(indicators, 10);
    edtMA2Len = Spin(indicators, 20);
    edtMA3Len = Spin(indicators, 50);
    edtBollingerLen = Spin(indicators, 12);
    edtBollingerSD = Spin(indicators, 2);
    edtSARAF = Spin(indicators, 2);
    edtSARMaxAF = Spin(indicators, 20);
    edtCompareSymbol = new QLineEdit(QStringLiteral("HSI"), indicators);
    edtCompareSymbol->setMaxLength(12);
    indGrid->addWidget(rbNone, 0, 0);
    indGrid->addWidget(rbMovingAverage, 1, 0);
    indGrid->addWidget(edtMA1Len, 1, 1);
    indGrid->addWidget(edtMA2Len, 1, 2);
    indGrid->addWidget(edtMA3Len, 1, 3);
    indGrid->addWidget(rbBollinger, 2, 0);
    indGrid->addWidget(edtBollingerLen, 2, 1);
    indGrid->addWidget(edtBollingerSD, 2, 2);
    indGrid->addWidget(rbParabolicSAR, 3, 0);
    indGrid->addWidget(edtSARAF, 3, 1);
    indGrid->addWidget(edtSARMaxAF, 3, 2);
    indGrid->addWidget(rbCompare, 4, 0);
    indGrid->addWidget(edtCompareSymbol, 4, 1, 1, 2);
    mainLayout->addWidget(indicators);

    auto *mainPref = new QGroupBox(tr("Preference"), mainPage);
    auto *mainPrefGrid = new QGridLayout(mainPref);
    cbHLCStyle = new QComboBox(mainPref);
    cbHLCStyle->addItems({tr("Line"), tr("Stick"), tr("Candle")});
    mainPrefGrid->addWidget(cbHLCStyle, 0, 0, 1, 2);
    const Pick mainColors[] = {{&cbnCloseLine, QT_TR_NOOP("Close Line"), 65280},
                               {&cbnPositiveCandle, QT_TR_NOOP("Positive Candle"), 16728128},
                               {&cbnNegativeCandle, QT_TR_NOOP("Negative Candle"), 4210943},
                               {&cbnFunction1, QT_TR_NOOP("Function 1"), 65535},
                               {&cbnFunction2, QT_TR_NOOP("Function 2"), 16776960},
                               {&cbnFunction3, QT_TR_NOOP("Function 3"), 16711935}};
    row = 1;
    for (const Pick &p : mainColors) {
        auto *label = new QLabel(tr(p.label), mainPref);
        label->setObjectName(QString::fromLatin1(p.label));
        mainPrefGrid->addWidget(label, row, 0);
        *p.button = new TColorBtn(mainPref, p.color);
        mainPrefGrid->addWidget(*p.button, row++, 1);
    }
    ckbCandleStyle = new QCheckBox(tr("Candle Style"), mainPref);
    rbNegative = new QRadioButton(tr("Negative Candle"), mainPref);
    rbPositive = new QRadioButton(tr("Postive Candle"), mainPref);
    rbNegative->setChecked(true);
    mainPrefGrid->addWidget(ckbCandleStyle, row++, 0, 1, 2);
    mainPrefGrid->addWidget(rbNegative, row, 0);
    mainPrefGrid->addWidget(rbPositive, row++, 1);
    connect(ckbCandleStyle, &QCheckBox::clicked, this, [this] { ckbCandleStyleClick(); });
    mainLayout->addWidget(mainPref);
    mainLayout->addStretch(1);
    pcEditChart->addTab(mainPage, tr("Main Panel"));

    // Option panels -------------------------------------------------------------
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto *options = new QWidget;
    auto *optGrid = new QGridLayout(options);
    struct Panel {
        QCheckBox **check;
        const char *caption;
        bool checked;
        std::vector<std::pair<QSpinBox **, int>> lengths;
        std::vector<std::pair<TColorBtn **, TColor>> colors;
    };
    const Panel panels[] = {
        {&ckbRSI, QT_TR_NOOP("RSI"), false, {{&edtRSILen, 14}}, {{&cbnRSI, 65535}}},
        {&ckbMTM, QT_TR_NOOP("MTM"), false, {{&edtMTMLen, 20}}, {{&cbnMTM, 14737632}}},
        {&ckbDMI, QT_TR_NOOP("DMI"), false, {{&edtDMILen, 14}}, {{&cbnDMI, 16777088}}},
        {&ckbVOL, QT_TR_NOOP("VOL"), false, {{&edtVOLLen, 20}}, {{&cbnVOL, 16761024}}},
        {&ckbCOR, QT_TR_NOOP("COR"), false, {{&edtCORLen, 20}}, {{&cbnCOR, 65280}}},
        {&ckbSTC, QT_TR_NOOP("STC"), false, {{&edtPKLen, 9}, {&edtPDLen, 3}}, {{&cbnPK, 8421631}, {&cbnPD, 16744448}}},
        {&ckbMACD, QT_TR_NOOP("MACD"), false, {{&edtMACDLen1, 12}, {&edtMACDLen2, 26}, {&edtMACDAvg, 9}},
         {{&cbnMACD1, 8454143}, {&cbnMACD2, 16744448}, {&cbnDIFF, 255}}},
        {&ckbVolume, QT_TR_NOOP("Volume"), true, {}, {{&cbnVolume, 255}}},
        {&ckbROC, QT_TR_NOOP("ROC"), false, {{&edtROCLen, 12}}, {{&cbnROC, 65280}}},
        {&ckbOBV, QT_TR_NOOP("OBV"), false, {}, {{&cbnOBV, 16711935}}},
        {&ckbWm, QT_TR_NOOP("Walliams %R"), false, {{&edtWmLen, 14}}, {{&cbnWm, 16711935}}},
        {&ckbKDJ, QT_TR_NOOP("KDJ"), false, {{&edtKDJLen, 9}, {&edtKDJSt, 3}, {&edtKDJDl, 3}},
         {{&cbnKDJK, 16776960}, {&cbnKDJSt, 65280}, {&cbnKDJD, 16711935}}},
        {&ckbDPO, QT_TR_NOOP("DPO"), false, {{&edtDPOLen, 20}}, {{&cbnDPO, 65535}}},
        {&ckbCCI, QT_TR_NOOP("CCI"), false, {{&edtCCILen, 20}}, {{&cbnCCI, ActiveCaption}}},
        {&ckbRI, QT_TR_NOOP("RI"), false, {{&edtRILen, 10}, {&edtRIAvg, 10}},
         {{&cbnRI1, 16711935}, {&cbnRI2, ActiveCaption}}},
        {&ckbDMS, QT_TR_NOOP("DMS"), false, {{&edtDMSLen, 14}}, {{&cbnDMS, InactiveCaptionText}}},
    };
    row = 0;
    for (const Panel &p : panels) {
        auto *check = new QCheckBox(tr(p.caption), options);
        check->setChecked(p.checked);
        *p.check = check;
        optGrid->addWidget(check, row, 0);
        int col = 1;
        if (p.check == &ckbCOR) {
            edtCORSymbol = new QLineEdit(QStringLiteral("HSI"), options);
            edtCORSymbol->setMaxLength(12);
            optGrid->addWidget(edtCORSymbol, row, col);
        }
        col = 2;
        for (const auto &[spin, value] : p.lengths) {
            *spin = Spin(options, value);
            optGrid->addWidget(*spin, row, col++);
        }
        col = 5;
        for (const auto &[button, color] : p.colors) {
            *button = new TColorBtn(options, color);
            optGrid->addWidget(*button, row, col++);
        }
        ++row;
    }
    optGrid->setRowStretch(row, 1);
    optGrid->setColumnStretch(8, 1);
    scroll->setWidget(options);
    pcEditChart->addTab(scroll, tr("Option Panels"));
}

void TPlotvane::retranslate()
{
    pcMain->setTabText(0, tr("Chart"));
    pcMain->setTabText(1, tr("Edit Chart"));
    pcEditChart->setTabText(0, tr("Global Setting"));
    pcEditChart->setTabText(1, tr("Main Panel"));
    pcEditChart->setTabText(2, tr("Option Panels"));
    btnExport->setText(tr("Export"));
    btnEdit->setText(tr("Edit"));
    const std::pair<TColorButton *, const char *> hints[] = {
        {btnNormal, QT_TR_NOOP("Normal")},
        {btnCross, QT_TR_NOOP("Point Reference")},
        {btnLineDrawing, QT_TR_NOOP("Draw Line")},
        {btnLineCopying, QT_TR_NOOP("Copy Line")},
        {btnFibonacci, QT_TR_NOOP("Fibonacci")},
        {btnGannAngles, QT_TR_NOOP("Gann Angles")},
        {btnEraseLine, QT_TR_NOOP("Object Eraser")},
        {btnZoom, QT_TR_NOOP("Zoom")},
        {btnFibTimeZone, QT_TR_NOOP("Fibnacci time zones")},
    };
    for (const auto &[button, hint] : hints)
        button->setToolTip(tr(hint));
    ckbExtendedLength->setText(tr("Extended Length"));
    ckbChartPeriod->setText(tr("Chart Period"));
    rbNone->setText(tr("None"));
    rbMovingAverage->setText(tr("Moving Average (MA)"));
    rbBollinger->setText(tr("Bollinger's Band (BLB)"));
    rbParabolicSAR->setText(tr("Parabolic SAR (SAR)"));
    rbCompare->setText(tr("Security Comparison"));
    ckbCandleStyle->setText(tr("Candle Style"));
    rbNegative->setText(tr("Negative Candle"));
    rbPositive->setText(tr("Postive Candle"));
    ResetRes();
}

namespace {

double DayFraction(const QTimeEdit *edit) { return edit->time().msecsSinceStartOfDay() / 86400000.0; }

QTime TimeOfFraction(double t)
{
    const double frac = t - std::floor(t);
    qint64 ms = std::llround(frac * 86400000.0);
    if (!std::isfinite(t) || ms < 0)
        ms = 0;
    if (ms >= 86400000)
        ms = 86399999;
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

} // namespace

TChartSettingValues TPlotvane::PageValues() const
{
    TChartSettingValues v;
    v.ckbExtendedLength = ckbExtendedLength->isChecked();
    for (int i = 0; i < 3; ++i) {
        v.ckbSession[i] = ckbSession[i]->isChecked();
        v.dtpOpen[i] = DayFraction(dtpOpen[i]);
        v.dtpClose[i] = DayFraction(dtpClose[i]);
    }
    v.cbnBackground = cbnBackground->Color();
    v.cbnBorder = cbnBorder->Color();
    v.cbnTickLine = cbnTickLine->Color();
    v.cbnFont = cbnFont->Color();
    v.cbnDrawLine = cbnDrawLine->Color();
    v.ckbChartPeriod = ckbChartPeriod->isChecked();
    v.edtChartPeriod = edtChartPeriod->value();

    const QRadioButton *radios[] = {rbNone, rbMovingAverage, rbBollinger, rbParabolicSAR, rbCompare};
    v.MainPanelRadio = -1;
    for (int i = 0; i < 5; ++i)
        if (radios[i]->isChecked())
            v.MainPanelRadio = i;
    v.edtMALen = {edtMA1Len->value(), edtMA2Len->value(), edtMA3Len->value()};
    v.edtBollingerLen = edtBollingerLen->value();
    v.edtBollingerSD = edtBollingerSD->value();
    v.edtSARAF = edtSARAF->value();
    v.edtSARMaxAF = edtSARMaxAF->value();
    v.edtCompareSymbol = edtCompareSymbol->text();
    v.cbHLCStyle = cbHLCStyle->currentIndex();
    v.cbnCloseLine = cbnCloseLine->Color();
    v.cbnPositiveCandle = cbnPositiveCandle->Color();
    v.cbnNegativeCandle = cbnNegativeCandle->Color();
    v.cbnFunction = {cbnFunction1->Color(), cbnFunction2->Color(), cbnFunction3->Color()};
    v.ckbCandleStyle = ckbCandleStyle->isChecked();
    v.rbNegative = rbNegative->isChecked();

    v.ckbRSI = ckbRSI->isChecked();
    v.ckbMTM = ckbMTM->isChecked();
    v.ckbDMI = ckbDMI->isChecked();
    v.ckbVOL = ckbVOL->isChecked();
    v.ckbVolume = ckbVolume->isChecked();
    v.ckbSTC = ckbSTC->isChecked();
    v.ckbCOR = ckbCOR->isChecked();
    v.ckbMACD = ckbMACD->isChecked();
    v.ckbROC = ckbROC->isChecked();
    v.ckbOBV = ckbOBV->isChecked();
    v.ckbWm = ckbWm->isChecked();
    v.ckbKDJ = ckbKDJ->isChecked();
    v.ckbDPO = ckbDPO->isChecked();
    v.ckbCCI = ckbCCI->isChecked();
    v.ckbRI = ckbRI->isChecked();
    v.ckbDMS = ckbDMS->isChecked();
    v.edtRSILen = edtRSILen->value();
    v.edtMTMLen = edtMTMLen->value();
    v.edtVOLLen = edtVOLLen->value();
    v.edtDMILen = edtDMILen->value();
    v.edtCORSymbol = edtCORSymbol->text();
    v.edtCORLen = edtCORLen->value();
    v.edtPKLen = edtPKLen->value();
    v.edtPDLen = edtPDLen->value();
    v.edtMACDLen1 = edtMACDLen1->value();
    v.edtMACDLen2 = edtMACDLen2->value();
    v.edtMACDAvg = edtMACDAvg->value();
    v.edtROCLen = edtROCLen->value();
    v.edtWmLen = edtWmLen->value();
    v.edtKDJLen = edtKDJLen->value();
    v.edtKDJSt = edtKDJSt->value();
    v.edtKDJDl = edtKDJDl->value();
    v.edtDPOLen = edtDPOLen->value();
    v.edtCCILen = edtCCILen->value();
    v.edtRILen = edtRILen->value();
    v.edtRIAvg = edtRIAvg->value();
    v.edtDMSLen = edtDMSLen->value();
    v.cbnRSI = cbnRSI->Color();
    v.cbnMTM = cbnMTM->Color();
    v.cbnVOL = cbnVOL->Color();
    v.cbnDMI = cbnDMI->Color();
    v.cbnVolume = cbnVolume->Color();
    v.cbnCOR = cbnCOR->Color();
    v.cbnPK = cbnPK->Color();
    v.cbnPD = cbnPD->Color();
    v.cbnMACD1 = cbnMACD1->Color();
    v.cbnMACD2 = cbnMACD2->Color();
    v.cbnDIFF = cbnDIFF->Color();
    v.cbnROC = cbnROC->Color();
    v.cbnOBV = cbnOBV->Color();
    v.cbnWm = cbnWm->Color();
    v.cbnKDJK = cbnKDJK->Color();
    v.cbnKDJSt = cbnKDJSt->Color();
    v.cbnKDJD = cbnKDJD->Color();
    v.cbnDPO = cbnDPO->Color();
    v.cbnCCI = cbnCCI->Color();
    v.cbnRI1 = cbnRI1->Color();
    v.cbnRI2 = cbnRI2->Color();
    v.cbnDMS = cbnDMS->Color();
    return v;
}

void TPlotvane::SetPageValues(const TChartSettingValues &v)
{
    // The order is the page's own: the period first, then the controls whose
    // click handling has effects (extended lines, candle fill).
    ckbChartPeriod->setChecked(v.ckbChartPeriod);
    edtChartPeriod->setEnabled(v.ckbChartPeriod);
    edtChartPeriod->setValue(v.edtChartPeriod); // the edit keeps 1..1440
    SetCustItv(edtChartPeriod->value());
    ckbExtendedLength->setChecked(v.ckbExtendedLength);
    ckbExtendedLengthClick();
    for (int i = 0; i < 3; ++i) {
        ckbSession[i]->setChecked(v.ckbSession[i]);
        ckbSessionClick(i);
        dtpOpen[i]->setTime(TimeOfFraction(v.dtpOpen[i]));
        dtpClose[i]->setTime(TimeOfFraction(v.dtpClose[i]));
    }
    cbnBackground->SetColor(v.cbnBackground);
    cbnBorder->SetColor(v.cbnBorder);
    cbnTickLine->SetColor(v.cbnTickLine);
    cbnFont->SetColor(v.cbnFont);
    cbnDrawLine->SetColor(v.cbnDrawLine);

    QRadioButton *radios[] = {rbNone, rbMovingAverage, rbBollinger, rbParabolicSAR, rbCompare};
    for (QRadioButton *r : radios) {
        r->setAutoExclusive(false);
        r->setChecked(false);
    }
    if (v.MainPanelRadio >= 0 && v.MainPanelRadio < 5)
        radios[v.MainPanelRadio]->setChecked(true);
    for (QRadioButton *r : radios)
        r->setAutoExclusive(true);
    edtMA1Len->setValue(v.edtMALen[0]);
    edtMA2Len->setValue(v.edtMALen[1]);
    edtMA3Len->setValue(v.edtMALen[2]);
    edtBollingerLen->setValue(v.edtBollingerLen);
    edtBollingerSD->setValue(v.edtBollingerSD);
    edtSARAF->setValue(v.edtSARAF);
    edtSARMaxAF->setValue(v.edtSARMaxAF);
    edtCompareSymbol->setText(v.edtCompareSymbol);
    cbHLCStyle->setCurrentIndex(v.cbHLCStyle >= 0 && v.cbHLCStyle < cbHLCStyle->count() ? v.cbHLCStyle : -1);
    cbnCloseLine->SetColor(v.cbnCloseLine);
    cbnPositiveCandle->SetColor(v.cbnPositiveCandle);
    cbnNegativeCandle->SetColor(v.cbnNegativeCandle);
    cbnFunction1->SetColor(v.cbnFunction[0]);
    cbnFunction2->SetColor(v.cbnFunction[1]);
    cbnFunction3->SetColor(v.cbnFunction[2]);

    ckbRSI->setChecked(v.ckbRSI);
    ckbMTM->setChecked(v.ckbMTM);
    ckbDMI->setChecked(v.ckbDMI);
    ckbVOL->setChecked(v.ckbVOL);
    ckbVolume->setChecked(v.ckbVolume);
    ckbSTC->setChecked(v.ckbSTC);
    ckbCOR->setChecked(v.ckbCOR);
    ckbMACD->setChecked(v.ckbMACD);
    ckbROC->setChecked(v.ckbROC);
    ckbOBV->setChecked(v.ckbOBV);
    ckbWm->setChecked(v.ckbWm);
    ckbKDJ->setChecked(v.ckbKDJ);
    ckbDPO->setChecked(v.ckbDPO);
    ckbCCI->setChecked(v.ckbCCI);
    ckbRI->setChecked(v.ckbRI);
    ckbDMS->setChecked(v.ckbDMS);
    edtRSILen->setValue(v.edtRSILen);
    edtMTMLen->setValue(v.edtMTMLen);
    edtVOLLen->setValue(v.edtVOLLen);
    edtDMILen->setValue(v.edtDMILen);
    edtCORSymbol->setText(v.edtCORSymbol);
    edtCORLen->setValue(v.edtCORLen);
    edtPKLen->setValue(v.edtPKLen);
    edtPDLen->setValue(v.edtPDLen);
    edtMACDLen1->setValue(v.edtMACDLen1);
    edtMACDLen2->setValue(v.edtMACDLen2);
    edtMACDAvg->setValue(v.edtMACDAvg);
    edtROCLen->setValue(v.edtROCLen);
    edtWmLen->setValue(v.edtWmLen);
    edtKDJLen->setValue(v.edtKDJLen);
    edtKDJSt->setValue(v.edtKDJSt);
    edtKDJDl->setValue(v.edtKDJDl);
    edtDPOLen->setValue(v.edtDPOLen);
    edtCCILen->setValue(v.edtCCILen);
    edtRILen->setValue(v.edtRILen);
    edtRIAvg->setValue(v.edtRIAvg);
    edtDMSLen->setValue(v.edtDMSLen);
    cbnRSI->SetColor(v.cbnRSI);
    cbnMTM->SetColor(v.cbnMTM);
    cbnVOL->SetColor(v.cbnVOL);
    cbnDMI->SetColor(v.cbnDMI);
    cbnVolume->SetColor(v.cbnVolume);
    cbnCOR->SetColor(v.cbnCOR);
    cbnPK->SetColor(v.cbnPK);
    cbnPD->SetColor(v.cbnPD);
    cbnMACD1->SetColor(v.cbnMACD1);
    cbnMACD2->SetColor(v.cbnMACD2);
    cbnDIFF->SetColor(v.cbnDIFF);
    cbnROC->SetColor(v.cbnROC);
    cbnOBV->SetColor(v.cbnOBV);
    cbnWm->SetColor(v.cbnWm);
    cbnKDJK->SetColor(v.cbnKDJK);
    cbnKDJSt->SetColor(v.cbnKDJSt);
    cbnKDJD->SetColor(v.cbnKDJD);
    cbnDPO->SetColor(v.cbnDPO);
    cbnCCI->SetColor(v.cbnCCI);
    cbnRI1->SetColor(v.cbnRI1);
    cbnRI2->SetColor(v.cbnRI2);
    cbnDMS->SetColor(v.cbnDMS);

    ckbCandleStyle->setChecked(v.ckbCandleStyle);
    ckbCandleStyleClick();
    if (v.rbNegative)
        rbNegative->setChecked(true);
    else
        rbPositive->setChecked(true);
}

void TPlotvane::SetTradingSession(int index, const TTradingSession &session)
{
    if (index < 0 || index > 2)
        return;
    ckbSession[index]->setChecked(session.Enabled);
    ckbSessionClick(index);
    dtpOpen[index]->setTime(TimeOfFraction(session.OpenTime));
    dtpClose[index]->setTime(TimeOfFraction(session.CloseTime));
}


// Settings string ----------------------------------------------------------------

QString TPlotvane::GetChartConfig() const
{
    const TChartSettingValues page = PageValues();
    // The overlay the loader uses for this page: what it holds once the page
    // is pushed, so that a page changed but not yet pushed is saved as shown.
    int mainType = page.MainPanelRadio >= mtNone && page.MainPanelRadio <= mtCompare ? page.MainPanelRadio : mtNone;
    if (m_chartType == ctTickbyTick)
        mainType = mtTickByTick;
    const TChartLoader *loader = Loader();
    const QString symbol = loader ? loader->Symbol : QString();
    const bool withObjects = !symbol.isEmpty() && m_chart;
    return FormatChartConfig(page, mainType, withObjects, withObjects ? m_chart->GetUserLineData(symbol) : QString());
}

void TPlotvane::SetChartConfig(const QString &config)
{
    QString objects;
    SetPageValues(ParseChartConfig(config, objects));
    if (m_chart)
        m_chart->SetUserLineData(QString(), objects);
    m_configLoaded = false;
}

QString TPlotvane::GetString() const
{
    TTOLVMessage msg(QStringLiteral("$"));
    const TChartLoader *loader = Loader();
    msg.SetAttribute(0, QString(loader ? loader->Symbol : QString()).section(u'$', 0, 0));
    msg.SetAttribute(1, cbChartType->currentIndex());
    msg.SetAttribute(2, cbDateRange->currentIndex());
    return msg.AsString() + GetChartConfig();
}

void TPlotvane::SetString(const QString &text)
{
    SetChartConfig(text);
    TTOLVMessage msg(QStringLiteral("$"));
    msg.AddFromString(text);
    cbSymbol->setEditText(msg.GetAttribute(0));
    m_symbol = cbSymbol->currentText();
    const int typeItem = msg.GetAttributeAsInteger(1);
    if (typeItem >= 0 && typeItem < cbChartType->count()) {
        cbChartType->setCurrentIndex(typeItem);
        cbChartTypeChange(this);
    }
    const int rangeItem = msg.GetAttributeAsInteger(2);
    if (rangeItem >= 0 && rangeItem < cbDateRange->count()) {
        cbDateRange->setCurrentIndex(rangeItem);
        cbDateRangeChange(this);
    }
    if (!cbSymbol->currentText().isEmpty())
        Refresh(false);
}
