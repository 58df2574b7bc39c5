// The key checkers by section kind and the date syncing of sections, each
// on its own, without a control around them.
#include "knobed/KnobDateSync.h"
#include "knobed/KnobInputCheck.h"
#include "knobed/TISKnobSections.h"
#include "platform/FormatSettings.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// ---------------------------------------------------------------- prospective text

struct ProspectCase {
    const char *text;
    int selStart, selLength; // selLength 0: caret at selStart
    char16_t key;            // '\b' Backspace, 0 Delete
    int maxLength;
    const char *expected;
    int caret;
};

class Prospect : public ::testing::TestWithParam<ProspectCase> {};

TEST_P(Prospect, IsTheTextTheEditorWouldShow)
{
    const ProspectCase &c = GetParam();
    QLineEdit editor(QString::fromUtf8(c.text));
    if (c.selLength > 0)
        editor.setSelection(c.selStart, c.selLength);
    else
        editor.setCursorPosition(c.selStart);
    const KnobProspect p = ProspectiveText(editor, QChar(c.key), c.maxLength);
    EXPECT_EQ(p.text, QString::fromUtf8(c.expected));
    EXPECT_EQ(p.caret, c.caret);
}

INSTANTIATE_TEST_SUITE_P(Cases, Prospect,
                         ::testing::Values(ProspectCase{"12", 0, 2, u'7', 0, "7", 1},    // all selected
                                           ProspectCase{"12", 0, 2, u'\b', 0, "", 0},    // all erased
                                           ProspectCase{"12", 1, 0, u'7', 0, "172", 2},  // inserted at the caret
                                           ProspectCase{"12", 1, 0, u'\b', 0, "2", 0},   // before the caret
                                           ProspectCase{"12", 0, 0, u'\b', 0, "12", 0},  // nothing before it
                                           ProspectCase{"12", 0, 0, 0, 0, "2", 0},       // Delete: after it
                                           ProspectCase{"123", 1, 1, u'9', 0, "193", 2}, // part replaced
                                           ProspectCase{"123", 1, 1, u'\b', 0, "13", 1}, // part erased
                                           ProspectCase{"12", 2, 0, u'3', 2, "12", 2})); // past the limit

// ---------------------------------------------------------------- checkers

struct CheckCase {
    TIsDataType type;
    const char *typed; // the whole prospective text, typed into an empty editor
    bool valid;
};

class Checker : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Checker, JudgesByTheKindsRange)
{
    const CheckCase &c = GetParam();
    TISKnobSections sections;
    TISKnobSection *s = sections.AddSection();
    s->SetDataType(c.type);
    s->SetMinValue(-5);
    s->SetMaxValue(50);
    QLineEdit editor;
    const QString typed = QString::fromUtf8(c.typed);
    editor.setText(typed.chopped(1));
    editor.setCursorPosition(int(typed.size()) - 1);
    const QChar key = typed.back();
    KnobInputCheck check{*s, editor, key, ProspectiveText(editor, key, 0), true, nullptr, false};
    EXPECT_EQ(InputCheckerFor(c.type)(check), c.valid) << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Checker,
    ::testing::Values(CheckCase{tdtInteger, "50", true}, CheckCase{tdtInteger, "51", false},
                      CheckCase{tdtInteger, "-5", true}, CheckCase{tdtInteger, "-6", false},
                      CheckCase{tdtInteger, "-", false}, CheckCase{tdtInteger, "4x", false},
                      CheckCase{tdtD, "31", true}, CheckCase{tdtDD, "32", false}, CheckCase{tdtD, "0", false},
                      CheckCase{tdtM, "12", true}, CheckCase{tdtMM, "13", false}, CheckCase{tdtYY, "99", true},
                      CheckCase{tdtYY, "100", false}, CheckCase{tdtYYYY, "2024", true},
                      CheckCase{tdtYYYY, "-1", false}, CheckCase{tdt24H, "23", true}, CheckCase{tdt24HH, "24", false},
                      CheckCase{tdt12H, "12", true}, CheckCase{tdt12HH, "0", false}, CheckCase{tdtN, "59", true},
                      CheckCase{tdtSS, "60", false}, CheckCase{tdtString, "anything", true},
                      CheckCase{tdtROList, "z", true}));

