// The alert editor: what each type offers and asks, the alerts OK makes
// from the controls (or the warning that stops it), change mode, the
// products and their live prices.
#include "tests/Source/Views/Alerts/AlertViewSite.h"

#include "Source/Core/Config/Rv7ConnectionMode.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "Source/Views/User/TSetAlertGrids.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include <functional>

using namespace alertviewtest;

namespace {

using Fill = std::function<void(TRv7SetAlertView &)>;

// Goes through the combo box as a user's choice would, so the editor rearranges itself by its own
// signal handling. Qt signals an index change only when the index differs, so choosing the type
// already shown triggers nothing.
void Type(TRv7SetAlertView &v, int index)
{
    v.TypeBox()->setCurrentIndex(index);
}
// setChecked works on disabled and hidden boxes too, so a helper call alone does not prove that a
// user could reach the box. The cases therefore tick a row box before the conditions inside it.
void Tick(TRv7SetAlertView &v, const char *box)
{
    v.Check(QLatin1String(box))->setChecked(true);
}
// The value is in the unit the control shows: a risk of 85 percent is passed as 85, although the
// alert stores 0.85.
void Price(TRv7SetAlertView &v, const char *edit, double value)
{
    v.PriceEdit(QLatin1String(edit))->SetValue(value);
}
void Quantity(TRv7SetAlertView &v, const char *edit, int value)
{
    v.QuantityEdit(QLatin1String(edit))->SetValue(value);
}
// The cast is unchecked, so the name must belong to a radio button; any other control here would
// be undefined behaviour.
void Radio(TRv7SetAlertView &v, const char *name)
{
    static_cast<QRadioButton *>(v.Control(QLatin1String(name)))->setChecked(true);
}
void Product(TRv7SetAlertView &v, const char *symbol)
{
    v.SelectSymbol(QLatin1String(symbol));
}
// Takes the raw text of the account field, commas and spaces included: "A1, A2" names two
// accounts, and a text of spaces counts as none.
void Accounts(TRv7SetAlertView &v, const char *text)
{
    v.AccountEdit()->setText(QLatin1String(text));
}

// What an alert made by the editor says, in the list's own words.
QString Summary(const TPriceAlertObj &a)
{
    // Frequency holds the index of the times box, not a count: 1 is shown as x3 and other values
    // as x1. The remark brings its own leading space, so an alert without one ends right after the
    // count, as in "Price Alert|700|Ask>=10|<=9|Sound Alert|x1". The condition text may contain
    // "|" itself when two conditions are set.
    return QStringLiteral("%1|%2|%3|%4|x%5%6")
        .arg(setalert::TypeText(a), setalert::ObjectText(a), setalert::GetRecordCondition(a),
             setalert::FunctionText(a))
        .arg(a.Frequency == 1 ? 3 : 1)
        .arg(a.Remark.isEmpty() ? QString() : " " + a.Remark);
}

// One press of OK: fill works the controls of a new editor, box is the one message expected, be it
// a warning or the success text, and alerts lists the summaries of what must then be in the model.
// An empty list means that OK made nothing.
struct EditorCase {
    const char *name;
    Fill fill;
    QString box;
    QStringList alerts;
};

// Gives both products their data before an editor opens. The image texts are attribute and value
// pairs, where 21 is the name, 1 the bid and 2 the ask, so 700 starts at 380.2 bid and 380.4 ask.
class SetAlertView : public AlertViewTest
{
protected:
    void SetUp() override
    {
        AlertViewTest::SetUp();
        Image("700", "20|SEHK|21|TENCENT|1|380.2|2|380.4|");
        Image("5", "20|SEHK|21|HSBC|1|45.45|2|45.5|");
    }
    // An editor whose product list has come.
    TRv7SetAlertView &Ready(const QString &params = QString())
    {
        // Opens the editor and returns it once both products are listed. The order "700,5"
        // matters, because tests expect 700 as item 0 and 5 as item 1.
        TRv7SetAlertView &v = OpenEditor(params);
        // The feed answers the list once asked (later editors find it).
        if (v.Products().isEmpty())
            Market("700,5");
        // A timeout is recorded as a failure but does not stop the test, so the editor is returned
        // even if its list is incomplete.
        EXPECT_TRUE(testsupport::WaitUntil([&] { return v.Products().size() == 2; }));
        return v;
    }
    // Lists the summaries in model order, so one comparison checks the number of alerts, their
    // order and their content.
    QStringList Alerts() const
    {
        QStringList out;
        for (int i = 0; i < model->AlertCount(); ++i)
            out << Summary(*model->AlertAt(i));
        return out;
    }
};

TEST_F(SetAlertView, OKChecksInOrderAndMakesOneAlertPerAccount)
{
    // Only picks the type, leaving product, side, condition and function open, so the warning
    // shows which of them is asked for first.
    const Fill price = [](TRv7SetAlertView &v) { Type(v, 0); };
    // The first four cases each fill in one thing more than the one before. Their warnings thus
    // fix the order of the checks for a price alert: product, side, condition, function.
    const EditorCase cases[] = {
        {"no product", price, "Please select a product", {}},
        {"no side", [](TRv7SetAlertView &v) { Product(v, "700"); }, "Please select Bid/Ask", {}},
        {"no condition",
         [](TRv7SetAlertView &v) {
             Product(v, "700");
             Radio(v, "rbBid");
         },
         "Please select alert condition",
         {}},
        {"no function",
         [](TRv7SetAlertView &v) {
             Product(v, "700");
             Radio(v, "rbBid");
             Tick(v, "cbAbove");
             Price(v, "edtAbove", 10);
         },
         "Please select alert function",
         {}},
        {"a price alert on the ask, both ways, sound only",
         [](TRv7SetAlertView &v) {
             // Both limits end up in a single alert, and sound without pop-up gives "Sound Alert".
             // Type is not called here because the price alert is the type a new editor shows.
             Product(v, "700");
             Radio(v, "rbAsk");
             Tick(v, "cbAbove");
             Price(v, "edtAbove", 10);
             Tick(v, "cbBelow");
             Price(v, "edtBelow", 9);
             Tick(v, "cbSound");
         },
         "New record added, sequence NO: 1",
         {"Price Alert|700|Ask>=10|<=9|Sound Alert|x1"}},
        {"a risk alert without account",
         [](TRv7SetAlertView &v) {
             Type(v, 1);
             // Spaces only, to show that the account is judged after trimming. Condition and
             // function are both given, so the account is the one thing missing.
             Accounts(v, "  ");
             Tick(v, "cbRiskratio");
             Tick(v, "cbAbvRisk");
             Tick(v, "cbPopup");
         },
         "Account cannot be null!",
         {}},
        {"a risk alert without condition (the row box alone is none)",
         [](TRv7SetAlertView &v) {
             Type(v, 1);
             Accounts(v, "A1");
             Tick(v, "cbRiskratio");
             Tick(v, "cbPopup");
         },
         "Please select alert condition",
         {}},
        {"two accounts, risk 85 percent, pop-up and sound, three times, a remark",
         [](TRv7SetAlertView &v) {
             // The space after the comma must not become part of the second account. Each account
             // gets its own alert with the same conditions, and the message names both sequence
             // numbers.
             Type(v, 1);
             Accounts(v, "A1, A2");
             Tick(v, "cbRiskratio");
             Tick(v, "cbAbvRisk");
             Price(v, "edtAbvRisk", 85);
             Tick(v, "cbEquity");
             Tick(v, "cbBlwEquity");
             Price(v, "edtBlwEquity", 1000);
             Tick(v, "cbPopup");
             Tick(v, "cbSound");
             // Index 1 is the entry "3", which the alert stores as Frequency 1 and the summary
             // shows as x3.
             static_cast<QComboBox *>(v.Control("cmbTimes"))->setCurrentIndex(1);
             // The spaces around the remark must be gone in the stored alert, which is why the
             // summary ends in "x3 call".
             static_cast<QLineEdit *>(v.Control("eMsg"))->setText("  call  ");
         },
         "New record added, sequence NO: 1,2",
         {"Risk Alert|A1|Risk ratio >=85%|Net equity <=1,000|Popup and Sound Alert|x3 call",
          "Risk Alert|A2|Risk ratio >=85%|Net equity <=1,000|Popup and Sound Alert|x3 call"}},
        {"a long position of 0",
         [](TRv7SetAlertView &v) {
             Type(v, 2);
             Accounts(v, "A1");
             Tick(v, "cbPosition");
             Product(v, "700");
             // The quantity stays at 0, and a ticked box with quantity 0 does not count as a
             // condition.
             Tick(v, "cbLong");
             Tick(v, "cbPopup");
         },
         "Please select alert condition",
         {}},
        {"a position alert without product",
         [](TRv7SetAlertView &v) {
             Type(v, 2);
             Accounts(v, "A1");
             // With no product chosen, the long quantity of 5 does not count. The message is the
             // one for a missing condition, not the "Please select a product" of a price alert.
             Tick(v, "cbPosition");
             Tick(v, "cbLong");
             Quantity(v, "edtLong", 5);
             Tick(v, "cbPopup");
         },
         "Please select alert condition",
         {}},
        {"orders and a long position",
         [](TRv7SetAlertView &v) {
             Type(v, 2);
             Accounts(v, "A1");
             // Order and position boxes are independent conditions but share one alert, whose
             // object text joins account and product as "A1,700".
             Tick(v, "cbOrder");
             Tick(v, "cbPosition");
             Product(v, "700");
             Tick(v, "cbLong");
             Quantity(v, "edtLong", 5);
             Tick(v, "cbPopup");
         },
         "New record added, sequence NO: 1",
         {"Position|Order Alert|A1,700|Place Order|Long>=5|Popup Message|x1"}},
        {"a member alert carries the user's own id",
         [](TRv7SetAlertView &v) {
             // No account is entered for this type; "alice" in the summary comes from the user's
             // profile.
             Type(v, 3);
             Tick(v, "cbPosition");
             Product(v, "5");
             Tick(v, "cbNet");
             Quantity(v, "edtNet", 2000);
             Tick(v, "cbPopup");
         },
         "New record added, sequence NO: 1",
         {"Member Position|Order Alert|alice,5|Net>=2,000|Popup Message|x1"}},
    };
    for (const EditorCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Sequence numbers must start at 1 again, since the expected messages contain them.
        FreshModel();
        boxes.clear();
        TRv7SetAlertView &v = Ready();
        c.fill(v);
        static_cast<QPushButton *>(v.Control("BtnOK"))->click();
        // Comparing the whole list also proves that OK raises exactly one message, so a warning
        // ends the checks instead of being followed by the next one.
        EXPECT_EQ(boxes, QStringList{c.box});
        EXPECT_EQ(Alerts(), c.alerts);
        for (int i = 0; i < model->AlertCount(); ++i)
            EXPECT_TRUE(model->AlertAt(i)->IsMonitor) << "a new alert runs";
        EXPECT_EQ(closes, 0) << "adding keeps the window open";
    }
}

// Follows one alert through both directions of the conversion: 85 typed is stored as 0.85, shown
// as 85 again in change mode, and 90 typed there is stored as 0.9.
TEST_F(SetAlertView, RiskRatiosAreFractionsAndComeBackInPercentWhenChanged)
{
    TRv7SetAlertView &v = Ready();
    Type(v, 1);
    Accounts(v, "A1");
    Tick(v, "cbRiskratio");
    Tick(v, "cbAbvRisk");
    Price(v, "edtAbvRisk", 85);
    Tick(v, "cbPopup");
    static_cast<QPushButton *>(v.Control("BtnOK"))->click();
    ASSERT_EQ(model->AlertCount(), 1);
    TPriceAlertObj *stored = model->AlertAt(0);
    EXPECT_DOUBLE_EQ(stored->AboveRisk, 0.85);
    // The times were left alone, so the alert covers the whole day, from 0 to 23:59:59.
    EXPECT_EQ(stored->Begin, 0);
    EXPECT_EQ(pricealert::TimeText(stored->End), "23:59:59");
    // A new alert runs at once, so it is stopped here before it is opened for a change.
    model->HandleStopAlert(*stored);
    // Copied out of the alert, because the id is compared again after the save, when the model may
    // hold another object in its place.
    const QString id = stored->Id;

    // The ChangeKey parameter is what puts the editor in change mode; it names the alert whose
    // values fill the controls.
    TRv7SetAlertView &change = Ready("ChangeKey=" + id);
    EXPECT_TRUE(change.ChangeMode());
    EXPECT_EQ(change.GetTitleCaption(), "Change Alert(Alert No.:" + id + ")");
    EXPECT_EQ(change.TypeIndex(), TRv7SetAlertView::tiRisk);
    EXPECT_DOUBLE_EQ(change.PriceEdit("edtAbvRisk")->GetValue(), 85);
    EXPECT_EQ(change.AccountEdit()->text(), "A1");
    EXPECT_TRUE(change.Check("cbPopup")->isChecked());
    // Clear does nothing in change mode.
    static_cast<QPushButton *>(change.Control("BtnClear"))->click();
    EXPECT_TRUE(change.Check("cbAbvRisk")->isChecked());

    Price(change, "edtAbvRisk", 90);
    // Drops the message of the first OK, so the check below sees only what saving the change
    // raises, which is nothing.
    boxes.clear();
    static_cast<QPushButton *>(change.Control("BtnOK"))->click();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(closes, 1) << "saving a change closes the window";
    ASSERT_EQ(model->AlertCount(), 1);
    EXPECT_EQ(model->AlertAt(0)->Id, id);
    EXPECT_DOUBLE_EQ(model->AlertAt(0)->AboveRisk, 0.9);
    EXPECT_FALSE(model->AlertAt(0)->IsMonitor) << "a changed alert waits to be run";
}

// Changing an alert to several accounts keeps the others: the first
// account's alert replaces the one changed, the rest are new alerts.
TEST_F(SetAlertView, AChangeToSeveralAccountsAddsTheOthers)
{
    // Built directly in the model instead of through an editor. The check flag and the limit are
    // separate fields, and both are set to make the condition "Cash in/out >=5".
    TPriceAlertObj a;
    a.Type = TPriceAlertObj::tyRisk;
    a.Account = "A1";
    a.IsCheckAbvCash = true;
    a.AboveCash = 5;
    a.Action = TPriceAlertObj::atPopUpMsg;
    const QString id = Add(a);
    TRv7SetAlertView &v = Ready("ChangeKey=" + id);
    Accounts(v, "A1,A2");
    static_cast<QPushButton *>(v.Control("BtnOK"))->click();
    // Only number 2 is announced: A1 keeps the place of the changed alert, and A2 is the one
    // added.
    EXPECT_EQ(boxes, QStringList{"New record added, sequence NO: 2"});
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Alerts(), (QStringList{"Risk Alert|A1|Cash in/out >=5|Popup Message|x1",
                                     "Risk Alert|A2|Cash in/out >=5|Popup Message|x1"}));
}

