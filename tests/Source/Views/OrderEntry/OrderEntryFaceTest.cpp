// The order entry window's face per order type, its reference texts, the
// price checks of each type, the keyboard chain, the double clicks and the
// show/hide caption button.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Orders/TRV7OrderTypesComboBox.h"
#include "Source/Views/TTolvBtnFactory.h"
#include "jyxComponent/TColorCheckBox.h"
#include "jyxComponent/TColorEdit.h"
#include "jyxComponent/TColorGroupBox.h"
#include "jyxComponent/TColorRadioButton.h"
#include "jyxComponent/TjyxButton.h"
#include "tolvlib/tolvLog.h"
#include "tests/Source/Views/OrderEntry/OrderEntryWorld.h"
#include "tests/support/EventLoop.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace orderentrytest;

namespace {

// SetOrderTypes gets this list in Face, so a test can pick one of these by name without changing
// the window's offer first.
const QStringList kAllTypes{"Market Order", "Limit Order", "Stop Close",      "Trail Stop",
                            "Trail Close",  "Trace",       "Close Reverse", "Adjust Position"};

// A window offering all eight types, its size requests recorded.
struct Face {
    // Declared before the window, so it is destroyed after it. The window works on the world's
    // market and hands its orders there, and must not outlive it.
    World world{cmAEMode};
    std::unique_ptr<TRv7QTXEntryFrm> frame;
    // Filled by the size request handler, in order of arrival. It is declared after the window and
    // therefore destroyed before it, which is why the destructor has to take the handler off
    // first.
    QList<QRect> asked;

    // The rights are granted before the window opens, so it opens with them in force. The handler
    // is set last: requests made while opening and while the types are filled in are not recorded.
    // The default rights enable the gain and loss boxes of both Limit Order and Trail Stop.
    explicit Face(const QStringList &rights = {"OEStop", "OETrailStop"})
    {
        world.Entitle(rights);
        frame = world.OpenRecorded();
        frame->SetOrderTypes(kAllTypes);
        frame->OnSizeRequest.Set(&world, [this](TFrameRv7Base *, const QRect &r) { asked << r; });
    }
    // The handler captures this and writes to the list of requests. Clearing it by the same key it
    // was set with, the world's address, means a request made while the window is torn down cannot
    // reach the destroyed list.
    ~Face() { frame->OnSizeRequest.Clear(&world); }
    // Finds a child by object name and type. The callers use the result without a null check, so a
    // renamed control crashes the test instead of failing an expectation.
    template <class T = QWidget>
    T *W(const char *name) const
    {
        return Child<T>(*frame, name);
    }
    // isVisibleTo asks whether the control would show if the window did. The tests can therefore
    // check the layout without showing the window, where isVisible would be false throughout.
    bool Shown(const char *name) const { return W(name)->isVisibleTo(frame.get()); }
    bool Shown(QWidget *w) const { return w->isVisibleTo(frame.get()); }
    QString Text(const char *name) const { return W<QLineEdit>(name)->text(); }
    // setChecked also works on a disabled box, so ticking one here does not prove that the user's
    // rights would allow it. LegBoxesFollowTheEntitlement checks that separately.
    void Box(const char *name, bool on) const { W<QCheckBox>(name)->setChecked(on); }
};

// Walks each order type once and compares the visible rows, captions, quantity width, leg mode and
// heights. A new row in the action group shifts the heights of the types that show it, so the
// table has to change with the layout.
TEST(OrderEntryFace, EachTypeShowsItsGroupsAndAsksItsHeight)
{
    // stopMode tells which rule the legs follow: 0 for types without legs, 1 for legs measured
    // from the order price (Limit Order, Trail Stop), 2 for legs measured from the market (Stop
    // Close, Trail Close). The quantity is 180 wide where the maximum is shown beside it and 250
    // where it is not.
    struct Case {
        const char *type;
        bool price, tolerance, gain, loss, trail, percent, open, close, sides;
        const char *openCaption, *closeCaption;
        int stopMode, qtyWidth;
        bool maximum;
        int group, height;
    };
    // The group is 114 high with no optional row, and each of price, tolerance, gain, loss and
    // trail adds 30: Limit Order shows three, 114 + 90 = 204. Trace is the exception, 30 higher
    // than its two rows need. The window is the group plus 236, so 204 gives 440.
    const Case cases[] = {
        {"Market Order", false, true, false, false, false, false, true, true, true, "Open", "Close", 0, 180, true, 144, 380},
        {"Close Reverse", false, true, false, false, false, false, true, true, true, "Open", "Close", 0, 250, false, 144, 380},
        {"Limit Order", true, false, true, true, false, false, true, false, true, "Open", "Close", 1, 180, true, 204, 440},
        {"Stop Close", false, false, true, true, false, false, false, true, true, "Open", "Close", 2, 250, false, 174, 410},
        {"Trail Stop", true, true, true, true, true, true, true, false, true, "Open", "Close", 1, 180, true, 264, 500},
        {"Trail Close", false, true, true, true, true, true, false, true, true, "Open", "Close", 2, 250, false, 234, 470},
        {"Adjust Position", false, false, false, false, false, false, true, true, true, "Open", "Close", 0, 250, false, 114, 350},
        {"Trace", true, true, false, false, false, false, true, true, false, "Up", "Down", 0, 180, true, 204, 440},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.type);
        // A new window for each row, so that no value or flag carries over from the type before.
        Face f;
        // From a type that shows everything, so that each hiding counts.
        f.frame->SetOrderType("Trail Stop");
        // Drops the request made for Trail Stop, so the one checked below comes from the type
        // under test. In the Trail Stop row the type is set to what it already is, and a request
        // is still expected.
        f.asked.clear();
        f.frame->SetOrderType(k.type);
        EXPECT_EQ(f.frame->OrderType(), k.type);
        EXPECT_EQ(f.Shown("lPrice"), k.price);
        EXPECT_EQ(f.Shown(f.frame->edtprice), k.price);
        EXPECT_EQ(f.Shown("ePrice"), k.price);
        EXPECT_EQ(f.Shown("cbMaxTick"), k.tolerance);
        EXPECT_EQ(f.Shown(f.frame->edtTick), k.tolerance);
        EXPECT_EQ(f.Shown("cbGain"), k.gain);
        EXPECT_EQ(f.Shown("eGain"), k.gain);
        EXPECT_EQ(f.Shown(f.frame->edtLoss), k.loss);
        EXPECT_EQ(f.Shown("lTrail"), k.trail);
        EXPECT_EQ(f.Shown(f.frame->edtTrailStep), k.trail);
        EXPECT_EQ(f.Shown("cbPercentage"), k.percent);
        EXPECT_EQ(f.Shown("BtnOpen"), k.open);
        EXPECT_EQ(f.Shown("BtnClose"), k.close);
        EXPECT_EQ(f.Shown("gbBuySell"), k.sides);
        EXPECT_EQ(f.W<QAbstractButton>("BtnOpen")->text(), k.openCaption);
        EXPECT_EQ(f.W<QAbstractButton>("BtnClose")->text(), k.closeCaption);
        EXPECT_EQ(f.frame->FStopMode, k.stopMode);
        EXPECT_EQ(f.frame->edtQty->width(), k.qtyWidth);
        EXPECT_EQ(f.Shown("edtMaxOrderQty"), k.maximum);
        EXPECT_EQ(f.W("gbAction")->height(), k.group);
        // An assertion that stops the test, because last() on an empty list is undefined.
        ASSERT_FALSE(f.asked.isEmpty());
        // The last request counts, as a change of type may ask for more than one size on the way.
        EXPECT_EQ(f.asked.last(), QRect(0, 0, 360, k.height));
        // Every edit sits 2 pixels above its label or box.
        if (k.gain) {
            EXPECT_EQ(f.frame->edtGain->y(), f.W("cbGain")->y() - 2);
        }
        if (k.tolerance) {
            EXPECT_EQ(f.frame->edtTick->y(), f.W("cbMaxTick")->y() - 2);
        }
    }
}

