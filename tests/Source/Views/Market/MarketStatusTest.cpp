// The product information view, the clocks and the exchange status view:
// over a loopback price feed (the DB-Mode order data line of the login's
// instance), over the broker simulator's trading server (i-Mode) and order
// data feed (DB-Mode), and their pictures.
#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/TMarketStatusControl.h"
#include "Source/Core/Prices/TSpreadCollection.h"
#include "Source/Core/Prices/TSubMgrTable.h"
#include "Source/Core/Text/Rv7Utils.h"
#include "Source/Links/TITSPriceLink.h"
#include "Source/Links/orderITS.h"
#include "Source/Views/Market/TRv7ExchStatusFrm.h"
#include "Source/Views/Market/TRv7ProductInfoView.h"
#include "Source/Views/Market/TRv7WskTimeFrm.h"
#include "Source/Views/TFormChild.h"
#include "Source/Views/TRv7MainControl.h"
#include "platform/CommaText.h"
#include "platform/FontSeam.h"
#include "platform/FontSubstitutes.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/PriceFeed.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubMgr.h"
#include "tolvlib/tolvServiceClient.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QScopeGuard>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// gtest takes ownership of an environment registered this way and sets it up before the first test
// runs. Tests below depend on these values: NewCategoryStyle=Y goes with the category numbers in
// IdentityOfTheView, and the zero DataColor with the "0" that StatusFontKeptInTheLayout reads back
// from the layout.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(
    "[CLIENT APP]\nNewCategoryStyle=Y\nColor=TestScheme\n"
    "[TestScheme]\nBackColor=$00F0F0F0\nDataColor=$00000000\nTitleFontColor=$00FFFFFF\nTitleBackColor=$00804000\n"
    "GridBackColor=$00FFFFFF\nNormalInputBackColor=$00FFFFFF\ncoBorderColor=$00808080\ncoArrowColor=$00404040\n"
    "coVertLineColor=$00C0C0C0\ncoHorzLineColor=$00C0C0C0\ncoSelectedBground=$00FFE0C0\ncoSelectedFground=$00000000\n"));

const QString kPreference = QStringLiteral("Preference");
constexpr const char *kInstance = "I1";

// The settings a test changes go back to empty when it ends.
class Settings
{
public:
    // The config manager is a singleton, so a value left behind would reach the next test. A
    // Settings object is a local of the test body, so this runs before the fixture's TearDown,
    // while views held by the fixture still exist.
    ~Settings()
    {
        for (const QString &key : std::as_const(m_keys))
            TUserConfigMgr::GetInstance()->StoreIniValue(kPreference, key, QString());
    }
    void operator()(const char *key, const QString &value)
    {
        // The key is noted before the store is tried, so a key whose store fails is blanked as
        // well. A key set twice is listed twice, which only blanks it twice.
        m_keys << QLatin1String(key);
        // A failed ASSERT returns from this operator only; the test body goes on with the setting
        // unchanged and is reported as failed.
        ASSERT_TRUE(TUserConfigMgr::GetInstance()->StoreIniValue(kPreference, QLatin1String(key), value)) << key;
    }

private:
    QStringList m_keys;
};

template <class View>
std::unique_ptr<View> Open()
{
    // Goes the way of the program's own prototypes: a throwaway object is asked for a clone, and
    // only the clone is used. The prototype dies on return, so a clone must not lean on it. The
    // cast relies on Clone() giving back the same class, and the caller owns the result.
    View prototype;
    return std::unique_ptr<View>(static_cast<View *>(prototype.Clone()));
}

QStringList Column(const QTableWidget *grid, int col, int from = 0)
{
    QStringList out;
    // With from = 1 the heading row is skipped, as the clock tests do. A cell without an item adds
    // an empty string, so that entry i of the result stays row from + i.
    for (int row = from; row < grid->rowCount(); ++row) {
        const QTableWidgetItem *cell = grid->item(row, col);
        out << (cell ? cell->text() : QString());
    }
    return out;
}

QStringList Entries(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// --- over a loopback feed: the login instance's order data line (DB-Mode) ---

class StatusFeed : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function only. Without the check the
        // lines below would go on with a feed that did not come up.
        PriceFeed::SetUp();
        if (HasFatalFailure())
            return;
        TWorkModePriceLink::SetWorkModeReader([] { return int(TWorkModePriceLink::wmDB); });
        TWorkModePriceLink::SetLoginInstanceReader([] { return QString::fromLatin1(kInstance); });
        // Both hooks and this key have to agree: DB-Mode plus instance I1 leads the views to the
        // manager stored under I1's order data key. The table gets a plain pointer; the fixture
        // keeps the manager.
        ASSERT_TRUE(TSubMgrTable::GetInstance()->AddSubMgr(TSubMgrTable::OrderDataKey(QString::fromLatin1(kInstance)),
                                                           mgr.get()));
        // The clock reads the member at each call, so a test moves the time by assigning to now.
        // The lambda holds this, which is why TearDown takes it out before the fixture dies.
        TRv7WskTimeFrm::SetClock([this] { return now; });
    }
    void TearDown() override
    {
        // The views go first, since each has a callback on an item of the manager that
        // PriceFeed::TearDown gives up. The clock and the hooks follow once no view can ask them.
        clocks.reset();
        status.reset();
        product.reset();
        TRv7WskTimeFrm::SetClock(nullptr);
        TWorkModePriceLink::ResetHooks();
        PriceFeed::TearDown();
    }
    // Sends an image of the item and waits until the item has taken it: a
    // running number in attribute 900 (which nothing reads) marks it.
    void Feed(const QString &key, const QByteArray &pairs)
    {
        // The number grows with each call, so a wait cannot be satisfied by an earlier image. The
        // first call of Status("20|SEHK|5|1|") sends "image|EXCH_STATUS|20|SEHK|5|1|900|1|". The
        // pairs must be empty or end in '|', or the marker would run into the last value.
        const QByteArray n = QByteArray::number(++m_sequence);
        Send(key, "image|" + key.toLatin1() + '|' + pairs + "900|" + n + '|', 900, QString::fromLatin1(n));
    }
    void Status(const QByteArray &pairs) { Feed(QStringLiteral("EXCH_STATUS"), pairs); }

    // Ten seconds before the 09:30:00 that the clock tests report, so a local time cannot be
    // mistaken for an exchange time.
    QDateTime now{QDate(2026, 12, 15), QTime(9, 29, 50)};
    // The views are members rather than locals so that a test left early by an ASSERT still has
    // them closed by TearDown, in the right order.
    std::unique_ptr<TRv7WskTimeFrm> clocks;
    std::unique_ptr<TRv7ExchStatusFrm> status;
    std::unique_ptr<TRv7ProductInfoView> product;

