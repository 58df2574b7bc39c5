// The option chain pane against a real subscription manager fed over loopback.
#include "tests/support/PriceFeed.h"

#include "platform/CommaText.h"
#include "tickpanes/TMultiPriceOptionsForm.h"
#include "tickpanes/TMultiPriceOptionsFrame.h"
#include "tickpanes/TOptionOrderServer.h"
#include "tickpanes/TmultiPriceGrid.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>

using testsupport::Pump;
using testsupport::WaitUntil;

namespace {

// Drives the option chain pane with group lists and quotes from a loopback server and checks the
// rows, months, columns, underlying and order calls that result. The usual path is setSymbol(),
// which makes the pane ask for its lists, then Group() to answer, then Send() for an option's
// attributes. The order tests swap the server maker for a fake that logs into the fixture. In the
// contract names A6 and M6 are the January 2026 call and put, and B6 is the February call. The
// helper below gives each column's attribute from left to right, the form in which layouts are
// compared.
QList<int> MultiPriceOptionsFrameAttrs(const TcolList &list)
{
    QList<int> attrs;
    for (int c = 0; c < list.getCount(); ++c)
        attrs << list.getColInfo(c)->attr;
    return attrs;
}

class OptionChain : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        PriceFeed::SetUp();
        // Made after the feed is up and freed before it goes, because the pane gets its lists and
        // leaves its callbacks with the feed's manager.
        pane = std::make_unique<TMultiPriceOptionsFrame>();
        pane->resize(870, 250);
    }
    void TearDown() override
    {
        pane.reset();
        PriceFeed::TearDown();
    }
    // Answers the group request of a list with its members, in one page.
    void Group(const QString &name, const QStringList &members, int from = 0, bool wait = true)
    {
        // The answer must not go out before the request. from is the server line to start
        // searching at, which tells a repeated request from an earlier one.
        ASSERT_GE(server.WaitForLine(("open|" + name + "_GROUP|" + name + "|mode|image|").toUtf8(), from), 0);
        QByteArray line = "image|" + name.toUtf8() + "_GROUP|";
        // Member i travels under attribute 1400 + i: HSI100A6 and HSI100M6 give
        // image|HSI*_GROUP|1400|HSI100A6|1401|HSI100M6|. With no members just the head is sent, an
        // empty group.
        for (int i = 0; i < members.size(); ++i)
            line += QByteArray::number(1400 + i) + "|" + members[i].toUtf8() + "|";
        server.Send(line);
        TsubList *list = mgr->listOf(name, false);
        // State 1 marks a complete list. Without wait the state is not read, since the manager may
        // have let the list go; a longer pump gives the late answer time to show an effect.
        if (wait) {
            ASSERT_TRUE(WaitUntil([&] { return list->State == 1; })) << line.constData();
        }
        Pump(wait ? 10 : 100);
    }
    QStringList Side(bool isCall)
    {
        // The index is a row, so a strike without a contract on this side gives an empty text.
        // Rows after the side's last contract are not counted, so the two sides can differ in
        // length.
        QStringList symbols;
        TOptionsPriceFr *list = pane->OptionsPriceFr();
        for (int i = 0; i < list->getOptionsCount(isCall); ++i)
            symbols << list->getOptionsSymbol(i, isCall);
        return symbols;
    }
    QString Caption(int attr)
    {
        // Attributes such as 1 and 2 stand on both sides of the strike, but indexOf() returns one
        // position, so the answer is for one of the two columns.
        const int c = pane->ColList()->indexOf(QString::number(attr));
        return c >= 0 ? pane->ColList()->getColInfo(c)->showLabel : QString("(none)");
    }
    bool Visible(int attr)
    {
        // A column missing from the list counts as not visible, just like a hidden one.
        const int c = pane->ColList()->indexOf(QString::number(attr));
        return c >= 0 && pane->ColList()->getColInfo(c)->IsVisible;
    }

    std::unique_ptr<TMultiPriceOptionsFrame> pane;
};

