// Reading and writing the text of a sectioned edit per editor preset, and
// the sections the date/time format scanner builds.
#include "knobed/KnobText.h"
#include "knobed/TISKnobSections.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

// The list is in section order with one entry per section, so comparing it with a literal list
// checks the section count as well as the contents.
QStringList Values(const TISKnobSections &s)
{
    QStringList out;
    for (int i = 0; i < s.Count(); ++i)
        out << s.Getsection(i)->Value();
    return out;
}

// The enumerators are turned into int so that the result compares directly with a QList<int>
// written from tdt constants.
QList<int> Types(const TISKnobSections &s)
{
    QList<int> out;
    for (int i = 0; i < s.Count(); ++i)
        out << int(s.Getsection(i)->DataType());
    return out;
}

// Shows where literal text between fields was attached. A section with nothing after it gives an
// empty string, so the list is as long as the one from Types.
QStringList RightSeparators(const TISKnobSections &s)
{
    QStringList out;
    for (int i = 0; i < s.Count(); ++i)
        out << s.Getsection(i)->RightSeparator();
    return out;
}

} // namespace

// ---------------------------------------------------------------- IP address

struct IpCase {
    const char *text;
    QStringList values;
    // Differs from text where the input is not in dotted form, or has too many or too few parts.
    const char *shown;
};

class IpAddressText : public ::testing::TestWithParam<IpCase> {};

TEST_P(IpAddressText, SetsFourParts)
{
    TISKnobSections s;
    s.RebuildEditors(tetIPAddress);
    s.SetText(QString::fromLatin1(GetParam().text));
    // Values shows that the parts landed in their own sections; GetText then shows that the dots
    // are put back from the separators, not kept from the input.
    EXPECT_EQ(Values(s), GetParam().values);
    EXPECT_EQ(s.GetText(), QString::fromLatin1(GetParam().shown));
}

// A fifth part is dropped, and missing parts stay empty while their dots are still shown, so "7.8"
// reads back as "7.8..". A text without dots is taken as one 32-bit number: 168496141 is
// $0A0B0C0D, which splits into 10, 11, 12 and 13. 3232235796 is above the largest signed 32-bit
// value, so the number has to be read as unsigned or wider. A leading $ marks hexadecimal.
INSTANTIATE_TEST_SUITE_P(
    Cases, IpAddressText,
    ::testing::Values(
        IpCase{"192.168.1.20", {"192", "168", "1", "20"}, "192.168.1.20"},
        IpCase{"10.0.0.1", {"10", "0", "0", "1"}, "10.0.0.1"},
        IpCase{"1.2.3.4.5", {"1", "2", "3", "4"}, "1.2.3.4"},
        IpCase{"7.8", {"7", "8", "", ""}, "7.8.."},
        // 10.11.12.13 as one number: the first part is the most significant byte.
        IpCase{"168496141", {"10", "11", "12", "13"}, "10.11.12.13"},
        IpCase{"3232235796", {"192", "168", "1", "20"}, "192.168.1.20"},
        IpCase{"$7F000001", {"127", "0", "0", "1"}, "127.0.0.1"}));

TEST(IpAddress, PresetShape)
{
    TISKnobSections s;
    s.RebuildEditors(tetIPAddress);
    ASSERT_EQ(s.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        const TISKnobSection *sec = s.Getsection(i);
        EXPECT_EQ(sec->DataType(), tdtInteger);
        EXPECT_EQ(sec->Alignment(), taCenter);
        EXPECT_EQ(sec->MinValue(), 0);
        EXPECT_EQ(sec->MaxValue(), 255);
        // The dot belongs to the section after it, so the first part has none.
        EXPECT_EQ(sec->LeftSeparator(), i == 0 ? QString() : QStringLiteral("."));
    }
}

