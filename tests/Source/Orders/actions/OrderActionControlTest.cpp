// The order action control: its settings table, the exchange removal of
// outgoing lines, the sending step's answer and log, the order-error
// choices, the closable quantity of a position and the reject window's
// confirm.
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/Source/Orders/actions/ActionWorld.h"
#include "tests/support/LogCapture.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

using namespace actiontest;

namespace {

// The one configuration of this program (its other files share it).
const auto *g_world = ::testing::AddGlobalTestEnvironment(
    new linkstest::ConfigWorld("[CLIENT APP]\nConnectionMode=0\ncolor=Scheme1\n"
                               "[Scheme1]\ncoOrdBkBuyRowBground=$00FFE0C0\ncoOrdBkSellRowBground=$00C0C0FF\n"));

// --- settings -------------------------------------------------------------

struct SettingCase {
    // Key and value form the only entry the reader is given, so every other row falls back to its
    // default.
    const char *key;
    const char *value;
    // Only cmIMode makes a difference here; DB-Mode and AE-Mode reach Read as the same false flag.
    int mode;
    std::function<bool(const TOrderActionSettings &)> holds;
};

// Each row sets one key and checks the one field it should reach. A switch that is on by default
// goes off only for a "no" value: sendEXCH stays on for "" and "x" and goes off for "n".
// CancelParent runs the other way round: "n" turns it on, while "Y" and an unset key leave it off.
TEST(OrderActionSettings, EachRowReadsByItsRule)
{
    // List values are trimmed and empty items dropped, so "HKEX, SZSE," gives two names.
    // MktListForPriceBySpread gains SEHK after the configured names. An unset SendExchSpecial
    // means MANU, whereas "***" means no list at all, which differs from an empty list. A
    // positionView must match as a whole, in either case: "marvo" counts, "MARVOX" does not.
    const SettingCase cases[] = {
        {"BETTERPRICE", "", cmDBMode, [](auto &s) { return !s.BetterPrice; }},
        {"BETTERPRICE", "yes", cmDBMode, [](auto &s) { return s.BetterPrice; }},
        {"sendEXCH", "", cmDBMode, [](auto &s) { return s.SendExch; }},
        {"sendEXCH", "n", cmDBMode, [](auto &s) { return !s.SendExch; }},
        {"sendEXCH", "x", cmDBMode, [](auto &s) { return s.SendExch; }},
        {"SelectedActionWarn", "No", cmDBMode, [](auto &s) { return !s.SelectedActionWarn; }},
        {"CancelParent", "n", cmDBMode, [](auto &s) { return s.CancelParent; }},
        {"CancelParent", "Y", cmDBMode, [](auto &s) { return !s.CancelParent; }},
        {"CancelParent", "", cmDBMode, [](auto &s) { return !s.CancelParent; }},
        {"closePositionMode", "3", cmDBMode, [](auto &s) { return s.ClosePositionMode == 3; }},
        {"closePositionMode", "x3", cmDBMode, [](auto &s) { return s.ClosePositionMode == 0; }},
        {"EnableTradingPwd", "Y", cmDBMode, [](auto &s) { return !s.EnableTradingPwd; }},
        {"EnableTradingPwd", "Y", cmAEMode, [](auto &s) { return !s.EnableTradingPwd; }},
        {"EnableTradingPwd", "Y", cmIMode, [](auto &s) { return s.EnableTradingPwd; }},
        {"positionView", "marvo", cmDBMode, [](auto &s) { return s.MarvoEdition(); }},
        {"positionView", "MARVOX", cmDBMode, [](auto &s) { return !s.MarvoEdition(); }},
        {"NonAOExchList", "HKEX, SZSE,", cmDBMode,
         [](auto &s) { return s.NonAOExchList == QStringList{"HKEX", "SZSE"}; }},
        {"MktListForPriceBySpread", "SGX", cmDBMode,
         [](auto &s) { return s.MktListForPriceBySpread == QStringList{"SGX", "SEHK"}; }},
        {"MktListForPriceByField", "HKFE", cmDBMode,
         [](auto &s) { return s.MktListForPriceByField == QStringList{"HKFE"}; }},
        {"SendExchSpecial", "", cmDBMode, [](auto &s) { return s.SpecialExchanges() == QStringList{"MANU"}; }},
        {"SendExchSpecial", "***", cmDBMode, [](auto &s) { return !s.SpecialExchanges(); }},
        {"SendExchSpecial", "SGX,CME", cmDBMode,
         [](auto &s) { return s.SpecialExchanges() == QStringList{"SGX", "CME"}; }},
        {"CustomView", "qtx", cmDBMode, [](auto &s) { return s.QTXView(); }},
        {"PlaceOrdSound", "y", cmDBMode, [](auto &s) { return s.PlaceOrdSound; }},
    };
    for (const SettingCase &c : cases) {
        // The second argument says whether this is i-Mode. EnableTradingPwd=Y is honoured only
        // when it is true, which is why the same value reads as off in the two other modes.
        const TOrderActionSettings s = TOrderActionSettings::Read(
            Reader({{QString::fromLatin1(c.key), QString::fromLatin1(c.value)}}), c.mode == cmIMode);
        EXPECT_TRUE(c.holds(s)) << c.key << "=" << c.value << " mode " << c.mode;
    }
}

// Guards the table itself: a key may occur once and must belong to one of the two known sections.
TEST(OrderActionSettings, EveryRowNamesItsSectionAndOneField)
{
    QStringList keys;
    for (const TOrderSettingRow &row : OrderActionSettingRows()) {
        EXPECT_FALSE(keys.contains(QString::fromLatin1(row.key))) << row.key;
        keys << QString::fromLatin1(row.key);
        const QString section = QString::fromLatin1(row.section);
        EXPECT_TRUE(section == "CLIENT APP" || section == "Preference") << row.key;
    }
    // The count is pinned, so adding or removing a row in the table means changing this number
    // too.
    EXPECT_EQ(keys.size(), 29);
    // Nothing set: every row's default.
    const TOrderActionSettings s = TOrderActionSettings::Read(Reader({}), true);
    EXPECT_TRUE(s.SendExch && s.SelectedActionWarn && s.CoverShortSell && s.DisableSplitOpenCloseOrder);
    // The reader was told i-Mode, so EnableTradingPwd is off here because no value is set and not
    // because of the mode.
    EXPECT_FALSE(s.BetterPrice || s.CancelParent || s.EnableTradingPwd || s.DoOrdRequest || s.PlaceOrdSound);
    EXPECT_EQ(s.ClosePositionMode, 0);
    EXPECT_TRUE(s.Desk.isEmpty());
}

TEST(OrderActionControl, MadeWithTheLoginsActionsAndBothLinkFlagsUp)
{
    Control c(cmDBMode);
    // The entitlement filter runs as the control is made: a login without
    // rights keeps only the codes that need none.
    EXPECT_EQ(c.control.AllowedActions.size(), 88u);
    // Codes 7 and 8 are filtered out for a login without rights, while 29 survives as a code that
    // needs none.
    EXPECT_FALSE(c.control.AllowedActions.test(7));
    EXPECT_FALSE(c.control.AllowedActions.test(8));
    EXPECT_TRUE(c.control.AllowedActions.test(29));
    // The flags are read back through the TOrderLinkState base, so the test also covers what a
    // holder of that interface sees after the control changes one.
    const TOrderLinkState &state = c.control;
    EXPECT_TRUE(state.HostStatusNormal());
    EXPECT_TRUE(state.TradingLinkUp());
    c.control.SetTradingLinkUp(false);
    EXPECT_FALSE(state.TradingLinkUp());
    EXPECT_EQ(c.control.ActionTimeStamp(), "09:30:15");
    // Both controls are alive at this point, so their handle texts have to differ; the text must
    // also parse as a decimal number.
    TOrderActionControl other(Reader({}));
    EXPECT_NE(other.ApplicationHandleText(), c.control.ApplicationHandleText());
    bool isNumber = false;
    c.control.ApplicationHandleText().toLongLong(&isNumber);
    EXPECT_TRUE(isNumber);
}

// A repeated number keeps its first place in the list: N1, N2, N1 gives N1, N2. Since it is held
// once, a single removal takes it out completely.
TEST(OrderActionControl, SubmittedOrdersKeepNoDuplicates)
{
    Control c(cmDBMode);
    c.control.AddSubmittedOrder("N1");
    c.control.AddSubmittedOrder("N2");
    c.control.AddSubmittedOrder("N1");
    EXPECT_EQ(c.control.SubmittedOrders(), (QStringList{"N1", "N2"}));
    c.control.RemoveSubmittedOrder("N1");
    EXPECT_EQ(c.control.SubmittedOrders(), QStringList{"N2"});
}

// --- exchange removal ------------------------------------------------------

struct DeleteExchCase {
    const char *line;
    // Exchanges whose tag 20 must stay in the line. Without a value there are no exceptions and
    // the tag is removed for every exchange.
    std::optional<QStringList> special;
    const char *expected;
};

// The head, up to the first numeric tag, stays in front, and the pairs after it are sorted by tag
// as text, not as numbers: 6, 13, 33, 400 come out as 13, 33, 400, 6. An exchange inside the head,
// as in "direct|SEHK|cancel", is not a pair and stays.
TEST(DeleteExch, RebuildsThePairsInTagTextOrderWithoutTheExchange)
{
    const std::optional<QStringList> manu = QStringList{"MANU"};
    // With a special exchange the line is left untouched, order included; an empty tag 20 is
    // dropped. A line without a head comes back with a leading bar. An odd field count, a repeated
    // tag, a tag written "06" or a non-numeric tag makes the line unfit for rebuilding, so its tag
    // 20 stays as well. A missing closing bar alone does no harm, and the rebuilt line gains one.
    const DeleteExchCase cases[] = {
        {"cancel|6|N1|13|alice|33|09:30:15|400|I|", manu, "cancel|13|alice|33|09:30:15|400|I|6|N1|"},
        {"change|3|45.5|4|1000|6|N1|20|SEHK|33|09:30:15|", manu, "change|3|45.5|33|09:30:15|4|1000|6|N1|"},
        {"direct|SEHK|cancel|7|E1|13|alice|20|SEHK|", manu, "direct|SEHK|cancel|13|alice|7|E1|"},
        {"add|20|MANU|6|N1|", manu, "add|20|MANU|6|N1|"},
        {"add|20|MANU|6|N1|", std::nullopt, "add|6|N1|"},
        {"add|20||6|N1|", manu, "add|6|N1|"},
        {"add|20|SEHK|6|N1|", QStringList{"SGX", "SEHK"}, "add|20|SEHK|6|N1|"},
        {"6|N1|20|SEHK|", manu, "|6|N1|"},
        {"cancel|", manu, "cancel|"},
        {"cancel|6|N1|foo|bar|13|alice|", manu, "cancel|6|N1|foo|bar|13|alice|"},
        // Lines the pairs would not give back whole stay exactly as built.
        {"add|0|700|20|HKEX|4|100|S|", manu, "add|0|700|20|HKEX|4|100|S|"},
        {"add|0|700|20|HKEX|4|100|S", manu, "add|0|700|20|HKEX|4|100|S"},
        {"add|0|700|20|HKEX|4|100||", manu, "add|0|700|20|HKEX|4|100||"},
        {"add|6|N1|6|N2|20|SEHK|", manu, "add|6|N1|6|N2|20|SEHK|"},
        {"add|06|N1|20|SEHK|", manu, "add|06|N1|20|SEHK|"},
        {"add|0|700|20|HKEX|4|100|", manu, "add|0|700|4|100|"},
        {"add|0|700|20|HKEX|4|100", manu, "add|0|700|4|100|"},
    };
    for (const DeleteExchCase &c : cases) {
        QString line = QString::fromLatin1(c.line);
        // The line is edited in place, so each case needs its own copy of the text.
        DeleteExch(line, c.special);
        EXPECT_EQ(line, QString::fromLatin1(c.expected)) << c.line;
    }
}

TEST(DeleteExch, DoubleByteCharactersStayWhole)
{
    // A Big5 character whose second byte is "|", in the head and in a value.
    const int saved = platform::SystemCodePage();
    // The code page is process-wide, so the previous one is put back at the end for the tests that
    // follow.
    platform::SetSystemCodePage(950);
    const QString big5 = platform::ToUnicode(QByteArray("\xA4\x7C"));
    // One character proves that the two bytes were decoded together; otherwise the lines below
    // would not exercise the double-byte case.
    ASSERT_EQ(big5.size(), 1);
    QString line = "direct|" + big5 + "|cancel|7|E1|25|" + big5 + "|20|SEHK|";
    EXPECT_TRUE(DeleteExch(line, QStringList{"MANU"}));
    // Splitting by bytes would see a bar inside the character and shift every later field. The
    // character must survive both as part of the head and as the value of tag 25, which sorts
    // before 7 as text.
    EXPECT_EQ(line, "direct|" + big5 + "|cancel|25|" + big5 + "|7|E1|");
    platform::SetSystemCodePage(saved);
}

struct SendExchCase {
    const char *sendExch;
    // An empty text selects the default list, MANU; "***" selects none.
    const char *special;
    const char *exchange;
    bool kept;
};

// With sendEXCH on, tag 20 stays for any exchange. With it off, only the special list saves the
// tag: MANU survives under the default list but not once the setting names SGX and CME instead.
TEST(OrderActionControl, SendExchAndItsSpecialListDecideTag20)
{
    const SendExchCase cases[] = {
        {"Y", "", "SEHK", true},   {"N", "", "MANU", true},       {"N", "", "SEHK", false},
        {"N", "***", "MANU", false}, {"N", "SGX,CME", "CME", true}, {"N", "SGX,CME", "MANU", false},
    };
    for (const SendExchCase &k : cases) {
        Control c(cmDBMode, {{"sendEXCH", k.sendExch}, {"SendExchSpecial", k.special}});
        // Tag 20 comes last, so a removal leaves the other pairs to be rebuilt around it.
        const QString line = "change|6|N1|10|AC1|20|" + QString::fromLatin1(k.exchange) + "|";
        ASSERT_TRUE(c.control.SendCommandToORD(line, false));
        EXPECT_EQ(c.LastLine().contains("|20|" + QByteArray(k.exchange) + "|"), k.kept)
            << k.sendExch << "/" << k.special << "/" << k.exchange << ": " << c.LastLine().constData();
        // The direct requests keep their own tag 20 in every case.
        auto order = MakeOrder({}, "AC1", 0, 100);
        c.control.QuoteRequest(nullptr, order.get());
        c.control.OrderDepth(nullptr, order.get());
        // The change line is at index 0, which puts the two direct requests at 1 and 2.
        ASSERT_GE(c.sent.size(), 3);
        EXPECT_TRUE(c.sent[1].line.startsWith("direct|SEHK|quoterequest|"));
        EXPECT_TRUE(c.sent[2].line.startsWith("direct|SEHK|orderdepth|"));
    }
    // The strictest setting: removal is on and no exchange is excepted, yet a direct request must
    // still carry its tag 20.
    Control direct(cmDBMode, {{"sendEXCH", "N"}, {"SendExchSpecial", "***"}, {"DirectOrderExch", "XHKG"}});
    auto order = MakeOrder({}, "AC1", 1, 300);
    EXPECT_TRUE(direct.control.QuoteRequest(nullptr, order.get()));
    // The head names the order's own exchange, SEHK, while tag 20 takes the configured XHKG. The
    // pairs are still in the order they were built, 33 before 4 before 11, which shows that the
    // line did not pass through the sorting removal. DB-Mode appends the session tag 191 but
    // neither the "ORD|" prefix nor a password.
    EXPECT_EQ(direct.LastLine(), "direct|SEHK|quoterequest|0|00005|13|alice|33|09:30:15|4|300|11|1|400|I|20|XHKG|"
                                 "191|S1|");
}

TEST(OrderActionControl, DirectRequestsNeedASymbolAndAnExchange)
{
    Control c(cmDBMode);
    auto noExchange = MakeOrder({}, "AC1", 0, 100);
    noExchange->Exch.clear();
    auto noSymbol = MakeOrder({}, "AC1", 0, 100);
    noSymbol->Symbol.clear();
    auto splitting = MakeOrder({}, "AC1", 0, 100);
    // An exchange holding bars would add fields of its own to the line, here a second tag 4 with
    // 999, so it is refused just like an empty one.
    splitting->Exch = "SEHK|4|999";
    for (TtolvOrder *o : {noExchange.get(), noSymbol.get(), splitting.get()}) {
        EXPECT_FALSE(c.control.QuoteRequest(nullptr, o));
        EXPECT_FALSE(c.control.OrderDepth(nullptr, o));
    }
    // Six calls were made, two for each order, and none may have reached the sender.
    EXPECT_TRUE(c.sent.isEmpty());
}

// --- the sending step's answer ---------------------------------------------

TEST(OrderActionControl, AMissingSenderSendsNothingAndAnswersFalse)
{
    Control c(cmIMode);
    // The fixture is passed as the owner of the handler being taken off; after this the control
    // has nobody to hand a line to.
    c.control.OnSendMessage.Clear(&c);
    testsupport::LogCapture log;
    EXPECT_FALSE(c.control.SendCommandToORD("cancel|6|N1|13|alice|", false));
    // Checked before the further calls, so the single entry belongs to this one send.
    ASSERT_EQ(log.Count("No order sender bound"), 1);
    auto order = MakeOrder({}, "AC1", 0, 100);
    EXPECT_FALSE(c.control.QuoteRequest(nullptr, order.get()));
    EXPECT_FALSE(c.control.AddOrder(nullptr, order.get(), false));
}

TEST(OrderActionControl, ALineTheSenderDidNotWriteIsLoggedMasked)
{
    Control c(cmIMode);
    // The sender still receives and records the line but reports that it was not written, which is
    // the answer the control has to pass on and log.
    c.accept = false;
    testsupport::LogCapture log;
    EXPECT_FALSE(c.control.SendCommandToORD("change|6|N1|4|510|13|alice|", false));
    ASSERT_EQ(c.sent.size(), 1);
    // The caller's line has 510 as the value of tag 4, and the control appends a real tag 510 with
    // the password. The two must not be confused.
    EXPECT_TRUE(c.LastLine().endsWith("|510|pw1|")) << c.LastLine().constData();
    const QStringList lines = log.Matching("Order line not sent");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_FALSE(lines[0].contains("pw1")) << lines[0];
    // Masking goes by tag, not by text: the value 510 of tag 4 stays readable while the value of
    // the appended tag 510 is hidden.
    EXPECT_TRUE(lines[0].contains("|4|510|")) << lines[0];
}

TEST(OrderActionControl, APasswordThatWouldSplitTheLineIsNeitherSentNorLogged)
{
    Control c(cmIMode);
    // A bar inside the password would end tag 510 early: "510|p|w|" reads as password "p" followed
    // by a stray field "w". The line is therefore refused before it reaches the sender.
    c.login.session.Password = "p|w";
    testsupport::LogCapture log;
    EXPECT_FALSE(c.control.SendCommandToORD("cancel|6|N1|", false));
    EXPECT_TRUE(c.sent.isEmpty());
    for (const QString &line : log.Lines())
        EXPECT_FALSE(line.contains("p|w")) << line;
}

// A line whose last field is not closed: the session and password tags
// stay tags, so the log masks them.
TEST(OrderActionControl, ALineWithoutItsClosingBarKeepsTheAppendedTagsTags)
{
    Control c(cmIMode);
    c.accept = false;
    testsupport::LogCapture log;
    EXPECT_FALSE(c.control.SendCommandToORD("cancel|6|N1|400", false));
    ASSERT_EQ(c.sent.size(), 1);
    // The control supplies the missing bar before adding its tags, since "400191" would otherwise
    // become one field. Read strictly in pairs, 191 would now be the value of 400 and S1 would
    // look like a tag, so the masking cannot rely on counting fields from the start.
    EXPECT_EQ(c.sent[0].line, "ORD|cancel|6|N1|400|191|S1|510|pw1|");
    for (const QString &line : log.Lines()) {
        EXPECT_FALSE(line.contains("S1")) << line;
        EXPECT_FALSE(line.contains("pw1")) << line;
    }
}

TEST(OrderActionControl, APopupIdOfANewOrderIsHandedOnOnlyWithPopup)
{
    Control c(cmIMode);
    QStringList popups;
    // The list serves as the handler's owner and also collects the ids handed on.
    c.control.OnAddPromptOrderID.Set(&popups, [&](void *, const QString &id) {
        popups << id;
        return true;
    });
    // Tag 6 is empty, as in a new order. Tag 487 holds several entries separated by commas, and
    // only the text between "PopupID=" and the comma is the id.
    const QString line = "add|6||10|AC1|487|PopupID=65540_3,IdentifyID=x|";
    // Three sends, one hand-over: the first lacks the popup flag, and the third has the flag but
    // no tag 487.
    c.control.SendCommandToORD(line, false);
    c.control.SendCommandToORD(line, true);
    c.control.SendCommandToORD("add|6||10|AC1|", true);
    EXPECT_EQ(popups, QStringList{"65540_3"});
}

// --- the order-error choices ----------------------------------------------

class Resubmitting : public TOrderActionControl
{
public:
    using TOrderActionControl::TOrderActionControl;
    // Records what the error reply passes on instead of building a line, so the test sees the
    // order's fields exactly as they stand at resubmission. The first number is 1 when the control
    // names itself as the sender.
    bool AddOrder(void *sender, TtolvOrder *order, bool withCheck) override
    {
        calls << QStringLiteral("add(%1,%2) 39=%3 25=%4 40=%5 5=%6 489=%7")
                     .arg(sender == this)
                     .arg(withCheck)
                     .arg(order->Value39)
                     .arg(order->Remark)
                     .arg(order->OrderFlags)
                     .arg(order->Status)
                     .arg(order->OrderFlags2);
        return true;
    }
    bool CancelOrderNoCheck(void *, TtolvOrder *order) override
    {
        calls << "cancel " + order->TolvOrderNo;
        return true;
    }
    // The calls in the order they were made; an empty list means the choice did nothing.
    QStringList calls;
};

TEST(OrderActionControl, OrderErrorChoicesOnNewAndExistingOrders)
{
    // The controls below are built directly and not through Control, so the login has to be set up
    // here.
    Login login(cmDBMode);
    struct Case {
        bool isNew;
        int choice;
        QString expected;
    };
    // Every order starts with 39=7, 25=why, 40=16, 5=9 and 489=0, so a row shows what its choice
    // changes. Choice 0 changes nothing. Choice 1 clears 39, the remark and the status and adds 3
    // to the flags, 16 to 19. Choice 5 sets only 64 in the second flag word. All of them resubmit
    // with the check off.
    const Case cases[] = {
        {true, 0, "add(1,0) 39=7 25=why 40=16 5=9 489=0"},
        {true, 1, "add(1,0) 39=0 25= 40=19 5=0 489=0"},
        {true, 2, "add(1,0) 39=0 25= 40=16 5=6 489=0"},
        {true, 3, "add(1,0) 39=0 25=why 40=16 5=5 489=0"},
        {true, 4, "add(1,0) 39=7 25=why 40=16 5=5 489=0"},
        {true, 5, "add(1,0) 39=7 25=why 40=16 5=9 489=64"},
        {true, 6, ""},
        {false, 0, ""},
        {false, 5, ""},
        {false, 7, ""},
        {true, -1, ""},
    };
    for (const Case &k : cases) {
        Resubmitting control(Reader({}));
        QList<std::pair<QString, int>> copies;
        control.OnCopyOrder.Set(&copies, [&](void *, TtolvOrder *copy) {
            copies << std::pair{copy->TolvOrderNo, copy->Quantity};
            return true;
        });
        // An empty order number is what makes the order a new one; choices 0 to 5 act only on
        // those.
        auto order = MakeOrder(k.isNew ? QString() : QStringLiteral("N1"), "AC1", 0, 1000);
        order->Value39 = 7;
        order->Remark = "why";
        order->OrderFlags = 16;
        order->Status = 9;
        control.OnOrderErrorReply(order.get(), k.choice);
        // An empty expectation has to become an empty list, not a list holding one empty string.
        EXPECT_EQ(control.calls, k.expected.isEmpty() ? QStringList() : QStringList{k.expected})
            << k.isNew << " " << k.choice;
        EXPECT_TRUE(copies.isEmpty());
    }
    Resubmitting control(Reader({}));
    QList<std::pair<QString, int>> copies;
    control.OnCopyOrder.Set(&copies, [&](void *, TtolvOrder *copy) {
        copies << std::pair{copy->TolvOrderNo, copy->Quantity};
        return true;
    });
    auto order = MakeOrder("N1", "AC1", 0, 1000);
    order->FillQty = 400;
    control.OnOrderErrorReply(order.get(), 6);
    EXPECT_EQ(control.calls, QStringList{"cancel N1"});
    ASSERT_EQ(copies.size(), 1);
    // The copy covers only what is still open, 1000 less 400 filled, and has no order number, so
    // it counts as a new order. The original is cancelled as well.
    EXPECT_EQ(copies[0], (std::pair<QString, int>{QString(), 600}));
    // A missing order is ignored: the count below still includes only the earlier cancel.
    control.OnOrderErrorReply(nullptr, 6);
    EXPECT_EQ(control.calls.size(), 1);
}

TEST(OrderActionControl, ResubmissionAndCancelRenderTheirLines)
{
    // DESK comes out as tag 488, and DoOrdRequest as 1024 in tag 489.
    Control c(cmDBMode, {{"DESK", "D1"}, {"DoOrdRequest", "Y"}});
    auto fresh = MakeOrder({}, "AC1", 0, 1000);
    c.control.OnOrderErrorReply(fresh.get(), 0);
    ASSERT_EQ(c.sent.size(), 1);
    EXPECT_TRUE(c.LastLine().startsWith("add|")) << c.LastLine().constData();
    EXPECT_TRUE(c.LastLine().contains("|13|alice|"));
    EXPECT_TRUE(c.LastLine().contains("|489|1024|"));
    EXPECT_TRUE(c.LastLine().contains("|488|D1|"));
    // In DB-Mode the line is routed by the order's account, so the account is the key given to the
    // sender.
    EXPECT_EQ(c.sent.last().key, "AC1");
    auto existing = MakeOrder("N7", "AC2", 1, 500);
    existing->FillQty = 100;
    c.control.OnCopyOrder.Set(&c, [](void *, TtolvOrder *) { return true; });
    c.control.OnOrderErrorReply(existing.get(), 6);
    ASSERT_EQ(c.sent.size(), 2);
    // Tag 4 carries the full quantity of 500 although 100 are already filled; only the copy is
    // reduced to the open part.
    EXPECT_EQ(c.LastLine(), "cancel|6|N7|13|alice|33|09:30:15|400|I|489|1024|10|AC2|0|00005|3|45.500000000|4|500|"
                            "488|D1|191|S1|");
    // A checked submission is never sent unchecked.
    EXPECT_FALSE(c.control.AddOrder(nullptr, fresh.get()));
    EXPECT_EQ(c.sent.size(), 2);
}

// --- closable quantity -----------------------------------------------------

TEST(OrderActionControl, AvailableCloseQuantityLessLiveCloseOrders)
{
    Login login(cmDBMode);
    TUserProfile::setInstance(TiUserProfile::Create("alice", ""));
    TTOLVOrderList store;
    // Puts a closing order into the store. The tweak runs last, so it can undo any of the presets,
    // and it must come before the move, which gives the order away.
    const auto add = [&](const QString &no, const QString &account, int side, int qty, int status,
                         std::function<void(TtolvOrder &)> tweak = {}) {
        auto o = MakeOrder(no, account, side, qty);
        o->OpenClose = 2;
        o->Status = status;
        if (tweak)
            tweak(*o);
        store.AddOrder(std::move(o));
    };
    // Only C1 and C2 count against the long position, 150 together. Each of the others differs
    // from them in a single respect that must exclude it, and its quantity of 1000 would push the
    // result to zero if it slipped through.
    add("C1", "AC1", 1, 100, 1);
    add("C2", "AC1", 1, 50, 5);
    add("C3", "AC1", 1, 1000, 2);                                          // filled part: not live
    add("C4", "AC2", 1, 1000, 1);                                          // another account
    add("C5", "AC1", 0, 1000, 1);                                          // the same side
    add("C6", "AC1", 1, 1000, 1, [](TtolvOrder &o) { o.OpenClose = 1; });  // an opening order
    add("C7", "AC1", 1, 1000, 1, [](TtolvOrder &o) { o.OrderFlags = 0x20; });
    add("C8", "AC1", 1, 1000, 1, [](TtolvOrder &o) { o.OrderFlags3 = 0x20000; });
    add("C9", "AC1", 1, 1000, 1, [](TtolvOrder &o) { o.Symbol = "00700"; });
    Control c(cmDBMode);
    // The control keeps a plain pointer, so the store is declared before it and outlives it.
    c.control.OrderList = &store;
    TPositionDataClass position;
    position.Symbol = "00005";
    position.LongQty = 400;
    position.ShortQty = 120;
    // 400 long less the 150 in live closing orders on the opposite side leaves 250.
    EXPECT_EQ(c.control.GetAvailCloseQty(&position, "AC1", 0), 250);
    // For side 1 the short quantity counts, and C5 on side 0 is now the closing order: 120 less
    // 1000 is negative and is raised to 0. A side other than 0 or 1 also gives 0.
    EXPECT_EQ(c.control.GetAvailCloseQty(&position, "AC1", 1), 0);
    EXPECT_EQ(c.control.GetAvailCloseQty(&position, "AC1", 2), 0);
    // The same position seen from AC2 meets only C4: 400 less 1000 ends at 0.
    EXPECT_EQ(c.control.GetAvailCloseQty(&position, "AC2", 0), 0);
    position.LongQty = 100;
    // 100 less 150 would be -50; the answer never goes below zero here.
    EXPECT_EQ(c.control.GetAvailCloseQty(&position, "AC1", 0), 0);
    EXPECT_EQ(c.control.GetAvailCloseQty(nullptr, "AC1", 0), 0);
    // The profile instance is shared by the whole process, so it is taken away again for later
    // tests.
    TUserProfile::setInstance(nullptr);
}

TEST(OrderActionControl, RejectOrderLogsAndSendsNothing)
{
    Control c(cmIMode);
    testsupport::LogCapture log;
    auto order = MakeOrder("N1", "AC1", 0, 100);
    c.control.RejectOrder(nullptr, order.get());
    EXPECT_TRUE(c.sent.isEmpty());
    // The log entry is the only trace of the call, and it names the order.
    EXPECT_EQ(log.Count("Reject of order N1 not sent"), 1);
}

} // namespace
