// The keyboard editor: key capture, assign and remove with their checks,
// the pages it builds, preset styles, the preview, and when the user's map
// file is written.
#include "tests/Source/Views/KeyboardEditor/KeyboardEditorWorld.h"

#include "Source/Views/User/TRv7PresetShortcutFrme.h"
#include "Source/Views/User/TRv7ShortCutPreviewFrm.h"
#include "platform/FileNameSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace keyboardtest;
using platform::ShortCutToText;
using platform::TextToShortCut;

namespace {

// Registered while statics are initialised, which is before the tests run. The framework takes
// ownership of the environment, so nothing here deletes it.
const auto *g_config = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(kMainFile));

// %1 is the key text, %2 the present owner as "category->caption", or "invisible action" when the
// owner has no row. Tests compare the whole text, so it must match the box letter for letter.
const QString kOverride = QStringLiteral("%1 has been assinged to %2. Do you want to override it?");

} // namespace

// Sends single key events to one row's edit and looks at the text left in it. Keys that would type
// a digit or sign are refused unless Ctrl is held, modifiers alone are ignored, and Backspace
// clears the edit.
TEST_F(KeyboardEditor, CaptureTakesOnlyCombinationsThatTypeNothing)
{
    struct Case
    {
        const char *what;
        int key;
        Qt::KeyboardModifiers modifiers;
        // Decides the keypad multiply case: the same key is refused without the style and shown as
        // "Num *" with it.
        bool singleKeyStyle;
        const char *shown; // nullptr: the edit keeps what it showed
    };
    const Case cases[] = {
        {"digit", Qt::Key_5, Qt::NoModifier, false, nullptr},
        {"shifted digit", Qt::Key_Percent, Qt::ShiftModifier, false, nullptr},
        {"digit with Shift", Qt::Key_5, Qt::ShiftModifier, false, nullptr},
        {"keypad digit", Qt::Key_5, Qt::KeypadModifier, false, nullptr},
        {"semicolon", Qt::Key_Semicolon, Qt::NoModifier, false, nullptr},
        {"equals", Qt::Key_Equal, Qt::NoModifier, false, nullptr},
        {"keypad divide", Qt::Key_Slash, Qt::KeypadModifier, false, nullptr},
        {"Ctrl+digit", Qt::Key_5, Qt::ControlModifier, false, "Ctrl+5"},
        {"Ctrl+equals", Qt::Key_Equal, Qt::ControlModifier, false, "Ctrl+="},
        {"keypad multiply", Qt::Key_Asterisk, Qt::KeypadModifier, false, nullptr},
        {"keypad multiply, single-key style", Qt::Key_Asterisk, Qt::KeypadModifier, true, "Num *"},
        {"Ctrl alone", Qt::Key_Control, Qt::ControlModifier, false, nullptr},
        {"Shift alone", Qt::Key_Shift, Qt::ShiftModifier, false, nullptr},
        {"function key", Qt::Key_F5, Qt::ShiftModifier, false, "Shift+F5"},
        {"letter", Qt::Key_Q, Qt::NoModifier, false, "Q"},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, false, ""},
    };
    const auto editor = Open();
    TRv7Shortcutfrme *row = editor->TabFrame()->RowOfTag(501);
    ASSERT_NE(row, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The editor is already open, so the capture has to look the style up at each key rather
        // than once when it is built.
        SetStyle(c.singleKeyStyle ? QStringLiteral("single_key_shortcut") : QString());
        // A known text before each key tells the outcomes apart: a refused key leaves "Alt+Z",
        // Backspace leaves an empty edit, and a captured key shows its own name.
        row->edt1()->setText(QStringLiteral("Alt+Z"));
        QTest::keyClick(row->edt1(), Qt::Key(c.key), c.modifiers);
        EXPECT_EQ(row->edt1()->text(), c.shown ? QString::fromLatin1(c.shown) : QStringLiteral("Alt+Z"));
    }
    // Typed characters never enter: a letter shows as its key.
    row->edt1()->clear();
    // Two letters in a row: the second capture replaces the first, so the edit ends with "B" and
    // not with "ab" or "AB".
    QTest::keyClicks(row->edt1(), QStringLiteral("ab"));
    EXPECT_EQ(row->edt1()->text(), QStringLiteral("B"));
    EXPECT_TRUE(row->KeyCaptured());
}

