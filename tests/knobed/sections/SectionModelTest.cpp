// Ranges, choices, undo, copying and streaming of sections, and what the
// owning control hears of their changes.
#include "knobed/KnobText.h"
#include "knobed/TISKnobSections.h"
#include "platform/FormatSettings.h"

#include <QBuffer>
#include <QColor>
#include <QDataStream>
#include <QMetaType>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>

namespace {

class FakeOwner : public TISKnobSectionsOwner
{
public:
    QColor SectionsDefaultColor() const override { return QColor(1, 2, 3); }
    QColor SectionsDefaultFontColor() const override { return QColor(4, 5, 6); }
    bool SectionsOwnerLoading() const override { return loading; }
    void SectionsEditorTypeStored(TEditorType type) override { editorType = type; }
    void SectionsSetRightAligned(bool value) override { rightAligned = value; }
    void SectionsSetSpacing(int value) override { spacing = value; }
    void SectionsChanged(int index) override { changes << index; }
    void SectionsRedisplay(int index) override { redisplayed << index; }

    bool loading = false;
    TEditorType editorType = tetSimple;
    bool rightAligned = false;
    int spacing = -1;
    QList<int> changes;
    QList<int> redisplayed;
};

} // namespace

// ---------------------------------------------------------------- Validate

struct RangeCase {
    TIsDataType type;
    int min, max;
    TAlignment alignment;
    int maxLength;
};

class ValidateRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ValidateRanges, SetsRangeAlignmentAndLength)
{
    TISKnobSections s;
    TISKnobSection *sec = s.AddSection();
    sec->SetAlignment(taLeftJustify);
    sec->SetDataType(GetParam().type);
    EXPECT_EQ(sec->MinValue(), GetParam().min);
    EXPECT_EQ(sec->MaxValue(), GetParam().max);
    EXPECT_EQ(sec->Alignment(), GetParam().alignment);
    EXPECT_EQ(sec->MaxLength(), GetParam().maxLength);
    EXPECT_EQ(sec->ItemIndex(), GetParam().min) << "an index outside the range moves to its start";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValidateRanges,
    ::testing::Values(
        RangeCase{tdtD, 1, 31, taRightJustify, 2}, RangeCase{tdtDD, 1, 31, taRightJustify, 2},
        RangeCase{tdtDDD, 1, 7, taCenter, 0}, RangeCase{tdtDDDD, 1, 7, taCenter, 0},
        RangeCase{tdtM, 1, 12, taRightJustify, 0}, RangeCase{tdtMM, 1, 12, taRightJustify, 2},
        RangeCase{tdtMMM, 1, 12, taCenter, 2}, RangeCase{tdtMMMM, 1, 12, taCenter, 0},
        RangeCase{tdtYY, 2000, 2099, taRightJustify, 2}, RangeCase{tdtYYYY, 1, 9999, taRightJustify, 4},
        RangeCase{tdt24H, 0, 23, taRightJustify, 2}, RangeCase{tdt24HH, 0, 23, taRightJustify, 2},
        RangeCase{tdt12H, 1, 12, taRightJustify, 2}, RangeCase{tdt12HH, 1, 12, taRightJustify, 2},
        RangeCase{tdtAP, 0, 1, taLeftJustify, 0}, RangeCase{tdtAMPM, 0, 1, taLeftJustify, 0},
        RangeCase{tdtCheck, 0, 1, taLeftJustify, 0}, RangeCase{tdtN, 0, 59, taRightJustify, 2},
        RangeCase{tdtNN, 0, 59, taRightJustify, 2}, RangeCase{tdtS, 0, 59, taRightJustify, 2},
        RangeCase{tdtSS, 0, 59, taRightJustify, 2}));

TEST(Validate, DayIndexOutsideTheRangeTakesTheStart)
{
    TISKnobSections s;
    TISKnobSection *day = s.AddSection();
    day->SetDataType(tdtDD);
    day->SetItemIndex(40);
    EXPECT_EQ(day->ItemIndex(), 1);
    day->SetItemIndex(31);
    EXPECT_EQ(day->ItemIndex(), 31);
}

