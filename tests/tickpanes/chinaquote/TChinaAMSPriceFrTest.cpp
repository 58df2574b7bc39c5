// The five and ten level quote pane against a real subscription manager fed over loopback.
#include "tests/support/EventLoop.h"
#include "tests/support/PriceFeed.h"
#include "tests/support/WorkingFolder.h"

#include "tickpanes/TChinaAMSPriceFr.h"
#include "tickpanes/TSelectAttr.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tolvlib/TsubItem.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRawFont>
#include <QTest>

#include <memory>

namespace {

using Grid = TAMSGridType;

class ChinaQuote : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        PriceFeed::SetUp();
        pane = std::make_unique<TChinaAMSPriceFr>();
        pane->resize(340, 480);
    }
    void TearDown() override
    {
        pane.reset();
        PriceFeed::TearDown();
    }
    // Subscribes the pane to the symbol and sends its image.
    void Show(const QString &symbol, const QByteArray &pairs)
    {
        pane->setSymbol(symbol);
        ASSERT_TRUE(Opened(symbol));
        Send(symbol, "image|" + symbol.toUtf8() + "|" + pairs, 0, symbol);
    }
    QString Cell(Grid g, int col, int row) const { return pane->grid(g)->cells(col, row).trimmed(); }
    QColor Colour(Grid g, int col, int row) const { return pane->grid(g)->cellTextColor(col, row); }
    static QColor Q(platform::TColor c) { return platform::ToQColor(c); }

    std::unique_ptr<TChinaAMSPriceFr> pane;
};

TEST_F(ChinaQuote, ImbalanceOfTheFirstFiveLevels)
{
    struct Case {
        const char *symbol;
        QByteArray pairs;
        const char *ratio;
        const char *difference;
        int sign; // of the colour; 2: none
    };
    const Case cases[] = {
        {"600001", "0|600001|16|300|51|0|52|0|53|0|54|0|19|100|61|0|62|0|63|0|64|0|", "50.00%", "200", 1},
        {"600002", "0|600002|16|100|19|250|61|50|", "-50.00%", "-200", -1},
        {"600003", "0|600003|16|70|51|30|19|100|", "0.00%", "0", 0},
        {"600004", "0|600004|3|10.0|", "", "", 2},
        {"600005", "0|600005|16|0|19|0|", "", "", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.symbol);
        Show(c.symbol, c.pairs);
        EXPECT_EQ(Cell(Grid::agtCommittee, 1, 0), c.ratio);
        EXPECT_EQ(Cell(Grid::agtCommittee, 3, 0), c.difference);
        if (c.sign != 2) {
            const QColor want = Q(c.sign > 0 ? pane->UpPriColor() : c.sign < 0 ? pane->DownPriColor()
                                                                                : pane->ClosePriColor());
            EXPECT_EQ(Colour(Grid::agtCommittee, 1, 0), want);
            EXPECT_EQ(Colour(Grid::agtCommittee, 3, 0), want);
        }
    }
    EXPECT_EQ(Cell(Grid::agtCommittee, 0, 0), "CommiThan");
    EXPECT_EQ(Cell(Grid::agtCommittee, 2, 0), "CommiSend");
}

