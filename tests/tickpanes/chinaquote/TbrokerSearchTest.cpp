// The broker search pane and its host window against a real subscription manager fed over loopback.
#include "tests/support/EventLoop.h"
#include "tests/support/PriceFeed.h"
#include "tests/support/WorkingFolder.h"

#include "platform/FontSeam.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tickpanes/TbrokerSearch.h"
#include "tickpanes/tolvBroker.h"
#include "tolvlib/TsubItem.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Symbols "S00" to "S<n-1>", comma separated.
QByteArray Symbols(int n, int first = 0)
{
    QByteArrayList list;
    for (int i = first; i < first + n; ++i)
        list << "S" + QByteArray::number(i).rightJustified(2, '0');
    return list.join(',');
}

class BrokerSearch : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        PriceFeed::SetUp();
        tolvBroker::setupBrokerMap();
        ClearBrokerMap();
        brokerHttp()->processBroker("120|Alpha Securities\n5340|Beta Ltd\n");
        pane = std::make_unique<TbrokerSearch>();
        pane->resize(540, 240);
    }
    void TearDown() override
    {
        pane.reset();
        ClearBrokerMap();
        PriceFeed::TearDown();
    }
    // The side's 40 places in order, empty ones as "".
    QStringList Side(bool ask) const
    {
        QStringList places;
        for (int i = 0; i < TbrokerSearch::Places; ++i)
            places << pane->grid()->cells(TbrokerSearch::PlaceCol(i, ask), TbrokerSearch::PlaceRow(i));
        return places;
    }
    static QStringList Filled(const QByteArray &symbols)
    {
        QStringList places;
        for (const QByteArray &s : symbols.split(','))
            if (!s.isEmpty())
                places << (s == "0" ? QString() : QString::fromLatin1(s));
        while (places.size() < TbrokerSearch::Places)
            places << QString();
        return places.mid(0, TbrokerSearch::Places);
    }

    std::unique_ptr<TbrokerSearch> pane;
};

TEST_F(BrokerSearch, NumbersBecomeFourDigitsAndTheBrokerCodeIsSubscribed)
{
    struct Case {
        const char *typed;
        const char *shown;
        const char *key;
        const char *name;
    };
    const Case cases[] = {
        {"123", "0123", "BID_0120", "Alpha Securities"},
        {"00123", "0123", "BID_0120", "Alpha Securities"},
        {" 5343 ", "5343", "BID_5340", "Beta Ltd"},
        {"777", "0777", "BID_0777", ""}, // unknown: the typed number, no name
        {"12345", "12345", "BID_12345", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        pane->numberEdit()->setText(c.typed);
        QTest::keyClick(pane->numberEdit(), Qt::Key_Return);
        EXPECT_EQ(pane->symbol(), c.shown);
        EXPECT_EQ(pane->numberEdit()->text(), c.shown);
        EXPECT_EQ(pane->numberEdit()->selectedText(), c.shown);
        EXPECT_EQ(pane->brokerLabel()->text(), c.name);
        ASSERT_NE(pane->item(), nullptr);
        EXPECT_EQ(pane->item()->Key(), c.key);
        EXPECT_TRUE(Opened(c.key));
    }
    // A number that would add fields or lines to the feed line subscribes nothing.
    for (const char *typed : {"1|mode|image", "12\nclose|BID_0120"}) {
        SCOPED_TRACE(typed);
        const int lines = server.LineCount();
        pane->setSymbol(typed);
        EXPECT_EQ(pane->item()->State, 0); // held, never opened
        EXPECT_EQ(pane->brokerLabel()->text(), "");
        testsupport::Pump(30);
        EXPECT_EQ(server.LineCount(), lines);
    }
    pane->setSymbol("12345");
    // An empty number lets the item go and subscribes nothing.
    TsubItem *last = pane->item();
    const int before = last->CallbackCount();
    pane->setSymbol("");
    EXPECT_EQ(pane->item(), nullptr);
    EXPECT_EQ(last->CallbackCount(), before - 1);
}

TEST_F(BrokerSearch, PlacesFillTenToAColumn)
{
    int updates = 0;
    QObject owner;
    pane->OnUpdate.Set(&owner, [&](QObject *sender) {
        EXPECT_EQ(sender, pane.get());
        ++updates;
    });
    pane->setSymbol("123");
    ASSERT_TRUE(Opened("BID_0120"));
    EXPECT_EQ(updates, 0);
    Send("BID_0120", "image|BID_0120|120|" + Symbols(45) + "|121|" + Symbols(12, 50) + "|", 121, Symbols(12, 50));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Side(false), Filled(Symbols(40)));
    EXPECT_EQ(Side(true), Filled(Symbols(12, 50)));
    // Twelve fill column 4 and two places of column 5.
    EXPECT_EQ(pane->grid()->cells(4, 10), "S59");
    EXPECT_EQ(pane->grid()->cells(5, 1), "S60");
    EXPECT_EQ(pane->grid()->cells(5, 2), "S61");
    EXPECT_EQ(pane->grid()->cells(5, 3), "");
    EXPECT_EQ(pane->grid()->cells(3, 10), "S39");
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(pane->grid()->cells(c, 0), "");

    // "0" marks an empty place; a shorter list empties the rest.
    Send("BID_0120", "update|BID_0120|120|A1,0,A3|121||", 120, "A1,0,A3");
    EXPECT_EQ(Side(false), Filled("A1,0,A3"));
    EXPECT_EQ(Side(true), Filled(""));
    EXPECT_EQ(updates, 2);

    // Another broker whose item has no image yet empties every place.
    pane->setSymbol("5340");
    EXPECT_EQ(Side(false), Filled(""));
    // And the first one again draws at once from its item.
    pane->setSymbol("0120");
    EXPECT_EQ(Side(false), Filled("A1,0,A3"));
}

