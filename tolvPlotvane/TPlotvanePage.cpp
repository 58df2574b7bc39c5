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
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

using platform::TColor;

namespace {

// The range is set before the value because a QSpinBox clamps whatever it is given to its current
// range: with the default range of 0 to 99, a starting value of 240 would be cut to 99.
QSpinBox *Spin(QWidget *parent, int value, int lo = 0, int hi = 99999)
{
    auto *s = new QSpinBox(parent);
    s->setRange(lo, hi);
    s->setValue(value);
    return s;
}

// The fixed pattern keeps the 24-hour form whatever the user's locale prefers.
QTimeEdit *TimePicker(QWidget *parent, int h, int m)
{
    auto *t = new QTimeEdit(QTime(h, m), parent);
    t->setDisplayFormat(QStringLiteral("HH:mm"));
    return t;
}

// The page's controls and the values they stand for: the page is built from
// these tables (with the values' starting state) and read and written
// through them in both directions.
using V = TChartSettingValues;

// Turns a member of the values into a plain function that returns a reference to it, so its
// address can sit in a constant table.
template <auto Member>
auto &Field(V &v)
{
    return v.*Member;
}
// An array element has no member pointer of its own, so the index is made part of the function:
// Element<&V::edtMALen, 1> returns v.edtMALen[1]. The signature is the same as Field's, so both
// fit the same table column.
template <auto Member, size_t I>
auto &Element(V &v)
{
    return (v.*Member)[I];
}

// Ties one control of the page to one field of the values. The control is a pointer to member, so
// the tables can exist before any page does, and buildSettingsPage can assign the new widget
// through the same entry that later reads and writes it.
template <class Control, class Value>
struct Bound {
    Control *TPlotvane::*control;
    // Returns a mutable reference, which serves reading and writing alike but cannot be called on
    // const values. SetPageValues therefore works on a copy.
    Value &(*value)(V &);
};
using ColourBound = Bound<TColorBtn, TColor>;
using CheckBound = Bound<QCheckBox, bool>;
using SpinBound = Bound<QSpinBox, int>;
using TextBound = Bound<QLineEdit, QString>;

// A colour button with its label. The label is the untranslated source text: it goes through tr()
// when shown and is also the label widget's object name.
struct Pick {
    ColourBound colour;
    const char *label;
};

// The order here is the order of the rows on the page. QT_TRANSLATE_NOOP only marks the text for
// translation under the context TPlotvane; the lookup itself happens in tr() when the page is
// built.
const Pick GlobalColours[] = {
    {{&TPlotvane::cbnBackground, &Field<&V::cbnBackground>}, QT_TRANSLATE_NOOP("TPlotvane", "Background")},
    {{&TPlotvane::cbnBorder, &Field<&V::cbnBorder>}, QT_TRANSLATE_NOOP("TPlotvane", "Border")},
    {{&TPlotvane::cbnTickLine, &Field<&V::cbnTickLine>}, QT_TRANSLATE_NOOP("TPlotvane", "Tick Line")},
    {{&TPlotvane::cbnFont, &Field<&V::cbnFont>}, QT_TRANSLATE_NOOP("TPlotvane", "Font")},
    {{&TPlotvane::cbnDrawLine, &Field<&V::cbnDrawLine>}, QT_TRANSLATE_NOOP("TPlotvane", "Drawing Line")},
};

// The three function colours are separate buttons on the page but elements 0 to 2 of one array in
// the values.
const Pick MainColours[] = {
    {{&TPlotvane::cbnCloseLine, &Field<&V::cbnCloseLine>}, QT_TRANSLATE_NOOP("TPlotvane", "Close Line")},
    {{&TPlotvane::cbnPositiveCandle, &Field<&V::cbnPositiveCandle>}, QT_TRANSLATE_NOOP("TPlotvane", "Positive Candle")},
    {{&TPlotvane::cbnNegativeCandle, &Field<&V::cbnNegativeCandle>}, QT_TRANSLATE_NOOP("TPlotvane", "Negative Candle")},
    {{&TPlotvane::cbnFunction1, &Element<&V::cbnFunction, 0>}, QT_TRANSLATE_NOOP("TPlotvane", "Function 1")},
    {{&TPlotvane::cbnFunction2, &Element<&V::cbnFunction, 1>}, QT_TRANSLATE_NOOP("TPlotvane", "Function 2")},
    {{&TPlotvane::cbnFunction3, &Element<&V::cbnFunction, 2>}, QT_TRANSLATE_NOOP("TPlotvane", "Function 3")},
};

// The overlays' parameters, in the grid's rows and columns.
struct MainSpin {
    SpinBound spin;
    int row, column;
};
// Each row number matches the radio button of the same overlay in buildSettingsPage: moving
// averages on row 1, Bollinger on 2, SAR on 3. Column 0 is left to the radio button, so a spin box
// starts at column 1.
const MainSpin MainSpins[] = {
    {{&TPlotvane::edtMA1Len, &Element<&V::edtMALen, 0>}, 1, 1},
    {{&TPlotvane::edtMA2Len, &Element<&V::edtMALen, 1>}, 1, 2},
    {{&TPlotvane::edtMA3Len, &Element<&V::edtMALen, 2>}, 1, 3},
    {{&TPlotvane::edtBollingerLen, &Field<&V::edtBollingerLen>}, 2, 1},
    {{&TPlotvane::edtBollingerSD, &Field<&V::edtBollingerSD>}, 2, 2},
    {{&TPlotvane::edtSARAF, &Field<&V::edtSARAF>}, 3, 1},
    {{&TPlotvane::edtSARMaxAF, &Field<&V::edtSARMaxAF>}, 3, 2},
};

// Listed only so that ForEachBound reads and writes them. buildSettingsPage creates both edits by
// hand because they need a length limit, and one of them a validator.
const TextBound Texts[] = {
    {&TPlotvane::edtCompareSymbol, &Field<&V::edtCompareSymbol>},
    {&TPlotvane::edtCORSymbol, &Field<&V::edtCORSymbol>},
};

// One row of the option panels tab. Either list may hold up to three entries, because the lengths
// are laid out from column 2 and the colours from column 5; a fourth length would land on the
// first colour. Volume and OBV have no lengths at all.
struct Indicator {
    CheckBound check;
    const char *caption;
    std::vector<SpinBound> lengths;
    std::vector<ColourBound> colours;
};

// The order of the entries is the order of the rows, and the order inside each list is the order
// from left to right. An entry here is enough for the page to create, read and write its controls,
// as building and both directions of transfer loop over this table.
const Indicator Indicators[] = {
    {{&TPlotvane::ckbRSI, &Field<&V::ckbRSI>}, QT_TRANSLATE_NOOP("TPlotvane", "RSI"),
     {{&TPlotvane::edtRSILen, &Field<&V::edtRSILen>}}, {{&TPlotvane::cbnRSI, &Field<&V::cbnRSI>}}},
    {{&TPlotvane::ckbMTM, &Field<&V::ckbMTM>}, QT_TRANSLATE_NOOP("TPlotvane", "MTM"),
     {{&TPlotvane::edtMTMLen, &Field<&V::edtMTMLen>}}, {{&TPlotvane::cbnMTM, &Field<&V::cbnMTM>}}},
    {{&TPlotvane::ckbDMI, &Field<&V::ckbDMI>}, QT_TRANSLATE_NOOP("TPlotvane", "DMI"),
     {{&TPlotvane::edtDMILen, &Field<&V::edtDMILen>}}, {{&TPlotvane::cbnDMI, &Field<&V::cbnDMI>}}},
    {{&TPlotvane::ckbVOL, &Field<&V::ckbVOL>}, QT_TRANSLATE_NOOP("TPlotvane", "VOL"),
     {{&TPlotvane::edtVOLLen, &Field<&V::edtVOLLen>}}, {{&TPlotvane::cbnVOL, &Field<&V::cbnVOL>}}},
    {{&TPlotvane::ckbCOR, &Field<&V::ckbCOR>}, QT_TRANSLATE_NOOP("TPlotvane", "COR"),
     {{&TPlotvane::edtCORLen, &Field<&V::edtCORLen>}}, {{&TPlotvane::cbnCOR, &Field<&V::cbnCOR>}}},
    {{&TPlotvane::ckbSTC, &Field<&V::ckbSTC>}, QT_TRANSLATE_NOOP("TPlotvane", "STC"),
     {{&TPlotvane::edtPKLen, &Field<&V::edtPKLen>}, {&TPlotvane::edtPDLen, &Field<&V::edtPDLen>}},
     {{&TPlotvane::cbnPK, &Field<&V::cbnPK>}, {&TPlotvane::cbnPD, &Field<&V::cbnPD>}}},
    {{&TPlotvane::ckbMACD, &Field<&V::ckbMACD>}, QT_TRANSLATE_NOOP("TPlotvane", "MACD"),
     {{&TPlotvane::edtMACDLen1, &Field<&V::edtMACDLen1>}, {&TPlotvane::edtMACDLen2, &Field<&V::edtMACDLen2>},
      {&TPlotvane::edtMACDAvg, &Field<&V::edtMACDAvg>}},
     {{&TPlotvane::cbnMACD1, &Field<&V::cbnMACD1>}, {&TPlotvane::cbnMACD2, &Field<&V::cbnMACD2>},
      {&TPlotvane::cbnDIFF, &Field<&V::cbnDIFF>}}},
    {{&TPlotvane::ckbVolume, &Field<&V::ckbVolume>}, QT_TRANSLATE_NOOP("TPlotvane", "Volume"), {},
     {{&TPlotvane::cbnVolume, &Field<&V::cbnVolume>}}},
    {{&TPlotvane::ckbROC, &Field<&V::ckbROC>}, QT_TRANSLATE_NOOP("TPlotvane", "ROC"),
     {{&TPlotvane::edtROCLen, &Field<&V::edtROCLen>}}, {{&TPlotvane::cbnROC, &Field<&V::cbnROC>}}},
    {{&TPlotvane::ckbOBV, &Field<&V::ckbOBV>}, QT_TRANSLATE_NOOP("TPlotvane", "OBV"), {},
     {{&TPlotvane::cbnOBV, &Field<&V::cbnOBV>}}},
    {{&TPlotvane::ckbWm, &Field<&V::ckbWm>}, QT_TRANSLATE_NOOP("TPlotvane", "Walliams %R"),
     {{&TPlotvane::edtWmLen, &Field<&V::edtWmLen>}}, {{&TPlotvane::cbnWm, &Field<&V::cbnWm>}}},
    {{&TPlotvane::ckbKDJ, &Field<&V::ckbKDJ>}, QT_TRANSLATE_NOOP("TPlotvane", "KDJ"),
     {{&TPlotvane::edtKDJLen, &Field<&V::edtKDJLen>}, {&TPlotvane::edtKDJSt, &Field<&V::edtKDJSt>},
      {&TPlotvane::edtKDJDl, &Field<&V::edtKDJDl>}},
     {{&TPlotvane::cbnKDJK, &Field<&V::cbnKDJK>}, {&TPlotvane::cbnKDJSt, &Field<&V::cbnKDJSt>},
      {&TPlotvane::cbnKDJD, &Field<&V::cbnKDJD>}}},
    {{&TPlotvane::ckbDPO, &Field<&V::ckbDPO>}, QT_TRANSLATE_NOOP("TPlotvane", "DPO"),
     {{&TPlotvane::edtDPOLen, &Field<&V::edtDPOLen>}}, {{&TPlotvane::cbnDPO, &Field<&V::cbnDPO>}}},
    {{&TPlotvane::ckbCCI, &Field<&V::ckbCCI>}, QT_TRANSLATE_NOOP("TPlotvane", "CCI"),
     {{&TPlotvane::edtCCILen, &Field<&V::edtCCILen>}}, {{&TPlotvane::cbnCCI, &Field<&V::cbnCCI>}}},
    {{&TPlotvane::ckbRI, &Field<&V::ckbRI>}, QT_TRANSLATE_NOOP("TPlotvane", "RI"),
     {{&TPlotvane::edtRILen, &Field<&V::edtRILen>}, {&TPlotvane::edtRIAvg, &Field<&V::edtRIAvg>}},
     {{&TPlotvane::cbnRI1, &Field<&V::cbnRI1>}, {&TPlotvane::cbnRI2, &Field<&V::cbnRI2>}}},
    {{&TPlotvane::ckbDMS, &Field<&V::ckbDMS>}, QT_TRANSLATE_NOOP("TPlotvane", "DMS"),
     {{&TPlotvane::edtDMSLen, &Field<&V::edtDMSLen>}}, {{&TPlotvane::cbnDMS, &Field<&V::cbnDMS>}}},
};

} // namespace