// One text fails on a single part and the other has no dots and is not a number. The address set
// before them must survive both refusals, which is why the text is read only after the second.
TEST(IpAddress, BadPartRaisesAndKeepsTheAddress)
{
    TISKnobSections s;
    s.RebuildEditors(tetIPAddress);
    s.SetText(QStringLiteral("1.2.3.4"));
    EXPECT_THROW(s.SetText(QStringLiteral("1.x.3.4")), knobtext::EConvertError);
    EXPECT_THROW(s.SetText(QStringLiteral("hello")), knobtext::EConvertError);
    EXPECT_EQ(s.GetText(), QStringLiteral("1.2.3.4"));
}

// ---------------------------------------------------------------- presets in general

TEST(SetText, EmptyTextChangesNothing)
{
    // The expected state is whatever the preset starts with, so no default is written out here.
    // Text and values are both compared, since the shown text alone need not reveal a changed
    // section value.
    for (TEditorType type : {tetIPAddress, tetSimple, tetInteger, tetShortDate, tetLongTime, tetYesNo}) {
        TISKnobSections s;
        s.RebuildEditors(type);
        const QString before = s.GetText();
        const QStringList values = Values(s);
        s.SetText(QString());
        EXPECT_EQ(s.GetText(), before) << int(type);
        EXPECT_EQ(Values(s), values) << int(type);
    }
}

struct TextCase {
    TEditorType type;
    const char *text;
    const char *shown;
    // INT_MIN can serve as the skip mark because none of the cases expects it as an index.
    int firstIndex;    // item index of the first section, or INT_MIN to skip
};

class PresetText : public ::testing::TestWithParam<TextCase> {};

TEST_P(PresetText, SetThenGet)
{
    // Must be in place before RebuildEditors, because the date and time presets build their
    // sections from the formats in force at that moment.
    platform::ScopedFormatSettings fs(platform::DefaultFormatSettings());
    TISKnobSections s;
    s.RebuildEditors(GetParam().type);
    s.SetText(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(s.GetText(), QString::fromUtf8(GetParam().shown));
    if (GetParam().firstIndex != INT_MIN) {
        EXPECT_EQ(s.Getsection(0)->ItemIndex(), GetParam().firstIndex);
    }
}

// Shown text is normalised: a leading blank goes, a percent sign is added when absent, and
// 1/2/2024 is padded to 01/02/2024. The index of a currency value is its whole part cut toward
// zero, so 12.34 gives 12 and -3.5 gives -3. Yes/No takes the word or the number, and an unknown
// word such as "maybe" gives No without raising. A colour number with a known name is shown by
// that name, so 255 becomes clRed, while $00123456 stays a number. The short date preset accepts a
// time after the date and drops it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresetText,
    ::testing::Values(
        TextCase{tetSimple, "hello world", "hello world", INT_MIN},
        TextCase{tetPassword, "secret", "secret", INT_MIN},
        TextCase{tetInteger, "42", "42", 42},
        TextCase{tetInteger, " -17", "-17", -17},
        TextCase{tetPercent, "15%", "15%", 15},
        TextCase{tetPercent, "15", "15%", 15},
        TextCase{tetCurrency, "12.34", "12.34", 12},
        TextCase{tetCurrency, "-3.5", "-3.5", -3},
        TextCase{tetYesNo, "Yes", "Yes", 1},
        TextCase{tetYesNo, "1", "Yes", 1},
        TextCase{tetYesNo, "maybe", "No", 0},
        TextCase{tetTrueFalse, "True", "True", 1},
        TextCase{tetCheckBox, "True", "1", 1},
        TextCase{tetCheckBox, "0", "0", 0},
        TextCase{tetColor, "clRed", "clRed", INT_MIN},
        TextCase{tetColor, "255", "clRed", INT_MIN},
        TextCase{tetColor, "$00123456", "$00123456", INT_MIN},
        TextCase{tetDD, "7", "7", 7},
        TextCase{tetHH, "23", "23", 23},
        TextCase{tetShortDate, "12/03/2024", "12/03/2024", 12},
        TextCase{tetShortDate, "1/2/2024", "01/02/2024", 1},
        TextCase{tetShortDate, "29/02/2024 10:20", "29/02/2024", 29},
        TextCase{tetMediumDate, "12/Mar/2024", "12/Mar/2024", 12},
        TextCase{tetLongDate, "05 January 2023", "05 January 2023", 5},
        TextCase{tetGeneralDate, "12/03/2024 14:05:09", "12/03/2024 14:05:09", 12},
        TextCase{tetLongTime, "14:05:09", "14:05:09", 14},
        TextCase{tetShortTime, "7:30", "07:30", 7},
        TextCase{tetMediumTime, "23:59:58", "23:59:58", 23}));