// Without the flag a Market Order has a quantity 180 wide with the maximum beside it, as the table
// above has it. With it the layout is that of the closing types.
TEST(OrderEntryFace, ForcedCloseWidensTheMarketQuantity)
{
    Face f;
    // Set before the type, since it is the change of type that lays out the quantity row.
    f.frame->FForceClose = true;
    f.frame->SetOrderType("Market Order");
    EXPECT_EQ(f.frame->edtQty->width(), 250);
    EXPECT_FALSE(f.Shown("edtMaxOrderQty"));
}

// Values typed for one order type must not slip into an order of another. The test fills in what
// Trail Stop offers, changes to Limit Order and expects boxes off, edits disabled and figures at
// 0, including those of controls that Limit Order hides.
TEST(OrderEntryFace, AChangeOfTypeStartsItsValuesAfresh)
{
    Face f;
    f.frame->SetOrderType("Trail Stop");
    f.frame->edtprice->SetValue(99);
    f.frame->edtTrailStep->SetValue(0.5);
    for (const char *box : {"cbGain", "cbLoss", "cbMaxTick", "cbPercentage"})
        f.Box(box, true);
    f.frame->edtGain->SetValue(101);
    f.frame->edtLoss->SetValue(97);
    // Ticking the percentage box changes the caption, and ticking the tolerance box puts 50 into
    // its edit, a figure the test never typed. Both effects must be there first, or their reset
    // below would prove nothing.
    EXPECT_EQ(f.W<QLabel>("lTrail")->text(), "Trail(%)");
    EXPECT_EQ(f.frame->edtTick->GetValue(), 50);
    f.frame->SetOrderType("Limit Order");
    for (const char *box : {"cbGain", "cbLoss", "cbMaxTick", "cbPercentage"})
        EXPECT_FALSE(f.W<QCheckBox>(box)->isChecked()) << box;
    for (TPriceEntryEdit *edit : {f.frame->edtGain, f.frame->edtLoss, f.frame->edtTick}) {
        EXPECT_FALSE(edit->isEnabled()) << edit->objectName().toStdString();
        EXPECT_EQ(edit->GetValue(), 0) << edit->objectName().toStdString();
    }
    EXPECT_EQ(f.frame->edtprice->GetValue(), 0);
    EXPECT_EQ(f.frame->edtTrailStep->GetValue(), 0);
    EXPECT_EQ(f.W<QLabel>("lTrail")->text(), "Trail");
}

