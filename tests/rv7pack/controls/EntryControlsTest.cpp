// The package's entry controls, offscreen: the combo edit, the symbol edit
// and the principal type list.
#include "Source/Core/Accounts/TUserProfile.h"
#include "rv7pack/TComboEdit.h"
#include "rv7pack/TPrincipalSelect.h"
#include "rv7pack/TSymbolEntryEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/WorkingFolder.h"

using namespace rv7pack;

namespace {

// Hands the widget a focus-out event through sendEvent, which returns only after the handler has
// run. The widget needs neither a window nor real focus, and the effects of leaving can be checked
// on the next line.
void Leave(QWidget &w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&w, &out);
}

} // namespace

TEST(ComboEdit, ListAtTheRightAndEnterSwallowed)
{
    TComboEdit edit;
    edit.resize(120, 24);
    edit.SetComboWidth(40);
    EXPECT_FALSE(edit.ComboVisible());
    edit.setComboVisible(true);
    EXPECT_TRUE(edit.ComboVisible());
    EXPECT_EQ(edit.Combo()->parentWidget(), &edit);
    // QRect::right() is left plus width minus one. The sum gives 118, so a combo 40 wide starts at
    // column 79 and leaves column 119 of the 120 wide edit free.
    EXPECT_EQ(edit.Combo()->geometry().right(), 120 - 40 - 2 + 40);
    EXPECT_EQ(edit.textMargins().right(), edit.Combo()->width() + 2);

    // QLineEdit would emit returnPressed for both Return and Enter, so a count of 0 means the keys
    // are stopped before they reach the base class. The key C afterwards shows that other keys
    // still pass, and in the case they were typed.
    QSignalSpy returned(&edit, &QLineEdit::returnPressed);
    edit.setText("AB");
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClick(&edit, Qt::Key_Enter);
    EXPECT_EQ(returned.count(), 0);
    QTest::keyClick(&edit, Qt::Key_C);
    EXPECT_EQ(edit.text(), "ABc");

    int clicks = 0;
    edit.OnButtonClick.Set(&edit, [&clicks, &edit](QObject *sender) {
        ++clicks;
        EXPECT_EQ(sender, &edit);
    });
    edit.Combo()->addItem("x");
    // Qt signals are public, so the test can emit activated itself in place of a user's pick. The
    // count of exactly 1 also shows that adding the item above did not fire the event.
    emit edit.Combo()->activated(0);
    EXPECT_EQ(clicks, 1);

    edit.resize(120, 2);
    EXPECT_EQ(edit.height(), edit.GetMinHeight()) << "never lower than the font needs";
}

TEST(SymbolEntryEdit, SymbolTable)
{
    // The field valid is the code filled to five digits, symbolText is the text as typed plus "."
    // and the suffix. With CheckExchange on, filling depends on the market: SHFE with SS leaves
    // "5" alone, while SHFE with HK, or SEHK, gives "00005". Texts with letters and codes of five
    // or more digits stay as they are, and a suffix already present is not added twice.
    struct Case {
        bool check;
        const char *exchange;
        const char *suffix;
        const char *text;
        const char *valid;
        const char *symbolText;
    } cases[] = {
        {false, "", "", "5", "00005", "5"},
        {false, "", "", "12345", "12345", "12345"},
        {false, "", "", "123456", "123456", "123456"},
        {false, "", "", "AB1", "AB1", "AB1"},
        {true, "SHFE", "SS", "5", "5", "5.SS"},
        {true, "SHFE", "HK", "5", "00005", "5.HK"},
        {true, "SEHK", "", "5", "00005", "5"},
        {false, "", "HK", "00005", "00005", "00005.HK"},
        {false, "", "HK", "00005.HK", "00005.HK", "00005.HK"},
        {false, "", " ", "00005", "00005", "00005"},
    };
    // Each case gets its own edit, because suffixes pile up as list items and would carry over to
    // the next case.
    for (const Case &c : cases) {
        TSymbolEntryEdit edit;
        edit.CheckExchange = c.check;
        edit.setExchagne(c.exchange);
        edit.setExchagneSuffix(c.suffix);
        edit.setText(c.text);
        SCOPED_TRACE(std::string(c.exchange) + "/" + c.suffix + "/" + c.text);
        // IsValidSymbol returns the filled code and not a yes or no, so it is compared with the
        // same text as getsym.
        EXPECT_EQ(edit.IsValidSymbol(c.text).toStdString(), c.valid);
        EXPECT_EQ(edit.getsym().toStdString(), c.valid);
        EXPECT_EQ(edit.getSymbolText().toStdString(), c.symbolText);
        EXPECT_EQ(edit.getExchange().toStdString(), c.exchange);
    }
}