// Creates the three settings tabs inside tabEdit. It has to run before PageValues, SetPageValues
// or retranslate, since they use the controls without testing for null. The order of the addTab
// calls matters too, because retranslate addresses the tabs by number.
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
    // Default-constructed values supply the starting state of the controls in the tables. Controls
    // outside the tables, such as the sessions and the radio buttons, mostly get theirs as
    // literals below.
    V start;
    // Adds one label and one colour button per entry and moves row on by reference, so the caller
    // continues right below. Taking the table as auto keeps its array type, which lets one lambda
    // serve tables of different lengths.
    const auto addColours = [&](const auto &picks, QGroupBox *box, QGridLayout *grid, int &row) {
        for (const Pick &p : picks) {
            auto *label = new QLabel(tr(p.label), box);
            // The object name is the source text, so it stays the same in every language while the
            // visible text changes.
            label->setObjectName(QString::fromLatin1(p.label));
            grid->addWidget(label, row, 0);
            this->*p.colour.control = new TColorBtn(box, p.colour.value(start));
            grid->addWidget(this->*p.colour.control, row++, 1);
        }
    };
    int row = 0;
    addColours(GlobalColours, pref, prefGrid, row);
    ckbExtendedLength = new QCheckBox(tr("Extended Length"), pref);
    ckbExtendedLength->setChecked(true);
    prefGrid->addWidget(ckbExtendedLength, row++, 0, 1, 2);
    // Both period controls start disabled. SetPageValues later enables the edit to match the check
    // mark but does not touch the enabled state of the check box.
    ckbChartPeriod = new QCheckBox(tr("Chart Period"), pref);
    ckbChartPeriod->setEnabled(false);
    edtChartPeriod = Spin(pref, 1, 1, 1440);
    edtChartPeriod->setEnabled(false);
    prefGrid->addWidget(ckbChartPeriod, row, 0);
    prefGrid->addWidget(edtChartPeriod, row++, 1);
    // These connect to clicked, which Qt emits for the user's clicks and not for setChecked. Code
    // that changes a check mark has to call the handler itself, as SetPageValues does.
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
    // Starting hours: 09:15 to 12:00 and 13:30 to 16:15 are ticked, and the third session is
    // unticked at 00:00.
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
        // setChecked above did not emit clicked, so the handler is run once to bring the row in
        // line with its starting check mark.
        ckbSessionClick(i);
    }
    marketGrid->setRowStretch(5, 1);
    // The stretch goes to the first unused row, which keeps the controls together at the top. Five
    // colours take rows 0 to 4, the extended length row 5 and the period row 6, so row is 7 here.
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
    // Radio buttons exclude each other within one parent widget, so these five form one group and
    // the candle pair in the other box forms its own.
    rbMovingAverage->setChecked(true);
    for (const MainSpin &m : MainSpins) {
        this->*m.spin.control = Spin(indicators, m.spin.value(start));
        indGrid->addWidget(this->*m.spin.control, m.row, m.column);
    }
    edtCompareSymbol = new QLineEdit(start.edtCompareSymbol, indicators);
    edtCompareSymbol->setMaxLength(12);
    indGrid->addWidget(rbNone, 0, 0);
    indGrid->addWidget(rbMovingAverage, 1, 0);
    indGrid->addWidget(rbBollinger, 2, 0);
    indGrid->addWidget(rbParabolicSAR, 3, 0);
    indGrid->addWidget(rbCompare, 4, 0);
    indGrid->addWidget(edtCompareSymbol, 4, 1, 1, 2);
    mainLayout->addWidget(indicators);

    auto *mainPref = new QGroupBox(tr("Preference"), mainPage);
    auto *mainPrefGrid = new QGridLayout(mainPref);
    cbHLCStyle = new QComboBox(mainPref);
    // The item's position is what the values store: 0 for line, 1 for stick, 2 for candle.
    // Reordering the items would change the meaning of settings already saved.
    cbHLCStyle->addItems({tr("Line"), tr("Stick"), tr("Candle")});
    mainPrefGrid->addWidget(cbHLCStyle, 0, 0, 1, 2);
    // Row 0 holds the combo box. The six colours then fill rows 1 to 6, the candle style row 7 and
    // the candle radio buttons row 8.
    row = 1;
    addColours(MainColours, mainPref, mainPrefGrid, row);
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
    row = 0;
    for (const Indicator &p : Indicators) {
        auto *check = new QCheckBox(tr(p.caption), options);
        check->setChecked(p.check.value(start));
        this->*p.check.control = check;
        optGrid->addWidget(check, row, 0);
        // Only this indicator has a symbol edit, which sits in column 1 between the check box and
        // the lengths. Comparing the member pointers picks the row out without depending on its
        // position or caption.
        if (p.check.control == &TPlotvane::ckbCOR) {
            edtCORSymbol = new QLineEdit(start.edtCORSymbol, options);
            edtCORSymbol->setMaxLength(12);
            // The symbol travels in comma text: a "," in it would split it.
            edtCORSymbol->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^,]*")), edtCORSymbol));
            optGrid->addWidget(edtCORSymbol, row, 1);
        }
        int col = 2;
        for (const SpinBound &spin : p.lengths) {
            this->*spin.control = Spin(options, spin.value(start));
            optGrid->addWidget(this->*spin.control, row, col++);
        }
        // Colours restart at column 5 however many lengths the row has, so they line up from row
        // to row.
        col = 5;
        for (const ColourBound &colour : p.colours) {
            this->*colour.control = new TColorBtn(options, colour.value(start));
            optGrid->addWidget(this->*colour.control, row, col++);
        }
        ++row;
    }
    optGrid->setRowStretch(row, 1);
    // Column 8 lies just past the last possible colour, 5 to 7, and takes up the spare width.
    optGrid->setColumnStretch(8, 1);
    // The scroll area takes ownership of the options widget here. It is handed over once its
    // layout is filled.
    scroll->setWidget(options);
    pcEditChart->addTab(scroll, tr("Option Panels"));
}

