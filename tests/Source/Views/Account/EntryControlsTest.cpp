// The account edit (search drop-down, shortcuts, checks on leaving, default
// account, browse pickers) and the symbol box (padding, conversion, the
// market symbol list and an exchange's list with late names).
#include "tests/Source/Views/Account/EntryControlsSite.h"

#include "Source/Core/Config/TRv7ApplicationProfile.h"
#include "Source/Core/Prices/SymbolHistoryList.h"
#include "Source/Views/Account/TAccountListView.h"
#include "tolvlib/TConvertSymbolMgr.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using entrytest::EntryControlsTest;

// Each case types "12" under another count setting and compares the offered codes, then a last
// edit checks arrival, emptying and unknown text.
TEST_F(EntryControlsTest, TypingOffersNormalAccountsInCodeOrderWhateverTheirArrival)
{
    // 1201 arrives after 1300: a walk in arrival order that stops at the
    // first miss after a hit would lose it.
    site.Add("1200", "bob");
    site.Add("1300", "bob");
    site.Add("1201", "bob");
    // The third argument gives 1202 another account type, so it must be missing from each expected
    // list although it starts with "12".
    site.Add("1202", "bob", 3);
    struct Case {
        const char *count;
        int expectedCount;
        QStringList offered;
    };
    // Counts from 1 to 50 are taken as they are; 0, 51 and "abc" fall back to 5. With 1 the two
    // matches are cut to 1200, the lowest code.
    const Case cases[] = {
        {"", 5, {"1200", "1201"}},
        {"1", 1, {"1200"}},
        {"0", 5, {"1200", "1201"}},
        {"51", 5, {"1200", "1201"}},
        {"abc", 5, {"1200", "1201"}},
        {"50", 50, {"1200", "1201"}},
    };
    for (const Case &c : cases) {
        // The setting is stored before the edit is made and blanked again at the end of each
        // round, so the edit after the loop runs on the fallback of 5.
        entrytest::Setting count("AccountSearchCount", c.count);
        TAccountEdit &edit = MakeEdit();
        EXPECT_EQ(edit.AccountSearchCount(), c.expectedCount) << c.count;
        QTest::keyClicks(&edit, "12");
        EXPECT_EQ(edit.SearchItems(), c.offered) << c.count;
        DropEdit();
    }
    // Other types never show, whatever the switch; a later arrival shows
    // at once; an empty text closes the list.
    TAccountEdit &edit = MakeEdit();
    edit.IsShowAllAccount = true;
    site.Add("1199", "bob");
    QTest::keyClicks(&edit, "1");
    // Four codes start with "1" and are of the normal type, which fits under the limit of 5, so
    // the absence of 1202 comes from its type and not from the count.
    EXPECT_EQ(edit.SearchItems(), (QStringList{"1199", "1200", "1201", "1300"}));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_FALSE(edit.SearchListShown());
    // Typed letters are upper case; no account, no list.
    QTest::keyClicks(&edit, "zz");
    EXPECT_EQ(edit.text(), "ZZ");
    EXPECT_FALSE(edit.SearchListShown());
}

