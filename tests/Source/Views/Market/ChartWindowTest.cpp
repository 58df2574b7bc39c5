// The chart window: its menu place and rights, the settings it reads, the
// shared symbol history, the symbol and settings held back until the window
// is shown and the symbol's item has answered (over the broker simulator's
// feed, with a history server on loopback), the expanded copy, and its
// pictures over the demo site.
#include "Source/Core/Bus/TRv7EventMgr.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Text/TKeyStringList.h"
#include "Source/Core/Prices/SymbolHistoryList.h"
#include "Source/Core/Records/TCustomRecord.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Links/TRv7BaseSessionModel.h"
#include "Source/Views/Market/TRv7PlotvaneFrm.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TRv7Desktop.h"
#include "Source/Views/TRv7MainControl.h"
#include "Source/Views/TTolvBtnFactory.h"
#include "jyxComponent/TColorButton.h"
#include "jyxComponent/TColorCombobox.h"
#include "platform/CommaText.h"
#include "platform/SecretStore.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tests/support/brokersim/SimChartHistory.h"
#include "tests/support/brokersim/SimClock.h"
#include "tests/support/brokersim/SimWebPages.h"
#include "tolvPlotvane/TChartLoader.h"
#include "tolvPlotvane/PlotvaneClock.h"
#include "tolvPlotvane/TCustomStockChart.h"
#include "tolvPlotvane/TStockData.h"
#include "tolvPlotvane/TStockSeries.h"
#include "tolvPlotvane/TPlotvane.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvServiceClient.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTabWidget>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Checks the chart window from its registration and settings up to live bars drawn from a
// simulated feed. ChartWindow supplies a session with rights and clones windows, ChartWindowAtSim
// adds a feed and a fixed history reply, and ChartWindowAtDemo plays the demo site with its clocks
// held still. Parameters stay pending in the window until it is reported shown and its symbol's
// item has answered; then the chart loads. Settings, the symbol list, the clocks and the instances
// are process-wide, so the fixtures put them back. The environment registered here supplies the
// configuration text and belongs to Google Test.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(
    "[CLIENT APP]\nNewCategoryStyle=Y\nColor=TestScheme\n"
    "[TestScheme]\nBackColor=$00F0F0F0\nDataColor=$00000000\nTitleFontColor=$00FFFFFF\nTitleBackColor=$00804000\n"
    "GridBackColor=$00FFFFFF\nNormalInputBackColor=$00FFFFFF\ncoBorderColor=$00808080\ncoArrowColor=$00404040\n"));

const QString kPreference = QStringLiteral("Preference");
// "Plotvane" lets the window appear in the menu; the other seven each add one entry to the chart
// type box.
const QStringList kAllRights{"Plotvane", "IntraD_Week", "IntraD_Day", "IntraD_5", "IntraD_3",
                             "IntraD_1", "TickByTick", "IntraD_Customize"};

// Answers the login, password and logout calls with 0 and contacts no server. The tests use the
// session for its entitlement table.
class EntitledSession : public TRv7BaseSessionModel
{
protected:
    int DoLogin(const QString &, const QString &, std::uint8_t, const QString &, const QString &) override { return 0; }
    int DoReLogin(const QString &, const QString &, std::uint8_t, const QString &, const QString &) override { return 0; }
    int DoChangePassword(const QString &, const QString &, std::uint8_t, const QString &) override { return 0; }
    int DoChangeCashPassword(const QString &, const QString &, std::uint8_t, const QString &, const QString &) override
    {
        return 0;
    }
    int DoVerify(const QString &) override { return 0; }
    int DoLogout(const QString &) override { return 0; }
};

// Settings a test changes go back to empty when it ends.
class Settings
{
public:
    // Keys are blanked, not returned to an earlier value. The destructor also runs when an ASSERT
    // ends the test early.
    ~Settings()
    {
        for (const auto &[section, key] : std::as_const(m_keys))
            TUserConfigMgr::GetInstance()->StoreIniValue(section, key, QString());
    }
    void operator()(const QString &section, const QString &key, const QString &value)
    {
        // Noted before the store, so the key is cleaned up even if storing fails.
        m_keys << qMakePair(section, key);
        ASSERT_TRUE(TUserConfigMgr::GetInstance()->StoreIniValue(section, key, value)) << key.toStdString();
    }
    // Shorthand for keys of the Preference section, which hold most of the chart's settings.
    void operator()(const char *key, const QString &value) { (*this)(kPreference, QLatin1String(key), value); }

private:
    QList<QPair<QString, QString>> m_keys;
};

QStringList Entries(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Pads the number to two digits: Numbered("S", 10) gives S00 to S09.
QStringList Numbered(const char *prefix, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i, 2, 10, QLatin1Char('0'));
    return out;
}

// Provides windows without a feed. Requests to open another view are caught in opened instead of
// being carried out, so a test can inspect the parameters.
class ChartWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TRv7BaseSessionModel::SetInstance(&session);
        Entitle(kAllRights);
        // The list is shared by the whole process. It is emptied before and after a test, so
        // symbols from one do not show up in another's box.
        ClearSymbolHistory();
        // Without a history address the chart is given no data URL, so these tests request no
        // bars.
        TUserConfigMgr::GetInstance()->SetPlotvaneUrl(QString());
        // The expand button exists in docking mode alone, and a test may have switched the mode
        // off.
        TRv7Desktop::GetInstance()->SetDockingMode(true);
        TRv7MainControl::GetInstance()->OnExecuteFunction.Set(
            this, [this](QObject *, const QString &name, const QStringList &params) {
                // value(0) yields an empty string when no parameter came, where indexing would
                // fail.
                opened << qMakePair(name, params.value(0));
            });
    }
    void TearDown() override
    {
        // The window goes while the session and the handler it may still call exist.
        window.reset();
        TRv7MainControl::GetInstance()->OnExecuteFunction.Clear();
        TRv7BaseSessionModel::SetInstance(nullptr);
        ClearSymbolHistory();
    }
    void Entitle(const QStringList &rights)
    {
        // The rights given replace the earlier ones, so a test can go from many to few.
        session.ClearEntitlement();
        for (const QString &right : rights)
            session.EntitlementTable().Add(right.toUpper(), std::make_unique<TCustomRecord>(right));
    }
    TRv7PlotvaneFrm &Open()
    {
        // The old window is destroyed before the new one is made, so a reference from an earlier
        // Open must not be used afterwards. The prototype is local: the clone does not need it to
        // live on.
        window.reset();
        TRv7PlotvaneFrm prototype;
        window.reset(static_cast<TRv7PlotvaneFrm *>(prototype.Clone()));
        window->resize(640, 420);
        return *window;
    }

    EntitledSession session;
    QList<QPair<QString, QString>> opened;
    std::unique_ptr<TRv7PlotvaneFrm> window;
};

} // namespace

