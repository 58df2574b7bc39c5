// Operations on several orders and on positions: the reference change of a
// selection, the working orders of a position about to be closed, closing
// positions, and the change of a combined order.
#include "Source/Core/Accounts/TPortfolioClass.h"
#include "Source/Core/Accounts/TPortfolioList.h"
#include "Source/Core/Config/TUserConfigMgr.h"
#include "tests/Source/Orders/dispatch/DispatchWorld.h"

#include <gtest/gtest.h>

using namespace dispatchtest;

namespace {

// Cuts each line to its first fields and joins the results with semicolons, so one comparison
// covers the commands, their order and their number. With three fields, a line
// cancel|6|B1|13|alice|... gives cancel|6|B1. An empty list gives an empty string.
QString Heads(const QStringList &lines, int fields = 3)
{
    QStringList heads;
    for (const QString &line : lines)
        heads << line.section('|', 0, fields - 1);
    return heads.join(';');
}

// Pairs of a line as tag → value (first wins).
QHash<QString, QString> Pairs(const QString &line)
{
    const QStringList parts = line.split('|');
    QHash<QString, QString> pairs;
    // Starts behind the command word, so in schange|6|N1|13|alice| tag 6 maps to N1 and 13 to
    // alice. The bound drops the empty piece after the closing separator. A second leading word,
    // such as ORD, would shift the pairing by one, so this suits only lines that begin with the
    // command itself.
    for (int i = 1; i + 1 < parts.size(); i += 2)
        if (!pairs.contains(parts[i]))
            pairs.insert(parts[i], parts[i + 1]);
    return pairs;
}

struct PositionsAndBulkAsked {
    QStringList texts;
    int answer = platform::mrYes;
    explicit PositionsAndBulkAsked(TOrderActionControl &control)
    {
        // The handler captures this, so the object must outlive each call that may ask. Changing
        // answer later takes effect at the next question.
        control.OnOrderMsgDlg.Set(this, [this](const QString &text, platform::MsgDlgType, int, int, bool) {
            texts << text;
            return answer;
        });
    }
};

// The work modes' lists fill themselves; the test fills one directly.
struct FilledPortfolios : TPortfolioList {
    using TPortfolioList::AddPortfolio;
};

// A portfolio list with the account's positions: symbol, long, short.
struct Positions {
    // Builds one portfolio for the account and installs its list as the shared instance that the
    // control looks up. Since there is one such instance, only one Positions may be alive at a
    // time.
    explicit Positions(const QString &account, std::initializer_list<std::tuple<const char *, int, int>> rows)
    {
        auto list = std::make_unique<FilledPortfolios>();
        auto portfolio = std::make_unique<TPortfolioClass>();
        portfolio->SetAccount(account);
        for (const auto &[symbol, longQty, shortQty] : rows) {
            auto position = std::make_unique<TPositionDataClass>();
            position->Symbol = QString::fromLatin1(symbol);
            position->Account = account;
            // Both sides sit in one position entry as positive numbers: a short holding of 200 is
            // a ShortQty of 200, not a negative LongQty.
            position->LongQty = longQty;
            position->ShortQty = shortQty;
            portfolio->AddPosData(std::move(position));
        }
        list->AddPortfolio(std::move(portfolio));
        TPortfolioList::SetInstance(std::move(list));
    }
    // Removes the shared list, so that a later test does not find these holdings.
    ~Positions() { TPortfolioList::SetInstance(nullptr); }
};

} // namespace

// --- reference change of a selection

TEST(ReferenceChange, TheEditorCancelledAsksAndSendsNothing)
{
    World w;
    PositionsAndBulkAsked asked(*w.control);
    w.Add("N1", 1);
    // An editor closed without confirming never calls ChangeAllOrderStat, and that call is what
    // asks and sends. Its true result still makes the action count as handled.
    w.control->OnBulkChangeOrderRef.Set(&w, [](void *, TtolvOrder *) { return true; });
    EXPECT_TRUE(w.control->OnActionTaken(QStringList{"N1"}, "N1", 41));
    EXPECT_TRUE(asked.texts.isEmpty());
    EXPECT_TRUE(w.lines.isEmpty());
}

