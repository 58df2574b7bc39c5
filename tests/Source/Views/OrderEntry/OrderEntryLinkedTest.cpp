// Linked orders from the entry window, as handed to the order actions:
// closing legs, trailing legs and trace orders with their flags and
// instruction texts, and group ids from the seed source.
#include "tests/Source/Views/OrderEntry/OrderEntryWorld.h"
#include "Source/Core/Database/TSeedProcessor.h"
#include "Source/Core/Prices/TSymbolGroupRate.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace orderentrytest;

namespace {

// Drives the order entry window through its own widgets and checks the orders it builds against
// tables of expected fields. The Linked fixture grants rights, sets prices, installs a seed source
// and opens a window whose two submit hooks copy the orders into plain Leg values instead of
// sending them. A test picks an order type, fills in the boxes, presses Open or Close and then
// reads the recorded submits. Where confirmation or the sent line matters, a second window is
// opened from the same world and its orders go on to the order actions. The later tests read the
// window's largest-quantity field, its price boxes and the number and rate helpers directly.
class OrderEntryLinkedFixedSeeds : public TSeedProcessor
{
public:
    // The pointer is borrowed, so the number behind it has to outlive this source.
    explicit OrderEntryLinkedFixedSeeds(qint32 *seed) : m_seed(seed) {}
    // Both arguments are ignored and the number is read at the moment of the call, so a test can
    // change the seed after the source is installed.
    qint32 getNextSeedID(const QString &, bool) override { return *m_seed; }
    qint32 *m_seed;
};

// One order's fields as plain values, used both for what was recorded and for what a table
// expects. Braces fill it by position, so a change in field order has to be repeated in the
// recorder and in the tables. Rows may stop early; the fields left out keep the defaults given
// here.
struct Leg {
    // The default side is neither buy (0) nor sell (1), so an empty Leg cannot pass for a real
    // order.
    int side = -1, openClose = 0;
    qint64 flags = 0, flags2 = 0, flags3 = 0;
    double price = 0, reference = 0;
    QString text, popupId;
    QString exch = {};
    qint64 quantity = 0;
    QString identifyId = {};
};

// Members are destroyed in reverse order, so the window goes before the world it was opened from.
struct Linked {
    World world;
    // Appears as the middle part of the group ids, as in "G..._731_n".
    qint32 seed = 731;
    std::unique_ptr<TRv7QTXEntryFrm> frame;
    // One inner list per submit, with its orders in the sequence the window handed them over.
    QList<QList<Leg>> submits;

    // The default rights cover the order types the table tests pick; a test passes a shorter list
    // to see what the window offers without one of them.
    explicit Linked(const QStringList &rights = {"OELO", "OEStop", "OETrailStop", "OETrace", "ORDClosePosition"})
    {
        world.Entitle(rights);
        world.market.Item("REF", {{1, "100"}, {2, "100.5"}, {20, "HKFE"}, {3307, "0.2"}, {3308, "0.5"}});
        // The installed source keeps a pointer to this object's seed. That is why the destructor
        // has to take the source out again and why the fixture cannot be copied.
        TSeedProcessor::SetInstance(std::make_unique<OrderEntryLinkedFixedSeeds>(&seed));
        frame = world.Open();
        frame->edtAcct->setEnabled(true);
        // Copies the fields out during the call, so the checks that follow do not depend on how
        // long the orders live. Nothing is passed on, and the window gets true as its answer.
        const auto record = [this](const QList<TtolvOrder *> &orders) {
            QList<Leg> legs;
            // The values must stand in the order of Leg's fields, because the braces match them by
            // position.
            for (const TtolvOrder *o : orders)
                legs << Leg{o->Side,         o->OpenClose,     o->OrderFlags,          o->OrderFlags2,
                            o->OrderFlags3,  double(o->Price), double(o->StopPrice), o->AlgoCommand,
                            o->OptionValue("PopupID"), o->Exch, qint64(o->Quantity), o->OptionValue("IdentifyID")};
            submits << legs;
            return true;
        };
        // A window may hand over a group or a single order. Both hooks end in the same recorder,
        // the single order as a list of one, so tests read one shape whichever way was taken.
        frame->FOnSubmitOrders = [record](const QList<TtolvOrder *> &orders, int, bool) { return record(orders); };
        frame->FOnSubmitOrder = [record](QObject *, TtolvOrder *o) { return record({o}); };
    }
    // Runs before the members are destroyed, so the source is gone while the seed it points to
    // still exists.
    ~Linked() { TSeedProcessor::SetInstance(nullptr); }
    // The window's Open or Close button.
    void Press(bool open)
    {
        if (open)
            frame->BtnOpenClick();
        else
            frame->BtnCloseClick();
    }
    // The hooks hold this object's address and the seed source holds the address of its seed; a
    // copy would leave them pointing at the first object.
    Linked(const Linked &) = delete;
    Linked &operator=(const Linked &) = delete;