TEST_F(ChartWindow, RegistrationFollowsTheCategoryStyle)
{
    Settings set;
    struct Case {
        const char *style;
        int category, group, index;
    };
    for (const Case &c : {Case{"Y", 13, 2, 3}, Case{"N", 4, 3, 9}}) {
        set("NewCategoryStyle", QLatin1String(c.style));
        // Called after the setting is stored, so the prototype made next takes its menu place from
        // the style of this round.
        TRv7PlotvaneFrm::NewCategoryStyle(true);
        const TRv7PlotvaneFrm prototype;
        EXPECT_EQ(prototype.GetFrameName(), QStringLiteral("Plotvane"));
        EXPECT_EQ(prototype.GetFrameCategory(), c.category) << c.style;
        EXPECT_EQ(prototype.GetFrameGroupIndex(), c.group) << c.style;
        EXPECT_EQ(prototype.GetFrameMenuItemIndex(), c.index) << c.style;
        EXPECT_EQ(prototype.GetMenuCaption(), QStringLiteral("Plotvane"));
        EXPECT_EQ(prototype.GetRequireEntitlement(), QStringLiteral("Plotvane"));
        EXPECT_FALSE(prototype.GetIsSingleInstance());
        EXPECT_EQ(prototype.GetDefaultSize().size(), QSize(500, 400));
        // A prototype carries registration data alone; the chart comes with the clone.
        EXPECT_EQ(prototype.Chart(), nullptr);
    }
    TRv7PlotvaneFrm::NewCategoryStyle(true);
}

TEST_F(ChartWindow, ChartTypesByEntitlement)
{
    struct Case {
        QStringList rights;
        bool visible;
        QStringList types;
        bool customBox;
    };
    // The rows separate the two kinds of rights. "Plotvane" alone leaves the type box empty and
    // the window out of the menu, "IntraD_3" alone fills the box but does not show the window, and
    // both together do both.
    const QList<Case> cases{
        {{"Plotvane"}, false, {}, false},
        {{"IntraD_3"}, false, {"3 Min. Interval"}, false},
        {{"Plotvane", "IntraD_3"}, true, {"3 Min. Interval"}, false},
        {kAllRights, true,
         {"Weekly", "Daily", "5 Min. Interval", "3 Min. Interval", "1 Min. Interval", "Tick by Tick", "Customize"},
         true},
    };
    for (const Case &c : cases) {
        Entitle(c.rights);
        const TRv7PlotvaneFrm prototype;
        EXPECT_EQ(prototype.GetIsVisible(), c.visible) << c.rights.join(u',').toStdString();
        // Clone works whatever the rights are, so the type box can be checked even for a window
        // the menu would hide.
        TRv7PlotvaneFrm &w = Open();
        EXPECT_EQ(Entries(w.Chart()->cbChartType), c.types) << c.rights.join(u',').toStdString();
        // An empty type box has no first entry to select and no date ranges to go with it.
        if (!c.types.isEmpty()) {
            EXPECT_EQ(w.Chart()->cbChartType->currentIndex(), 0);
            EXPECT_GT(w.Chart()->cbDateRange->count(), 0);
        }
        EXPECT_EQ(w.Chart()->ckbChartPeriod->isEnabled(), c.customBox) << c.rights.join(u',').toStdString();
        if (!c.customBox) {
            EXPECT_FALSE(w.Chart()->edtChartPeriod->isEnabled());
        }
    }
}

TEST_F(ChartWindow, SettingValues)
{
    // The text is read in threes: an enabled flag, an opening and a closing time. Times become
    // fractions of a day, so 09:30 is 9.5/24.
    const auto sessions = [](const char *text) { return TRv7PlotvaneFrm::ReadMarketSessions(QLatin1String(text)); };
    const double h = 1.0 / 24;
    auto seven = sessions("1,09:30,12:00,0,13:00,16:00,1");
    // Seven values make two whole groups; the single 1 left over is dropped.
    ASSERT_EQ(seven.size(), 2u);
    EXPECT_TRUE(seven[0].Enabled);
    EXPECT_NEAR(seven[0].OpenTime, 9.5 * h, 1e-9);
    EXPECT_NEAR(seven[0].CloseTime, 12 * h, 1e-9);
    EXPECT_FALSE(seven[1].Enabled);
    // A disabled session keeps its times, so the settings page can still show them.
    EXPECT_NEAR(seven[1].CloseTime, 16 * h, 1e-9);
    // Twelve values would make four sessions, but three are returned.
    EXPECT_EQ(sessions("1,09:30,12:00,1,13:00,16:00,1,17:15:30,23:45,1,01:00,02:00").size(), 3u);
    // Seconds count too: 17:15:30 is 62130 of the day's 86400 seconds.
    EXPECT_NEAR(sessions("1,09:30,12:00,1,13:00,16:00,1,17:15:30,23:45")[2].OpenTime, (17 * 3600 + 15 * 60 + 30) / 86400.0,
                1e-9);
    // 25:00 is no time of day. Reading ends at that group, and the session before it is kept.
    auto broken = sessions("1,09:30,12:00,1,25:00,16:00");
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_TRUE(broken[0].Enabled);
    EXPECT_TRUE(sessions("").empty());
    EXPECT_TRUE(sessions("1,09:30").empty());

    TExtraSession night;
    ASSERT_TRUE(TRv7PlotvaneFrm::ReadExtraSession(QStringLiteral("21:00"), QStringLiteral("02:00"), night));
    EXPECT_NEAR(night.StartTime, 21 * h, 1e-9);
    // A close earlier than the start belongs to the next day, so 02:00 becomes 1 + 2/24 and the
    // session has a positive length.
    EXPECT_NEAR(night.CloseTime, 1 + 2 * h, 1e-9);
    EXPECT_FALSE(TRv7PlotvaneFrm::ReadExtraSession(QStringLiteral("9pm"), QStringLiteral("02:00"), night));

    struct TimeOut {
        const char *text;
        int ms;
    };
    // Text that is no number falls back to 10000, while an empty or negative one gives 0, so the
    // two must not be treated alike. Blanks around the number are ignored.
    for (const TimeOut &t : {TimeOut{"abc", 10000}, TimeOut{"0", 0}, TimeOut{"-5", 0}, TimeOut{"", 0},
                             TimeOut{" 3000 ", 3000}})
        EXPECT_EQ(TRv7PlotvaneFrm::ReadTimeOut(QLatin1String(t.text)), t.ms) << t.text;

    struct Range {
        const char *text;
        TDateRange range;
    };
    // Case, blanks and a plural ending do not matter. An unknown range becomes five years rather
    // than an error.
    for (const Range &r : {Range{"3Month", dr3Month}, Range{"6Month", dr6Month}, Range{"3 months", dr3Month},
                           Range{"3MONTH", dr3Month}, Range{"1 day", dr1Day}, Range{"xyz", dr5Year}})
        EXPECT_EQ(TRv7PlotvaneFrm::GetDateRangeByStr(QLatin1String(r.text)), r.range) << r.text;
    EXPECT_EQ(TRv7PlotvaneFrm::GetChartTypeByStr(QStringLiteral("3mininterval")), ct3Min);
    EXPECT_EQ(TRv7PlotvaneFrm::GetChartTypeByStr(QStringLiteral("Tick by Tick")), ctTickbyTick);
    // Unlike a range, an unknown type yields ctNone, which later means that the chart's type is
    // left alone.
    EXPECT_EQ(TRv7PlotvaneFrm::GetChartTypeByStr(QStringLiteral("xyz")), ctNone);
}