// Two accounts are enough to show wrapping in both directions. The later parts reuse the same
// edit, clearing it first so that each starts with a fresh list.
TEST_F(EntryControlsTest, UpAndDownWalkTheListWrappingAndEnterOrEscapeClose)
{
    site.Add("1200", "bob");
    site.Add("1201", "bob");
    TAccountEdit &edit = MakeEdit();
    QTest::keyClicks(&edit, "12");
    ASSERT_EQ(edit.SearchItems().size(), 2);
    // Three steps down over two entries: 1200, 1201, then round to 1200 again. The cursor is
    // expected behind the fourth character each time, so typing would go on at the end.
    const Qt::Key downs[] = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down};
    const char *seen[] = {"1200", "1201", "1200"};
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&edit, downs[i]);
        EXPECT_EQ(edit.text(), seen[i]) << i;
        EXPECT_EQ(edit.cursorPosition(), 4);
    }
    QTest::keyClick(&edit, Qt::Key_Up); // from the first to the last
    EXPECT_EQ(edit.text(), "1201");
    EXPECT_TRUE(edit.SearchListShown()); // walking offers nothing new
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_FALSE(edit.SearchListShown());
    EXPECT_EQ(edit.text(), "1201");

    edit.clear();
    QTest::keyClicks(&edit, "12");
    QTest::keyClick(&edit, Qt::Key_Up); // nothing chosen yet: the last
    EXPECT_EQ(edit.text(), "1201");
    QTest::keyClick(&edit, Qt::Key_Escape);
    EXPECT_FALSE(edit.SearchListShown());

    // A click on an entry takes it.
    edit.clear();
    QTest::keyClicks(&edit, "12");
    QListWidget *list = edit.SearchList();
    // The signal is emitted directly, so no mouse position is needed; row 1 is the second entry,
    // 1201.
    emit list->itemClicked(list->item(1));
    EXPECT_EQ(edit.text(), "1201");
    EXPECT_FALSE(edit.SearchListShown());

    // The edit moves to another window (a view docked elsewhere) and the
    // window it left closes, taking the list it held: the list comes back.
    auto first = std::make_unique<QWidget>();
    first->show();
    edit.setParent(first.get());
    // Qt hides a widget when its parent changes, so the edit has to be shown again after each
    // move.
    edit.show();
    edit.clear();
    QTest::keyClicks(&edit, "12");
    EXPECT_EQ(edit.SearchList()->window(), first.get());
    // The edit must leave the first window before that window is destroyed. As its child it would
    // be deleted with it, while the fixture's unique_ptr still owns it.
    edit.setParent(host.get());
    edit.show();
    first.reset();
    edit.clear();
    QTest::keyClicks(&edit, "12");
    EXPECT_EQ(edit.SearchItems(), (QStringList{"1200", "1201"}));
    EXPECT_EQ(edit.SearchList()->window(), host.get());
}

