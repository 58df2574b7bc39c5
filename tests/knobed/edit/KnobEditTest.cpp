// Editing a sectioned edit with keys and the mouse: the key check per
// section kind, date and time sections kept in step, the buttons.
#include "KnobEditFixture.h"

#include <QSignalSpy>

TEST_F(KnobEditFixture, IpSectionRefusesANumberPastItsRange)
{
    edit->SetEditorType(tetIPAddress);
    ASSERT_EQ(edit->SectionCount(), 4);
    TISAlignedEdit *first = Focus(0);
    QTest::keyClicks(first, QStringLiteral("300"));
    EXPECT_EQ(first->text(), QStringLiteral("30"));
    EXPECT_EQ(Value(0), QStringLiteral("30"));
    EXPECT_EQ(Index(0), 30);
}

TEST_F(KnobEditFixture, IpTextShowsInTheEditors)
{
    edit->SetEditorType(tetIPAddress);
    edit->SetText(QStringLiteral("192.168.0.20"));
    EXPECT_EQ(edit->SectionText(2), QStringLiteral("0"));
    EXPECT_EQ(edit->SectionText(3), QStringLiteral("20"));
    EXPECT_EQ(edit->Text(), QStringLiteral("192.168.0.20"));
}

TEST_F(KnobEditFixture, ArrowKeysMoveBetweenSectionsAtTheEdges)
{
    edit->SetEditorType(tetIPAddress);
    TISAlignedEdit *first = Focus(0);
    QTest::keyClick(first, Qt::Key_Right);    // everything selected: leave at once
    EXPECT_TRUE(edit->Editor(1)->hasFocus());
    QTest::keyClick(edit->Editor(1), Qt::Key_Left);
    EXPECT_TRUE(first->hasFocus());
    first->deselect();
    first->setCursorPosition(0);
    QTest::keyClick(first, Qt::Key_Left);     // from the first to the last
    EXPECT_TRUE(edit->Editor(3)->hasFocus());
    EXPECT_EQ(edit->EditorIndex(), 3);
}

TEST_F(KnobEditFixture, TypedTextShowsInTheSectionsFormWhenLeft)
{
    edit->SetEditorType(tetShortDate);
    edit->SetText(QStringLiteral("15/06/2024"));
    TISAlignedEdit *day = Focus(0);
    QTest::keyClick(day, Qt::Key_5);
    EXPECT_EQ(day->text(), QStringLiteral("5"));
    Focus(1);
    EXPECT_EQ(day->text(), QStringLiteral("05"));
    EXPECT_EQ(edit->Text(), QStringLiteral("05/06/2024"));
}

struct MonthCase {
    const char *date;
    int month;
    int day, maxDay;
};

class MonthChange : public KnobEditFixture, public ::testing::WithParamInterface<MonthCase> {};

TEST_P(MonthChange, CutsTheDayAndNarrowsItsRange)
{
    edit->SetEditorType(tetShortDate);
    edit->SetText(QString::fromLatin1(GetParam().date));
    TISAlignedEdit *month = Focus(1);
    QTest::keyClicks(month, QString::number(GetParam().month));
    EXPECT_EQ(Index(1), GetParam().month);
    EXPECT_EQ(Index(0), GetParam().day);
    EXPECT_EQ(edit->Sections().Getsection(0)->MaxValue(), GetParam().maxDay);
    EXPECT_EQ(edit->SectionText(0), QStringLiteral("%1").arg(GetParam().day, 2, 10, QLatin1Char('0')));
}

INSTANTIATE_TEST_SUITE_P(Cases, MonthChange,
                         ::testing::Values(MonthCase{"31/01/2024", 2, 29, 29}, MonthCase{"31/01/2023", 2, 28, 28},
                                           MonthCase{"31/03/2023", 4, 30, 30}, MonthCase{"15/03/2023", 9, 15, 30},
                                           MonthCase{"30/04/2023", 5, 30, 31}));

TEST_F(KnobEditFixture, SpinStepsTheMonthAndKeepsTheWeekday)
{
    TISKnobSections &s = edit->Sections();
    edit->SetEditorType(tetCustom);
    s.Clear();
    s.ScanDateTimeString(QStringLiteral("ddd dd/mm/yyyy"), false, false);
    s.SetEditorType(tetShortDate);
    edit->SetButtonType(tbtSpin);
    edit->SetText(QStringLiteral("31/01/2024"));
    EXPECT_EQ(edit->Text(), QStringLiteral("Wed 31/01/2024"));
    TISAlignedEdit *month = Focus(2);
    QTest::keyClick(month, Qt::Key_Up);
    QTest::keyRelease(month, Qt::Key_Up);
    EXPECT_EQ(edit->Text(), QStringLiteral("Thu 29/02/2024"));
    QTest::keyClick(month, Qt::Key_Down);
    EXPECT_EQ(edit->Text(), QStringLiteral("Mon 29/01/2024"));
    EXPECT_EQ(s.Getsection(1)->MaxValue(), 31);
}

