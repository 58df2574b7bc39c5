#include "tolvlib/TAttrObject.h"

#include "platform/CodePage.h"
#include "tests/support/CommaLocale.h"

#include <QLocale>
#include <clocale>
#include <climits>
#include <gtest/gtest.h>

namespace {

// "id=value" of every record in list order, with the id text when it is not
// the decimal id.
std::string Dump(const TAttrObject &o)
{
    std::string out;
    for (int i = 0; i < o.Count(); ++i) {
        const attrValue &v = o.Item(i);
        const QByteArray idText = o.IdText(i);
        if (idText != QByteArray::number(v.Id))
            out += "[" + idText.toStdString() + "]";
        out += std::to_string(v.Id) + "=" + v.Value.toStdString() + ";";
    }
    return out;
}

struct LineCase {
    const char *name;
    std::vector<QByteArray> lines;
    std::string expected;
};

TEST(TAttrObject, AppliesLinesByCommand)
{
    const LineCase cases[] = {
        {"image replaces everything", {"update|K|3|old|", "image|K|1|a|2|b|"}, "1=a;2=b;"},
        {"update changes only its ids", {"image|K|1|a|2|b|", "update|K|2|c|"}, "1=a;2=c;"},
        {"default fills only empty values",
         {"image|K|1|a|2|b|", "update|K|2|c|", "default|K|1|x|4|y|"},
         "1=a;2=c;4=y;"},
        {"default fills an empty value", {"image|K|1||", "default|K|1|x|"}, "1=x;"},
        {"close empties", {"image|K|1|a|", "close|K|"}, ""},
        {"error changes nothing", {"image|K|1|a|", "error|K|25|text|"}, "1=a;"},
        {"verified changes nothing", {"image|K|1|a|", "verified|K|"}, "1=a;"},
        {"commands are case-sensitive", {"image|K|1|a|", "IMAGE|K|2|b|"}, "1=a;"},
        {"no key: nothing happens", {"image|K|1|a|", "close"}, "1=a;"},
        {"empty line: nothing happens", {"image|K|1|a|", ""}, "1=a;"},
        {"an empty key is a key", {"image|K|1|a|", "close|"}, ""},
        {"sorted by id text", {"image|K|9|n|10|t|100|h|2|w|"}, "10=t;100=h;2=w;9=n;"},
        {"a trailing id without value is dropped", {"image|K|1|a|2"}, "1=a;"},
        {"last value without separator", {"image|K|1|a|2|b"}, "1=a;2=b;"},
        {"empty values are kept", {"update|K|5||6|x|"}, "5=;6=x;"},
        {"id text is the lookup text", {"update|K|007|a|7|b|"}, "[007]7=a;7=b;"},
        {"id not an integer: the value is the id", {"update|K|abc|5|"}, "[abc]5=5;"},
        {"neither an integer, last pair: empty value", {"update|K|1|a|x|y"}, "1=a;[x]0=;"},
        {"hexadecimal and signed ids", {"update|K|$10|h|-3|m|"}, "[$10]16=h;-3=m;"},
        {"value with blanks and commas", {"update|K|25|a b,c|"}, "25=a b,c;"},
        {"the key token is not compared", {"image|A|1|a|", "update|B|1|b|"}, "1=b;"},
    };
    for (const LineCase &c : cases) {
        TAttrObject o;
        for (const QByteArray &line : c.lines)
            o.processCommand(line);
        EXPECT_EQ(Dump(o), c.expected) << c.name;
    }
}

TEST(TAttrObject, InvalidIdStopsTheLineAndKeepsWhatWasStored)
{
    TAttrObject o;
    o.processCommand("image|K|1|a|");
    try {
        o.processCommand("update|K|2|b|x|y|3|c|");
        FAIL() << "no exception";
    } catch (const EInvalidAttrId &e) {
        EXPECT_STREQ(e.what(), "Invalid attribute id: x");
        EXPECT_EQ(e.IdText(), "x");
    }
    EXPECT_EQ(Dump(o), "1=a;2=b;");
    // The exception is a std::exception, which the line handlers log.
    EXPECT_THROW(o.processCommand("update|K|x|y|"), std::exception);
}

TEST(TAttrObject, ReadsValuesById)
{
    TAttrObject o;
    o.processCommand("image|0005|22|2|73|0.01|31|-1.5e2|40||41|abc|");
    EXPECT_EQ(o.getValue(22), "2");
    EXPECT_EQ(o.getValue(99), "");
    const struct {
        int id;
        double expected;
    } numbers[] = {{22, 2.0}, {73, 0.01}, {31, -150.0}, {40, 0.0}, {41, 0.0}, {99, 0.0}};
    for (const auto &n : numbers)
        EXPECT_DOUBLE_EQ(o.getDoubleValue(n.id), n.expected) << n.id;
}

TEST(TAttrObject, SetValueAndAttributeList)
{
    TAttrObject o;
    o.SetKey("0005");
    EXPECT_EQ(o.getAttrValueList(), "0005|");
    o.setValue(9, "nine");
    o.setValue(10, "ten");
    o.setValue(9, "NINE");
    EXPECT_EQ(o.getAttrValueList(), "0005|10|ten|9|NINE|");
    o.processCommand("update|other|abc|5|");
    EXPECT_EQ(o.getAttrValueList(), "0005|10|ten|9|NINE|5|5|") << "filed under \"abc\", rendered with the numeric id";
    EXPECT_EQ(o.Key(), "0005") << "processCommand leaves the key alone";
    o.setValue(INT_MIN, QString::fromUtf8("prix é"));
    o.setValue(7, QString());
    EXPECT_EQ(o.getAttrValueList(), QString::fromUtf8("0005|-2147483648|prix é|10|ten|7||9|NINE|5|5|"))
        << "the widest id, an empty and a non-ASCII value";
    o.clear();
    EXPECT_EQ(o.Count(), 0);
    EXPECT_EQ(o.getValue(9), "");
}

TEST(TAttrObject, ValuesAreDecodedFromTheSystemCodePage)
{
    const int old = platform::SystemCodePage();
    platform::SetSystemCodePage(950);
    TAttrObject o;
    // Big5 "許" is 0xB3 0x5C; "四" is 0xA5 0x7C, its trail byte is "|".
    o.processCommand("image|K|1|\xB3\x5C|2|\xA5\x7C|");
    platform::SetSystemCodePage(old);
    EXPECT_EQ(o.getValue(1), QString::fromUtf8("許"));
    EXPECT_EQ(o.getValue(2), QString::fromUtf8("四"));

    TAttrObject w;
    w.processCommand("image|K|1|\x80 5|"); // Windows-1252 euro sign
    EXPECT_EQ(w.getValue(1), QString::fromUtf8("€ 5"));
}

TEST(TAttrObject, DoubleValuesIgnoreTheUserLocale)
{
    ZORVAL_UNDER_COMMA_LOCALE();
    const QLocale oldDefault;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_EQ(std::strtod("1,5", nullptr), 1.5) << "the C library now reads a comma";
    TAttrObject o;
    o.processCommand("image|K|1|1.5|2|1,5|3|1.234,5|4|-0.25|");
    EXPECT_DOUBLE_EQ(o.getDoubleValue(1), 1.5);
    EXPECT_DOUBLE_EQ(o.getDoubleValue(2), 0.0) << "a comma is not a decimal separator on the wire";
    EXPECT_DOUBLE_EQ(o.getDoubleValue(3), 0.0);
    EXPECT_DOUBLE_EQ(o.getDoubleValue(4), -0.25);
    EXPECT_DOUBLE_EQ(o.getDoubleValue(5), 0.0);
    QLocale::setDefault(oldDefault);
}

TEST(TAttrObject, CopiesAreIndependent)
{
    TAttrObject a;
    a.processCommand("image|K|1|a|");
    TAttrObject b = a;
    b.processCommand("update|K|1|b|");
    EXPECT_EQ(a.getValue(1), "a");
    EXPECT_EQ(b.getValue(1), "b");
}

// New ids of one line, in any order and of every kind, are all found while
// the line is applied (a later pair of the same id replaces the earlier)
// and are in id-text order once it is through, also after an invalid id.
TEST(TAttrObject, ManyNewIdsInOneLine)
{
    TAttrObject o;
    o.processCommand("image|K|50|old|");
    QByteArray line = "update|K|";
    for (int id = 3000; id > 0; id -= 7)
        line += QByteArray::number(id) + "|v" + QByteArray::number(id) + "|+" + QByteArray::number(id) + "|p|";
    line += "25|again|x|";
    EXPECT_THROW(o.processCommand(line + "y|1|"), EInvalidAttrId);
    for (int id = 3000; id > 0; id -= 7)
        ASSERT_EQ(o.getValue(id), id == 25 ? QString("again") : "v" + QString::number(id)) << id;
    EXPECT_EQ(o.getValue(50), "old");
    for (int i = 1; i < o.Count(); ++i)
        ASSERT_LT(o.IdText(i - 1), o.IdText(i)) << i;
    o.processCommand("update|K|+7|plus seven|");
    EXPECT_EQ(o.Count(), 1 + 2 * 429 + 1);
    EXPECT_EQ(Dump(o).find("[+7]7=plus seven;") != std::string::npos, true);
}

} // namespace