// A table drives DoExit directly, without focus changes. Each row gives the text, the switches,
// the expected message, the text left behind and how often OnExit was raised; a refused entry
// keeps its text and raises none.
TEST_F(EntryControlsTest, LeavingTheFieldChecksExpandsAndFills)
{
    site.Add("1200", "bob");
    site.Add("1201", "carol");
    site.Add("T3", "bob", 3);
    site.Add("D1", "dave"); // a user the login may not access
    Member("bob", "bob");
    // For a user field the member id has to match the user itself: bob passes, while carol, whose
    // id is alice, is refused although the login may access her accounts.
    Member("carol", "alice"); // not a member of its own
    // The blanks check trimming: the default account rows expect "1201" without them.
    TUserProfile::GetInstance()->DummyAccount = " 1201 ";

    // One bit per switch, so a row can combine them: Default | Enabled is 16 + 32 = 48.
    enum : unsigned { User = 1, Group = 2, ShowAll = 4, NoForceClear = 8, Default = 16, Enabled = 32, Restoring = 64,
                      Saved = 128 };
    struct Case {
        const char *text;
        unsigned flags;
        const char *box;
        const char *after;
        int exits;
    };
    // A group is checked code by code, and one bad code refuses the whole text wherever it stands.
    // "..." empties the field, unless force-clear is off, when it is checked like an account. ".."
    // brings back the saved account, or leaves the field empty if none was saved. The default
    // fills an empty field when both the edit's switch and the setting are on and the field is not
    // a user list. While a desktop is being restored, even D1 stays without a message, and no exit
    // is raised.
    const Case cases[] = {
        {"1200", 0, "", "1200", 1},
        {"D1", 0, "Account Invalid.", "D1", 0},
        {"NOPE", 0, "Account Invalid.", "NOPE", 0},
        {"T3", 0, "Account Invalid.", "T3", 0},
        {"T3", ShowAll, "", "T3", 1},
        {"bob", User, "", "bob", 1},
        {"carol", User, "Member Invalid.", "carol", 0},
        {"nobody", User, "Member Invalid.", "nobody", 0},
        {"1200,1201", Group, "", "1200,1201", 1},
        {"1200,A9", Group, "Account Invalid.", "1200,A9", 0},
        {"A9,1200", Group | ShowAll, "Account Invalid.", "A9,1200", 0},
        {"1200,T3", Group, "Account Invalid.", "1200,T3", 0},
        {"1200,T3", Group | ShowAll, "", "1200,T3", 1},
        {"...", 0, "", "", 1},
        {"...", NoForceClear, "Account Invalid.", "...", 0},
        {"..", Saved, "", "1200", 1},
        {"..", 0, "", "", 1},
        {"", Default | Enabled, "", "1201", 1},
        {"", Default, "", "", 1},
        {"", Enabled, "", "", 1},
        {"", Default | Enabled | User, "", "", 1},
        {"D1", Restoring, "", "D1", 0},
    };
    for (const Case &c : cases) {
        entrytest::Setting enable("EnableDefaultAccount", c.flags & Enabled ? "Y" : "N");
        TAccountEdit &edit = MakeEdit();
        edit.IsUserList = c.flags & User;
        edit.IsAcctGroupList = c.flags & Group;
        edit.IsShowAllAccount = c.flags & ShowAll;
        // The flag is turned round: force-clear is on for each row that does not carry
        // NoForceClear.
        edit.NeedToForceClear = !(c.flags & NoForceClear);
        edit.SupportDefaultAccount = c.flags & Default;
        if (c.flags & Saved)
            edit.SaveAccountId(" 1200 ");
        TRv7ApplicationProfile::GetInstance()->DesktopLoading = c.flags & Restoring;
        edit.setText(c.text);
        edit.DoExit();
        // The profile is shared by the whole process, so the loading flag is put back before the
        // checks and cannot leak into the next row or test.
        TRv7ApplicationProfile::GetInstance()->DesktopLoading = false;
        // An empty box column means that no message may appear at all, not one with an empty text.
        EXPECT_EQ(boxes.Texts(), c.box[0] ? QStringList{c.box} : QStringList{}) << c.text << " " << c.flags;
        EXPECT_EQ(edit.text(), c.after) << c.text << " " << c.flags;
        EXPECT_EQ(exits, c.exits) << c.text << " " << c.flags;
        DropEdit();
    }
}

// Uses real focus changes, where the report comes later through the event loop; hence the waiting
// before each check on its effects.
TEST_F(EntryControlsTest, AnInvalidEntryIsReportedAfterTheFocusMovedAndTakesTheFocusBack)
{
    site.Add("1200", "bob");
    TAccountEdit &edit = MakeEdit();
    QLineEdit other(host.get());
    other.move(0, 40);
    other.show();
    edit.setFocus();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return edit.hasFocus(); }));
    QTest::keyClicks(&edit, "X9");
    other.setFocus();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !boxes.Texts().isEmpty(); }));
    EXPECT_EQ(boxes.Captions(), QStringList{"System Alert"});
    EXPECT_EQ(boxes.Texts(), QStringList{"Account Invalid."});
    EXPECT_TRUE(testsupport::WaitUntil([&] { return edit.hasFocus(); }));
    // The refused entry must not count as an exit, even though the focus did leave the edit for a
    // while.
    EXPECT_EQ(exits, 0);

    // A valid one goes on and raises the exit.
    boxes.Clear();
    // The text is replaced while the edit has the focus again, so the next focus change runs the
    // check on a valid account.
    edit.setText("1200");
    other.setFocus();
    EXPECT_TRUE(testsupport::WaitUntil([&] { return exits == 1; }));
    EXPECT_TRUE(boxes.Texts().isEmpty());
    EXPECT_TRUE(other.hasFocus());
}

