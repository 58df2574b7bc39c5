// Pictures of the entry controls, for a look by eye (suites named *Screens
// are no tests): the account edit with its list open, the invalid-entry
// box, the account explorer and the symbol box with an exchange's names.
#include "tests/Source/Views/Account/EntryControlsSite.h"

#include "Source/Views/Account/TAccountListView.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"

#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The widget is shown and the event loop pumped before the grab, so that layout and painting have
// run by the time the picture is taken.
void Save(QWidget &w, const QString &name)
{
    w.show();
    testsupport::Pump(100);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    // A failed assertion returns from this helper alone: no file is written, but the calling test
    // goes on to its own clean-up.
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(w.grab().save(dir + "/" + name + ".png"));
}

void Colours()
{
    TjyxColorManager *p = TjyxColorManager::GetInstance();
    p->InputBackColor = platform::RGB(255, 255, 255);
    p->DataColor = platform::RGB(0, 0, 0);
    p->BorderColor = platform::RGB(182, 206, 251);
    p->EmbeddedBtnBackColor = platform::RGB(220, 228, 245);
    p->EmbeddedBtnFontColor = platform::RGB(0, 0, 0);
    // The fields above are plain assignments; this call is what passes new colours on to controls
    // that already exist.
    p->DispatchColorUpdated(nullptr);
}

} // namespace

class EntryControlsScreens : public entrytest::EntryControlsTest
{
};

TEST_F(EntryControlsScreens, AccountEditWithItsList)
{
    Colours();
    // Codes come in out of order on purpose. Typing "12" leaves out 1300 and matches the other
    // five, which is also the number AccountSearchCount falls back to.
    for (const char *id : {"1200", "1300", "1201", "1202", "1210", "1299"})
        site.Add(id, "bob");
    TAccountEdit &edit = MakeEdit();
    host->resize(260, 160);
    edit.setFocus();
    QTest::keyClicks(&edit, "12");
    QTest::keyClick(&edit, Qt::Key_Down);
    // The host is grabbed rather than the edit, because the drop-down list lives in the host's
    // window.
    Save(*host, "entry_account_list");
}

TEST_F(EntryControlsScreens, InvalidAccountBox)
{
    // The real box, shown without waiting.
    platform::MessageRequest box;
    box.caption = QStringLiteral("System Alert");
    box.text = QStringLiteral("Account Invalid.");
    box.type = platform::MsgDlgType::Error;
    box.buttons = platform::mbOK;
    box.modeless = true;
    // The null responder stands in for the fixture's Boxes until the end of the test; otherwise
    // the request would be answered and recorded with nothing on the screen.
    const platform::ScopedMessageResponder real(nullptr);
    platform::ShowMessageRequest(box);
    testsupport::Pump(100);
    // The request hands back no widget, so the box has to be found among the visible top-level
    // windows.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *shown = qobject_cast<QMessageBox *>(w); shown && shown->isVisible()) {
            Save(*shown, "entry_account_invalid");
            shown->close();
        }
    QApplication::processEvents();
}

TEST_F(EntryControlsScreens, AccountExplorer)
{
    Colours();
    // The number is padded to four digits, so 7 gives C0007; odd numbers go to bob and even ones
    // to carol, 15 each.
    for (int i = 1; i <= 30; ++i)
        site.Add(QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')), i % 2 ? "bob" : "carol");
    TAccountListView *dialog = TAccountListView::GetInstance();
    Save(*dialog, "entry_account_explorer");
    dialog->hide();
    // The dialog is a shared instance, so it is destroyed here to keep its state out of later
    // tests.
    TAccountListView::DestroyInstance();
}

TEST_F(EntryControlsScreens, SymbolBoxWithExchangeNames)
{
    Colours();
    TsubMgr manager(nullptr);
    TSymbolHistoryEdit *box = new TSymbolHistoryEdit(host.get());
    box->setGeometry(10, 10, 200, 22);
    box->show();
    box->SetIsAcceptSymbolList(false);
    TsubList *list = manager.listOf("SEHK", true);
    // Four codes but three names below: 00001 stays without one, so the picture has a bare code
    // beside the named entries.
    list->Strings = {"00700", "00005", "00001", "00388"};
    const char *names[][2] = {{"00005", "HSBC HOLDINGS"}, {"00700", "TENCENT"}, {"00388", "HKEX"}};
    for (const auto &n : names) {
        TsubItem *item = manager.SymbolOfStatic(n[0]);
        item->processCommand(QByteArray("image|") + n[0] + "|21|" + n[1] + "|");
        item->State = 3;
    }
    // Marked complete before the box asks for the exchange, so the box fills at once and no
    // DispatchComplete is needed.
    list->State = 1;
    box->SetSymbolExchange("SEHK");
    box->SetSymbolText("00700");
    host->resize(260, 160);
    Save(*host, "entry_symbol_box");
    box->showPopup();
    testsupport::Pump(100);
    // The open list is a top-level window of its own and missing from a grab of the host; Qt's
    // private container class is matched by name.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != host.get() && w->inherits("QComboBoxPrivateContainer"))
            Save(*w, "entry_symbol_box_list");
    box->hidePopup();
    // The host would delete the box in TearDown, after the local manager is gone, so the box is
    // deleted while the manager still lives.
    delete box;
}
