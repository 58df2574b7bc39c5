// The lot-size and price-deviation template editor: the stored text read
// into the grid and written back, the edit checks, and the product groups
// taken from a price feed on loopback.
#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/System/TRv7LotSizePriceWarningFr.h"
#include "platform/MessageSeam.h"
#include "tests/Source/Links/LinksConfigWorld.h"
#include "tests/support/EventLoop.h"
#include "tests/support/PriceFeed.h"
#include "tickpanes/TStringAlignGrid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The order of exchangeList matters: the feed tests expect two exchanges with HKFE chosen first
// and SGX at index 1.
const auto *g_world = ::testing::AddGlobalTestEnvironment(new linkstest::ConfigWorld(
    "[CLIENT APP]\nColor=TestScheme\nexchangeList=HKFE,SGX\n"
    "[TestScheme]\ncoSelectedBground=$00C08000\nDataColor=$00000000\n"));

const QString kPreference = QStringLiteral("Preference");
const QString kKey = QStringLiteral("LotSizePrice_Warning");
// A text that no template can produce, so finding it in the file means the key has not been
// written since StoreTemplate.
const QByteArray kMarker = "NOT-WRITTEN";

TUserConfigMgr *Config() { return TUserConfigMgr::GetInstance(); }

// Sets the template in memory, then marks the user's file so that a later
// write of the key shows.
void StoreTemplate(const QString &text)
{
    ASSERT_TRUE(Config()->StoreIniValue(kPreference, kKey, text));
    // Only the file receives the marker. GetStrValue goes on returning the template, so memory and
    // file can be checked separately.
    ASSERT_TRUE(Config()->WriteValueToIniFile(kPreference, kKey, QString::fromLatin1(kMarker)));
}

// Reads the file afresh on each call. A file that cannot be opened also gives false, which a
// caller sees as "written".
bool FileStillMarked()
{
    QFile file(Config()->GlobalProfileFileName());
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("LotSizePrice_Warning=" + kMarker);
}

// Starts at row 1 because row 0 is the header, and leaves out blank rows, because a grid without
// entries still has one.
QList<QStringList> GridRows(const TRv7LotSizePriceWarningFr &w)
{
    QList<QStringList> rows;
    const TStringAlignGrid *grid = w.gGrid();
    for (int r = 1; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->colCount(); ++c)
            cells << grid->cells(c, r);
        if (!cells.join(QString()).isEmpty())
            rows << cells;
    }
    return rows;
}

// Answers every message box, keeping its text.
struct Messages {
    // Declared before the responder, which appends to it, so it is built first and destroyed last.
    // The responder's lambda holds this, so a Messages must stay where it was created.
    QStringList seen;
    platform::ScopedMessageResponder responder{[this](platform::MessageRequest &r) {
        seen << r.text;
        return int(platform::mrOk);
    }};
};

void SelectAllRows(TStringAlignGrid *grid)
{
    grid->selectAll();
}

} // namespace