private:
    int m_sequence = 0;
};

// --- the exchange status view ---

TEST_F(StatusFeed, StatusRowsSortedWhenAddedLaterReportsChangeTheTextOnly)
{
    status = Open<TRv7ExchStatusFrm>();
    ASSERT_TRUE(Opened("EXCH_STATUS"));
    // Attribute 20 names the exchange and 5 gives its state. Attribute 75, where present, is
    // joined to the name, so HKFE with X becomes the row "HKFE - X", apart from any plain HKFE
    // row.
    Status("20|SEHK|5|1|");
    Status("20|HKFE|5|4|75|X|");
    // SEHK was reported first, yet stands second: rows are placed by name, not by arrival.
    EXPECT_EQ(status->Rows(), (QStringList{"HKFE - X|preopen", "SEHK|open"}));
    // A later report keeps the order; a new name is sorted in.
    Status("20|SEHK|5|2|");
    EXPECT_EQ(status->Rows(), (QStringList{"HKFE - X|preopen", "SEHK|day closed"}));
    Status("20|bank|5|-1|");
    Status("20|QTX|5|11|");
    // Name and suffix are matched without regard to case, so this finds the "HKFE - X" row instead
    // of adding one, and the row keeps its first spelling. The state "x" is no known code and
    // leaves the text empty, as 11 does for QTX. "bank" is shown by its display name.
    Status("20|hkfe|5|x|75|x|");
    EXPECT_EQ(status->Rows(), (QStringList{"Bank|not connected", "HKFE - X|", "QTX|", "SEHK|day closed"}));
}

TEST_F(StatusFeed, StateTexts)
{
    // The known codes run from -1 to 10. The neighbours on both sides, 11 and -2, a text that is
    // no number and an empty one all give an empty text rather than an error.
    const std::map<QString, QString> texts{
        {"-1", "not connected"}, {"0", "closed"}, {"1", "open"}, {"2", "day closed"}, {"3", "locked"},
        {"4", "preopen"}, {"5", "open allocation"}, {"6", "delay"}, {"7", "manual delay"}, {"8", "pause"},
        {"9", "preopen allocation"}, {"10", "suspend"}, {"11", ""}, {"-2", ""}, {"x", ""}, {"", ""}};
    for (const auto &[code, text] : texts)
        EXPECT_EQ(TRv7ExchStatusFrm::StatusText(code), text) << code.toStdString();
}

TEST_F(StatusFeed, AFilteredExchangeLeavesTheGridAlone)
{
    Settings settings;
    // Stored before the view is opened, so the filter is in place from the first report on.
    settings("DisplayStatusExchange", "SEHK,HKFE");
    status = Open<TRv7ExchStatusFrm>();
    ASSERT_TRUE(Opened("EXCH_STATUS"));
    Status("20|SEHK|5|1|");
    Status("20|SGX|5|1|");
    Status("20|hkfe|5|0|");
    // SGX is not in the list and gets no row. "hkfe" passes the filter although the setting says
    // HKFE, and it sorts before "SEHK", which only an order that ignores case gives: in plain
    // character order the small h comes after the capital S.
    EXPECT_EQ(status->Rows(), (QStringList{"hkfe|closed", "SEHK|open"}));
}

TEST_F(StatusFeed, StatusFontKeptInTheLayout)
{
    status = Open<TRv7ExchStatusFrm>();
    QFont chosen(QStringLiteral("Courier New"));
    chosen.setPointSize(14);
    // Stands in for the user at the font dialog for as long as this object lives: it fills in the
    // font, and returning true accepts it.
    platform::ScopedFontResponder answer([&](platform::FontRequest &request) {
        request.font = chosen;
        return true;
    });
    status->Font1Click();
    const QString layout = GetString(status->GetLayoutData());
    const QStringList entries = platform::FromCommaText(layout);
    EXPECT_TRUE(platform::ValueOfName(entries, u"Font").contains("Courier New")) << layout.toStdString();
    // The layout is a comma text of Name=Value entries, and the value of Colors is itself such a
    // text, so it has to be taken apart a second time to reach DataColor.
    EXPECT_EQ(platform::ValueOfName(platform::FromCommaText(platform::ValueOfName(entries, u"Colors")), u"DataColor"), "0");
    // A second view takes the layout, so the font can only have come from the saved text and not
    // from what the first view still holds.
    auto restored = Open<TRv7ExchStatusFrm>();
    restored->SetLayoutData(GetBytes(layout));
    EXPECT_EQ(restored->Grid()->font().family(), "Courier New");
    EXPECT_EQ(restored->Grid()->font().pointSize(), 14);
    EXPECT_EQ(restored->Grid()->verticalHeader()->defaultSectionSize(), 25); // ceil(14 * 1.75)
}

// --- the clocks ---

TEST_F(StatusFeed, AnExchangeClockRunsOnFromItsReport)
{
    clocks = Open<TRv7WskTimeFrm>();
    ASSERT_TRUE(Opened("EXCH_STATUS"));
    EXPECT_EQ(Column(clocks->Grid(), 0), (QStringList{"Exchange", "Local Time"}));
    Status("20|HKFE|5|1|33|09:30:00|");
    // "9h30" cannot be read as a time, so SEHK gets no clock at all, not an empty one: the next
    // check finds only the local row and HKFE.
    Status("20|SEHK|33|9h30|");
    EXPECT_EQ(Column(clocks->Grid(), 0, 1), (QStringList{"Local Time", "HKFE"}));
    EXPECT_EQ(Column(clocks->Grid(), 1, 1), (QStringList{"09:29:50", "09:30:00"}));
    now = now.addSecs(1);
    // The tick is called by hand, so the test does not wait for a real timer. The exchange clock
    // has moved by the second that now moved, from 09:30:00 to 09:30:01, without a new report.
    clocks->timerClockTimer();
    EXPECT_EQ(Column(clocks->Grid(), 1, 1), (QStringList{"09:29:51", "09:30:01"}));
    // "hh:mm" is a time too; a report moves the clock again.
    Status("20|HKFE|33|10:00|");
    clocks->timerClockTimer();
    // Only HKFE jumps. The local row stays at 09:29:51 because now was not moved again.
    EXPECT_EQ(Column(clocks->Grid(), 1, 1), (QStringList{"09:29:51", "10:00:00"}));
}