// Covers trailing letters, a number too large for 32 bits, a day its month does not have, an hour
// past 23 and words that are no value of the type. Unlike the Yes/No preset, these types refuse
// what they cannot read.
TEST(SetText, BadNumberOrDateRaises)
{
    struct Bad {
        TEditorType type;
        const char *text;
    } cases[] = {
        {tetInteger, "12a"}, {tetInteger, "99999999999"}, {tetShortDate, "31/02/2024"},
        {tetShortDate, "tomorrow"}, {tetLongTime, "25:00:00"}, {tetShortTime, "noon"}, {tetColor, "clNoSuch"},
    };
    for (const Bad &b : cases) {
        // A new object for each case keeps one refused text from influencing the next.
        TISKnobSections s;
        s.RebuildEditors(b.type);
        EXPECT_THROW(s.SetText(QString::fromLatin1(b.text)), knobtext::EConvertError) << b.text;
    }
}

TEST(SetText, ImagePresetsTakeCommaParts)
{
    TISKnobSections s;
    s.RebuildEditors(tetImageCaption);
    // The quotes hold the blank inside one part and are removed from the value; the comma outside
    // them ends the part.
    s.SetText(QStringLiteral("\"first item\",second"));
    EXPECT_EQ(s.Getsection(0)->Value(), QStringLiteral("first item"));
}

// ---------------------------------------------------------------- dates and times

TEST(DateText, FollowsTheInjectedFormatSettings)
{
    platform::FormatSettings fs = platform::DefaultFormatSettings();
    // Month first, a two-digit year and a dash differ from the default in order, width and
    // separator, so a preset with a fixed layout would fail here.
    fs.ShortDateFormat = QStringLiteral("mm-dd-yy");
    fs.DateSeparator = u'-';
    fs.ShortMonthNames = {"Jän", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    platform::ScopedFormatSettings scoped(fs);

    TISKnobSections s;
    s.RebuildEditors(tetShortDate);
    EXPECT_EQ(Types(s), (QList<int>{tdtMM, tdtDD, tdtYY}));
    EXPECT_EQ(RightSeparators(s), (QStringList{"-", "-", ""}));
    s.SetText(QStringLiteral("03-12-24"));
    EXPECT_EQ(s.GetText(), QStringLiteral("03-12-24"));
    // The section shows two digits but its index holds the full year: "24" is stored as 2024.
    EXPECT_EQ(s.Getsection(2)->ItemIndex(), 2024);

    TISKnobSections medium;
    medium.RebuildEditors(tetMediumDate);
    // The medium date follows the short format's order, with the month number replaced by the
    // short month name. The text is then read back through the injected names, including a letter
    // outside ASCII.
    EXPECT_EQ(Types(medium), (QList<int>{tdtMMM, tdtDD, tdtYY}));
    medium.SetText(QStringLiteral("Mär-05-24"));
    EXPECT_EQ(medium.Getsection(0)->Value(), QStringLiteral("Mär"));
    EXPECT_EQ(medium.Getsection(1)->ItemIndex(), 5);
}

TEST(DateText, WeekdayAndMonthNameSections)
{
    platform::ScopedFormatSettings scoped(platform::DefaultFormatSettings());
    TISKnobSections s;
    s.ScanDateTimeString(QStringLiteral("dddd dd/mmmm/yyyy"), false, false);
    // Sets only the type and keeps the scanned sections; RebuildEditors would replace them with
    // the preset's own. SetText then reads the text as a short date, day/month/year, and fills the
    // longer layout, working out the weekday from the date.
    s.SetEditorType(tetShortDate);
    s.SetText(QStringLiteral("14/03/2024"));
    EXPECT_EQ(s.GetText(), QStringLiteral("Thursday 14/March/2024"));
    EXPECT_EQ(s.Getsection(0)->ItemIndex(), 5);    // 1 = Sunday
    EXPECT_EQ(s.Getsection(2)->ItemIndex(), 3);
}

struct TimeCase {
    const char *format;
    const char *text;
    const char *shown;
};

class TwelveHourText : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TwelveHourText, SetsHourAndMarker)
{
    platform::FormatSettings fs = platform::DefaultFormatSettings();
    // The marker in the format decides whether the hour section counts to 12 or 24, so the format
    // has to be set before the preset is built.
    fs.LongTimeFormat = QString::fromLatin1(GetParam().format);
    platform::ScopedFormatSettings scoped(fs);
    TISKnobSections s;
    s.RebuildEditors(tetLongTime);
    s.SetText(QString::fromLatin1(GetParam().text));
    EXPECT_EQ(s.GetText(), QString::fromLatin1(GetParam().shown));
}