TEST_F(ChinaQuote, TenLevelsShowDeeperLevelsButBalanceOnlyTheFirstFive)
{
    pane->SetAMSPriceMode(TChinaAMSPriceFr::apmTenMode);
    Show("600010", "0|600010|31|10.00|1|9.99|16|300|2|10.01|19|100|3180|9.94|3155|5000|3194|10.10|3169|7000|"
                   "3190|10.06|3165|4|");
    EXPECT_EQ(pane->grid(Grid::agtAskPrice)->rowCount(), 10);
    EXPECT_EQ(pane->grid(Grid::agtBidPrice)->rowCount(), 10);
    EXPECT_EQ(Cell(Grid::agtCommittee, 1, 0), "50.00%");
    EXPECT_EQ(Cell(Grid::agtCommittee, 3, 0), "200");
    // Ask: the deepest level on top, the best at the bottom; bid the other way round.
    EXPECT_EQ(Cell(Grid::agtAskPrice, 3, 0), "7,000");
    EXPECT_EQ(Cell(Grid::agtAskPrice, 3, 4), "4");
    EXPECT_EQ(Cell(Grid::agtAskPrice, 3, 9), "100");
    EXPECT_EQ(Cell(Grid::agtBidPrice, 3, 0), "300");
    EXPECT_EQ(Cell(Grid::agtBidPrice, 3, 5), "5,000");
    EXPECT_EQ(Colour(Grid::agtAskPrice, 1, 9), Q(pane->UpPriColor()));
    EXPECT_EQ(Colour(Grid::agtBidPrice, 1, 0), Q(pane->DownPriColor()));
    EXPECT_EQ(Colour(Grid::agtBidPrice, 3, 0), Q(pane->QuantityColor()));
    EXPECT_EQ(pane->grid(Grid::agtAskPrice)->height(), 18 * 10 + 14);

    // Back to five: the symbol is applied again and the cells follow.
    pane->SetAMSPriceMode(TChinaAMSPriceFr::apmFiveMode);
    EXPECT_EQ(pane->symbol(), "600010");
    EXPECT_EQ(pane->grid(Grid::agtAskPrice)->rowCount(), 5);
    EXPECT_EQ(pane->grid(Grid::agtAskPrice)->height(), 18 * 5 + 9);
    EXPECT_EQ(Cell(Grid::agtAskPrice, 3, 4), "100");
    EXPECT_EQ(Cell(Grid::agtCommittee, 1, 0), "50.00%");
}

TEST_F(ChinaQuote, LevelCaptionsUseCircledDigitsTheFontCanShow)
{
    using Texts = std::vector<QString>;
    auto column = [&](Grid g) {
        Texts t;
        for (int r = 0; r < pane->grid(g)->rowCount(); ++r)
            t.push_back(Cell(g, 0, r));
        return t;
    };
    EXPECT_EQ(column(Grid::agtAskPrice), (Texts{"Ask⑤", "Ask④", "Ask③", "Ask②", "Ask①"}));
    EXPECT_EQ(column(Grid::agtBidPrice), (Texts{"Bid①", "Bid②", "Bid③", "Bid④", "Bid⑤"}));
    pane->SetAMSPriceMode(TChinaAMSPriceFr::apmTenMode);
    EXPECT_EQ(column(Grid::agtAskPrice).front(), "Ask⑩");
    EXPECT_EQ(column(Grid::agtBidPrice).back(), "Bid⑩");
    EXPECT_EQ(column(Grid::agtDetailed), (Texts{"Nominal", "Close", "Change", "Change%", "DownLimit", "UpLimit"}));

    // Some face of each font's list draws all ten digits.
    for (const QFont &font : {TChinaAMSPriceFr::GridFont(), TChinaAMSPriceFr::LabelFont()}) {
        bool shown = false;
        for (const QString &family : font.families()) {
            QFont face(family);
            if (QFontInfo(face).family() != family)
                continue;
            const QRawFont raw = QRawFont::fromFont(face);
            bool all = true;
            for (char32_t c = 0x2460; c <= 0x2469; ++c)
                all = all && raw.supportsCharacter(c);
            shown = shown || all;
        }
        EXPECT_TRUE(shown) << font.families().join(",").toStdString();
    }
}