TEST_F(EntryControlsTest, BrowseGoesThroughThePickerOfTheFieldsKind)
{
    site.Add("1200", "bob");
    site.Add("1201", "bob");
    Member("bob", "bob");
    QStringList asked;
    TAccountBrowseRequest seen;
    // Builds one picker. The log and the last request are captured by reference, so they must
    // outlive the openers; name, result and text are captured by value because the parameters end
    // with the call.
    const auto answer = [&](const char *who, int result, const char *text) {
        return [&asked, &seen, who, result, text](const TAccountBrowseRequest &request) {
            asked << who;
            seen = request;
            return TAccountBrowseResult{result, text};
        };
    };
    struct Case {
        bool user;
        bool group;
        const char *typed;
        const char *picker;
        const char *after;
        int exits;
    };
    // Neither switch leads to the explorer, the user switch to the member picker and the group
    // switch to the group picker. An accepted answer replaces the text and raises the exit once.
    const Case cases[] = {
        {false, false, "", "explorer", "1201", 1},
        {true, false, "", "member", "bob", 1},
        {false, true, "", "group", "1200,1201", 1},
        {false, false, ".", "explorer", "1201", 1}, // "." on leaving browses
    };
    // The order matters: explorer, member, group. They stay installed until the end of their
    // scope.
    ScopedAccountBrowseOpeners openers({answer("explorer", platform::mrOk, "1201"),
                                        answer("member", platform::mrOk, "bob"),
                                        answer("group", platform::mrOk, "1200,1201")});
    for (const Case &c : cases) {
        asked.clear();
        TAccountEdit &edit = MakeEdit();
        int browsed = 0;
        edit.OnBrowse.Set(host.get(), [&](QObject *) { ++browsed; });
        edit.IsUserList = c.user;
        edit.IsAcctGroupList = c.group;
        edit.ViewingUser = "bob";
        edit.IsShowAllAccount = true;
        edit.setText(c.typed);
        // With an empty text the button is clicked; with "." the browse has to start from DoExit
        // instead.
        if (*c.typed)
            edit.DoExit();
        else
            edit.BrowseButton()->click();
        EXPECT_EQ(asked, QStringList{c.picker}) << c.picker;
        EXPECT_EQ(seen.ViewingUser, "bob");
        EXPECT_TRUE(seen.ShowAllAccount);
        EXPECT_EQ(seen.Owner, &edit);
        // OnBrowse is raised besides the picker being asked, once per browse.
        EXPECT_EQ(browsed, 1) << c.picker;
        EXPECT_EQ(edit.text(), c.after) << c.picker;
        EXPECT_EQ(exits, c.exits) << c.picker;
        DropEdit();
    }

    // Cancelled: nothing taken, the browse still raised. The member and
    // group pickers answer cancelled until the program installs them.
    ScopedAccountBrowseOpeners defaults({answer("explorer", platform::mrCancel, "1200"), {}, {}});
    // The first round asks the explorer that cancels, the second the empty member opener; both
    // must end the same way.
    for (const bool user : {false, true}) {
        TAccountEdit &edit = MakeEdit();
        int browsed = 0;
        edit.OnBrowse.Set(host.get(), [&](QObject *) { ++browsed; });
        edit.IsUserList = user;
        edit.setText("1201");
        edit.DoBrowseClick();
        EXPECT_EQ(browsed, 1);
        EXPECT_EQ(edit.text(), "1201");
        EXPECT_EQ(exits, 0);
        DropEdit();
    }
}

