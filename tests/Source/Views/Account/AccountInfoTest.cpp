// The account information view: the value of each row from the record, the
// row lists per account type and the row chooser, the margin-sufficiency
// colours, following the selected account, the layout round trip and the
// registration.
#include "tests/Source/Views/Account/AccountInfoSite.h"

#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Prices/TPriceClass.h"
#include "Source/Core/Prices/TFormatter.h"
#include "Source/Views/Orders/TCustomColForm.h"
#include "Source/Views/TRv7MainControl.h"
#include "jyxComponent/TjyxColorManager.h"
#include "platform/CommaText.h"
#include "Source/Views/Account/TAccountEdit.h"
#include "platform/FormatSettings.h"
#include "tests/Source/WorkModes/support/AccountSite.h"
#include "tests/support/EventLoop.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

using accountinfotest::AccountInfoTest;

namespace {

// One question to AccountInfoValueText: the fields are stored by tag into a fresh account, then
// the text of attr is compared with expected. The flags come last and default to false, so a case
// lists them only when it needs one, in the order iMode, qtx, netEquityMargin.
struct ValueCase {
    const char *name;
    int attr;
    std::vector<std::pair<int, double>> fields;
    const char *expected;
    bool iMode = false;
    bool qtx = false;
    bool netEquityMargin = false;
};

// The values go in through UpdateField, as text, instead of being set on the record directly.
// Seventeen significant digits bring a double back unchanged, so 1.239 is not altered before the
// cut is tested. The model is only a tool here and does not own the account.
void Fill(TAccount &a, const std::vector<std::pair<int, double>> &fields)
{
    TAEAccountModel model;
    for (const auto &[tag, value] : fields)
        model.UpdateField(QString::number(tag), QString::number(value, 'g', 17), &a);
}

} // namespace

TEST(AccountInfoRowsTest, ValueTable)
{
    // The platform's separators, whatever the process locale says.
    platform::FormatSettings &fs = platform::GlobalFormatSettings();
    // fs refers to the process-wide settings, so saved has to be a copy; it is written back at the
    // end for the tests that follow.
    const platform::FormatSettings saved = fs;
    fs.ThousandSeparator = u',';
    fs.DecimalSeparator = u'.';
    // Worked through: NAV is 1000 + 234.5, the voucher 500 - 120.25, the frozen charges 5 - 20 and
    // the realised P&L 100 - 40. The margin level is (100 + 50) / 200 = 75% from P&L and cash, but
    // 300 / 200 = 150% from net equity, where the P&L of 1 plays no part. Without a margin in 604
    // there is nothing to divide by, which gives N/A for the risk ratio and 0.00% for the level.
    const std::vector<ValueCase> cases = {
        {"trade limit cut, not rounded", 155, {{155, 1.239}}, "1.23"},
        {"P&L grouped", 607, {{607, -1234.5}}, "-1,234.50"},
        {"NAV", 1, {{607, 1000}, {186, 234.5}}, "1,234.50"},
        {"voucher", 483, {{895, 500}, {894, 120.25}}, "379.75"},
        {"total charges taken away", 3310, {{3310, 12.5}}, "-12.50"},
        {"no charges", 3310, {}, "0.00"},
        {"frozen charges", 6017, {{3310, 20}, {1502, 5}}, "-15.00"},
        {"risk ratio without margin", 6018, {{3320, 0.5}}, "N/A"},
        {"risk ratio", 6018, {{604, 10}, {3320, 0.8512}}, "85.12%"},
        {"margin level without margin", 31, {{607, 100}}, "0.00%"},
        {"margin level from P&L and cash", 31, {{604, 200}, {607, 100}, {186, 50}}, "75.00%"},
        {"margin level from net equity", 31, {{604, 200}, {1503, 300}, {607, 1}}, "150.00%", false, false, true},
        {"realised P&L", 6019, {{607, 100}, {446, 40}}, "60.00"},
        {"margin class", 6014, {}, "N/A"},
        {"all", 2, {{607, 5}}, ""},
        {"credit limit", 6016, {}, ""},
    };
    TFormatter formatter;
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new account for each case, so that no field leaks from one row of the table into the
        // next.
        TAccount account;
        account.AcctId = "A";
        Fill(account, c.fields);
        TAccountInfoValueContext context;
        context.IMode = c.iMode;
        context.Qtx = c.qtx;
        context.NetEquityMargin = c.netEquityMargin;
        EXPECT_EQ(AccountInfoValueText(c.attr, account, context, formatter), QString::fromUtf8(c.expected));
    }
    fs = saved;
}

TEST(AccountInfoRowsTest, UserAndOnlineRows)
{
    TFormatter formatter;
    TAccount account;
    account.UserId = "bob";
    // The two ids differ so that the text shows which one was taken: UserId normally, SecondUserId
    // in IMode.
    account.SecondUserId() = "ibob";
    TAccountInfoValueContext context;
    EXPECT_EQ(AccountInfoValueText(13, account, context, formatter), "bob");
    context.IMode = true;
    EXPECT_EQ(AccountInfoValueText(13, account, context, formatter), "ibob");
    context.Qtx = true;
    // The lookup knows only "ibob". In IMode the name is therefore found and appended, while for
    // "bob" it returns nothing and the id stands alone, without empty brackets.
    context.UserName = [](const QString &user) { return user == "ibob" ? QStringLiteral("Bob Lee") : QString(); };
    EXPECT_EQ(AccountInfoValueText(13, account, context, formatter), "ibob(Bob Lee)");
    context.IMode = false;
    EXPECT_EQ(AccountInfoValueText(13, account, context, formatter), "bob") << "no name found: nothing appended";

    // Only the figure after the colon changes between the two checks, 1 for online and 0 for
    // offline.
    account.DeviceStatus = QStringList{"Internet:1"};
    EXPECT_EQ(AccountInfoValueText(5014, account, context, formatter), "Online");
    account.DeviceStatus = QStringList{"Internet:0"};
    EXPECT_EQ(AccountInfoValueText(5014, account, context, formatter), "Offline");
}