TEST(ReferenceChange, OneQuestionForTheSelectionAndOneLinePerStoredOrder)
{
    World w;
    PositionsAndBulkAsked asked(*w.control);
    w.Add("N1", 1);
    w.Add("N3", 2)->SysRefValue = "old";
    QStringList seen;
    // The editor confirms at once with a template carrying the new references.
    w.control->OnBulkChangeOrderRef.Set(&w, [&](void *numbers, TtolvOrder *) {
        // The selection arrives as an untyped pointer to a QStringList. It is copied, because the
        // checks run after the handler has returned.
        seen = *static_cast<QStringList *>(numbers);
        TtolvOrder edited;
        edited.Text485 = "REF";
        edited.SysRefValue = "R-9";
        edited.UserRef = "client 7";
        // The question and the sending happen inside this call, while OnActionTaken is still
        // running and the local template is still alive.
        w.control->ChangeAllOrderStat(nullptr, &edited);
        return true;
    });
    // N2 was never added to the store. It still appears in the question, but it ends in a warning
    // box instead of a line, so three numbers give two lines.
    w.control->OnActionTaken(QStringList{"N1", "N2", "N3"}, "N1", 41);
    EXPECT_EQ(seen, (QStringList{"N1", "N2", "N3"}));
    EXPECT_EQ(asked.texts, QStringList{"Change all orders reference?\r\nN1\r\nN2\r\nN3\r\n"});
    ASSERT_EQ(w.lines.size(), 2);
    // The template's fields land under their own tags: Text485 under 485, SysRefValue under 486
    // and UserRef under 74. The pairs before them, such as the time under 33, describe the stored
    // order.
    EXPECT_EQ(w.lines[0], "schange|6|N1|13|alice|33|09:30:15|40|0|25||400|I|485|REF|486|R-9|74|client 7|191|S1|");
    EXPECT_TRUE(w.lines[1].startsWith("schange|6|N3|"));
    // The order gone from the store draws the order book's warning.
    ASSERT_EQ(w.boxes.size(), 1);
    EXPECT_EQ(w.boxes[0].text, "that a row is not selected");
    // The stored orders keep their references until the server's update.
    EXPECT_EQ(w.store.getOrderByOrderNum("N3")->SysRefValue, "old");
}

TEST(ReferenceChange, SystemReferenceTagsOnlyWithAValueAndTheAuctionRule)
{
    World w;
    PositionsAndBulkAsked asked(*w.control);
    // Called without a selection, just to hand over the template. The template is static because
    // the lambda returns its address; a local one would be gone before ChangeAllOrderStat could
    // read it.
    w.control->ChangeAllOrderStat(nullptr, [] {
        static TtolvOrder edited;
        edited.Text485 = "REF";
        return &edited;
    }());
    w.Add("N1", 1);
    w.control->BulkChangeRefNoCheck(nullptr, w.store.getOrderByOrderNum("N1"));
    ASSERT_EQ(w.lines.size(), 1);
    // The template does carry REF for 485, yet the pair is left out because SysRefValue was not
    // set. The two tags go out together or not at all.
    EXPECT_FALSE(Pairs(w.lines[0]).contains("485"));
    EXPECT_FALSE(Pairs(w.lines[0]).contains("486"));
    // An auction order of SEHK without a stored price keeps its price.
    TtolvOrder *ao = w.Add("N2", 1);
    ao->OrderFlags = 0x200;
    ao->Price = 0;
    TtolvOrder changed;
    // Working on a copy leaves the stored price at 0 while the request says 12, which is the
    // difference the auction rule refuses.
    changed.assign(*ao);
    changed.Price = 12;
    w.control->BulkChangeRefNoCheck(nullptr, &changed);
    // The one line is still that of N1; the refused change added a box and no line.
    EXPECT_EQ(w.lines.size(), 1);
    ASSERT_EQ(w.boxes.size(), 1);
    EXPECT_EQ(w.boxes[0].text, "Change price not allowed for AO order.");
}