// Drives the real dialog without a user: options set on the dialog must reach its frame, and
// choosing in the frame must end the dialog.
TEST_F(EntryControlsTest, TheAccountExplorerHandsBackTheChosenAccount)
{
    site.Add("1200", "bob");
    site.Add("1201", "bob");
    site.Add("T3", "bob", 3);
    TAccountListView *dialog = TAccountListView::GetInstance();
    EXPECT_EQ(dialog->windowTitle(), "Account Explorer");
    EXPECT_EQ(dialog->size(), QSize(730, 330));
    dialog->SetShowAllAccount(true);
    EXPECT_TRUE(dialog->Frame()->IsShowAllAccount);
    dialog->SetShowUserIDAsMemberAcctID(true);
    EXPECT_TRUE(dialog->Frame()->ShowUserIDAsMemberAcctID);
    dialog->show();
    dialog->Frame()->UpdateSelection(2, true);
    const QString chosen = dialog->GetAccountSelected();
    EXPECT_FALSE(chosen.isEmpty());
    // Choosing closes the dialog with mrOk, the result on which the browse path takes the account.
    dialog->Frame()->ChooseAccount();
    EXPECT_EQ(dialog->result(), platform::mrOk);
    EXPECT_FALSE(dialog->isVisible());
    // Destroyed so that the options set above do not stay in the shared instance for the next
    // user.
    TAccountListView::DestroyInstance();
}

// Runs the real key shortcuts in both states. setText works in either one, so EditorEnabled limits
// the user's editing and not the program's.
TEST_F(EntryControlsTest, PasteAndCutChangeNothingWhileEditingIsOff)
{
    TAccountEdit &edit = MakeEdit();
    for (const bool enabled : {false, true}) {
        edit.EditorEnabled = enabled;
        edit.setText("XY");
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier); // cut
        EXPECT_EQ(edit.text(), enabled ? "" : "XY") << enabled;
        // Set after the cut, because a cut that works puts "XY" on the clipboard itself.
        QGuiApplication::clipboard()->setText("ab12");
        edit.setText("XY");
        // The cursor goes to the end with nothing selected, so an allowed paste appends: "XY" and
        // "ab12" give "XYAB12", in upper case like typed text.
        edit.end(false);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier); // paste
        EXPECT_EQ(edit.text(), enabled ? "XYAB12" : "XY") << enabled;
    }
}

// The edit is filled by the form-shown event and not when it is made; account, setting and the
// edit's own switch must all be in place before the event is dispatched.
TEST_F(EntryControlsTest, TheDefaultAccountArrivesWhenTheFormIsShown)
{
    TUserProfile::GetInstance()->DummyAccount = "1201";
    site.Add("1201", "bob");
    entrytest::Setting enable("EnableDefaultAccount", "Y");
    TAccountEdit &edit = MakeEdit();
    edit.SupportDefaultAccount = true;
    TRv7EventMgr::GetInstance()->DispatchOnFormShown(nullptr);
    EXPECT_EQ(edit.text(), "1201");
    // Once per edit.
    edit.clear();
    TRv7EventMgr::GetInstance()->DispatchOnFormShown(nullptr);
    EXPECT_EQ(edit.text(), "");
    // No callback is left on the channel: the edit gave up its own after the first event, which is
    // why the second one left the text empty.
    EXPECT_EQ(TRv7EventMgr::GetInstance()->ChannelCallbackCount("CID_FORMSHOWN"), 0);
}

TEST_F(EntryControlsTest, TheEditTakesTheButtonAndColoursOfItsDesign)
{
    TAccountEdit &edit = MakeEdit();
    EXPECT_EQ(edit.BrowseButton()->text(), "...");
    EXPECT_EQ(edit.BrowseButton()->width(), TAccountEdit::kButtonSize);
    // Qt's right() is the last column inside the rectangle. For the edit's width of 160 it is 157,
    // which leaves columns 158 and 159 free for the frame.
    EXPECT_EQ(edit.BrowseButton()->geometry().right(), edit.width() - 3);
    // A button that took the focus would make the edit lose it, and a click on browse would first
    // run the checks on leaving.
    EXPECT_EQ(edit.BrowseButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_GE(edit.height(), edit.MinimumEditHeight());
    TjyxColorManager *palette = TjyxColorManager::GetInstance();
    // make_tuple copies the three values. The manager is shared by all controls, so they are
    // written back at the end; the checks between are EXPECTs, which do not return early and skip
    // that.
    const auto saved = std::make_tuple(palette->InputBackColor, palette->DataColor, palette->BorderColor);
    palette->InputBackColor = platform::RGB(1, 2, 3);
    palette->DataColor = platform::RGB(4, 5, 6);
    palette->BorderColor = platform::RGB(7, 8, 9);
    // The edit already exists, so it learns of the changed fields through this call.
    palette->DispatchColorUpdated(nullptr);
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(1, 2, 3));
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(4, 5, 6));
    EXPECT_EQ(edit.BorderColor(), platform::RGB(7, 8, 9));
    std::tie(palette->InputBackColor, palette->DataColor, palette->BorderColor) = saved;
}