TEST(Validate, ListRangeFollowsTheChoices)
{
    TISKnobSections s;
    TISKnobSection *sec = s.AddSection();
    sec->SetDataType(tdtROList);
    TKnobNodes items;
    items.AddStrings({"red", "green", "blue"});
    sec->SetValue(QStringLiteral("green"));
    sec->SetItems(items);
    EXPECT_EQ(sec->MinValue(), 0);
    EXPECT_EQ(sec->MaxValue(), 3);
    EXPECT_EQ(sec->ItemIndex(), 1);
    ASSERT_NE(sec->SelNode(), nullptr);
    EXPECT_EQ(sec->SelNode()->Text, QStringLiteral("green"));
    sec->SetItemIndex(2);
    EXPECT_EQ(sec->Value(), QStringLiteral("blue"));
    sec->SetValue(QStringLiteral("purple"));
    EXPECT_EQ(sec->SelNode(), nullptr);
    EXPECT_EQ(sec->ItemIndex(), -1);
}

// Stored limits may take any whole number: a choice list whose lower limit
// is the largest one still takes an index (out of its range, so the start).
TEST(Validate, ChoicesUnderTheLargestLowerLimit)
{
    TISKnobSections s;
    TISKnobSection *sec = s.AddSection();
    TKnobNodes items;
    items.AddStrings({"red", "green", "blue"});
    sec->SetItems(items);
    sec->SetMinValue(2147483647);
    sec->SetItemIndex(5);
    EXPECT_EQ(sec->ItemIndex(), 2147483647);
    sec->SetMinValue(-2147483647 - 1);
    sec->SetItemIndex(-2147483647);
    EXPECT_EQ(sec->Value(), QStringLiteral("green"));
}

TEST(Validate, RangeSettersActOnlyOnTheirKinds)
{
    TISKnobSections s;
    TISKnobSection *sec = s.AddSection();
    sec->SetMinValue(-10);
    sec->SetMaxValue(10);
    EXPECT_EQ(sec->MinValue(), -10);
    EXPECT_EQ(sec->MaxValue(), 10);
    sec->SetMaxLength(5);
    EXPECT_EQ(sec->MaxLength(), 0);
    sec->SetDataType(tdtString);
    sec->SetMinValue(3);
    EXPECT_EQ(sec->MinValue(), -10);
    sec->SetMaxLength(5);
    EXPECT_EQ(sec->MaxLength(), 5) << "a text section keeps its length limit";
    sec->SetAlignment(taRightJustify);
    sec->Validate();
    EXPECT_EQ(sec->MaxLength(), 5);
    sec->SetDataType(tdtYYYY);
    EXPECT_EQ(sec->MaxLength(), 4);
    sec->SetDataType(tdtString);
    EXPECT_EQ(sec->MaxLength(), 0) << "a new kind starts without a limit";
}

