// Pictures of the keyboard editors for a look by eye (not part of the test
// run): the editor in English and in simplified Chinese, a page split into
// two columns, the preview of a style, the older editor.
#include "tests/Source/Views/KeyboardEditor/KeyboardEditorWorld.h"

#include "Source/Views/TLanguageControl.h"
#include "Source/Views/User/TRv7CustomKeyBoardFrm.h"
#include "Source/Views/User/TRv7ShortCutPreviewFrm.h"
#include "tests/support/ProgramLanguage.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <QDir>
#include <QTabWidget>

using namespace keyboardtest;

namespace {

// The folder is made when missing and left alone when it is there, so every save may call this
// first.
QString ScreensDir()
{
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR) + QStringLiteral("/keyboard");
    QDir().mkpath(dir);
    return dir;
}

class KeyboardEditorScreens : public KeyboardEditor
{
protected:
    // Puts the language back even when an ASSERT leaves the test early, and does so before the
    // base fixture tears down its own state.
    void TearDown() override
    {
        TLanguageControl::GetInstance()->ChangeLanguage(testsupport::ScreensLanguageId(), true);
        KeyboardEditor::TearDown();
    }

    // The editor is shown and its page chosen before the grab, because a page reads its keys when
    // it is shown. Page numbers follow the order of the category texts.
    static void Save(TRv7CustomKeyboardTabFrm *editor, int page, const QString &name)
    {
        editor->resize(TRv7CustomKeyboardTabFrm::DefaultWidth, TRv7CustomKeyboardTabFrm::DefaultHeight);
        editor->show();
        editor->TabFrame()->pgc1()->setCurrentIndex(page);
        EXPECT_TRUE(editor->grab().save(ScreensDir() + u'/' + name));
    }
};

} // namespace

TEST_F(KeyboardEditorScreens, EditorPagesAndPreview)
{
    Bind({"Ctrl+B=501", "F2=502", "Shift+F5=1", "Alt+1=1501", "F12=801"});
    {
        // The block ends this editor before the language changes, so that the next one is built
        // wholly in the new language.
        const auto editor = Open();
        Save(editor.get(), 4, QStringLiteral("editor-entry.png"));
        Save(editor.get(), 3, QStringLiteral("editor-two-columns.png"));
    }
    ASSERT_TRUE(TLanguageControl::GetInstance()->ChangeLanguage(3, true));
    {
        const auto editor = Open();
        Save(editor.get(), 4, QStringLiteral("editor-entry-chs.png"));
    }
    TLanguageControl::GetInstance()->ChangeLanguage(testsupport::ScreensLanguageId(), true);

    TRv7ShortCutPreviewFrm preview;
    preview.resize(500, 500);
    preview.SetShortCutPreview(QStringLiteral("Classic"));
    preview.show();
    EXPECT_TRUE(preview.grab().save(ScreensDir() + QStringLiteral("/preview.png")));
}

TEST_F(KeyboardEditorScreens, OlderEditor)
{
    Bind({"Ctrl+B=501", "F2=502"});
    TRv7CustomKeyBoardFrm prototype;
    // Clone hands over a new object through a base pointer; the unique_ptr owns it from here.
    const std::unique_ptr<TRv7CustomKeyBoardFrm> editor(static_cast<TRv7CustomKeyBoardFrm *>(prototype.Clone()));
    editor->resize(455, 395);
    editor->show();
    const QList<QListWidgetItem *> book = editor->lstCategory()->findItems("Order Book", Qt::MatchExactly);
    // Stops here when the category is missing, since first() on an empty list is undefined.
    ASSERT_EQ(book.size(), 1);
    editor->lstCategory()->setCurrentItem(book.first());
    // Ctrl+B already belongs to 501, so the picture is taken with a key in the edit that has an
    // owner.
    QTest::keyClick(editor->edtNew(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(editor->grab().save(ScreensDir() + QStringLiteral("/older-editor.png")));
}
