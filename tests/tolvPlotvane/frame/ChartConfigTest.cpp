// The chart settings string: what a frame writes, and what reading one back
// does to the settings page.
#include "FakePlotvaneChart.h"

#include "tolvPlotvane/TPlotvaneConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <gtest/gtest.h>

namespace {

// A config is a run of "attribute$value$" pairs, and the closing '$' leaves an empty last field.
// The i + 1 bound skips it: "10$1$11$0$" gives 10 and 11.
QStringList Names(const QString &config)
{
    const QStringList fields = config.split(u'$');
    QStringList names;
    for (int i = 0; i + 1 < fields.size(); i += 2)
        names << fields[i];
    return names;
}

// Steps over whole pairs, so a value that happens to equal the attribute number is never taken for
// a name. "<absent>" tells a missing attribute from one with an empty value.
QString ValueOf(const QString &config, int attr)
{
    const QStringList fields = config.split(u'$');
    for (int i = 0; i + 1 < fields.size(); i += 2)
        if (fields[i] == QString::number(attr))
            return fields[i + 1];
    return QStringLiteral("<absent>");
}

// Each test gets its own factory. factory.last is read for the chart behind the newest frame, so a
// test with two frames must mind when it reads it.
class ChartConfig : public ::testing::Test
{
protected:
    FakeChartFactory factory;
};

} // namespace

TEST_F(ChartConfig, FreshFrameWritesEveryAttributeInOrder)
{
    TPlotvane f;
    const QString config = f.GetChartConfig();
    // Times are written as fractions of a day with 15 significant digits: 0.385416666666667 is
    // 09:15.
    EXPECT_TRUE(config.startsWith(QStringLiteral("10$1$11$1$12$1$13$0$14$0.385416666666667$"))) << config.toStdString();
    EXPECT_TRUE(config.endsWith(u'$'));
    QStringList expected;
    auto range = [&](int a, int b) {
        for (int i = a; i <= b; ++i)
            expected << QString::number(i);
    };
    range(10, 24);
    range(30, 37);
    range(41, 46);
    range(50, 65);
    range(70, 81);
    // The written order is not numeric: 83, 84, 90 and 91 come before 85, and 122 and 123 before
    // 117. The test fixes that order as it stands.
    expected << "83" << "84" << "90" << "91";
    range(85, 89);
    range(100, 103);
    range(106, 116);
    expected << "122" << "123";
    range(117, 121);
    range(124, 128);
    EXPECT_EQ(Names(config), expected); // no symbol loaded: no attribute 3
    struct {
        int attr;
        // Among the times, 0.5625 is 13:30 and 0.677083333333333 is 16:15. A negative colour is a
        // system colour, -16777216 plus its index, so -16777214 is number 2.
        const char *value;
    } values[] = {{15, "0.5625"}, {16, "0"}, {17, "0.5"}, {18, "0.677083333333333"}, {21, "16760960"},
                  {30, "1"},      {36, "HSI"}, {37, "2"}, {54, "1"}, {118, "-16777214"}, {121, "-16777197"},
                  {125, "1"},     {127, "1"}, {128, "0"}};
    for (const auto &v : values)
        EXPECT_EQ(ValueOf(config, v.attr), QLatin1String(v.value)) << v.attr;
}

TEST_F(ChartConfig, GetSetGetGivesTheSameText)
{
    TPlotvane f;
    // One change for each kind of control: check box, colour, time, radio button and text.
    f.ckbRSI->setChecked(true);
    f.cbnBorder->SetColor(0x123456);
    f.dtpOpen[2]->setTime(QTime(18, 45));
    f.ckbSession[2]->setChecked(true);
    f.rbBollinger->setChecked(true);
    f.edtCORSymbol->setText(QStringLiteral("MHI"));
    const QString first = f.GetChartConfig();
    TPlotvane g;
    g.SetChartConfig(first);
    EXPECT_EQ(g.GetChartConfig(), first);
    EXPECT_FALSE(g.ConfigLoaded());
    // Equal text alone would not reveal a setting that is neither written nor read, so some
    // controls are checked directly. The third opening time is enabled because its session is
    // ticked.
    EXPECT_TRUE(g.rbBollinger->isChecked());
    EXPECT_EQ(g.dtpOpen[2]->time(), QTime(18, 45));
    EXPECT_TRUE(g.dtpOpen[2]->isEnabled());
}

TEST_F(ChartConfig, ReadingAppliesThePartsRules)
{
    TPlotvane f;
    // 5 (tick by tick) shows as the moving average choice.
    f.rbNone->setChecked(true);
    f.SetChartConfig(QStringLiteral("30$5$"));
    EXPECT_TRUE(f.rbMovingAverage->isChecked());
    // A number with no choice of its own clears the whole group, including the button set by the
    // call before.
    f.SetChartConfig(QStringLiteral("30$9$"));
    for (QRadioButton *r : {f.rbNone, f.rbMovingAverage, f.rbBollinger, f.rbParabolicSAR, f.rbCompare})
        EXPECT_FALSE(r->isChecked());
    // Without 128 the negative fill holds.
    f.rbPositive->setChecked(true);
    f.SetChartConfig(QStringLiteral("126$1$"));
    EXPECT_TRUE(f.rbNegative->isChecked());
    EXPECT_TRUE(f.rbNegative->isEnabled());
    EXPECT_TRUE(f.CandleFill());
    f.SetChartConfig(QStringLiteral("128$1$"));
    EXPECT_TRUE(f.rbPositive->isChecked());
    // A period of 0 becomes 1.
    f.SetChartConfig(QStringLiteral("124$1$125$0$"));
    EXPECT_EQ(f.edtChartPeriod->value(), 1);
    EXPECT_EQ(f.CustItv(), 1);
    EXPECT_TRUE(f.edtChartPeriod->isEnabled());
    f.SetChartConfig(QStringLiteral("125$30$"));
    EXPECT_EQ(f.CustItv(), 30);
    EXPECT_FALSE(f.edtChartPeriod->isEnabled());
    // Colours as written, system colours included; text and numbers as read.
    f.SetChartConfig(QStringLiteral("20$255$118$-16777211$36$HHI$31$abc$"));
    EXPECT_EQ(f.cbnBackground->Color(), 255u);
    EXPECT_EQ(f.cbnCCI->Color(), platform::SystemColor(5));
    EXPECT_EQ(f.edtCompareSymbol->text(), QStringLiteral("HHI"));
    EXPECT_EQ(f.edtMA1Len->value(), 0);
    // Extended lines reach the chart.
    f.SetChartConfig(QStringLiteral("10$0$"));
    EXPECT_FALSE(factory.last->extended);
}