TEST(Validate, ColourSectionsInAControlListEveryNamedColour)
{
    FakeOwner owner;
    TISKnobSections s(&owner);
    s.RebuildEditors(tetColor);
    const TISKnobSection *sec = s.Getsection(0);
    EXPECT_GT(sec->Items().Count(), 40);
    EXPECT_EQ(sec->Items().NodeAt(9)->Text, QStringLiteral("clRed"));
    EXPECT_EQ(sec->Items().NodeAt(9)->Data.value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(sec->MaxValue(), sec->Items().Count());

    TISKnobSections free;
    free.RebuildEditors(tetColor);
    EXPECT_EQ(free.Getsection(0)->Items().Count(), 0);
}

TEST(Sections, TreePresetValueIsTheNodePath)
{
    TISKnobSections s;
    s.RebuildEditors(tetDropdownTree);
    TISKnobSection *sec = s.Getsection(0);
    TKnobNodes items;
    TKnobNode *asia = items.Add(QStringLiteral("Asia"));
    items.AddChild(asia, QStringLiteral("HK"));
    items.AddChild(asia, QStringLiteral("SG"));
    items.Add(QStringLiteral("Europe"));
    sec->SetItems(items);
    sec->SetItemIndex(2);
    EXPECT_EQ(sec->Value(), QStringLiteral("Asia.SG"));
    sec->SetValue(QStringLiteral("Asia.HK"));
    EXPECT_EQ(sec->ItemIndex(), 1);
    EXPECT_EQ(sec->GetRealMaxValue(), 4);
}

TEST(Sections, CheckListValueIsTheCheckText)
{
    TISKnobSections s;
    s.RebuildEditors(tetDropDownCheckList);
    TISKnobSection *sec = s.Getsection(0);
    TKnobNodes items;
    items.Add(QStringLiteral("one"))->StateIndex = kcsChecked;
    items.Add(QStringLiteral("two"))->StateIndex = kcsUnchecked;
    items.Add(QStringLiteral("three four"))->StateIndex = kcsChecked;
    sec->SetItems(items);
    EXPECT_EQ(sec->Value(), QStringLiteral("one,\"three four\""));
    const int before = sec->ItemIndex();
    sec->SetItemIndex(1);
    EXPECT_EQ(sec->ItemIndex(), before) << "check lists take no item index";
}

TEST(Sections, GetsectionPastTheEndIsNone)
{
    TISKnobSections s;
    s.RebuildEditors(tetIPAddress);
    EXPECT_NE(s.Getsection(3), nullptr);
    EXPECT_EQ(s.Getsection(4), nullptr);
    EXPECT_EQ(s.Getsection(-1), nullptr);
}

TEST(Sections, TwoDigitYearKeepsTheCentury)
{
    TISKnobSections s;
    TISKnobSection *year = s.AddSection();
    year->SetDataType(tdtYY);
    year->SetValue(QStringLiteral("24"));
    EXPECT_EQ(year->ItemIndex(), 2024);
    EXPECT_EQ(year->IndexText(year->ItemIndex()), QStringLiteral("24"));
}

// ---------------------------------------------------------------- owner

TEST(Owner, HearsChangesAndTakesDefaults)
{
    FakeOwner owner;
    TISKnobSections s(&owner);
    TISKnobSection *sec = s.AddSection();
    EXPECT_EQ(owner.editorType, tetCustom) << "a section added by hand makes a custom control";
    EXPECT_EQ(s.EditorType(), tetCustom);
    EXPECT_EQ(sec->Color(), QColor(1, 2, 3));
    EXPECT_EQ(sec->FontColor(), QColor(4, 5, 6));
    owner.changes.clear();
    sec->SetWidth(20);
    sec->SetWidth(20);
    EXPECT_EQ(owner.changes, QList<int>{0}) << "unchanged values send nothing";

    owner.changes.clear();
    s.RebuildEditors(tetCurrency);
    EXPECT_TRUE(owner.changes.isEmpty()) << "no notifications while presets are built";
    EXPECT_EQ(owner.editorType, tetCurrency);
    EXPECT_TRUE(owner.rightAligned);
    EXPECT_EQ(owner.spacing, 0);
    ASSERT_EQ(s.Count(), 2);
    EXPECT_EQ(s.Getsection(1)->MaxValue(), 99);

    s.RebuildEditors(tetIPAddress);
    EXPECT_FALSE(owner.rightAligned);
    EXPECT_EQ(owner.spacing, 8);
    s.RebuildEditors(tetShortDate);
    EXPECT_EQ(owner.spacing, 1);
}

// The currency preset: a whole part ending in the decimal separator, then a
// fraction whose range follows the currency decimals of the format settings.
TEST(Presets, CurrencyFractionFollowsTheCurrencyDecimals)
{
    struct Case { int decimals; QChar separator; int max; } cases[] = {
        {2, u'.', 99}, {0, u'.', 0}, {3, u',', 999}, {4, u'.', 9999},
    };
    for (const Case &c : cases) {
        platform::FormatSettings settings;
        settings.CurrencyDecimals = c.decimals;
        settings.DecimalSeparator = c.separator;
        platform::ScopedFormatSettings scoped(settings);
        TISKnobSections s;
        s.RebuildEditors(tetCurrency);
        ASSERT_EQ(s.Count(), 2);
        EXPECT_EQ(s.Getsection(0)->RightSeparator(), QString(c.separator)) << c.decimals;
        EXPECT_EQ(s.Getsection(1)->MinValue(), 0) << c.decimals;
        EXPECT_EQ(s.Getsection(1)->MaxValue(), c.max) << c.decimals;
    }
}

TEST(Owner, LoadingControlKeepsItsEditorType)
{
    FakeOwner owner;
    owner.loading = true;
    TISKnobSections s(&owner);
    s.SetEditorType(tetInteger);
    s.AddSection();
    EXPECT_EQ(owner.editorType, tetSimple);
    EXPECT_EQ(s.EditorType(), tetInteger);
}

// ---------------------------------------------------------------- undo and Assign

TEST(Undo, RestoresValueAndIndex)
{
    FakeOwner owner;
    TISKnobSections s(&owner);
    s.RebuildEditors(tetYesNo);
    TISKnobSection *sec = s.Getsection(0);
    sec->SetItemIndex(1);
    sec->SetUndoValue();
    sec->SetItemIndex(0);
    EXPECT_EQ(sec->Value(), QStringLiteral("No"));
    sec->UndoValue();
    EXPECT_EQ(sec->Value(), QStringLiteral("Yes"));
    EXPECT_EQ(sec->ItemIndex(), 1);
    EXPECT_EQ(sec->SelNode()->Text, QStringLiteral("Yes"));
    EXPECT_EQ(owner.redisplayed, QList<int>{0});

    s.RebuildEditors(tetInteger);
    TISKnobSection *n = s.Getsection(0);
    n->SetValue(QStringLiteral("12"));
    n->SetUndoValue();
    n->SetValue(QStringLiteral("99"));
    n->UndoValue();
    EXPECT_EQ(n->Value(), QStringLiteral("12"));
    EXPECT_EQ(n->ItemIndex(), 12);
}

TEST(Assign, CopiesAndRevalidates)
{
    TISKnobSections s;
    s.RebuildEditors(tetYesNo);
    TISKnobSection *src = s.Getsection(0);
    src->SetItemIndex(1);
    src->SetShowBorder(true);
    src->SetLeftSeparator(QStringLiteral("["));
    src->SetColor(Qt::yellow);
    src->SetWidth(33);

    TISKnobSections t;
    TISKnobSection *dst = t.AddSection();
    dst->Assign(*src);
    EXPECT_EQ(dst->DataType(), tdtROList);
    EXPECT_EQ(dst->Value(), QStringLiteral("Yes"));
    EXPECT_EQ(dst->ItemIndex(), 1);
    EXPECT_TRUE(dst->ShowBorder());
    EXPECT_EQ(dst->LeftSeparator(), QStringLiteral("["));
    EXPECT_EQ(dst->Color(), QColor(Qt::yellow));
    EXPECT_EQ(dst->Width(), 33);
    EXPECT_EQ(dst->Items().Count(), 2);
    ASSERT_NE(dst->SelNode(), nullptr);
    EXPECT_NE(dst->SelNode(), src->SelNode()) << "the current node is found again among its own choices";
    EXPECT_EQ(dst->SelNode()->Text, QStringLiteral("Yes"));
    EXPECT_EQ(dst->MaxValue(), 2);
}

// ---------------------------------------------------------------- columns and streaming

TEST(Columns, DefaultsUntilSet)
{
    TISKnobSections s;
    TISKnobSection *sec = s.AddSection();
    EXPECT_EQ(sec->GetColWidth(0), 75);
    EXPECT_EQ(sec->GetColAlignment(3), taLeftJustify);
    for (const auto &p : sec->StoredProperties())
        EXPECT_NE(p.first, QStringLiteral("ColWidths"));
    sec->SetDropDownColCount(3);
    sec->SetColWidth(1, 120);
    sec->SetColAlignment(2, taRightJustify);
    EXPECT_EQ(sec->GetColWidth(1), 120);
    EXPECT_EQ(sec->GetColWidth(0), 75);
    EXPECT_EQ(sec->GetColAlignment(2), taRightJustify);
}

TEST(Streaming, RoundTripKeepsSectionsChoicesAndColumns)
{
    TISKnobSections s;
    s.RebuildEditors(tetDropdownTree);
    TISKnobSection *sec = s.Getsection(0);
    TKnobNodes items;
    TKnobNode *a = items.Add(QStringLiteral("A"));
    a->ImageIndex = 4;
    a->Data = 77;
    items.AddChild(a, QStringLiteral("B"))->StateIndex = kcsChecked;
    sec->SetItems(items);
    sec->SetItemIndex(1);
    sec->SetDropDownColCount(2);
    sec->SetColWidth(1, 140);
    sec->SetColAlignment(0, taCenter);
    sec->SetLeftSeparator(QStringLiteral("<"));
    sec->SetTickColor(Qt::red);
    sec->SetBtnImageType(oiChange);

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        s.SaveToStream(out);
    }
    TISKnobSections t;
    QDataStream in(bytes);
    ASSERT_TRUE(t.LoadFromStream(in));
    ASSERT_EQ(t.Count(), 1);
    EXPECT_EQ(t.EditorType(), tetDropdownTree);
    const TISKnobSection *r = t.Getsection(0);
    EXPECT_EQ(r->Value(), QStringLiteral("A.B"));
    EXPECT_EQ(r->ItemIndex(), 1);
    ASSERT_NE(r->SelNode(), nullptr);
    EXPECT_EQ(r->SelNode()->StateIndex, int(kcsChecked));
    EXPECT_EQ(r->Items().NodeAt(0)->ImageIndex, 4);
    EXPECT_EQ(r->Items().NodeAt(0)->Data.toInt(), 77);
    EXPECT_EQ(r->GetColWidth(1), 140);
    EXPECT_EQ(r->GetColWidth(0), 75);
    EXPECT_EQ(r->GetColAlignment(0), taCenter);
    EXPECT_EQ(r->LeftSeparator(), QStringLiteral("<"));
    EXPECT_EQ(r->TickColor(), QColor(Qt::red));
    EXPECT_EQ(r->BtnImageType(), oiChange);
}