TEST_F(StatusFeed, ExchangeTimesReadTheSameOnEveryMachine)
{
    // Hours may have one digit, seconds may be left out and blanks around the text are dropped.
    // Other separators, a missing colon, a fourth part, an AM/PM mark and values out of range,
    // such as hour 24 or minute 60, are refused.
    const std::map<QString, QString> cases{{"09:30:00", "09:30:00"}, {"9:05:07", "09:05:07"}, {"23:59", "23:59:00"},
                                           {" 07:00:00 ", "07:00:00"}, {"9h30", ""}, {"09.30.00", ""},
                                           {"24:00:00", ""}, {"09:60", ""}, {"09:30:00 PM", ""}, {"", ""},
                                           {"093000", ""}, {"09:30:00:00", ""}};
    for (const auto &[text, shown] : cases) {
        const std::optional<QTime> parsed = TRv7WskTimeFrm::ParseExchangeTime(text);
        // A refused text gives no value, which is turned into an empty string here so that one
        // table can hold both kinds of case.
        EXPECT_EQ(parsed ? parsed->toString("HH:mm:ss") : QString(), shown) << text.toStdString();
    }
}

TEST_F(StatusFeed, OnlyTheExchangesOfDisplayClockExchange)
{
    Settings settings;
    settings("DisplayClockExchange", "SEHK,hkfe");
    clocks = Open<TRv7WskTimeFrm>();
    ASSERT_TRUE(Opened("EXCH_STATUS"));
    Status("20|HKFE|33|09:30:00|");
    Status("20|SGX|33|09:30:00|");
    Status("20|SEHK|33|09:31:00|");
    // The "hkfe" of the setting lets HKFE through, so case does not matter here either. The local
    // clock is there although the setting does not name it, and the exchanges stand as they were
    // reported, not as the setting lists them.
    EXPECT_EQ(clocks->ClockKeys(), (QStringList{"Local Time", "HKFE", "SEHK"}));
}

TEST_F(StatusFeed, RestoredSpecifiedExchangeTakesOverAtItsFirstReport)
{
    clocks = Open<TRv7WskTimeFrm>();
    QStringList captions;
    clocks->OnCaptionReset.Set(clocks.get(), [&](TFrameRv7Base *, const QString &caption) { captions << caption; });
    // The layout asks for SEHK before any report has made a clock for it. Until then the view is
    // already in the single clock mode but has to fall back on the local time.
    clocks->SetLayoutData(GetBytes("ClockMode=ClockModeSpecified,SpecifiedExch=SEHK"));
    EXPECT_TRUE(clocks->IsSpecifiedMode());
    EXPECT_EQ(clocks->SelectedExchange(), "Local Time");
    clocks->timerClockTimer();
    EXPECT_EQ(clocks->TimeLabel()->text(), "09:29:50");
    ASSERT_TRUE(Opened("EXCH_STATUS"));
    // A report of another exchange must not end the wait for SEHK; the label still shows the local
    // time after it.
    Status("20|HKFE|33|10:00:00|");
    clocks->timerClockTimer();
    EXPECT_EQ(clocks->TimeLabel()->text(), "09:29:50");
    // The first SEHK report makes its clock, and the view changes over without any user action.
    // The caption handler must then have been told "Clock - SEHK".
    Status("20|SEHK|33|11:00:00|");
    clocks->timerClockTimer();
    EXPECT_EQ(clocks->TimeLabel()->text(), "11:00:00");
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.last(), "Clock - SEHK");
    // Until the user picks one, the restored exchange is what is saved.
    EXPECT_TRUE(GetString(clocks->GetLayoutData()).contains("SpecifiedExch=SEHK"));
}

TEST_F(StatusFeed, MenuTextsByMode)
{
    clocks = Open<TRv7WskTimeFrm>();
    ASSERT_TRUE(Opened("EXCH_STATUS"));
    Status("20|SEHK|33|11:00:00|");
    QStringList captions;
    clocks->OnCaptionReset.Set(clocks.get(), [&](TFrameRv7Base *, const QString &caption) { captions << caption; });
    // -1 stands for a popup that is on no row; the offer is then the local clock.
    clocks->pmClockModePopup(-1);
    EXPECT_EQ(clocks->SwitchModeAction()->text(), "Switch to clock - Local Time");
    clocks->pmClockModePopup(2); // the SEHK row
    EXPECT_EQ(clocks->SwitchModeAction()->text(), "Switch to clock - SEHK");
    clocks->miSwitchModeClick();
    EXPECT_TRUE(clocks->IsSpecifiedMode());
    EXPECT_EQ(clocks->TimeLabel()->text(), "11:00:00");
    EXPECT_EQ(captions.value(0), "Clock - SEHK");
    // The popup is on the local row this time, but in single clock mode the row is not taken: SEHK
    // stays selected, and the menu only offers the way back. The blank at the end of that menu
    // text is part of the expected value.
    clocks->pmClockModePopup(1);
    EXPECT_EQ(clocks->SwitchModeAction()->text(), "Switch to clocks ");
    EXPECT_EQ(clocks->SelectedExchange(), "SEHK");
    clocks->miSwitchModeClick();
    EXPECT_EQ(captions.value(1), "Clock");
    const QStringList layout = platform::FromCommaText(GetString(clocks->GetLayoutData()));
    EXPECT_EQ(platform::ValueOfName(layout, u"ClockMode"), "ClockModeMulti");
    // Going back to the grid keeps the exchange last chosen, so the layout holds it next to
    // ClockModeMulti.
    EXPECT_EQ(platform::ValueOfName(layout, u"SpecifiedExch"), "SEHK");
}

TEST_F(StatusFeed, ClockFontsKeptInTheLayout)
{
    clocks = Open<TRv7WskTimeFrm>();
    QFont chosen(QStringLiteral("Courier New"));
    chosen.setPointSize(16);
    // The responder refers to chosen and does not copy it, so changing the size further down
    // changes what the second request is given.
    platform::ScopedFontResponder answer([&](platform::FontRequest &request) {
        request.font = chosen;
        return true;
    });
    clocks->Font1Click();
    EXPECT_EQ(clocks->Grid()->rowHeight(1), 28); // ceil(16 * 1.75)
    // The grid and the big clock have a font each, and Font1Click sets that of the mode in use: 16
    // points went to the grid, and after this switch 30 go to the label.
    clocks->miSwitchModeClick();
    chosen.setPointSize(30);
    clocks->Font1Click();
    const QByteArray layout = clocks->GetLayoutData();
    auto restored = Open<TRv7WskTimeFrm>();
    restored->SetLayoutData(layout);
    // One layout carries both fonts and the mode, so the 16 of the hidden grid must survive next
    // to the 30 of the label.
    EXPECT_EQ(restored->Grid()->font().pointSize(), 16);
    EXPECT_EQ(restored->TimeLabel()->font().pointSize(), 30);
    EXPECT_TRUE(restored->IsSpecifiedMode());
}

