// The chart frame driven as its host window drives it: created, configured in
// the host's order, then used through the symbol box, the selectors, the
// settings page and the layout data.
#include "FakePlotvaneChart.h"

#include "jyxComponent/TColorButton.h"
#include "jyxComponent/TColorCombobox.h"
#include "jyxComponent/TjyxButton.h"
#include "platform/DateTimeFormat.h"
#include "platform/FormatSettings.h"
#include "platform/MessageSeam.h"
#include "tests/support/PriceFeed.h"
#include "tolvPlotvane/TPlotvane.h"
#include "tolvPlotvane/PlotvaneClock.h"
#include "tolvPlotvane/TStockData.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Builds the platform's date number: whole days, with the time of day as a fraction. 17:15 adds
// 17.25 / 24 = 0.71875, so session times given as fractions can be compared with it directly.
double PlotvaneFrameAt(int y, int m, int d, int h = 0, int min = 0)
{
    return platform::DateTimeToDouble(QDateTime(QDate(y, m, d), QTime(h, min)));
}

// A fixed "now" for the frames of one test.
struct FixedClock {
    // The lambda holds its own copy of the time, so each reading of the clock gives the same
    // moment.
    explicit FixedClock(double now) { SetPlotvaneClock([now] { return platform::DoubleToDateTime(now); }); }
    // Installing an empty function ends the fixed time with the object, so it does not carry over
    // into later tests.
    ~FixedClock() { SetPlotvaneClock({}); }
};

// The host's set-up sequence, as the chart window runs it.
void HostSetUp(TPlotvane &f, TsubMgr *mgr)
{
    // The address is only stored and read back in these tests: the fake chart's Plot counts a call
    // and downloads nothing.
    f.SetURL(QStringLiteral("http://127.0.0.1:1/chart"));
    f.SetSubMgr(mgr);
    f.SetRealTimeDrawing(true);
    f.SetUrlTimeout(10000);
    // Session times are fractions of a day: 9.25 / 24 is 09:15 and 12.0 / 24 is noon. The second
    // session runs from 13:00 to 16:30 and the third slot is switched off.
    f.SetTradingSession(0, {true, 9.25 / 24, 12.0 / 24});
    f.SetTradingSession(1, {true, 13.0 / 24, 16.5 / 24});
    f.SetTradingSession(2, {false, 0, 0});
    f.SetProxy(QString());
    f.SetProxyPort(QString());
    f.SetProxyUser(QString());
    f.SetProxyPwd(QString());
    f.DefPriceDenominator = -1;
    // Feeds the frame its own settings string, so the values it writes must also be values it can
    // read back.
    f.SetChartConfig(f.GetChartConfig());
    // The handler is called directly with no sender, so no click toggles the button first.
    f.btnEditClick(nullptr);
    // Replaces the seven types of a new frame with six in the host's order. Daily comes first and
    // the 3 minute type is no longer offered; tests that use row 0 depend on this order.
    f.ClearChartType();
    for (TChartType t : {ctDaily, ctWeekly, ct5Min, ct1Min, ctTickbyTick, ctCustomize})
        f.AddChartType(t);
    f.cbChartType->setCurrentIndex(0);
    // The handler is called explicitly, so the frame takes up the choice whether or not the box
    // reports an index set by code.
    f.cbChartTypeChange(nullptr);
}

// Enters a symbol as a user would, through the line edit and the Return key. sendEvent delivers
// the key before it returns, so the caller can check at once whether the frame has plotted or is
// waiting for an item.
void Enter(TPlotvane &f, const QString &text)
{
    f.cbSymbol->setEditText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(f.cbSymbol->lineEdit(), &press);
}

// Finds the row by the stored configuration name, not the displayed text, so the lookup does not
// depend on the language. A failed ASSERT leaves only this helper and the calling test goes on, so
// the type must be one the frame offers.
void ChooseType(TPlotvane &f, TChartType type)
{
    const int i = f.ChartTypeNames().indexOf(ChartTypeConst[type]);
    ASSERT_GE(i, 0);
    f.cbChartType->setCurrentIndex(i);
    f.cbChartTypeChange(f.cbChartType);
}