// Binds the very combination that is typed to an application-wide action. The row must receive the
// key and the action must stay silent, or a key in use could never be captured for reassignment.
TEST_F(KeyboardEditor, CaptureComesBeforeTheProgramsShortcuts)
{
    const auto editor = Open();
    TRv7Shortcutfrme *row = editor->TabFrame()->RowOfTag(502);
    int fired = 0;
    // Declared after the editor, so it is destroyed first and leaves its parent by itself. In the
    // other order the editor would delete an object on the stack.
    QAction bound(editor.get());
    bound.setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
    // With this context the action could fire wherever in the program the focus is, the edit
    // included.
    bound.setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(&bound, &QAction::triggered, [&fired] { ++fired; });
    editor->addAction(&bound);
    editor->show();
    row->edt1()->setFocus();
    // Focus takes hold only in the active window, so the window is activated before the key is
    // sent.
    QApplication::setActiveWindow(editor.get());
    QTest::keyClick(row->edt1(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(row->edt1()->text(), QStringLiteral("Ctrl+K"));
    EXPECT_EQ(fired, 0);
}

// Runs the same assignment with No and then with Yes. The map is bound once, outside the loop: the
// No pass must leave it untouched, and the Yes pass relies on that for its start.
TEST_F(KeyboardEditor, AssigningAKeyAnotherRowHoldsAsksBeforeMovingIt)
{
    Bind({"Ctrl+B=501"});
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        boxes.clear();
        const auto editor = Open();
        TRv7Shortcutfrme *cancel = editor->TabFrame()->RowOfTag(501);
        TRv7Shortcutfrme *cancelAll = editor->TabFrame()->RowOfTag(502);
        ASSERT_EQ(cancel->edt1()->text(), QStringLiteral("Ctrl+B"));
        {
            // The answer object is kept just for the one assignment it belongs to.
            const auto answer = Answer(yes ? platform::mrYes : platform::mrNo);
            Assign(cancelAll, QStringLiteral("Ctrl+B"));
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, kOverride.arg("Ctrl+B", "Order Book->Cancel"));
        EXPECT_EQ(boxes[0].buttons, platform::mbYes | platform::mbNo);
        EXPECT_EQ(boxes[0].defaultButton, platform::mbNo);
        // After No the map line, both actions' keys and the modified mark are as before, and the
        // edit of the asking row goes back to the key it had, here none.
        if (!yes) {
            EXPECT_EQ(Shares(), QStringList({"Ctrl+B=501"}));
            EXPECT_EQ(KeyOf(501), TextToShortCut("Ctrl+B"));
            EXPECT_EQ(KeyOf(502), 0);
            EXPECT_EQ(cancelAll->edt1()->text(), QString());
            EXPECT_FALSE(editor->TabFrame()->GetModified());
            continue;
        }
        // After Yes the key has moved in each place that holds it: the map line, the registry, the
        // action's own shortcut and the two edits. If one were left behind, the old action would
        // still answer to the key or its row would still show it.
        EXPECT_EQ(Shares(), QStringList({"Ctrl+B=502"}));
        EXPECT_EQ(KeyOf(501), 0);
        EXPECT_EQ(ActionOf(501)->GetShortCut(), 0);
        EXPECT_EQ(KeyOf(502), TextToShortCut("Ctrl+B"));
        EXPECT_EQ(ActionOf(502)->GetShortCut(), TextToShortCut("Ctrl+B"));
        EXPECT_EQ(cancel->edt1()->text(), QString());
        EXPECT_EQ(cancelAll->edt1()->text(), QStringLiteral("Ctrl+B"));
        EXPECT_TRUE(editor->TabFrame()->GetModified());
    }
}

// The map is a list of lines, and one key may stand in it twice. Moving a key away from an owner
// without a row leaves that owner's line in place and adds the new one behind it.
TEST_F(KeyboardEditor, AssigningAKeyOfAnActionWithoutRowKeepsItsLineFirst)
{
    // Tag 9 repeats tag 5's price key: it has no row, its key stays mapped.
    Bind({"F7=503", "Ctrl+G=9"});
    const auto editor = Open();
    EXPECT_EQ(editor->TabFrame()->RowOfTag(9), nullptr);
    TRv7Shortcutfrme *buy = editor->TabFrame()->RowOfTag(1);
    const auto answer = Answer(platform::mrYes);
    Assign(buy, QStringLiteral("Ctrl+G"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kOverride.arg("Ctrl+G", "invisible action"));
    // Ctrl+G=9 stays and Ctrl+G=1 is appended, yet the registry gives the key to tag 1.
    EXPECT_EQ(Shares(), QStringList({"F7=503", "Ctrl+G=9", "Ctrl+G=1"}));
    EXPECT_EQ(KeyOf(1), TextToShortCut("Ctrl+G"));

    // A new key for a row replaces its own line, without a question.
    boxes.clear();
    Assign(editor->TabFrame()->RowOfTag(503), QStringLiteral("Ctrl+F7"));
    EXPECT_TRUE(boxes.empty());
    // The old F7=503 line goes and the new one is added at the end, so 503 moves from the first
    // place to the last.
    EXPECT_EQ(Shares(), QStringList({"Ctrl+G=9", "Ctrl+G=1", "Ctrl+F7=503"}));
    EXPECT_EQ(KeyOf(503), TextToShortCut("Ctrl+F7"));
}

// Checks the rule first by itself on actions, then through a row. Bare letters are allowed on 1503
// and only in the single-key style; in that style the bare keypad signs are allowed on the order
// entry tags 1 and 12 but not on 501 or 1501.
TEST_F(KeyboardEditor, SingleKeyRules)
{
    const QString letters = QStringLiteral("Single Key A ~ Z only can assign to Quantity Button Group In Single Key Style!");
    const QString signs = QStringLiteral("Single Key + - * only can assign to Order Entry");
    struct Case
    {
        int tag;
        const char *key;
        bool singleKeyStyle;
        // Points at one of the two texts above, so those must outlive the table.
        const QString *warning; // nullptr: allowed
    };
    // A modifier lifts both limits: Ctrl+Q is allowed outside the style, and Shift+Num + on 501
    // inside it. Outside the style, Num + on 501 is allowed too.
    const Case cases[] = {
        {1503, "Q", true, nullptr},
        {1, "Q", true, &letters},
        {1503, "Q", false, &letters},
        {501, "Q", false, &letters},
        {1503, "Ctrl+Q", false, nullptr},
        {1, "Num +", true, nullptr},
        {12, "Num -", true, nullptr},
        {501, "Num +", true, &signs},
        {1501, "Num *", true, &signs},
        {501, "Num +", false, nullptr},
        {501, "Shift+Num +", true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 on %2%3").arg(c.key).arg(c.tag).arg(c.singleKeyStyle ? " in style" : "").toStdString());
        // The style name is written here in another letter case than in the capture test; both
        // must switch the style on.
        SetStyle(c.singleKeyStyle ? QStringLiteral("Single_Key_ShortCut") : QStringLiteral("Classic"));
        boxes.clear();
        const auto answer = Answer(platform::mrOk);
        // The check needs only the action and the key, no open editor. It returns true exactly
        // when no warning is due.
        EXPECT_EQ(TRv7ShortcutTabFrme::CheckValidSingleKey(ActionOf(c.tag), TextToShortCut(c.key)), c.warning == nullptr);
        if (c.warning) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, *c.warning);
            EXPECT_EQ(boxes[0].type, platform::MsgDlgType::Warning);
            EXPECT_EQ(boxes[0].buttons, platform::mbOK);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
    }

    // A refused key leaves the map and the registry, and the edit shows the
    // key the row has.
    Bind({"F9=1"});
    SetStyle(QString());
    const auto editor = Open();
    TRv7Shortcutfrme *buy = editor->TabFrame()->RowOfTag(1);
    const auto answer = Answer(platform::mrOk);
    // A bare letter on tag 1 is refused, so F9 must come back in the edit in place of the typed Q.
    Assign(buy, QStringLiteral("Q"));
    EXPECT_EQ(Shares(), QStringList({"F9=1"}));
    EXPECT_EQ(KeyOf(1), TextToShortCut("F9"));
    EXPECT_EQ(buy->edt1()->text(), QStringLiteral("F9"));
}

// Remove compares the text in the edit with the key the action has, and acts only when they agree.
// Otherwise it reports an error and changes nothing.
TEST_F(KeyboardEditor, RemoveTakesOnlyTheKeyTheRowShows)
{
    Bind({"Ctrl+B=501", "F2=502"});
    const auto editor = Open();
    TRv7Shortcutfrme *cancel = editor->TabFrame()->RowOfTag(501);
    const auto answer = Answer(platform::mrOk);
    // Set as text, without a capture or an assignment, so the edit and the map disagree.
    cancel->edt1()->setText(QStringLiteral("Ctrl+X"));
    cancel->btnRemove()->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Error Shortcut Key! Can not remove!"));
    EXPECT_EQ(boxes[0].type, platform::MsgDlgType::Error);
    EXPECT_EQ(Shares(), QStringList({"Ctrl+B=501", "F2=502"}));
    EXPECT_FALSE(editor->TabFrame()->GetModified());

    boxes.clear();
    // Blanks around the key do not count: " Ctrl+B " still matches the bound Ctrl+B.
    cancel->edt1()->setText(QStringLiteral(" Ctrl+B "));
    cancel->btnRemove()->click();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Shares(), QStringList({"F2=502"}));
    EXPECT_EQ(KeyOf(501), 0);
    EXPECT_EQ(ActionOf(501)->GetShortCut(), 0);
    EXPECT_EQ(cancel->edt1()->text(), QString());
    EXPECT_TRUE(editor->TabFrame()->GetModified());
}

// Checks what the editor builds from the registered actions: which pages and rows there are, their
// order and texts, and where the controls lie.
TEST_F(KeyboardEditor, PagesHoldTheShownActionsInTagTextOrder)
{
    Bind({"F5=1"});
    const auto editor = Open();
    TRv7ShortcutTabFrme *tabs = editor->TabFrame();
    QStringList captions;
    for (int i = 0; i < tabs->pgc1()->count(); ++i)
        captions << tabs->pgc1()->tabText(i);
    // Group order is the category texts' order; the hidden main action has none.
    EXPECT_EQ(captions, QStringList({"Change Order", "Global", "OE Quantity Buttons", "Order Book",
                                     "Standard Order Entry"}));
    EXPECT_EQ(tabs->RowOfTag(806), nullptr);

    QStringList entryTags;
    const QList<TRv7Shortcutfrme *> entry = tabs->RowsOfPage(4);
    for (const TRv7Shortcutfrme *row : entry)
        entryTags << QString::number(row->GetTag());
    // Tags are sorted as text, so "12" comes before "2"; sorted as numbers it would be last.
    EXPECT_EQ(entryTags, QStringList({"1", "12", "2", "5", "6"}));
    EXPECT_EQ(tabs->RowOfTag(1)->lbl1()->text(), QStringLiteral("Buy Submit"));
    EXPECT_EQ(tabs->RowOfTag(1)->edt1()->text(), QStringLiteral("F5"));
    // An action with two key names shows both, joined by a slash; tag 2 below has just one.
    EXPECT_EQ(tabs->RowOfTag(5)->lbl1()->toolTip(), QStringLiteral("key5/keySellBestAsk"));
    EXPECT_EQ(tabs->RowOfTag(6)->lbl1()->toolTip(), QStringLiteral("key6/keyBuyBestBid"));
    EXPECT_EQ(tabs->RowOfTag(2)->lbl1()->toolTip(), QStringLiteral("key2"));

    // right() is the last pixel inside a rectangle, so one is added to get the first free one. A
    // label at x 8 with width 100 has right() 107 and ends at 108.
    int widest = 0;
    for (const TRv7Shortcutfrme *row : entry)
        widest = std::max(widest, row->lbl1()->geometry().right() + 1);
    // All edits of a page start 10 pixels after its widest label and so form a column. Each button
    // follows its neighbour with a gap of 5.
    for (const TRv7Shortcutfrme *row : entry) {
        EXPECT_EQ(row->edt1()->x(), widest + 10);
        EXPECT_EQ(row->btnAssign()->x(), row->edt1()->geometry().right() + 1 + 5);
        EXPECT_EQ(row->btnRemove()->x(), row->btnAssign()->geometry().right() + 1 + 5);
    }

    // 27 order-book rows do not fit: two columns, the left one holding the
    // room's height in rows less three.
    const QList<TRv7Shortcutfrme *> book = tabs->RowsOfPage(3);
    ASSERT_EQ(book.size(), 27);
    // The height left for rows is the editor's default height less the preset panel and 41 pixels.
    const int room = TRv7CustomKeyboardTabFrm::DefaultHeight - editor->PresetFrame()->height() - 41;
    // Whole rows only, as the division drops the rest. With a room of 500 and rows of 25 this
    // gives 500 / 25 - 3 = 17: rows 0 to 16 stand on the left, 17 to 26 on the right.
    const int leftCount = room / book.first()->height() - 3;
    for (int i = 0; i < book.size(); ++i)
        EXPECT_EQ(book[i]->parentWidget()->objectName(), i < leftCount ? "pnlLeft" : "pnlRight") << i;
    EXPECT_EQ(book.first()->parentWidget()->width(), TRv7CustomKeyboardTabFrm::DefaultWidth / 2);
    // A page whose rows fit has no column panels; its rows sit directly on the page.
    EXPECT_EQ(entry.first()->parentWidget(), tabs->pgc1()->widget(4));
}

// A row's edit is a copy of the key, refreshed when its page is shown. A change made past the
// editor therefore stays unseen on a page in the background.
TEST_F(KeyboardEditor, OtherPagesReadTheirKeysWhenShown)
{
    const auto editor = Open();
    TRv7ShortcutTabFrme *tabs = editor->TabFrame();
    // The order book page must be in front, so that choosing page 4 below is a real change of
    // page.
    tabs->pgc1()->setCurrentIndex(3);
    Assign(tabs->RowOfTag(501), QStringLiteral("F6"));
    // Bound elsewhere meanwhile: the entry page reads it when it is shown.
    TRv7MainControl::GetInstance()->UpdateShortCut(nullptr, "1", true, TextToShortCut("F8"));
    EXPECT_EQ(tabs->RowOfTag(1)->edt1()->text(), QString());
    tabs->pgc1()->setCurrentIndex(4);
    EXPECT_EQ(tabs->RowOfTag(1)->edt1()->text(), QStringLiteral("F8"));
}

// Applying a style throws the present map away and fills it from the style's list. The test
// applies a full style, then one without a list, then none at all.
TEST_F(KeyboardEditor, PresetStylesReplaceTheMap)
{
    Bind({"F11=503"});
    SetStyle(QStringLiteral("classic"));
    const auto editor = Open();
    TRv7PresetShortcutFrme *preset = editor->PresetFrame();
    // The editor has not been shown, so isVisible() would be false in any case. These two calls
    // tell whether the panel or something above it was hidden on purpose.
    EXPECT_TRUE(preset->isHidden() || !preset->parentWidget()->isVisibleTo(editor.get()));
    EXPECT_EQ(preset->cbbStyle()->count(), 3);
    // The setting says "classic" and the list "Classic": the stored style is found without regard
    // to letter case.
    EXPECT_EQ(preset->cbbStyle()->currentText(), QStringLiteral("Classic"));

    // The first binding of a text stays; names without an action bind nothing.
    preset->btnApplyStyle()->click();
    // The preview test counts five entries in this style, yet two lines reach the map. The earlier
    // F11=503 is gone, and 503 has lost its key in the registry and in its action.
    EXPECT_EQ(Shares(), QStringList({"Ctrl+B=501", "F2=902"}));
    EXPECT_EQ(KeyOf(501), TextToShortCut("Ctrl+B"));
    EXPECT_EQ(KeyOf(502), 0);
    EXPECT_EQ(KeyOf(503), 0);
    EXPECT_EQ(ActionOf(503)->GetShortCut(), 0);
    EXPECT_TRUE(editor->TabFrame()->GetModified());
    EXPECT_EQ(TUserConfigMgr::GetInstance()->GetStrValue("Preference", "KeyBoard"), QStringLiteral("classic"));

    // A style without section empties the map.
    preset->cbbStyle()->setCurrentIndex(2);
    // The map is emptied and the style's name is still stored as the chosen one.
    preset->btnApplyStyle()->click();
    EXPECT_TRUE(Shares().isEmpty());
    EXPECT_EQ(KeyOf(501), 0);
    EXPECT_EQ(ActionOf(501)->GetShortCut(), 0);
    EXPECT_EQ(TUserConfigMgr::GetInstance()->GetStrValue("Preference", "KeyBoard"), QStringLiteral("Missing"));

    // Without a style chosen nothing changes.
    Bind({"F11=503"});
    // Index -1 clears the choice in the box; apply must then warn and leave the fresh map alone.
    preset->cbbStyle()->setCurrentIndex(-1);
    const auto answer = Answer(platform::mrOk);
    preset->btnApplyStyle()->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Please select a shortcut style"));
    EXPECT_EQ(Shares(), QStringList({"F11=503"}));
}

// Looks at the preview's table directly, then at the window the preset panel opens around it.
TEST_F(KeyboardEditor, PreviewShowsAStyle)
{
    TRv7ShortCutPreviewFrm preview;
    preview.SetShortCutPreview(QString());
    EXPECT_EQ(preview.model()->rowCount(), 0);
    preview.SetShortCutPreview(QStringLiteral("Classic"));
    const QAbstractItemModel *model = preview.model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal), QStringLiteral("Function"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal), QStringLiteral("Shortcut Key"));
    ASSERT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->index(0, 0).data(), QStringLiteral("Cancel"));
    // The caption is what the user reads; the tooltip keeps the key name it came from.
    EXPECT_EQ(model->index(0, 0).data(Qt::ToolTipRole), QStringLiteral("keyOrderCancel"));
    EXPECT_EQ(model->index(0, 1).data(), QStringLiteral("Ctrl+B"));
    // A name without caption reads as itself.
    EXPECT_EQ(model->index(4, 0).data(), QStringLiteral("keyNoSuchThing"));
    // The first column has a least width and may be wider; the second is fixed.
    EXPECT_GE(preview.grid()->columnWidth(0), 140);
    EXPECT_EQ(preview.grid()->columnWidth(1), 100);

    // The preset panel's window: modal, 500 x 500, the chosen style.
    const auto editor = Open();
    TRv7PresetShortcutFrme *preset = editor->PresetFrame();
    preset->cbbStyle()->setCurrentIndex(0);
    QString title;
    QSize size;
    // Stays -1 when no preview is found in the window, which cannot be mistaken for an empty
    // table.
    int rows = -1;
    bool modal = false;
    int tries = 0;
    QTimer look;
    look.setInterval(10);
    // Runs inside the dialog's own event loop. It copies what the checks need, since the window
    // may be gone once the click returns, and then closes it.
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *window = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Counts only ticks without a modal window. The 300th, after about three seconds at 10 ms
        // each, gives up instead of waiting for ever.
        if (!window && ++tries < 300)
            return;
        look.stop();
        if (!window) {
            // Never shown as modal: close whatever opened, so the test ends.
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (auto *dialog = qobject_cast<QDialog *>(top); dialog && dialog->isVisible())
                    dialog->reject();
            }
            return;
        }
        title = window->windowTitle();
        size = window->size();
        modal = window->isModal();
        if (auto *shown = window->findChild<TRv7ShortCutPreviewFrm *>())
            rows = shown->model()->rowCount();
        // Ends the modal loop, which lets the click below return.
        window->reject();
    });
    // Must start before the click: the click does not return while the dialog is open.
    look.start();
    preset->btnPreview()->click();
    EXPECT_EQ(title, QStringLiteral("Shortcut Preview"));
    EXPECT_EQ(size, QSize(500, 500));
    EXPECT_TRUE(modal);
    EXPECT_EQ(rows, 5);
}