TEST_F(OptionChain, StrikesSortAsNumbersAndSidesShareRows)
{
    pane->setSymbol("hsi");
    EXPECT_EQ(pane->Symbol(), "HSI");
    // Strikes 95, 100, 105 and 1000 come out in that order; as text, 1000 would stand before 105
    // and 95 would be last. The combination and HSIBAD are left out, so five of the seven members
    // fill four rows. 105 has a put only, which leaves the gap among the calls.
    Group("HSI*", {"HSI1000A6", "HSI95A6", "HSI100M6", "HSI100A6", "HSI105M6", "HSI100A6/HSI105A6", "HSIBAD"});
    EXPECT_EQ(pane->monthFilter(), "2026-01");
    EXPECT_EQ(pane->monthCombo()->currentText(), "2026-01");
    EXPECT_EQ(pane->rowKeys().size(), 4);
    EXPECT_EQ(Side(true), (QStringList{"HSI95A6", "HSI100A6", "", "HSI1000A6"}));
    EXPECT_EQ(Side(false), (QStringList{"", "HSI100M6", "HSI105M6"}));
    // The combination never reaches the chain.
    EXPECT_EQ(pane->SymbolList().size(), 1u);
    EXPECT_EQ(pane->SymbolList().front().second.size(), 5u);
}

TEST_F(OptionChain, TheSameUnderlyerChangesNothingAnotherClearsTheGrid)
{
    pane->setSymbol("HSI");
    Group("HSI*", {"HSI100A6", "HSI100M6"});
    ASSERT_EQ(Side(true), QStringList{"HSI100A6"});
    ASSERT_TRUE(Opened("HSI100A6"));
    ASSERT_TRUE(Opened("HSI100M6"));
    // Gives requests under way time to reach the server, or they would be blamed on the second
    // setSymbol().
    Pump(50);
    const int lines = server.LineCount();
    pane->setSymbol("HSI");
    Pump(50);
    for (int i = lines; i < server.LineCount(); ++i)
        EXPECT_FALSE(server.Lines()[i].startsWith("open|")) << server.Lines()[i].constData() << " of "
                                                            << server.Transcript().toStdString();
    EXPECT_EQ(Side(true), QStringList{"HSI100A6"});
    // Rows and months are emptied at once, before the server has answered for MHI.
    pane->setSymbol("MHI");
    EXPECT_EQ(pane->Symbol(), "MHI");
    EXPECT_TRUE(Side(true).isEmpty());
    EXPECT_TRUE(Side(false).isEmpty());
    EXPECT_EQ(pane->monthCombo()->count(), 0);
    Group("MHI*", {"MHI200B6"});
    EXPECT_EQ(Side(true), QStringList{"MHI200B6"});
    EXPECT_EQ(pane->monthFilter(), "2026-02");
}

TEST_F(OptionChain, WithoutAMatchingFutureTheLastCandidateIsTheUnderlying)
{
    pane->setSymbol("HSI");
    // HSIZ9 is named twice but counts once, so there are two futures and two tries, HSIF6 and
    // HSIG6. Neither is in the list, and the last one tried is kept.
    Group("HSI", {"HSIZ9", "HSIU9", "HSIZ9"});
    Group("HSI*", {"HSI100A6"});
    // An option on futures without a named contract.
    Send("HSI100A6", "image|HSI100A6|28|1|27|100|", 28, "1");
    // Two distinct futures: January and February are tried.
    EXPECT_EQ(pane->underlyingSymbol(), "HSIG6");
    EXPECT_TRUE(Opened("HSIG6"));
    Send("HSIG6", "image|HSIG6|3|24100|1|24099|", 3, "24100");
    // Row 1 is the underlying's own line, with its symbol in the strike column; the strikes start
    // in row 2.
    EXPECT_EQ(pane->OptionsPriceFr()->cellText(1, pane->OptionsPriceFr()->getStrikeColIndex()), "HSIG6");
    EXPECT_EQ(pane->OptionsPriceFr()->underlyingItem, mgr->symbolOf("HSIG6"));
}

