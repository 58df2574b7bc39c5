#include "tolvlib/tolvPriceText.h"

#include "platform/FormatSettings.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>
#include <limits>
#include <map>

namespace {

// Price items of a fake subscription manager: symbol -> attribute id -> value.
using FakeItems = std::map<QString, std::map<int, QString>>;

class PriceText : public testsupport::CommaLocaleTest
{
protected:
    void TearDown() override
    {
        SetBondPriceStyle(0);
        SetBondDenominatorList(std::nullopt);
        SetPriceItemLookup({});
    }
    void installItems(FakeItems items)
    {
        m_items = std::move(items);
        SetPriceItemLookup([this](const QString &symbol) -> std::optional<tolvPriceAttributes> {
            const auto it = m_items.find(symbol);
            if (it == m_items.end())
                return std::nullopt;
            const std::map<int, QString> *attrs = &it->second;
            return tolvPriceAttributes{symbol, [attrs](int id) {
                                           const auto a = attrs->find(id);
                                           return a == attrs->end() ? QString() : a->second;
                                       }};
        });
    }

private:
    platform::ScopedFormatSettings m_settings{platform::DefaultFormatSettings()};
    FakeItems m_items;
};

ZORVAL_INSTANTIATE_LOCALES(PriceText);

TEST_P(PriceText, ConvertsymbolPadsShortNumbers)
{
    struct Case { const char *in, *out; } cases[] = {
        {"5", "00005"}, {"0700", "00700"}, {"12345", "12345"}, {"ABC", "ABC"}, {"12A", "12A"}, {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Convertsymbol(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    EXPECT_EQ(DeCodeChinese(QByteArray("\xA4\xA4"), 950), QString::fromUtf8("\xE4\xB8\xAD"));
    EXPECT_EQ(DeCodeChinese(QByteArray("\xD6\xD0"), 936), QString::fromUtf8("\xE4\xB8\xAD"));
}

TEST_P(PriceText, MyFormatfloat)
{
    struct Case { const char *text; int precision; bool blankZero, fraction, freeFormat; const char *out; } cases[] = {
        {"1234.5", 3, false, false, false, "1,234.5  "},
        {"1234.5", -1, false, false, false, "1,234.5"},
        {"1,234.5", 2, false, false, false, "1,234.5 "},
        {" 1234.5 ", 0, false, false, false, "1,235"},
        {"-1234.5", 0, false, false, false, "-1,235"},
        {"2500000", -1, false, false, false, "2.5  M"},
        {"2500000", 1, false, false, false, "2.5  M"},
        {"250000000", -1, false, false, false, "250M"},
        {"0", 2, false, false, false, "0   "},
        {"0", 2, true, false, false, ""},
        {"0.000001", -1, true, false, false, ""},
        {"abc", 2, false, false, false, "0   "},
        {"   ", 2, false, false, false, ""},
        {"0.04", -1, false, true, false, "1/25"},
        {"0.05", -1, false, true, false, "0.05"},
        {"0", -1, false, true, false, "0"},
        {"-0.04", -1, false, true, false, "-0.04"},
        {"0.5", -1, false, false, true, "0.5"},
        {"-0.5", -1, false, false, true, "-0.5"},
        {"1234.56789", -1, false, false, true, "1,234.56789"},
        {"0", -1, false, false, true, "0"},
        {"1234.5", 2, false, false, true, "1,234.5 "},
        {"10.25", -2, false, false, false, "10.25"},
        {"10.5", -2, false, false, false, "10.5 "},
        {"-0.125", -2, false, false, false, "-0.13"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(myFormatfloat(QString::fromLatin1(c.text), c.precision, c.blankZero, c.fraction, c.freeFormat),
                  QString::fromLatin1(c.out))
            << c.text << " " << c.precision;

    platform::FormatSettings european;
    european.DecimalSeparator = u',';
    european.ThousandSeparator = u'.';
    platform::ScopedFormatSettings scoped(european);
    EXPECT_EQ(myFormatfloat("1234.5", 3, false, false, false), "1.234,5  ");
    EXPECT_EQ(myFormatfloat("1000", 3, false, false, false), "1.000    ");
    EXPECT_EQ(myFormatfloat("0.5", -1, false, false, true), "0,5");
}

TEST_P(PriceText, BondFormatPrice)
{
    struct Case { int style; double price; int den; bool roundDown; const char *out; } cases[] = {
        {1, 99.15625, 32, false, "99 5/32"},
        {1, -99.15625, 32, false, "-99 5/32"},
        {1, 99, 32, false, "99"},
        {1, 99.1, 32, false, "99 32/320"},
        {1, 99.1, 32, true, "99 3/32"},
        {0, 99.51, 32, true, "99-16 1/4"},
        {0, 99.51, 32, false, "99-16 "},
        {0, 99.5078125, 32, false, "99-16 1/4"},
        {0, 99.5078125, 32, true, "99-16 1/4"},
        {0, 99.515625, 32, false, "99-16 1/2"},
        {0, 99.5234375, 32, false, "99-16 3/4"},
        {0, 99.53, 32, true, "99-16 3/4"},
        {0, 99.5, 32, false, "99-16 "},
        {0, -99.5078125, 32, false, "-99-16 1/4"},
        {0, 99.5, 0, false, "99.50"},
        // A feed value that is no number has no fraction to show.
        {0, std::numeric_limits<double>::quiet_NaN(), 32, false, "NAN"},
        {1, std::numeric_limits<double>::quiet_NaN(), 32, true, "NAN"},
        {1, -std::numeric_limits<double>::infinity(), 32, false, "-INF"},
    };
    for (const Case &c : cases) {
        SetBondPriceStyle(c.style);
        EXPECT_EQ(BondFormatPrice(c.price, c.den, c.roundDown), QString::fromLatin1(c.out))
            << c.style << " " << c.price << " " << c.roundDown;
    }
    SetBondPriceStyle(1);
    EXPECT_EQ(BondFormatPrice(QStringLiteral("1,099.15625"), 32, false), "1099 5/32");
    EXPECT_EQ(BondFormatPrice(QStringLiteral("n/a"), 32, false), "n/a");
}

TEST_P(PriceText, DisplayFormatAndDenominators)
{
    // Without a subscription manager: plain text.
    EXPECT_EQ(DisplayFormat("BOND1", "99.5078125", 3, false, false, false, -1), "99.508");

    installItems({
        {"BOND1", {{1500, "32"}, {141, " UST "}}},
        {"USTX1", {{1500, "32"}}},
        {"EQ", {}},
        {"ZERO", {{1500, "0"}}},
        {"RATIO", {{1504, "100"}}},
    });
    struct Case { int style; bool list; const char *symbol; const char *text; int den; const char *out; } cases[] = {
        {0, false, "BOND1", "99.5078125", -1, "99-16 1/4"},
        {0, false, "BOND1", "99.5078125", 64, "99-32 1/2"},
        {1, false, "BOND1", "99.5078125", 64, "99 1625/3200"},
        {1, true, "BOND1", "99.5078125", -1, "99 325/640"},   // UST=64 from the list
        {1, true, "USTX1", "99.125", -1, "99 1/8"},           // market code from the symbol: UST=8
        {0, false, "EQ", "99.5078125", -1, "99.508"},
        {0, false, "ZERO", "99.5078125", -1, "99.508"},
        {0, false, "RATIO", "1.2345", -1, "123.45 "},
        {0, false, "", "1234.5", -1, "1,234.5  "},
        {0, false, "UNKNOWN", "1234.5", -1, "1,234.5  "},
    };
    for (const Case &c : cases) {
        SetBondPriceStyle(c.style);
        if (c.list)
            SetBondDenominatorList(QStringList{"HKE=4", "ust=64"});
        else
            SetBondDenominatorList(std::nullopt);
        if (QByteArray(c.symbol) == "USTX1")
            SetBondDenominatorList(QStringList{"UST=8"});
        EXPECT_EQ(DisplayFormat(QString::fromLatin1(c.symbol), QString::fromLatin1(c.text), 3, false, false, false, c.den),
                  QString::fromLatin1(c.out))
            << c.symbol << " style " << c.style;
    }

    SetBondPriceStyle(0);
    EXPECT_EQ(DisplayFormat("EQ", 1234.5, -1, false, false, false, -1), "1,234.5");
    platform::FormatSettings european;
    european.DecimalSeparator = u',';
    european.ThousandSeparator = u'.';
    platform::ScopedFormatSettings scoped(european);
    EXPECT_EQ(DisplayFormat("EQ", 1234.5, -1, false, false, false, -1), "1.234,5");
}

TEST_P(PriceText, GetDenominator)
{
    auto item = [](QString den, QString market) {
        return tolvPriceAttributes{"USTX1", [den, market](int id) { return id == 1500 ? den : id == 141 ? market : QString(); }};
    };
    const tolvPriceAttributes bond = item("32", "UST");
    const tolvPriceAttributes noDen = item("", "UST");
    const tolvPriceAttributes noMarket = item("32", "");
    struct Case { int style; std::optional<QStringList> list; const tolvPriceAttributes *item; int arg; int out; } cases[] = {
        {0, std::nullopt, nullptr, 64, -1},
        {0, std::nullopt, &noDen, 64, -1},
        {0, std::nullopt, &bond, 64, 64},
        {0, std::nullopt, &bond, -1, 32},
        {0, QStringList{"UST=64"}, &bond, -1, 32},
        {1, std::nullopt, &bond, 64, 32},
        {1, QStringList{"UST=64"}, &bond, 16, 64},
        {1, QStringList{"UST=0"}, &bond, -1, 32},
        {1, QStringList{"UST=x"}, &bond, -1, 32},
        {1, QStringList{"UST=128"}, &noMarket, -1, 128},
    };
    for (const Case &c : cases) {
        SetBondPriceStyle(c.style);
        SetBondDenominatorList(c.list);
        EXPECT_EQ(GetDenominator(c.item, c.arg), c.out) << c.style << " " << c.arg;
    }
}

} // namespace