// Closes one editor untouched and one after an assignment, and tells by file time and content
// whether the map was written.
TEST_F(KeyboardEditor, ClosingSavesTheUsersMapOnlyAfterAChange)
{
    const QString user = Rv7ShortcutShares::UserKeyboardFileName();
    Bind({"Ctrl+B=501"});
    // Writes the map once, so that there is a file whose bytes and time can be compared.
    ASSERT_TRUE(Rv7ShortcutShares::AutoSaveKeyboard());
    QFile file(user);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // Set an hour back, because a rewrite within the clock's resolution of the first write could
    // otherwise go unnoticed.
    const QDateTime written = QDateTime::currentDateTime().addSecs(-3600);
    // ReadWrite opens the file without emptying it, and a file must be open for its time to be
    // set.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();

    auto editor = Open();
    editor->ProcessCloseEvent(nullptr);
    // The editor is destroyed before the check, so a write from its destructor would show as well.
    editor.reset();
    EXPECT_EQ(QFileInfo(user).lastModified(), written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();

    editor = Open();
    Assign(editor->TabFrame()->RowOfTag(502), QStringLiteral("F4"));
    editor->ProcessCloseEvent(nullptr);
    // This editor is still alive, so the write must come from the close event itself.
    EXPECT_NE(QFileInfo(user).lastModified(), written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[KEYBOARD_MAP]\r\nCtrl+B=501\r\nF4=502\r\n"));
}

// Drives the load button twice, with the file dialog first cancelled and then answered with a
// prepared file.
TEST_F(KeyboardEditor, LoadingAFileMarksTheMapChanged)
{
    const QString exported = QFileInfo(Rv7ShortcutShares::UserKeyboardFileName()).absolutePath() + "/Velmora.kbd";
    {
        // The block closes the file, so its bytes are on disk before the editor reads it.
        QFile out(exported);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write("[KEYBOARD_MAP]\r\nAlt+1=501\r\n");
    }
    const auto editor = Open();
    TRv7ShortcutTabFrme *tabs = editor->TabFrame();
    // Brings the page of tag 501 to the front; its edit must show the loaded key without another
    // change of page.
    tabs->pgc1()->setCurrentIndex(3);
    {
        // Returning false stands for a cancelled dialog: nothing is loaded and the map does not
        // count as changed.
        const platform::ScopedFileNameResponder cancel([](platform::FileNameRequest &) { return false; });
        editor->btnLoad()->click();
    }
    EXPECT_FALSE(tabs->GetModified());
    {
        // Stands in for the user's choice: it fills in the name and returns true to accept.
        const platform::ScopedFileNameResponder choose([&](platform::FileNameRequest &request) {
            request.fileName = exported;
            return true;
        });
        editor->btnLoad()->click();
    }
    EXPECT_TRUE(tabs->GetModified());
    EXPECT_EQ(Shares(), QStringList({"Alt+1=501"}));
    EXPECT_EQ(tabs->RowOfTag(501)->edt1()->text(), QStringLiteral("Alt+1"));
    QFile::remove(exported);
}

// Asks an editor that was never opened how it wants to be listed and framed. These answers must
// not depend on its controls, which do not exist yet.
TEST_F(KeyboardEditor, RegisteredAsTheEditMenusKeyboardDialog)
{
    TRv7CustomKeyboardTabFrm view;
    EXPECT_EQ(view.GetFrameName(), QStringLiteral("CustomKeyBoardTab"));
    EXPECT_EQ(view.GetFrameCategory(), 2);
    EXPECT_EQ(view.GetFrameMenuItemIndex(), 0);
    EXPECT_EQ(view.GetMenuCaption(), QStringLiteral("Customize Keyboard"));
    EXPECT_EQ(view.GetTitleCaption(), QStringLiteral("Customize Keyboard"));
    EXPECT_TRUE(view.GetIsDialog());
    EXPECT_FALSE(view.GetIsSizable());
    EXPECT_FALSE(view.GetIsSingleInstance());
    EXPECT_TRUE(view.GetIsVisible());
    EXPECT_EQ(view.GetDefaultSize(), QRect(0, 0, 850, 630));
    EXPECT_EQ(view.GetBorderIcons(), TFrameRv7Base::biSystemMenu);
    // The prototype builds nothing; every opening is a new editor.
    EXPECT_EQ(view.TabFrame(), nullptr);
    // The caller owns the clone, and the unique_ptr frees it.
    const std::unique_ptr<TFrameRv7Base> opened(view.Clone());
    EXPECT_NE(opened.get(), &view);
}