TEST_F(OptionChain, AFutureOfTheListOrAStockIsTheUnderlying)
{
    // Attribute 28 decides the way. With 2 the future of the option's month is taken, HSIF6
    // although HSIG6 is named first; with 6 the code comes from OptionsMapString; with 4 there is
    // no underlying, even with a matching future at hand.
    struct Case {
        const char *name;
        QByteArray type;
        QStringList futures;
        QString expected;
    };
    const Case cases[] = {
        {"future in the list", "2", {"HSIG6", "HSIF6"}, "HSIF6"},
        {"stock option", "6", {}, "00005"},
        {"other type", "4", {"HSIF6"}, ""},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new pane and its own underlyer, HSA, HSB or HSC, since the manager may
        // still hold what an earlier case filled.
        pane = std::make_unique<TMultiPriceOptionsFrame>();
        const QString underlyer = QStringLiteral("HS%1").arg(QChar('A' + n));
        pane->OptionsMapString = QStringList{underlyer + "=00005,HSBC"};
        pane->setSymbol(underlyer);
        QStringList futures;
        // The table is written for HSI and rewritten per case: HSIF6 becomes HSAF6 in the first.
        // The stock code 00005 contains no HSI and stays.
        for (const QString &f : c.futures)
            futures << QString(f).replace("HSI", underlyer);
        Group(underlyer, futures);
        const QString option = underlyer + "100A6";
        Group(underlyer + "*", {option});
        Send(option, "image|" + option.toUtf8() + "|28|" + c.type + "|", 28, QString::fromLatin1(c.type));
        QString expected = c.expected;
        expected.replace("HSI", underlyer);
        EXPECT_EQ(pane->underlyingSymbol(), expected);
        ++n;
    }
}

TEST_F(OptionChain, AStaleExchangeListIsIgnored)
{
    // The switch comes before the first list is answered, so the HKFE answer below arrives for an
    // exchange no longer shown.
    pane->setExch("HKFE");
    pane->setExch("SEHK");
    EXPECT_EQ(pane->exch(), "SEHK");
    // The manager may have let the left list go; either way it shows nothing.
    Group("HKFE", {"MHI", "HSI"}, 0, false);
    EXPECT_EQ(pane->symbolCombo()->count(), 0);
    Group("SEHK", {"00700", "00005"});
    EXPECT_EQ(pane->symbolCombo()->count(), 2);
    EXPECT_EQ(pane->symbolCombo()->currentText(), "00700");
    // Back on the futures exchange, its list fills the box sorted.
    const int from = server.LineCount();
    pane->setExch("HKFE");
    // The late answer may have completed the list; then nothing is requested again and no answer
    // is due. Otherwise the search starts at the line counted before setExch(), so the first HKFE
    // request is not mistaken for the new one.
    if (mgr->listOf("HKFE", false)->State != 1)
        Group("HKFE", {"MHI", "HSI"}, from);
    EXPECT_EQ(pane->symbolCombo()->itemText(0), "HSI");
    EXPECT_EQ(pane->symbolCombo()->count(), 2);
}

TEST(OptionChainMonths, MonthCodes)
{
    // The letters leave gaps, so a code cannot be had by counting on from F. Months outside 1 to
    // 12 give an empty code and do not wrap: 13 is not January.
    const std::pair<int, const char *> cases[] = {{0, ""},  {1, "F"},  {2, "G"},  {3, "H"},  {4, "J"},
                                                  {5, "K"}, {6, "M"},  {7, "N"},  {8, "Q"},  {9, "U"},
                                                  {10, "V"}, {11, "X"}, {12, "Z"}, {13, ""}, {-1, ""}};
    for (auto [month, code] : cases)
        EXPECT_EQ(TMultiPriceOptionsFrame::GetMonthCode(month), QString(code)) << month;
}