TEST(LotSizeTemplate, StoredTextReadAndWrittenBack)
{
    enum Act { None, DeleteAll };
    struct Case {
        const char *stored;
        QList<QStringList> rows;
        Act act;
        bool written;
        const char *after; // the key's value once confirmed
    };
    // How the stored entry A,2,1,2,3 looks in the grid. Five stored fields become six cells, the 2
    // being shown as words and the last three fields as they are.
    const QStringList a{"A", "Futures", "Warning", "1", "2", "3"};
    // An entry needs all five fields, so A,2,1,2 disappears, as does the empty one between two
    // semicolons. Of two entries for the same group the later one wins. An unknown 9 in the second
    // field is shown like 2 and written back as 2.
    const QList<Case> cases = {
        {"A,9,1,2,3", {a}, None, true, "A,2,1,2,3"},
        {"X,2,1,2,3;;Y,2,4,5,6", {{"X", "Futures", "Warning", "1", "2", "3"}, {"Y", "Futures", "Warning", "4", "5", "6"}},
         None, true, "X,2,1,2,3;Y,2,4,5,6"},
        {"A,2,1,2", {}, None, true, ""},
        {"A,2,1,2,3", {a}, None, false, "A,2,1,2,3"},
        {"A,2,1,2,3;B,2,,,7", {a, {"B", "Futures", "Warning", "", "", "7"}}, DeleteAll, true, ""},
        {"A,2,1,2,3;A,2,4,5,6", {{"A", "Futures", "Warning", "4", "5", "6"}}, None, true, "A,2,4,5,6"},
        // Fields as the order checks read them: quotes and blanks are text.
        {"\"A B\" , 2,\"1\",2 ,3", {{"\"A B\"", "Futures", "Warning", "\"1\"", "2", "3"}}, None, true,
         "\"A B\",2,\"1\",2,3"},
    };
    Messages messages;
    for (const Case &c : cases) {
        StoreTemplate(QString::fromLatin1(c.stored));
        TRv7LotSizePriceWarningFr w;
        EXPECT_EQ(GridRows(w), c.rows) << c.stored;
        if (c.act == DeleteAll) {
            SelectAllRows(w.gGrid());
            w.btnDelete()->click();
            EXPECT_TRUE(GridRows(w).isEmpty()) << c.stored;
            // The header and one blank row remain, so an emptied grid never shrinks to its header
            // alone.
            EXPECT_EQ(w.gGrid()->rowCount(), 2);
        }
        int closed = 0;
        int token = 0;
        // The address of token identifies this listener. Confirm has to close the frame exactly
        // once, whether or not it had anything to write.
        w.OnFrameClose.Set(&token, [&](TFrameRv7Base *) { ++closed; });
        w.btnConfirm()->click();
        EXPECT_EQ(closed, 1);
        // The file is written only when the text put together from the rows differs from the
        // stored one. A,2,1,2,3 comes back unchanged and leaves the marker, while A,9,1,2,3
        // becomes A,2,1,2,3 and replaces it.
        EXPECT_EQ(FileStillMarked(), !c.written) << c.stored;
        EXPECT_EQ(Config()->GetStrValue(kPreference, kKey), QString::fromLatin1(c.after)) << c.stored;
    }
    // Reading bad entries, deleting all rows and confirming ask and report nothing.
    EXPECT_TRUE(messages.seen.isEmpty()) << messages.seen.join(u'|').toStdString();
}

TEST(LotSizeTemplate, CancelStoresNothingAndAddKeepsTheFirstPosition)
{
    StoreTemplate(QStringLiteral("A,2,1,2,3;B,2,4,5,6"));
    TRv7LotSizePriceWarningFr w;
    // Without a price feed no group list arrives, so the groups are put in by hand.
    w.cmbProductGroup()->addItems({"B", "C"});
    w.cmbProductGroup()->setCurrentIndex(0);
    w.eDevRate()->setText(" 7 ");
    w.eAbsolute()->setText("");
    w.eMaxLots()->setText("9");
    w.btnAddChange()->click();
    w.cmbProductGroup()->setCurrentIndex(1);
    w.btnAddChange()->click();
    // B is already present and is changed in its own position, while C is new and goes to the end.
    // The blanks around 7 are trimmed, and the empty absolute value is stored as an empty field.
    EXPECT_EQ(w.GetTemplateString(), "A,2,1,2,3;B,2,7,,9;C,2,7,,9");
    EXPECT_EQ(w.MonitorList().Count(), 3);

    // Selecting a row loads the editors.
    w.gGrid()->setSelectedCell(0, 1);
    // Row 1 is the first entry, A, so the editors drop the typed 7 and 9 for its values.
    EXPECT_EQ(w.eDevRate()->text(), "1");
    EXPECT_EQ(w.eAbsolute()->text(), "2");
    EXPECT_EQ(w.eMaxLots()->text(), "3");
    EXPECT_EQ(w.cmbProductType()->currentText(), "Futures");
    EXPECT_EQ(w.cmbAction()->currentText(), "Warning");

    w.btnCancel()->click();
    // The list has already changed by now, as GetTemplateString showed, so both the file and the
    // value in memory must still hold what was there before the edits.
    EXPECT_TRUE(FileStillMarked());
    EXPECT_EQ(Config()->GetStrValue(kPreference, kKey), "A,2,1,2,3;B,2,4,5,6");
}