// Each type asks for its own right: OEStop opens the legs of a Limit Order and OETrailStop those
// of a Trail Stop. The last row shows that the one does not stand in for the other.
TEST(OrderEntryFace, LegBoxesFollowTheEntitlement)
{
    struct Case {
        QStringList rights;
        const char *type;
        bool enabled;
    };
    const Case cases[] = {{{"OEStop"}, "Limit Order", true},      {{}, "Limit Order", false},
                          {{"OETrailStop"}, "Trail Stop", true},  {{"OEStop"}, "Trail Stop", false}};
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.type << " " << k.rights.join(',').toStdString());
        Face f(k.rights);
        f.frame->SetOrderType(k.type);
        EXPECT_EQ(f.W("cbGain")->isEnabled(), k.enabled);
        EXPECT_EQ(f.W("cbLoss")->isEnabled(), k.enabled);
    }
}

// Collapsing the window is a matter of layout alone: account, symbol, quantity, prices, ticks and
// leg mode have to survive it. Going through SetOrderType to lay the window out again would lose
// them, because that clears the values.
TEST(OrderEntryFace, HidingTheTopPanelKeepsTheValues)
{
    Face f;
    f.frame->SetOrderType("Limit Order");
    Fill(*f.frame, "AC1", "HSIZ6", 7, 0);
    f.frame->edtprice->SetValue(19990);
    f.Box("cbGain", true);
    f.frame->edtGain->SetValue(19995);
    const QList<TTolvButton *> buttons = f.frame->GetTolvButton();
    ASSERT_EQ(buttons.size(), 1);
    TTolvButton *button = buttons.first();
    EXPECT_EQ(button->ButtonID, 3);
    EXPECT_EQ(button->Status, 1);
    EXPECT_EQ(f.frame->GetTolvButton(), buttons) << "one button for the window's life";
    f.asked.clear();
    button->Click();
    EXPECT_EQ(button->Status, 0);
    EXPECT_FALSE(f.Shown("pnlTop"));
    ASSERT_EQ(f.asked.size(), 1);
    // 204 is the height of the action group for Limit Order and 40 what remains around it without
    // the top panel. Showing the panel again brings back 440, so the panel accounts for 196.
    EXPECT_EQ(f.asked.last(), QRect(0, 0, 360, 204 + 40));
    button->Click();
    EXPECT_EQ(button->Status, 1);
    EXPECT_TRUE(f.Shown("pnlTop"));
    EXPECT_EQ(f.asked.last(), QRect(0, 0, 360, 440));
    EXPECT_EQ(f.frame->edtprice->GetValue(), 19990);
    EXPECT_TRUE(f.W<QCheckBox>("cbGain")->isChecked());
    EXPECT_EQ(f.frame->edtGain->GetValue(), 19995);
    EXPECT_EQ(f.frame->DoGetQty(), 7);
    EXPECT_EQ(f.frame->FStopMode, 1);
    // Another window's button is not this window's.
    auto other = TTolvBtnFactory::GetInstanse()->GetButton(1);
    // The handler is called directly with a button the window did not create. It has to compare
    // the button with its own and leave its panel and status as they are.
    f.frame->handleTolvBtnClick(*other);
    EXPECT_EQ(button->Status, 1);
}