TEST_F(ChinaQuote, ChangeAgainstThePreviousClose)
{
    struct Case {
        const char *symbol;
        QByteArray pairs;
        const char *change;
        int sign; // 2: no colour set
    };
    const Case cases[] = {
        {"600021", "3|10.00|31|10.00|", "0", 0},
        {"600022", "3|10.00005|31|10.00|", "0", 1},
        {"600023", "3|10.50|31|10.00|", "+0.5", 1},
        {"600024", "3|9.75|31|10.00|", "-0.25", -1},
        {"600025", "3|0|31|10.00|", "", -1},
        {"600026", "3|10.00|", "", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.symbol);
        Show(c.symbol, "0|" + QByteArray(c.symbol) + "|" + c.pairs);
        EXPECT_EQ(Cell(Grid::agtDetailed, 1, 2), c.change);
        if (c.sign != 2) {
            const QColor want = Q(c.sign > 0 ? pane->UpPriColor() : c.sign < 0 ? pane->DownPriColor()
                                                                                : pane->ClosePriColor());
            EXPECT_EQ(Colour(Grid::agtDetailed, 1, 2), want);
        }
    }
    // The nominal price in its colour against the close.
    Show("600027", "0|600027|3|10.00|31|10.00|133|9.50|37|10.80|17|1234567|38|98765432|");
    EXPECT_EQ(Colour(Grid::agtDetailed, 1, 0), Q(pane->ClosePriColor()));
    EXPECT_EQ(Colour(Grid::agtDetailed, 3, 0), Q(pane->DownPriColor()));
    EXPECT_EQ(Colour(Grid::agtDetailed, 3, 1), Q(pane->UpPriColor()));
    EXPECT_FALSE(Cell(Grid::agtDetailed, 3, 3).isEmpty());
    EXPECT_EQ(Colour(Grid::agtDetailed, 3, 3), Q(pane->QuantityColor()));
}

TEST_F(ChinaQuote, ClickTablesOfBothModes)
{
    struct Cell {
        Grid grid;
        int col;
        int row;
        int attr;
    };
    const Cell five[] = {
        {Grid::agtAskPrice, 1, 0, 94}, {Grid::agtAskPrice, 1, 3, 91}, {Grid::agtAskPrice, 1, 4, 2},
        {Grid::agtAskPrice, 3, 0, 64}, {Grid::agtAskPrice, 3, 4, 19}, {Grid::agtBidPrice, 1, 0, 1},
        {Grid::agtBidPrice, 1, 4, 84}, {Grid::agtBidPrice, 3, 0, 16}, {Grid::agtBidPrice, 3, 4, 54},
        {Grid::agtDetailed, 1, 0, 3},  {Grid::agtDetailed, 1, 1, 31}, {Grid::agtDetailed, 3, 0, 133},
        {Grid::agtDetailed, 3, 1, 37}, {Grid::agtDetailed, 3, 2, 32}, {Grid::agtDetailed, 1, 2, -1},
        {Grid::agtDetailed, 3, 3, -1}, {Grid::agtCommittee, 1, 0, -1}, {Grid::agtCommittee, 3, 0, -1},
        {Grid::agtAskPrice, 0, 0, -1}, {Grid::agtAskPrice, 1, 5, -1},
    };
    const Cell ten[] = {
        {Grid::agtAskPrice, 1, 0, 3194}, {Grid::agtAskPrice, 1, 4, 3190}, {Grid::agtAskPrice, 1, 5, 94},
        {Grid::agtAskPrice, 1, 8, 91},   {Grid::agtAskPrice, 1, 9, 2},    {Grid::agtAskPrice, 3, 0, 3169},
        {Grid::agtAskPrice, 3, 4, 3165}, {Grid::agtAskPrice, 3, 5, 64},   {Grid::agtAskPrice, 3, 9, 19},
        {Grid::agtBidPrice, 1, 0, 1},    {Grid::agtBidPrice, 1, 4, 84},   {Grid::agtBidPrice, 1, 5, 3180},
        {Grid::agtBidPrice, 1, 9, 3184}, {Grid::agtBidPrice, 3, 5, 3155}, {Grid::agtBidPrice, 3, 9, 3159},
        {Grid::agtCommittee, 1, 0, -1},
    };
    for (const Cell &c : five)
        EXPECT_EQ(pane->selectList().attrOf(c.grid, c.col, c.row), c.attr) << int(c.grid) << " " << c.col << " " << c.row;
    EXPECT_EQ(pane->selectList().count(), 25);
    pane->SetAMSPriceMode(TChinaAMSPriceFr::apmTenMode);
    for (const Cell &c : ten)
        EXPECT_EQ(pane->selectList().attrOf(c.grid, c.col, c.row), c.attr) << int(c.grid) << " " << c.col << " " << c.row;
    EXPECT_EQ(pane->selectList().count(), 45);
}