    // The name is the check box's object name and has to exist in the window, since the result of
    // the search is used at once.
    void Check(const char *name, bool on) { frame->findChild<QCheckBox *>(name)->setChecked(on); }
};

// The group ids of a text, in order of appearance.
QStringList Groups(const QString &text)
{
    // Repeats are kept. "OAO:OAOGroup=G1,SEQ=2;OCO:OCOGroup=G2" gives G1 and G2, because the
    // pattern matches the tail of both keys and stops at the comma or semicolon.
    QStringList ids;
    static const QRegularExpression group(QStringLiteral("Group=([^,;]*)"));
    for (const auto &m : group.globalMatch(text))
        ids << m.captured(1);
    return ids;
}

} // namespace

// Each row gets a fresh window, and the generated ids are renamed G1, G2 before comparing. Equal
// texts then prove which legs share a group, not merely that some id is there.
TEST(OrderEntryLinked, EachTypeBuildsItsLegs)
{
    struct Case {
        const char *type;
        int side;       // 0 buy, 1 sell
        bool open;      // the Open button (Up for a trace)
        // For the tolerance, 0 and -1 differ: 0 ticks the box and yields "TOLER=0", while -1
        // leaves it off and the text has no TOLER part.
        double price, gain, loss, trail, tolerance; // < 0: box off
        bool percent;
        QList<Leg> legs; // texts with G1 for the first id, G2 for the second
    };
    // With both boxes on, a stop close makes two orders, at 100.4 and 99.5, tied by one OCO group;
    // with the loss alone it makes one order with no group, no text and flags2 of 0. A trail stop
    // puts the entry first at 99 with SEQ=1. Its two closing legs have price 0, since their levels
    // stand in the text, and both name the entry's group G1 and their own G2. The Down button of a
    // trace still gives openClose 1.
    const Case cases[] = {
        {"Stop Close", 1, false, 0, 100.4, 99.5, 0, -1, false,
         {{1, 2, 0, 0x8000000, 0x880000, 100.4, 0, "OCO:OCOGroup=G1", {}},
          {1, 2, 0x20, 0x8000000, 0x920000, 99.5, 0, "OCO:OCOGroup=G1", {}}}},
        {"Stop Close", 1, false, 0, -1, 99.5, 0, -1, false, {{1, 2, 0, 0, 0x100000, 99.5, 0, "", {}}}},
        {"Trail Stop", 0, true, 99, 101.5, 98, 0.5, 0.2, true,
         {{0, 1, 0, 0x8000000, 0x800000, 99, 0, "OAO:OAOGroup=G1,SEQ=1", {}},
          {1, 2, 0x20, 0x8000000, 0xC80000, 0, 0,
           "OAO:OAOGroup=G1,SEQ=2;OCO:OCOGroup=G2;TRAILSTOP:STOPGAIN=101.5,TRAIL=0.5,IsPercent=True,TOLER=0.2", {}},
          {1, 2, 0x20, 0x8000000, 0xD20000, 0, 0,
           "OAO:OAOGroup=G1,SEQ=2;OCO:OCOGroup=G2;TRAILSTOP:STOPLOSS=98,TRAIL=0.5,IsPercent=True,TOLER=0.2", {}}}},
        {"Trail Close", 0, false, 0, 100, -1, 0.5, 0, false,
         {{0, 2, 0, 0x8000000, 0x480000, 0, 0, "TRAILSTOP:STOPGAIN=100,TRAIL=0.5,IsPercent=False", {}}}},
        {"Trace", 0, true, 100.75, -1, -1, 0, 0, false,
         {{0, 1, 0x21, 0x8000000, 0x1000000, 0, 0, "TRACE:ACTMODE=UP,TRIGGER=100.75,EXEPRICE=ASK,TOLER=0", {}}}},
        {"Trace", 1, false, 99.25, -1, -1, 0, -1, false,
         {{1, 1, 0x21, 0x8000000, 0x1000000, 0, 0, "TRACE:ACTMODE=DOWN,TRIGGER=99.25,EXEPRICE=BID", {}}}},
    };
    for (const Case &k : cases) {
        // Two rows share the name "Stop Close", so the boxes that are on are added to tell them
        // apart in a failure.
        SCOPED_TRACE(std::string(k.type) + (k.gain >= 0 ? " gain" : "") + (k.loss >= 0 ? " loss" : ""));
        Linked l;
        l.frame->SetOrderType(k.type);
        // Read back before going on: if the window had not taken the type, the checks below would
        // be judging another type's orders.
        ASSERT_EQ(l.frame->OrderType(), k.type);
        Fill(*l.frame, "AC1", "REF", 10, k.side);
        l.frame->edtprice->SetValue(k.price);
        l.Check("cbGain", k.gain >= 0);
        l.Check("cbLoss", k.loss >= 0);
        // The -1 that marks a box as off becomes 0 here, so the number field is not given a
        // negative level.
        l.frame->edtGain->SetValue(std::max(k.gain, 0.0));
        l.frame->edtLoss->SetValue(std::max(k.loss, 0.0));
        l.frame->edtTrailStep->SetValue(k.trail);
        l.Check("cbPercentage", k.percent);
        l.Check("cbMaxTick", k.tolerance >= 0);
        l.frame->edtTick->SetValue(std::max(k.tolerance, 0.0));
        l.Press(k.open);
        // A refused submit shows its reason in a message box, so the boxes are printed when
        // nothing was recorded.
        ASSERT_EQ(l.submits.size(), 1) << l.world.boxes.shown.join('\n').toStdString();
        const QList<Leg> &got = l.submits.first();
        // Has to hold before the loop below, which indexes the expected legs by the recorded ones.
        ASSERT_EQ(got.size(), k.legs.size());
        // Distinct ids by first appearance, going through the legs in order. In a trail stop the
        // entry comes first, so its OAO id becomes G1 and the OCO id, first met in the second leg,
        // becomes G2.
        QStringList ids;
        for (const Leg &leg : got)
            for (const QString &id : Groups(leg.text))
                if (!ids.contains(id))
                    ids << id;
        // The shape is checked before the ids are renamed, since afterwards the seed and the
        // counter can no longer be seen.
        for (const QString &id : ids)
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^G.*_731_\\d+$")).match(id).hasMatch()) << id.toStdString();
        for (qsizetype i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            const Leg &want = k.legs[i];
            QString text = got[i].text;
            for (qsizetype n = 0; n < ids.size(); ++n)
                text.replace(ids[n], QStringLiteral("G%1").arg(n + 1));
            EXPECT_EQ(got[i].side, want.side);
            EXPECT_EQ(got[i].openClose, want.openClose);
            EXPECT_EQ(got[i].flags, want.flags);
            EXPECT_EQ(got[i].flags2, want.flags2);
            EXPECT_EQ(got[i].flags3, want.flags3);
            EXPECT_DOUBLE_EQ(got[i].price, want.price);
            EXPECT_EQ(text, want.text);
            // The orders of one submit share a single pop-up id, so each is compared with the
            // first.
            EXPECT_EQ(got[i].popupId, got[0].popupId);
        }
    }
}