// The reference texts: bid 100, ask 100.5, minimum delta 0.5, quote delta
// 0.2 (and a symbol priced in 32nds).
TEST(OrderEntryFace, ReferenceTexts)
{
    // side is 0 for buy, 1 for sell and -1 for neither chosen; a price of 0 means none entered.
    // The rest are the expected texts, where "0" stands for no bound to show.
    struct Case {
        const char *what, *type;
        int side;
        double price;
        const char *bid, *ask, *ePrice, *eGain, *eLoss;
    };
    // A buy limit may go up to bid - minimum delta, 100 - 0.5 = 99.5. With no price, or one above
    // that, the legs are measured from 99.5: gain from 99.5 - 0.2 + 0.5 = 99.8, loss up to 99.5 -
    // 0.2 - 0.5 = 98.8. A price of 99 is used as it is, giving 99.3 and 98.3. Stop Close measures
    // from the market instead: a buy's gain goes up to ask - 0.5 = 100.
    const Case cases[] = {
        {"buy limit, no price", "Limit Order", 0, 0, "99.5", "101", "<=99.5", ">=99.8", "<=98.8"},
        {"buy limit at 99", "Limit Order", 0, 99, "99.5", "101", "<=99.5", ">=99.3", "<=98.3"},
        {"buy limit above the market", "Limit Order", 0, 100, "99.5", "101", "<=99.5", ">=99.8", "<=98.8"},
        {"sell limit, no price", "Limit Order", 1, 0, "99.5", "101", ">=101", "<=100.7", ">=101.7"},
        {"sell limit at 102", "Limit Order", 1, 102, "99.5", "101", ">=101", "<=101.7", ">=102.7"},
        {"stop close buy", "Stop Close", 0, 0, "100", "100.5", "0", "<=100", ">=101"},
        {"stop close sell", "Stop Close", 1, 0, "100", "100.5", "0", ">=100.5", "<=99.5"},
        {"trace", "Trace", 0, 0, "100", "100.5", "Up>=101   Down<=99.5", "0", "0"},
        {"trace, no side", "Trace", -1, 0, "100", "100.5", "Up>=101   Down<=99.5", "0", "0"},
        {"limit, no side", "Limit Order", -1, 0, "99.5", "101", "0", "0", "0"},
        {"market buy", "Market Order", 0, 0, "100", "100.5", "0", "0", "0"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Face f;
        f.world.market.Item("REF", {{1, "100"}, {2, "100.5"}, {20, "HKFE"}, {3307, "0.5"}, {3308, "0.2"}});
        f.frame->SetOrderType(k.type);
        Fill(*f.frame, "AC1", "REF", 1, k.side);
        f.frame->edtprice->SetValue(k.price);
        // Asks for the texts directly, so that they reflect the price just set without waiting for
        // the event loop.
        f.frame->UpdateBtnCapiton();
        EXPECT_EQ(f.Text("eBidPrice"), k.bid);
        EXPECT_EQ(f.Text("eAskPrice"), k.ask);
        EXPECT_EQ(f.Text("ePrice"), k.ePrice);
        EXPECT_EQ(f.Text("eGain"), k.eGain);
        EXPECT_EQ(f.Text("eLoss"), k.eLoss);
    }
}

// Updates are gathered and shown later, so two things can go wrong: an outdated figure may win, or
// a late refresh may write over a symbol that has been cleared. Both are played through here.
TEST(OrderEntryFace, ReferenceTextsFollowThePriceAndTheSymbol)
{
    Face f;
    TsubItem *item = f.world.market.Item("REF", {{1, "100"}, {2, "100.5"}, {20, "HKFE"}, {3307, "0.5"}, {3308, "0.2"}});
    f.frame->SetOrderType("Limit Order");
    Fill(*f.frame, "AC1", "REF", 1, 0);
    EXPECT_EQ(f.Text("ePrice"), "<=99.5");
    // A price update of the symbol: its texts show when the event loop
    // turns, the newest of a burst only.
    item->setValue(1, QStringLiteral("102"));
    item->DispatchData("update|REF|1|102|");
    item->setValue(1, QStringLiteral("101"));
    item->DispatchData("update|REF|1|101|");
    EXPECT_EQ(f.Text("ePrice"), "<=99.5");
    QCoreApplication::processEvents();
    // The newest bid, 101, less 0.5. The gain bound follows from it as 100.5 - 0.2 + 0.5 = 100.8.
    // The ask still stands at 100.5, which does not matter on the buy side.
    EXPECT_EQ(f.Text("ePrice"), "<=100.5");
    EXPECT_EQ(f.Text("eGain"), ">=100.8");
    // The symbol cleared right after an update: what the update left to
    // show must not come back over the cleared boxes.
    item->setValue(1, QStringLiteral("103"));
    item->DispatchData("update|REF|1|103|");
    f.frame->SymbolEdit->setEditText(QString());
    // Setting the text alone does not stand for leaving the field, so the exit handler is called
    // to have the empty symbol taken up.
    f.frame->SymbolEditExit();
    QCoreApplication::processEvents();
    for (const char *text : {"eBidPrice", "eAskPrice", "ePrice", "eGain", "eLoss"})
        EXPECT_EQ(f.Text(text), "0") << text;
}

// Field 1500 carries the denominator, 32, and the bounds are then written as fractions. The test
// looks for the whole number and the numerator and leaves the separator open.
TEST(OrderEntryFace, ReferenceTextsInFractions)
{
    Face f;
    f.world.market.Item("BOND32", {{1, "99.5"}, {2, "99.5625"}, {20, "CBOT"}, {1500, "32"}, {3307, "0.03125"},
                                   {3308, "0.0625"}});
    f.frame->SetOrderType("Limit Order");
    Fill(*f.frame, "AC1", "BOND32", 1, 0);
    EXPECT_EQ(f.frame->FPriceDenominator, 32);
    const QString bid = f.Text("eBidPrice");
    // 99.5 - 1/32 is 99 15/32, in the fractions of the price text.
    EXPECT_TRUE(bid.startsWith("99") && bid.contains("15")) << bid.toStdString();
    EXPECT_EQ(f.Text("ePrice"), "<=" + bid);
}

// When the order being amended is a stop group, its legs follow the market rules of mode 2
// although the type reads Limit Order, and a leg the group did not have stays blank.
TEST(OrderEntryFace, AmendingAStopGroupShowsOnlyItsLegs)
{
    struct Case {
        bool stopGroup, hadGain, hadLoss;
        const char *ePrice, *eGain, *eLoss;
        int stopMode;
    };
    // In the first row the gain bound is ask - 0.5 = 100 with "<=", where a new Limit Order to buy
    // would show ">=99.8". In the second the loss is ask + 0.5 = 101. The last row is an ordinary
    // order: its price bound shows, both legs are blank and the mode stays 1.
    const Case cases[] = {
        {true, true, false, "", "<=100", "", 2},
        {true, false, true, "", "", ">=101", 2},
        {false, false, false, "<=99.5", "", "", 1},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.stopGroup << k.hadGain << k.hadLoss);
        Face f;
        f.world.market.Item("REF", {{1, "100"}, {2, "100.5"}, {20, "HKFE"}, {3307, "0.5"}, {3308, "0.2"}});
        f.frame->SetOrderType("Limit Order");
        Fill(*f.frame, "AC1", "REF", 1, 0);
        // These fields are set after SetOrderType and Fill, which would otherwise lay the window
        // out as for a new order. UpdateBtnCapiton then has to bring both the texts and the leg
        // mode into line with them.
        f.frame->FChangeMode = true;
        f.frame->FStopGroupChange = k.stopGroup;
        f.frame->FChangeHadGain = k.hadGain;
        f.frame->FChangeHadLoss = k.hadLoss;
        f.frame->UpdateBtnCapiton();
        EXPECT_EQ(f.Text("ePrice"), k.ePrice);
        EXPECT_EQ(f.Text("eGain"), k.eGain);
        EXPECT_EQ(f.Text("eLoss"), k.eLoss);
        EXPECT_EQ(f.frame->FStopMode, k.stopMode);
    }
}