// The rows fit one rule: short when cash is below (W - 1) times the margin, using the initial
// margin in mode 0 and the maintenance margin in mode 1. With W 1.5 the limits are 50 and 30, so
// in mode 0 a cash of 10 is short and 60 is not, and in mode 1 20 is short and 40 is not. With W 0
// the limit turns negative, -100 or -60, and -50 still passes. In mode 2 the weight has no say:
// cash below zero is short.
TEST(AccountInfoRowsTest, MarginTable)
{
    struct Case {
        int mode;
        double weight;
        double cash;
        bool shortOfMargin;
    };
    // Initial margin 100, maintenance margin 60.
    const Case cases[] = {
        {0, 0, -50, false}, {0, 1, -50, true},   {0, 1.5, 10, true},  {0, 1.5, 60, false}, {0, 0, 10, false},
        {1, 0, -50, false}, {1, 1, -1, true},    {1, 1.5, 20, true},  {1, 1.5, 40, false}, {1, 1, 5, false},
        {2, 0, -1, true},   {2, 1.5, -1, true},  {2, 1, 0, false},    {2, 1.5, 5, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " W " << c.weight << " cash " << c.cash);
        EXPECT_EQ(AccountInfoMarginShort(c.cash, 100, 60, c.mode, c.weight), c.shortOfMargin);
    }
}

TEST_F(AccountInfoTest, DefaultRowsAndValues)
{
    TAccount *a = Add("ACC1", "bob", "", "CHAN TAI MAN");
    accounts.UpdateField("607", "-1234.5", a);
    TRv7AccountInfoFrm &view = Open("ACC1");
    EXPECT_EQ(view.getAccount(), "ACC1");
    const QStringList expected = {"Name",   "UserID",   "TradeLimit", "P&L",     "BODTradeLimit", "Voucher",
                                  "CashBal", "BODCashBal", "I.Margin", "M.Margin", "Sur+/M.Call", "FCLimit",
                                  "I.LotLimit", "U.LotLimit", "NAV", "InitTransLimit", "AvailTransLimit", "All"};
    EXPECT_EQ(Captions(), expected) << "no exchanges: the period row goes";
    EXPECT_EQ(ValueOf("Name"), "CHAN TAI MAN");
    EXPECT_EQ(ValueOf("P&L"), "-1,234.50");
    EXPECT_EQ(ValueOf("InitTransLimit"), "N/A");
    // Alignment flags combine a horizontal and a vertical part, so the value is masked before it
    // is compared.
    EXPECT_EQ(view.Grid()->item(0, 1)->textAlignment() & Qt::AlignLeft, Qt::AlignLeft) << "the name reads left";
    EXPECT_TRUE(view.PositionPanel()->isHidden());
    EXPECT_TRUE(view.CloseButton()->isHidden());

    // A record update of the shown account reaches the grid.
    accounts.UpdateField("607", "10", a);
    // The field update changes the record, and the event announces it to listeners such as the
    // view, so the check below needs both in this order.
    accounts.FireEvent(a);
    EXPECT_EQ(ValueOf("P&L"), "10.00");
}

// Docked narrower than the form, the value column takes the room the
// captions leave and every value shows whole; wider, the columns fill it.
TEST_F(AccountInfoTest, ValuesShowWholeAtTheViewsWidth)
{
    TAccount *a = Add("ACC1", "bob", "", "CHAN TAI MAN");
    for (const auto &[tag, value] : {std::pair{"607", "-1234.5"}, {"155", "80000.129"}, {"186", "5000"}})
        accounts.UpdateField(tag, value, a);
    TRv7AccountInfoFrm &view = Open("ACC1");
    QTableWidget *grid = view.Grid();
    // The same view is resized in place, so a column width left over from the previous round would
    // show up here. The widths lie below, at and above the form's default of 400.
    for (const int width : {256, 400, 600}) {
        SCOPED_TRACE(width);
        view.resize(width, 500);
        view.show();
        // The resize takes effect through events, so they are processed before any width is read.
        QCoreApplication::processEvents();
        // The viewport is the room the cells really have, without the grid's frame and scroll
        // bars.
        const int shown = grid->viewport()->width();
        EXPECT_EQ(grid->columnWidth(0) + grid->columnWidth(1), shown) << "the columns fill the view, no more";
        const QFontMetrics metrics(grid->font());
        for (int row = 0; row < view.RowCount(); ++row) {
            EXPECT_LE(metrics.horizontalAdvance(view.CellText(row, 0)), grid->columnWidth(0)) << view.CellText(row, 0).toStdString();
            EXPECT_LE(metrics.horizontalAdvance(view.CellText(row, 1)), grid->columnWidth(1)) << view.CellText(row, 1).toStdString();
        }
    }
}