TEST_F(OptionChain, GreeksAndVolatilityCaptionsFollowTheUnderlyer)
{
    pane->SetShowExtraColumn(true);
    // Eleven attributes stand on each side of the strike column, 2050, in the same order; the
    // extra ones, 515, 517 and 516, sit between 3 and 511.
    EXPECT_EQ(MultiPriceOptionsFrameAttrs(*pane->ColList()), (QList<int>{16, 1, 2, 19, 3, 515, 517, 516, 511, 18, 17, 2050, 16, 1, 2, 19,
                                                   3, 515, 517, 516, 511, 18, 17}));
    int resets = 0;
    QObject host;
    pane->OnReSetCaption.Set(&host, [&](QObject *) { ++resets; });
    // A column the user changed keeps its caption.
    Tcolinfo *ask = pane->ColList()->getColInfo(pane->ColList()->indexOf("2"));
    ask->showLabel = "My Ask";
    ask->CustomColumn = true;
    pane->setSymbol("HSI");
    // Membership in this group decides the captions. HSI is not in it, so Bid stays plain and the
    // three extra columns are hidden; HHI is, so they appear and Bid becomes Bid (Vol).
    Group("IMPLIEDVOL_SERIES", {"HHI", "MHI"});
    EXPECT_GE(resets, 1);
    EXPECT_EQ(Caption(1), "Bid");
    EXPECT_EQ(Caption(2), "My Ask");
    for (int greek : {515, 516, 517})
        EXPECT_FALSE(Visible(greek)) << greek;
    pane->setSymbol("HHI");
    EXPECT_EQ(Caption(1), "Bid (Vol)");
    EXPECT_EQ(Caption(2), "My Ask");
    for (int greek : {515, 516, 517})
        EXPECT_TRUE(Visible(greek)) << greek;
    // The grid shows the hidden columns hidden.
    pane->setSymbol("HSI");
    // Hidden columns stay in the list, so an index into ColList() also serves as the grid's column
    // number.
    const int vega = pane->ColList()->indexOf("515");
    EXPECT_TRUE(pane->OptionsPriceFr()->grid()->isColumnHidden(vega));
}