TEST_F(ChinaQuote, ClicksGoToTheDispatcher)
{
    pane->show();
    QList<int> published;
    QObject owner;
    defaultSelection().AddOnSelect("china", &owner, [&](TsubItem *item, int attr, bool show) {
        EXPECT_EQ(item, pane->item());
        EXPECT_FALSE(show);
        published << attr;
    });
    auto click = [&](Grid g, int col, int row, bool twice = false) {
        TStringAlignGrid *grid = pane->grid(g);
        const QPoint at = grid->cellRect(col, row).center();
        if (twice)
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    };
    // Without a symbol nothing is clickable.
    click(Grid::agtAskPrice, 1, 0);
    EXPECT_TRUE(published.isEmpty());

    Show("600030", "0|600030|2|10.01|94|10.05|");
    click(Grid::agtAskPrice, 1, 0);
    click(Grid::agtBidPrice, 3, 0);
    click(Grid::agtCommittee, 1, 0);
    click(Grid::agtDetailed, 3, 2);
    EXPECT_EQ(published, (QList<int>{94, 16, 32}));
    EXPECT_EQ(pane->grid(Grid::agtDetailed)->selectedRow(), 2);
    EXPECT_EQ(pane->grid(Grid::agtAskPrice)->selectedRow(), -1);

    published.clear();
    pane->SetAMSPriceMode(TChinaAMSPriceFr::apmTenMode);
    click(Grid::agtAskPrice, 1, 0);
    click(Grid::agtAskPrice, 1, 9);
    EXPECT_EQ(published, (QList<int>{3194, 2}));

    // With doubleClickCopy a single click only selects.
    published.clear();
    pane->setDoubleClickCopy(true);
    click(Grid::agtBidPrice, 1, 5);
    EXPECT_TRUE(published.isEmpty());
    click(Grid::agtBidPrice, 1, 5, true);
    click(Grid::agtCommittee, 3, 0, true);
    EXPECT_EQ(published, (QList<int>{3180}));
    defaultSelection().DeleteOwner(&owner);
}

TEST_F(ChinaQuote, SymbolEditNameLineAndPrecision)
{
    pane->show();
    QList<QString> spreads;
    pane->OnGetPrecisionBySpread = [&](const QString &spread, double price) {
        spreads << spread + "@" + QString::number(price);
        return 2;
    };
    pane->symbolEdit()->setText("5");
    QTest::keyClick(pane->symbolEdit(), Qt::Key_Return);
    EXPECT_EQ(pane->symbol(), "00005");
    EXPECT_EQ(pane->symbolEdit()->text(), "00005");
    EXPECT_EQ(pane->symbolEdit()->selectedText(), "00005");
    ASSERT_TRUE(Opened("00005"));
    Send("00005", "image|00005|0|00005|10|HSBC HOLDINGS|73|2|3|1,234.5|31|1200|", 3, "1,234.5");
    EXPECT_EQ(spreads, (QList<QString>{"2@1234.5"}));
    EXPECT_EQ(pane->precision(), 2);
    EXPECT_EQ(pane->nameLabel()->text(), "00005 HSBC HOLDINGS ");
    EXPECT_EQ(pane->windowTitle(), "00005 HSBC HOLDINGS ");
    EXPECT_EQ(Colour(Grid::agtDetailed, 1, 0), Q(pane->UpPriColor()));

    // An item in error shows its error text.
    pane->setSymbol("BAD");
    ASSERT_TRUE(Opened("BAD"));
    server.Send("error|BAD|25|No such symbol|39|1|");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return pane->item()->State == -2; }));
    EXPECT_FALSE(pane->nameLabel()->text().isEmpty());
    EXPECT_EQ(pane->nameLabel()->text(), pane->item()->ErrorText);
}

TEST_F(ChinaQuote, TypedSymbolsNeverAddFieldsToTheFeedLine)
{
    for (const char *typed : {"600|mode|image", "600\r\nclose|00005", "6\t00"}) {
        SCOPED_TRACE(typed);
        const int lines = server.LineCount();
        pane->setSymbol(typed);
        EXPECT_EQ(pane->item()->State, 0); // held, never opened
        testsupport::Pump(30);
        EXPECT_EQ(server.LineCount(), lines);
    }
}