// The longest figures (an AE-Mode client's, -538,686.00) in a dock too
// narrow for captions and figures both: the captions give up room, every
// figure shows whole and nothing reaches past the view's edge; narrower
// still, a figure that cannot fit is elided, never cut at the edge.
TEST_F(AccountInfoTest, ALongFigureInANarrowViewIsNeverCutAtTheEdge)
{
    TAccount *a = Add("CL0007", "bob", "", "CLIENT SEVEN");
    for (const auto &[tag, value] : {std::pair{"607", "-538686"}, {"155", "-16909"}, {"186", "75433"}})
        accounts.UpdateField(tag, value, a);
    TRv7AccountInfoFrm &view = Open("CL0007");
    ASSERT_EQ(ValueOf("P&L"), "-538,686.00");
    QTableWidget *grid = view.Grid();
    // The cases below are computed from text widths measured in the grid's own font, so they keep
    // their meaning on a machine with other fonts.
    const QFontMetrics metrics(grid->font());
    int captionsWide = 0, valuesWide = 0;
    for (int row = 0; row < view.RowCount(); ++row) {
        captionsWide = std::max(captionsWide, metrics.horizontalAdvance(view.CellText(row, 0)));
        valuesWide = std::max(valuesWide, metrics.horizontalAdvance(view.CellText(row, 1)));
    }
    // From roomy to hopeless: 40 pixels more than both columns need, 20 pixels too few so that the
    // captions must give way, one and a half times the widest figure plus 20, and finally 10
    // pixels less than the widest figure.
    const struct {
        int viewport;
        bool whole;
        bool captionsWhole;
    } cases[] = {
        {captionsWide + valuesWide + 40, true, true},
        {captionsWide + valuesWide - 20, true, false},
        {valuesWide + valuesWide / 2 + 20, true, false},
        {valuesWide - 10, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.viewport);
        // The wanted width is that of the viewport, so the difference between view and viewport is
        // added. If a view of 400 has a viewport of 380, asking for 200 resizes the view to 220.
        view.resize(c.viewport + (view.width() - grid->viewport()->width()), 500);
        view.show();
        QCoreApplication::processEvents();
        const int shown = grid->viewport()->width();
        EXPECT_EQ(grid->columnWidth(0) + grid->columnWidth(1), shown) << "nothing past the view's edge";
        EXPECT_NE(grid->textElideMode(), Qt::ElideNone) << "a text that does not fit shows its cut";
        for (int row = 0; row < view.RowCount(); ++row) {
            const QString value = view.CellText(row, 1);
            if (c.whole) {
                EXPECT_LE(metrics.horizontalAdvance(value), grid->columnWidth(1)) << value.toStdString();
            }
            // With room for both, no caption is elided either.
            if (c.captionsWhole) {
                // Six pixels beyond the bare text are demanded, because a caption that fills its
                // column to the last pixel could still be elided by the cell's margins.
                EXPECT_LE(metrics.horizontalAdvance(view.CellText(row, 0)) + 6, grid->columnWidth(0))
                    << view.CellText(row, 0).toStdString();
            }
        }
        // Even when no figure can fit, the value column may not swallow the whole view.
        if (!c.whole) {
            EXPECT_GT(grid->columnWidth(0), 0) << "the captions keep a part of the view";
        }
    }
}