TEST(ReferenceChange, DecliningTheQuestionSendsNothing)
{
    World w;
    PositionsAndBulkAsked asked(*w.control);
    asked.answer = platform::mrNo;
    w.Add("N1", 1);
    // The order is in the store and could be changed, so the false result comes from the answer
    // No. The empty selection after it returns false as well.
    EXPECT_FALSE(w.control->BulkAllOrder(nullptr, {"N1"}));
    EXPECT_FALSE(w.control->BulkAllOrder(nullptr, {}));
    EXPECT_TRUE(w.lines.isEmpty());
}

// --- the working orders of a position about to be closed

TEST(OutstandingOrders, WhatClosingAPositionCancelsOrHandsToTheBracketLegs)
{
    struct Case {
        const char *name;
        int filter;
        // The orders: number, side, open/close, flags 490; all pending.
        std::vector<std::tuple<const char *, int, int, qint32>> orders;
        const char *lines;
    };
    // The filter is the side of the orders to cancel, not of the position: 0 takes the buys, 1 the
    // sells, -1 both. For a long position the buy would add to the holding, while the sell already
    // reduces it and is kept.
    const Case cases[] = {
        {"long: a pending buy is cancelled, a sell kept", 0, {{"B1", 0, 1, 0}, {"S1", 1, 1, 0}}, "cancel|6|B1"},
        {"short: the sell is cancelled", 1, {{"B1", 0, 1, 0}, {"S1", 1, 1, 0}}, "cancel|6|S1"},
        {"any side: both", -1, {{"B1", 0, 1, 0}, {"S1", 1, 1, 0}}, "cancel|6|B1;cancel|6|S1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        for (const auto &[number, side, openClose, flags] : c.orders) {
            TtolvOrder *o = w.Add(number, 1);
            o->Side = side;
            o->OpenClose = openClose;
            o->OrderFlags3 = flags;
        }
        w.control->HandleOutstandingOrder(nullptr, "AC1", c.filter, "00005");
        // Compares the whole joined list, so a cancel too many fails just like a missing one. For
        // -1 the cancels must follow the order in which the orders were added.
        EXPECT_EQ(Heads(w.lines), QString::fromLatin1(c.lines));
    }
}

TEST(OutstandingOrders, OtherAccountsSymbolsAndStatesAreLeftAlone)
{
    // Each order differs from a cancellable one in a single point: N1 in status, N2 in symbol, N3
    // in account. The filter -1 below rules out the side as the reason for being spared.
    World w;
    w.Add("N1", 2);
    w.Add("N2", 1)->Symbol = "00700";
    w.Add("N3", 1)->Account = "AC2";
    w.control->HandleOutstandingOrder(nullptr, "AC1", -1, "00005");
    EXPECT_TRUE(w.lines.isEmpty());
}

// --- closing positions