TEST_F(ChartWindow, SettingsReachTheChart)
{
    Settings set;
    set("PlotvaneMarketSetting", QStringLiteral("1,09:30,12:00,0,13:00,16:00,1"));
    set("PlotvaneTimeOut", QStringLiteral("abc"));
    set("BondPriceDenominator", QStringLiteral("32"));
    set("PlotvaneTradingSessions", QStringLiteral("NightHSI,NoSeries"));
    set(QStringLiteral("NightHSI"), QStringLiteral("StartTime"), QStringLiteral("21:00"));
    set(QStringLiteral("NightHSI"), QStringLiteral("CloseTime"), QStringLiteral("02:00"));
    set(QStringLiteral("NightHSI"), QStringLiteral("Series"), QStringLiteral("HSI,MHI"));
    set(QStringLiteral("NoSeries"), QStringLiteral("StartTime"), QStringLiteral("17:00"));
    set(QStringLiteral("NoSeries"), QStringLiteral("CloseTime"), QStringLiteral("18:00"));
    set("PlotvaneVolume", QStringLiteral("n"));
    // The settings are stored first because the window reads them while it is being made.
    TRv7PlotvaneFrm &w = Open();
    TPlotvane *chart = w.Chart();
    TChartLoader *loader = chart->Loader();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(chart->ckbSession[0]->isChecked());
    EXPECT_EQ(chart->dtpOpen[0]->time(), QTime(9, 30));
    EXPECT_FALSE(chart->ckbSession[1]->isChecked());
    EXPECT_EQ(chart->dtpOpen[1]->time(), QTime(13, 0));
    EXPECT_EQ(chart->dtpClose[1]->time(), QTime(16, 0));
    // The text "abc" stored above is no number, so the fallback shows up in the chart.
    EXPECT_EQ(chart->DataUrlTimeout(), 10000u);
    EXPECT_EQ(chart->DefPriceDenominator, 32);
    // One section serves several series: both codes in "HSI,MHI" get the night session, whose
    // close lies past midnight.
    for (const char *code : {"HSI", "MHI"}) {
        const auto *list = chart->GetTradingSessions(QLatin1String(code));
        ASSERT_NE(list, nullptr) << code;
        ASSERT_EQ(list->size(), 1u);
        EXPECT_NEAR(list->front()->CloseTime, 1 + 2.0 / 24, 1e-9);
    }
    // This section has readable times but names no series, so no code leads to it, not even its
    // own name.
    EXPECT_EQ(chart->GetTradingSessions(QStringLiteral("NoSeries")), nullptr);
    // A lower-case "n" counts as off. The box is then both unticked and disabled, so the user
    // cannot turn the volume on.
    EXPECT_FALSE(w.VolumeAllowed());
    EXPECT_FALSE(chart->ckbVolume->isChecked());
    EXPECT_FALSE(chart->ckbVolume->isEnabled());
    // No history address configured: the chart is given none.
    EXPECT_TRUE(chart->DataURL().isEmpty());
}

TEST_F(ChartWindow, AnUnreadableExtraSessionIsLoggedAndEndsTheList)
{
    Settings set;
    set("PlotvaneTradingSessions", QStringLiteral("Broken,Night"));
    set(QStringLiteral("Broken"), QStringLiteral("StartTime"), QStringLiteral("9 pm"));
    set(QStringLiteral("Broken"), QStringLiteral("CloseTime"), QStringLiteral("02:00"));
    set(QStringLiteral("Broken"), QStringLiteral("Series"), QStringLiteral("HHI"));
    set(QStringLiteral("Night"), QStringLiteral("StartTime"), QStringLiteral("21:00"));
    set(QStringLiteral("Night"), QStringLiteral("CloseTime"), QStringLiteral("02:00"));
    set(QStringLiteral("Night"), QStringLiteral("Series"), QStringLiteral("HSI"));
    // Has to exist before Open, because the message is written while the window is being made.
    testsupport::LogCapture log;
    TRv7PlotvaneFrm &w = Open();
    EXPECT_EQ(log.Count(QStringLiteral("Load Plotvane Extra Session Fail!")), 1);
    EXPECT_EQ(w.Chart()->GetTradingSessions(QStringLiteral("HHI")), nullptr);
    // Night is readable on its own, but it follows the broken entry, and reading stops there.
    // Swapping the two names in the list would change this result.
    EXPECT_EQ(w.Chart()->GetTradingSessions(QStringLiteral("HSI")), nullptr);
}

TEST_F(ChartWindow, CaptionAndServerSwitch)
{
    TRv7PlotvaneFrm &w = Open();
    QString caption;
    // The handler writes to a local variable, so it is removed below before that variable goes out
    // of scope.
    w.OnCaptionReset.Set(this, [&](TFrameRv7Base *, const QString &text) { caption = text; });
    w.SetChartConfigStr(QStringLiteral("ChartType=Daily"));
    // SetChartConfigStr leaves its values pending, and setSymbol applies them. An empty symbol
    // applies type and range without loading anything.
    w.setSymbol(QString());
    w.Chart()->SetSymbol(QStringLiteral("00005"));
    w.HandleChartPropertyChange();
    EXPECT_EQ(caption, QStringLiteral("Plotvane  00005 - Daily"));
    w.OnCaptionReset.Clear(this);

    EXPECT_TRUE(w.Chart()->DataURL().isEmpty());
    TUserConfigMgr::GetInstance()->SetPlotvaneUrl(QStringLiteral(" http://127.0.0.1:9/hist "));
    // The window does not notice a changed address by itself; this event makes it read the setting
    // again.
    TRv7EventMgr::GetInstance()->FireChannelizedEvent(QStringLiteral("CID_SWITCHSERVERUPDATE"), nullptr);
    // The blanks around the configured address are gone.
    EXPECT_EQ(w.Chart()->DataURL(), QStringLiteral("http://127.0.0.1:9/hist"));
    TUserConfigMgr::GetInstance()->SetPlotvaneUrl(QString());
}

