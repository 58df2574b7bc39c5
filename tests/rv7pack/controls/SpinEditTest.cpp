// The price and quantity spin edits, offscreen: reading and showing values,
// limits, stepping by ladder, increment and lot size from the buttons, keys
// and wheel, typed characters, the multiplier keys and the read-only beep.
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Core/Prices/TSpreadTable.h"
#include "platform/SoundSeam.h"
#include "rv7pack/TPriceEntryEditM.h"
#include "rv7pack/TQuantityEditM.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace rv7pack;

namespace {

// Counts beeps while it lives and puts the previous beeper back at the end. The installed lambda
// holds this object's address, so a copy would not do the counting, and the object must stay in
// place until its destructor runs.
struct Beeps {
    int count = 0;
    platform::Beeper saved = platform::SetBeeper([this] { ++count; });
    ~Beeps() { platform::SetBeeper(saved); }
};

// Sends one wheel event straight to the given widget. The delta is in eighths of a degree, so 120
// is one notch of a usual wheel, and a positive value steps up.
void Wheel(QWidget &w, int delta)
{
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &wheel);
}

} // namespace

TEST(PriceEntryEdit, TextReadsAsANumber)
{
    TPriceEntryEditM price;
    EXPECT_EQ(price.Edit()->text(), "0");
    // Commas and letters are skipped, so "12a.5" reads as 12.5, but a text that is still no
    // number, such as "1.2.3", gives 0. A minus without Negative makes the whole value 0 and not
    // 3.
    struct Case {
        const char *text;
        bool negative;
        double value;
    } cases[] = {
        {"1,234.5", false, 1234.5}, {"", false, 0}, {"-3", false, 0}, {"-3", true, -3},
        {"abc", false, 0},          {"1.2.3", false, 0}, {"12a.5", false, 12.5},
    };
    for (const Case &c : cases) {
        price.Negative = c.negative;
        price.Edit()->setText(c.text);
        EXPECT_DOUBLE_EQ(price.GetValue(), c.value) << c.text;
    }
    price.SetValue(1234567.125);
    EXPECT_EQ(price.Edit()->text(), "1,234,567.125");
    // At most six decimals are shown, and the last one is rounded: 0.1234567 becomes 0.123457.
    price.SetValue(0.1234567);
    EXPECT_EQ(price.Edit()->text(), "0.123457");
    price.ClearView();
    EXPECT_EQ(price.Edit()->text(), "0.0");
    // A value too long for the pattern is written in the exponent form and
    // reads back as itself (it read as 120 from "1E20"); no limits here.
    price.MinValue = price.MaxValue = 0;
    for (const double value : {1e20, -2.5e19, 1.5e21}) {
        // One of the values is below zero, and without Negative it would read back as 0.
        price.Negative = true;
        price.SetValue(value);
        EXPECT_DOUBLE_EQ(price.GetValue(), value) << price.Edit()->text().toStdString();
    }
}

TEST(PriceEntryEdit, LimitsApplyUnlessEqual)
{
    TPriceEntryEditM price;
    price.MinValue = 1;
    price.MaxValue = 100;
    EXPECT_DOUBLE_EQ(price.CheckValue(0.5), 1);
    EXPECT_DOUBLE_EQ(price.CheckValue(250), 100);
    EXPECT_DOUBLE_EQ(price.CheckValue(50), 50);
    // SetValue applies the limits as well, so 250 is already shown as 100 without leaving the
    // edit.
    price.SetValue(250);
    EXPECT_EQ(price.Edit()->text(), "100");
    price.MaxValue = price.MinValue = 5;
    EXPECT_DOUBLE_EQ(price.CheckValue(250), 250) << "equal limits are no limits";
}

