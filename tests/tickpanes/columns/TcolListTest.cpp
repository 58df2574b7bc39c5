#include "tickpanes/TcolList.h"
#include "tolvlib/tolvLog.h"

#include <gtest/gtest.h>

namespace {

QStringList g_log;
void Sink(const QString &line, tolvLogLevel level) { g_log << QString::number(int(level)) + ":" + line; }

struct LogCapture {
    LogCapture()
    {
        g_log.clear();
        tolvLogSetSink(&Sink);
    }
    ~LogCapture() { tolvLogSetSink(nullptr); }
};

struct Expected {
    QString label;
    int attr, alignment, width, precision, style;
    bool custom, visible;
};

void ExpectColumn(const Tcolinfo *c, const Expected &e)
{
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->showLabel, e.label);
    EXPECT_EQ(c->attr, e.attr);
    EXPECT_EQ(int(c->alignment), e.alignment);
    EXPECT_EQ(c->width, e.width);
    EXPECT_EQ(c->precision, e.precision);
    EXPECT_EQ(int(c->ColStyle), e.style);
    EXPECT_EQ(c->CustomColumn, e.custom);
    EXPECT_EQ(c->IsVisible, e.visible);
}

} // namespace

TEST(TcolList, WritesTheColumnString)
{
    LogCapture log;
    TcolList list;
    EXPECT_EQ(list.WriteObjectsToString(), "");
    list.AddColumn(1, "Bid", taRight, 8, -1);
    list.AddColumn(2, "Ask", taRight, 8, -1);
    EXPECT_EQ(list.WriteObjectsToString(), "Bid:1:0:8:-1:0:0:-1,Ask:2:0:8:-1:0:0:-1,");
    EXPECT_TRUE(g_log.contains("2:Saving column info"));
}

struct ReadCase {
    const char *name;
    QString text;
    std::vector<Expected> columns;
    int errorLines;
};

class TcolListRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TcolListRead, ParsesRecords)
{
    LogCapture log;
    const ReadCase &rc = GetParam();
    TcolList list;
    list.ReadObjectsFromString(rc.text);
    ASSERT_EQ(list.getCount(), int(rc.columns.size()));
    for (size_t i = 0; i < rc.columns.size(); ++i)
        ExpectColumn(list.getColInfo(int(i)), rc.columns[i]);
    EXPECT_EQ(g_log.count("2:reading column info error"), rc.errorLines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TcolListRead,
    ::testing::Values(
        ReadCase{"Empty", "", {}, 0},
        ReadCase{"FiveFields", "Bid:1:0:8:-1,", {{"Bid", 1, 0, 8, -1, 0, false, true}}, 0},
        ReadCase{"FourFieldsSkippedSilently", "Bid:1:0:8,", {}, 0},
        ReadCase{"BadNumberDropsOnlyItsRecord", "Bid:x:0:8:-1:0:0:-1,Ask:2:1:9:3:1:-1:0,",
                 {{"Ask", 2, 1, 9, 3, 1, true, false}}, 1},
        ReadCase{"LeadingCommasNoFinalComma", ",,Bid:1:0:8:-1:0:0:-1", {{"Bid", 1, 0, 8, -1, 0, false, true}}, 0},
        ReadCase{"FinalColonIgnored", "Bid:1:0:8:-1:", {{"Bid", 1, 0, 8, -1, 0, false, true}}, 0},
        ReadCase{"StyleNotANumberIsNormal", "Btn:7:2:5:2:zz:0:-1,", {{"Btn", 7, 2, 5, 2, 0, false, true}}, 0},
        ReadCase{"BooleanWords", "A:1:0:0:-1:2:True:false,", {{"A", 1, 0, 0, -1, 2, true, false}}, 0},
        ReadCase{"BadBooleanDropsRecord", "A:1:0:0:-1:0:maybe:-1,", {}, 1},
        ReadCase{"EmptyCaptionKept", ":3:0:0:-1,", {{"", 3, 0, 0, -1, 0, false, true}}, 0},
        ReadCase{"HexAndBlanks", "H: $10 :1:0:-1,", {{"H", 16, 1, 0, -1, 0, false, true}}, 0},
        ReadCase{"UnknownAlignmentIsRight", "U:1:9:0:-1,", {{"U", 1, 0, 0, -1, 0, false, true}}, 0}),
    [](const ::testing::TestParamInfo<ReadCase> &i) { return std::string(i.param.name); });

TEST(TcolList, ReadAppendsToTheList)
{
    TcolList list;
    list.AddColumn(5, "Status", taLeft, 0, -1);
    list.ReadObjectsFromString("Bid:1:0:8:-1,");
    ASSERT_EQ(list.getCount(), 2);
    EXPECT_EQ(list.getColInfo(0)->attr, 5);
    EXPECT_EQ(list.getColInfo(1)->attr, 1);
}

TEST(TcolList, RoundTripKeepsEveryColumnAndFlag)
{
    const std::vector<Expected> columns = {
        {"Symbol", -1, 1, 0, -1, 0, false, true},
        {"Bid", 1, 0, 8, 3, 1, true, false},
        {"Mid", 2, 2, 12, 15, 2, true, true},
        {"", 9999, 0, 0, 0, 0, false, false},
        // Separators and escape-like text inside captions survive.
        {"Bid:Ask, mid", 3, 0, 1, -1, 0, false, true},
        {"P&L &#44; &#58; &#38; &", 4, 1, 2, 2, 0, true, true},
        {"買價", 36, 1, 0, -1, 0, false, true},
    };
    TcolList list;
    for (const Expected &e : columns) {
        Tcolinfo *c = list.AddColumn(e.attr, e.label, TMyAlign(e.alignment), e.width, e.precision, TColStyle(e.style));
        c->CustomColumn = e.custom;
        c->IsVisible = e.visible;
    }
    const QString text = list.WriteObjectsToString();
    TcolList back;
    back.ReadObjectsFromString(text);
    ASSERT_EQ(back.getCount(), int(columns.size())) << text.toStdString();
    for (size_t i = 0; i < columns.size(); ++i)
        ExpectColumn(back.getColInfo(int(i)), columns[i]);
    EXPECT_EQ(back.WriteObjectsToString(), text);
}

TEST(TcolList, PlainCaptionsAreWrittenAsBefore)
{
    TcolList list;
    list.AddColumn(1, "P&L #1", taRight, 0, -1);
    EXPECT_EQ(list.WriteObjectsToString(), "P&L #1:1:0:0:-1:0:0:-1,");
}

TEST(TcolList, IndexOfFindsTheFirstOfRepeatedKeys)
{
    TcolList list;
    list.AddColumn(2, "Ask", taRight, 0, -1);
    list.AddColumn(1, "Bid", taRight, 0, -1);
    list.AddColumn(1, "Bid again", taRight, 0, -1);
    EXPECT_EQ(list.indexOf("1"), 1);
    EXPECT_EQ(list.indexOf("3"), -1);
}

TEST(TcolList, GetAndSetByIndex)
{
    TcolList list;
    list.AddColumn(1, "Bid", taRight, 0, -1);
    EXPECT_EQ(list.getColInfo(1), nullptr);
    EXPECT_THROW(list.getColInfo(-1), std::out_of_range);

    auto ask = std::make_shared<Tcolinfo>();
    ask->attr = 2;
    list.setColInfo(1, ask); // appends at the count
    ASSERT_EQ(list.getCount(), 2);
    EXPECT_EQ(list.indexOf("2"), 1);

    auto last = std::make_shared<Tcolinfo>();
    last->attr = 3;
    list.setColInfo(0, last); // replaces key and column
    EXPECT_EQ(list.indexOf("1"), -1);
    EXPECT_EQ(list.indexOf("3"), 0);
    EXPECT_THROW(list.setColInfo(5, last), std::out_of_range);
}

TEST(TcolList, AssignSharesColumnsThatOutliveTheSource)
{
    TcolList copy;
    {
        TcolList list;
        list.AddColumn(1, "Bid", taRight, 0, -1);
        copy.Assign(list);
        list.getColInfo(0)->showLabel = "Changed";
    }
    ASSERT_EQ(copy.getCount(), 1);
    EXPECT_EQ(copy.getColInfo(0)->showLabel, "Changed");
}

TEST(Tcolinfo, AssignKeepsTheTargetsStyle)
{
    Tcolinfo source;
    source.attr = 3;
    source.showLabel = "Last";
    source.alignment = taCenter;
    source.width = 7;
    source.precision = 2;
    source.ColStyle = csButton;
    source.CustomColumn = true;
    source.IsVisible = false;
    Tcolinfo target;
    target.ColStyle = csCheckBox;
    target.Assign(source);
    EXPECT_EQ(target.attr, 3);
    EXPECT_EQ(target.showLabel, "Last");
    EXPECT_EQ(target.alignment, taCenter);
    EXPECT_EQ(target.width, 7);
    EXPECT_EQ(target.precision, 2);
    EXPECT_TRUE(target.CustomColumn);
    EXPECT_FALSE(target.IsVisible);
    EXPECT_EQ(target.ColStyle, csCheckBox);
}

namespace {

struct ReorderCase {
    const char *name;
    std::function<void(TcolList &)> edit;
    QList<int> attrs;
};

QList<int> AttrsOf(const TcolList &list)
{
    QList<int> attrs;
    for (int i = 0; i < list.getCount(); ++i)
        attrs << list.getColInfo(i)->attr;
    return attrs;
}

} // namespace

TEST(TcolListReorder, InsertDeleteMove)
{
    auto column = [](int attr) {
        auto c = std::make_shared<Tcolinfo>();
        c->attr = attr;
        return c;
    };
    const ReorderCase cases[] = {
        {"insert first", [&](TcolList &l) { l.Insert(0, column(9)); }, {9, 1, 2, 3}},
        {"insert last", [&](TcolList &l) { l.Insert(3, column(9)); }, {1, 2, 3, 9}},
        {"delete middle", [](TcolList &l) { l.Delete(1); }, {1, 3}},
        {"move forward", [](TcolList &l) { l.Move(0, 2); }, {2, 3, 1}},
        {"move back", [](TcolList &l) { l.Move(2, 0); }, {3, 1, 2}},
        {"move in place", [](TcolList &l) { l.Move(1, 1); }, {1, 2, 3}},
    };
    for (const ReorderCase &c : cases) {
        SCOPED_TRACE(c.name);
        TcolList list;
        for (int a : {1, 2, 3})
            list.AddColumn(a, QString::number(a), taRight, 0, -1);
        c.edit(list);
        EXPECT_EQ(AttrsOf(list), c.attrs);
        for (int i = 0; i < list.getCount(); ++i)
            EXPECT_EQ(list.indexOf(QString::number(c.attrs[i])), i);
    }
    TcolList list;
    list.AddColumn(1, "1", taRight, 0, -1);
    EXPECT_THROW(list.Insert(2, column(2)), std::out_of_range);
    EXPECT_THROW(list.Delete(1), std::out_of_range);
    EXPECT_THROW(list.Move(0, 1), std::out_of_range);
    EXPECT_THROW(list.Move(-1, 0), std::out_of_range);
}