namespace {

// Ids are found by their number and by their text alike, whatever path
// filed them.
TEST(TAttrObject, LookupsAgreeForEveryKindOfId)
{
    TAttrObject o;
    o.processCommand("image|K|0|zero|2147483647|max|-5|neg|1234567890|ten digits|007|padded|");
    o.setValue(-7, "set neg");
    o.setValue(2000000000, "set big");
    o.setValue(8, "set small");
    const struct {
        int id;
        const char *value;
    } cases[] = {{0, "zero"}, {2147483647, "max"}, {-5, "neg"}, {1234567890, "ten digits"}, {7, ""},
                 {-7, "set neg"}, {2000000000, "set big"}, {8, "set small"}, {9, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(o.getValue(c.id).toStdString(), c.value) << c.id;
    o.processCommand("update|K|-5|neg2|2147483647|max2|8|small2|");
    EXPECT_EQ(o.getValue(-5), "neg2");
    EXPECT_EQ(o.getValue(2147483647), "max2");
    EXPECT_EQ(o.getValue(8), "small2");
    EXPECT_EQ(o.Count(), 8);
}

// A second image keeps the ids it names, drops the others, and counts
// as a fresh start even when it ends early.
TEST(TAttrObject, RepeatedImagesReplaceWhatTheyDoNotName)
{
    TAttrObject o;
    o.processCommand("image|K|1|a|2|b|3|c|abc|4|");
    o.processCommand("image|K|3|C|1|A|5|E|");
    EXPECT_EQ(o.getAttrValueList(), "|1|A|3|C|5|E|");
    EXPECT_THROW(o.processCommand("image|K|5|e|x|y|1|z|"), EInvalidAttrId);
    EXPECT_EQ(o.getAttrValueList(), "|5|e|");
    o.processCommand("image|K|abc|4|");
    o.processCommand("image|K|abc|6|");
    EXPECT_EQ(o.getAttrValueList(), "|6|6|") << "the id of a record is that of the latest image";
    for (int round = 0; round < 3; ++round) {
        QByteArray image = "image|K|";
        for (int id = 100; id > 0; id -= 1 + round)
            image += QByteArray::number(id) + "|v" + QByteArray::number(id * round) + "|";
        o.processCommand(image);
        for (int id = 100; id > 0; --id)
            ASSERT_EQ(o.getValue(id), (id - 100) % (1 + round) == 0 ? "v" + QString::number(id * round) : QString())
                << round << "/" << id;
    }
}

// An item whose images alternate between a long and a short form: each
// image leaves exactly its own values, in id text order, and a text a reader
// kept from a dropped value stays as it was.
TEST(TAttrObject, ImagesOfAlternatingLengthKeepOnlyTheirOwnValues)
{
    TAttrObject o;
    QString kept;
    for (int round = 0; round < 4; ++round) {
        const QByteArray r = QByteArray::number(round);
        o.processCommand("image|K|6|O" + r + "|-3|neg" + r + "|abc|12|007|pad" + r + "|25|a long remark " + r +
                         "|4|1000|10|ACC|3|45.5|+9|plus|");
        EXPECT_EQ(o.getAttrValueList(), "|9|plus|-3|neg" + r + "|7|pad" + r + "|10|ACC|25|a long remark " + r +
                                            "|3|45.5|4|1000|6|O" + r + "|12|12|")
            << round;
        if (round == 1)
            kept = o.getValue(25);
        o.processCommand("image|K|6|S" + r + "|34|" + r + "|");
        EXPECT_EQ(o.getAttrValueList(), "|34|" + r + "|6|S" + r + "|") << round;
        EXPECT_EQ(o.getValue(25), QString()) << round;
    }
    EXPECT_EQ(kept, "a long remark 1");
}

// The ids of the last "update" are kept for its readers, and only while
// they are exactly the ids the line carried.
TEST(TAttrObject, KeepsTheIdsOfTheLastUpdate)
{
    struct Case {
        const char *name;
        std::vector<QByteArray> lines;
        std::vector<int> ids; // empty with known false: not known
        bool known;
    };
    QByteArray many = "update|K|";
    std::vector<int> sixteen;
    for (int i = 1; i <= 17; ++i) {
        many += QByteArray::number(i) + "|v|";
        if (i <= 16)
            sixteen.push_back(i);
    }
    const Case cases[] = {
        {"an update, in line order", {"image|K|1|a|", "update|K|3|x|1|y|9|z|"}, {3, 1, 9}, true},
        {"an update without pairs", {"update|K|"}, {}, true},
        {"an image", {"update|K|3|x|", "image|K|1|a|"}, {}, false},
        {"a default", {"update|K|3|x|", "default|K|1|a|"}, {}, false},
        {"an id that is not plain", {"update|K|3|x|07|y|"}, {}, false},
        {"more ids than are kept", {many}, {}, false},
        {"a line that ends early", {"update|K|3|x|", "update|K|4|a|b|c|5|d|"}, {}, false},
        {"nothing applied", {}, {}, false},
    };
    for (const Case &c : cases) {
        TAttrObject o;
        for (const QByteArray &line : c.lines) {
            try {
                o.processCommand(line);
            } catch (const EInvalidAttrId &) {
            }
        }
        const int *ids = nullptr;
        int count = 0;
        ASSERT_EQ(o.LastUpdateIds(ids, count), c.known) << c.name;
        if (c.known) {
            EXPECT_EQ(std::vector<int>(ids, ids + count), c.ids) << c.name;
        }
    }
    // Exactly as many as are kept still are.
    TAttrObject o;
    o.processCommand(many.left(many.lastIndexOf("17|")));
    const int *ids = nullptr;
    int count = 0;
    ASSERT_TRUE(o.LastUpdateIds(ids, count));
    EXPECT_EQ(std::vector<int>(ids, ids + count), sixteen);
}

// Which values an update changed: a value written again as it was is not
// counted; a new, longer, shorter or differing one is.
TEST(TAttrObject, UpdateTellsWhichValuesItChanged)
{
    const struct {
        const char *name;
        QByteArray update;
        std::uint32_t changed; // bit i: the line's i-th pair
    } cases[] = {
        {"the same values", "update|K|1|10.5|3|abc|", 0},
        {"one differs", "update|K|1|10.6|3|abc|", 1},
        {"longer and shorter", "update|K|1|10.55|3|ab|", 3},
        {"emptied", "update|K|3||1|10.5|", 1},
        {"a new id", "update|K|1|10.5|9|x|", 2},
        {"an empty value stays empty", "update|K|7||", 0},
        {"a non-ASCII value", "update|K|3|\xE4|", 1},
    };
    for (const auto &c : cases) {
        TAttrObject o;
        o.processCommand("image|K|1|10.5|3|abc|7||");
        // Written once more, so that the stored buffers are the object's own.
        o.processCommand("update|K|1|10.5|3|abc|");
        o.processCommand(c.update);
        const int *ids = nullptr;
        int count = 0;
        ASSERT_TRUE(o.LastUpdateIds(ids, count)) << c.name;
        EXPECT_EQ(o.LastUpdateChanged(), c.changed) << c.name;
    }
}

// A value set from another value is a copy: writing either later leaves the
// other as it was.
TEST(TAttrObject, ValueSetFromAnotherStaysItsOwn)
{
    TAttrObject o;
    o.processCommand("image|K|3|10.05|2003|9.99|");
    o.setValue(2003, *o.findValue(3));
    o.processCommand("update|K|3|10.07|");
    EXPECT_EQ(o.getValue(2003), "10.05");
    o.setValue(2003, QStringLiteral("1"));
    EXPECT_EQ(o.getValue(3), "10.07");
    o.setValue(2003, QStringLiteral("a longer text than before"));
    EXPECT_EQ(o.getValue(2003), "a longer text than before");
}

} // namespace