TEST_F(ChartWindow, ProxyPasswordComesFromTheSecretStoreOnly)
{
    // A deployment's section, its password in clear: held in memory, never
    // handed on.
    TKeyStringList *proxy = TUserConfigMgr::GetInstance()->GetSections(QStringLiteral("Proxy"));
    // Written into the section held in memory, not through StoreIniValue, which makes it different
    // from the password stored further down.
    for (const auto &[key, value] : {std::pair{"Address", "127.0.0.1"}, std::pair{"Port", "3128"},
                                     std::pair{"User", "dealer"}, std::pair{"Password", "clear"}})
        proxy->SetValues(QLatin1String(key), QLatin1String(value));
    Settings set;
    {
        TRv7PlotvaneFrm &w = Open();
        EXPECT_EQ(w.Chart()->Proxy(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(w.Chart()->ProxyPort(), QStringLiteral("3128"));
        EXPECT_EQ(w.Chart()->ProxyUser(), QStringLiteral("dealer"));
        // Address, port and user are taken from the section, but a password found there is not
        // passed on to the chart.
        EXPECT_TRUE(w.Chart()->ProxyPassword().isEmpty());
    }
    set(QStringLiteral("Proxy"), QStringLiteral("Password"), QStringLiteral("s3cret"));
    // The password was stored through StoreIniValue this time, and a window opened afterwards has
    // it.
    EXPECT_EQ(Open().Chart()->ProxyPassword(), QStringLiteral("s3cret"));
    window.reset();
    // These values did not go through Settings, so its destructor knows nothing of them and they
    // are blanked by hand.
    for (const char *key : {"Address", "Port", "User", "Password"})
        proxy->SetValues(QLatin1String(key), QString());
}

TEST_F(ChartWindow, EnteredSymbolsAndTheSharedList)
{
    struct Case {
        const char *name;
        QStringList before;
        QString entered;
        QStringList after;
    };
    const QStringList ten = Numbered("S", 10);
    const QStringList fifty = Numbered("M", 50);
    // A known symbol moves to the front in the spelling just entered. At ten entries the last one
    // drops out: NEW is followed by S00 to S08. The market's list of fifty is not cut back and
    // grows to fifty-one.
    const QList<Case> cases{
        {"known symbol, other case", {"00005", "HSIZ6", "00700"}, "hsiz6", {"hsiz6", "00005", "00700"}},
        {"new symbol", {"00005"}, "00700", {"00700", "00005"}},
        {"ten entries", ten, "NEW", QStringList{"NEW"} + ten.mid(0, 9)},
        {"the market's fifty", fifty, "NEW", QStringList{"NEW"} + fifty},
    };
    for (const Case &c : cases) {
        ClearSymbolHistory();
        // Added singly, the symbols are appended, so the list has the order of before; the check
        // on the box confirms it.
        for (const QString &s : c.before)
            AddToSymbolHistory({s});
        TRv7PlotvaneFrm &w = Open();
        ASSERT_EQ(Entries(w.Chart()->cbSymbol), c.before) << c.name;
        w.HandleSymbolChange(c.entered);
        EXPECT_EQ(SymbolHistoryList(), c.after) << c.name;
        // Every box copies the list, this window's own included.
        EXPECT_EQ(Entries(w.Chart()->cbSymbol), c.after) << c.name;
    }

    Settings set;
    set("ShowSymbolHistory", QStringLiteral("N"));
    ClearSymbolHistory();
    AddToSymbolHistory({QStringLiteral("00005")});
    TRv7PlotvaneFrm &off = Open();
    // With the setting off the window neither shows the shared list nor adds to it, though the
    // list itself keeps its content for others.
    EXPECT_FALSE(off.HistoryEnabled());
    off.HandleSymbolChange(QStringLiteral("00700"));
    EXPECT_EQ(SymbolHistoryList(), QStringList{"00005"});
    EXPECT_EQ(off.Chart()->cbSymbol->count(), 0);
}

TEST_F(ChartWindow, SaveAndRestoreTheDefaultConfig)
{
    Settings set;
    set("PlotvaneConfig", QString());
    TRv7PlotvaneFrm &w = Open();
    // Noted before anything changes, to compare with after the settings are restored.
    const QString fresh = w.DefaultConfig();
    ASSERT_FALSE(fresh.isEmpty());
    w.SetChartConfigStr(QStringLiteral("Symbol=00005,ChartType=Weekly,DateRange=1Year"));
    w.setSymbol(QString());
    EXPECT_EQ(w.Chart()->ChartType(), ctWeekly);
    EXPECT_EQ(w.Chart()->DateRange(), dr1Year);

    // The edit button shows the settings page and with it the two buttons.
    w.show();
    w.Chart()->btnEdit->click();
    EXPECT_TRUE(w.BottomPanel()->isVisible());
    w.SaveConfigButton()->click();
    const QString saved = TUserConfigMgr::GetInstance()->GetStrValue(kPreference, QStringLiteral("PlotvaneConfig"));
    const QStringList values = platform::FromCommaText(saved);
    EXPECT_TRUE(platform::ValueOfName(values, u"Symbol").isEmpty()) << saved.toStdString();
    // The check above would also pass for an entry with an empty value; this one makes sure that
    // the name is not written at all. A saved default must not bring a symbol along.
    EXPECT_FALSE(saved.contains(QStringLiteral("Symbol="), Qt::CaseInsensitive));
    EXPECT_EQ(platform::ValueOfName(values, u"ChartType"), QStringLiteral("Weekly"));
    EXPECT_EQ(platform::ValueOfName(values, u"DateRange"), QStringLiteral("1Year"));
    w.Chart()->btnEdit->click();
    EXPECT_FALSE(w.BottomPanel()->isVisible());

    // A new window starts from the saved settings.
    TRv7PlotvaneFrm &next = Open();
    EXPECT_EQ(next.PendingChartType(), ctWeekly);
    EXPECT_EQ(next.PendingDateRange(), dr1Year);
    // An unreadable type becomes ctNone and an unreadable range five years, the same fallbacks the
    // readers give when called directly.
    next.SetChartConfigStr(QStringLiteral("Symbol=00005,DateRange=xyz,ChartType=xyz"));
    EXPECT_EQ(next.PendingChartType(), ctNone);
    EXPECT_EQ(next.PendingDateRange(), dr5Year);

    // Restoring makes the defaults pending and keeps the symbol.
    next.btnResetConfigClick();
    EXPECT_EQ(next.PendingSymbol(), QStringLiteral("00005"));
    const QStringList defaults = platform::FromCommaText(fresh);
    // The default's text goes through the window's own reader, so the test does not fix which type
    // is the default.
    EXPECT_EQ(next.PendingChartType(), TRv7PlotvaneFrm::GetChartTypeByStr(platform::ValueOfName(defaults, u"ChartType")));
}

TEST_F(ChartWindow, AnUnknownTypeLeavesTheChartsType)
{
    TRv7PlotvaneFrm &w = Open();
    w.SetChartConfigStr(QStringLiteral("ChartType=Daily,DateRange=3Month"));
    w.setSymbol(QString());
    ASSERT_EQ(w.Chart()->ChartType(), ctDaily);
    // Pending ctNone means no change: the chart stays on Daily, while the range from the same text
    // is applied.
    w.SetLayoutData(GetBytes(QStringLiteral("ChartType=xyz,DateRange=3 months")));
    w.setSymbol(QString());
    EXPECT_EQ(w.Chart()->ChartType(), ctDaily);
    EXPECT_EQ(w.Chart()->DateRange(), dr3Month);
}

TEST_F(ChartWindow, LayoutIsUtf16SettingsText)
{
    TRv7PlotvaneFrm &w = Open();
    w.SetChartConfigStr(QStringLiteral("ChartType=Daily,DateRange=6Month"));
    w.setSymbol(QString());
    const QByteArray bytes = w.GetLayoutData();
    // Decoding and encoding again must give the same bytes, which shows that the layout is in the
    // encoding of GetBytes and GetString.
    EXPECT_EQ(bytes, GetBytes(GetString(bytes)));
    const QStringList values = platform::FromCommaText(GetString(bytes));
    QStringList names;
    for (const QString &v : values)
        names << v.section(u'=', 0, 0);
    // Both the names and their order are fixed here, so adding an entry to the layout means
    // changing this list too.
    EXPECT_EQ(names, (QStringList{"Symbol", "ChartType", "DateRange", "ChartConfig", "IsFormExpanding"}));
    EXPECT_EQ(platform::ValueOfName(values, u"ChartType"), QStringLiteral("Daily"));
    EXPECT_EQ(platform::ValueOfName(values, u"DateRange"), QStringLiteral("6Month"));
    EXPECT_EQ(platform::ValueOfName(values, u"IsFormExpanding"), QStringLiteral("0"));
}

TEST_F(ChartWindow, ExpandOpensACopyThatClosesByRestoreDown)
{
    TRv7PlotvaneFrm &w = Open();
    const QList<TTolvButton *> buttons = w.GetTolvButton();
    ASSERT_EQ(buttons.size(), 1);
    TTolvButton *expand = buttons.first();
    EXPECT_EQ(expand->ButtonID, 12);
    EXPECT_EQ(expand->Status, 1); // "Maximize"
    expand->Click();
    // Clicking creates no second window in this test; the fixture's handler has noted the request.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].first, QStringLiteral("Plotvane"));
    // The parameter is comma text like the layout, with entries that mark the copy as expanded and
    // take its close button away.
    const QStringList params = platform::FromCommaText(opened[0].second);
    EXPECT_EQ(platform::ValueOfName(params, u"IsFormExpanding"), QStringLiteral("1"));
    EXPECT_EQ(platform::ValueOfName(params, u"EnableCloseBtn"), QStringLiteral("0"));

    // The copy, as the registry opens it: hosted, then given the parameters.
    TRv7PlotvaneFrm prototype;
    auto *copy = static_cast<TRv7PlotvaneFrm *>(prototype.Clone());
    // The frame is put into a form before SetupParam, since the stay-on-top flag belongs to the
    // window around it.
    auto form = std::make_unique<TFormChild>(nullptr, false, copy);
    form->show();
    copy->SetupParam({opened[0].second});
    EXPECT_TRUE(copy->IsExpandedCopy);
    EXPECT_FALSE(copy->CloseButtonEnabled);
    EXPECT_TRUE(copy->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_EQ(copy->GetTolvButton().size(), 1);
    EXPECT_EQ(copy->ExpandButton()->Status, 0); // "Restore Down"
    EXPECT_EQ(platform::ValueOfName(platform::FromCommaText(GetString(copy->GetLayoutData())), u"IsFormExpanding"),
              QStringLiteral("1"));
    bool closed = false;
    copy->OnFrameClose.Set(this, [&](TFrameRv7Base *) { closed = true; });
    // Emptied so that the check below proves that Restore Down closes the copy without asking for
    // another view.
    opened.clear();
    copy->ExpandButton()->Click();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(opened.isEmpty());
    copy->OnFrameClose.Clear(this);
    form.reset();

    TRv7Desktop::GetInstance()->SetDockingMode(false);
    // Outside docking mode a newly opened window offers no button at all. SetUp turns the mode on
    // again for the next test.
    EXPECT_TRUE(Open().GetTolvButton().isEmpty());
}

// --- over the broker simulator's feed, with a history server on loopback ---

namespace {

// Adds a live connection to a simulated price feed and an HTTP server that answers history
// requests and counts them. Tests play images by hand, so they decide when an item answers.
class ChartWindowAtSim : public ChartWindow
{
protected:
    void SetUp() override
    {
        ChartWindow::SetUp();
        const brokersim::SimResult played = sim.RunText("service PRCDDS feed\n");
        ASSERT_TRUE(played.ok) << played.failure.toStdString();
        client = std::make_unique<tolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), sim.Port("PRCDDS"), false);
        mgr = std::make_unique<TsubMgr>(client.get());
        client->Connect();
        // Connecting goes on in the event loop, so the tests start once it is done.
        ASSERT_TRUE(testsupport::WaitUntil([&] { return client->GetIsConnected(); }));
        ASSERT_TRUE(history.Listen());
        history.SetReply(QStringLiteral("/hist"), 200, "TICK|x|2026/12/14|46|45|45.5|1000|0|45.2|\r\n");
        // The leading blank is deliberate input: the chart must end up with the address without
        // it.
        TUserConfigMgr::GetInstance()->SetPlotvaneUrl(QStringLiteral(" ") + history.Url(QStringLiteral("/hist")));
    }
    void TearDown() override
    {
        // Windows go first, then the item manager they take items from, then the client the
        // manager was built on.
        form.reset();
        window.reset();
        mgr.reset();
        client.reset();
        ChartWindow::TearDown();
    }
    // Counts the requests whose target names the symbol, which tells a single load from a repeated
    // one.
    int Requests(const QString &symbol) const
    {
        int n = 0;
        for (const auto &r : history.Requests())
            if (QString::fromLatin1(r.target).contains(QStringLiteral("Symbol=") + symbol))
                ++n;
        return n;
    }
    // The window in its hosting form, as the registry opens one.
    TRv7PlotvaneFrm *Hosted(const QString &params)
    {
        TRv7PlotvaneFrm prototype;
        auto *view = static_cast<TRv7PlotvaneFrm *>(prototype.Clone());
        form = std::make_unique<TFormChild>(nullptr, false, view);
        form->resize(640, 420);
        form->show();
        // The form is visible by now, but DispatchOnFormShown has not been called. Tests make that
        // call themselves and can look at the state before it.
        view->SetupParam({params});
        return view;
    }

    brokersim::BrokerSim sim;
    std::unique_ptr<tolvServiceClient> client;
    std::unique_ptr<TsubMgr> mgr;
    testsupport::LocalHttpServer history;
    std::unique_ptr<TFormChild> form;
};

} // namespace

TEST_F(ChartWindowAtSim, PendingSymbolWaitsForTheShowAndTheFirstImage)
{
    TRv7PlotvaneFrm *w = Hosted(QStringLiteral("Symbol=00005,ChartType=Daily,DateRange=3Month"));
    EXPECT_EQ(w->Chart()->DataURL(), history.Url(QStringLiteral("/hist")));
    // Gives a premature load time to happen; without it the checks below would pass trivially.
    testsupport::Pump(50);
    EXPECT_TRUE(w->Chart()->Symbol().isEmpty());
    EXPECT_EQ(mgr->FindItem(QStringLiteral("00005")), nullptr);
    EXPECT_EQ(w->PendingSymbol(), QStringLiteral("00005"));

    TRv7EventMgr::GetInstance()->DispatchOnFormShown(form.get());
    TsubItem *item = mgr->FindItem(QStringLiteral("00005"));
    ASSERT_NE(item, nullptr);
    // The show has asked the feed for the symbol, but no image has come, so the state is still 0
    // and the chart must stay empty.
    EXPECT_EQ(item->State, 0);
    testsupport::Pump(50);
    EXPECT_TRUE(w->Chart()->Symbol().isEmpty());
    EXPECT_EQ(Requests(QStringLiteral("00005")), 0);

    // The first image is what releases the pending symbol, type and range together.
    ASSERT_TRUE(sim.RunText("item PRCDDS 00005 1|45.45|2|45.5|3|45.5|31|45.1|141|SEH|\n").ok);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return Requests(QStringLiteral("00005")) > 0; }, 5000));
    EXPECT_EQ(w->Chart()->Symbol(), QStringLiteral("00005"));
    EXPECT_EQ(w->Chart()->ChartType(), ctDaily);
    EXPECT_EQ(w->Chart()->DateRange(), dr3Month);
    EXPECT_EQ(SymbolHistoryList().value(0), QStringLiteral("00005"));
    // Later images and another show apply nothing again.
    ASSERT_TRUE(sim.RunText("item PRCDDS 00005 1|45.5|2|45.55|3|45.55|\n").ok);
    TRv7EventMgr::GetInstance()->DispatchOnFormShown(form.get());
    testsupport::Pump(100);
    // Still one request: neither the second image nor the second show started another load.
    EXPECT_EQ(Requests(QStringLiteral("00005")), 1);
    // The type has been used up and is back at ctNone, while the pending symbol keeps its value.
    EXPECT_EQ(w->PendingChartType(), ctNone);
    EXPECT_EQ(w->PendingSymbol(), QStringLiteral("00005"));
}

