// The charting package's language switch: which modules exist, what a frame
// shows before and after a switch.
#include "FakePlotvaneChart.h"

#include "jyxComponent/TjyxButton.h"
#include "tolvPlotvane/PlotvaneReInit.h"
#include "tolvPlotvane/TChartControl.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Collects the displayed texts in row order, so one comparison catches a missing, extra or
// misplaced entry.
QStringList Items(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

class PlotvaneLanguage : public ::testing::Test
{
protected:
    // ChangeLanguage is static and its effect outlives a frame, so a test that ends in Chinese
    // would pass its texts on to the next one. Switching back here also covers a test that stops
    // at a failed assertion.
    void TearDown() override { TPlotvanePropertySetting::ChangeLanguage(1); }
    FakeChartFactory factory;
};

} // namespace

TEST_F(PlotvaneLanguage, MissingOrUnknownLanguageKeepsEnglish)
{
    TPlotvanePropertySetting::ChangeLanguage(1);
    EXPECT_EQ(PlotvaneReInit::LoadNewResourceModule(9999), nullptr);
    EXPECT_EQ(PlotvaneReInit::LoadNewResourceModule(1033), nullptr); // US English: no module of its own
    // Neither 7 nor 0 selects a language, so the English set above must still be in force for the
    // texts read below.
    TPlotvanePropertySetting::ChangeLanguage(7);
    TPlotvanePropertySetting::ChangeLanguage(0);
    EXPECT_EQ(ChartTypeText(ctDaily), QStringLiteral("Daily"));
    TPlotvane f;
    EXPECT_EQ(f.cbChartType->itemText(0), QStringLiteral("Weekly"));
    EXPECT_EQ(f.cbDateRange->currentText(), QStringLiteral("3 years"));
}

// Simplified Chinese: the frame's texts and the chart control's messages.
TEST_F(PlotvaneLanguage, SimplifiedChineseHasItsModule)
{
    EXPECT_NE(PlotvaneReInit::LoadNewResourceModule(2052), nullptr);
    TPlotvanePropertySetting::ChangeLanguage(3);
    TPlotvane f;
    EXPECT_EQ(Items(f.cbChartType), QStringList({"周线", "日线", "5 分钟", "3 分钟", "1 分钟", "逐笔", "自定"}));
    EXPECT_EQ(f.btnExport->text(), QStringLiteral("导出"));
    EXPECT_EQ(TChartControl::RecordNotFoundMessage(), QStringLiteral("找不到记录。"));
    EXPECT_EQ(TChartControl::LoadingMessage(), QStringLiteral("数据载入中 ..."));
    // The messages are static and looked up at each call, so they follow the switch without a new
    // frame.
    TPlotvanePropertySetting::ChangeLanguage(1);
    EXPECT_EQ(TChartControl::RecordNotFoundMessage(), QStringLiteral("Record not found."));
}

TEST_F(PlotvaneLanguage, FrameAfterASwitchShowsTranslatedTexts)
{
    EXPECT_NE(PlotvaneReInit::LoadNewResourceModule(3076), nullptr);
    // ChangeLanguage takes a small index (1 English, 2 Traditional, 3 Simplified Chinese), while
    // LoadNewResourceModule takes a Windows locale identifier.
    TPlotvanePropertySetting::ChangeLanguage(2);
    TPlotvane f;
    EXPECT_EQ(Items(f.cbChartType), QStringList({"週線", "日線", "5 分鐘", "3 分鐘", "1 分鐘", "逐筆", "自訂"}));
    EXPECT_EQ(Items(f.cbDateRange), QStringList({"5 年", "3 年", "1 年", "6 個月"}));
    EXPECT_EQ(f.btnExport->text(), QStringLiteral("匯出"));
    // The stored names stay the configuration names.
    EXPECT_EQ(f.ChartTypeNames().first(), QStringLiteral("Weekly"));
    f.SetChartType(ctCustomize);
    // The custom interval becomes part of the type's text: 15 gives "15 分鐘".
    f.SetCustItv(15);
    EXPECT_EQ(f.GetChartTypeStr(), QStringLiteral("15 分鐘"));

    // Back to English: an open frame re-reads its texts, selection kept.
    f.SetChartType(ctDaily);
    // The type is set first because it decides which ranges are offered; one month is available
    // under Daily.
    f.SetDateRange(dr1Month);
    TPlotvanePropertySetting::ChangeLanguage(1);
    // Lets queued events run before the texts are read, in case part of the refresh was posted.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.cbChartType->currentText(), QStringLiteral("Daily"));
    EXPECT_EQ(f.cbDateRange->currentText(), QStringLiteral("1 month"));
    // The texts were replaced, but the range behind them must be the same value as before the
    // switch.
    EXPECT_EQ(f.DateRange(), dr1Month);
    EXPECT_EQ(f.ckbChartPeriod->text(), QStringLiteral("Chart Period"));
    f.show();
    EXPECT_TRUE(PlotvaneReInit::ReinitializeForms());
}
