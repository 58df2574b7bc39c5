// The older keyboard editor: what it lists, its refusal of a key another
// listed action holds, its preset names, and its save when it goes.
#include "tests/Source/Views/KeyboardEditor/KeyboardEditorWorld.h"

#include "Source/Views/User/TRv7CustomKeyBoardFrm.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

using namespace keyboardtest;
using platform::TextToShortCut;

namespace {

// Reaches the older editor through its own list widgets and buttons, on top of the shared
// registry, so that selection and assignment run as they do for a user.
class OlderKeyboardEditor : public KeyboardEditor
{
protected:
    // The prototype is destroyed here as well, which must not write the user's file; the saving
    // test below checks that separately.
    std::unique_ptr<TRv7CustomKeyBoardFrm> OpenOlder()
    {
        TRv7CustomKeyBoardFrm prototype;
        return std::unique_ptr<TRv7CustomKeyBoardFrm>(static_cast<TRv7CustomKeyBoardFrm *>(prototype.Clone()));
    }

    // The category is chosen first because the command is then looked up in the list that this
    // choice fills. A failed ASSERT leaves only this helper, not the calling test.
    static void Choose(TRv7CustomKeyBoardFrm *editor, const QString &category, const QString &command)
    {
        const QList<QListWidgetItem *> categories = editor->lstCategory()->findItems(category, Qt::MatchExactly);
        ASSERT_EQ(categories.size(), 1);
        editor->lstCategory()->setCurrentItem(categories.first());
        const QList<QListWidgetItem *> commands = editor->lstCommand()->findItems(command, Qt::MatchExactly);
        ASSERT_EQ(commands.size(), 1);
        editor->lstCommand()->setCurrentItem(commands.first());
    }

    static QStringList Tags(const QList<TRv7Action *> &actions)
    {
        QStringList tags;
        for (const TRv7Action *action : actions)
            tags << QString::number(action->GetTag());
        return tags;
    }
};

} // namespace

TEST_F(OlderKeyboardEditor, ListsEnabledActionsAndTheQuantityKeys)
{
    // Both actions are disabled before the editor opens, yet 1502 stays listed as a quantity key
    // while 503 drops out.
    ActionOf(1502)->setEnabled(false);
    ActionOf(503)->setEnabled(false);
    const auto editor = OpenOlder();
    QStringList categories;
    for (int i = 0; i < editor->lstCategory()->count(); ++i)
        categories << editor->lstCategory()->item(i)->text();
    // The actions were registered in the order Main, Change Order, OE Qty Buttons, Order Entry,
    // Order Book, so this also checks the alphabetical sorting.
    EXPECT_EQ(categories, QStringList({"Change Order", "Main", "OE Qty Buttons", "Order Book", "Order Entry"}));
    EXPECT_EQ(Tags(editor->ActionsOfCategory("OE Qty Buttons")), QStringList({"1501", "1502", "1503"}));
    EXPECT_FALSE(Tags(editor->ActionsOfCategory("Order Book")).contains("503"));
    // No tag is hidden here.
    EXPECT_TRUE(Tags(editor->ActionsOfCategory("Order Entry")).contains("9"));

    Choose(editor.get(), "Main", "keyAcShortCut");
    EXPECT_EQ(editor->SelectedAction()->GetTag(), 801);
}