TEST_F(ChartWindowAtSim, AWindowClosedBeforeTheImageIsNeverCalled)
{
    Hosted(QStringLiteral("Symbol=00005"));
    TRv7EventMgr::GetInstance()->DispatchOnFormShown(form.get());
    TsubItem *item = mgr->FindItem(QStringLiteral("00005"));
    ASSERT_NE(item, nullptr);
    // The count is compared before and after instead of with zero, as others may listen to the
    // same item.
    const int waiting = item->CallbackCount();
    EXPECT_GE(waiting, 1);
    form.reset();
    // The window must take its callback off the item when destroyed, or the image below would call
    // into a dead object.
    EXPECT_LT(item->CallbackCount(), waiting);
    ASSERT_TRUE(sim.RunText("item PRCDDS 00005 1|45.45|2|45.5|3|45.5|\n").ok);
    // The image still has to reach the item, otherwise the lack of a history request would prove
    // nothing.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return item->State == 1 || item->State == 3; }, 5000));
    testsupport::Pump(100);
    EXPECT_EQ(Requests(QStringLiteral("00005")), 0);
}

// --- pictures over the demo site ---

namespace {

QByteArray DemoSite()
{
    QFile file(QStringLiteral(CHARTWINDOW_DEMO_DIR "/site.sim"));
    // EXPECT rather than ASSERT, because ASSERT needs a function returning void. If the file
    // cannot be opened, the failure is noted and the text is empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Runs the window against the demo site with ticking prices and a history service that takes its
// closing price from the same feed. Bars and quotes can therefore be compared directly.
class ChartWindowAtDemo : public ChartWindow
{
protected:
    void SetUp() override
    {
        ChartWindow::SetUp();
        // The simulator and the charts stand at one moment of a weekday's
        // morning session: the history's newest bar and the ticks' times
        // then fall where the chart shows them, whatever the hour the test
        // runs at (before, in the first half hour of the afternoon the
        // history ended at a bar of the chart's hidden hours).
        const QDateTime moment(QDate(2026, 12, 16), QTime(10, 30));
        // Both clocks must agree, or history and ticks would fall into different bars. The lambdas
        // hold a copy of the moment, as they are called after SetUp has returned.
        brokersim::SetSimClock([moment] { return moment; });
        SetPlotvaneClock([moment] { return moment; });
        // The tick line is added after the site's own text and keeps the prices moving, which the
        // tests that wait for a new price depend on.
        const brokersim::SimResult played = sim.RunText(DemoSite() + "\ntick PRCDDS 100\n");
        ASSERT_TRUE(played.ok) << played.failure.toStdString();
        client = std::make_unique<tolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), sim.Port("PRCDDS"), false);
        mgr = std::make_unique<TsubMgr>(client.get());
        client->Connect();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return client->GetIsConnected(); }));
        // Each lookup is noted and then answered from the feed, so the history ends at the price
        // the feed has when asked.
        web.SetPriceLookup([this](const QByteArray &symbol) {
            historyAsked << symbol;
            return sim.FeedPrice(symbol);
        });
        QString error;
        ASSERT_TRUE(web.Serve(QStringLiteral(CHARTWINDOW_DEMO_DIR "/web"), &error)) << error.toStdString();
        TUserConfigMgr::GetInstance()->SetPlotvaneUrl(
            QStringLiteral("http://127.0.0.1:%1%2").arg(web.Port()).arg(brokersim::ChartHistoryPath()));
        set("PlotvaneRealTimeUpdate", QStringLiteral("Y"));
    }
    void TearDown() override
    {
        form.reset();
        window.reset();
        mgr.reset();
        client.reset();
        // An empty function takes the fixed clock out again, for the simulator below as well.
        SetPlotvaneClock({});
        brokersim::SetSimClock({});
        ChartWindow::TearDown();
    }
    // Expects the file name with its ending. The pump beforehand lets outstanding painting finish.
    void Save(QWidget &widget, const QString &name)
    {
        testsupport::Pump(100);
        const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
        ASSERT_TRUE(QDir().mkpath(dir));
        EXPECT_TRUE(widget.grab().save(dir + "/" + name));
    }

    // Opens a chart window from its prototype, as the menu does, with the
    // parameters given, and shows it.
    TRv7PlotvaneFrm *Shown(const QString &params)
    {
        TRv7PlotvaneFrm prototype;
        auto *view = static_cast<TRv7PlotvaneFrm *>(prototype.Clone());
        form = std::make_unique<TFormChild>(nullptr, false, view);
        form->resize(760, 480);
        form->show();
        // Without parameters SetupParam is left out altogether, so the window stands as one opened
        // plainly from the menu.
        if (!params.isEmpty())
            view->SetupParam({params});
        // Makes the report that starts the pending load, which Hosted leaves to the test.
        TRv7EventMgr::GetInstance()->DispatchOnFormShown(form.get());
        return view;
    }
    // Both the simulator and the chart stand at that moment of the day.
    static void StandAt(const QDateTime &moment)
    {
        brokersim::SetSimClock([moment] { return moment; });
        SetPlotvaneClock([moment] { return moment; });
    }

    Settings set;
    brokersim::BrokerSim sim;
    // Declared after sim, so it is destroyed first: its price lookup reads from sim.
    brokersim::SimWebPages web;
    // The symbols the history service was asked for, in order.
    QByteArrayList historyAsked;
    std::unique_ptr<tolvServiceClient> client;
    std::unique_ptr<TsubMgr> mgr;
    std::unique_ptr<TFormChild> form;
};