// The checks: bid 100, ask 100.5, minimum delta 0.2, quote delta 0.5.
const QString kOrderGain = "Gain Price invalid,please check your input price\r\n"
                           "Buy:Gain Order Price >= Order Price - Quote Delta + Min Delta Price\r\n"
                           "Sell:Gain Order Price <= Order Price + Quote Delta - Min Delta Price\r\n"
                           "Quote Delta: 0.5\r\nMin Delta Price: 0.2";
const QString kOrderLoss = "Loss Price invalid,please check your input price\r\n"
                           "Buy:Loss Order Price <= Order Price - Quote Delta - Min Delta Price\r\n"
                           "Sell:Loss Order Price >= Order Price + Quote Delta + Min Delta Price\r\n"
                           "Quote Delta: 0.5\r\nMin Delta Price: 0.2";
// The wording for Stop Close, whose legs have no order price to start from. It names no quote
// delta because only the minimum delta enters the rule.
const QString kMarketGain = "Gain Price invalid,please check your input price\r\n"
                            "Buy:Gain Order Price <= Ask - Min Delta Price\r\n"
                            "Sell:Gain Order Price >= Bid + Min Delta Price\r\n"
                            "Min Delta Price: 0.2";
const QString kMarketLoss = "Loss Price invalid,please check your input price\r\n"
                            "Buy:Loss Order Price >= Ask + Min Delta Price\r\n"
                            "Sell:Loss Order Price <= Bid - Min Delta Price\r\n"
                            "Min Delta Price: 0.2";
// Trace has one price whose rule depends on the button: the opening one is captioned Up, the
// closing one Down.
const QString kTraceBox = "Trace order price invalid, please check your input price\r\n"
                          "Up: Order price >= Ask + Min Delta Price\r\n"
                          "Down: Order price <= Bid - Min Delta Price\r\n"
                          "Min Delta Price: 0.2";