// Text5 picks the list: S gives type 1, F type 2 and anything else 0. Empty stock keys keep type 1
// but show the default's rows, whereas keys that are filled in with unknown names leave that list
// empty, and the type then falls back to 0.
TEST_F(AccountInfoTest, RowListsPerAccountType)
{
    struct Case {
        const char *name;
        const char *defaultKeys, *stockKeys, *futuresKeys;
        const char *typeText;
        QStringList captions;
        int type;
    };
    const Case cases[] = {
        {"empty stock keys take the default's", "TOLV_PL,TOLV_CASH_BALANCE", "", "TOLV_NETAV", "S",
         {"P&L", "CashBal"}, 1},
        {"futures keys", "TOLV_PL", "", "TOLV_NETAV,TOLV_MNTMARGIN", "F", {"NAV", "M.Margin"}, 2},
        {"unknown keys are skipped", "TOLV_PL,NO_SUCH_KEY,TOLV_NETAV", "", "", "", {"P&L", "NAV"}, 0},
        {"stock account with no stock keys at all", "NO_SUCH", "NO_SUCH", "", "S", {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        App("Default_AccountInfoColumn", c.defaultKeys);
        App("Stock_AccountInfoColumn", c.stockKeys);
        App("Futures_AccountInfoColumn", c.futuresKeys);
        // Two cases use type S and so share the account TS, which is added only the first time.
        if (!accounts.GetAccountInfo(QStringLiteral("T") + c.typeText))
            Add(QStringLiteral("T") + c.typeText, "bob", c.typeText);
        TRv7AccountInfoFrm &view = Open(QStringLiteral("T") + c.typeText);
        EXPECT_EQ(Captions(), c.captions);
        EXPECT_EQ(view.CurrentType(), c.type);
        // Closes the view before the next case rewrites the settings and before Open clones
        // another one.
        frame.reset();
    }
}

TEST_F(AccountInfoTest, EmptyStockKeysInheritTheBuiltInList)
{
    TAccountInfoRows rows;
    rows.setDefaultColumn("");
    rows.setStockColumn("");
    rows.setFuturesColumn("");
    EXPECT_EQ(rows.KeyText(1), TAccountInfoRows::BuiltInDefaultKeys(false));
    // One more than the 18 captions of the default view, since the period row is still in the
    // list; it only disappears when the rows are laid out for a profile without exchanges.
    EXPECT_EQ(rows.ShownList(2).getCount(), 19);
    // Stored default keys win over the built-in ones.
    rows.SetIMode(true);
    rows.setDefaultColumn("");
    EXPECT_EQ(rows.KeyText(0), TAccountInfoRows::BuiltInDefaultKeys(false));
    TAccountInfoRows iMode;
    iMode.SetIMode(true);
    iMode.setDefaultColumn("");
    EXPECT_TRUE(iMode.KeyText(0).endsWith("TOLV_USER_ID,TOLV_STATUS"));
}

TEST_F(AccountInfoTest, StockAccountWithEmptyShownListUsesDefault)
{
    TAccountInfoRows rows;
    rows.setDefaultColumn("TOLV_PL");
    rows.setStockColumn("TOLV_NETAV");
    // No stock row has this caption, so the chooser result leaves the stock list empty, which is
    // how the fallback is reached although stock keys are configured.
    rows.ApplyChooserResult(1, {"no such caption"});
    TAccount stock;
    stock.Text5 = "S";
    // Starts at a value no list has, so the 0 expected below must have been written by
    // CurrentList.
    int type = -1;
    const TcolList list = rows.CurrentList(&stock, {}, &type);
    EXPECT_EQ(type, 0);
    // The single row is 607, the default's TOLV_PL, and not the stock list's TOLV_NETAV.
    ASSERT_EQ(list.getCount(), 1);
    EXPECT_EQ(list.getColInfo(0)->attr, 607);
}

TEST_F(AccountInfoTest, PeriodRowsPerExchangeAndTheChooser)
{
    App("Default_AccountInfoColumn", "TOLV_PL,TOLV_STATUS,TOLV_NETAV");
    // TOLV_STATUS is one key but gives one row per exchange of the profile, in the order of this
    // list.
    TUserProfile::GetInstance()->ExchangeTradeList = QStringList{"HKFE", "SEHK"};
    Add("ACC1", "bob");
    TRv7AccountInfoFrm &view = Open("ACC1");
    EXPECT_EQ(Captions(), (QStringList{"P&L", "Period(HKFE)", "Period(SEHK)", "NAV"}));
    // The period rows are numbered from 200 by their place in the exchange list, so HKFE gets 200
    // and SEHK 201.
    EXPECT_EQ(view.CurrentRows().getColInfo(1)->attr, 200);
    EXPECT_EQ(view.CurrentRows().getColInfo(2)->attr, 201);
    // The text is put in by hand so that the following update has something it could wrongly
    // overwrite.
    view.Grid()->item(1, 1)->setText("Open");
    view.UpdateView(accounts.GetAccountInfo("ACC1"), false);
    EXPECT_EQ(view.CellText(1, 1), "Open") << "the period rows keep their text";

    // The chooser shows one "Period" and brings the rows back.
    QStringList offered, chosen;
    // The responder plays the user in place of the modal dialog, and returning true means OK. It
    // takes P&L out, leaving Period and NAV, then moves NAV up. The view expands Period again,
    // which gives NAV, Period(HKFE), Period(SEHK). The previous responder is kept and put back at
    // the end, because it is shared by all choosers.
    TCustomColForm::TResponder old = TCustomColForm::SetResponder([&](TCustomColForm &form) {
        offered = TCustomColForm::Texts(form.DefaultColumnListBox());
        chosen = TCustomColForm::Texts(form.CustomColumnListBox());
        TCustomColForm::SelectTexts(form.CustomColumnListBox(), {"P&L"});
        form.RightToLeftBtnClick();
        TCustomColForm::SelectTexts(form.CustomColumnListBox(), {"NAV"});
        form.UpBtnClick();
        return true;
    });
    view.ShowAcctInfCustomColumnForm();
    // Every available row is in use at first, so nothing is left on the offered side.
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_EQ(chosen, (QStringList{"P&L", "Period", "NAV"}));
    EXPECT_EQ(Captions(), (QStringList{"NAV", "Period(HKFE)", "Period(SEHK)"}));

    // Cancel changes nothing; an empty choice brings back the full list.
    TCustomColForm::SetResponder([](TCustomColForm &) { return false; });
    view.ShowAcctInfCustomColumnForm();
    EXPECT_EQ(Captions(), (QStringList{"NAV", "Period(HKFE)", "Period(SEHK)"}));
    TCustomColForm::SetResponder([](TCustomColForm &form) {
        form.CustomColumnListBox()->selectAll();
        form.RightToLeftBtnClick();
        return true;
    });
    view.ShowAcctInfCustomColumnForm();
    EXPECT_EQ(Captions(), (QStringList{"P&L", "Period(HKFE)", "Period(SEHK)", "NAV"}));
    TCustomColForm::SetResponder(std::move(old));
    // The profile outlives this test, and other tests expect it to have no exchanges.
    TUserProfile::GetInstance()->ExchangeTradeList.clear();
}

TEST_F(AccountInfoTest, EditionCaptionsAndNoNameRow)
{
    TRv7ApplicationProfile::GetInstance()->CustomView = true;
    App("Default_AccountInfoColumn", "TOLV_NAME,TOLV_TRADE_LIMIT,TOLV_PL,TOLV_ONLINESTATUS");
    // The empty display name is what removes the Name row, although TOLV_NAME is among the
    // configured keys.
    TAccount *account = Add("ACC1", "bob", "", "");
    Open("ACC1");
    EXPECT_EQ(Captions(), (QStringList{"Trading limit", "Total PL", "Online Status(Internet)"}));
    // The account's details come later: its name brings the row back.
    account->DisplayAcctName = QStringLiteral("LATE NAME");
    // The account already holds the new name; the event makes the view rebuild its rows, and the
    // Name row returns to its configured place at the top.
    accounts.FireChannelizedEvent(QStringLiteral("CID_ITSQUERYBACK"), account);
    EXPECT_EQ(Captions(), (QStringList{"Name", "Trading limit", "Total PL", "Online Status(Internet)"}));
    EXPECT_EQ(ValueOf("Name"), "LATE NAME");
}

TEST_F(AccountInfoTest, MarginWarningColours)
{
    // Mode 0 with weight 1 puts the limit at zero whatever the margin is, so field 156 alone
    // decides: -5 is short and 5 is not.
    Pref("InsufficientMarginCheck", "Y");
    Pref("InsuffMarginCallWMode", "0");
    Pref("InsuffMarginCallWValue", "1");
    TAccount *a = Add("ACC1", "bob");
    accounts.UpdateField("156", "-5", a);
    TRv7AccountInfoFrm &view = Open("ACC1");
    EXPECT_TRUE(view.MarginWarningOn);
    EXPECT_EQ(view.ShownGridColor(), TRv7AccountInfoFrm::kWarningColor);
    EXPECT_EQ(view.ShownPanelColor(), TRv7AccountInfoFrm::kWarningColor);
    accounts.UpdateField("156", "5", a);
    accounts.FireEvent(a);
    EXPECT_FALSE(view.MarginWarningOn);
    // GridColor is the normal colour and ShownGridColor the one in effect, so equality means the
    // warning has been taken back.
    EXPECT_EQ(view.ShownGridColor(), view.GridColor());

    // Check off: normal colours however short the account is.
    accounts.UpdateField("156", "-5", a);
    Pref("InsufficientMarginCheck", "N");
    // The account is short again, but no account event is fired; the view rereads its settings
    // here and must leave the warning off because the check is disabled.
    view.updateAcctPref();
    EXPECT_EQ(view.ShownGridColor(), view.GridColor());
    EXPECT_EQ(view.ShownPanelColor(), view.PanelColor());
}

// The account edit stays readable under a palette that has no entry
// colours yet (all black before the colour manager reads the scheme), and
// takes a loaded palette's colours.
TEST_F(AccountInfoTest, AccountEditUnderAnUnloadedPalette)
{
    TjyxColorManager *palette = TjyxColorManager::GetInstance();
    // The palette is a singleton used by other views too, so the four colours are saved here and
    // written back at the end.
    const platform::TColor saved[] = {palette->InputBackColor, palette->DataColor, palette->EmbeddedBtnBackColor,
                                      palette->EmbeddedBtnFontColor};
    palette->InputBackColor = palette->DataColor = 0;
    palette->EmbeddedBtnBackColor = palette->EmbeddedBtnFontColor = 0;
    // Views learn of a colour change through this dispatch, so it has to follow the assignments.
    palette->DispatchColorUpdated(nullptr);
    TRv7AccountInfoFrm &view = Open();
    const QPalette shown = view.AccountEdit()->palette();
    // Black text on a black field could not be read, so the edit must replace at least the
    // background when both entries are still 0.
    EXPECT_NE(shown.color(QPalette::Base), shown.color(QPalette::Text));
    EXPECT_NE(shown.color(QPalette::Base), QColor(Qt::black));

    palette->InputBackColor = platform::RGB(250, 240, 230);
    palette->DataColor = platform::RGB(10, 20, 30);
    palette->DispatchColorUpdated(nullptr);
    // The components come back in the order they were given, so a loaded colour reaches the edit
    // with red and blue in their places.
    EXPECT_EQ(view.AccountEdit()->palette().color(QPalette::Base), QColor(250, 240, 230));
    EXPECT_EQ(view.AccountEdit()->palette().color(QPalette::Text), QColor(10, 20, 30));
    palette->InputBackColor = saved[0];
    palette->DataColor = saved[1];
    palette->EmbeddedBtnBackColor = saved[2];
    palette->EmbeddedBtnFontColor = saved[3];
}

// The hidden position part: its columns per style, the display keys of a
// portfolio, the row colours and the even spread of its columns.
TEST_F(AccountInfoTest, PositionPart)
{
    // This setting names the section the colours are read from, so the three colours below go into
    // ZTEST. Each has a different value, which lets the checks tell which one a row received.
    Pref("Color", "ZTEST");
    Set("ZTEST", "coAlerterBground", "$00010203");
    Set("ZTEST", "SBColor", "$00040506");
    Set("ZTEST", "coAcctInfoGrid", "$00070809");
    Pref("NegativePosWarn", "N");
    Pref("ZebraColorMode", "0");
    TRv7AccountInfoFrm &view = Open();
    QTableWidget *grid = view.PositionGrid();
    // The standard style has seven columns; the other style, chosen further down, has five.
    ASSERT_EQ(grid->columnCount(), 7);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "Symbol");
    EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), "B");
    EXPECT_EQ(grid->horizontalHeaderItem(0)->textAlignment() & Qt::AlignLeft, Qt::AlignLeft);
    EXPECT_EQ(grid->horizontalHeaderItem(5)->textAlignment() & Qt::AlignRight, Qt::AlignRight);

    // The positions only point at these prices, so the prices are declared before the portfolio
    // and outlive it.
    TPriceClass shfe("CUX"), hkfe("HSIX");
    shfe.MarketCode = "SHFE";
    hkfe.MarketCode = "HKFE";
    TPortfolioClass portfolio;
    for (TPriceClass *price : {&shfe, &hkfe}) {
        auto position = std::make_unique<TPositionDataClass>();
        position->Symbol = price->Symbol;
        position->Price = price;
        portfolio.AddPosData(std::move(position));
    }
    // Asks the view afresh on each call, so the same portfolio can be listed again after the style
    // has changed.
    auto keys = [&] {
        QList<QPair<QString, TPositionDataClass *>> list;
        view.FillInDisplayList(&portfolio, list);
        QStringList out;
        for (const auto &entry : list)
            out << entry.first;
        return out;
    };
    EXPECT_EQ(keys(), (QStringList{"CUX_N", "HSIX_N"})) << "the standard style nets every market";
    view.SetPosView(1);
    // A market that nets off gets a single key ending in _N, one that does not gets a long key _L
    // and a short key _S. HSIX on HKFE therefore keeps its single entry.
    EXPECT_EQ(keys(), (QStringList{"CUX_L", "CUX_S", "HSIX_N"})) << "SHFE does not net off";
    ASSERT_EQ(grid->columnCount(), 5);
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "L/S");
    EXPECT_EQ(grid->horizontalHeaderItem(4)->text(), "Net");
    // Listing the keys has put nothing into the grid, which is why the rows for the colour checks
    // are added by hand.
    EXPECT_EQ(grid->rowCount(), 0);

    // Zebra rows (numbered from 1): odd rows the secondary colour, even the
    // alternate one; the negative rows red while the warning is on.
    grid->setRowCount(3);
    // Rows are named here by their number from 1, as text, so "2" means grid row 1.
    view.NegativeRows = QStringList{"2"};
    view.UpdatePositionGridColor(false);
    EXPECT_EQ(view.PositionRowColor(0), 0x00040506u);
    // Row 1 is listed as negative but keeps its stripe, since the warning is still off.
    EXPECT_EQ(view.PositionRowColor(1), 0x00010203u);
    EXPECT_EQ(grid->item(2, 4)->background().color(), platform::ToQColor(0x00040506));
    Pref("NegativePosWarn", "Y");
    // The value 0 stands for striped rows and 1 for plain ones, so this switches the stripes off.
    Pref("ZebraColorMode", "1");
    view.updateAcctPref();
    // The warning takes precedence over the normal row colour, while row 0, which is not negative,
    // gets the plain grid colour.
    EXPECT_EQ(view.PositionRowColor(1), TRv7AccountInfoFrm::kNegativeColor);
    EXPECT_EQ(view.PositionRowColor(0), 0x00070809u) << "zebra off: the grid colour";
    EXPECT_EQ(grid->item(0, 0)->background().color(), platform::ToQColor(0x00070809));

    // The columns share the width.
    grid->resize(500, 200);
    // Called directly because the view is not shown, so the resize of the grid alone would not
    // bring the handler into play.
    view.FrameResize();
    const int each = grid->columnWidth(0);
    // Being above the minimum shows that the width comes from sharing out the 500 pixels and not
    // from the lower bound.
    EXPECT_GT(each, TRv7AccountInfoFrm::kMinPositionColumnWidth);
    for (int i = 1; i < grid->columnCount(); ++i)
        EXPECT_EQ(grid->columnWidth(i), each);
}