// A suite takes its name from its fixture, so this empty class gives the pictures a name of their
// own to filter by.
class ChartWindowScreens : public ChartWindowAtDemo
{
};

// The close of the chart's newest bar.
double LastClose(const TPlotvane &chart)
{
    const TCustomStockChart *stock = chart.StockChart();
    // Before the first load there may be no master series; 0 then stands for no price.
    if (!stock || !stock->MasterSeries())
        return 0;
    double last = 0;
    // The callback overwrites last for each bar it is given, so the final one remains. With no
    // bars the result stays 0.
    stock->MasterSeries()->Data()->EnumClose(0, 1e7, [&](double, double close, int, void *) { last = close; },
                                             nullptr, 0);
    return last;
}

} // namespace

TEST_F(ChartWindowAtDemo, TheHistoryEndsAtTheFeedAndTheLastBarFollowsIt)
{
    TRv7PlotvaneFrm prototype;
    auto *view = static_cast<TRv7PlotvaneFrm *>(prototype.Clone());
    form = std::make_unique<TFormChild>(nullptr, false, view);
    form->show();
    view->SetupParam({QStringLiteral("Symbol=HSIZ6,ChartType=5MinInterval,DateRange=5Day")});
    TRv7EventMgr::GetInstance()->DispatchOnFormShown(form.get());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return view->Chart()->Symbol() == QStringLiteral("HSIZ6"); }, 5000));
    TsubItem *item = mgr->FindItem(QStringLiteral("HSIZ6"));
    ASSERT_NE(item, nullptr);
    // Compares the newest bar with the item's value 3, the last price. Requiring it to be above 0
    // keeps an empty chart and an item without a price from counting as a match.
    const auto follows = [&] {
        const double last = item->getValue(3).toDouble();
        return last > 0 && std::abs(LastClose(*view->Chart()) - last) < 1e-6;
    };
    ASSERT_TRUE(testsupport::WaitUntil(follows, 5000)) << LastClose(*view->Chart());
    // Notes the price, waits for another one and then checks the chart again. Without the wait, a
    // chart that stopped at its history could pass.
    const QString seen = item->getValue(3);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return item->getValue(3) != seen; }, 5000));
    EXPECT_TRUE(testsupport::WaitUntil(follows, 5000)) << LastClose(*view->Chart()) << " "
                                                       << item->getValue(3).toStdString();
}