// Finds the range by its displayed English text. The current chart type decides which ranges
// exist, so choose the type first: "2 weeks" is found under Daily, but under Weekly findText
// returns -1 and the helper stops.
void ChooseRange(TPlotvane &f, const QString &text)
{
    const int i = f.cbDateRange->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    f.cbDateRange->setCurrentIndex(i);
    f.cbDateRangeChange(f.cbDateRange);
}

class PlotvaneFrame : public ::testing::Test
{
protected:
    // Lives in the fixture, so it is installed before the test body makes a frame and removed
    // after the frame is gone. Tests read the newest chart through its last pointer.
    FakeChartFactory factory;
};

} // namespace

TEST_F(PlotvaneFrame, CreatedFrameOffersEveryTypeAndLeavesDateFormatAlone)
{
    // The format settings are global to the process. A known value is set first, so a constructor
    // that changed it would show up in the next check.
    platform::GlobalFormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    TPlotvane f;
    EXPECT_EQ(platform::GlobalFormatSettings().ShortDateFormat, QStringLiteral("dd/mm/yyyy"));
    // The pointer is set when the factory runs, so this proves that the constructor made its chart
    // through the installed factory. The later loader check needs it.
    ASSERT_NE(factory.last, nullptr);
    EXPECT_EQ(f.cbChartType->count(), 7);
    EXPECT_EQ(f.ChartType(), ctWeekly);
    EXPECT_EQ(f.DateRange(), dr3Year);
    EXPECT_EQ(f.cbDateRange->currentText(), QStringLiteral("3 years"));
    EXPECT_EQ(f.cbHLCStyle->currentIndex(), 2);
    EXPECT_EQ(f.pcMain->currentWidget(), f.tabChart);
    EXPECT_TRUE(f.btnNormal->isChecked());
    // Customize is among the seven default types, so its period setting is available. After
    // ClearChartType the same box is disabled.
    EXPECT_TRUE(f.ckbChartPeriod->isEnabled());
    EXPECT_EQ(f.GetLogFilename(), QStringLiteral("error.log"));
    EXPECT_EQ(factory.last->loader.MainPanelConfig.MainType, mtMovingAverage);
    EXPECT_TRUE(f.ConfigLoaded());
}

TEST_F(PlotvaneFrame, TheTopBarsBoxesShowTheirDropDownButtonsOnAnUnsetPalette)
{
    // A test program's palette is all zeros (black): the white boxes must not
    // take their button from it, or the button is a black square.
    TPlotvane f;
    f.resize(760, 420);
    for (TColorCombobox *box : {f.cbSymbol, f.cbChartType, f.cbDateRange}) {
        // grab renders the box into an image without showing it on a screen, so the painted pixels
        // can be read.
        const QImage image = box->grab().toImage();
        const QRect button = box->ButtonRect();
        // Inside the button, clear of the arrow in its middle.
        const QPoint face(button.left() + 1, button.top() + 1);
        // The sample point for the arrow is on the button's centre column, one pixel below a
        // quarter of its height. For a button 20 pixels high that is 6 pixels below the top.
        const QPoint arrow(button.center().x(), button.top() + button.height() / 4 + 1);
        EXPECT_EQ(image.pixelColor(face), platform::ToQColor(TColorCombobox::StandardButtonColor, box->palette()));
        // The two samples must differ, or the arrow was not painted or cannot be told from the
        // face.
        EXPECT_NE(image.pixelColor(arrow), image.pixelColor(face));
    }
}