TEST_F(AccountInfoTest, FollowsTheSelectedAccount)
{
    Add("ACC1", "bob");
    Add("ACC2", "bob");
    TGlobalSelection *selection = TGlobalSelection::GetInstance();
    TRv7AccountInfoFrm &view = Open("ACC1");
    // The view keeps a reference to its account in list 10 of the global selection, and the checks
    // below follow that reference as the account changes.
    EXPECT_TRUE(selection->IsInDataList(10, "ACC1"));

    // Typing the shown code again does nothing.
    view.AccountEdit()->setText("ACC1");
    // Stands in for the focus leaving the edit, which is when a typed code is taken over.
    view.AccountEdit()->OnExit(view.AccountEdit());
    EXPECT_TRUE(selection->IsInDataList(10, "ACC1"));

    // A new code moves the reference.
    view.AccountEdit()->setText("ACC2");
    view.AccountEdit()->OnExit(view.AccountEdit());
    // The old reference must go when the new one is taken, otherwise an account nobody shows would
    // stay in the list.
    EXPECT_FALSE(selection->IsInDataList(10, "ACC1"));
    EXPECT_TRUE(selection->IsInDataList(10, "ACC2"));
    EXPECT_EQ(selection->getValue(10), "ACC2");

    selection->setValue(10, "ACC1");
    EXPECT_EQ(view.getAccount(), "ACC1");

    // No call to updateAcctPref is needed here: the setting already counts at the next change of
    // the selection.
    Pref("AcctIndependent", "Y");
    selection->setValue(10, "ACC2");
    EXPECT_EQ(view.getAccount(), "ACC1") << "independent: the selection is ignored";

    // The view still shows ACC1 while the selection has moved to ACC2, so the reference that
    // disappears can only be the view's own.
    frame.reset();
    EXPECT_FALSE(selection->IsInDataList(10, "ACC1")) << "the reference goes with the view";
}