TEST(SymbolEntryEdit, SuffixesAreTheListItems)
{
    TSymbolEntryEdit edit;
    edit.setExchagneSuffix("");
    EXPECT_EQ(edit.getExchangeSuffix(), "") << "stored as one blank, read trimmed";
    EXPECT_EQ(edit.Combo()->itemText(0), " ");
    edit.setExchagneSuffix("HK");
    edit.setExchagneSuffix("SS");
    // The suffix is looked up without regard to case, so "hk" selects the existing "HK". The three
    // items are the blank, "HK" and "SS".
    edit.setExchagneSuffix("hk");
    EXPECT_EQ(edit.Combo()->count(), 3) << "a known suffix is not added again";
    EXPECT_EQ(edit.Combo()->currentText(), "HK");

    // settext splits at the dot: the code goes into the edit and the suffix picks the list item.
    // setSymbol further down keeps the whole text in the edit instead.
    edit.settext("00700.SS");
    EXPECT_EQ(edit.gettext(), "00700");
    EXPECT_EQ(edit.Combo()->currentText(), "SS");
    edit.settext("00700.XX");
    EXPECT_EQ(edit.Combo()->currentText(), "SS") << "an unknown suffix leaves the choice";

    edit.setSymbol("00005.HK");
    EXPECT_EQ(edit.gettext(), "00005.HK");
    EXPECT_EQ(edit.Combo()->currentText(), "SS") << "without CheckExchange the list is left alone";
    edit.CheckExchange = true;
    edit.setSymbol("00005.hk");
    EXPECT_EQ(edit.Combo()->currentText(), "HK");
    // With CheckExchange on, setSymbol clears the choice for a suffix that is not in the list,
    // where settext leaves the old choice standing.
    edit.setSymbol("1.ZZ");
    EXPECT_EQ(edit.Combo()->currentIndex(), -1);
    edit.ClearView();
    EXPECT_TRUE(edit.gettext().isEmpty());
}

TEST(SymbolEntryEdit, TypedTextIsUpperCase)
{
    TSymbolEntryEdit edit;
    QTest::keyClicks(&edit, "ab1");
    EXPECT_EQ(edit.text(), "AB1");
}

// Leaving fills the code first and then attaches the suffix.
TEST(SymbolEntryEdit, LeavingReportsTheSymbol)
{
    // In the second case "5" becomes "00005" and then "00005.HK". "5.SS" brings its own suffix, so
    // it is neither filled nor given HK, and "ABC" is no number and stays.
    struct Case {
        const char *suffix;
        const char *text;
        const char *shown;
    } cases[] = {{"", "5", "00005"}, {"HK", "5", "00005.HK"}, {"HK", "5.SS", "5.SS"}, {"", "ABC", "ABC"}};
    for (const Case &c : cases) {
        TSymbolEntryEdit edit;
        edit.setExchagneSuffix(c.suffix);
        edit.setText(c.text);
        QStringList reported;
        edit.OnSymbolEnter.Set(&edit, [&](QObject *sender, const QString &symbol) {
            EXPECT_EQ(sender, &edit);
            reported << symbol;
        });
        Leave(edit);
        EXPECT_EQ(edit.text().toStdString(), c.shown) << c.text;
        // Comparing the whole list checks that the event came exactly once and carried the
        // finished text, not the typed one.
        EXPECT_EQ(reported, QStringList({c.shown}));
    }
}

// Entry colours come from the user's scheme, else from "DefaultColor".
TEST(SymbolEntryEdit, EntryColoursOfTheUsersScheme)
{
    testsupport::WorkingFolder folder;
    // Colours are written $00BBGGRR, so $000000FF is red and $00FF0000 is blue. Night has its own
    // active colour, which wins over the green of DefaultColor, but no inactive one, so leaving
    // falls back to blue.
    ASSERT_TRUE(folder.Write("tolv.ini", "[CLIENT APP]\nColor=Night\n[Night]\ncoEntryActiveBground=$000000FF\n"
                                         "[DefaultColor]\ncoEntryActiveBground=$0000FF00\n"
                                         "coEntryInactiveBground=$00FF0000\n"));
    TUserProfile::setInstance(TiUserProfile::Create("colours", QString()));
    TSymbolEntryEdit edit;
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &in);
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(edit.Combo()->palette().color(QPalette::Base), QColor(255, 0, 0));
    Leave(edit);
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(0, 0, 255)) << "the default scheme's";
    EXPECT_EQ(TUserProfile::GetInstance()->getCustomColor("coNoSuchColour"), platform::clWindow);
    // The profile is shared by the whole process, so it is taken back here to keep these colours
    // out of later tests.
    TUserProfile::setInstance(nullptr);
}

TEST(PrincipalSelect, CodesAndItems)
{
    TPrincipalSelect select;
    ASSERT_EQ(select.count(), 4);
    EXPECT_EQ(select.itemText(0), "Not Specify");
    EXPECT_EQ(select.currentText(), "Not Specify");
    EXPECT_EQ(select.Value(), 0);
    // 99 comes right after 13, so the list has to move from "RT" back to "Not Specify" for an
    // unknown code. It then reads as 0, not as the 99 that was set.
    struct Case {
        int code;
        const char *shown;
        int read;
    } cases[] = {{11, "Client", 11}, {12, "House", 12}, {13, "RT", 13}, {99, "Not Specify", 0}, {0, "Not Specify", 0}};
    for (const Case &c : cases) {
        // Goes through the Qt property system. If "Value" were not a declared property,
        // setProperty would only store a dynamic one and the shown text would not change.
        select.setProperty("Value", c.code);
        EXPECT_EQ(select.currentText().toStdString(), c.shown) << c.code;
        EXPECT_EQ(select.Value(), c.read);
    }
    select.setCurrentIndex(-1);
    EXPECT_EQ(select.Value(), 0);
}