TEST_F(ChinaQuote, ColourSchemeFromTheProfile)
{
    testsupport::WorkingFolder dir;
    ASSERT_TRUE(dir.Write("tolvProfile.ini",
                          "[DefaultColor]\r\ncoCAMSBground=clBlack\r\ncoCAMSUpPrice=$0000FF00\r\ncoCAMSQuantity=clYellow\r\n"
                          "[Other]\r\ncoCAMSDownPrice=clBlue\r\ncoCAMSSymbol=clWhite\r\ncoCAMSClosePrice=clGray\r\n"
                          "coCAMSLabelFont=clSilver\r\n"));
    pane->setColorScheme("");
    EXPECT_EQ(pane->BackgroundColor(), platform::clBlack);
    EXPECT_EQ(pane->UpPriColor(), 0x0000FF00u);
    EXPECT_EQ(pane->QuantityColor(), platform::clYellow);
    EXPECT_EQ(pane->DownPriColor(), 0x0032CD32u); // missing: kept
    EXPECT_EQ(pane->grid(Grid::agtBidPrice)->cellColor(1, 0), QColor(Qt::black));
    EXPECT_EQ(pane->grid(Grid::agtBidPrice)->cellTextColor(3, 2), QColor(Qt::yellow));
    pane->setColorScheme("Other");
    EXPECT_EQ(pane->DownPriColor(), platform::clBlue);
    EXPECT_EQ(pane->SymbolColor(), platform::clWhite);
    EXPECT_EQ(pane->ClosePriColor(), platform::clGray);
    EXPECT_EQ(pane->LabelColor(), platform::clSilver);
    EXPECT_EQ(pane->grid(Grid::agtDetailed)->cellTextColor(0, 1), Q(platform::clSilver));
    EXPECT_EQ(pane->BackgroundColor(), platform::clBlack);
}

TEST_F(ChinaQuote, ADestroyedPaneIsNeverCalled)
{
    Show("600040", "0|600040|3|10.0|");
    TsubItem *item = pane->item();
    // Someone else keeps the symbol subscribed.
    item->AddOnData(static_cast<const void *>(this), [](TsubItem *) {});
    const int before = item->CallbackCount();
    pane.reset();
    EXPECT_EQ(item->CallbackCount(), before - 1);
    Send("600040", "update|600040|3|10.1|", 3, "10.1");
    item->DeleteOnData(static_cast<const void *>(this));
}

TEST_F(ChinaQuote, APaneOutlivingItsManagerLetsGo)
{
    Show("600041", "0|600041|3|10.0|");
    mgr.reset();
    EXPECT_EQ(pane->item(), nullptr);
    pane->setSymbol("600042");
    pane->SetAMSPriceMode(TChinaAMSPriceFr::apmTenMode);
    pane.reset();
}

class ChinaQuoteScreens : public ChinaQuote
{};

TEST_F(ChinaQuoteScreens, FiveAndTenLevels)
{
    const QByteArray pairs = "0|600519|10|KWEICHOW MOUTAI|31|1700.00|3|1712.50|133|1695.00|37|1720.00|32|1690.10|"
                             "17|2345678|38|4012345678|130|0.74|116|1870.00|117|1530.00|"
                             "1|1712.40|16|300|81|1712.30|51|120|82|1712.00|52|80|83|1711.50|53|40|84|1711.00|54|25|"
                             "2|1712.50|19|100|91|1712.80|61|60|92|1713.00|62|75|93|1713.50|63|20|94|1714.00|64|10|"
                             "3180|1710.50|3155|15|3181|1710.00|3156|35|3182|1709.50|3157|5|3183|1709.00|3158|90|"
                             "3184|1700.00|3159|12|3190|1714.50|3165|8|3191|1715.00|3166|30|3192|1716.00|3167|3|"
                             "3193|1699.00|3168|50|3194|1720.00|3169|11|";
    pane->OnGetPrecisionBySpread = [](const QString &, double) { return 2; };
    pane->show();
    Show("600519", pairs);
    testsupport::Pump(50);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(pane->grab().save(dir + "/chinaquote-five.png"));
    pane->SetAMSPriceMode(TChinaAMSPriceFr::apmTenMode);
    pane->resize(340, 640);
    testsupport::Pump(50);
    EXPECT_TRUE(pane->grab().save(dir + "/chinaquote-ten.png"));
}

} // namespace