TEST_F(AccountInfoTest, OnlineStatusRowLoadsTheUsersAccounts)
{
    App("Default_AccountInfoColumn", "TOLV_PL,TOLV_ONLINESTATUS");
    Add("ACC1", "bob");
    TRv7AccountInfoFrm &view = Open("ACC1");
    // The online status belongs to the user and not to the account, so this row makes the view
    // hold the account's user, bob, in list 4005 as well. That hold ends with the view.
    EXPECT_TRUE(view.NeedUserAccounts());
    EXPECT_EQ(view.AccountUser(), "bob");
    EXPECT_TRUE(TGlobalSelection::GetInstance()->IsInDataList(4005, "bob"));
    frame.reset();
    EXPECT_FALSE(TGlobalSelection::GetInstance()->IsInDataList(4005, "bob"));
}

TEST_F(AccountInfoTest, LayoutRoundTrip)
{
    App("Default_AccountInfoColumn", "TOLV_PL,TOLV_NETAV,TOLV_CASH_BALANCE");
    App("Stock_AccountInfoColumn", "TOLV_PL,TOLV_NETAV");
    Add("ACC1", "bob");
    TRv7AccountInfoFrm &view = Open("ACC1");
    // The order differs from that of the settings, so the copy can only get it from the saved
    // layout.
    view.Rows().ApplyChooserResult(0, {"CashBal", "P&L"});
    view.setAcctInfoView();
    const QByteArray saved = view.GetLayoutData();
    for (const char *name : {"Font=", "DColList=", "SColList=", "FColList=", "ColList=", "CNColList=", "ColWidths=",
                             "Colors=", "NotAdjustChecked="})
        EXPECT_TRUE(saved.contains(name)) << name;

    TRv7AccountInfoFrm *copy = static_cast<TRv7AccountInfoFrm *>(prototype.Clone());
    std::unique_ptr<TRv7AccountInfoFrm> owned(copy);
    copy->SetLayoutData(saved);
    EXPECT_EQ(copy->Rows().ShownList(0).getCount(), 2);
    EXPECT_EQ(copy->Rows().ShownList(0).getColInfo(0)->attr, 156);
    // Saving the restored copy gives the same bytes, so nothing was lost or reordered on the way
    // in.
    EXPECT_EQ(copy->GetLayoutData(), saved);

    // Captions saved in another language come back in the current one, and
    // rows the settings no longer name are dropped.
    QByteArray foreign = saved;
    // Only the caption is changed and the rest of the entry stays, so the row cannot be found
    // again by its caption, and the label checked below must come from the current captions.
    foreign.replace("CashBal", "Foreign cash");
    App("Default_AccountInfoColumn", "TOLV_PL,TOLV_CASH_BALANCE");
    std::unique_ptr<TRv7AccountInfoFrm> other(static_cast<TRv7AccountInfoFrm *>(prototype.Clone()));
    other->SetLayoutData(foreign);
    ASSERT_EQ(other->Rows().ShownList(0).getCount(), 2);
    EXPECT_EQ(other->Rows().ShownList(0).getColInfo(0)->showLabel, "CashBal");

    // Garbage does not throw and leaves a usable view.
    other->SetLayoutData("DColList=::::,ColWidths=x,Font=\"");
    EXPECT_EQ(other->Rows().ShownList(0).getCount(), 0);
}