TEST_F(PlotvaneFrame, HostSettingsReachTheChart)
{
    TPlotvane f;
    HostSetUp(f, nullptr);
    FakePlotvaneChart &c = *factory.last;
    EXPECT_EQ(f.DataURL(), QStringLiteral("http://127.0.0.1:1/chart"));
    EXPECT_EQ(f.DataUrlTimeout(), 10000u);
    EXPECT_TRUE(f.GetRealTimeDrawing());
    f.SetRealTimeDrawInterval(500);
    // The frame hands the interval straight to the chart, where the fake records it.
    EXPECT_EQ(c.drawInterval, 500);
    EXPECT_EQ(f.cbChartType->currentText(), QStringLiteral("Daily"));
    // These are the configuration names in the order HostSetUp added them, while the box itself
    // displays texts such as "Daily".
    EXPECT_EQ(f.ChartTypeNames(), QStringList({"Daily", "Weekly", "5MinInterval", "1MinInterval", "TickbyTick",
                                                "Customize"}));
    // The toolbar is one exclusive group; each button sets its mode.
    f.btnZoom->click();
    // The click must do two things: pass the button's mode number to the chart and, through the
    // exclusive group, release the button that was down before.
    EXPECT_EQ(c.mode, 8);
    EXPECT_TRUE(f.btnZoom->isChecked());
    EXPECT_FALSE(f.btnNormal->isChecked());
    f.btnFibTimeZone->click();
    EXPECT_EQ(c.mode, 7);
    EXPECT_FALSE(f.btnZoom->isChecked());
    f.btnNormal->click();
    // Going back to the normal button must reset the mode to 0, or the chart would stay in the
    // last drawing mode.
    EXPECT_EQ(c.mode, 0);
    EXPECT_EQ(f.btnLineDrawing->toolTip(), QStringLiteral("Draw Line"));
}

// Shows how typed text becomes a symbol. A short number is padded with zeros to five digits, so
// "5" loads "00005", while five or six digits and names such as "HSI" stay as typed.
TEST_F(PlotvaneFrame, SymbolEntry)
{
    TPlotvane f;
    HostSetUp(f, nullptr);
    QStringList changed;
    f.OnSymbolChange = [&](const QString &s) { changed << s; };
    struct Case {
        const char *typed;
        const char *loaded;
    } cases[] = {{"5", "00005"}, {"HSI", "HSI"}, {"123456", "123456"}, {"12345", "12345"}};
    for (const Case &c : cases) {
        // The count is taken again for each case, so each entry must cause exactly one plot,
        // whatever the set-up or the earlier entries did.
        const int plots = factory.last->plots;
        Enter(f, QString::fromLatin1(c.typed));
        EXPECT_EQ(f.Symbol(), QLatin1String(c.loaded));
        EXPECT_EQ(f.cbSymbol->currentText(), QLatin1String(c.loaded));
        // The padded form must reach the loader as well as the box, as the loader's symbol is what
        // gets plotted.
        EXPECT_EQ(factory.last->loader.Symbol, QLatin1String(c.loaded));
        EXPECT_EQ(factory.last->plots, plots + 1) << c.typed;
    }
    // The callback fires once per entry and receives the padded form, not the typed text.
    EXPECT_EQ(changed, QStringList({"00005", "HSI", "123456", "12345"}));
    // An empty box and other keys change nothing.
    f.cbSymbol->setEditText(QString());
    QChar key(13);
    // Return on an empty box must not clear the symbol: the last loaded one stays.
    f.cbSymbolKeyPress(f.cbSymbol, key);
    EXPECT_EQ(f.Symbol(), QStringLiteral("12345"));
    QChar other('A');
    f.cbSymbolKeyPress(f.cbSymbol, other);
    // A key other than Return comes back unchanged, so the box can still process it.
    EXPECT_EQ(other, QChar('A'));
    // SetSymbol does not load.
    const int plots = factory.last->plots;
    f.SetSymbol(QStringLiteral("HSIZ4"));
    // An empty text is ignored, so the frame keeps "HSIZ4" from the call before.
    f.SetSymbol(QString());
    EXPECT_EQ(f.Symbol(), QStringLiteral("HSIZ4"));
    EXPECT_EQ(factory.last->plots, plots);
}