TEST_F(OptionChain, ColumnLayouts)
{
    struct Case {
        const char *name;
        bool sequence, pos;
        QList<int> attrs;
    };
    // Mirroring turns only the outer four columns round: the call side runs 17, 18, 511, 3 and
    // then 16, 1, 2, 19 as on the put side. The position column, 9999, is second from the outer
    // edge on either side.
    const Case cases[] = {
        {"sequence", true, false, {16, 1, 2, 19, 3, 511, 18, 17, 2050, 16, 1, 2, 19, 3, 511, 18, 17}},
        {"mirrored", false, false, {17, 18, 511, 3, 16, 1, 2, 19, 2050, 16, 1, 2, 19, 3, 511, 18, 17}},
        {"mirrored with positions",
         false,
         true,
         {17, 9999, 18, 511, 3, 16, 1, 2, 19, 2050, 16, 1, 2, 19, 3, 511, 18, 9999, 17}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pane->setEnablePosCol(c.pos);
        pane->setSequenceCol(c.sequence);
        EXPECT_EQ(MultiPriceOptionsFrameAttrs(*pane->ColList()), c.attrs);
        EXPECT_EQ(pane->OptionsPriceFr()->sequenceCol, c.sequence);
        EXPECT_EQ(pane->OptionsPriceFr()->getStrikeColIndex(), pane->ColList()->indexOf("2050"));
        EXPECT_EQ(pane->ColList()->getColInfo(pane->ColList()->indexOf("2050"))->alignment, taLeft);
    }
    // Reads what the last case left behind: 19 columns with 9999 at indices 1 and 17, counted from
    // 0. Reordering the cases would break these two checks.
    EXPECT_EQ(pane->CallPositionColIndex(), 1);
    EXPECT_EQ(pane->PutPositionColIndex(), 17);
}

TEST_F(OptionChain, PositionsAreAnnouncedOnlyWithThePositionColumn)
{
    QStringList announced;
    QObject host;
    pane->NewSymbolArrive.Set(&host, [&](QObject *, const TOptionData *r) { announced << r->symbol; });
    pane->setSymbol("HSI");
    Group("HSI*", {"HSI100A6", "HSI100M6"});
    EXPECT_TRUE(announced.isEmpty());
    EXPECT_EQ(pane->CallPositionColIndex(), -1);
    EXPECT_EQ(pane->ColList()->indexOf("9999"), -1);
    // With the column, each record is announced and its cell emptied for the host.
    pane->setEnablePosCol(true);
    EXPECT_EQ(announced, (QStringList{"HSI100A6", "HSI100M6"}));
    TOptionsPriceFr *list = pane->OptionsPriceFr();
    // Plays the host writing a position into the first strike's row.
    list->setCellText(2, pane->PutPositionColIndex(), "7");
    announced.clear();
    // Setting the same list again empties what the host wrote, and the new round of announcements
    // is its cue to fill the cells once more.
    pane->setColList(pane->ColList());
    EXPECT_EQ(announced, (QStringList{"HSI100A6", "HSI100M6"}));
    EXPECT_TRUE(list->cellText(2, pane->PutPositionColIndex()).isEmpty());
    announced.clear();
    // This month is already the one shown, yet setting it announces the records again.
    pane->setMonthFilter("2026-01");
    EXPECT_EQ(announced, (QStringList{"HSI100A6", "HSI100M6"}));
}

TEST_F(OptionChain, PricePrecisionFromTheSpreadTable)
{
    // Spread 5 gives 2 and others -1. The pane starts from 1, so the 2 at the end shows that
    // attribute 73 went through this function.
    pane->OnGetPrecisionBySpread = [](const QString &spread) { return spread == "5" ? 2 : -1; };
    pane->setIniPrecision(1);
    pane->setSymbol("HSI");
    Group("HSI*", {"HSI100A6"});
    ASSERT_GE(server.WaitForLine("open|HSI100A6|HSI100A6|mode|both|"), 0);
    Send("HSI100A6", "image|HSI100A6|28|1|73|5|", 73, "5");
    EXPECT_EQ(pane->OptionsPriceFr()->PricePrecision, 2);
}

TEST_F(OptionChain, FormDataRoundTrip)
{
    pane->setSymbol("HSI");
    Group("HSI*", {"HSI100A6", "HSI100B6"});
    pane->setMonthFilter("2026-02");
    const QString data = pane->formData();
    // Comma text within comma text: the outer text splits into two elements, and the first is
    // split again into the symbol, an empty field and the month.
    const QStringList lines = platform::FromCommaText(data);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(platform::FromCommaText(lines[0]), (QStringList{"HSI", "", "2026-02"}));
    EXPECT_TRUE(lines[1].startsWith("FrmData="));

    // Shares the manager, where HSI* is already complete, so the server need not answer again.
    TMultiPriceOptionsFrame other;
    other.setFormData(data);
    EXPECT_EQ(other.Symbol(), "HSI");
    EXPECT_EQ(platform::FromCommaText(other.formData()).value(0), lines[0]);
    // The chain comes when its list does (it is complete already).
    EXPECT_EQ(other.monthFilter(), "2026-02");
    EXPECT_EQ(other.OptionsPriceFr()->getOptionsSymbol(0, true), "HSI100B6");
}

// --- the hand-off to the outside order program

struct FakeServerLog {
    // One entry each time the maker is asked, refusals included.
    QStringList makes;
    QStringList calls;
    QList<bool> answers; // per call, true = success (missing: success)
};

// Notes each call and answers from the log's list. It keeps a reference, so the log has to outlive
// the server; TearDown() sees to that with Release().
class FakeOrderServer : public TOptionOrderServer
{
public:
    explicit FakeOrderServer(FakeServerLog &log) : m_log(log) {}
    bool selectOrder(const QString &symbol, double &value, int &quantity) override
    {
        m_log.calls << QStringLiteral("%1 %2 %3").arg(symbol).arg(value).arg(quantity);
        return m_log.answers.isEmpty() || m_log.answers.takeFirst();
    }

private:
    FakeServerLog &m_log;
};

class OrderHandOff : public OptionChain
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        saved = QDir::currentPath();
        QDir::setCurrent(dir.path());
        QFile ini(dir.filePath("tolv.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[MarketMon]\r\nsendOptionOrder=org.example.OptionOrders\r\n");
        ini.close();
        // A server left from before would be shared, and the new maker would not be asked.
        TOptionOrderServers::Release();
        oldMaker = TOptionOrderServers::SetMaker([this](const QString &id) -> std::unique_ptr<TOptionOrderServer> {
            log.makes << id;
            // Read at each request, so a test can set it after SetUp() has run.
            if (refuse)
                return nullptr;
            return std::make_unique<FakeOrderServer>(log);
        });
        // Comes last because it makes the pane, which asks for its server at once; ini file,
        // current folder and maker must be in place by then.
        OptionChain::SetUp();
    }
    void TearDown() override
    {
        OptionChain::TearDown();
        // Done after the pane has gone and before the members die, since the server refers to log
        // and the maker to this fixture. The old folder is restored before dir removes the
        // temporary one.
        TOptionOrderServers::Release();
        TOptionOrderServers::SetMaker(oldMaker);
        QDir::setCurrent(saved);
    }
    // A chain of one call, the call selected.
    void selectCall(const QByteArray &extra)
    {
        pane->setSymbol("HSI");
        Group("HSI*", {"HSI100A6"});
        Send("HSI100A6", "image|HSI100A6|28|1|" + extra, 28, "1");
        TOptionsPriceFr *list = pane->OptionsPriceFr();
        // Model row 0 is the underlying's line, so row 1 is the first strike; column 1 is on the
        // call side.
        list->grid()->setCurrentIndex(list->model()->index(1, 1));
    }

    QTemporaryDir dir;
    QString saved;
    FakeServerLog log;
    bool refuse = false;
    TOptionOrderServerMaker oldMaker;
};