// No seed yet: the user is told, nothing goes out, and the counter still
// moves; once the seed is there the next submit goes out.
TEST(OrderEntryLinked, AMissingSeedStopsTheSubmitUntilItArrives)
{
    Linked l;
    // The source reads through its pointer, so this takes effect although it was installed
    // earlier. With -1 the window has no seed to build an id from.
    l.seed = -1;
    l.frame->SetOrderType("Trail Stop");
    ASSERT_EQ(l.frame->OrderType(), "Trail Stop");
    Fill(*l.frame, "AC1", "REF", 10, 0);
    l.frame->edtprice->SetValue(99);
    l.Check("cbGain", true);
    l.frame->edtGain->SetValue(101.5);
    l.frame->edtTrailStep->SetValue(0.5);
    QString error, first;
    l.frame->BtnOpenClick();
    // Exactly one box: the failure is reported once for the whole group, not once per leg.
    EXPECT_EQ(l.world.boxes.shown, QStringList{"Get group ID failed"});
    EXPECT_TRUE(l.submits.isEmpty());
    l.seed = 12;
    // Takes one id straight from the window and keeps it in first. It serves as the mark from
    // which the next submit's counter is measured.
    ASSERT_TRUE(l.frame->GetGroupId(error, first)) << error.toStdString();
    l.frame->BtnOpenClick();
    ASSERT_EQ(l.submits.size(), 1);
    // The entry's OAO id. If nothing was found, value(0) gives an empty string and the count of
    // parts below fails instead of an index running out of range.
    const QString id = Groups(l.submits.first().first().text).value(0);
    // Separated parts: seed 12 with counter 3 never reads as seed 1 with 23.
    const QStringList parts = id.split('_');
    // Prefix, seed and counter. The two checks after it index the parts, so the count has to be
    // right first.
    ASSERT_EQ(parts.size(), 3) << id.toStdString();
    EXPECT_EQ(parts[1], "12");
    // If the direct call returned a counter of 5, the submit's first id has to carry 6: the window
    // counts on from one id to the next and skips none.
    EXPECT_EQ(parts[2].toInt(), first.split('_').last().toInt() + 1);
    EXPECT_TRUE(first.startsWith(l.frame->FGroupPrefix));
}