TEST(LotSizeEdits, ChecksOnLeavingAndOnAdd)
{
    StoreTemplate(QString());
    TRv7LotSizePriceWarningFr w;
    enum Edit { Rate, Absolute, MaxLots };
    struct Case {
        Edit edit;
        const char *text;
        const char *message; // nullptr: passes
    };
    // Text that is not a number and a negative number have separate messages. The two deviation
    // values may have decimals but the lot size must be whole, so 1.5 passes as a rate and fails
    // as a lot size. 1,5 is refused, and a comma would also split the stored fields. An empty
    // absolute value and blanks around a number pass.
    const QList<Case> cases = {
        {Rate, "x", "Invalid deviation rate!"},
        {Rate, "-1", "Deviation rate should not be negative!"},
        {Rate, "1.5", nullptr},
        {Absolute, "", nullptr},
        {Absolute, "1,5", "Invalid absolute value!"},
        {Absolute, "-0.5", "Deviation price should not be negative!"},
        {MaxLots, "1.5", "Invalid max lot size!"},
        {MaxLots, "-2", "Max lot size should not be negative!"},
        {MaxLots, " 12 ", nullptr},
    };
    for (const Case &c : cases) {
        // Created anew for each case, so the messages seen belong to this text alone.
        Messages messages;
        QLineEdit *edit = c.edit == Rate ? w.eDevRate() : c.edit == Absolute ? w.eAbsolute() : w.eMaxLots();
        edit->setText(QString::fromLatin1(c.text));
        // The exit checks are called directly, because the window is not shown and no focus moves
        // between its edits.
        const bool passed = c.edit == Rate ? w.eDevRateExit() : c.edit == Absolute ? w.eAbsoluteExit() : w.eMaxLotsExit();
        EXPECT_EQ(passed, c.message == nullptr) << c.text;
        EXPECT_EQ(messages.seen, c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList()) << c.text;
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.text)) << "the value stays as typed";
        if (c.message) {
            EXPECT_EQ(edit->selectedText(), edit->text()) << "a refused text is selected for retyping";
        }
        // Puts a harmless value back, so that a refused text does not stay behind for the Add
        // clicks further down.
        edit->setText("0");
    }

    // Add/Change refuses what the edits refused, and groups that would not
    // read back from the stored text; nothing is added.
    struct AddCase {
        const char *group;
        const char *rate;
        const char *message;
    };
    // Commas separate fields and semicolons separate entries in the stored text. A group A;B would
    // be stored as A;B,2,1,0,0 and read back as the incomplete entry A and a valid entry B. The
    // quote is refused with the same message.
    const QList<AddCase> adds = {
        {"", "1", "Product group cannot be null!"},
        {"A", "x", "Invalid deviation rate!"},
        {"A B", "1", "Product group cannot hold blanks, commas or semicolons!"},
        {"A,B", "1", "Product group cannot hold blanks, commas or semicolons!"},
        {"A;B", "1", "Product group cannot hold blanks, commas or semicolons!"},
        {"A\"B", "1", "Product group cannot hold blanks, commas or semicolons!"},
    };
    for (const AddCase &c : adds) {
        Messages messages;
        w.cmbProductGroup()->clear();
        // For an empty group the box is left without items, so Add meets a box with nothing
        // chosen.
        if (*c.group)
            w.cmbProductGroup()->addItem(QString::fromLatin1(c.group));
        w.eDevRate()->setText(QString::fromLatin1(c.rate));
        w.btnAddChange()->click();
        EXPECT_EQ(messages.seen, QStringList{QString::fromLatin1(c.message)}) << c.group;
        EXPECT_EQ(w.MonitorList().Count(), 0) << c.group;
    }
    // The first failing check stops the click.
    Messages messages;
    w.cmbProductGroup()->clear();
    w.cmbProductGroup()->addItem("A");
    // Both the rate and the lot size are wrong. Only the rate's message appears, so the rate is
    // checked before the lot size.
    w.eDevRate()->setText("-1");
    w.eMaxLots()->setText("x");
    w.btnAddChange()->click();
    EXPECT_EQ(messages.seen, QStringList{"Deviation rate should not be negative!"});
    EXPECT_EQ(w.MonitorList().Count(), 0);
}

class LotSizeGroups : public testsupport::PriceFeed
{
};