// The same codes run twice through one box, first without a conversion library and then with one,
// so the two expected columns differ by the library alone.
TEST_F(EntryControlsTest, SymbolCodesArePaddedConvertedAndPaddedAgain)
{
    struct Case {
        const char *typed;
        const char *plain;
        const char *converted;
    };
    // The test library: "ABC" -> "5"; leading zeros dropped.
    const Case cases[] = {
        {"5", "00005", "00005"},     {"700", "00700", "00700"},   {"12345", "12345", "12345"},
        {"123456", "123456", "123456"}, {"ABC", "ABC", "00005"}, {"5.HK", "5.HK", "5.HK"},
        {"-5", "-5", "-5"},
    };
    TSymbolHistoryEdit box(host.get());
    for (const Case &c : cases) {
        EXPECT_EQ(TSymbolHistoryEdit::IsValidSymbol(c.typed), c.plain) << c.typed;
        box.SetSymbolText(c.typed);
        box.DoExit();
        EXPECT_EQ(box.currentText(), c.plain) << c.typed;
        EXPECT_EQ(box.getsym(), c.plain) << c.typed;
    }
    // Leaving by a real focus change does the same.
    QLineEdit other(host.get());
    other.move(0, 60);
    other.show();
    box.show();
    box.setFocus();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return box.hasFocus(); }));
    // setEditText puts in "7" without padding, so the 00007 found later can come only from leaving
    // the box.
    box.setEditText("7");
    int exits = 0;
    box.OnExit.Set(host.get(), [&](QObject *) { ++exits; });
    other.setFocus();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return other.hasFocus(); }));
    EXPECT_EQ(box.currentText(), "00007");
    EXPECT_EQ(exits, 1);

    // The box is not handed this object; its existence is what turns conversion on, so it must
    // come after the plain cases. 00700 is cut to 700 by the library and padded back to 00700,
    // while ABC becomes 5 and then 00005.
    TConvertSymbolMgr conversion("entrycontrols_convert.dll");
    ASSERT_TRUE(conversion.IsLoaded());
    for (const Case &c : cases) {
        box.SetSymbolText(c.typed);
        box.DoExit();
        EXPECT_EQ(box.currentText(), c.converted) << c.typed;
    }
}

// The history is shared by the whole process, so it is cleared at the start and again once the
// checks on it are done.
TEST_F(EntryControlsTest, SymbolBoxFollowsTheMarketSymbolList)
{
    ClearSymbolHistory();
    AddToSymbolHistory({"00700", "00005"});
    TSymbolHistoryEdit box(host.get());
    box.show();
    EXPECT_EQ(entrytest::Items(box), (QStringList{"00005", "00700"}));
    EXPECT_EQ(box.maxVisibleItems(), 5);
    AddToSymbolHistory({"00001"});
    // 00001 goes to the end although it is the lowest code: an arrival while the box is open is
    // added and the list is not sorted again.
    EXPECT_EQ(entrytest::Items(box), (QStringList{"00005", "00700", "00001"}));
    box.SetIsAcceptSymbolList(false);
    EXPECT_EQ(box.count(), 0);
    AddToSymbolHistory({"00002"});
    // Switching the list off has to stop later updates as well as empty the box, or 00002 would
    // turn up here.
    EXPECT_EQ(box.count(), 0);
    // Typed text is upper case; Enter does nothing by itself but the host
    // still sees the key.
    int keys = 0;
    box.OnKeyDown.Set(host.get(), [&](QObject *, int) { ++keys; });
    QTest::keyClicks(box.lineEdit(), "hsi");
    EXPECT_EQ(box.currentText(), "HSI");
    QTest::keyClick(&box, Qt::Key_Return);
    // The three letters went to the line edit and are not counted; the one call is for the Enter
    // sent to the box.
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(box.currentText(), "HSI");
    ClearSymbolHistory();

    for (const char *show : {"no", "N", "Y", ""}) {
        entrytest::Setting history("ShowSymbolHistory", show);
        TSymbolHistoryEdit other(host.get());
        // The first letter decides, in either case: "no" and "N" turn the history off. Each box is
        // made after its setting is stored.
        EXPECT_EQ(other.HistoryEnabled(), show[0] != 'n' && show[0] != 'N') << show;
    }
}