TEST(Streaming, StoredOnlyWhereTheKindUsesIt)
{
    TISKnobSections s;
    s.RebuildEditors(tetColor);
    s.AddSection()->SetDataType(tdtString);
    auto names = [](const TISKnobSection *sec) {
        QStringList n;
        for (const auto &p : sec->StoredProperties())
            n << p.first;
        return n;
    };
    const QStringList colour = names(s.Getsection(0));
    EXPECT_FALSE(colour.contains("Data"));
    EXPECT_FALSE(colour.contains("MinValue"));
    EXPECT_FALSE(colour.contains("MaxLength"));
    EXPECT_FALSE(colour.contains("LeftSeparator"));
    const QStringList text = names(s.Getsection(1));
    EXPECT_TRUE(text.contains("Data"));
    EXPECT_TRUE(text.contains("MaxLength"));
}

TEST(Streaming, DamagedDataLeavesTheSections)
{
    TISKnobSections s;
    s.RebuildEditors(tetIPAddress);
    s.SetText(QStringLiteral("1.2.3.4"));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        s.SaveToStream(out);
    }
    for (int cut : {3, 20, int(bytes.size()) / 2}) {
        TISKnobSections t;
        t.RebuildEditors(tetYesNo);
        QDataStream in(bytes.left(cut));
        EXPECT_FALSE(t.LoadFromStream(in)) << cut;
        EXPECT_EQ(t.Count(), 1);
        EXPECT_EQ(t.EditorType(), tetYesNo);
    }
}