// Sets the texts again after a change of language. The tab numbers must follow the order in which
// the tabs were added, and the controls of the settings page and the toolbar must already exist.
void TPlotvane::retranslate()
{
    pcMain->setTabText(0, tr("Chart"));
    pcMain->setTabText(1, tr("Edit Chart"));
    pcEditChart->setTabText(0, tr("Global Setting"));
    pcEditChart->setTabText(1, tr("Main Panel"));
    pcEditChart->setTabText(2, tr("Option Panels"));
    btnExport->setText(tr("Export"));
    btnEdit->setText(tr("Edit"));
    // The table keeps the source texts and tr() is applied in the loop, so each call picks up the
    // language in force at that moment.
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

// Gives the time as a part of a day: 09:15 is 33,300,000 ms, which divided by 86,400,000 gives
// about 0.3854. TimeOfFraction is the way back.
double DayFraction(const QTimeEdit *edit) { return edit->time().msecsSinceStartOfDay() / 86400000.0; }

// Accepts a full date-time as well as a bare fraction, as the whole days are dropped first:
// 45000.5 gives 12:00. floor makes this hold below zero too, so -0.25 becomes 0.75, which is
// 18:00.
QTime TimeOfFraction(double t)
{
    const double frac = t - std::floor(t);
    // Rounding matters because a fraction such as that of 09:15 has no exact binary form. Cutting
    // off the decimals could give 09:14:59.999, which the edit would show as 09:14.
    qint64 ms = std::llround(frac * 86400000.0);
    // Infinity and NaN have no time of day and read as midnight.
    if (!std::isfinite(t) || ms < 0)
        ms = 0;
    // A fraction just below 1 can round up to a full day, which is not a valid QTime, so it is
    // held at the last millisecond, 23:59:59.999.
    if (ms >= 86400000)
        ms = 86399999;
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

// Calls f for every table entry. PageValues and SetPageValues both go through it, so a control
// added to a table is both read and written. f must accept all four Bound types, which is why the
// callers pass generic lambdas.
template <class F>
void ForEachBound(F &&f)
{
    for (const Pick &p : GlobalColours)
        f(p.colour);
    for (const Pick &p : MainColours)
        f(p.colour);
    for (const MainSpin &m : MainSpins)
        f(m.spin);
    for (const TextBound &t : Texts)
        f(t);
    for (const Indicator &p : Indicators) {
        f(p.check);
        for (const SpinBound &spin : p.lengths)
            f(spin);
        for (const ColourBound &colour : p.colours)
            f(colour);
    }
}

// The Read and Write overloads give the four control types one common interface. The generic
// lambdas below pick the right one from the control's type at compile time, so a new control type
// in the tables needs a pair here.
TColor Read(const TColorBtn *c) { return c->Color(); }
bool Read(const QCheckBox *c) { return c->isChecked(); }
int Read(const QSpinBox *c) { return c->value(); }
QString Read(const QLineEdit *c) { return c->text(); }
void Write(TColorBtn *c, TColor value) { c->SetColor(value); }
void Write(QCheckBox *c, bool value) { c->setChecked(value); }
void Write(QSpinBox *c, int value) { c->setValue(value); }
void Write(QLineEdit *c, const QString &value) { c->setText(value); }

} // namespace

// Takes the state of the page as it stands, pushed to the chart or not. Controls outside the
// tables are read one by one, the rest through ForEachBound.
TChartSettingValues TPlotvane::PageValues() const
{
    TChartSettingValues v;
    v.ckbExtendedLength = ckbExtendedLength->isChecked();
    for (int i = 0; i < 3; ++i) {
        v.ckbSession[i] = ckbSession[i]->isChecked();
        v.dtpOpen[i] = DayFraction(dtpOpen[i]);
        v.dtpClose[i] = DayFraction(dtpClose[i]);
    }
    v.ckbChartPeriod = ckbChartPeriod->isChecked();
    v.edtChartPeriod = edtChartPeriod->value();

    // The position in this array is the number stored in MainPanelRadio, and GetChartConfig uses
    // it directly as the overlay type. SetPageValues lists the buttons in the same order, and the
    // two must stay alike.
    const QRadioButton *radios[] = {rbNone, rbMovingAverage, rbBollinger, rbParabolicSAR, rbCompare};
    // Stays -1 when no button is checked, a state SetPageValues produces for a number outside 0 to
    // 4.
    v.MainPanelRadio = -1;
    for (int i = 0; i < 5; ++i)
        if (radios[i]->isChecked())
            v.MainPanelRadio = i;
    v.cbHLCStyle = cbHLCStyle->currentIndex();
    v.ckbCandleStyle = ckbCandleStyle->isChecked();
    v.rbNegative = rbNegative->isChecked();
    ForEachBound([&](const auto &b) { b.value(v) = Read(this->*b.control); });
    return v;
}

// Puts values on the page and runs the click handlers by hand, because setChecked does not emit
// clicked. Out-of-range values are clamped, or leave the choice empty, rather than being refused.
void TPlotvane::SetPageValues(const TChartSettingValues &values)
{
    // The tables' accessors need a mutable object, so the const argument is copied.
    TChartSettingValues v = values;
    // The order is the page's own: the period first, then the controls whose
    // click handling has effects (extended lines, candle fill).
    ckbChartPeriod->setChecked(v.ckbChartPeriod);
    edtChartPeriod->setEnabled(v.ckbChartPeriod);
    edtChartPeriod->setValue(v.edtChartPeriod); // the edit keeps 1..1440
    // The period is read back from the edit and not from v, so the clamped number is used: 0,
    // which a settings string without a period gives, becomes 1, and 2000 becomes 1440.
    SetCustItv(edtChartPeriod->value());
    ckbExtendedLength->setChecked(v.ckbExtendedLength);
    ckbExtendedLengthClick();
    for (int i = 0; i < 3; ++i) {
        ckbSession[i]->setChecked(v.ckbSession[i]);
        ckbSessionClick(i);
        dtpOpen[i]->setTime(TimeOfFraction(v.dtpOpen[i]));
        dtpClose[i]->setTime(TimeOfFraction(v.dtpClose[i]));
    }

    QRadioButton *radios[] = {rbNone, rbMovingAverage, rbBollinger, rbParabolicSAR, rbCompare};
    // Qt does not let the checked button of an exclusive group be unchecked. Exclusivity is
    // switched off so that all five can be cleared, and restored after the choice is made. Without
    // this an out-of-range number would leave the old overlay selected.
    for (QRadioButton *r : radios) {
        r->setAutoExclusive(false);
        r->setChecked(false);
    }
    if (v.MainPanelRadio >= 0 && v.MainPanelRadio < 5)
        radios[v.MainPanelRadio]->setChecked(true);
    for (QRadioButton *r : radios)
        r->setAutoExclusive(true);
    // An index of -1 empties the combo box, and PageValues then reads -1 back.
    cbHLCStyle->setCurrentIndex(v.cbHLCStyle >= 0 && v.cbHLCStyle < cbHLCStyle->count() ? v.cbHLCStyle : -1);
    // The spin boxes clamp on the way in: a length of -5 from a damaged string shows as 0.
    ForEachBound([&](const auto &b) { Write(this->*b.control, b.value(v)); });

    ckbCandleStyle->setChecked(v.ckbCandleStyle);
    ckbCandleStyleClick();
    // The two buttons exclude each other, so checking one clears the other. Calling
    // setChecked(false) on the checked one would have no effect, hence the two branches.
    if (v.rbNegative)
        rbNegative->setChecked(true);
    else
        rbPositive->setChecked(true);
}

// Sets one session row without touching the rest of the page. Valid indexes are 0 to 2 and others
// are ignored. Only the time of day of the two values is used.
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
    // A tick chart has its own overlay type whatever the radio buttons say. Only mainType is
    // replaced; page still carries the radio button the user chose.
    if (m_chartType == ctTickbyTick)
        mainType = mtTickByTick;
    const TChartLoader *loader = Loader();
    const QString symbol = loader ? loader->Symbol : QString();
    // Drawing objects belong to a symbol and are fetched from the chart, so both are needed.
    // Otherwise the attribute is left out, which differs from writing it empty.
    const bool withObjects = !symbol.isEmpty() && m_chart;
    return FormatChartConfig(page, mainType, withObjects, withObjects ? m_chart->GetUserLineData(symbol) : QString());
}