TEST_F(OrderHandOff, SendsSymbolVolatilityAndOne)
{
    EXPECT_EQ(log.makes, QStringList{"org.example.OptionOrders"});
    ASSERT_NE(pane->sendOrderAction(), nullptr);
    EXPECT_EQ(pane->OptionsPriceFr()->popupMenu()->actions().value(0), pane->sendOrderAction());
    struct Case {
        const char *name;
        QByteArray symbol;
        QByteArray extra;
        const char *call;
    };
    // Attribute 171 is sent as the value. A negative or missing one becomes 0, and the quantity is
    // 1 in each case.
    const Case cases[] = {
        {"volatility", "HSI100A6", "171|0.25|", "HSI100A6 0.25 1"},
        {"negative", "HSI105A6", "171|-3|", "HSI105A6 0 1"},
        {"missing", "HSI110A6", "", "HSI110A6 0 1"},
    };
    pane->setSymbol("HSI");
    Group("HSI*", {"HSI100A6", "HSI105A6", "HSI110A6"});
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Send(c.symbol, "image|" + c.symbol + "|28|1|" + c.extra, 28, "1");
        TOptionsPriceFr *list = pane->OptionsPriceFr();
        // Strikes 100, 105 and 110 sort in the order of the cases, so the case at row is found in
        // model row + 1.
        list->grid()->setCurrentIndex(list->model()->index(row + 1, 1));
        log.calls.clear();
        pane->sendOrderAction()->trigger();
        EXPECT_EQ(log.calls, QStringList{c.call});
        ++row;
    }
    // A second pane shares the server.
    TMultiPriceOptionsFrame second;
    // Still 1, because a server that exists is handed out without asking the maker.
    EXPECT_EQ(log.makes.size(), 1);
    EXPECT_NE(second.sendOrderAction(), nullptr);
}