TEST_F(SetAlertView, ChangeModeFillsEveryControlOfAPriceAlert)
{
    TPriceAlertObj a;
    a.Type = TPriceAlertObj::tyPrice;
    a.Symbol = "5";
    // Side 2 is the ask, so rbAsk must be checked and rbBid must not.
    a.Side = 2;
    a.IsCheckBlwPrc = true;
    a.BelowPrice = 44.5;
    // One action value stands for pop-up and sound together; the sound box is checked below.
    a.Action = TPriceAlertObj::atPopupNSound;
    // This is the index into the times box, so the box must show "3".
    a.Frequency = 1;
    a.Begin = At(9, 0);
    a.End = At(16, 0);
    a.Remark = "note";
    const QString id = Add(a);
    TRv7SetAlertView &v = Ready("ChangeKey=" + id);
    EXPECT_EQ(v.SelectedProduct(), "5");
    EXPECT_TRUE(static_cast<QRadioButton *>(v.Control("rbAsk"))->isChecked());
    EXPECT_FALSE(static_cast<QRadioButton *>(v.Control("rbBid"))->isChecked());
    EXPECT_FALSE(v.Check("cbAbove")->isChecked());
    EXPECT_DOUBLE_EQ(v.PriceEdit("edtBelow")->GetValue(), 44.5);
    EXPECT_TRUE(v.Check("cbSound")->isChecked());
    EXPECT_EQ(static_cast<QComboBox *>(v.Control("cmbTimes"))->currentText(), "3");
    EXPECT_EQ(static_cast<QTimeEdit *>(v.Control("dtbegin"))->time(), QTime(9, 0));
    EXPECT_EQ(static_cast<QTimeEdit *>(v.Control("dtEnd"))->time(), QTime(16, 0));
    EXPECT_EQ(static_cast<QLineEdit *>(v.Control("eMsg"))->text(), "note");
}