// "Close Reverse" comes only from a close-position request, "Adjust
// Position" only from the adjustment window: each through its own path.
TEST(OrderEntryLinked, CloseReverseAndPositionAdjustment)
{
    {
        SCOPED_TRACE("Close Reverse");
        Linked l;
        // The request fills the window by itself: symbol, account and quantity come from the text,
        // so no Fill follows. It also selects the order type, which the next line confirms.
        l.frame->SetupParam({"Symbol=REF,Account=AC1,Qty=10,CloseMode=3,OrderType=1"});
        ASSERT_EQ(l.frame->OrderType(), "Close Reverse");
        l.frame->BtnCloseClick();
        ASSERT_EQ(l.submits.size(), 1) << l.world.boxes.shown.join('\n').toStdString();
        const QList<Leg> &legs = l.submits.first();
        ASSERT_EQ(legs.size(), 2);
        // The id is taken from the first leg and then required in both texts, so the legs must
        // share a group and may differ only in SEQ.
        const QString group = Groups(legs[0].text).value(0);
        // Both sell 10: the first closes at market, the second opens.
        EXPECT_EQ(legs[0].text, "OAO:OAOGroup=" + group + ",SEQ=1");
        EXPECT_EQ(legs[1].text, "OAO:OAOGroup=" + group + ",SEQ=2");
        // The second leg has the first one's 0x1 and the extra bit 0x20.
        const struct {
            int openClose;
            qint64 flags;
        } want[] = {{2, 0x1}, {1, 0x21}};
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(legs[i].side, 1);
            EXPECT_EQ(legs[i].quantity, 10);
            EXPECT_EQ(legs[i].openClose, want[i].openClose);
            EXPECT_EQ(legs[i].flags, want[i].flags);
            EXPECT_EQ(legs[i].flags2, 0x8000000);
            EXPECT_DOUBLE_EQ(legs[i].price, 0);
        }
    }
    {
        SCOPED_TRACE("Adjust Position");
        Linked l;
        // Field 31 is added with a value that differs from bid and ask, so the price of 99.8
        // expected below can be told apart from both.
        l.world.market.Item("REF", {{1, "100"}, {2, "100.5"}, {20, "HKFE"}, {31, "99.8"}});
        // The type is put into the window's list by hand before the adjustment switch is set.
        l.frame->SetOrderTypes({"Adjust Position"});
        l.frame->SetAdjustPosition(true);
        ASSERT_EQ(l.frame->OrderType(), "Adjust Position");
        Fill(*l.frame, "AC1", "REF", 3, 0);
        l.frame->BtnOpenClick();
        ASSERT_EQ(l.submits.size(), 1) << l.world.boxes.shown.join('\n').toStdString();
        // If the submit were empty, value(0) would give a default Leg and the checks would fail on
        // its values rather than read past the end.
        const Leg &order = l.submits.first().value(0);
        EXPECT_EQ(order.flags, 0x42000);
        // Only this bit is required; other bits of flags3 are left open.
        EXPECT_EQ(order.flags3 & 0x20000, 0x20000);
        // The symbol's field 20 says "HKFE", so the exchange on an adjustment order does not come
        // from there.
        EXPECT_EQ(order.exch, "MFTS");
        EXPECT_DOUBLE_EQ(order.price, 99.8);
        EXPECT_EQ(order.text, "");
    }
}