TEST_F(BrokerSearch, HostWindowTakesTheBrokersName)
{
    auto *form = new TBrokerFm;
    QPointer<TBrokerFm> guard(form);
    EXPECT_EQ(form->size(), QSize(540, 240));
    form->show();
    form->pane()->setSymbol("123");
    ASSERT_TRUE(Opened("BID_0120"));
    Send("BID_0120", "image|BID_0120|120|X1|121|Y1|", 121, "Y1");
    EXPECT_EQ(form->windowTitle(), "Broker Alpha Securities");
    EXPECT_EQ(form->pane()->geometry(), form->rect());
    TsubItem *item = form->pane()->item();
    item->AddOnData(static_cast<const void *>(this), [](TsubItem *) {});
    const int before = item->CallbackCount();
    form->close();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return guard.isNull(); }));
    // The closed form took its callback back.
    EXPECT_EQ(item->CallbackCount(), before - 1);
    Send("BID_0120", "update|BID_0120|120|X2|", 120, "X2");
    item->DeleteOnData(static_cast<const void *>(this));
}

TEST_F(BrokerSearch, FontSizesRowsAndColumns)
{
    QFont font = pane->font();
    font.setPixelSize(20);
    pane->setTextFont(font);
    EXPECT_EQ(pane->grid()->rowHeight(3), 35);
    EXPECT_EQ(pane->grid()->columnWidth(6), QFontMetrics(pane->font()).horizontalAdvance("MMMMMM"));
    EXPECT_EQ(pane->TextFont().pixelSize(), 20);

    QFont chosen = font;
    chosen.setPixelSize(12);
    platform::ScopedFontResponder answer([&](platform::FontRequest &r) {
        EXPECT_EQ(r.font.pixelSize(), 20);
        r.font = chosen;
        return true;
    });
    ASSERT_EQ(pane->popupMenu()->actions().size(), 1);
    pane->fontAction()->trigger();
    EXPECT_EQ(pane->TextFont().pixelSize(), 12);
    EXPECT_EQ(pane->grid()->rowHeight(0), 21);
}

TEST_F(BrokerSearch, ColoursAndScheme)
{
    auto q = [](platform::TColor c) { return platform::ToQColor(c); };
    EXPECT_EQ(pane->grid()->cellColor(0, 1), q(0x02E9BAB4));
    EXPECT_EQ(pane->grid()->cellColor(3, 0), q(0x02D17365));
    EXPECT_EQ(pane->grid()->cellTextColor(2, 5), q(0x02800000));
    EXPECT_EQ(pane->grid()->cellColor(4, 1), q(0x02C0BFEA));
    EXPECT_EQ(pane->grid()->cellColor(7, 0), q(0x026866CC));
    EXPECT_EQ(pane->grid()->cellTextColor(5, 5), q(0x02000080));

    testsupport::WorkingFolder dir;
    ASSERT_TRUE(dir.Write("tolvProfile.ini",
                          "[DefaultColor]\r\ncoBuyColorBground=clLime\r\ncoSellColorFground=clRed\r\ncoSellColorLabel=clBlue\r\n"
                          "[Night]\r\ncoBuyColorFground=clWhite\r\ncoBuyColorLabel=clBlack\r\ncoSellColorBground=clGray\r\n"));
    pane->setColorScheme("");
    EXPECT_EQ(pane->BuyColor(), platform::clLime);
    EXPECT_EQ(pane->SellTextColor(), platform::clRed);
    EXPECT_EQ(pane->SellLabelColor(), platform::clBlue);
    EXPECT_EQ(pane->BuyTextColor(), 0x02800000u);
    EXPECT_EQ(pane->grid()->cellColor(1, 4), QColor(Qt::green));
    EXPECT_EQ(pane->grid()->cellTextColor(6, 4), QColor(Qt::red));
    pane->setColorScheme("Night");
    EXPECT_EQ(pane->BuyTextColor(), platform::clWhite);
    EXPECT_EQ(pane->BuyLabelColor(), platform::clBlack);
    EXPECT_EQ(pane->SellColor(), platform::clGray);
    EXPECT_EQ(pane->BuyColor(), platform::clLime);
}

TEST_F(BrokerSearch, ADestroyedPaneIsNeverCalled)
{
    pane->setSymbol("123");
    ASSERT_TRUE(Opened("BID_0120"));
    Send("BID_0120", "image|BID_0120|120|X1|", 120, "X1");
    TsubItem *item = pane->item();
    item->AddOnData(static_cast<const void *>(this), [](TsubItem *) {});
    const int before = item->CallbackCount();
    pane.reset();
    EXPECT_EQ(item->CallbackCount(), before - 1);
    Send("BID_0120", "update|BID_0120|120|X2|", 120, "X2");
    item->DeleteOnData(static_cast<const void *>(this));
}

class BrokerSearchScreens : public BrokerSearch
{};

TEST_F(BrokerSearchScreens, ABrokerInBothQueues)
{
    TBrokerFm form;
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.show();
    form.pane()->setSymbol("123");
    ASSERT_TRUE(Opened("BID_0120"));
    Send("BID_0120", "image|BID_0120|120|00005,00700,0,02318,00388,00939,01299,00883,00016,00011,00002,00003|121|"
                     "00941,01810,09988|", 120, "00005,00700,0,02318,00388,00939,01299,00883,00016,00011,00002,00003");
    testsupport::Pump(50);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(form.grab().save(dir + "/brokersearch.png"));
}

} // namespace