TEST_F(StatusFeed, TheBigClockDrawsWithAnInstalledMonospaceFont)
{
    clocks = Open<TRv7WskTimeFrm>();
    // The form names the Windows font; a stand-in of it is what draws.
    EXPECT_EQ(clocks->TimeLabel()->font().family(), "Lucida Console");
    // The font of the label gives back the family that was asked for, installed or not. QFontInfo
    // tells which family is really used, so only this line can show what draws.
    const QString drawn = QFontInfo(clocks->TimeLabel()->font()).family();
    EXPECT_TRUE(platform::FontSubstitutesOf("Lucida Console").contains(drawn) || drawn == "Lucida Console")
        << drawn.toStdString();
}

TEST_F(StatusFeed, WithoutAnItemOnlyTheLocalClock)
{
    // Replaces the reader set in SetUp, so the views look under a key that has no manager.
    // TearDown resets the hook.
    TWorkModePriceLink::SetLoginInstanceReader([] { return QStringLiteral("NoSuchInstance"); });
    clocks = Open<TRv7WskTimeFrm>();
    status = Open<TRv7ExchStatusFrm>();
    EXPECT_EQ(clocks->StatusItem(), nullptr);
    EXPECT_EQ(status->StatusItem(), nullptr);
    // Sent past Feed(), which would wait for an item to take the image.
    server.Send("image|EXCH_STATUS|20|SEHK|5|1|33|09:30:00|");
    // That nothing happens cannot be waited for, so the events get a fixed time to do harm before
    // the checks.
    testsupport::Pump(100);
    EXPECT_EQ(clocks->ClockKeys(), QStringList{"Local Time"});
    EXPECT_EQ(status->Grid()->rowCount(), 0);
}

TEST_F(StatusFeed, ClosingRemovesTheViewsCallbacks)
{
    clocks = Open<TRv7WskTimeFrm>();
    status = Open<TRv7ExchStatusFrm>();
    TsubItem *item = mgr->symbolOf("EXCH_STATUS");
    // Counted with both views open, because the item may have callbacks of others too. The
    // difference of 2 below is one callback for each view.
    const int before = item->CallbackCount();
    clocks.reset();
    status.reset();
    EXPECT_EQ(item->CallbackCount(), before - 2);
}

// --- product information ---

class ProductFeed : public StatusFeed
{
protected:
    void SetUp() override
    {
        StatusFeed::SetUp();
        profile = TRv7ApplicationProfile::GetInstance();
        // The profile is shared by the whole test program, so its value is put back in TearDown.
        // With CustomView off the product view reports itself as not visible, as IdentityOfTheView
        // checks.
        savedCustomView = profile->CustomView;
        profile->CustomView = true;
    }
    void TearDown() override
    {
        profile->CustomView = savedCustomView;
        StatusFeed::TearDown();
    }
    // The "QTX" group list; then the static images of its members.
    void ProductList(const QByteArray &members)
    {
        // The view must have asked for the group before it is answered; a negative result means
        // the line did not come. A view has to be open when this is called, or it waits in vain.
        ASSERT_GE(server.WaitForLine("open|QTX_GROUP|QTX|mode|image|"), 0) << server.Transcript().toStdString();
        QByteArray line = "image|QTX_GROUP|";
        // Each member goes out as a number and a symbol, counted up from 1400: "b2,HSIZ6" becomes
        // "image|QTX_GROUP|1400|b2|1401|HSIZ6|". An empty member uses up its number as well and is
        // sent with an empty value.
        int id = 1400;
        for (const QByteArray &m : members.split(','))
            line += QByteArray::number(id++) + '|' + m + '|';
        server.Send(line);
    }
    void StaticImage(const QByteArray &symbol, const QByteArray &pairs)
    {
        // The static data of a symbol is an item of its own, named after the symbol with
        // _STATICIMAGE behind it. As with the list, the request is awaited before the answer is
        // sent.
        ASSERT_GE(server.WaitForLine("open|" + symbol + "_STATICIMAGE|" + symbol + "|mode|image|"), 0);
        server.Send("image|" + symbol + "_STATICIMAGE|" + pairs);
    }

    TRv7ApplicationProfile *profile = nullptr;
    bool savedCustomView = false;
};

TEST_F(ProductFeed, IdentityOfTheView)
{
    const TRv7ProductInfoView prototype;
    EXPECT_EQ(prototype.GetFrameName(), "Product Info");
    EXPECT_EQ(prototype.GetFrameCategory(), 4);
    EXPECT_EQ(prototype.GetFrameGroupIndex(), 5);
    EXPECT_EQ(prototype.GetFrameMenuItemIndex(), 20);
    EXPECT_EQ(prototype.GetMenuCaption(), "Product Info");
    EXPECT_FALSE(prototype.GetIsSingleInstance());
    EXPECT_EQ(prototype.GetDefaultSize(), QRect(0, 0, 630, 300));
    EXPECT_TRUE(prototype.GetIsVisible());
    // The same prototype changes its answer, so the setting is read at each call and not kept from
    // construction.
    profile->CustomView = false;
    EXPECT_FALSE(prototype.GetIsVisible());

    const TRv7WskTimeFrm clock;
    const TRv7ExchStatusFrm exch;
    // "NewCategoryStyle" is on in this world.
    EXPECT_EQ(clock.GetFrameName(), "Clocks");
    // Category, group and menu index in one comparison, so that a failure prints all three
    // numbers. The two single-instance views share category 9 and group 2 and differ in the last
    // number.
    EXPECT_EQ((std::vector<int>{clock.GetFrameCategory(), clock.GetFrameGroupIndex(), clock.GetFrameMenuItemIndex()}),
              (std::vector<int>{9, 2, 4}));
    EXPECT_TRUE(clock.GetIsSingleInstance());
    EXPECT_EQ(clock.GetDefaultSize(), QRect(0, 0, 350, 200));
    EXPECT_EQ(clock.GetMenuCaption(), "Clock");
    EXPECT_EQ(exch.GetFrameName(), "Exchange Status");
    EXPECT_EQ((std::vector<int>{exch.GetFrameCategory(), exch.GetFrameGroupIndex(), exch.GetFrameMenuItemIndex()}),
              (std::vector<int>{9, 2, 5}));
    EXPECT_TRUE(exch.GetIsSingleInstance());
    EXPECT_EQ(exch.GetDefaultSize(), QRect(0, 0, 240, 260));
    EXPECT_EQ(exch.GetMenuCaption(), "Exch Status");
}