TEST_F(OlderKeyboardEditor, RefusesAKeyAnotherListedActionHolds)
{
    // Tag 501 is a listed action, whereas 4242 belongs to no action of the fixture; the two lines
    // lead to opposite outcomes below.
    Bind({"Ctrl+B=501", "Ctrl+G=4242"});
    const auto editor = OpenOlder();
    Choose(editor.get(), "Order Book", "key502");
    QTest::keyClick(editor->edtNew(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(editor->edtNew()->text(), QStringLiteral("Ctrl+B"));
    // The holder is shown as soon as the key is typed, before anything is assigned.
    EXPECT_EQ(editor->lblAssignedTo()->text(), QStringLiteral("Order Book->key501"));
    {
        const auto answer = Answer(platform::mrOk);
        editor->btnAssign()->click();
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Key already assigned to [Order Book -> key501] "));
    // The refusal changes neither the map nor the binding: 502 still has no key.
    EXPECT_EQ(Shares(), QStringList({"Ctrl+B=501", "Ctrl+G=4242"}));
    EXPECT_EQ(KeyOf(502), 0);

    // A line for a tag it does not list gives way.
    QTest::keyClick(editor->edtNew(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(editor->lblAssignedTo()->text(), QStringLiteral("[Unassigned]"));
    editor->btnAssign()->click();
    // The Ctrl+G line now carries 502 instead of 4242, so one key text never stands for two tags
    // here.
    EXPECT_EQ(Shares(), QStringList({"Ctrl+B=501", "Ctrl+G=502"}));
    EXPECT_EQ(KeyOf(502), TextToShortCut("Ctrl+G"));
    EXPECT_EQ(editor->edtCurrent()->text(), QStringLiteral("Ctrl+G"));

    // Removing takes away both the line and the bound key, and leaves the line of 501 alone.
    editor->btnRemove()->click();
    EXPECT_EQ(Shares(), QStringList({"Ctrl+B=501"}));
    EXPECT_EQ(KeyOf(502), 0);
}

TEST_F(OlderKeyboardEditor, EscapeInTheNewKeyFieldKeepsTheCommands)
{
    const auto editor = OpenOlder();
    Choose(editor.get(), "Order Book", "key501");
    // Escape must neither be taken as a key text nor close the editor; the selections that follow
    // show that its lists still work.
    QTest::keyClick(editor->edtNew(), Qt::Key_Escape);
    EXPECT_EQ(editor->edtNew()->text(), QString());
    Choose(editor.get(), "Order Entry", "key1");
    EXPECT_EQ(editor->SelectedAction()->GetTag(), 1);
    // The seven tags of the entry view: 1, 2, 5, 6, 9, 10 and 12.
    EXPECT_EQ(editor->lstCommand()->count(), 7);
}

TEST_F(OlderKeyboardEditor, PresetNamesOfItsOwn)
{
    const auto editor = OpenOlder();
    // Of six presets two lines remain. Ctrl+B occurs twice but gives a single line, and
    // "KeyAcShortCut" finds 801 despite its capital K.
    editor->HandlePresetShortcutListEvent({"keyOrderCancel=Ctrl+B", "keyBuy=F2", "keyAutoFilterByAccount=F9",
                                           "keyShowAcctOrder=F3", "keyCancelAll=Ctrl+B", "KeyAcShortCut=F12"});
    // 902 and 809 have no listed action here.
    EXPECT_EQ(Shares(), QStringList({"Ctrl+B=501", "F12=801"}));
    // This table is separate from the shared one, which answers -1 for the same name. Case is
    // ignored, and an unknown name gives -1.
    EXPECT_EQ(TRv7CustomKeyBoardFrm::PresetTag("KEYQUOTEREQUEST"), 917);
    EXPECT_EQ(TRv7CustomKeyBoardFrm::PresetTag("keyAutoFilterBySymbol"), 810);
    EXPECT_EQ(TRv7CustomKeyBoardFrm::PresetTag("keyShowSymbolOrder"), -1);
}

TEST_F(OlderKeyboardEditor, AnOpenedEditorSavesWhenItGoes)
{
    const QString user = Rv7ShortcutShares::UserKeyboardFileName();
    {
        // The inner scope ends the prototype's life before the check, so a save from its
        // destructor would show up as a file.
        TRv7CustomKeyBoardFrm prototype;
    }
    EXPECT_FALSE(QFile::exists(user));
    Bind({"F3=1"});
    // The clone is destroyed at once, and its save is complete before the file is opened below.
    OpenOlder().reset();
    QFile file(user);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared byte for byte, so the section header and the CRLF line ends are part of what is
    // checked.
    EXPECT_EQ(file.readAll(), QByteArray("[KEYBOARD_MAP]\r\nF3=1\r\n"));
}

TEST_F(OlderKeyboardEditor, RegisteredOutsideTheMenus)
{
    // A directly built view is enough, since these answers depend on neither the registry nor an
    // opened editor.
    TRv7CustomKeyBoardFrm view;
    EXPECT_EQ(view.GetFrameName(), QStringLiteral("CustomKeyBoard"));
    EXPECT_EQ(view.GetFrameCategory(), 2);
    EXPECT_EQ(view.GetMenuCaption(), QStringLiteral("Customize Keyboard"));
    EXPECT_TRUE(view.GetIsDialog());
    EXPECT_FALSE(view.GetIsSizable());
    EXPECT_FALSE(view.GetIsVisible());
    EXPECT_EQ(view.GetDefaultSize(), QRect(0, 0, 455, 395));
}