TEST_F(PlotvaneFrame, LeavingTheSymbolBoxLoadsItsSymbol)
{
    TPlotvane f;
    HostSetUp(f, nullptr);
    const int plots = factory.last->plots;
    f.cbSymbol->setEditText(QStringLiteral("388"));
    // Leaving the box takes the same path as Return: the text is padded, stored and plotted once.
    f.cbSymbolOnExit();
    EXPECT_EQ(f.Symbol(), QStringLiteral("00388"));
    // The box must be usable again once the load has ended.
    EXPECT_TRUE(f.cbSymbol->isEnabled());
    EXPECT_EQ(factory.last->plots, plots + 1);
    // Typed letters show in upper case.
    f.cbSymbol->lineEdit()->clear();
    QKeyEvent h(QEvent::KeyPress, Qt::Key_H, Qt::NoModifier, QStringLiteral("h"));
    QApplication::sendEvent(f.cbSymbol->lineEdit(), &h);
    EXPECT_EQ(f.cbSymbol->currentText(), QStringLiteral("H"));
}

TEST_F(PlotvaneFrame, FailingPlotIsLoggedAndSwallowed)
{
    QTemporaryDir dir;
    TPlotvane f;
    // The log goes to a temporary folder, so the text read below can only come from this test.
    f.SetLogFilename(dir.filePath(QStringLiteral("chart.log")));
    // With this text set, the fake's Plot throws a runtime_error before it counts anything.
    factory.last->failure = QStringLiteral("no canvas");
    f.SetSymbol(QStringLiteral("HSI"));
    // Refresh has to catch the exception itself. The caller sees no failure, and the log is the
    // only place where the reason appears.
    EXPECT_NO_THROW(f.Refresh(false));
    QFile log(dir.filePath(QStringLiteral("chart.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Followed by a blank line, as the package's other log texts are.
    EXPECT_TRUE(log.readAll().contains("Load data Exception : no canvas\r\n\r\n"));
    // Goes back to the default name while the temporary folder still exists, so no later text is
    // directed to a folder that is gone.
    f.SetLogFilename(QStringLiteral("error.log"));
}

// A change of type keeps the range if the new type offers it too, and otherwise falls back to that
// type's default. Three years survives the step from Daily to Weekly; two weeks does not.
TEST_F(PlotvaneFrame, SwitchingTypeKeepsAnOfferedRange)
{
    TPlotvane f;
    HostSetUp(f, nullptr);
    ChooseType(f, ctDaily);
    ChooseRange(f, QStringLiteral("3 years"));
    ChooseType(f, ctWeekly);
    EXPECT_EQ(f.DateRange(), dr3Year);
    EXPECT_EQ(f.cbDateRange->currentText(), QStringLiteral("3 years"));

    ChooseType(f, ctDaily);
    ChooseRange(f, QStringLiteral("2 weeks"));
    EXPECT_EQ(f.DateRange(), dr2Week);
    ChooseType(f, ctWeekly);
    EXPECT_EQ(f.DateRange(), dr3Year); // Weekly's default
    // Weekly offers four ranges: 5 years, 3 years, 1 year and 6 months.
    EXPECT_EQ(f.cbDateRange->count(), 4);

    ChooseType(f, ctTickbyTick);
    EXPECT_EQ(f.DateRange(), dr1Day);
    EXPECT_EQ(f.cbDateRange->count(), 2);
    // Setting a range that the type does not offer is ignored and does not trigger a fallback, so
    // one day stays selected.
    f.SetDateRange(dr5Day); // not offered for ticks
    EXPECT_EQ(f.DateRange(), dr1Day);
    f.SetDateRange(dr3Day);
    EXPECT_EQ(f.DateRange(), dr3Day);
    EXPECT_EQ(f.cbDateRange->currentText(), QStringLiteral("3 days"));
}

TEST_F(PlotvaneFrame, CustomizeWithoutPeriodOpensTheSettingsPage)
{
    TPlotvane f;
    HostSetUp(f, nullptr);
    // SetSymbol stores the symbol without loading it, so the plot counted further down comes from
    // leaving the settings page.
    f.SetSymbol(QStringLiteral("HSI"));
    std::vector<bool> edits;
    f.OnChartEdit = [&](TPlotvane *, bool editing) { edits.push_back(editing); };
    // Taken after the set-up, so the plots counted from here belong to the steps of this test.
    const int plots = factory.last->plots;
    // Customize needs a period in minutes. As "Chart Period" is not checked, the frame opens the
    // settings page instead of loading.
    ChooseType(f, ctCustomize);
    EXPECT_EQ(f.ChartType(), ctCustomize);
    EXPECT_TRUE(f.btnEdit->isChecked());
    EXPECT_EQ(f.pcMain->currentWidget(), f.tabEdit);
    EXPECT_EQ(f.pcEditChart->currentIndex(), 0);
    EXPECT_EQ(factory.last->plots, plots); // nothing loaded yet
    // The callback was installed after HostSetUp, so its own call of btnEditClick is not in the
    // list and only the opening of the page is.
    EXPECT_EQ(edits, std::vector<bool>({true}));

    // The period box is disabled while "Chart Period" is unchecked, so the test enables it by hand
    // before it sets a value.
    f.edtChartPeriod->setEnabled(true);
    f.edtChartPeriod->setValue(15);
    // Leaving the settings page is what applies the period: 15 goes to the frame and its loader,
    // and the chart is plotted once.
    f.btnEdit->click(); // back to the chart
    EXPECT_EQ(f.pcMain->currentWidget(), f.tabChart);
    EXPECT_EQ(edits, std::vector<bool>({true, false}));
    EXPECT_EQ(f.CustItv(), 15);
    EXPECT_EQ(factory.last->loader.CustItv, 15);
    EXPECT_EQ(factory.last->loader.ChartType, ctCustomize);
    EXPECT_EQ(factory.last->plots, plots + 1);
    EXPECT_EQ(f.GetChartTypeStr(), QStringLiteral("15 Min. Interval"));

    // With "Chart Period" checked the customised type loads at once.
    f.ckbChartPeriod->setChecked(true);
    ChooseType(f, ctDaily);
    EXPECT_EQ(f.GetChartTypeStr(), QStringLiteral("Daily"));
    ChooseType(f, ctCustomize);
    EXPECT_FALSE(f.btnEdit->isChecked());
    // Unchecking it goes back to the first type.
    f.ckbChartPeriod->click();
    // Row 0 is Daily here, as HostSetUp added it first. The period box is disabled again along
    // with the check box.
    EXPECT_EQ(f.cbChartType->currentIndex(), 0);
    EXPECT_FALSE(f.edtChartPeriod->isEnabled());
}

TEST_F(PlotvaneFrame, ChartTypeOnlyAmongThoseAdded)
{
    TPlotvane f;
    f.ClearChartType();
    // The ranges depend on the type, so with no types left there are no ranges either.
    EXPECT_EQ(f.cbDateRange->count(), 0);
    // The period belongs to Customize, which is no longer offered.
    EXPECT_FALSE(f.ckbChartPeriod->isEnabled());
    f.AddChartType(ctDaily);
    f.cbChartType->setCurrentIndex(0);
    f.cbChartTypeChange(nullptr);
    f.SetChartType(ctWeekly);
    // Weekly was not added, so the request is ignored: the type stays Daily and no row is added to
    // the box.
    EXPECT_EQ(f.ChartType(), ctDaily);
    EXPECT_EQ(f.cbChartType->count(), 1);
    f.SetCustItv(0);
    f.SetCustItv(-3);
    // An interval must be at least one minute. Neither 0 nor -3 is taken, and the value stays 1.
    EXPECT_EQ(f.CustItv(), 1);
}

TEST_F(PlotvaneFrame, FormDataRestoresTypeAndRange)
{
    TPlotvane f;
    HostSetUp(f, nullptr);
    const int plots = factory.last->plots;
    // The string restores symbol, type and range in one call. The range is stored as a number, and
    // 3 stands for three months here.
    f.setFormData(QStringLiteral("symbol=HSI,ChartType=Daily,DateRange=3"));
    EXPECT_EQ(f.Symbol(), QStringLiteral("HSI"));
    EXPECT_EQ(f.ChartType(), ctDaily);
    EXPECT_EQ(f.DateRange(), dr3Month);
    EXPECT_EQ(QString(DateRangeConst[f.DateRange()]), QStringLiteral("3Month"));
    EXPECT_EQ(f.cbDateRange->currentText(), QStringLiteral("3 months"));
    // One plot for the whole string, not one for each of its three items.
    EXPECT_EQ(factory.last->plots, plots + 1);
    // Writing the data out again must give the same string, so that a saved layout survives being
    // loaded and saved.
    EXPECT_EQ(f.getFormData(), QStringLiteral("symbol=HSI,ChartType=Daily,DateRange=3"));

    // Unknown type and out-of-range items are ignored; the chart still reloads.
    f.setFormData(QStringLiteral("ChartType=Monthly,DateRange=2"));
    EXPECT_EQ(f.ChartType(), ctDaily);
    // The range goes with its type: as Monthly is unknown, DateRange=2 is not applied either and
    // three months stays.
    EXPECT_EQ(f.DateRange(), dr3Month);
    f.setFormData(QStringLiteral("ChartType=Weekly,DateRange=9"));
    EXPECT_EQ(f.ChartType(), ctWeekly);
    // The type is valid but 9 is not a range of it. Three months is not offered for Weekly, so its
    // default of three years is used.
    EXPECT_EQ(f.DateRange(), dr3Year);
    // Three calls since the count was taken, one plot for each, including the two with items that
    // were ignored.
    EXPECT_EQ(factory.last->plots, plots + 3);
}

TEST_F(PlotvaneFrame, TradingSessionsOfThePageAndOfProducts)
{
    // Makes 16 December 2026 "today", so the night session's start can be checked as an exact
    // date. The clock is made before the frame and therefore outlives it.
    FixedClock clock(PlotvaneFrameAt(2026, 12, 16, 10, 0));
    TPlotvane f;
    HostSetUp(f, nullptr);
    // The page has slots 0 to 2. Indexes 3 and -1 must be ignored, without touching the three
    // slots checked below.
    f.SetTradingSession(3, {true, 0.1, 0.2});
    f.SetTradingSession(-1, {true, 0.1, 0.2});
    EXPECT_FALSE(f.ckbSession[2]->isChecked());
    EXPECT_EQ(f.dtpOpen[0]->time(), QTime(9, 15));
    EXPECT_EQ(f.dtpClose[1]->time(), QTime(16, 30));
    EXPECT_FALSE(f.dtpOpen[2]->isEnabled());

    // An opening time later than the closing time means the session runs past midnight: 17:15 to
    // 01:00.
    TExtraSession night(17.25 / 24, 1.0 / 24);
    TExtraSession other(18.0 / 24, 23.0 / 24);
    std::vector<TExtraSession *> first{&night};
    std::vector<TExtraSession *> second{&other};
    f.SetTradingSessions(QStringLiteral("HSI"), &first);
    f.SetTradingSessions(QStringLiteral("HSI"), &second);
    // The first list set for a product wins and the second is ignored. The same address comes
    // back, so the frame holds the caller's vector and not a copy: the vector must exist for as
    // long as it is used.
    EXPECT_EQ(f.GetTradingSessions(QStringLiteral("HSI")), &first);
    EXPECT_EQ(f.GetTradingSessions(QStringLiteral("MHI")), nullptr);

    // Both start at 5, a value no session gives, so an untouched output can be told from a written
    // one.
    double s = 5, e = 5;
    EXPECT_FALSE(f.GetTradingRange(QStringLiteral("  "), s, e, true));
    EXPECT_EQ(s, 5);
    // The contract HSIZ4 is matched to the sessions stored for its product HSI.
    ASSERT_TRUE(f.GetTradingRange(QStringLiteral("HSIZ4"), s, e, true));
    // An opening before midnight is moved back one day: 17.25 / 24 - 1 = 0.71875 - 1 = -0.28125.
    EXPECT_NEAR(s, -0.28125, 1e-12);   // 17:15 the day before
    EXPECT_NEAR(e, 1.0 / 24, 1e-12);   // 01:00 today
    // The product's single session replaces the two page sessions in the loader's slots.
    ASSERT_EQ(factory.last->Sessions().size(), 1u);
    EXPECT_NEAR(factory.last->Sessions()[0].OpenTime, -0.28125, 1e-12);

    // A stock code uses the page's checked sessions.
    EXPECT_FALSE(f.GetTradingRange(QStringLiteral("00005"), s, e, true));
    // Unlike the blank symbol above, a stock code returns false but does write the start, as 0.
    EXPECT_EQ(s, 0);
    // Two slots, as the third one on the page is unchecked. The night session from the call before
    // must be gone.
    ASSERT_EQ(factory.last->Sessions().size(), 2u);
    EXPECT_NEAR(factory.last->Sessions()[1].OpenTime, 13.0 / 24, 1e-9);
    EXPECT_EQ(factory.last->loader.StockChart().DisplayTimeRanges().size(), 2u);

    // A refresh of the night product loads from 17:15 the day before.
    ChooseType(f, ct5Min);
    Enter(f, QStringLiteral("HSIZ4"));
    // The session offsets are added to today's date: 16 December minus 0.28125 is 15 December,
    // 17:15, and plus 1 / 24 is 01:00 on the 16th.
    EXPECT_NEAR(factory.last->loader.StartDate, PlotvaneFrameAt(2026, 12, 15, 17, 15), 1e-9);
    EXPECT_NEAR(factory.last->loader.EndDate, PlotvaneFrameAt(2026, 12, 16, 1, 0), 1e-9);
}

TEST_F(PlotvaneFrame, WheelOverTheChartReachesItOnlyOnTheChartPage)
{
    TPlotvane f;
    f.resize(600, 400);
    QWidget *chart = factory.last->Widget();
    // An angle of 120 is one notch of an ordinary wheel, turned away from the user.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart, &wheel);
    EXPECT_EQ(factory.last->wheels, 1);
    // Opens the settings page. The same event is then sent to the chart widget again, and the
    // count must stay at 1.
    f.btnEdit->setChecked(true);
    QApplication::sendEvent(chart, &wheel);
    EXPECT_EQ(factory.last->wheels, 1);
}

TEST_F(PlotvaneFrame, ExportWritesTheMasterStoreOrSaysWhy)
{
    TPlotvane f;
    FakePlotvaneChart &c = *factory.last;
    QTemporaryDir dir;
    // No master series: nothing written, nobody asked.
    EXPECT_FALSE(f.DoExportData(dir.filePath(QStringLiteral("none.csv"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.csv"))));

    TStockChart &stock = c.loader.StockChart();
    stock.AddData(QStringLiteral("HSI"), PlotvaneFrameAt(2026, 12, 14), 11, 9, 10, 10.5, 100, 1);
    // Adds the series that gives the chart its master store, so that the export below has data to
    // write.
    ASSERT_NE(stock.AddHLCSeries(QStringLiteral("HSI"), QStringLiteral("HSI"), QStringLiteral("MAIN"), smCandle,
                                   {0xFF, 0xFF00, 0xFF0000}, false, false, smSuperior),
              nullptr);
    const QString good = dir.filePath(QStringLiteral("out.csv"));
    EXPECT_TRUE(f.DoExportData(good));
    EXPECT_TRUE(QFile::exists(good));

    std::vector<platform::MessageRequest> asked;
    // Answers the message in place of a dialog, which would otherwise wait for a user, and records
    // it so that its type and number can be checked.
    auto previous = platform::SetMessageResponder([&](platform::MessageRequest &r) {
        asked.push_back(r);
        return int(platform::mrOk);
    });
    // The folder does not exist, so the file cannot be created. The export returns false and
    // reports one error.
    EXPECT_FALSE(f.DoExportData(dir.filePath(QStringLiteral("missing/folder/out.csv"))));
    // Put back before the assertions: a failed ASSERT leaves the test, and the responder refers to
    // the local list.
    platform::SetMessageResponder(previous);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].type, platform::MsgDlgType::Error);

    // The export button asks for the name through the chooser.
    const QString chosen = dir.filePath(QStringLiteral("chosen.csv"));
    // Supplies the file name without opening a dialog. The old chooser comes back as the result
    // and is restored right after the click.
    auto old = TPlotvane::SetExportFileChooser([&](QWidget *) { return chosen; });
    f.btnExport->click();
    TPlotvane::SetExportFileChooser(old);
    EXPECT_TRUE(QFile::exists(chosen));
}

// Through a real subscription manager on a loopback feed.
class PlotvaneFrameFeed : public testsupport::PriceFeed
{
protected:
    FakeChartFactory factory;
};

// With a subscription manager the frame does not plot at once: it subscribes to the symbol's item
// and plots when the first image arrives.
TEST_F(PlotvaneFrameFeed, ItemAnsweringLatePlotsOnce)
{
    TPlotvane f;
    HostSetUp(f, mgr.get());
    const int plots = factory.last->plots;
    Enter(f, QStringLiteral("HSIZ4"));
    EXPECT_EQ(factory.last->plots, plots); // waiting for the item
    // Waits until the feed has seen the subscription, as an image sent earlier would have no
    // subscriber.
    ASSERT_TRUE(Opened(QStringLiteral("HSIZ4")));
    // The image line carries the display ratio 0.5 and the denominator 32, which the loader must
    // hold once the plot has run.
    Send(QStringLiteral("HSIZ4"), "image|HSIZ4|1504|0.5|1500|32|", 1504, QStringLiteral("0.5"));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return factory.last->plots > plots; }));
    EXPECT_EQ(factory.last->plots, plots + 1);
    EXPECT_DOUBLE_EQ(factory.last->loader.DisplayRatio(), 0.5);
    EXPECT_EQ(factory.last->loader.Denominator(), 32);
    EXPECT_EQ(factory.last->loader.Symbol, QStringLiteral("HSIZ4"));
    // The callback was one shot: later lines do not plot again.
    EXPECT_EQ(mgr->FindItem(QStringLiteral("HSIZ4"))->CallbackCount(), 0);
    // Keeps the event loop running for a while, so a second plot still on its way would be
    // counted.
    testsupport::Pump(100);
    EXPECT_EQ(factory.last->plots, plots + 1);
}

TEST_F(PlotvaneFrameFeed, DestroyedFrameLeavesNoCallbackOnAnyItem)
{
    {
        // The inner scope destroys the frame while the manager and both items live on, which is
        // the case under test.
        TPlotvane f;
        HostSetUp(f, mgr.get());
        Enter(f, QStringLiteral("AAA"));
        // Entering a second symbol does not withdraw the callback on the first, so both items hold
        // one and the destructor must remove both.
        Enter(f, QStringLiteral("BBB"));
        EXPECT_EQ(mgr->FindItem(QStringLiteral("AAA"))->CallbackCount(), 1);
        EXPECT_EQ(mgr->FindItem(QStringLiteral("BBB"))->CallbackCount(), 1);
    }
    // A callback left here would call into a destroyed frame when the next image arrives.
    EXPECT_EQ(mgr->FindItem(QStringLiteral("AAA"))->CallbackCount(), 0);
    EXPECT_EQ(mgr->FindItem(QStringLiteral("BBB"))->CallbackCount(), 0);
    // An image arriving afterwards reaches nobody.
    server.Send("image|AAA|1504|1|");
    server.Send("image|BBB|1504|1|");
    // Gives both images time to arrive; the test passes if nothing is called.
    testsupport::Pump(200);
}

// Picture writers (suites named *Screens) run under scripts/screens, not as tests.
TEST(PlotvaneFrameScreens, FrameAndSettingsPage)
{
    FakeChartFactory factory;
    TPlotvane f;
    f.resize(760, 420);
    f.SetSymbol(QStringLiteral("HSI"));
    // Saving an image does not create folders, so the path has to exist first.
    QDir().mkpath(QStringLiteral(ZORVAL_SCREENS_DIR));
    f.grab().save(QStringLiteral(ZORVAL_SCREENS_DIR "/TPlotvane.png"));
    f.btnEdit->click();
    // The settings page has three tabs shown here; each is saved under its own index, 0 to 2.
    for (int i = 0; i < 3; ++i) {
        f.pcEditChart->setCurrentIndex(i);
        f.grab().save(QStringLiteral(ZORVAL_SCREENS_DIR "/TPlotvane_edit%1.png").arg(i));
    }
}
