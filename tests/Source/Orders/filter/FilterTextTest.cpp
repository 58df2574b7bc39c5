// The filter's text form: what a new view writes, how stored and composed
// texts read, and that every text written reads back as the same filter.
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Orders/TFilterControl.h"
#include "tests/Source/Orders/filter/FilterWorld.h"
#include "tests/support/WorkingFolder.h"

#include <gtest/gtest.h>

namespace {

// Joins single types into a set, starting from an empty one, so an expected value can be written
// as a list. An empty list gives the set with no state.
TFilterTypes Types(std::initializer_list<TFilterType> list)
{
    TFilterTypes t;
    for (TFilterType type : list)
        t |= type;
    return t;
}

// The first item is the field condition, written as "=" between an empty key and an empty value.
// The five items stand even when they hold nothing, and the codes follow the semicolon in the
// order the writer uses.
const QString kNewFilter = QStringLiteral(
    "\"=\",\"FilterState=\",\"FIsMultiFilter=False\",\"MultiFilterState=\",\"MultiFilter=\";"
    "INAC,COMP,CANC,PART,PEND,CONF,REJE,QUEU,PARTCANC,APPR,SORD,MEMBER,CLIENT");

TEST(FilterText, NewFilterWritesTheDefaultStates)
{
    TFilterControl f;
    EXPECT_EQ(f.toString(), kNewFilter);
    // DONE is not chosen, yet the new view still shows done orders, because ftComplete also covers
    // the status bit of ftDone, as the status bit test below shows.
    EXPECT_FALSE(f.FilterTypes().contains(ftDone));
    EXPECT_FALSE(f.FilterTypes().contains(ftSplit));
    // With an empty state the condition counts as positive, the same as with "=".
    EXPECT_TRUE(f.Positive());
}

// Reads each text into a new filter and asks for every part of it. The text itself must come back
// unchanged from FilterText(), which does not return the rewritten form that toString() gives.
TEST(FilterText, ReadingTexts)
{
    struct Case {
        const char *name;
        QString text;
        TFilterTypes types;
        QString key, value, state;
        bool multi;
        QStringList lines;
    };
    // The first item is split at its first "=", so "FilterState==" gives the key FilterState and
    // the value "=". The same item is also read by its name and sets the state to "=". Likewise "
    // True" is kept with its blank as a value, but still switches the multi filter on.
    const Case cases[] = {
        {"bare codes, exact case, Split unknown", "INAC,inac,SPLI,DONE", Types({ftInactive, ftDone}), "", "", "", false, {}},
        {"first item is the field condition", "\"FilterState==\";INAC", Types({ftInactive}), "FilterState", "=", "=", false, {}},
        {"blanks around True", "\"FisMultiFilter= True\";", {}, "FisMultiFilter", " True", "", true, {}},
        {"true is not True", "\"FisMultiFilter=true\";", {}, "FisMultiFilter", "true", "", false, {}},
        {"the order book frame's account view",
         "\"RAccount=A1\",\"FIsMultiFilter=False\",\"MultiFilter=\";INAC,PART,PEND,QUEU",
         Types({ftInactive, ftPartial, ftPend, ftQueueing}), "RAccount", "A1", "", false, {}},
        {"a full text", "\"RSymbol=00005,00011\",\"FilterState=<>\",\"FIsMultiFilter=True\",\"MultiFilterState=<>\","
                        "\"MultiFilter=RAccount=A1,RSymbol=5\";INAC,COMP",
         Types({ftInactive, ftComplete}), "RSymbol", "00005,00011", "<>", true, {"RAccount=A1", "RSymbol=5"}},
        {"codes are not trimmed", ";INAC, COMP,CLIENT", Types({ftInactive, ftClient}), "", "", "", false, {}},
        {"nothing", "", {}, "", "", "", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFilterControl f;
        f.fromString(c.text);
        EXPECT_EQ(f.FilterTypes().mask(), c.types.mask());
        EXPECT_EQ(f.FilterField(), c.key);
        EXPECT_EQ(f.FilterValue(), c.value);
        EXPECT_EQ(f.FilterState(), c.state);
        EXPECT_EQ(f.IsMultiFilter(), c.multi);
        EXPECT_EQ(f.MultiFilter(), c.lines);
        // Compared with the input as it was given, including codes the reader did not accept, such
        // as SPLI or the one with a leading blank.
        EXPECT_EQ(f.FilterText(), c.text);
    }
}

// With no state chosen the text ends at the semicolon, which must still be written because it
// closes the item part.
TEST(FilterText, NoStateChosenEndsAfterTheItems)
{
    TFilterControl f;
    f.select({}, "RAccount", "A1", "=");
    EXPECT_EQ(f.toString(), "\"RAccount=A1\",\"FilterState==\",\"FIsMultiFilter=False\",\"MultiFilterState=\","
                            "\"MultiFilter=\";");
}

// A text without quoted items and semicolon is a plain code list. It replaces the states and
// clears the field condition RUser=bob, but the multi filter, its switch and its state stay from
// the text read before.
TEST(FilterText, BareCodeListKeepsTheMultiFilter)
{
    TFilterControl f;
    f.fromString("\"RUser=bob\",\"FIsMultiFilter=True\",\"MultiFilterState=<>\",\"MultiFilter=RAccount=A1\";INAC");
    f.fromString("COMP");
    EXPECT_EQ(f.FilterTypes().mask(), TFilterTypes(ftComplete).mask());
    EXPECT_TRUE(f.FilterField().isEmpty());
    EXPECT_TRUE(f.IsMultiFilter());
    EXPECT_EQ(f.MultiFilterState(), "<>");
    EXPECT_EQ(f.GetMultiFilter(), "RAccount=A1");
}

TEST(FilterText, ValuesWithQuotesCommasAndSemicolonsReadBack)
{
    // These values hold the characters that structure the text: the quote around items, the comma
    // between them and the semicolon before the codes. The last one shows that outer blanks belong
    // to the value.
    const QString values[] = {"a\"b", "a,b; c", "\"", ";", "x\"\";\"", " lead and trail "};
    for (const QString &value : values) {
        SCOPED_TRACE(value.toStdString());
        TFilterControl f;
        f.select(Types({ftInactive, ftClient}), "RRemark", value, "<>");
        // The multi filter splits this text at commas and trims it, so its lines are not compared
        // with the value. The comparison of the two written texts at the end covers it.
        f.SetMultiFilter("RRemark=" + value);
        const QString written = f.toString();
        // A second filter reads the text, so nothing can pass the test by being left over from the
        // first.
        TFilterControl g;
        g.fromString(written);
        EXPECT_EQ(g.FilterField(), "RRemark");
        EXPECT_EQ(g.FilterValue(), value);
        EXPECT_EQ(g.FilterState(), "<>");
        EXPECT_EQ(g.FilterTypes().mask(), Types({ftInactive, ftClient}).mask());
        EXPECT_EQ(g.toString(), written);
    }
}

// Texts whose first write is not yet in the form the reader gives back: the
// second write must equal the first.
TEST(FilterText, WriteReadWriteIsStable)
{
    // The zero character is joined in as a QChar, because a C string literal converted to QString
    // would end at it. The last text opens a quote and does not close it.
    const QStringList texts = {
        "\"MultiFilter=a,,\";",
        "\"MultiFilter=, a ,\";",
        "\"MultiFilter=,,,\";",
        "\"FIsMultiFilter=True\";INAC",
        "\"FilterState=x\",\"FilterState=y\";",
        "\"MULTIFILTER=v\",\"MultiFilter=m\";",
        "\"abc\";",
        "\"a\"b;c\";DONE",
        "\"RSymbol=5" + QString(QChar(0)) + "tail\";INAC",
        "\"unclosed;INAC",
    };
    // What the first write looks like is not checked here, only that reading it and writing again
    // changes nothing. Otherwise a stored filter could drift with each save.
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        TFilterControl f;
        f.fromString(text);
        const QString first = f.toString();
        TFilterControl g;
        g.fromString(first);
        EXPECT_EQ(g.toString(), first);
    }
}

TEST(FilterText, MultiFilterLines)
{
    struct Case {
        QString text;
        QStringList lines;
        QString written;
    };
    // An empty line between two commas is kept, so "a,,b" has three lines, while one at either end
    // is dropped, so "a," and ",a" have one. The "~" stays in the lines as it is.
    const Case cases[] = {
        {"RAccount=A1,RSymbol=5", {"RAccount=A1", "RSymbol=5"}, "RAccount=A1,RSymbol=5"},
        {"  RAccount=A1~B2 ", {"RAccount=A1~B2"}, "RAccount=A1~B2"},
        {"a,,b", {"a", "", "b"}, "a,,b"},
        {"a,", {"a"}, "a"},
        {",a", {"a"}, "a"},
        {"", {}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TFilterControl f;
        f.SetMultiFilter(c.text);
        EXPECT_EQ(f.MultiFilter(), c.lines);
        EXPECT_EQ(f.GetMultiFilter(), c.written);
    }
    // Each "~" turns into a comma, the last one too, and the result is not trimmed. This happens
    // when a value is taken from its line, after the lines have been split at real commas.
    EXPECT_EQ(TFilterCondition::getFFilterValue("A1~B2~"), "A1,B2,");
}

TEST(FilterText, StatusBits)
{
    struct Case {
        TFilterTypes types;
        quint32 bits;
    };
    // A type may stand for several bits: ftComplete gives bits 4 and 15, so 16 + 32768 = 32784.
    // Types are joined by or: 1 + 1024 + 2048 = 3073 for the three in the fourth row. Split,
    // member and client are not states of an order and add no bit.
    const Case cases[] = {
        {Types({ftInactive}), 1u << 6},
        {Types({ftComplete}), (1u << 4) | (1u << 15)},
        {Types({ftDone}), 1u << 15},
        {Types({ftReject, ftPartCancel, ftPartialReject}), 1u | (1u << 10) | (1u << 11)},
        {Types({ftSplit, ftMember, ftClient}), 0},
    };
    for (const Case &c : cases) {
        TFilterControl f;
        f.select(c.types, "", "", "");
        EXPECT_EQ(f.StatusSet(), c.bits) << c.types.mask();
    }
}

// The names are read while the filter is being made. The profile is therefore installed just
// before the filter and removed right after it, and the lookups below work without one.
TEST(FilterText, InstructionNamesComeFromTheProfile)
{
    testsupport::WorkingFolder folder;
    // The file must exist before the profile is created. In a line the name stands left of the
    // first "=", so "All low=&7=7" gives the name "All low" and the code "&7=7".
    ASSERT_TRUE(folder.Write("tolvProfile.ini", "[InstructFilter]\nAll low=&7=7\nNo 256=|-1,!256\nAgain=&7=7\n"));
    TiUserProfile *profile = TiUserProfile::Create("alice", "");
    TUserProfile::setInstance(profile);
    TFilterControl f;
    TUserProfile::setInstance(nullptr);

    int index = 0;
    QString name;
    // The stored "|-1,!256" answers to "_|-1_!256": an underscore leads and another stands for the
    // comma. It is the second line of the section, so the index, counted from 0, is 1.
    f.GetInstructName("_|-1_!256", index, name);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(name, "No 256");
    f.GetInstructName("_&7=7", index, name);
    EXPECT_EQ(index, 2) << "the last equal line wins";
    EXPECT_EQ(name, "Again");
    f.GetInstructName("_&1=1", index, name);
    // A code that is not in the profile gives -1 and also empties the name, which still held
    // "Again" from the call before.
    EXPECT_EQ(index, -1);
    EXPECT_TRUE(name.isEmpty());
}

} // namespace