// A calculated result finds its window by the window's id on the order that
// heads the group: the entry order of a stop or trailing group, both orders
// of a close and reverse, a trace order. Closing legs never carry it.
TEST(OrderEntryLinked, OnlyTheHeadOfAGroupCarriesTheWindowsId)
{
    struct Case {
        const char *type;   // empty: a close-position request makes it
        const char *params; // of that request
        bool open;
        int side;
        double price, gain, loss;
        // Its length is also the number of orders the submit has to hand over.
        QList<bool> named; // per order handed over
    };
    // A limit order with both legs hands over three orders and the entry alone is named. The stop
    // and trail closes have no entry, so neither of their orders is. A close and reverse names
    // both.
    const Case cases[] = {
        {"Limit Order", "", true, 0, 99, 101.5, 98, {true, false, false}},
        {"Trail Stop", "", true, 0, 99, 101.5, 98, {true, false, false}},
        {"Stop Close", "", false, 1, 0, 100.4, 99.5, {false, false}},
        {"Trail Close", "", false, 1, 0, 100.4, 99.5, {false, false}},
        {"Trace", "", true, 0, 100.75, 0, 0, {true}},
        {"", "Symbol=REF,Account=AC1,Qty=10,CloseMode=3,OrderType=1", false, 1, 0, 0, 0, {true, true}},
    };
    for (const Case &k : cases) {
        // An empty type is recognised by its first character being the terminator; the request
        // text then labels the case.
        SCOPED_TRACE(*k.type ? k.type : k.params);
        Linked l;
        if (*k.type) {
            l.frame->SetOrderType(k.type);
            ASSERT_EQ(l.frame->OrderType(), k.type);
            Fill(*l.frame, "AC1", "REF", 10, k.side);
            l.frame->edtprice->SetValue(k.price);
            // In this table 0 means the box is off, unlike the -1 in the table of legs above.
            l.Check("cbGain", k.gain > 0);
            l.Check("cbLoss", k.loss > 0);
            l.frame->edtGain->SetValue(k.gain);
            l.frame->edtLoss->SetValue(k.loss);
            l.frame->edtTrailStep->SetValue(0.5);
        } else {
            l.frame->SetupParam({QString::fromLatin1(k.params)});
        }
        // Without an id in the window, a named order and an unnamed one would both compare equal
        // to an empty string and the test would prove nothing.
        ASSERT_FALSE(l.frame->FIdentifyID.isEmpty());
        // The three switches are set on the window directly, so the outcome does not depend on how
        // they get turned on in use.
        l.frame->FCalculate = true;
        l.frame->FNeedCalc = true;
        l.frame->FEnhanceClear = true;
        l.Press(k.open);
        ASSERT_EQ(l.submits.size(), 1) << l.world.boxes.shown.join('\n').toStdString();
        const QList<Leg> &got = l.submits.first();
        ASSERT_EQ(got.size(), k.named.size());
        // An unnamed order must have an empty IdentifyID; Qt treats a null and an empty string as
        // equal, so either passes.
        for (qsizetype i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i].identifyId, k.named[i] ? l.frame->FIdentifyID : QString()) << i;
    }
}

// A group from a close-position window is confirmed as closing positions
// are, under "ConfirmationClosePosition"; any other window's group under
// "ConfirmationPlaceOrd". Through the order actions the window is bound to.
TEST(OrderEntryLinked, AGroupIsConfirmedUnderItsWindowsPreference)
{
    struct Case {
        bool closeWindow;
        const char *closePosition, *placeOrd;
        bool asked;
    };
    // The two preferences are opposite in each row, so a window that read the wrong one would give
    // the opposite answer and fail.
    const Case cases[] = {
        {true, "y", "n", true},
        {true, "n", "y", false},
        {false, "y", "n", false},
        {false, "n", "y", true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << k.closeWindow << k.closePosition << k.placeOrd);
        // Lends its world, rights and seed source. The window under test is a second one, since
        // this fixture's own window has hooks that keep orders from going on.
        Linked l;
        ScopedPreferences scoped({{"ConfirmationClosePosition", k.closePosition}, {"ConfirmationPlaceOrd", k.placeOrd}});
        // A window as the registry makes it: its groups go to the order actions.
        std::unique_ptr<TRv7QTXEntryFrm> frame = l.world.Open();
        frame->edtAcct->setEnabled(true);
        if (k.closeWindow) {
            // Both branches end in a group of two orders, a close and reverse here and a gain and
            // loss pair below, so one expected count fits both.
            frame->SetupParam({"Symbol=REF,Account=AC1,Qty=10,CloseMode=3,OrderType=1"});
            ASSERT_EQ(frame->OrderType(), "Close Reverse");
        } else {
            frame->SetOrderType("Stop Close");
            Fill(*frame, "AC1", "REF", 10, 1);
            frame->findChild<QCheckBox *>("cbGain")->setChecked(true);
            frame->findChild<QCheckBox *>("cbLoss")->setChecked(true);
            frame->edtGain->SetValue(100.4);
            frame->edtLoss->SetValue(99.5);
        }
        frame->BtnCloseClick();
        // Counts the group question by its opening words and ignores other boxes. One question is
        // expected for the two orders together.
        int asked = 0;
        for (const QString &box : l.world.boxes.shown)
            asked += box.startsWith("Place these orders:") ? 1 : 0;
        EXPECT_EQ(asked, k.asked ? 1 : 0) << l.world.boxes.shown.join('\n').toStdString();
        // Holds in the rows with a question as well: the confirmation is shown and the orders
        // still go out.
        EXPECT_EQ(l.world.c.sent.size(), 2);
    }
}