// Hours past 12 lose 12 and get PM, so 14:05:09 becomes 02:05:09 PM. Midnight and noon both show
// 12, told apart only by the marker. Input may carry a marker itself or leave out the seconds. The
// marker's form follows the format: a/p gives a single letter. The last case has no marker and
// stays at 24 hours.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwelveHourText,
    ::testing::Values(
        TimeCase{"hh:nn:ss AMPM", "14:05:09", "02:05:09 PM"},
        TimeCase{"hh:nn:ss AMPM", "09:05:09", "09:05:09 AM"},
        TimeCase{"hh:nn:ss AMPM", "00:30:00", "12:30:00 AM"},
        TimeCase{"hh:nn:ss AMPM", "12:00:00", "12:00:00 PM"},
        TimeCase{"hh:nn:ss AMPM", "3:04:05 PM", "03:04:05 PM"},
        TimeCase{"h:mm am/pm", "13:07", "1:07 PM"},
        TimeCase{"h:mm a/p", "01:07", "1:07 A"},
        TimeCase{"hh:nn:ss", "13:07:00", "13:07:00"}));

// ---------------------------------------------------------------- the format scanner

struct ScanCase {
    const char *format;
    // With this set, a numeric month in the format becomes a short month name section, as the
    // "d/m/yy" case shows.
    bool monthNames;
    // Forces a 24-hour section and leaves the marker out, even if the format has one; the blank
    // before the marker remains as a right separator.
    bool hours24;
    QList<int> types;
    QStringList rightSeparators;
};

class FormatScanner : public ::testing::TestWithParam<ScanCase> {};

TEST_P(FormatScanner, BuildsSections)
{
    platform::ScopedFormatSettings scoped(platform::DefaultFormatSettings());
    TISKnobSections s;
    s.ScanDateTimeString(QString::fromLatin1(GetParam().format), GetParam().monthNames, GetParam().hours24);
    EXPECT_EQ(Types(s), GetParam().types);
    EXPECT_EQ(RightSeparators(s), GetParam().rightSeparators);
}