TEST_F(LotSizeGroups, ListsCompletingLaterFillTheGroups)
{
    StoreTemplate(QStringLiteral("NK,2,1,2,3;ZZ,2,4,5,6"));
    TRv7LotSizePriceWarningFr w;
    EXPECT_EQ(w.cmbExch()->count(), 2);
    EXPECT_EQ(w.cmbExch()->currentText(), "HKFE");
    // Both exchanges' lists are requested on opening, not just that of the chosen one. Waiting for
    // the requests also makes sure the answers below are not sent before anyone has asked.
    ASSERT_GE(server.WaitForLine("open|HKFE_GROUP|HKFE|mode|image|"), 0);
    ASSERT_GE(server.WaitForLine("open|SGX_GROUP|SGX|mode|image|"), 0);
    EXPECT_EQ(w.cmbProductGroup()->count(), 0);

    // The list of the exchange that is not chosen is sent first. It must be kept for
    // ExchangeOfGroup without filling the box.
    server.Send("image|SGX_GROUP|1400|NK|1401|TW|");
    // HSI occurs twice in this image but is listed once, which is why the wait below is for 2
    // groups and not 3.
    server.Send("image|HKFE_GROUP|1400|HSI|1401|MHI|1402|HSI|");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return w.cmbProductGroup()->count() == 2; }))
        << server.Transcript().toStdString();
    EXPECT_EQ(w.cmbProductGroup()->itemText(0), "HSI");
    EXPECT_EQ(w.cmbProductGroup()->itemText(1), "MHI");
    // NK belongs to SGX, which is not chosen, so the lookup covers the lists of all configured
    // exchanges and not just the groups in the box.
    EXPECT_EQ(w.ExchangeOfGroup("NK"), "SGX");
    EXPECT_EQ(w.ExchangeOfGroup("MHI"), "HKFE");

    // A group no list holds leaves the exchange as it was.
    w.gGrid()->setSelectedCell(0, 2);
    EXPECT_EQ(w.cmbExch()->currentText(), "HKFE");
    // Row 2 is ZZ, which neither list has. The editors still load its values.
    EXPECT_EQ(w.eDevRate()->text(), "4");
    // A known group brings its exchange and its group list.
    w.gGrid()->setSelectedCell(0, 1);
    EXPECT_EQ(w.cmbExch()->currentText(), "SGX");
    EXPECT_EQ(w.cmbProductGroup()->currentText(), "NK");
    // The box now holds NK and TW from the SGX list, no longer HSI and MHI.
    EXPECT_EQ(w.cmbProductGroup()->count(), 2);
}

TEST_F(LotSizeGroups, OnlyTheExchangeChosenLastFillsTheGroups)
{
    StoreTemplate(QString());
    TRv7LotSizePriceWarningFr w;
    ASSERT_GE(server.WaitForLine("open|SGX_GROUP|SGX|mode|image|"), 0);
    // The choice moves to SGX while both lists are still unanswered, so the HKFE list arrives for
    // an exchange no longer chosen.
    w.cmbExch()->setCurrentIndex(1);
    w.cmbExchChange();
    server.Send("image|HKFE_GROUP|1400|HSI|");
    // Waits until the HKFE list itself is complete. Without this, the count of 0 below could pass
    // simply because the image had not arrived yet.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return mgr->listOf("HKFE", false)->State == 1; }));
    EXPECT_EQ(w.cmbProductGroup()->count(), 0);
    server.Send("image|SGX_GROUP|1400|NK|");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return w.cmbProductGroup()->count() == 1; }));
    EXPECT_EQ(w.cmbProductGroup()->currentText(), "NK");
}

TEST_F(LotSizeGroups, AViewClosedBeforeItsListsCompleteIsNotCalled)
{
    StoreTemplate(QString());
    {
        TRv7LotSizePriceWarningFr w;
        // The request must be out before the view goes, so that a list is really pending when it
        // is destroyed.
        ASSERT_GE(server.WaitForLine("open|HKFE_GROUP|HKFE|mode|image|"), 0);
    }
    // Destroying the view has to take its callback off the list, which belongs to mgr and outlives
    // it.
    EXPECT_EQ(mgr->listOf("HKFE", false)->CallbackCount(), 0);
    // The late list reaches nobody.
    server.Send("image|HKFE_GROUP|1400|HSI|");
    // Gives the late image time to arrive. No expectation follows: a call into the destroyed view
    // would have to happen during this wait.
    testsupport::Pump(100);
}

TEST(LotSizeScreens, EditorWithEntries)
{
    // The last entry leaves both deviation fields empty, so the picture shows blank cells as well.
    StoreTemplate(QStringLiteral("HSI,2,1.5,30,100;MHI,2,2,50,20;NK,2,,,5"));
    TRv7LotSizePriceWarningFr w;
    w.resize(546, 372);
    w.show();
    // Selecting the second entry fills the editors, so that they are not blank in the picture.
    w.gGrid()->setSelectedCell(0, 2);
    testsupport::Pump(50);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(w.grab().save(dir + "/lotsizepricewarning.png"));
}