// A window opened from the menu shows the first symbol of the symbol box's
// list (the demo's market, as the main window puts it there): that symbol is
// asked of the history service and its bars are drawn, as an entered one's.
TEST_F(ChartWindowAtDemo, TheSymbolTheBoxShowsLoadsAsAnEnteredOne)
{
    QStringList market;
    // The prefix is 17 characters long, so mid(17) leaves the comma list of symbols. Should
    // several lines match, the last one counts.
    for (const QByteArray &line : DemoSite().split('\n'))
        if (line.startsWith("group PRCDDS QTX "))
            market = QString::fromLatin1(line.mid(17)).trimmed().split(u',');
    ASSERT_FALSE(market.isEmpty());
    // Filled before the window is made, since its symbol box copies the shared list.
    AddToSymbolHistory(market);
    TRv7PlotvaneFrm *view = Shown(QString());
    const QString shown = view->Chart()->cbSymbol->currentText();
    // Pads with zeros on the left: "5" becomes 00005, while a text of five or more characters,
    // such as HSIZ6, stays as it is.
    ASSERT_FALSE(shown.isEmpty());
    // Stock codes load padded to five digits, as typed ones do.
    const QString expected = shown.rightJustified(5, u'0');
    ASSERT_TRUE(testsupport::WaitUntil([&] { return view->Chart()->Symbol() == expected; }, 5000))
        << view->Chart()->Symbol().toStdString();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return historyAsked.contains(expected.toLatin1()); }, 5000))
        << historyAsked.join(' ').toStdString();
    const TCustomStockChart *stock = view->Chart()->StockChart();
    // The symbol and the request alone do not show that the reply was read, so this waits for bars
    // in the series.
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] { return stock && stock->MasterSeries() && stock->MasterSeries()->Data()->GetItemCount() > 10; }, 5000));
    EXPECT_GT(LastClose(*view->Chart()), 0);
}