TEST_F(SetAlertView, TypesRolesAndWindowSizes)
{
    TRv7SetAlertView &v = Ready();
    QStringList types;
    for (int i = 0; i < v.TypeBox()->count(); ++i)
        types << v.TypeBox()->itemText(i);
    EXPECT_EQ(types, (QStringList{"Price Alert", "Risk Alert", "Position|Order Alert", "Member Position|Order Alert"}));
    // Forgets sizes asked for while the editor opened, so the list holds just one entry for each
    // type change below.
    sizes.clear();
    // Type 0 comes last because it is the one shown at the start, and selecting it first would
    // signal no change. The sizes are therefore those of risk, position, member position and
    // price, in that order.
    for (int i : {1, 2, 3, 0})
        Type(v, i);
    EXPECT_EQ(sizes, (QList<QSize>{{510, 375}, {510, 315}, {510, 315}, {510, 300}}));
    Type(v, 3);
    EXPECT_TRUE(v.AccountEdit()->isHidden());
    EXPECT_FALSE(v.Control("cbOrder")->isHidden()) << "a synthetic member may alert on orders";
    Type(v, 2);
    EXPECT_FALSE(v.AccountEdit()->isHidden());
    // There is a single account field, which moves into the group box of the current type, so its
    // parent tells which type it serves.
    EXPECT_EQ(v.AccountEdit()->parentWidget(), v.Control("gbPositionAlert"));
    Type(v, 1);
    EXPECT_EQ(v.AccountEdit()->parentWidget(), v.Control("gbRiskAlert"));

    // A senior member's member alert has no order box.
    TUserProfile::GetInstance()->RoleText = "ROLE.SENIORMEM";
    TRv7SetAlertView &senior = Ready();
    // Ticked before the type is chosen, so the switch has to untick the box as well as hide it.
    // Otherwise a hidden tick could still count as a condition.
    Tick(senior, "cbOrder");
    Type(senior, 3);
    EXPECT_TRUE(senior.Control("cbOrder")->isHidden());
    EXPECT_FALSE(senior.Check("cbOrder")->isChecked());

    // Other roles, and other modes, have three types.
    TUserProfile::GetInstance()->RoleText = "ROLE.TRADER";
    EXPECT_EQ(Ready().TypeBox()->count(), 3);
    // The role that has four types comes back first, which leaves the connection mode as the only
    // reason for three.
    TUserProfile::GetInstance()->RoleText = "ROLE.SYNTHETICMEM";
    SetRv7ConnectionModeSource([] { return int(cmIMode); });
    TUserProfile::GetInstance()->UserId = "alice";
    TRv7SetAlertView &imode = Ready();
    EXPECT_EQ(imode.TypeBox()->count(), 3);
    EXPECT_EQ(imode.AccountEdit()->text(), "alice") << "i-Mode alerts on the user's own account";
    EXPECT_FALSE(imode.AccountEdit()->isEnabled()) << "only a master login picks another";
    // The mode source is set through a free function and not on the editor, so AE mode is put back
    // at the end.
    SetRv7ConnectionModeSource([] { return int(cmAEMode); });
}