// Runs CheckEntry on prices at a bound and 0.1 beyond it. The bounds themselves are allowed, so a
// comparison changed to a strict one, or one upset by binary rounding, fails here.
TEST(OrderEntryChecks, PricesAndLegsAgainstTheMarket)
{
    struct Case {
        const char *what, *type;
        int side;
        double price;
        double gain, loss; // < 0: the box off
        int openClose;
        QString box;
    };
    // A buy at 99 takes a gain from 99 - 0.5 + 0.2 = 98.7 and a loss up to 98.3; a sell at 101
    // mirrors this with 101.3 and 101.7. A buy at 0 counts as 100 - 0.2 = 99.8, hence a gain from
    // 99.5. A Stop Close to sell needs a gain of at least 100 + 0.2 = 100.2 and a loss of at most
    // 99.8.
    const Case cases[] = {
        {"buy limit at bid - d", "Limit Order", 0, 99.8, -1, -1, 1, ""},
        {"buy limit above it", "Limit Order", 0, 99.9, -1, -1, 1, "Price invalid"},
        {"sell limit at ask + d", "Limit Order", 1, 100.7, -1, -1, 1, ""},
        {"sell limit below it", "Limit Order", 1, 100.6, -1, -1, 1, "Price invalid"},
        {"buy 99, gain 98.7", "Limit Order", 0, 99.0, 98.7, -1, 1, ""},
        {"buy 99, gain 98.6", "Limit Order", 0, 99.0, 98.6, -1, 1, kOrderGain},
        {"buy 99, loss 98.3", "Limit Order", 0, 99.0, -1, 98.3, 1, ""},
        {"buy 99, loss 98.4", "Limit Order", 0, 99.0, -1, 98.4, 1, kOrderLoss},
        {"buy at 0 counts as bid - d: gain 99.5", "Limit Order", 0, 0, 99.5, -1, 1, ""},
        {"buy at 0 counts as bid - d: gain 99.4", "Limit Order", 0, 0, 99.4, -1, 1, kOrderGain},
        {"sell 101, gain 101.3", "Limit Order", 1, 101, 101.3, -1, 1, ""},
        {"sell 101, gain 101.4", "Limit Order", 1, 101, 101.4, -1, 1, kOrderGain},
        {"sell 101, loss 101.7", "Limit Order", 1, 101, -1, 101.7, 1, ""},
        {"sell 101, loss 101.6", "Limit Order", 1, 101, -1, 101.6, 1, kOrderLoss},
        {"trail stop, price invalid", "Trail Stop", 0, 99.9, 99.5, -1, 1, "Price invalid"},
        {"stop close without a leg", "Stop Close", 1, 0, -1, -1, 2, "You must select Gain/Loss"},
        {"trail close without a leg", "Trail Close", 1, 0, -1, -1, 2, "You must select Gain/Loss"},
        {"stop close sell, gain 100.2", "Stop Close", 1, 0, 100.2, -1, 2, ""},
        {"stop close sell, gain 100.1", "Stop Close", 1, 0, 100.1, -1, 2, kMarketGain},
        {"stop close sell, loss 99.8", "Stop Close", 1, 0, -1, 99.8, 2, ""},
        {"stop close sell, loss 99.9", "Stop Close", 1, 0, -1, 99.9, 2, kMarketLoss},
        {"stop close buy, gain 100.3", "Stop Close", 0, 0, 100.3, -1, 2, ""},
        {"stop close buy, gain 100.4", "Stop Close", 0, 0, 100.4, -1, 2, kMarketGain},
        {"stop close buy, loss 100.7", "Stop Close", 0, 0, -1, 100.7, 2, ""},
        {"stop close buy, loss 100.6", "Stop Close", 0, 0, -1, 100.6, 2, kMarketLoss},
        {"trace up at ask + d", "Trace", 0, 100.7, -1, -1, 1, ""},
        {"trace up a tick below", "Trace", 0, 100.6, -1, -1, 1, kTraceBox},
        {"trace down at bid - d", "Trace", 0, 99.8, -1, -1, 2, ""},
        {"trace down a tick above", "Trace", 0, 99.9, -1, -1, 2, kTraceBox},
        {"market order", "Market Order", 0, 0, -1, -1, 1, ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Face f;
        f.world.market.Item("REF", {{1, "100"}, {2, "100.5"}, {20, "HKFE"}, {3307, "0.2"}, {3308, "0.5"}});
        f.frame->SetOrderType(k.type);
        Fill(*f.frame, "AC1", "REF", 1, k.side);
        f.frame->edtprice->SetValue(k.price);
        if (k.gain >= 0) {
            f.Box("cbGain", true);
            f.frame->edtGain->SetValue(k.gain);
        }
        if (k.loss >= 0) {
            f.Box("cbLoss", true);
            f.frame->edtLoss->SetValue(k.loss);
        }
        // CheckEntry is called without a click, so the test sets what the buttons would: 1 for
        // open (Up in Trace), 2 for close (Down).
        f.frame->FOpenClose = k.openClose;
        EXPECT_EQ(f.frame->CheckEntry(), k.box.isEmpty());
        // A refusal shows exactly one box and a passing entry none, so a check that reported twice
        // would fail too.
        EXPECT_EQ(f.world.boxes.shown, k.box.isEmpty() ? QStringList{} : QStringList{k.box});
    }
}

// Outside the test because the log sink below captures nothing and can reach only what has static
// storage.
QStringList g_errors;

// A sell's gain of 100.2 passes in mode 2, as the table above shows, so the refusal here is due to
// the mode alone. It goes to the log and not to a message box.
TEST(OrderEntryChecks, ALegRuleOutsideBothModesRefusesAndSaysSoInTheLog)
{
    Face f;
    f.world.market.Item("REF", {{1, "100"}, {2, "100.5"}, {20, "HKFE"}, {3307, "0.2"}, {3308, "0.5"}});
    f.frame->SetOrderType("Stop Close");
    Fill(*f.frame, "AC1", "REF", 1, 1);
    f.Box("cbGain", true);
    f.frame->edtGain->SetValue(100.2);
    // Must follow SetOrderType, which sets the mode to 2 for Stop Close.
    f.frame->FStopMode = 0;
    g_errors.clear();
    tolvLogSetSink([](const QString &line, tolvLogLevel level) {
        if (level == tolvLogError)
            g_errors << line;
    });
    EXPECT_FALSE(f.frame->CheckEntry());
    // The sink is removed before the assertion below, which would leave the test early if it
    // failed and keep the sink in place for the tests after it.
    tolvLogSetSink(nullptr);
    EXPECT_TRUE(f.world.boxes.shown.isEmpty());
    ASSERT_EQ(g_errors.size(), 1);
    EXPECT_TRUE(g_errors.first().contains("stop mode 0")) << g_errors.first().toStdString();
}

// A close has to run against the position: selling needs a long one (positive), buying a short one
// (negative), and the quantity may equal its size but not exceed it. Buying 1 against long 5 is
// refused although 1 is less than 5, as it would add to the position.
TEST(OrderEntryChecks, AnAdjustmentThatClosesMayNotExceedThePosition)
{
    struct Case {
        const char *what;
        int side, quantity, openClose, position;
        bool passes;
    };
    const Case cases[] = {
        {"selling 5 against long 5", 1, 5, 2, 5, true},
        {"selling 6 against long 5", 1, 6, 2, 5, false},
        {"buying 3 against short 3", 0, 3, 2, -3, true},
        {"buying 1 against long 5", 0, 1, 2, 5, false},
        {"no position", 1, 1, 2, 0, false},
        {"opening is not checked", 1, 6, 1, 5, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Face f;
        // Held by pointer so that it lives until the end of the round, past the call to
        // CheckEntry. Declared after the window, it is gone before the window is.
        std::unique_ptr<Positions> positions;
        if (k.position != 0)
            positions = std::make_unique<Positions>("AC1", std::initializer_list<std::pair<const char *, int>>{
                                                                {"HSIZ6", k.position}});
        else
            positions = std::make_unique<Positions>("AC1", std::initializer_list<std::pair<const char *, int>>{});
        f.frame->SetOrderType("Adjust Position");
        Fill(*f.frame, "AC1", "HSIZ6", k.quantity, k.side);
        f.frame->FOpenClose = k.openClose;
        EXPECT_EQ(f.frame->CheckEntry(), k.passes);
        EXPECT_EQ(f.world.boxes.shown,
                  k.passes ? QStringList{} : QStringList{"You have not enough quantity for adjustment"});
    }
}

TEST(OrderEntryChecks, APlainLimitOrderIsOneOrderAtItsPrice)
{
    Face f({"OELO"});
    f.world.market.Item("REF", {{1, "100"}, {2, "100.5"}, {20, "HKFE"}, {3307, "0.2"}, {3308, "0.5"}});
    f.frame->SetOrderType("Limit Order");
    Fill(*f.frame, "AC1", "REF", 3, 0);
    f.frame->edtprice->SetValue(99.8);
    // click() does nothing on a disabled button, so an order being handed over also shows that the
    // button was enabled.
    f.W<QAbstractButton>("BtnOpen")->click();
    EXPECT_TRUE(f.world.boxes.shown.isEmpty()) << f.world.boxes.shown.join('\n').toStdString();
    ASSERT_EQ(f.world.handed.size(), 1);
    EXPECT_DOUBLE_EQ(f.world.handed[0].price, 99.8);
    EXPECT_EQ(f.world.handed[0].flags, 0);
    EXPECT_EQ(f.world.handed[0].side, 0);
    EXPECT_EQ(f.world.handed[0].openClose, 1);
    // With a leg it is a linked group, which is not handed as one order.
    f.Box("cbGain", true);
    // 99.8 - 0.5 + 0.2 = 99.5 is the lowest gain allowed for a buy at 99.8, so the leg rule is not
    // what keeps a second order from being handed over.
    f.frame->edtGain->SetValue(99.5);
    f.frame->BtnOpenClick();
    EXPECT_EQ(f.world.handed.size(), 1);
}

// Enter moves on just as Tab does. With the tolerance box off its edit is disabled, and the focus
// goes past it to the Open button.
TEST(OrderEntryKeys, TabAndEnterFromTheQuantitySkipWhatCannotTakeFocus)
{
    struct Case {
        bool tolerance;
        int key;
        const char *reached;
    };
    const Case cases[] = {{true, Qt::Key_Tab, "edtTick"},
                          {false, Qt::Key_Tab, "BtnOpen"},
                          {true, Qt::Key_Return, "edtTick"},
                          {false, Qt::Key_Return, "BtnOpen"}};
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.tolerance << " " << k.key);
        Face f;
        f.frame->SetOrderType("Market Order");
        f.Box("cbMaxTick", k.tolerance);
        f.frame->show();
        // Qt gives keyboard focus only within the active window, so the window is shown and
        // activated first and the events are pumped before the focus is checked.
        QApplication::setActiveWindow(f.frame.get());
        f.frame->edtQty->setFocus();
        testsupport::Pump(5);
        ASSERT_TRUE(f.frame->edtQty->hasFocus());
        QTest::keyClick(f.frame->edtQty, Qt::Key(k.key));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), k.reached);
    }
}