TEST_F(ProductFeed, ASymbolAskedBeforeTheListIsShownWhenItComes)
{
    product = Open<TRv7ProductInfoView>();
    // Asked for in small letters and before any list has come, so the symbol can only be kept as
    // pending.
    product->SetupParam({QStringLiteral("Symbol=hsiz6")});
    EXPECT_EQ(product->PendingProduct(), "hsiz6");
    ProductList("b2,HSIZ6,a1,,A1,700");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return product->ProductBox()->count() == 4; }));
    // Six members give four entries: the empty one is dropped and A1 counts as a repeat of a1,
    // whose spelling came first. The order ignores case, or HSIZ6 would stand before a1.
    EXPECT_EQ(product->Symbols(), (QStringList{"700", "a1", "b2", "HSIZ6"}));
    // The pending "hsiz6" found its entry without regard to case and took over the spelling of the
    // list.
    EXPECT_EQ(product->CurrentProduct(), "HSIZ6");
    EXPECT_TRUE(product->PendingProduct().isEmpty());
    ASSERT_TRUE(Opened("HSIZ6"));
    Feed("HSIZ6", "20|HKFE|24|1|");
    EXPECT_EQ(product->Cell(1, 1), "HSIZ6");
    EXPECT_EQ(product->Cell(5, 3), "HKFE");
    // A symbol not in the list is never shown.
    product->SetupParam({QStringLiteral("Symbol=NOPE")});
    EXPECT_EQ(product->CurrentProduct(), "HSIZ6");
    // The unknown symbol waits as pending, as one asked for before the list does, and the product
    // on show is left alone.
    EXPECT_EQ(product->PendingProduct(), "NOPE");
}

TEST_F(ProductFeed, NamesByLanguage)
{
    struct Case {
        const char *language;
        QString entry;
    };
    const Case cases[] = {{"1", "5(HSBC HOLDINGS)"}, {"2", "5(匯豐控股)"}, {"3", "5(汇丰控股)"}, {"", "5(HSBC HOLDINGS)"}};
    bool listed = false;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        Settings settings;
        // Settings lives for one turn of the loop, so the language is blanked before the next case
        // sets its own. It is stored before the view opens.
        settings("Language", QLatin1String(c.language));
        product = Open<TRv7ProductInfoView>();
        // The list and the names are sent once. The assignment above opens the new view before it
        // destroys the old one, and the later views must find the data already on the items.
        if (!listed) {
            ProductList("5");
            // The two names in other scripts go out as raw bytes, and the view has to turn them
            // into the text of the entry. Each escape ends at the next backslash or at '|', which
            // is no hex digit.
            StaticImage("5", "21|HSBC HOLDINGS|36|\xb6\xd7\xc2\xd7\xb1\xb1\xaa\xd1|505|\xbb\xe3\xb7\xe1\xbf\xd8\xb9\xc9|");
            listed = true;
        }
        ASSERT_TRUE(testsupport::WaitUntil([&] { return Entries(product->ProductBox()) == QStringList{c.entry}; }))
            << Entries(product->ProductBox()).join(',').toStdString();
    }
}

TEST_F(ProductFeed, ValuesOfTheGrid)
{
    // Cells are named by row and column. A case lists only those it is about.
    struct Case {
        const char *name;
        QByteArray pairs;
        std::map<std::pair<int, int>, QString> cells;
    };
    // Each image replaces the one before, so a case starts without the attributes of the last: "no
    // unit" loses the t of "a unit" that way. In "a unit", 3314 = 3 adds CNY/t to the 0.5 of the
    // ladder and t/lot to the 10 of attribute 504. The blanks in "3315| 1 |" are dropped, and 3315
    // = 2 shows Dynamic whatever 3300 says and hides the amount in 3301.
    const Case cases[] = {
        {"a unit", "3314|3|73|SPRT|1|100|504|10|",
         {{{3, 1}, "0.5 CNY/t"}, {{4, 3}, "10 t/lot"}, {{2, 1}, "Trading"}}},
        {"no unit", "73|SPRT|1|100|504|10|", {{{3, 1}, "0.5"}, {{4, 3}, "10"}}},
        {"a unit without a ladder", "3314|3|504|10|", {{{3, 1}, ""}, {{4, 3}, "10 t/lot"}}},
        {"unit 0 and text", "3314|0|504|10|", {{{4, 3}, "10"}}},
        {"suspended", "5|10|", {{{2, 1}, "Suspend"}}},
        {"status 2", "5|2|", {{{2, 1}, "Trading"}}},
        {"types", "22|2|", {{{2, 3}, "Futures"}}},
        {"unknown type", "22|7|", {{{2, 3}, ""}}},
        {"margin by percentage", "3315| 1 |3300|R|3301|12.5|",
         {{{6, 3}, "Per Percentage"}, {{7, 1}, "12.5"}}},
        {"margin by amount", "3315|1|3300|F|3301|1200|", {{{6, 3}, "Per Amount"}, {{7, 1}, "1200"}}},
        {"dynamic margin", "3315|2|3300|R|3301|12.5|", {{{6, 3}, "Dynamic"}, {{7, 1}, ""}}},
        {"charges both", "3303|0|3304|F|", {{{7, 3}, "Both"}, {{8, 1}, "Per Amount"}}},
        {"charges buy", "3303|1|3304|R|", {{{7, 3}, "Buy Side"}, {{8, 1}, "Per Percentage"}}},
        {"charges sell", "3303|2|3304|X|", {{{7, 3}, "Sell Side"}, {{8, 1}, ""}}},
        {"lots", "24|100|2031|500|194|9000|23|CNY|3307|0.2|3308|0.5|3306|3|",
         {{{3, 3}, "100 lot"}, {{4, 1}, "500 lot"}, {{6, 1}, "9000 lot"}, {{5, 1}, "CNY"}, {{8, 3}, "0.2"},
          {{9, 1}, "0.5"}, {{9, 3}, "3"}}},
        {"nothing", "", {{{3, 3}, ""}, {{4, 1}, ""}, {{6, 1}, ""}, {{2, 1}, "Trading"}, {{10, 1}, ""}}},
    };
    product = Open<TRv7ProductInfoView>();
    ProductList("P1");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return product->ProductBox()->count() == 1; }));
    product->SetupParam({QStringLiteral("Symbol=P1")});
    ASSERT_TRUE(Opened("P1"));
    // The ladder is asked for once a product names it.
    Feed("P1", "73|SPRT|");
    ASSERT_TRUE(Opened("SPRT"));
    server.Send("image|SPRT|73|99999999,0.5|");
    // The first case expects a step from this ladder, so it has to be in the collection before the
    // cases start.
    ASSERT_TRUE(testsupport::WaitUntil([] { return TSpreadCollection::GetInstance()->GetSpreadTable("SPRT") != nullptr; }));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Feed("P1", c.pairs);
        // Feed() returns once the item has the image, which need not mean that the grid shows it,
        // so each cell gets up to two seconds to reach its text.
        for (const auto &[at, text] : c.cells)
            EXPECT_TRUE(testsupport::WaitUntil([&] { return product->Cell(at.first, at.second) == text; }, 2000))
                << at.first << "," << at.second << ": " << product->Cell(at.first, at.second).toStdString();
    }
    EXPECT_EQ(product->Cell(10, 0), "") << "no position sizes without ShowPositionSize";
}