TEST_F(SetAlertView, ChecksEnableTheirEdits)
{
    TRv7SetAlertView &v = Ready();
    // Order matters: each box must be off when its turn comes, and a condition box such as
    // cbAbvRisk is enabled only by ticking its row box cbRiskratio in an earlier entry.
    const struct {
        const char *box;
        const char *enabled;
    } pairs[] = {{"cbAbove", "edtAbove"}, {"cbBelow", "edtBelow"}, {"cbRiskratio", "cbAbvRisk"},
                 {"cbAbvRisk", "edtAbvRisk"}, {"cbCash", "cbBlwCash"}, {"cbBlwCash", "edtBlwCash"},
                 {"cbPosition", "cbLong"}, {"cbLong", "edtLong"}, {"cbPopup", "eMsg"}};
    for (const auto &p : pairs) {
        SCOPED_TRACE(p.box);
        EXPECT_FALSE(v.Control(p.enabled)->isEnabled());
        Tick(v, p.box);
        EXPECT_TRUE(v.Control(p.enabled)->isEnabled());
    }
    // Gives the fields contents, so that unticking has something to empty.
    Price(v, "edtAbove", 12);
    static_cast<QLineEdit *>(v.Control("eMsg"))->setText("x");
    Quantity(v, "edtLong", 3);
    // Only the outer boxes are unticked. The rest must follow by itself: cbPosition unticks
    // cbLong, which in turn sets edtLong from 3 back to 0.
    for (const char *box : {"cbAbove", "cbRiskratio", "cbPosition", "cbPopup"})
        v.Check(box)->setChecked(false);
    EXPECT_DOUBLE_EQ(v.PriceEdit("edtAbove")->GetValue(), 0);
    EXPECT_FALSE(v.Check("cbAbvRisk")->isChecked()) << "the row box unchecks its conditions";
    EXPECT_FALSE(v.Check("cbLong")->isChecked());
    EXPECT_EQ(v.QuantityEdit("edtLong")->GetValue(), 0);
    EXPECT_TRUE(static_cast<QLineEdit *>(v.Control("eMsg"))->text().isEmpty());
    // The product of a position alert waits for its box.
    Type(v, 2);
    // The position box was unticked in the loop above, so the product must be disabled on entering
    // this type.
    EXPECT_FALSE(v.ProductBox()->isEnabled());
    Tick(v, "cbPosition");
    EXPECT_TRUE(v.ProductBox()->isEnabled());
}

