#include "platform/CodePage.h"
#include "platform/FormatSettings.h"
#include "tests/support/CommaLocale.h"
#include "tickpanes/QuoteAttrMap.h"
#include "tickpanes/TAlert.h"
#include "tolvlib/tolvLog.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

struct Item {
    QString key;
    QMap<int, QByteArray> values;
    int state = -1;
    TQuoteAttrSource Source() const
    {
        const QMap<int, QByteArray> v = values;
        return {key, [v](int id) { return v.value(id); }, state};
    }
};

struct Case {
    const char *name;
    Item item;
    int attr;
    int colDecimals;
    QString expected;
    int priceDecimals = -1;
};

QString Format(const Case &c)
{
    const TQuoteAttrSource s = c.item.Source();
    return attrMap(&s, c.attr, -1, false, c.priceDecimals, c.colDecimals);
}

const QString big5Name = QString::fromUtf8("長江實業");
const QString gbName = QString::fromUtf8("长江实业");

std::vector<Case> Cases()
{
    const Item warrant{"12345", {{22, "4"}, {3, "0.5"}, {26, "00001"}, {27, "110"}, {104, "10"}, {28, "C"}}, 1};
    Item put = warrant;
    put.values[27] = "90";
    put.values[28] = "P";
    return {
        {"SymbolFromKey", {"00005", {}}, 0, -1, "00005"},
        {"SymbolAsSent", {"00005", {{0, "5"}}}, 0, -1, "5"},
        {"Bid", {"00005", {{1, "1234.5"}}}, 1, -1, "1,234.5"},
        {"BidColumnDecimals", {"00005", {{1, "1234.5"}}}, 1, 3, "1,234.5  "},
        {"BidPriceDecimals", {"00005", {{1, "1234.5"}}}, 1, -1, "1,234.5 ", 2},
        {"SmallPriceAsFraction", {"00005", {{3, "0.04"}}}, 3, -1, "1/25"},
        {"NoFractionWithSlash", {"HSI/F", {{3, "0.04"}}}, 3, -1, "0.04"},
        {"StrikeText", {"HSI20000L8", {{27, "20000"}, {1501, "20000.5"}}}, 27, -1, "20,000.5"},
        {"StatusTrading", {"X", {{5, "1"}}}, 5, -1, "Trading"},
        {"StatusSuspend", {"X", {{5, "10"}}}, 5, -1, "Suspend"},
        {"StatusOther", {"X", {{5, "2"}}}, 5, -1, ""},
        {"SideA", {"X", {{11, "1"}}}, 11, -1, "A"},
        {"SideB", {"X", {{11, "0"}}}, 11, -1, "B"},
        {"SideOther", {"X", {{11, "x"}}}, 11, -1, "x"},
        {"Volume", {"X", {{17, "1234567"}}}, 17, -1, "1.235M"},
        {"BidSize", {"X", {{16, "500"}}}, 16, -1, "500"},
        {"OpenInterest", {"X", {{18, "1234567"}}}, 18, -1, "1,234,567"},
        {"OpenInterestText", {"X", {{18, "n/a"}}}, 18, -1, "n/a"},
        {"Call", {"X", {{28, "C"}}}, 28, -1, "CALL"},
        {"Put", {"X", {{28, "7"}}}, 28, -1, "PUT"},
        {"CallPutOther", {"X", {{28, "X"}}}, 28, -1, "X"},
        {"Big5Name", {"X", {{36, platform::FromUnicode(big5Name, 950)}}}, 36, -1, big5Name},
        {"GbName", {"X", {{505, platform::FromUnicode(gbName, 936)}}}, 505, -1, gbName},
        {"NameFallback10", {"X", {{36, " "}, {10, "CKH"}, {21, "CK HUTCHISON"}}}, 36, -1, "CKH"},
        {"NameFallback21", {"X", {{10, " "}, {21, "CK HUTCHISON"}}}, 505, -1, "CK HUTCHISON"},
        {"ChangeUp", {"X", {{3, "10.5"}, {31, "10"}}}, 48, -1, "+0.5"},
        {"ChangeDown", {"X", {{3, "9.5"}, {31, "10"}}}, 48, -1, "-0.5"},
        {"ChangeFromFeed", {"X", {{48, "0.3"}, {3, "9.5"}, {31, "10"}}}, 48, -1, "+0.3"},
        {"ChangeNoClose", {"X", {{3, "9.5"}}}, 48, -1, "+0"},
        {"PercentChange", {"X", {{3, "10.5"}, {31, "10"}}}, 130, -1, "+5  %"},
        {"PercentChangeDown", {"X", {{3, "9.5"}, {31, "10"}}}, 130, 2, "-5   %"},
        {"MarketValueMidPrice", {"X", {{22, "1"}, {3, "0"}, {1, "9.9"}, {2, "10.1"}, {18, "1000"}}, 1}, 506, -1, "10,000"},
        {"MarketValueSuspended", {"X", {{22, "1"}, {5, "0"}, {3, "10"}, {18, "1000"}}, 1}, 506, -1, "0"},
        {"MarketValueNothingYet", {"X", {{22, "1"}, {3, "10"}, {18, "1000"}}, 0}, 506, -1, "0"},
        {"MarketValueNotShares", {"X", {{22, "4"}, {3, "10"}, {18, "1000"}}}, 506, -1, "0"},
        {"PremiumCall", warrant, 103, -1, "10.1"},
        {"PremiumPut", put, 103, -1, "10.1"},
        {"PremiumOtherType", {"X", {{22, "2"}, {103, "0.1234"}}}, 103, -1, "12.3"},
        {"Gearing", warrant, 106, -1, "2,000  "},
        {"GearingOtherType", {"X", {{106, "3.456"}}}, 106, -1, "3.5"},
        {"Ratio", {"X", {{104, "10"}}}, 104, -1, "10"},
        {"TickerShort", {"X", {{110, "09:30:01 100 65.5"}}}, 110, -1, "09:30:01 100 65.5"},
        {"Ticker", {"X", {{110, "09:30:01 100 65.5 X Z"}}}, 110, -1, "09:30:01  100   65.5   Z"},
        {"TickerQuoted", {"X", {{110, "\"9:30 am\",1,2.5,X,Q"}}}, 110, -1, "9:30 am    1    2.5   Q"},
        {"TickerEmptyField", {"X", {{110, "09:30:01,,65.5,X,Q"}}}, 110, -1, "09:30:01        65.5   Q"},
        {"European", {"X", {{170, "1"}}}, 170, -1, "European"},
        {"American", {"X", {{170, "2"}}}, 170, -1, "American"},
        {"ImpliedVol", {"X", {{171, "0.2534"}}}, 171, -1, "25.34"},
        {"ImpliedVolMinus100", {"X", {{171, "-1"}}}, 171, -1, ""},
        {"PercentOneDecimal", {"X", {{173, "0.1234"}}}, 173, -1, "12.3"},
        {"PercentEmpty", {"X", {}}, 174, -1, "-"},
        {"PercentMinus100", {"X", {{174, "-1"}}}, 174, -1, "-"},
        {"Delta", {"X", {{511, "0.51234"}}}, 511, -1, "0.512"},
        {"VegaDefault", {"X", {{515, "0.123456"}}}, 515, -1, "0"},
        {"VegaPricePlusOne", {"X", {{516, "0.123456"}}}, 516, -1, "0.123", 2},
        {"MaturityFromKey", {"HSI20000L8", {{27, "20000"}}}, 2050, -1, "Dec 20,000"},
        {"MaturityFromDate", {"HSIZ6", {{27, "20000"}, {29, "2026/03/27"}}}, 2050, -1, "Mar 20,000"},
        {"MaturityFromUsDate", {"HSIZ6", {{27, "20000"}, {29, "04/27/2026"}}}, 2050, -1, "Apr 20,000"},
        {"MaturityUnknown", {"HSIZ6", {{27, "20000"}, {29, "soon"}}}, 2050, -1, "20,000"},
        {"Other", {"X", {{999, " as is "}}}, 999, -1, " as is "},
    };
}

} // namespace