TEST_F(ProductFeed, TheSpreadFollowsItsLadder)
{
    product = Open<TRv7ProductInfoView>();
    ProductList("P2");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return product->ProductBox()->count() == 1; }));
    product->SetupParam({QStringLiteral("Symbol=P2")});
    ASSERT_TRUE(Opened("P2"));
    Feed("P2", "73|SPRU|1|20|3314|2|");
    ASSERT_TRUE(Opened("SPRU"));
    // The ladder is pairs of an upper bound and a step. The price 20 in attribute 1 is above the
    // first bound, 10, so the second pair applies and gives 0.05; unit 2 adds CNY/kg.
    server.Send("image|SPRU|73|10,0.01,99999999,0.05|");
    EXPECT_TRUE(testsupport::WaitUntil([&] { return product->Cell(3, 1) == "0.05 CNY/kg"; }))
        << product->Cell(3, 1).toStdString();
    // Only the ladder is sent again, not the product. The cell can change to 1.25 only if the view
    // follows the ladder item by itself.
    server.Send("update|SPRU|73|10,0.01,99999999,1.25|");
    EXPECT_TRUE(testsupport::WaitUntil([&] { return product->Cell(3, 1) == "1.25 CNY/kg"; }))
        << product->Cell(3, 1).toStdString();
}

TEST_F(ProductFeed, PositionSizes)
{
    Settings settings;
    // A small y counts as yes. The setting has to be there before the view opens, as the headings
    // of row 10 are checked right after it.
    settings("ShowPositionSize", "y");
    product = Open<TRv7ProductInfoView>();
    EXPECT_EQ(product->Cell(10, 0), "Short Qty");
    EXPECT_EQ(product->Cell(10, 2), "Long Qty");
    ProductList("P3");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return product->ProductBox()->count() == 1; }));
    product->SetupParam({QStringLiteral("Symbol=P3")});
    ASSERT_TRUE(Opened("P3"));
    // 3311 fills the short side and 3312 the long side, with the thousands set apart: 1234567 is
    // shown as 1,234,567.
    Feed("P3", "3311|12|3312|1234567|");
    EXPECT_EQ(product->Cell(10, 1), "12");
    EXPECT_EQ(product->Cell(10, 3), "1,234,567");
    // This image has no 3312, so the long side must become empty instead of keeping the number of
    // the previous image.
    Feed("P3", "3311|many|");
    EXPECT_EQ(product->Cell(10, 1), "") << "a text that is no number";
    EXPECT_EQ(product->Cell(10, 3), "");
}

// --- over the broker simulator ---

class StatusAtSim : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Users go before what they use: the views, then the price link, then the trading-server
        // client and the manager, which both hold a plain pointer to the connection, and the
        // connection last.
        clocks.reset();
        status.reset();
        TITSPriceLink::Uninstall();
        // Cleared before its is destroyed, so that the global pointer does not outlive the object.
        // An instance that is not this fixture's is left in place.
        if (orderITS::GetInstance() == its.get())
            orderITS::SetInstance(nullptr);
        its.reset();
        mgr.reset();
        client.reset();
        TWorkModePriceLink::ResetHooks();
    }
    void Play(const QByteArray &site)
    {
        const brokersim::SimResult played = sim.RunText(site);
        // Stops this helper only; the test that called it goes on and is marked as failed.
        ASSERT_TRUE(played.ok) << played.failure.toStdString();
    }
    void Connect(const QByteArray &service)
    {
        // The port is looked up by service name, so the site that defines the service must have
        // been played before.
        client = std::make_unique<tolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), sim.Port(service), false);
        client->Connect();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return client->GetIsConnected(); }));
    }
    QStringList StatusRows() const { return status->Rows(); }
    // The trading-server client on the connection, verified, as the price
    // link of an i-Mode session.
    void ServeITS()
    {
        its = std::make_unique<orderITS>(nullptr, QStringLiteral("ITS"), QString());
        its->ITSClient = client.get();
        // Set by hand, so the tests need no login exchange before the client can be used.
        its->Verified = true;
        // Hands each line that comes in on the connection to the client; without it the
        // simulator's reports would not reach the price link.
        client->OnMessage.Set(its.get(), [this](QObject *s, const QByteArray &line) { its->processITSMessage(s, line); });
        orderITS::SetInstance(its.get());
        TITSPriceLink::Install();
        TWorkModePriceLink::SetWorkModeReader([] { return int(TWorkModePriceLink::wmInternet); });
    }

    brokersim::BrokerSim sim;
    std::unique_ptr<tolvServiceClient> client;
    std::unique_ptr<orderITS> its;
    std::unique_ptr<TsubMgr> mgr;
    std::unique_ptr<TRv7WskTimeFrm> clocks;
    std::unique_ptr<TRv7ExchStatusFrm> status;
};

// In the order of the view, not of the reports: BANK comes last in a round but sorts first. HKFE
// and HKFE - AHT are two rows here but one clock, so the clocks show three exchanges beside the
// local time.
const QStringList kSimRows{"Bank|open", "HKFE|open", "HKFE - AHT|preopen", "SEHK|open"};