TEST_F(KnobEditFixture, TwelveHourStepFlipsAmPm)
{
    platform::FormatSettings fs = platform::DefaultFormatSettings();
    fs.LongTimeFormat = QStringLiteral("hh:nn:ss AMPM");
    platform::ScopedFormatSettings scoped(fs);
    edit->SetEditorType(tetLongTime);
    edit->SetText(QStringLiteral("11:30:00"));
    EXPECT_EQ(edit->Text(), QStringLiteral("11:30:00 AM"));
    Focus(0);
    edit->ProceedButton(pbUpButton);
    EXPECT_EQ(edit->Text(), QStringLiteral("12:30:00 PM"));
    edit->ProceedButton(pbDownButton);
    EXPECT_EQ(edit->Text(), QStringLiteral("11:30:00 AM"));
    edit->ProceedButton(pbUpButton);
    edit->ProceedButton(pbUpButton);
    EXPECT_EQ(edit->Text(), QStringLiteral("01:30:00 PM")) << "12 to 1 keeps the half of the day";
}

TEST_F(KnobEditFixture, TwentyFourHourTypingSetsAmPm)
{
    TISKnobSections &s = edit->Sections();
    edit->SetEditorType(tetCustom);
    s.Clear();
    s.ScanDateTimeString(QStringLiteral("hh:nn"), false, true);
    TISKnobSection *marker = s.AddSection();
    marker->SetDataType(tdtAMPM);
    TKnobNodes items;
    items.AddStrings({"AM", "PM"});
    marker->SetItems(items);
    TISAlignedEdit *hour = Focus(0);
    QTest::keyClicks(hour, QStringLiteral("15"));
    EXPECT_EQ(s.Getsection(2)->ItemIndex(), 1);
    EXPECT_EQ(edit->SectionText(2), QStringLiteral("PM"));
}

TEST_F(KnobEditFixture, WeekdayDigitShowsItsName)
{
    edit->SetEditorType(tetDDDD);
    TISAlignedEdit *e = Focus(0);
    QTest::keyClick(e, Qt::Key_3);
    EXPECT_EQ(e->text(), QStringLiteral("Tuesday"));
    EXPECT_EQ(Index(0), 3);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Q);
    EXPECT_EQ(e->text(), QStringLiteral("Tuesday")) << "a letter that starts no day name changes nothing";
    EXPECT_EQ(Index(0), 3);
    QTest::keyClick(e, Qt::Key_8);
    EXPECT_EQ(Index(0), 3);
}

TEST_F(KnobEditFixture, WeekdayNameCompletes)
{
    edit->SetEditorType(tetDDD);
    TISAlignedEdit *e = Focus(0);
    QTest::keyClicks(e, QStringLiteral("mo"));
    EXPECT_EQ(e->text(), QStringLiteral("Mon"));
    EXPECT_EQ(e->selectedText(), QStringLiteral("n"));
    EXPECT_EQ(Index(0), 2);
    EXPECT_EQ(Value(0), QStringLiteral("Mon"));
}

TEST_F(KnobEditFixture, MonthNamesByDigitAndName)
{
    platform::FormatSettings fs = platform::DefaultFormatSettings();
    fs.LongMonthNames[4] = QStringLiteral("Maj");
    platform::ScopedFormatSettings scoped(fs);
    edit->SetEditorType(tetMMMM);
    TISAlignedEdit *e = Focus(0);
    QTest::keyClick(e, Qt::Key_9);
    EXPECT_EQ(e->text(), QStringLiteral("September"));
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("ma"));
    EXPECT_EQ(e->text(), QStringLiteral("March"));
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("maj"));
    EXPECT_EQ(e->text(), QStringLiteral("Maj"));
    EXPECT_EQ(Index(0), 5);
}

TEST_F(KnobEditFixture, NumberTypingFollowsTheRange)
{
    edit->SetEditorType(tetInteger);
    edit->Sections().Getsection(0)->SetMinValue(-50);
    edit->Sections().Getsection(0)->SetMaxValue(500);
    TISAlignedEdit *e = Focus(0);
    QTest::keyClicks(e, QStringLiteral("-5x1"));
    EXPECT_EQ(e->text(), QStringLiteral("-5"));
    QTest::keyClicks(e, QStringLiteral("0"));
    EXPECT_EQ(e->text(), QStringLiteral("-50"));
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(e->text(), QStringLiteral("-"));
    EXPECT_EQ(Index(0), -5) << "an unreadable text leaves the value";
}

TEST_F(KnobEditFixture, ReadOnlyRefusesTyping)
{
    edit->SetEditorType(tetSimple);
    edit->SetReadOnly(true);
    TISAlignedEdit *e = Focus(0);
    QTest::keyClicks(e, QStringLiteral("abc"));
    EXPECT_TRUE(e->text().isEmpty());
}