TEST_F(OrderHandOff, AFailedCallIsRetriedOnceOnANewServer)
{
    selectCall("171|0.3|");
    // The first call fails, so a new server is made and the same order is sent again. The maker
    // has then been asked twice, once in SetUp() and once for the retry.
    log.answers = {false, true};
    pane->sendOrder();
    EXPECT_EQ(log.calls, (QStringList{"HSI100A6 0.3 1", "HSI100A6 0.3 1"}));
    EXPECT_EQ(log.makes.size(), 2);
    EXPECT_TRUE(TOptionOrderServers::Exists());
    // Failing twice drops the server; nothing more is tried.
    log.calls.clear();
    log.answers = {false, false};
    pane->sendOrder();
    EXPECT_EQ(log.calls.size(), 2);
    EXPECT_FALSE(TOptionOrderServers::Exists());
    log.calls.clear();
    // answers is empty by now, which would mean success, so the lack of calls shows that no server
    // was made for this order.
    pane->sendOrder();
    EXPECT_TRUE(log.calls.isEmpty());
}

TEST_F(OrderHandOff, NoServerNoEntry)
{
    pane.reset();
    // With the server from SetUp() still there, the new pane would share it and refuse would not
    // be read.
    TOptionOrderServers::Release();
    refuse = true;
    pane = std::make_unique<TMultiPriceOptionsFrame>();
    EXPECT_EQ(pane->sendOrderAction(), nullptr);
    EXPECT_FALSE(TOptionOrderServers::Exists());
    EXPECT_TRUE(TOptionOrderServers::Identifier().isEmpty());
}

TEST_F(OptionChain, PriceDepthPopOutTakesThePanesSettings)
{
    TPriceDepthRequest seen;
    QPointer<QWidget> made;
    // The maker holds references to this test's locals, so the old one is put back at the end.
    const TPriceDepthMaker old = TMultiPriceOptionsFrame::SetPriceDepthMaker([&](QWidget *, const TPriceDepthRequest &r) {
        seen = r;
        made = new QWidget;
        return made.data();
    });
    pane->prcDepthTickerVisible = false;
    pane->setSymbol("HSI");
    Group("HSI*", {"HSI100A6"});
    TOptionsPriceFr *list = pane->OptionsPriceFr();
    list->grid()->setCurrentIndex(list->model()->index(1, 1));
    pane->priceDepthAction()->trigger();
    ASSERT_TRUE(made);
    EXPECT_EQ(seen.symbol, "HSI100A6");
    EXPECT_FALSE(seen.tickerVisible);
    // The widget was made without a parent; the pane takes it over and thereby its deletion too.
    EXPECT_EQ(made->parent(), pane.get());
    EXPECT_EQ(made->pos(), QPoint(100, 100));
    TMultiPriceOptionsFrame::SetPriceDepthMaker(old);
}

TEST_F(OptionChain, PriceDepthPopOutIsAFloatingDepthPane)
{
    pane->prcDepthTickerVisible = false;
    pane->setDoubleClickCopy(true);
    pane->setSymbol("HSI");
    Group("HSI*", {"HSI100A6"});
    TOptionsPriceFr *list = pane->OptionsPriceFr();
    list->PricePrecision = 2;
    list->grid()->setCurrentIndex(list->model()->index(1, 1));
    pane->priceDepthAction()->trigger();
    auto *depth = pane->findChild<TpriceDepthFr *>();
    ASSERT_NE(depth, nullptr);
    // It is a child of the pane, as findChild() shows, and still a window of its own.
    EXPECT_TRUE(depth->isWindow());
    EXPECT_EQ(depth->symbol(), "HSI100A6");
    EXPECT_FALSE(depth->tickerVisible());
    EXPECT_TRUE(depth->doubleClickCopy);
    EXPECT_EQ(depth->IniPrecision, 2);
    EXPECT_EQ(depth->pos(), QPoint(100, 100));
    EXPECT_TRUE(Opened("HSI100A6"));
}