TEST_F(StatusAtSim, IModeOpensTheItemOnceThroughTheTradingServer)
{
    Play("service ITS ordertrading\n");
    Connect("ITS");
    ServeITS();

    clocks = Open<TRv7WskTimeFrm>();
    status = Open<TRv7ExchStatusFrm>();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return StatusRows() == kSimRows; }))
        << StatusRows().join(',').toStdString();
    EXPECT_EQ(clocks->ClockKeys(), (QStringList{"Local Time", "HKFE", "SEHK", "BANK"}));
    const QList<QByteArray> lines = sim.Service("ITS")->Lines();
    // Two views are open, but the server must have been asked once: both share the item of the
    // link.
    EXPECT_EQ(lines.count("DDS|open|EXCH_STATUS|EXCH_STATUS|mode|both|"), 1) << sim.Service("ITS")->Transcript().toStdString();
    // A state the simulator is told changes that row only.
    Play("notice ITS exchstatus SEHK 2\n");
    // Row 3 is SEHK in the sorted list. A row text that is not there yet reads as empty, so the
    // wait is harmless while rows are missing.
    EXPECT_TRUE(testsupport::WaitUntil([&] { return StatusRows().value(3) == "SEHK|day closed"; }))
        << StatusRows().join(',').toStdString();
    EXPECT_EQ(StatusRows().mid(0, 3), kSimRows.mid(0, 3));
}

// The item holds only the latest report: views opened after the server's
// round show every exchange at once, from the reports the market status
// control kept since it was made on the same item; without the control, only
// the latest one until the next round.
TEST_F(StatusAtSim, ViewsOpenedAfterTheRoundShowEveryExchange)
{
    Play("service ITS ordertrading\n");
    // One round, none after it.
    sim.TradingServer("ITS")->ExchStatus.Interval = 0;
    Connect("ITS");
    ServeITS();
    // Made after ServeITS(), since it takes its item through the installed link, and before the
    // round is over, since it can keep only the reports it sees.
    TMarketStatusControl::SetInstance(std::make_unique<TMarketStatusControl>());
    // Also runs when an ASSERT leaves the test early, and before TearDown takes the link and the
    // connection away.
    const auto uninstall = qScopeGuard([] { TMarketStatusControl::SetInstance(nullptr); });
    ASSERT_TRUE(testsupport::WaitUntil([] { return TMarketStatusControl::Installed()->Reports().size() == 4; }))
        << sim.Service("ITS")->Transcript().toStdString();
    ASSERT_EQ(TMarketStatusControl::Installed()->StatusItem()->getValue(20), "BANK") << "the item holds the last one";

    status = Open<TRv7ExchStatusFrm>();
    // No waiting here: the rows must be complete as soon as the view is open, and with the
    // interval at 0 no later round could fill them in.
    EXPECT_EQ(StatusRows(), kSimRows);
    clocks = Open<TRv7WskTimeFrm>();
    EXPECT_EQ(clocks->ClockKeys(), (QStringList{"Local Time", "HKFE", "SEHK", "BANK"}));
    // A report of a known exchange replaces its kept one.
    Play("notice ITS exchstatus SEHK 2\n");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return StatusRows().value(3) == "SEHK|day closed"; }));
    auto later = Open<TRv7ExchStatusFrm>();
    EXPECT_EQ(later->Rows().value(3), "SEHK|day closed");
    // Still four: the new SEHK report took the place of the kept one and was not added to it.
    EXPECT_EQ(later->Rows().size(), 4);
    later.reset();

    TMarketStatusControl::SetInstance(nullptr);
    // Without the control the view has only what the item holds, one report, and so one row.
    status = Open<TRv7ExchStatusFrm>();
    EXPECT_EQ(StatusRows().size(), 1) << StatusRows().join(',').toStdString();
}

TEST_F(StatusAtSim, TheTradingServersLinkListsCodesOfItsListRows)
{
    Play("service ITS ordertrading\n"
         "book add add|0|700|10|DEMO|11|0|3|380|4|1000|13|DEMO|20|SEHK|\n"
         "book add add|0|HSIZ6|10|DEMO|11|0|3|20000|4|1|13|DEMO|20|HKFE|\n");
    Connect("ITS");
    its = std::make_unique<orderITS>(nullptr, QStringLiteral("ITS"), QString());
    its->ITSClient = client.get();
    its->Verified = true;
    client->OnMessage.Set(its.get(), [this](QObject *s, const QByteArray &line) { its->processITSMessage(s, line); });
    // Another mode than in the other tests of this fixture; the link is expected to serve it in
    // the same way.
    TWorkModePriceLink::SetWorkModeReader([] { return int(TWorkModePriceLink::wmAE); });
    // No trading-server client installed: no link.
    TITSPriceLink::Install();
    // Installing the link is not enough: with no client instance there is nothing to talk to, and
    // the caller gets null. Once the instance is set, the same call gives a link.
    EXPECT_EQ(TWorkModePriceLink::ForWorkMode(), nullptr);
    orderITS::SetInstance(its.get());
    std::unique_ptr<TPriceLink> link = TWorkModePriceLink::ForWorkMode();
    ASSERT_NE(link, nullptr);
    QObject owner;
    QStringList codes;
    // The owner is what the watch is filed under; the same name and owner are needed to end it
    // below.
    link->WatchList(QStringLiteral("EXCHANGE"), &owner, [&](const QStringList &c) { codes = c; });
    // The book's orders are all on one exchange.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !codes.isEmpty(); })) << sim.Service("ITS")->Transcript().toStdString();
    EXPECT_EQ(codes, QStringList{"HKEX"});
    link->UnwatchList(QStringLiteral("EXCHANGE"), &owner);
    // Counted after the watch has ended, so neither watching nor ending it may have sent a second
    // request.
    EXPECT_EQ(sim.Service("ITS")->Lines().count("DDS|list|EXCHANGE|EXCHANGE|mode|both|"), 1);
    // The client goes: so does the link.
    orderITS::SetInstance(nullptr);
    its.reset();
    // The test still holds the link after its client is gone. It must then say so and give null
    // for a symbol instead of reaching for the destroyed client.
    EXPECT_FALSE(link->IsAlive());
    EXPECT_EQ(link->SymbolOf(QStringLiteral("EXCH_STATUS")), nullptr);
}