TEST(PriceEntryEdit, StepsByIncrementOrLadder)
{
    Beeps beeps;
    TPriceEntryEditM price;
    // The increment starts at 1, so stepping down from 0.5 would give -0.5, which is held at 0.
    // The click after it then goes from 0 to 1.
    price.SetValue(0.5);
    price.DownClick(&price);
    EXPECT_EQ(price.Edit()->text(), "0") << "never below 0 without Negative";
    price.UpButton()->click();
    EXPECT_EQ(price.Edit()->text(), "1");
    price.Increment = 0.25;
    QTest::keyClick(price.Edit(), Qt::Key_Up);
    EXPECT_EQ(price.Edit()->text(), "1.25");
    // The wheel is tried on the control itself and then on its inner line edit, since the event
    // may arrive at either. One notch is one increment: 1.25 to 1 and back.
    Wheel(price, -120);
    EXPECT_EQ(price.Edit()->text(), "1");
    Wheel(*price.Edit(), 120);
    EXPECT_EQ(price.Edit()->text(), "1.25");

    // The pairs are a price limit and the step below it. 9.99 lies under 10 and moves by 0.01 to
    // 10; from 10 on the step is 0.02, which gives 10.02. A ladder takes the place of Increment,
    // still 0.25 here.
    const TSpreadTable ladder("1", "0.25,0.001,0.5,0.005,10,0.01,20,0.02,100,0.05,200,0.1,500,0.2");
    price.SetSpread(&ladder);
    price.SetValue(9.99);
    price.UpClick(&price);
    EXPECT_EQ(price.Edit()->text(), "10");
    price.UpClick(&price);
    EXPECT_EQ(price.Edit()->text(), "10.02");
    QTest::keyClick(price.Edit(), Qt::Key_Down);
    EXPECT_EQ(price.Edit()->text(), "10");
    // Holding at 0 and ordinary steps make no sound; the beep belongs to the read-only state.
    EXPECT_EQ(beeps.count, 0);
}