TEST_F(ChartConfig, EmptyStringClearsThePage)
{
    TPlotvane f;
    // Gives the chart an object beforehand, so that the empty result at the end shows it was
    // removed.
    f.Chart()->SetUserLineData(QString(), QStringLiteral("LINE#201#HSI#"));
    f.SetChartConfig(QString());
    // The cleared page differs from a fresh frame, which has this box ticked: a missing attribute
    // means off, zero or empty, not the default.
    EXPECT_FALSE(f.ckbExtendedLength->isChecked());
    EXPECT_FALSE(f.ckbSession[0]->isChecked());
    EXPECT_EQ(f.dtpClose[1]->time(), QTime(0, 0));
    EXPECT_TRUE(f.rbNone->isChecked());
    EXPECT_EQ(f.edtMA1Len->value(), 0);
    EXPECT_EQ(f.edtCompareSymbol->text(), QString());
    EXPECT_EQ(f.cbHLCStyle->currentIndex(), 0);
    EXPECT_FALSE(f.ckbVolume->isChecked());
    EXPECT_EQ(f.cbnFont->Color(), 0u);
    EXPECT_TRUE(f.rbNegative->isChecked());
    EXPECT_EQ(factory.last->lines, QString()); // no attribute 3: the objects go
}

TEST_F(ChartConfig, DrawingObjectsOfTheShownSymbolGoLast)
{
    TPlotvane f;
    const QString objects = QStringLiteral("LINE#201#HSI#202#1#,LINE#201#HSI#202#2#");
    f.SetChartConfig(QStringLiteral("3$") + objects + QStringLiteral("$"));
    // The objects reach the chart at once, although no symbol has been set.
    EXPECT_EQ(factory.last->lines, objects);
    EXPECT_FALSE(f.GetChartConfig().contains(QStringLiteral("$3$"))); // nothing loaded yet
    // Attribute 3 is written only after a symbol is loaded, so both the symbol and the refresh are
    // needed before the objects appear at the end.
    f.SetSymbol(QStringLiteral("HSI"));
    f.Refresh(false);
    const QString config = f.GetChartConfig();
    EXPECT_TRUE(config.endsWith(QStringLiteral("128$0$3$") + objects + QStringLiteral("$"))) << config.toStdString();
}

TEST_F(ChartConfig, DollarInsideATextIsCut)
{
    TPlotvane f;
    // Written as it stands, the '$' would add a field and shift every later pair by one. The text
    // is cut there, and 37 below shows that the next pair still lines up.
    f.edtCompareSymbol->setText(QStringLiteral("HS$I"));
    const QString config = f.GetChartConfig();
    EXPECT_EQ(ValueOf(config, 36), QStringLiteral("HS"));
    EXPECT_EQ(ValueOf(config, 37), QStringLiteral("2"));
    TPlotvane g;
    g.SetChartConfig(config);
    EXPECT_EQ(g.GetChartConfig(), config);
}

TEST_F(ChartConfig, TickChartWritesItsOverlay)
{
    TPlotvane f;
    f.SetChartType(ctTickbyTick);
    // A tick chart writes 5 whatever overlay is chosen, which is why reading a 5 back has to
    // settle on one of the buttons.
    EXPECT_EQ(ValueOf(f.GetChartConfig(), 30), QStringLiteral("5"));
    f.SetChartType(ctDaily);
    f.rbCompare->setChecked(true);
    EXPECT_EQ(ValueOf(f.GetChartConfig(), 30), QStringLiteral("4"));
}

TEST_F(ChartConfig, StringWithSymbolAndSelections)
{
    TPlotvane f;
    f.SetChartType(ctDaily);
    f.SetDateRange(dr1Month);
    f.ckbMACD->setChecked(true);
    f.SetSymbol(QStringLiteral("00005"));
    f.Refresh(false);
    const QString text = f.GetString();
    // The symbol and the two selections come as three pairs ahead of the settings, which start at
    // 10 as in GetChartConfig.
    EXPECT_TRUE(text.startsWith(QStringLiteral("0$00005$1$1$2$4$10$1$"))) << text.toStdString();

    TPlotvane g;
    // Read after g is made, so that it counts the plots of g's chart. Restoring symbol, type,
    // range and settings together must plot just once.
    const int plots = factory.last->plots;
    g.SetString(text);
    EXPECT_EQ(g.Symbol(), QStringLiteral("00005"));
    EXPECT_EQ(g.ChartType(), ctDaily);
    EXPECT_EQ(g.DateRange(), dr1Month);
    EXPECT_TRUE(g.ckbMACD->isChecked());
    EXPECT_EQ(factory.last->plots, plots + 1);
    EXPECT_EQ(factory.last->loader.Symbol, QStringLiteral("00005"));
    EXPECT_EQ(g.GetString(), text);
}