// mm means minutes after an hour and a month on its own. A marker later in the format turns the
// earlier hour section into a 12-hour one, so the hour's type depends on what follows it. Quoted
// text makes no section and does not show among the right separators. Runs of a length with no
// type of their own, such as yyy or ddddd, become plain integers, but hhh still counts as a
// 24-hour hh. Text before the first field is not a right separator either.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatScanner,
    ::testing::Values(
        ScanCase{"dd/mm/yyyy", false, false, {tdtDD, tdtMM, tdtYYYY}, {"/", "/", ""}},
        ScanCase{"d/m/yy", true, false, {tdtD, tdtMMM, tdtYY}, {"/", "/", ""}},
        ScanCase{"ddd, mmmm yyyy", false, false, {tdtDDD, tdtMMMM, tdtYYYY}, {", ", " ", ""}},
        ScanCase{"hh:mm:ss", false, false, {tdt24HH, tdtNN, tdtSS}, {":", ":", ""}},
        ScanCase{"h:nn AM/PM", false, false, {tdt12H, tdtNN, tdtAMPM}, {":", " ", ""}},
        ScanCase{"hh:nn:ss AMPM", false, true, {tdt24HH, tdtNN, tdtSS}, {":", ":", " "}},
        ScanCase{"hh:nn a/p", false, false, {tdt12HH, tdtNN, tdtAP}, {":", " ", ""}},
        ScanCase{"'at' hh 'o''clock'", false, false, {tdt24HH}, {" "}},
        ScanCase{"yyy-ddddd sss", false, false, {tdtInteger, tdtInteger, tdtInteger}, {"-", " ", ""}},
        ScanCase{"hhh", false, false, {tdt24HH}, {""}},
        ScanCase{"NN", false, true, {tdtNN}, {""}},
        ScanCase{"mm", false, false, {tdtMM}, {""}},
        ScanCase{"-dd", false, false, {tdtDD}, {""}}));

TEST(FormatScanner, MarkerSectionsAreReadOnlyLists)
{
    platform::FormatSettings fs = platform::DefaultFormatSettings();
    fs.TimeAMString = QStringLiteral("vorm.");
    fs.TimePMString = QStringLiteral("nachm.");
    platform::ScopedFormatSettings scoped(fs);
    TISKnobSections s;
    s.ScanDateTimeString(QStringLiteral("hh AMPM"), false, false);
    ASSERT_EQ(s.Count(), 2);
    const TISKnobSection *marker = s.Getsection(1);
    EXPECT_TRUE(marker->ReadOnly());
    EXPECT_EQ(marker->Alignment(), taLeftJustify);
    ASSERT_EQ(marker->Items().Count(), 2);
    // The order matters: AM is item 0 and PM is item 1, with the texts taken from the format
    // settings.
    EXPECT_EQ(marker->Items().NodeAt(0)->Text, QStringLiteral("vorm."));
    EXPECT_EQ(marker->Items().NodeAt(1)->Text, QStringLiteral("nachm."));
}

TEST(FixedPresets, BuildOneSectionEach)
{
    const std::pair<TEditorType, TIsDataType> cases[] = {
        {tetD, tdtD}, {tetDD, tdtDD}, {tetDDD, tdtDDD}, {tetDDDD, tdtDDDD}, {tetM, tdtM}, {tetMM, tdtMM},
        {tetMMM, tdtMMM}, {tetMMMM, tdtMMMM}, {tetYY, tdtYY}, {tetYYYY, tdtYYYY}, {tetH, tdt24H},
        {tetHH, tdt24HH}, {tetN, tdtN}, {tetNN, tdtNN}, {tetS, tdtS}, {tetSS, tdtSS},
        {tetSimple, tdtString}, {tetMemo, tdtMultiline}, {tetButton, tdtButton}, {tetColor, tdtColor},
        {tetDropdownTree, tdtROList}, {tetCheckBox, tdtCheck}, {tetImageMemo, tdtImageMemo},
    };
    for (const auto &[preset, type] : cases) {
        TISKnobSections s;
        s.RebuildEditors(preset);
        ASSERT_EQ(s.Count(), 1) << int(preset);
        EXPECT_EQ(s.Getsection(0)->DataType(), type) << int(preset);
        EXPECT_EQ(s.EditorType(), preset);
        EXPECT_TRUE(s.Getsection(0)->LeftSeparator().isEmpty());
        // Neither state may be left on once RebuildEditors has returned.
        EXPECT_FALSE(s.Rebuilding());
        EXPECT_FALSE(s.Updating());
    }
    TISKnobSections password;
    password.RebuildEditors(tetPassword);
    EXPECT_EQ(password.Getsection(0)->PasswordChar(), QChar(u'*'));
}