// Fills the page first and then hands the drawing objects to the chart. A string without objects
// passes an empty text on all the same.
void TPlotvane::SetChartConfig(const QString &config)
{
    QString objects;
    SetPageValues(ParseChartConfig(config, objects));
    if (m_chart)
        m_chart->SetUserLineData(QString(), objects);
    m_configLoaded = false;
}

// Writes the symbol, chart type and date range as attributes 0 to 2 and appends the chart
// settings, giving one string that SetString can take apart.
QString TPlotvane::GetString() const
{
    TTOLVMessage msg(QStringLiteral("$"));
    const TChartLoader *loader = Loader();
    // Anything from the first "$" on is cut, since "$" is the delimiter: "AB$C" is saved as "AB"
    // and cannot shift the pairs that follow.
    msg.SetAttribute(0, QString(loader ? loader->Symbol : QString()).section(u'$', 0, 0));
    msg.SetAttribute(1, cbChartType->currentIndex());
    msg.SetAttribute(2, cbDateRange->currentIndex());
    return msg.AsString() + GetChartConfig();
}

// Restores what GetString wrote. The settings and the symbol go in before the two change handlers
// are called, and the refresh comes last, when type and range are in place.
void TPlotvane::SetString(const QString &text)
{
    SetChartConfig(text);
    TTOLVMessage msg(QStringLiteral("$"));
    msg.AddFromString(text);
    cbSymbol->setEditText(msg.GetAttribute(0));
    m_symbol = cbSymbol->currentText();
    const int typeItem = msg.GetAttributeAsInteger(1);
    // An index the combo box does not have leaves the current choice alone and skips the handler.
    if (typeItem >= 0 && typeItem < cbChartType->count()) {
        cbChartType->setCurrentIndex(typeItem);
        cbChartTypeChange(this);
    }
    const int rangeItem = msg.GetAttributeAsInteger(2);
    if (rangeItem >= 0 && rangeItem < cbDateRange->count()) {
        cbDateRange->setCurrentIndex(rangeItem);
        cbDateRangeChange(this);
    }
    // Without a symbol there is nothing to load, so the page is only filled in.
    if (!cbSymbol->currentText().isEmpty())
        Refresh(false);
}