TEST_F(SetAlertView, ClearEmptiesTheControls)
{
    TRv7SetAlertView &v = Ready();
    Product(v, "700");
    Radio(v, "rbBid");
    Tick(v, "cbAbove");
    Price(v, "edtAbove", 10);
    Tick(v, "cbSound");
    // Cash and account belong to the risk alert while the price alert is shown, so Clear must also
    // reach controls of types not on screen.
    Tick(v, "cbCash");
    Accounts(v, "A1");
    static_cast<QComboBox *>(v.Control("cmbTimes"))->setCurrentIndex(1);
    static_cast<QPushButton *>(v.Control("BtnClear"))->click();
    EXPECT_TRUE(v.SelectedProduct().isEmpty());
    EXPECT_FALSE(static_cast<QRadioButton *>(v.Control("rbBid"))->isChecked());
    EXPECT_FALSE(v.Check("cbAbove")->isChecked());
    EXPECT_FALSE(v.Check("cbSound")->isChecked());
    EXPECT_FALSE(v.Check("cbCash")->isChecked());
    EXPECT_TRUE(v.AccountEdit()->text().isEmpty());
    EXPECT_EQ(static_cast<QComboBox *>(v.Control("cmbTimes"))->currentIndex(), 0);
}

TEST_F(SetAlertView, ProductsByNameWithLiveBidAndAsk)
{
    TRv7SetAlertView &v = Ready();
    // Names may arrive after the symbols, so the test waits for the text and not just for the list
    // length that Ready checks.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return v.ProductBox()->itemText(0) == "700(TENCENT)"; }));
    EXPECT_EQ(v.ProductBox()->itemText(1), "5(HSBC)");
    Product(v, "700");
    auto *bid = static_cast<QLabel *>(v.Control("lBid"));
    auto *ask = static_cast<QLabel *>(v.Control("lAsk"));
    EXPECT_EQ(bid->text(), "380.2");
    EXPECT_EQ(ask->text(), "380.4");
    // Only the bid is sent. It must show with a thousands separator and two decimals: 1234.567
    // becomes "1,234.57".
    Update("700", "1|1234.567|");
    EXPECT_EQ(bid->text(), "1,234.57");
    Type(v, 1);
    EXPECT_TRUE(bid->text().isEmpty()) << "other types show no prices";
    // A price arriving while another type is shown must not refill the label that the type change
    // emptied.
    Update("700", "1|381|");
    EXPECT_TRUE(bid->text().isEmpty());
}