TEST_F(StatusAtSim, DBModeReadsTheInstancesOrderDataManager)
{
    Play("service ORDDDS orderfeed\n");
    Connect("ORDDDS");
    mgr = std::make_unique<TsubMgr>(client.get());
    // The same key rule as in StatusFeed, with an instance named DBI. No trading-server client is
    // set up in this test, so the rows can come only through this manager.
    ASSERT_TRUE(TSubMgrTable::GetInstance()->AddSubMgr(TSubMgrTable::OrderDataKey("DBI"), mgr.get()));
    TWorkModePriceLink::SetWorkModeReader([] { return int(TWorkModePriceLink::wmDB); });
    TWorkModePriceLink::SetLoginInstanceReader([] { return QStringLiteral("DBI"); });
    status = Open<TRv7ExchStatusFrm>();
    clocks = Open<TRv7WskTimeFrm>();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return StatusRows() == kSimRows; }))
        << StatusRows().join(',').toStdString();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return clocks->ClockKeys().size() == 4; }));
    // The whole list of topics is compared: two views, one subscription, and nothing else asked of
    // the feed.
    EXPECT_EQ(sim.OrderFeed("ORDDDS")->Topics(), QList<QByteArray>{"EXCH_STATUS"});
}

// --- pictures -------------------------------------------------------------------------

QByteArray DemoSite()
{
    QFile file(QStringLiteral(MARKETSTATUS_DEMO_DIR "/site.sim"));
    // EXPECT and not ASSERT, because a fatal check needs a function that returns void. If the file
    // cannot be opened the test fails and the site is empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class MarketStatusScreens : public StatusAtSim
{
protected:
    void TearDown() override
    {
        // The forms and the views in them go first, then the price manager before the connection
        // it was built on, and only then what the base fixture holds.
        forms.clear();
        prices.reset();
        priceClient.reset();
        TRv7ApplicationProfile::GetInstance()->CustomView = savedCustomView;
        StatusAtSim::TearDown();
    }
    void SetUpSite()
    {
        // The site comes first, as both connections below look up their ports in it.
        Play(DemoSite());
        savedCustomView = TRv7ApplicationProfile::GetInstance()->CustomView;
        TRv7ApplicationProfile::GetInstance()->CustomView = true;
        // A view opened later sees every exchange at the next round.
        sim.TradingServer("ITS")->ExchStatus.Interval = 200;
        Connect("ITS");
        ServeITS();
        priceClient = std::make_unique<tolvServiceClient>(nullptr, QStringLiteral("127.0.0.1"), sim.Port("PRCDDS"), false);
        prices = std::make_unique<TsubMgr>(priceClient.get());
        prices->Prefix = QStringLiteral("T1");
        priceClient->Connect();
        ASSERT_TRUE(testsupport::WaitUntil([&] { return priceClient->GetIsConnected(); }));
    }
    TFormChild &Host(TFrameRv7Base *view)
    {
        // The view comes in as a plain pointer and is handed over to the form; the tests do not
        // delete it. The vector holds pointers to the forms, so the reference returned stays good
        // when a later form makes the vector grow.
        forms.push_back(std::make_unique<TFormChild>(nullptr, false, view));
        TFormChild &form = *forms.back();
        const QRect size = view->GetDefaultSize();
        form.resize(size.width(), size.height());
        form.show();
        return form;
    }
    void Save(TFormChild &form, const QString &name)
    {
        // Gives pending layout and paint events time to run, so that the picture shows the current
        // values.
        testsupport::Pump(100);
        const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
        ASSERT_TRUE(QDir().mkpath(dir));
        EXPECT_TRUE(form.grab().save(dir + "/" + name));
    }

    std::unique_ptr<tolvServiceClient> priceClient;
    std::unique_ptr<TsubMgr> prices;
    std::vector<std::unique_ptr<TFormChild>> forms;
    bool savedCustomView = false;
};

TEST_F(MarketStatusScreens, TheThreeViewsOverTheDemoSite)
{
    SetUpSite();
    // The checks in SetUpSite() leave only that function, so the test has to stop by itself.
    if (HasFatalFailure())
        return;
    Settings settings;
    settings("ShowPositionSize", "Y");
    // The prototype is a temporary and is gone after this line. The clone has no owner until
    // Host() takes it.
    auto *product = static_cast<TRv7ProductInfoView *>(TRv7ProductInfoView().Clone());
    product->SetupParam({QStringLiteral("Symbol=00700")});
    TFormChild &productForm = Host(product);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return product->Cell(1, 3) == "TENCENT"; }, 5000));
    // The name and the spread arrive separately, the spread only once its ladder is there, so both
    // are awaited before the picture is taken.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !product->Cell(3, 1).isEmpty(); }, 5000));
    EXPECT_EQ(product->Cell(10, 3), "1,234,567");
    Save(productForm, "productinfo_demo.png");

    auto *exch = static_cast<TRv7ExchStatusFrm *>(TRv7ExchStatusFrm().Clone());
    TFormChild &statusForm = Host(exch);
    // In the language of the run.
    QStringList shown;
    // Raw names and state codes, turned into text by the view's own functions, in the order in
    // which the sorted rows are expected.
    const std::pair<const char *, const char *> demoRows[] = {{"BANK", "1"}, {"HKFE", "1"}, {"HKFE - AHT", "4"}, {"SEHK", "1"}};
    for (const auto &[name, state] : demoRows)
        shown << TRv7ExchStatusFrm::DisplayName(QLatin1String(name)) + u'|' + TRv7ExchStatusFrm::StatusText(QLatin1String(state));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return exch->Rows() == shown; }, 5000)) << exch->Rows().join(',').toStdString();
    Save(statusForm, "exchstatus_demo.png");

    auto *clock = static_cast<TRv7WskTimeFrm *>(TRv7WskTimeFrm().Clone());
    TFormChild &clockForm = Host(clock);
    ASSERT_TRUE(testsupport::WaitUntil([&] { return clock->ClockKeys().size() == 4; }, 5000));
    // Brings the times up to date at once instead of waiting for the timer, so that the picture is
    // not one tick behind.
    clock->timerClockTimer();
    Save(clockForm, "clocks_multi.png");
    // Row 0 is the heading and row 1 the local time, so row 2 is the first exchange. The popup
    // picks it, and the switch then shows it as the big clock in the same form.
    clock->pmClockModePopup(2);
    clock->miSwitchModeClick();
    Save(clockForm, "clocks_specified.png");
}

} // namespace