TEST_F(KnobEditFixture, CheckSectionToggles)
{
    edit->SetEditorType(tetCheckBox);
    TISAlignedEdit *e = Focus(0);
    EXPECT_TRUE(e->OwnerDrawn());
    QTest::keyClick(e, Qt::Key_Space);
    EXPECT_EQ(edit->Text(), QStringLiteral("1"));
    QTest::mouseClick(e, Qt::LeftButton);
    EXPECT_EQ(edit->Text(), QStringLiteral("0"));
    QTest::keyClick(e, Qt::Key_Insert);
    EXPECT_EQ(edit->Text(), QStringLiteral("1"));
}

TEST_F(KnobEditFixture, EllipsisRaisesButtonPress)
{
    edit->SetEditorType(tetSimple);
    edit->SetButtonType(tbtEllipsis);
    QObject owner;
    QList<int> pressed;
    edit->OnButtonPress.Add(&owner, [&](TISKnobEdit *, TPressedButtons b) { pressed << int(b); });
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->ButtonRect().center());
    EXPECT_EQ(pressed, QList<int>{pbEllipsis});
    EXPECT_FALSE(edit->DownPressed());
}

TEST_F(KnobEditFixture, SpinRepeatsWhileHeldAndStopsOnRelease)
{
    edit->SetEditorType(tetInteger);
    edit->SetButtonType(tbtSpin);
    Focus(0);
    QObject owner;
    int ups = 0;
    edit->OnButtonPress.Add(&owner, [&](TISKnobEdit *, TPressedButtons b) { ups += b == pbUpButton; });
    QTest::mousePress(edit, Qt::LeftButton, {}, edit->UpButtonRect().center());
    EXPECT_TRUE(edit->UpPressed());
    EXPECT_EQ(ups, 0) << "the first step comes with the first tick";
    ASSERT_TRUE(testsupport::WaitUntil([&] { return ups >= 3; }, 3000));
    QTest::mouseRelease(edit, Qt::LeftButton, {}, edit->UpButtonRect().center());
    EXPECT_FALSE(edit->UpPressed());
    const int atRelease = ups;
    testsupport::Pump(350);
    EXPECT_EQ(ups, atRelease);
    EXPECT_EQ(Index(0), atRelease - 1) << "each step adds one, from -1";
}

TEST_F(KnobEditFixture, SpinDownHalfSteps)
{
    edit->SetEditorType(tetDD);
    edit->SetButtonType(tbtSpin);
    edit->SetText(QStringLiteral("1"));
    Focus(0);
    QTest::mousePress(edit, Qt::LeftButton, {}, edit->DownButtonRect().center());
    ASSERT_TRUE(testsupport::WaitUntil([&] { return Index(0) == 31; }, 2000)) << "from the first day round to the last";
    QTest::mouseRelease(edit, Qt::LeftButton, {}, edit->DownButtonRect().center());
}

TEST_F(KnobEditFixture, WheelStepsWithASpinButton)
{
    edit->SetEditorType(tetHH);
    edit->SetButtonType(tbtSpin);
    edit->SetText(QStringLiteral("5"));
    TISAlignedEdit *e = Focus(0);
    QWheelEvent wheel(QPointF(5, 5), e->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(e, &wheel);
    EXPECT_EQ(edit->SectionText(0), QStringLiteral("06"));
}

TEST_F(KnobEditFixture, HandlersOfAGoneOwnerAreNotCalled)
{
    edit->SetEditorType(tetInteger);
    int calls = 0;
    auto owner = std::make_unique<QObject>();
    edit->OnValueChanged.Add(owner.get(), [&](TISKnobEdit *, int) { ++calls; });
    edit->SetText(QStringLiteral("4"));
    EXPECT_GT(calls, 0);
    const int before = calls;
    owner.reset();
    edit->SetText(QStringLiteral("5"));
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(edit->OnValueChanged.Assigned());
}

TEST_F(KnobEditFixture, LayoutPutsSeparatorsBetweenEditors)
{
    edit->SetEditorType(tetIPAddress);
    const QFontMetrics fm(edit->font());
    for (int i = 1; i < 4; ++i) {
        const QRect prev = edit->Editor(i - 1)->geometry();
        const QRect cur = edit->Editor(i)->geometry();
        EXPECT_EQ(cur.left() - (prev.right() + 1), 8 + fm.horizontalAdvance(u'.') + 8) << i;
        EXPECT_EQ(cur.height(), edit->ClientArea().height());
    }
    edit->SetAutoSize(true);
    EXPECT_EQ(edit->contentsRect().width(), edit->Editor(3)->geometry().right() + 1 - edit->ClientArea().left() + 8);
}

TEST_F(KnobEditFixture, RightAlignedCurrencyHugsTheRightEdge)
{
    edit->SetEditorType(tetCurrency);
    EXPECT_TRUE(edit->RightAligned());
    const QRect last = edit->Editor(1)->geometry();
    EXPECT_EQ(last.right() + 1, edit->ClientArea().right() + 1) << "spacing 0 and no right separator";
}