TEST(ClosePositions, LongAndShortOfOneSymbolGiveTwoMarketCloseOrdersTheSellFirst)
{
    World w;
    Positions positions("AC1", {{"00005", 300, 200}, {"00700", 0, 0}});
    // A start value other than zero shows that the counter is continued. The two closing orders
    // take 4 and 5 for their prompt ids and leave it at 6.
    w.control->PopupCounter = 4;
    QStringList prompted;
    w.control->OnAddPromptOrderID.Set(&w, [&](void *, const QString &id) {
        prompted << id;
        return true;
    });
    // A working order of the flat symbol would be cancelled if it were looked at.
    w.Add("N7", 1)->Symbol = "00700";
    // Only 00005 has quantities, so the flat 00700 and the empty symbol must add nothing. The 300
    // long are closed by a sell of 300 and the 200 short by a buy of 200, the sell first.
    w.control->CloseAccountHoldingPosition(nullptr, "AC1", {"00005", "00700", ""});
    ASSERT_EQ(w.lines.size(), 2);
    const auto sell = Pairs(w.lines[0]);
    const auto buy = Pairs(w.lines[1]);
    EXPECT_TRUE(w.lines[0].startsWith("add|"));
    EXPECT_EQ(sell.value("11"), "1");
    EXPECT_EQ(sell.value("4"), "300");
    EXPECT_EQ(buy.value("11"), "0");
    EXPECT_EQ(buy.value("4"), "200");
    // What both closing orders share. Tag 40 is tested by its lowest bit only, since other flags
    // may stand beside it.
    for (const auto &p : {sell, buy}) {
        EXPECT_EQ(p.value("12"), "2");
        EXPECT_EQ(p.value("10"), "AC1");
        EXPECT_EQ(p.value("0"), "00005");
        EXPECT_TRUE(p.value("40").toInt() & 0x1);
    }
    const QString handle = w.control->ApplicationHandleText();
    EXPECT_EQ(prompted, (QStringList{handle + "-4", handle + "-5"}));
    // The id announced through OnAddPromptOrderID also travels in the line, which lets the prompt
    // be matched to its order.
    EXPECT_TRUE(w.lines[0].contains("PopupID=" + handle + "-4"));
    EXPECT_EQ(w.control->PopupCounter, 6);
}

TEST(ClosePositions, OneSideWithoutQuantityStillHandlesTheOutstandingOrders)
{
    World w;
    Positions positions("AC1", {{"00005", 300, 0}});
    TtolvOrder *sell = w.Add("S1", 1);
    sell->Side = 1;
    // The order was already in the store when its side was changed. Firing the event announces the
    // order as it now stands.
    w.store.FireEvent(sell);
    // Side 1 is the short side, which holds nothing here, so no closing order follows. The pending
    // sell is cancelled all the same.
    w.control->CloseSpecifyHoldingPosition(nullptr, "AC1", 1, "00005");
    EXPECT_EQ(Heads(w.lines), "cancel|6|S1");
    // The long side: the pending sell holds part of it already.
    w.lines.clear();
    TtolvOrder *held = w.Add("S2", 1);
    held->Side = 1;
    held->OpenClose = 2;
    // This sell is marked as closing, so its 100 count as already committed. Of the 300 long only
    // 300 - 100 = 200 are left to sell.
    held->Quantity = 100;
    w.store.FireEvent(held);
    w.control->CloseSpecifyHoldingPosition(nullptr, "AC1", 0, "00005");
    ASSERT_FALSE(w.lines.isEmpty());
    // Reads the last line, because cancels of outstanding orders may come before the closing
    // order.
    EXPECT_EQ(Pairs(w.lines.last()).value("4"), "200");
    EXPECT_EQ(Pairs(w.lines.last()).value("11"), "1");
    // No account: nothing at all.
    w.lines.clear();
    w.control->CloseSpecifyHoldingPosition(nullptr, "", 0, "00005");
    EXPECT_TRUE(w.lines.isEmpty());
}

// --- multi-selections and re-submitting

TEST(SelectionActions, OneQuestionUnlessSwitchedOffThenEachOrder)
{
    for (const char *warn : {"", "N"}) {
        World w({"ORDReset", "ORDChange", "ORDCancel"}, {{"SelectedActionWarn", warn}});
        PositionsAndBulkAsked asked(*w.control);
        w.Add("N1", 2, 0, 300);
        EXPECT_TRUE(w.control->OnActionTaken(nullptr, QStringList{"N1"}, 31));
        // An empty setting leaves the question on and N switches it off. The action has to return
        // true either way.
        EXPECT_EQ(asked.texts.size(), *warn ? 0 : 1) << warn;
        if (!*warn) {
            EXPECT_EQ(asked.texts[0], "Reverse all the Orders?\r\nN1\r\n");
        }
    }
    World w;
    PositionsAndBulkAsked asked(*w.control);
    asked.answer = platform::mrNo;
    w.Add("N1", 1);
    // The order exists, so it is the answer No that gives false. The next call has no selection at
    // all and must end the same way.
    EXPECT_FALSE(w.control->OnActionTaken(nullptr, QStringList{"N1"}, 32));
    EXPECT_FALSE(w.control->OnActionTaken(nullptr, QStringList{}, 33));
    EXPECT_TRUE(w.lines.isEmpty());
}