TEST(PriceEntryEdit, TypedCharactersAndReadOnly)
{
    Beeps beeps;
    TPriceEntryEditM price;
    price.Edit()->clear();
    QTest::keyClicks(price.Edit(), "12,a.5-x");
    EXPECT_EQ(price.Edit()->text(), "12.5-") << "digits, \".\" and \"-\" only: \",\" is no decimal separator";
    QTest::keyClick(price.Edit(), Qt::Key_Backspace);
    EXPECT_EQ(price.Edit()->text(), "12.5");
    QTest::keyClick(price.Edit(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(price.Edit()->text(), "12.5");
    // EditorEnabled shuts out typing and deleting but stays silent: the two beeps counted further
    // down both come from the read-only steps.
    price.EditorEnabled = false;
    QTest::keyClicks(price.Edit(), "7");
    QTest::keyClick(price.Edit(), Qt::Key_Backspace);
    EXPECT_EQ(price.Edit()->text(), "12.5");

    // Typing is allowed again first, so that what follows is due to the read-only state alone.
    price.EditorEnabled = true;
    price.SetReadOnly(true);
    price.UpClick(&price);
    QTest::keyClick(price.Edit(), Qt::Key_Down);
    EXPECT_EQ(beeps.count, 2);
    EXPECT_EQ(price.Edit()->text(), "12.5");

    QList<QChar> pressed;
    price.OnKeyPress.Set(&price, [&](QObject *sender, QChar c) {
        EXPECT_EQ(sender, &price);
        pressed << c;
    });
    price.SetReadOnly(false);
    // The event comes after the character filter, so "x" is dropped without being reported and
    // only "9" arrives.
    QTest::keyClicks(price.Edit(), "9x");
    EXPECT_EQ(pressed, QList<QChar>({u'9'}));
}

TEST(PriceEntryEdit, LeavingPutsTheValueWithinItsLimits)
{
    TPriceEntryEditM price;
    price.MinValue = 0;
    price.MaxValue = 1000;
    // Text set straight into the inner edit passes no limit, which leaves 12345.5 standing above
    // the maximum of 1000 until the focus goes.
    price.Edit()->setText("12345.5");
    int exits = 0;
    price.OnExit.Set(&price, [&](QObject *) { ++exits; });
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // The event goes to the inner edit, because that is the widget which holds the focus. The
    // outer control has to notice it there and report OnExit as its own.
    QApplication::sendEvent(price.Edit(), &out);
    EXPECT_EQ(price.Edit()->text(), "1,000");
    EXPECT_EQ(exits, 1);
}

// Entering takes the scheme's active entry colour, leaving the inactive one.
TEST(QuantityEdit, EntryColoursOfTheUsersScheme)
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    // Preference/Color names the section the colours are read from. Both the setting and its
    // colours are stored before the profile is created.
    config->StoreIniValue(QStringLiteral("Preference"), "Color", "SpinScheme");
    // The digits are $00BBGGRR: $00FFFF00 has blue and green full and red empty, which is
    // QColor(0, 255, 255). The inactive $0000FFFF turns into QColor(255, 255, 0) in the same way.
    config->StoreIniValue(QStringLiteral("SpinScheme"), "coEntryActiveBground", "$00FFFF00");
    config->StoreIniValue(QStringLiteral("SpinScheme"), "coEntryInactiveBground", "$0000FFFF");
    TUserProfile::setInstance(TiUserProfile::Create("spin", QString()));
    TQuantityEditM qty;
    int enters = 0;
    qty.OnEnter.Set(&qty, [&](QObject *sender) {
        EXPECT_EQ(sender, &qty);
        ++enters;
    });
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(qty.Edit(), &in);
    EXPECT_EQ(qty.Edit()->palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_EQ(enters, 1);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(qty.Edit(), &out);
    EXPECT_EQ(qty.Edit()->palette().color(QPalette::Base), QColor(255, 255, 0));
    // The profile and the configuration outlive this test, so both are set back for the tests that
    // follow.
    TUserProfile::setInstance(nullptr);
    config->StoreIniValue(QStringLiteral("Preference"), "Color", "");
}

TEST(QuantityEdit, StepsByLotSize)
{
    TQuantityEditM qty;
    EXPECT_EQ(qty.LotSize(), 1000);
    // A step goes to the next multiple of the lot and does not just add one: 1500 goes up to 2,000
    // and down to 1,000. A value already on a multiple moves a full lot, and 999 or 0 going down
    // ends at 0.
    struct Case {
        int from;
        bool up;
        const char *shown;
    } cases[] = {{1500, true, "2,000"}, {2000, true, "3,000"}, {1500, false, "1,000"}, {2000, false, "1,000"},
                 {0, false, "0"},       {0, true, "1,000"},   {999, false, "0"}};
    for (const Case &c : cases) {
        qty.SetValue(c.from);
        if (c.up)
            qty.UpClick(&qty);
        else
            qty.DownClick(&qty);
        EXPECT_EQ(qty.Edit()->text().toStdString(), c.shown) << c.from << (c.up ? " up" : " down");
    }
    // Lot sizes of zero or less are ignored and the last good one stays.
    qty.SetLotSize(0);
    qty.SetLotSize(-5);
    EXPECT_EQ(qty.LotSize(), 1000);
    qty.SetLotSize(500);
    qty.SetValue(1500);
    qty.UpClick(&qty);
    EXPECT_EQ(qty.Edit()->text(), "2,000");
}

TEST(QuantityEdit, TextAndMultiplierKeys)
{
    TQuantityEditM qty;
    qty.Edit()->setText("1,2a3");
    EXPECT_EQ(qty.GetValue(), 123);
    // Fourteen digits do not fit an int, whose largest value is 2147483647. GetValue then falls
    // back to MinValue, which is set to 7 so the fallback can be told from a plain 0.
    qty.Edit()->setText("99999999999999");
    qty.MinValue = 7;
    EXPECT_EQ(qty.GetValue(), 7) << "too long to read";
    // Puts the lower limit back so that it plays no part in the key cases below.
    qty.MinValue = 0;

    // K and the space bar multiply by a thousand, M by a million. The key itself never appears in
    // the text.
    struct Case {
        Qt::Key key;
        const char *shown;
    } cases[] = {{Qt::Key_K, "5,000"}, {Qt::Key_M, "5,000,000"}, {Qt::Key_Space, "5,000"}};
    for (const Case &c : cases) {
        qty.Edit()->clear();
        QTest::keyClick(qty.Edit(), Qt::Key_5);
        QTest::keyClick(qty.Edit(), c.key);
        EXPECT_EQ(qty.Edit()->text().toStdString(), c.shown);
        // The text is rewritten with its commas after each key, so the cursor has to be put back
        // at the end or the next digit would land in the middle.
        EXPECT_EQ(qty.Edit()->cursorPosition(), qty.Edit()->text().size());
    }
    // Backspace right behind a "," steps over it and takes the digit.
    qty.SetValue(12345);
    // In "12,345" position 3 is just behind the comma. Backspace takes the 2, and the remaining
    // 1345 is grouped again as "1,345".
    qty.Edit()->setCursorPosition(3);
    QTest::keyClick(qty.Edit(), Qt::Key_Backspace);
    EXPECT_EQ(qty.Edit()->text(), "1,345");
    QTest::keyClicks(qty.Edit(), ".-x");
    EXPECT_EQ(qty.Edit()->text(), "1,345");
}

TEST(QuantityEdit, ReadOnlyBeepsAndKeepsItsValue)
{
    Beeps beeps;
    TQuantityEditM qty;
    qty.SetValue(1500);
    qty.SetReadOnly(true);
    qty.UpClick(&qty);
    // click() does nothing on a disabled button, so the third beep shows that a read-only edit
    // leaves its buttons enabled and refuses the step itself.
    qty.DownButton()->click();
    QTest::keyClick(qty.Edit(), Qt::Key_Up);
    EXPECT_EQ(beeps.count, 3);
    EXPECT_EQ(qty.Edit()->text(), "1,500");
}

TEST(SpinEdits, LayoutFollowsTheSize)
{
    TPriceEntryEditM price;
    EXPECT_EQ(price.width(), 82 + 25 + 1);
    EXPECT_EQ(price.height(), 42);
    price.resize(200, 40);
    price.show();
    // The button panel takes 48 of the 200 columns and one column is left between, so the edit
    // gets 151. Its 24 rows are centred in the height of 40, which puts the top at 8.
    EXPECT_EQ(price.Edit()->geometry(), QRect(0, 8, 151, 24));
    EXPECT_EQ(price.UpButton()->parentWidget()->geometry(), QRect(152, 1, 48, 40));
    price.resize(200, 3);
    EXPECT_EQ(price.height(), price.GetMinHeight());
    price.SetEnabled(false);
    EXPECT_FALSE(price.Edit()->isEnabled());
}

// In a layout the edits keep the size they are made with, so their buttons
// stay the size of the edit's own rows instead of growing with the window.
TEST(SpinEdits, ALayoutKeepsTheirSize)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *price = new TPriceEntryEditM(&form);
    auto *quantity = new TQuantityEditM(&form);
    layout->addWidget(price);
    layout->addWidget(quantity);
    // The form is made much taller than the two edits need, so a control that could stretch would
    // show it here.
    form.resize(240, 260);
    form.show();
    // The casts give both pointers the common base type, without which the braced list has no
    // single element type.
    for (const TSpinEntryBase *edit : {static_cast<TSpinEntryBase *>(price), static_cast<TSpinEntryBase *>(quantity)}) {
        EXPECT_EQ(edit->size(), edit->sizeHint());
        EXPECT_LE(edit->UpButton()->parentWidget()->width(), 26);
        EXPECT_LE(edit->UpButton()->height(), edit->Edit()->height());
        EXPECT_GE(edit->Edit()->height(), edit->Edit()->fontMetrics().height());
    }
}