// The gain's bound is copied into its edit only while the box is ticked, since the edit is
// otherwise disabled and must stay at 0. The price has no box and takes its bound, 100 - 0.5 =
// 99.5, either way.
TEST(OrderEntryKeys, ADoubleClickOnTheGainTakesItsBoundOnlyWhileTheBoxIsOn)
{
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        Face f;
        f.world.market.Item("REF", {{1, "100"}, {2, "100.5"}, {20, "HKFE"}, {3307, "0.5"}, {3308, "0.2"}});
        f.frame->SetOrderType("Limit Order");
        Fill(*f.frame, "AC1", "REF", 1, 0);
        f.Box("cbGain", on);
        ASSERT_EQ(f.Text("eGain"), ">=99.8");
        QTest::mouseDClick(f.W("eGain"), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(f.frame->edtGain->GetValue(), on ? 99.8 : 0);
        QTest::mouseDClick(f.W("ePrice"), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(f.frame->edtprice->GetValue(), 99.5);
        // Right after a price update, the click takes the new bound.
        TsubItem *item = f.world.market.Item("REF", {{1, "101"}});
        // No events are processed between this and the double click, so the displayed text may
        // still be the old one. The click has to bring it up to date first: 101 - 0.5 = 100.5.
        item->DispatchData("update|REF|1|101|");
        // Back to 0, so that the value checked below can only have come from the second double
        // click.
        f.frame->edtprice->SetValue(0);
        QTest::mouseDClick(f.W("ePrice"), Qt::LeftButton);
        EXPECT_DOUBLE_EQ(f.frame->edtprice->GetValue(), 100.5);
    }
}

// Writes a distinct colour for each role into the scheme in use and checks which control picks up
// which, covering labels, data, borders, arrows, boxes and buttons.
TEST(OrderEntryColours, TheSchemeReachesTheControls)
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    struct Key {
        const char *key, *value;
    };
    // The values are written blue, green, red after the leading 00: "$00000080" is red 128, and
    // "$00A00000" is blue 160, the background expected of eBidPrice below.
    const Key keys[] = {{"LabelFontColor", "$00000080"}, {"DataColor", "$00008000"},
                        {"coEntryInactiveBground", "$00F0F0F0"}, {"coBorderColor", "$00808000"},
                        {"coArrowColor", "$00800080"}, {"coCheckBackColor", "$00C0C0C0"},
                        {"coCheckTickColor", "$00008080"}, {"ButtonBackColor", "$00404040"},
                        {"ButtonFontColor", "$00FFFFFF"}, {"coBuyColorBground", "$00A00000"}};
    // The configuration is one object shared by the whole test program, so the former values are
    // kept and written back at the end. The checks in between are expectations, not assertions, so
    // a failed one still lets the restore run.
    QList<std::pair<QString, QString>> saved;
    for (const Key &k : keys) {
        saved << std::make_pair(QString::fromLatin1(k.key), config->GetStrValue(scheme, QString::fromLatin1(k.key)));
        config->StoreIniValue(scheme, QString::fromLatin1(k.key), QString::fromLatin1(k.value));
    }
    {
        // The window lives in a block of its own and is gone before the old colours are written
        // back.
        Face f;
        f.frame->UpdateColor();
        const auto rgb = [](int r, int g, int b) { return platform::RGB(r, g, b); };
        EXPECT_EQ(f.W<QLabel>("lblSymbol")->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        EXPECT_EQ(f.W<TColorCheckBox>("cbMaxTick")->FontColor(), rgb(128, 0, 0));
        EXPECT_EQ(f.W<TColorGroupBox>("gbAction")->FontColor(), rgb(128, 0, 0));
        EXPECT_EQ(f.W<TColorGroupBox>("gbBuySell")->BorderColor(), rgb(0, 128, 128));
        EXPECT_EQ(f.frame->edtprice->Color(), rgb(240, 240, 240));
        EXPECT_EQ(f.frame->edtGain->Color(), rgb(240, 240, 240));
        EXPECT_EQ(f.frame->edtprice->BorderColor(), rgb(0, 128, 128));
        EXPECT_EQ(f.frame->edtTrailStep->ArrowColor(), rgb(128, 0, 128));
        EXPECT_EQ(f.frame->cbxOrderType->FontColor(), rgb(0, 128, 0));
        EXPECT_EQ(f.W<TColorEdit>("eGain")->FontColor(), rgb(0, 128, 0));
        EXPECT_EQ(f.W<TColorEdit>("eGain")->Color(), rgb(240, 240, 240));
        EXPECT_EQ(f.W<TColorRadioButton>("rbSell")->FontColor(), rgb(0, 128, 0));
        EXPECT_EQ(f.W<TColorCheckBox>("chkSymbol")->BoxBackColor(), rgb(192, 192, 192));
        EXPECT_EQ(f.W<TColorCheckBox>("chkAcct")->TickColor(), rgb(128, 128, 0));
        EXPECT_EQ(f.W<TjyxButton>("BtnOpen")->Color(), rgb(64, 64, 64));
        EXPECT_EQ(f.W<TColorEdit>("eBidPrice")->Color(), rgb(0, 0, 160));
        EXPECT_EQ(f.frame->edtAcct->palette().color(QPalette::Text), QColor(0, 128, 0));
    }
    for (const auto &[key, value] : saved)
        config->StoreIniValue(scheme, key, value);
}

// With "Y" the window keeps its active colour after losing activation; with an empty setting it
// changes to the inactive one.
TEST(OrderEntryColours, AnInactiveWindowKeepsItsColourOnlyWhenAsked)
{
    for (const char *keep : {"", "Y"}) {
        SCOPED_TRACE(keep);
        // Set before the window opens and declared ahead of it, so that the setting is in place
        // when the window takes it into FKeepActiveColor and lasts as long as the window.
        ScopedPreferences app({{"DisableEntryInacColor", keep}});
        Face f;
        EXPECT_EQ(f.frame->FKeepActiveColor, *keep != 0);
        f.frame->ProcessActivateEvent(nullptr);
        const QColor active = f.frame->palette().color(QPalette::Window);
        EXPECT_EQ(active, platform::ToQColor(f.frame->FFEColor));
        f.frame->ProcessDeactivateEvent(nullptr);
        EXPECT_EQ(f.frame->palette().color(QPalette::Window),
                  platform::ToQColor(*keep ? f.frame->FFEColor : f.frame->FFormInactiveColor));
    }
}

} // namespace