TEST(SelectionActions, SellAllPosNeedsAQuantity)
{
    World w;
    TtolvOrder *o = w.Add("N1", 3);
    o->Quantity = 0;
    // The order is in the store, so the zero quantity is what refuses it. The null order after it
    // must be refused too, without being read.
    EXPECT_FALSE(w.control->SellAllPos(nullptr, o));
    EXPECT_FALSE(w.control->SellAllPos(nullptr, nullptr));
}

// --- the change of a combined order

TEST(CombinedChange, TheChangeThenTheFlagsAgain)
{
    World w;
    PositionsAndBulkAsked asked(*w.control);
    TtolvOrder *stored = w.Add("N1", 1);
    stored->OrderFlags4 = 0x28;
    TtolvOrder changed;
    // The request is a copy, so the stored order keeps its old quantity while the copy asks for
    // 800.
    changed.assign(*stored);
    changed.Quantity = 800;
    EXPECT_TRUE(w.control->FmsChangeOrder(nullptr, &changed));
    ASSERT_EQ(w.lines.size(), 2);
    EXPECT_TRUE(w.lines[0].startsWith("change|6|N1|13|alice|33|09:30:15|3|45.500000000|4|800|"));
    // The stored flags 0x28 are 32 + 8 = 40 in decimal, and they go out in a line of their own
    // behind the change.
    EXPECT_EQ(w.lines[1], "schange|6|N1|13|alice|491|40|191|S1|");
}

TEST(CombinedChange, TheQuestionByProductTypeAndRemainingQuantity)
{
    TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "ConfirmationChangeOrd", "Y");
    // The order has left the store: the question shows 0 remaining, and
    // nothing is sent.
    World w({"ORDReset", "ORDChange", "ORDCancel"}, {{"showRemainingQty", "Y"}});
    PositionsAndBulkAsked asked(*w.control);
    TtolvOrder gone;
    // The order is copied but never added to a store, so the control cannot find it under its
    // number.
    gone.assign(*actiontest::MakeOrder("N9", "AC1", 0, 500));
    // The user is asked and answers Yes, yet the result is false: the question comes first, and
    // the missing order stops the sending afterwards.
    EXPECT_FALSE(w.control->FmsChangeOrder(nullptr, &gone));
    ASSERT_EQ(asked.texts.size(), 1);
    EXPECT_TRUE(asked.texts[0].contains("Remain Qty : 0\r\n")) << asked.texts[0];
    EXPECT_TRUE(asked.texts[0].contains("New Total Amount: ")) << asked.texts[0];
    EXPECT_TRUE(w.lines.isEmpty());
    // Without the remaining-quantity settings: the total only.
    World plain;
    // The same order in a world without the setting: the question loses its remaining quantity but
    // keeps the new total.
    PositionsAndBulkAsked plainAsked(*plain.control);
    plain.control->FmsChangeOrder(nullptr, &gone);
    ASSERT_EQ(plainAsked.texts.size(), 1);
    EXPECT_FALSE(plainAsked.texts[0].contains("Remain Qty"));
    EXPECT_TRUE(plainAsked.texts[0].contains("New Total Amount: "));
    // The preference belongs to the shared config manager, so it is put back to keep later tests
    // from being asked.
    TUserConfigMgr::GetInstance()->StoreIniValue("Preference", "ConfirmationChangeOrd", "N");
}