// Without the stop right a limit order offers no legs; a trailing type
// visited after it offers its own legs again, and its submit goes out.
TEST(OrderEntryLinked, TrailingLegsStayOfferedAfterALimitOrderWithoutStopRights)
{
    // The list leaves out "OEStop", the right behind the legs of a limit order, and keeps the one
    // for trailing types.
    Linked l({"OELO", "OETrailStop", "ORDClosePosition"});
    std::unique_ptr<TRv7QTXEntryFrm> frame = l.world.Open();
    frame->edtAcct->setEnabled(true);
    auto *gain = frame->findChild<QCheckBox *>("cbGain");
    auto *loss = frame->findChild<QCheckBox *>("cbLoss");
    frame->SetOrderType("Limit Order");
    ASSERT_EQ(frame->OrderType(), "Limit Order");
    EXPECT_FALSE(gain->isEnabled());
    EXPECT_FALSE(loss->isEnabled());
    for (const char *type : {"Trail Close", "Trail Stop"}) {
        SCOPED_TRACE(type);
        // Goes back to the limit order before each trailing type, so both are entered straight
        // from the state in which the leg boxes are off.
        frame->SetOrderType("Limit Order");
        frame->SetOrderType(type);
        ASSERT_EQ(frame->OrderType(), type);
        EXPECT_TRUE(gain->isEnabled());
        EXPECT_TRUE(loss->isEnabled());
    }
    frame->SetOrderType("Limit Order");
    frame->SetOrderType("Trail Close");
    Fill(*frame, "AC1", "REF", 10, 0);
    // A click, not setChecked: Qt ignores a click on a disabled box, so the submit below also
    // depends on the box being truly enabled.
    gain->click();
    frame->edtGain->SetValue(100);
    frame->edtTrailStep->SetValue(0.5);
    // Drops earlier messages, so the next check speaks of this submit alone.
    l.world.boxes.shown.clear();
    frame->BtnCloseClick();
    EXPECT_TRUE(l.world.boxes.shown.isEmpty()) << l.world.boxes.shown.join('\n').toStdString();
    ASSERT_EQ(l.world.c.sent.size(), 1);
    EXPECT_TRUE(l.world.c.sent[0].line.contains("TRAILSTOP:STOPGAIN=100")) << l.world.c.sent[0].line.constData();
}

// Each submit has its own pop-up id and its own group ids; numbers in the
// texts keep "." under a locale that writes ",".
TEST(OrderEntryLinked, SubmitsOfOneWindowStayApart)
{
    // A default-made QLocale takes the current default, which keeps it for putting back later.
    const QLocale before;
    // Set before the window is made. In German 101.25 is written "101,25", and a comma also
    // separates the parts of an instruction text.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Linked l;
    // The window may clear itself after a submit: each is entered whole.
    for (int submit = 0; submit < 2; ++submit) {
        l.frame->SetOrderType("Trail Stop");
        Fill(*l.frame, "AC1", "REF", 10, 0);
        l.frame->edtprice->SetValue(99);
        l.Check("cbGain", true);
        l.Check("cbLoss", true);
        l.frame->edtGain->SetValue(101.25);
        l.frame->edtLoss->SetValue(98.25);
        l.frame->edtTrailStep->SetValue(0.5);
        l.Check("cbMaxTick", true);
        l.frame->edtTick->SetValue(0.2);
        l.frame->BtnOpenClick();
    }
    // Put back before the first ASSERT, because a failing ASSERT leaves the function and later
    // tests would then run in German.
    QLocale::setDefault(before);
    ASSERT_EQ(l.submits.size(), 2) << l.world.boxes.shown.join('\n').toStdString();
    QStringList popups, groups;
    for (const QList<Leg> &legs : l.submits) {
        ASSERT_EQ(legs.size(), 3);
        EXPECT_EQ(legs[0].popupId, legs[2].popupId);
        popups << legs[0].popupId;
        // The first leg's first id is the OAO group and the second leg's second id is the OCO
        // group, so each submit adds two.
        groups << Groups(legs[0].text).value(0) << Groups(legs[1].text).value(1);
        EXPECT_TRUE(legs[1].text.endsWith(";TRAILSTOP:STOPGAIN=101.25,TRAIL=0.5,IsPercent=False,TOLER=0.2"))
            << legs[1].text.toStdString();
        EXPECT_TRUE(legs[2].text.endsWith(";TRAILSTOP:STOPLOSS=98.25,TRAIL=0.5,IsPercent=False,TOLER=0.2"))
            << legs[2].text.toStdString();
    }
    groups.removeDuplicates();
    // Two submits with two ids each: removing duplicates leaves four only if no id was used again,
    // within a submit or across both.
    EXPECT_EQ(groups.size(), 4) << groups.join(' ').toStdString();
    // The window numbers its submits from 0 and appends the number to its own id.
    EXPECT_EQ(popups, QStringList({l.frame->FIdentifyID + "-0", l.frame->FIdentifyID + "-1"}));
}