TEST(Nodes, DamagedBytesAreRefused)
{
    TKnobNodes nodes;
    nodes.Add(QStringLiteral("x"));
    QByteArray bytes = nodes.SaveToBytes();
    TKnobNodes other;
    other.Add(QStringLiteral("keep"));
    EXPECT_FALSE(other.LoadFromBytes(bytes.left(bytes.size() - 3)));
    EXPECT_EQ(other.NodeAt(0)->Text, QStringLiteral("keep"));
    EXPECT_TRUE(other.LoadFromBytes(bytes));
    EXPECT_EQ(other.NodeAt(0)->Text, QStringLiteral("x"));
}

// Stored data is read back from files anyone could have changed: values
// nested without end or lists announcing billions of items are refused
// (they once exhausted the stack or reserved tens of gigabytes).
TEST(Nodes, CraftedValuesAreRefused)
{
    auto nodeWithData = [](const std::function<void(QDataStream &)> &writeData) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << quint32(0x4B4E4F44) << quint16(1) << qint32(1) << QStringLiteral("n") << qint32(-1);
        writeData(out);
        out << qint32(0) << qint32(0);
        return bytes;
    };
    const QByteArray nested = nodeWithData([](QDataStream &out) {
        for (int i = 0; i < 200000; ++i)
            out << quint32(QMetaType::QVariantList) << quint8(0) << quint32(1);
        out << quint32(QMetaType::Int) << quint8(0) << qint32(1);
    });
    const QByteArray huge = nodeWithData([](QDataStream &out) {
        out << quint32(QMetaType::QStringList) << quint8(0) << quint32(0x7FFFFFFF);
    });
    const QByteArray fine = nodeWithData([](QDataStream &out) { out << QVariant(QColor(Qt::blue)); });
    TKnobNodes nodes;
    EXPECT_FALSE(nodes.LoadFromBytes(nested));
    EXPECT_FALSE(nodes.LoadFromBytes(huge));
    ASSERT_TRUE(nodes.LoadFromBytes(fine));
    EXPECT_EQ(nodes.NodeAt(0)->Data.value<QColor>(), QColor(Qt::blue));
}

TEST(Streaming, ColumnListAnnouncingBillionsIsRefused)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << quint32(0x4B4E4F42) << quint16(1) << quint8(tetDropDown) << qint32(1) << qint32(1)
            << QStringLiteral("ColWidths") << quint32(QMetaType::User) << quint8(0)
            << QByteArray("QList<int>", 11) << quint32(0xFFFFFFF0);
    }
    TISKnobSections t;
    t.RebuildEditors(tetYesNo);
    QDataStream in(bytes);
    EXPECT_FALSE(t.LoadFromStream(in));
    EXPECT_EQ(t.EditorType(), tetYesNo);
}