// A one-minute chart's newest bar and legend stand at the feed's last price
// whatever the hour: in the session, at lunch, in the half hour the chart's
// own afternoon session has not begun yet, and in the evening.
TEST_F(ChartWindowAtDemo, TheNewestMinuteBarFollowsTheFeedAtAnyHour)
{
    const QTime moments[] = {QTime(10, 30), QTime(12, 30), QTime(13, 10), QTime(20, 0)};
    for (const QTime &time : moments) {
        SCOPED_TRACE(time.toString().toStdString());
        // Set before the window is made, so its history and its sessions are worked out for this
        // hour. It replaces the moment that SetUp chose.
        StandAt(QDateTime(QDate(2026, 12, 16), time));
        TRv7PlotvaneFrm *view = Shown(QStringLiteral("Symbol=HSIZ6,ChartType=1MinInterval,DateRange=1Day"));
        ASSERT_TRUE(testsupport::WaitUntil([&] { return view->Chart()->Symbol() == QStringLiteral("HSIZ6"); }, 5000));
        TsubItem *item = mgr->FindItem(QStringLiteral("HSIZ6"));
        ASSERT_NE(item, nullptr);
        // The bar's close, and the value the legend writes after the name.
        const auto legend = [&] {
            TStockSeries *master = view->Chart()->StockChart()->MasterSeries();
            // Without a series the text is empty and reads as 0, which follows below never
            // accepts.
            return master ? master->GetValueStringAtX(0) : QString();
        };
        const auto follows = [&] {
            const double last = item->getValue(3).toDouble();
            // The legend may group thousands, so commas are removed first: 20,013 would otherwise
            // not read as a number.
            return last > 0 && std::abs(LastClose(*view->Chart()) - last) < 1e-6
                   && std::abs(legend().remove(u',').toDouble() - last) < 1e-6;
        };
        const QString seen = item->getValue(3);
        // A new price must come in first, so a match below shows the bar following the feed and
        // not just the end of the history.
        ASSERT_TRUE(testsupport::WaitUntil([&] { return item->getValue(3) != seen; }, 5000));
        EXPECT_TRUE(testsupport::WaitUntil(follows, 5000))
            << LastClose(*view->Chart()) << " " << legend().toStdString() << " " << item->getValue(3).toStdString();
        // The window goes before the clock moves on, so each hour starts with a new chart.
        form.reset();
    }
}

TEST_F(ChartWindowScreens, DemoSettingsPageAndExpandedCopy)
{
    TRv7PlotvaneFrm prototype;
    auto *view = static_cast<TRv7PlotvaneFrm *>(prototype.Clone());
    form = std::make_unique<TFormChild>(nullptr, false, view);
    form->resize(760, 480);
    form->show();
    view->SetupParam({QStringLiteral("Symbol=HSIZ6,ChartType=5MinInterval,DateRange=5Day")});
    TRv7EventMgr::GetInstance()->DispatchOnFormShown(form.get());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return view->Chart()->Symbol() == QStringLiteral("HSIZ6"); }, 5000));
    TChartLoader *loader = view->Chart()->Loader();
    ASSERT_NE(loader, nullptr);
    // Waits for a filled series, so the picture shows bars and not an empty chart.
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] { return loader->StockChart().MasterSeries() && loader->StockChart().MasterSeries()->Data()->GetItemCount() > 10; },
        5000));
    // The history ends where the feed stands.
    TsubItem *item = mgr->FindItem(QStringLiteral("HSIZ6"));
    ASSERT_NE(item, nullptr);
    // The edit button is clicked next, and a disabled button would ignore the click.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return view->Chart()->btnEdit->isEnabled(); }, 5000));
    Save(*form, QStringLiteral("chart-window-demo.png"));

    view->Chart()->btnEdit->click();
    EXPECT_FALSE(view->BottomPanel()->isHidden());
    Save(*form, QStringLiteral("chart-window-settings.png"));
    // Closes the settings page again before the expand button is used.
    view->Chart()->btnEdit->click();

    ASSERT_EQ(view->GetTolvButton().size(), 1);
    view->ExpandButton()->Click();
    // The request was noted by the fixture and not carried out, so the test builds the copy itself
    // from the noted parameters.
    ASSERT_EQ(opened.size(), 1);
    TRv7PlotvaneFrm *copy = static_cast<TRv7PlotvaneFrm *>(prototype.Clone());
    // A local form, gone at the end of the test and thus before TearDown removes the item manager.
    TFormChild copyForm(nullptr, false, copy);
    copyForm.resize(900, 560);
    copyForm.show();
    copy->SetupParam({opened[0].second});
    TRv7EventMgr::GetInstance()->DispatchOnFormShown(&copyForm);
    // The copy is a separate window: it goes through the show and the first image itself before it
    // has the symbol.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return copy->Chart()->Symbol() == QStringLiteral("HSIZ6"); }, 5000));
    EXPECT_TRUE(copy->IsExpandedCopy);
    Save(copyForm, QStringLiteral("chart-window-expanded.png"));
}

// Calls the reply function directly with a price and a time, so no server, feed or clock is
// involved.
TEST(ChartHistoryService, RepliesEndAtThePriceAndReadAsTheChartsShapes)
{
    const QDateTime now(QDate(2026, 12, 15), QTime(10, 7, 0));
    const QByteArray daily =
        brokersim::ChartHistoryReply(QStringLiteral("Symbol=HSIZ6&&DateStart=26/11/01&&DateOver=26/12/15&&mode=1"), 20013, now);
    const QList<QByteArray> lines = daily.trimmed().split('\n');
    // The request spans more than six weeks, enough for over twenty daily lines.
    ASSERT_GT(lines.size(), 20);
    const QList<QByteArray> last = lines.last().trimmed().split('|');
    ASSERT_GE(last.size(), 9);
    EXPECT_EQ(last[2], "2026/12/15");
    // The last daily line must close at the price handed in, which is what lets a chart join its
    // history to the feed.
    EXPECT_EQ(last[5], "20013");
    const QByteArray minutes = brokersim::ChartHistoryReply(
        QStringLiteral("Symbol=00005&&DateStart=26/12/14&&DateOver=26/12/15&&mode=4&&interval=300"), 45.5, now);
    const QList<QByteArray> bars = minutes.trimmed().split('\n');
    // At 10:07 the current five-minute bar is the one that began at 10:05, so the reply ends there
    // and not at the time of asking.
    EXPECT_EQ(bars.last().split('|').value(3), "10:05:00");
    // The stock's price is written with two decimals, while the future's 20013 above has none.
    EXPECT_EQ(bars.last().split('|').value(7), "45.50");
    // With an unknown symbol and a price of 0 the reply is an error text instead of bars.
    EXPECT_TRUE(brokersim::ChartHistoryReply(QStringLiteral("Symbol=ZZZ&&DateStart=26/12/14&&DateOver=26/12/15&&mode=1"),
                                             0, now)
                    .startsWith("ERROR|"));
}