// The names come in the user's language: simplified Chinese from attribute
// 505 in code page 936, traditional from 36 in 950, else 21.
TEST_F(SetAlertView, ProductNamesInTheUsersLanguage)
{
    // The names are raw bytes in their own code pages. The T after \xb0 is the second byte of the
    // last character, and as it is no hex digit it also ends the escape.
    Image("700", "21|TENCENT|505|\xcc\xda\xd1\xb6|36|\xc4\xcb\xb0T|");
    const struct {
        const char *language;
        QString shown;
    } cases[] = {{"3", QString::fromUtf8("700(\u817e\u8baf)")},
                 {"2", QString::fromUtf8("700(\u9a30\u8a0a)")},
                 {"1", QStringLiteral("700(TENCENT)")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        // Set before the editor opens, and a new editor is opened for each language, so each one
        // builds its names under the setting being tested.
        Set("Preference", "Language", c.language);
        TRv7SetAlertView &v = Ready();
        EXPECT_TRUE(testsupport::WaitUntil([&] { return v.ProductBox()->itemText(0) == c.shown; }))
            << v.ProductBox()->itemText(0).toStdString();
    }
}

TEST_F(SetAlertView, ASymbolParameterPicksAProductThatComesLate)
{
    // "CLIENT APP" settings are read from the merged "Preference" section.
    Set("Preference", "QTXExchange", "LATE");
    // Calls OpenEditor and not Ready, because Ready would send and await the usual list. Until the
    // list arrives, the symbol is held as pending and nothing is selected.
    TRv7SetAlertView &v = OpenEditor("Symbol=941");
    EXPECT_TRUE(v.SelectedProduct().isEmpty());
    EXPECT_EQ(v.PendingSymbol(), "941");
    server.Send("image|LATE_GROUP|1400|700|1401|941|");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return v.Products().size() == 2; }));
    EXPECT_EQ(v.SelectedProduct(), "941");
    // Takes the first editor out of the fixture so that opening the next one does not destroy it;
    // v is used again at the end.
    const auto first = std::move(editor);
    // One already listed is picked at once.
    TRv7SetAlertView &now = OpenEditor("Symbol=700");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return now.Products().size() == 2; }));
    EXPECT_EQ(now.SelectedProduct(), "700");
    // Parameters may also reach an editor that is already open. Its list has come by now, so the
    // symbol is selected without waiting.
    v.SetupParam({"Symbol=941"});
    EXPECT_EQ(v.SelectedProduct(), "941");
}

} // namespace