TEST_F(AccountInfoTest, Registration)
{
    EXPECT_EQ(prototype.GetFrameName(), "Account Info");
    EXPECT_EQ(prototype.GetFrameCategory(), 7);
    EXPECT_EQ(prototype.GetFrameMenuItemIndex(), 3);
    EXPECT_EQ(prototype.GetDefaultSize(), QRect(0, 0, 400, 550));
    EXPECT_EQ(prototype.GetRequireEntitlement(), "OEAcctInfo");
    EXPECT_FALSE(prototype.GetIsSingleInstance());
    // The frame needs the OEAcctInfo entitlement, and without a session there is nobody who could
    // hold it.
    EXPECT_FALSE(prototype.GetIsVisible()) << "no session, no entitlement";
    // The form's parts by their names.
    EXPECT_EQ(prototype.findChild<QWidget *>("panelLogo"), prototype.LogoPanel());
    EXPECT_EQ(prototype.findChild<QWidget *>("panelAccount"), prototype.AccountPanel());
    EXPECT_EQ(prototype.findChild<TAccountEdit *>("FMyAccountEdit"), prototype.AccountEdit());
    EXPECT_EQ(prototype.findChild<QComboBox *>("cbCurrency"), prototype.CurrencyBox());
    EXPECT_EQ(prototype.findChild<QTableWidget *>("FMyGridView"), prototype.Grid());
    EXPECT_EQ(prototype.findChild<QTableWidget *>("PositionGrid"), prototype.PositionGrid());
    EXPECT_EQ(prototype.Grid()->columnCount(), 2);
    EXPECT_TRUE(prototype.CurrencyBox()->isHidden()) << "multi-currency is off";
    EXPECT_TRUE(prototype.findChild<QPushButton *>("btnRefresh")->isHidden());
}