TEST(Checker, NamesByDigitOrByCompletion)
{
    platform::ScopedFormatSettings formats(platform::DefaultFormatSettings());
    TISKnobSections sections;
    TISKnobSection *s = sections.AddSection();
    s->SetDataType(tdtMMMM);
    QLineEdit editor;
    auto type = [&](QChar key) {
        KnobInputCheck check{*s, editor, key, ProspectiveText(editor, key, 0), true, nullptr, false};
        const bool verdict = InputCheckerFor(s->DataType())(check);
        EXPECT_TRUE(check.applied) << "name checkers show their outcome themselves";
        return verdict;
    };
    EXPECT_TRUE(type(u'3'));
    EXPECT_EQ(editor.text(), QStringLiteral("March"));
    EXPECT_EQ(s->ItemIndex(), 3);
    EXPECT_EQ(s->Value(), QStringLiteral("3"));

    editor.clear();
    EXPECT_TRUE(type(u'd'));
    EXPECT_EQ(editor.text(), QStringLiteral("December"));
    EXPECT_EQ(editor.selectedText(), QStringLiteral("ecember"));
    EXPECT_EQ(s->ItemIndex(), 12);
    EXPECT_EQ(s->Value(), QStringLiteral("December"));

    editor.clear();
    EXPECT_FALSE(type(u'q'));
    EXPECT_EQ(s->ItemIndex(), 12) << "a refused key changes nothing";
}

// ---------------------------------------------------------------- date syncing

TEST(DateSync, DaysInMonthFollowsTheGregorianLeapYears)
{
    const struct { int month, year, days; } cases[] = {
        {1, 2023, 31}, {2, 2023, 28}, {2, 2024, 29}, {2, 1900, 28}, {2, 2000, 29}, {4, 2023, 30}, {12, 2023, 31},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KnobDateSync::DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

TEST(DateSync, AMonthChangeCutsTheDayAndTellsWhatToShowAgain)
{
    platform::ScopedFormatSettings formats(platform::DefaultFormatSettings());
    TISKnobSections sections;
    sections.ScanDateTimeString(QStringLiteral("dddd dd/mm/yyyy"), false, false);
    sections.SetEditorType(tetShortDate);
    sections.SetText(QStringLiteral("31/01/2024"));
    QList<int> shown, synchronized;
    KnobDateSync sync(
        sections, [&](int k) { shown << k; }, [&](int k) { synchronized << k; });

    sections.Getsection(2)->SetInternalIndex(2); // February
    sync.Synchronize(2);
    EXPECT_EQ(sections.Getsection(1)->ItemIndex(), 29);
    EXPECT_EQ(sections.Getsection(1)->MaxValue(), 29);
    EXPECT_EQ(sections.Getsection(0)->ItemIndex(), 5) << "29 February 2024 is a Thursday";
    EXPECT_EQ(shown, (QList<int>{1, 0}));
    EXPECT_EQ(synchronized, QList<int>{2});
}

TEST(DateSync, TwelveHourSectionFlipsAmPmOnlyWhenStepped)
{
    platform::ScopedFormatSettings formats(platform::DefaultFormatSettings());
    TISKnobSections sections;
    sections.ScanDateTimeString(QStringLiteral("h:nn ampm"), false, false);
    sections.SetEditorType(tetLongTime);
    int hour = -1, marker = -1;
    for (int k = 0; k < sections.Count(); ++k) {
        if (Is12HourSection(sections.Getsection(k)->DataType()))
            hour = k;
        else if (IsAmPmSection(sections.Getsection(k)->DataType()))
            marker = k;
    }
    ASSERT_GE(hour, 0);
    ASSERT_GE(marker, 0);
    sections.Getsection(marker)->SetInternalIndex(0);
    KnobDateSync sync(sections, [](int) {}, [](int) {});

    sections.Getsection(hour)->SetInternalIndex(12);
    sync.Synchronize(hour); // typed or chosen: no flip
    EXPECT_EQ(sections.Getsection(marker)->ItemIndex(), 0);
    sync.Synchronize(hour, KnobDateSync::Step::Up);
    EXPECT_EQ(sections.Getsection(marker)->ItemIndex(), 1);
    sections.Getsection(hour)->SetInternalIndex(11);
    sync.Synchronize(hour, KnobDateSync::Step::Down);
    EXPECT_EQ(sections.Getsection(marker)->ItemIndex(), 0);
}

} // namespace