TEST_F(OptionChain, ADestroyedPaneTakesItsCallbacksBack)
{
    pane->setSymbol("HSI");
    Group("HSI", {"HSIF6"});
    Group("HSI*", {"HSI100A6", "HSI100M6"});
    // Fetched before the pane goes, so that its callbacks can be counted afterwards.
    TsubItem *option = mgr->symbolOf("HSI100A6");
    pane.reset();
    EXPECT_EQ(option->CallbackCount(), 0);
    // Quotes go on arriving for both options; a callback left behind would run on a destroyed
    // pane.
    server.Send("image|HSI100A6|28|1|1|5|");
    server.Send("image|HSI100M6|28|2|1|5|");
    Pump(100);
}

class OptionChainScreens : public OptionChain
{};

TEST_F(OptionChainScreens, TheForm)
{
    auto *form = new TMultiPriceOptionsForm;
    QPointer<TMultiPriceOptionsForm> alive(form);
    TMultiPriceOptionsFrame *p = form->pane();
    // The form asks for the HKFE list by itself, with no setExch() from here.
    Group("HKFE", {"HSI", "HHI", "MHI"});
    p->setSymbol("HSI");
    Group("HSI", {"HSIF6", "HSIG6"});
    QStringList members;
    for (int strike = 23600; strike <= 24400; strike += 200)
        members << QStringLiteral("HSI%1A6").arg(strike) << QStringLiteral("HSI%1M6").arg(strike);
    Group("HSI*", members);
    // i runs from 0 to 4 beside the strike: call bids fall from 520 to 140 and put bids rise from
    // 110 to 470. The digits after "0." are joined on as text, 70 down to 30 and 30 up to 70,
    // which works while they keep two digits.
    for (int strike = 23600, i = 0; strike <= 24400; strike += 200, ++i) {
        const QByteArray c = "HSI" + QByteArray::number(strike) + "A6";
        const QByteArray u = "HSI" + QByteArray::number(strike) + "M6";
        Send(c, "image|" + c + "|28|1|27|" + QByteArray::number(strike) + "|16|" + QByteArray::number(10 + i) +
                    "|1|" + QByteArray::number(520 - 95 * i) + "|2|" + QByteArray::number(526 - 95 * i) + "|19|8|3|" +
                    QByteArray::number(523 - 95 * i) + "|511|0." + QByteArray::number(70 - 10 * i) + "|18|1200|17|" +
                    QByteArray::number(300 + 7 * i) + "|",
             28, "1");
        Send(u, "image|" + u + "|28|2|27|" + QByteArray::number(strike) + "|16|5|1|" +
                    QByteArray::number(110 + 90 * i) + "|2|" + QByteArray::number(115 + 90 * i) + "|19|6|3|" +
                    QByteArray::number(112 + 90 * i) + "|511|-0." + QByteArray::number(30 + 10 * i) + "|18|900|17|" +
                    QByteArray::number(200 + 5 * i) + "|",
             28, "2");
    }
    // HSIF6 is the future of the options' month and is in the list, so its quote belongs to the
    // underlying's line.
    Send("HSIF6", "image|HSIF6|3|24010|1|24009|2|24011|16|3|19|4|17|88000|", 3, "24010");
    form->show();
    Pump(400);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(form->grab().save(dir + "/optionchain.png"));
    EXPECT_EQ(form->windowTitle(), "MultiQuote - Options");
    form->close();
    // Closing frees the form, but later; this gives the deletion time to run before alive is
    // checked.
    Pump(10);
    EXPECT_TRUE(alive.isNull());
}

} // namespace