// No server is used: codes, names and states are set by hand, and the two dispatch calls play the
// arrival of the list and of a name. The manager is declared before the box, so it outlives it.
TEST_F(EntryControlsTest, AnExchangeListCompletingLateWithNamesArrivingLater)
{
    TsubMgr manager(nullptr);
    TSymbolHistoryEdit box(host.get());
    // With the market list off, the entries counted below come from the exchange alone.
    box.SetIsAcceptSymbolList(false);
    TsubList *list = manager.listOf("SEHK", true);
    list->Strings = {"00700", "00005", "00001"};
    // One name is already there.
    TsubItem *known = manager.SymbolOfStatic("00005");
    known->processCommand("image|00005|21|HSBC HOLDINGS|");
    known->State = 3;
    box.SetSymbolExchange("SEHK");
    EXPECT_EQ(box.count(), 0); // not complete yet
    list->State = 1;
    // Setting the state does not fill the box by itself; a box that is already waiting is filled
    // by this call.
    list->DispatchComplete();
    EXPECT_EQ(box.ExchangeSymbols(), (QStringList{"00001", "00005", "00700"}));
    // A known name is shown before its code, an unknown one leaves the bare code. The order
    // follows the code, so HSBC HOLDINGS stays between 00001 and 00700.
    EXPECT_EQ(entrytest::Items(box), (QStringList{"00001", "HSBC HOLDINGS - 00005", "00700"}));

    box.SetSymbolText("00700");
    EXPECT_EQ(box.currentIndex(), 2);
    TsubItem *late = manager.SymbolOfStatic("00700");
    late->processCommand("image|00700|21|TENCENT|");
    late->State = 3;
    // The late name replaces the text of its own row. The selection and the code read from the box
    // must survive that, or the chosen symbol would be lost when a name arrives.
    late->DispatchData(QByteArray());
    EXPECT_EQ(box.itemText(2), "TENCENT - 00700");
    EXPECT_EQ(box.currentIndex(), 2);
    EXPECT_EQ(box.getSymbolText(), "00700");
    // Once the name is there the box no longer listens to this item.
    EXPECT_EQ(late->CallbackCount(), 0);

    // A symbol not on the list is kept as typed.
    box.SetSymbolText("9999");
    EXPECT_EQ(box.currentIndex(), -1);
    // Kept without a matching row, hence index -1, but still padded from four digits to five.
    EXPECT_EQ(box.getsym(), "09999");

    // Another exchange shows only its own symbols.
    TsubList *other = manager.listOf("HKFE", true);
    other->Strings = {"HSI"};
    // This list is complete before the box asks for it, so the box fills within SetSymbolExchange
    // and no dispatch follows. The SEHK entries must be gone, not mixed with HSI.
    other->State = 1;
    box.SetSymbolExchange("HKFE");
    EXPECT_EQ(box.ExchangeSymbols(), QStringList{"HSI"});
    EXPECT_EQ(entrytest::Items(box), QStringList{"HSI"});
}