// The same long format gives the long time preset a 12-hour section and a marker; the medium
// preset drops the marker and counts to 24.
TEST(MediumTime, LongFormatWithMarkerKeepsTwentyFourHours)
{
    platform::FormatSettings fs = platform::DefaultFormatSettings();
    fs.LongTimeFormat = QStringLiteral("hh:nn:ss AMPM");
    platform::ScopedFormatSettings scoped(fs);
    TISKnobSections s;
    s.RebuildEditors(tetMediumTime);
    EXPECT_EQ(Types(s), (QList<int>{tdt24HH, tdtNN, tdtSS}));
}

// ---------------------------------------------------------------- ScanText

TEST(ScanText, WalksSectionsBySeparators)
{
    TISKnobSections s;
    // Keeps its default type and range. It takes "-5" as a number ending at the "<", but -5 lies
    // outside 0..0, so only the value changes and the index stays 0.
    TISKnobSection *a = s.AddSection();
    TISKnobSection *b = s.AddSection();
    b->SetDataType(tdtString);
    b->SetLeftSeparator(QStringLiteral("<"));
    b->SetRightSeparator(QStringLiteral(">"));
    // Has no separators, so it takes what is left after the ">", blanks included.
    TISKnobSection *c = s.AddSection();
    c->SetDataType(tdtString);
    s.ScanText(QStringLiteral("-5<abc>rest of it"));
    EXPECT_EQ(a->Value(), QStringLiteral("-5"));
    EXPECT_EQ(a->ItemIndex(), 0) << "outside the section's 0..0 range";
    EXPECT_EQ(b->Value(), QStringLiteral("abc"));
    EXPECT_EQ(c->Value(), QStringLiteral("rest of it"));
}

TEST(ScanText, NegativeNumberInARange)
{
    TISKnobSections s;
    s.RebuildEditors(tetInteger);
    // Keeps the integer section with its wider range, so -5 now reaches the index as well.
    // ScanText stops at the first character that is not part of the number and leaves "xyz"
    // unread, where SetText on the integer preset raises for "12a".
    s.SetEditorType(tetCustom);
    s.ScanText(QStringLiteral("-5xyz"));
    EXPECT_EQ(s.Getsection(0)->Value(), QStringLiteral("-5"));
    EXPECT_EQ(s.Getsection(0)->ItemIndex(), -5);
}

TEST(ScanText, TextSectionStopsAtTheNextLeftSeparator)
{
    TISKnobSections s;
    TISKnobSection *a = s.AddSection();
    a->SetDataType(tdtString);
    TISKnobSection *b = s.AddSection();
    // The first section has no right separator of its own, so its end comes from this one. The "#"
    // itself goes into neither value.
    b->SetLeftSeparator(QStringLiteral("#"));
    s.ScanText(QStringLiteral("name#12"));
    EXPECT_EQ(a->Value(), QStringLiteral("name"));
    EXPECT_EQ(b->Value(), QStringLiteral("12"));
}

TEST(ScanText, LoneMinusRaisesAndLeavesTheSection)
{
    TISKnobSections s;
    s.RebuildEditors(tetInteger);
    s.SetText(QStringLiteral("8"));
    s.SetEditorType(tetCustom);
    // A minus with no digit after it is not a number. Value and index are both checked afterwards,
    // since the refusal must come before either is written.
    EXPECT_THROW(s.ScanText(QStringLiteral("-x")), knobtext::EConvertError);
    EXPECT_EQ(s.Getsection(0)->Value(), QStringLiteral("8"));
    EXPECT_EQ(s.Getsection(0)->ItemIndex(), 8);
}

// ---------------------------------------------------------------- text helpers