// Against the simulated trading server: the view's hold on its account makes
// the AE-Mode model open the account's feed, and the rows follow its image.
TEST(AccountInfoSim, OpeningTheViewSubscribesTheAccountAndShowsItsImage)
{
    workmodetest::Site site;
    workmodetest::SetWorkMode(cmAEMode);
    TAEAccountModel accounts(&site.its);
    TAccountModel::SetInstance(&accounts);
    // The account belongs to DEMO, so that user is made accessible before the server connection
    // starts.
    TUserProfile::GetInstance()->AddAccessableUser("DEMO");
    ASSERT_TRUE(site.Start());
    auto acc1 = std::make_unique<TAccount>();
    acc1->AcctId = "ACC1";
    acc1->UserId = "DEMO";
    acc1->DisplayAcctName = "ACCOUNT ONE";
    accounts.AddNewAccount(std::move(acc1));
    {
        TGlobalSelection::GetInstance()->setValue(TRv7AccountInfoFrm::kAccountList, "ACC1");
        TRv7AccountInfoFrm prototype;
        std::unique_ptr<TRv7AccountInfoFrm> view(static_cast<TRv7AccountInfoFrm *>(prototype.Clone()));
        // Opening the feed takes a round trip through the event loop, so the test polls for the
        // request line for at most five seconds before it looks at any value.
        EXPECT_TRUE(testsupport::WaitUntil(
            [&] { return !workmodetest::SentLines(site, "DDS|open|ACCT_ACC1|ACCT_ACC1|mode|both|").isEmpty(); },
            5000));
        const auto valueOf = [&](const QString &caption) {
            for (int i = 0; i < view->RowCount(); ++i)
                if (view->CellText(i, 0) == caption)
                    return view->CellText(i, 1);
            return QString();
        };
        // Waiting on one figure is enough: once the P&L has arrived, the other rows are read
        // without a further wait.
        EXPECT_TRUE(testsupport::WaitUntil([&] { return valueOf("P&L") == "-1,234.50"; }, 5000)) << valueOf("P&L").toStdString();
        EXPECT_EQ(valueOf("Name"), "ACCOUNT ONE");
        EXPECT_EQ(valueOf("Voucher"), "3,800.00");
        EXPECT_EQ(valueOf("TradeLimit"), "75,755.50");
        // Cleared while the view still exists, so no selected account is left for later tests.
        TGlobalSelection::GetInstance()->setValue(TRv7AccountInfoFrm::kAccountList, QString());
    }
    TAccountModel::SetInstance(nullptr);
}

// The column chooser on its own: moves keep relative order and land at the
// end, reserved columns stay, up and down stop at the ends, OK hands back
// both lists once and Cancel nothing.
TEST(CustomColFormTest, MovesReservedColumnsAndResult)
{
    TCustomColForm form;
    // Comes before the lists are set, so the column is already known as reserved when it enters
    // the box. The box marks it with ***, and CustomColumnList gives the name back without the
    // mark.
    form.SetReservedColumn("Symbol");
    form.SetDefaultColumnList("A,B,C");
    form.SetCustomColumnList("Symbol,X,Y");
    EXPECT_EQ(TCustomColForm::Texts(form.CustomColumnListBox()), (QStringList{"***Symbol", "X", "Y"}));
    EXPECT_EQ(form.CustomColumnList(), "Symbol,X,Y");

    TCustomColForm::SelectTexts(form.DefaultColumnListBox(), {"A", "C"});
    form.LeftToRightBtnClick();
    EXPECT_EQ(TCustomColForm::Texts(form.DefaultColumnListBox()), QStringList{"B"});
    EXPECT_EQ(form.CustomColumnList(), "Symbol,X,Y,A,C");

    // Both are selected but only X moves. It goes to the end of the offered list, not back to a
    // former place.
    TCustomColForm::SelectTexts(form.CustomColumnListBox(), {"***Symbol", "X"});
    form.RightToLeftBtnClick();
    EXPECT_EQ(form.CustomColumnList(), "Symbol,Y,A,C") << "a reserved column stays";
    EXPECT_EQ(TCustomColForm::Texts(form.DefaultColumnListBox()), (QStringList{"B", "X"}));

    // Symbol is already at the top and stays, and it does not hold back A, which passes Y:
    // Symbol,Y,A,C becomes Symbol,A,Y,C.
    TCustomColForm::SelectTexts(form.CustomColumnListBox(), {"***Symbol", "A"});
    form.UpBtnClick();
    EXPECT_EQ(form.CustomColumnList(), "Symbol,A,Y,C");
    TCustomColForm::SelectTexts(form.CustomColumnListBox(), {"C"});
    // C is the last entry, so moving it down changes nothing.
    form.DownBtnClick();
    EXPECT_EQ(form.CustomColumnList(), "Symbol,A,Y,C");

    int events = 0;
    QString chosen, offered;
    form.onCustomColumnEvent.Set(&form, [&](TCustomColumnFormInfo *info) {
        ++events;
        chosen = info->CustomColumnList;
        offered = info->DefaultColumnList;
    });
    form.OKbtnClick();
    // The second click must not report again; a listener would otherwise apply the same result
    // twice.
    form.OKbtnClick();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(chosen, "Symbol,A,Y,C");
    EXPECT_EQ(offered, "B,X");

    TCustomColForm cancelled;
    // Adds to the same counter, so the total staying at 1 proves that the cancelled form reported
    // nothing.
    cancelled.onCustomColumnEvent.Set(&cancelled, [&](TCustomColumnFormInfo *) { ++events; });
    TCustomColForm::TResponder old = TCustomColForm::SetResponder([](TCustomColForm &) { return false; });
    cancelled.ShowCustomForm("A", "B");
    TCustomColForm::SetResponder(std::move(old));
    EXPECT_EQ(events, 1);
}