// Calls the helper directly with German as the default. The checks are EXPECTs, so the locale is
// put back even when one of them fails.
TEST(OrderEntryLinked, InstructionNumbersIgnoreTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(TRv7QTXEntryFrm::InstructionNumber(0.5), "0.5");
    EXPECT_EQ(TRv7QTXEntryFrm::InstructionNumber(20011.8), "20011.8");
    EXPECT_EQ(TRv7QTXEntryFrm::InstructionNumber(98), "98");
    // In binary the sum is slightly above 0.3 (0.30000000000000004); the text has to be rounded,
    // not show the stray digits.
    EXPECT_EQ(TRv7QTXEntryFrm::InstructionNumber(0.1 + 0.2), "0.3");
    QLocale::setDefault(before);
}

TEST(OrderEntryMaxQty, MarginRateListsReadByGroup)
{
    const auto rates = TSymbolGroupRate::ParseRateList("DEFAULT:0.05,VIP:0.02");
    EXPECT_DOUBLE_EQ(rates.value("VIP"), 0.02);
    EXPECT_DOUBLE_EQ(rates.value("DEFAULT"), 0.05);
    // A blank after the colon splits the entry: neither half sets a rate.
    EXPECT_TRUE(TSymbolGroupRate::ParseRateList("VIP: 0.02").isEmpty());
    // Four entries yield two keys. The entry with an empty name is one of them, as the next line
    // shows.
    EXPECT_EQ(TSymbolGroupRate::ParseRateList("\"V I P:0.5\",X:y,:0.1,Z").keys().size(), 2);
    EXPECT_DOUBLE_EQ(TSymbolGroupRate::ParseRateList(":0.1").value(""), 0.1);
}