class AttrMap : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override
    {
        platform::SetSystemCodePage(0);
        // The underlying of the warrants trades at 100.
        SetUnderlyingLookup([](const QString &symbol) -> std::optional<TQuoteAttrSource> {
            if (symbol != "00001")
                return std::nullopt;
            return TQuoteAttrSource{symbol, [](int id) { return id == 3 ? QByteArray("100") : QByteArray(); }, 1};
        });
    }
    void TearDown() override { SetUnderlyingLookup(nullptr); }
};

TEST_P(AttrMap, Formats)
{
    EXPECT_EQ(Format(GetParam()), GetParam().expected);
}

TEST_P(AttrMap, FormatsAlikeUnderACommaDecimalProcessLocale)
{
    ZORVAL_UNDER_COMMA_LOCALE();
    EXPECT_EQ(Format(GetParam()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, AttrMap, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case> &i) { return std::string(i.param.name); });

TEST(AttrMapSettings, UsersSeparatorsAppearOnlyInTheResult)
{
    platform::FormatSettings fs = platform::DefaultFormatSettings();
    fs.DecimalSeparator = u',';
    fs.ThousandSeparator = u'.';
    platform::ScopedFormatSettings scope(fs);
    const std::pair<Case, QString> cases[] = {
        {{"Bid", {"00005", {{1, "1234.5"}}}, 1, -1, ""}, "1.234,5"},
        {{"Change", {"X", {{3, "10.5"}, {31, "10"}}}, 48, -1, ""}, "+0,5"},
        {{"Value", {"X", {{22, "1"}, {3, "10"}, {18, "1000"}}, 1}, 506, -1, ""}, "10.000"},
        {{"Vol", {"X", {{171, "0.2534"}}}, 171, -1, ""}, "25,34"},
        {{"Pct", {"X", {{173, "0.1234"}}}, 173, -1, ""}, "12,3"},
    };
    for (const auto &[c, expected] : cases)
        EXPECT_EQ(Format(c), expected) << c.name;
}

namespace {
QStringList g_log;
void Sink(const QString &line, tolvLogLevel level) { g_log << QString::number(int(level)) + ":" + line; }
} // namespace

TEST(MultiPriceAttrMap, ABadNumberIsLoggedAndShownEmpty)
{
    g_log.clear();
    tolvLogSetSink(&Sink);
    const Item item{"00005", {{3, "abc"}, {31, "10"}}};
    const TQuoteAttrSource s = item.Source();
    EXPECT_THROW(attrMap(&s, 48, -1, false, -1, -1), std::invalid_argument);
    EXPECT_EQ(multiPriceAttrMap(&s, 48, -1, -1, false), "");
    tolvLogSetSink(nullptr);
    EXPECT_TRUE(g_log.contains("1:Warning: 00005 Attribute Exception: 'abc' is not a valid floating point value")) << g_log.join("\n").toStdString();
    EXPECT_EQ(multiPriceAttrMap(nullptr, 1, -1, -1, false), "");
}

namespace {
// Attribute objects of both kinds: text values with a state, byte values without.
struct TextItem {
    QString Key;
    int State = 1;
    QMap<int, QString> values;
    QString getValue(int id) const { return values.value(id); }
};
struct ByteItem {
    QByteArray Key;
    QMap<int, QByteArray> values;
    QByteArray getValue(int id) { return values.value(id); }
};
} // namespace

TEST(AttrMapOfAttributeObjects, ReadsAnyObjectWithValuesAndAKey)
{
    TextItem t{"00005", 0, {{22, "1"}, {3, "10"}, {18, "1000"}, {1, "1234.5"}}};
    EXPECT_EQ(attrMap(&t, 0, -1, false, -1, -1), "00005");
    EXPECT_EQ(attrMap(&t, 1, -1, false, -1, -1), "1,234.5");
    EXPECT_EQ(attrMap(&t, 506, -1, false, -1, -1), "0"); // nothing received yet
    t.State = 1;
    EXPECT_EQ(multiPriceAttrMap(&t, 506, -1, -1, false), "10,000");
    ByteItem b{"00006", {{505, platform::FromUnicode(QString::fromUtf8("长江实业"), 936)}}};
    EXPECT_EQ(attrMap(&b, 505, -1, false, -1, -1), QString::fromUtf8("长江实业"));
    EXPECT_EQ(attrMap(static_cast<ByteItem *>(nullptr), 1, -1, false, -1, -1), "");
    TAlert a;
    a.high = 10;
    ByteItem last{"00006", {{3, "10"}}};
    EXPECT_EQ(a.fitAlert(&last), alHigh);
}