// The price (ask for a buy, bid for a sell) times rate times contract size is the margin of a
// unit; the available amount is divided by it, rounded down and capped at the limit. For the group
// "other" the default rate gives 100 x 0.05 x 1 = 5 a unit, so 20,000 buys 4,000. With an own rate
// of 0.01 a unit costs 1, and 1e12 is cut to the limit of 2,000,000,000.
TEST(OrderEntryMaxQty, TheFieldShowsWhatTheAccountAffords)
{
    struct Case {
        const char *what;
        // Raw field texts as the feed would deliver them: a blank limit differs from a number, " F
        // " with blanks still counts as F, and the group "vip" finds the rate of "VIP".
        const char *mode, *flag, *ownRate, *limit, *size, *rates, *group;
        double available;
        int side;
        // "0" is an answer, while an empty text means there was nothing to calculate with: no
        // side, or no rate for the account's group.
        const char *shown;
    };
    // Bid 99.50, ask 100.
    const Case cases[] = {
        // 100 x 0.1 x 10 = 100 a unit: 12,345 / 100 = 123, capped at 50.
        {"own rate, limit 50", "1", "R", "0.1", "50", "10", "", "", 12345, 0, "<=50"},
        {"own rate, no limit", "1", "R", "0.1", "", "10", "", "", 12345, 0, "0"},
        {"own rate, limit above", "1", "R", "0.1", "5000", "10", "", "", 12345, 0, "<=123"},
        {"own rate, no 3300", "1", "", "0.1", "5000", "10", "", "", 12345, 0, "<=123"},
        // 99.50 x 0.1 x 10 = 99.50 a unit: 12,345 / 99.50 = 124.07.
        {"own rate, sell at the bid", "1", "R", "0.1", "5000", "10", "", "", 12345, 1, "<=124"},
        // Per amount: 120,000 a lot whatever the price and contract size:
        // 1,225,094.50 / 120,000 = 10.2.
        {"per amount", "1", "F", "120000", "100", "50", "", "", 1225094.5, 0, "<=10"},
        {"per amount, sell", "1", " F ", "120000", "100", "50", "", "", 1225094.5, 1, "<=10"},
        {"per amount, limit 4", "1", "F", "120000", "4", "50", "", "", 1225094.5, 0, "<=4"},
        {"per amount, less than a lot", "1", "F", "120000", "100", "50", "", "", 119999.99, 0, "0"},
        // Mode "2" reads its group's rate, whatever 3300 says:
        // 100 x 0.02 x 1 = 2 a unit.
        {"group rate, F ignored", "2", "F", "120000", "100000", "1", "DEFAULT:0.05,VIP:0.02", "vip", 20000, 0,
         "<=10,000"},
        {"mode 3", "3", "R", "0.1", "50", "10", "", "", 12345, 0, "0"},
        {"group rate", "2", "", "", "100000", "1", "DEFAULT:0.05,VIP:0.02", "vip", 20000, 0, "<=10,000"},
        {"default rate", "2", "", "", "100000", "1", "DEFAULT:0.05,VIP:0.02", "other", 20000, 0, "<=4,000"},
        {"no default", "2", "", "", "100000", "1", "VIP:0.02", "other", 20000, 0, ""},
        {"huge over tiny", "1", "R", "0.01", "2000000000", "1", "", "", 1e12, 0, "<=2,000,000,000"},
        {"no side", "1", "R", "0.1", "50", "10", "", "", 12345, -1, ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        Linked l;
        // The margin item is filled before the symbol names it in field 3323, so its rates are
        // there when the window asks.
        l.world.market.Item("MRG", {{25, k.rates}});
        l.world.market.Item("REF", {{1, "99.5"}, {2, "100"}, {3315, k.mode}, {3300, k.flag}, {3301, k.ownRate},
                                    {2031, k.limit}, {504, k.size}, {3323, "MRG"}});
        // The account comes from the shared model and is changed in place, so both of its values
        // are set again in each row.
        TAccount *account = TAccountModel::GetInstance()->GetAccountInfo("AC1");
        ASSERT_NE(account, nullptr);
        account->Amount2 = k.available;
        account->Text3324 = k.group;
        Fill(*l.frame, "AC1", "REF", 1, k.side);
        l.frame->UpdateMaxOrderQty();
        EXPECT_EQ(l.frame->findChild<QLineEdit *>("edtMaxOrderQty")->text(), k.shown);
    }
}

// The margin item delivers after the window asked: its update recomputes.
TEST(OrderEntryMaxQty, ALateMarginItemFillsTheField)
{
    Linked l;
    // The item exists without values, so the window can ask for it but finds no rates yet.
    TsubItem *margin = l.world.market.Item("MRG", {}, 0);
    l.world.market.Item("REF", {{1, "99.5"}, {2, "100"}, {3315, "2"}, {2031, "100000"}, {504, "1"}, {3323, "MRG"}});
    TAccount *account = TAccountModel::GetInstance()->GetAccountInfo("AC1");
    ASSERT_NE(account, nullptr);
    account->Amount2 = 20000;
    account->Text3324 = "VIP";
    Fill(*l.frame, "AC1", "REF", 1, 0);
    l.frame->UpdateMaxOrderQty();
    auto *field = l.frame->findChild<QLineEdit *>("edtMaxOrderQty");
    // Left empty rather than "0": without the rates the quantity is unknown, not nil.
    EXPECT_EQ(field->text(), "");
    margin->setValue(25, "DEFAULT:0.05,VIP:0.02");
    margin->State = 1;
    // Sent last, after value and state are in place, since listeners read the item when told. The
    // window is not asked again; the update alone has to bring 100 x 0.02 x 1 = 2 a unit and
    // 20,000 / 2 = 10,000.
    margin->DispatchData("update");
    EXPECT_EQ(field->text(), "<=10,000");
}

// A five-digit price with its decimals shows whole in the big boxes.
TEST(OrderEntryFace, BigPricesFitTheirBoxes)
{
    Linked l;
    l.world.market.Item("REF", {{1, "20011.8"}, {2, "20014.2"}, {3307, "0.2"}, {3308, "0.5"}});
    Fill(*l.frame, "AC1", "REF", 1, 0);
    // Sized after the prices are in, so the text has to fit at this fixed window size.
    l.frame->resize(360, 440);
    for (const char *name : {"eBidPrice", "eAskPrice"}) {
        auto *box = l.frame->findChild<QLineEdit *>(name);
        // An empty text would fit a box of whatever width and pass for no reason.
        ASSERT_FALSE(box->text().isEmpty());
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->text()), box->contentsRect().width()) << name;
        // The fit must not come from shrinking the font to 6 points or less.
        EXPECT_GT(box->font().pointSize(), 6);
    }
}
