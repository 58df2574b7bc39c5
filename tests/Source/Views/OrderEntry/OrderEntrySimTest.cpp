// Market orders from the entry window through the real order action
// control to the simulated trading server (i-Mode): the "ORD|add|" line a
// buy, a sell and a buy with a tolerance make, and a sell without a bid,
// which sends nothing; linked orders, and a limit order amended in the
// change form.
#include "tests/support/brokersim/SimPairs.h"
#include "tests/Source/Views/OrderEntry/OrderEntryWorld.h"
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Database/TSeedProcessor.h"
#include "Source/Links/orderITS.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Orders/TRv7QTXChangeOrderForm.h"
#include "Source/Views/TRv7MainControl.h"
#include "tests/support/EventLoop.h"
#include "tests/support/brokersim/BrokerSim.h"
#include "tests/support/brokersim/SimSessionServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QTcpSocket>
#include <QStringDecoder>
#include <gtest/gtest.h>

using namespace orderentrytest;

namespace {

// A socket in place of the message sender: each line the control sends
// goes to the trading server as it is.
struct Wire {
    // Declared before the socket, so the client end closes first when both are destroyed.
    brokersim::BrokerSim sim;
    QTcpSocket socket;

    Wire()
    {
        // The service has to exist before its port can be asked for on the next line.
        sim.AddService("ITS", "trading");
        socket.connectToHost(QStringLiteral("127.0.0.1"), sim.Port("ITS"));
        // An EXPECT, because an ASSERT returns from the function and cannot be used in a
        // constructor. A failed connection is reported here and the test goes on.
        EXPECT_TRUE(testsupport::WaitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
    }
    void Bind(TOrderActionControl &control)
    {
        // Adds the line end that the sender is handed the line without. The remaining arguments
        // are ignored, and true is returned without waiting for the bytes to leave.
        control.OnSendMessage.Set(this, [this](const QByteArray &line, const QString &, bool, int) {
            socket.write(line + "\r\n");
            return true;
        });
    }
    // What the server has taken in so far. Lines travel over a socket, so a test has to run the
    // event loop before it reads this.
    QList<QByteArray> Orders() { return sim.TradingServer("ITS")->Orders(); }
};

// The line's pairs by tag.
QHash<QByteArray, QByteArray> Pairs(const QByteArray &line)
{
    // Skips the two leading words, so in "ORD|change|6|..." the first pair is tag 6 with the order
    // number.
    return brokersim::PairsByTag(line, 2);
}

TEST(OrderEntryAtSim, MarketOrdersReachTheTradingServer)
{
    struct Case {
        const char *what;
        int side;
        bool open;
        double tolerance; // < 0: the box off
        double price;
        const char *flags, *openClose;
    };
    // A plain market order has price 0 and flags 1. With a tolerance the buy is priced at the ask
    // plus the tolerance, 20014 + 0.3 = 20014.3, and the flags become 256 + 1 = 257.
    const Case cases[] = {
        {"buy, open", 0, true, -1, 0, "1", "1"},
        {"sell, close", 1, false, -1, 0, "1", "2"},
        {"buy with a tolerance of 0.3", 0, true, 0.3, 20014.3, "257", "1"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        World world(cmIMode);
        world.market.Item("HSIZ6", {{1, "20012"}, {2, "20014"}});
        Wire wire;
        // Bound before the window submits, so the first line already has somewhere to go.
        wire.Bind(world.c.control);
        auto frame = world.Open();
        // In i-Mode the account is the login's and cannot be chosen.
        EXPECT_FALSE(frame->edtAcct->isEnabled());
        frame->edtAcct->setEnabled(true);
        Fill(*frame, "AC1", "HSIZ6", 10, k.side);
        // A fixed id makes the pop-up id predictable: the first submit of this window has to read
        // "77-0".
        frame->FIdentifyID = "77";
        if (k.tolerance >= 0) {
            frame->findChild<QCheckBox *>("cbMaxTick")->setChecked(true);
            frame->edtTick->SetValue(k.tolerance);
        }
        if (k.open)
            frame->BtnOpenClick();
        else
            frame->BtnCloseClick();
        // The line arrives only while the event loop runs. On a timeout the window's messages are
        // printed, as they tell why nothing was sent.
        ASSERT_TRUE(testsupport::WaitUntil([&] { return !wire.Orders().isEmpty(); })) << world.boxes.shown.join('\n');
        ASSERT_EQ(wire.Orders().size(), 1);
        const QByteArray line = wire.Orders().first();
        EXPECT_TRUE(line.startsWith("ORD|add|")) << line.constData();
        const auto pairs = Pairs(line);
        EXPECT_EQ(pairs.value("0"), "HSIZ6") << line.constData();
        EXPECT_EQ(pairs.value("10"), "AC1");
        EXPECT_EQ(pairs.value("11"), QByteArray::number(k.side));
        EXPECT_EQ(pairs.value("4"), "10");
        // Compared as a number, so the way the price is written on the wire does not matter.
        EXPECT_DOUBLE_EQ(pairs.value("3").toDouble(), k.price) << pairs.value("3").constData();
        EXPECT_EQ(pairs.value("40"), k.flags);
        EXPECT_EQ(pairs.value("12"), k.openClose);
        EXPECT_EQ(pairs.value("400"), "I");
        EXPECT_TRUE(pairs.value("487").contains("PopupID=77-0")) << line.constData();
    }
}

TEST(OrderEntryAtSim, APlainLimitOrderComesBackPending)
{
    World world(cmIMode);
    world.Entitle({"OELO"});
    world.market.Item("REF", {{1, "100"}, {2, "100.5"}, {20, "HKFE"}, {3307, "0.2"}, {3308, "0.5"}});
    Wire wire;
    QByteArray answered;
    // Connected before the order goes out, so no part of the answer is missed. The bytes are
    // gathered because an answer may come in pieces.
    QObject::connect(&wire.socket, &QTcpSocket::readyRead, [&] { answered += wire.socket.readAll(); });
    wire.Bind(world.c.control);
    auto frame = world.Open();
    frame->edtAcct->setEnabled(true);
    frame->SetOrderType("Limit Order");
    Fill(*frame, "AC1", "REF", 3, 0);
    frame->edtprice->SetValue(99.8);
    frame->BtnOpenClick();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return !wire.Orders().isEmpty(); })) << world.boxes.shown.join('\n');
    ASSERT_EQ(wire.Orders().size(), 1);
    const QByteArray line = wire.Orders().first();
    EXPECT_TRUE(line.startsWith("ORD|add|")) << line.constData();
    const auto pairs = Pairs(line);
    EXPECT_EQ(pairs.value("0"), "REF");
    EXPECT_EQ(pairs.value("11"), "0");
    EXPECT_EQ(pairs.value("4"), "3");
    EXPECT_DOUBLE_EQ(pairs.value("3").toDouble(), 99.8) << line.constData();
    // No instruction flags: the record leaves a 0 out of its line.
    EXPECT_EQ(pairs.value("40", "0"), "0");
    EXPECT_EQ(pairs.value("12"), "1");
    EXPECT_FALSE(pairs.contains("440")) << "a plain order carries no instruction";
    // The server books it pending and says so on the order topic.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return answered.contains("image|ORD_"); })) << answered.constData();
    // Looked at after the server's push has arrived, by which time the order is in the book.
    ASSERT_EQ(wire.sim.Book().Orders().size(), 1);
    const auto &booked = wire.sim.Book().Orders().front();
    // The book keeps the price as text, hence the conversion.
    EXPECT_DOUBLE_EQ(booked.price.toDouble(), 99.8);
    EXPECT_EQ(booked.status, 1);
    EXPECT_TRUE(answered.contains("|5|1|")) << answered.constData();
}

// Orders that are plainly wrong are refused in the window with a message
// that says why, before any confirmation, and nothing reaches the server:
// a quantity no order can carry (the field keeps what was typed when it is
// left) and a limit price of nothing.
TEST(OrderEntryAtSim, PlainlyWrongOrdersStayInTheWindow)
{
    // The limit is that of a signed 32-bit number: 2,147,483,647 goes out and 2,147,483,648 is
    // refused. Quantities are given as typed, with and without thousands separators.
    const struct Case {
        const char *name;
        const char *quantity;
        double price;
        const char *box; // empty: the order goes out
    } cases[] = {
        {"a quantity beyond an order's", "1,000,000,000,000", 99.8,
         "Quantity too large: an order takes at most 2,147,483,647"},
        {"one more than an order takes", "2147483648", 99.8, "Quantity too large: an order takes at most 2,147,483,647"},
        {"a limit price of 0", "3", 0, "Price invalid: a limit order's price must be above 0"},
        {"the largest quantity at a price", "2,147,483,647", 99.8, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        World world(cmIMode);
        world.Entitle({"OELO"});
        world.market.Item("REF", {{1, "100"}, {2, "100.5"}, {20, "HKFE"}, {3307, "0.2"}, {3308, "0.5"}});
        Wire wire;
        wire.Bind(world.c.control);
        auto frame = world.Open();
        frame->edtAcct->setEnabled(true);
        frame->SetOrderType("Limit Order");
        // Fills in a valid quantity first; the text under test then replaces it.
        Fill(*frame, "AC1", "REF", 1, 0);
        frame->edtprice->SetValue(c.price);
        // Sets the raw text, as typing would, not a number the field has already accepted.
        frame->edtQty->setText(QString::fromLatin1(c.quantity));
        // The window is not shown and has no real focus, so leaving the field is played with an
        // event. It is delivered at once, and the text can be checked on the next line.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(frame->edtQty, &leave);
        if (*c.box) {
            EXPECT_EQ(frame->edtQty->text(), QString::fromLatin1(c.quantity));
        }
        frame->BtnOpenClick();
        if (*c.box) {
            EXPECT_EQ(world.boxes.shown, QStringList{QString::fromLatin1(c.box)});
            // The order never passed the order actions, so no line can still be on its way when
            // the server's list is read.
            EXPECT_TRUE(world.c.sent.isEmpty());
            EXPECT_TRUE(wire.Orders().isEmpty());
            continue;
        }
        ASSERT_TRUE(testsupport::WaitUntil([&] { return !wire.Orders().isEmpty(); })) << world.boxes.shown.join('\n');
        // The separators are gone on the wire and the largest value is neither cut nor turned
        // negative.
        EXPECT_EQ(Pairs(wire.Orders().first()).value("4"), "2147483647");
    }
}

TEST(OrderEntryAtSim, ASellWithoutABidSendsNothing)
{
    World world(cmIMode);
    // A bid of "0" counts as no bid.
    world.market.Item("HSIZ6", {{1, "0"}, {2, "20014"}});
    Wire wire;
    wire.Bind(world.c.control);
    auto frame = world.Open();
    frame->edtAcct->setEnabled(true);
    Fill(*frame, "AC1", "HSIZ6", 10, 1);
    // With the tolerance on, the order needs a market price to start from, as the buy with a
    // tolerance above shows.
    frame->findChild<QCheckBox *>("cbMaxTick")->setChecked(true);
    frame->BtnCloseClick();
    EXPECT_EQ(world.boxes.shown, QStringList{"Symbol is not ready"});
    // Nothing can be waited for when nothing should come, so the loop runs for a while to give a
    // wrongly sent line the time to arrive.
    testsupport::Pump(100);
    EXPECT_TRUE(wire.Orders().isEmpty());
    EXPECT_TRUE(world.c.sent.isEmpty());
}

// What a person trying the window on the demo site finds: DEMO may enter
// limit and trace orders and change orders, and the feed's futures carry the window's names,
// lot, deltas and ladder.
TEST(OrderEntryAtSim, TheDemoSiteServesTheWindow)
{
    // The folder is a string macro set by the build and is joined to the file name at compile
    // time.
    QFile usersFile(QStringLiteral(ORDERENTRY_DEMO_DIR "/users.txt"));
    ASSERT_TRUE(usersFile.open(QIODevice::ReadOnly));
    QString error;
    const QList<brokersim::SimUser> users = brokersim::ParseSimUsers(usersFile.readAll(), &error);
    // The parser reports trouble through the text it is given, so an empty text has to be seen
    // before the users are relied on.
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const auto demo = std::find_if(users.begin(), users.end(), [](const auto &u) { return u.id == "DEMO"; });
    // Has to hold before the loop below reads the rights through the iterator.
    ASSERT_NE(demo, users.end());
    for (const char *right : {"OE", "OELO", "OEStop", "OETrailStop", "OETrace", "ORDClosePosition", "ORDChange"})
        EXPECT_TRUE(demo->entitlements.contains(right)) << right;

    QFile siteFile(QStringLiteral(ORDERENTRY_DEMO_DIR "/site.sim"));
    ASSERT_TRUE(siteFile.open(QIODevice::ReadOnly));
    brokersim::BrokerSim sim;
    // Plays the demo site's own script; the services, including the price feed used below, come
    // from it and not from this test.
    const brokersim::SimResult played = sim.RunText(siteFile.readAll());
    ASSERT_TRUE(played.ok) << played.failure.toStdString();
    QTcpSocket feed;
    QByteArray received;
    QObject::connect(&feed, &QTcpSocket::readyRead, [&] { received += feed.readAll(); });
    feed.connectToHost(QStringLiteral("127.0.0.1"), sim.Port("PRCDDS"));
    ASSERT_TRUE(testsupport::WaitUntil([&] { return feed.state() == QAbstractSocket::ConnectedState; }));
    // A session line and then four requests. The number after "open" is a handle of the client's
    // choosing, and the answers carry it in place of the symbol.
    feed.write("session|0|S1|13|DEMO|\r\nopen|1|HSIZ6|mode|both|\r\nopen|2|00700|mode|both|\r\nopen|3|ZBH7|mode|both|\r\n"
               "open|4|MRG_HSI|mode|both|\r\n");
    // The four images may come in separate pieces and in whatever order, so the wait ends when
    // each handle has been seen.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return received.contains("image|1|") && received.contains("image|2|") &&
                                                 received.contains("image|3|") && received.contains("image|4|"); }))
        << received.constData();
    // HSIZ6's margin rates by account group.
    EXPECT_TRUE(received.contains("image|4|25|DEFAULT:0.15,VIP:0.12|")) << received.constData();
    struct Case {
        const char *symbol, *handle;
        // The bars at both ends make a match exact: "|22|2|" is not found in "|22|25|".
        QList<QByteArray> pairs;
        const char *simplified;
    };
    const Case cases[] = {
        {"HSIZ6", "1", {"|10|HSI DEC26|", "|22|2|", "|24|1|", "|3307|0.2|", "|3308|0.5|", "|73|SPREAD_HKFE_34|", "|3315|2|", "|3323|MRG_HSI|"}, "恒指十二月"},
        {"00700", "2", {"|10|TENCENT|", "|22|1|", "|24|100|", "|3307|0.2|", "|3308|0.5|", "|73|SPREAD_SEHK_1|"}, "腾讯控股"},
        {"ZBH7", "3", {"|10|US T-BOND MAR27|", "|20|CBOT|", "|1500|32|", "|3307|0.03125|", "|3308|0.0625|"}, "美国长债三月"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.symbol);
        QByteArray line;
        // Picks the line of this handle. The bar after the number keeps handle 1 from matching a
        // longer one such as 10.
        for (const QByteArray &l : received.split('\n'))
            if (l.startsWith(QByteArray("image|") + k.handle + "|"))
                line = l;
        for (const QByteArray &pair : k.pairs)
            EXPECT_TRUE(line.contains(pair)) << pair.constData() << " in " << line.constData();
        const qsizetype at = line.indexOf("|505|");
        // If the tag were missing, the cut below would start from -1 and return some other part of
        // the line.
        ASSERT_GE(at, 0);
        // Starts after the five characters of "|505|" and ends before the next bar. The cut is
        // made on raw bytes, before decoding.
        const QByteArray gbk = line.mid(at + 5, line.indexOf('|', at + 5) - at - 5);
        // The name is sent in the Chinese encoding while the expected text in this source is
        // UTF-8, so both are turned into QString before they are compared.
        QStringDecoder decode("GB18030");
        EXPECT_EQ(QString(decode(gbk)), QString::fromUtf8(k.simplified));
    }
}

} // namespace

namespace {

// A seed source that knows one seed, or none.
class FixedSeeds : public TSeedProcessor
{
public:
    explicit FixedSeeds(qint32 seed) : m_seed(seed) {}
    // The same number for each ask and key. Two ids made from it can therefore differ only through
    // the window's own counter.
    qint32 getNextSeedID(const QString &, bool) override { return m_seed; }
    qint32 m_seed;
};

// Installs a seed source for the test's life.
struct SeedsInstalled {
    explicit SeedsInstalled(qint32 seed) { TSeedProcessor::SetInstance(std::make_unique<FixedSeeds>(seed)); }
    ~SeedsInstalled() { TSeedProcessor::SetInstance(nullptr); }
    // A copy's destructor would remove the seed source while the first object still counts on it.
    SeedsInstalled(const SeedsInstalled &) = delete;
    SeedsInstalled &operator=(const SeedsInstalled &) = delete;
};

// The client's order store fed from the trading server's pushes, as the
// work mode's order list would take them: the login's own orders.
struct StoreOnWire {
    // The login comes first: the reader takes its user when made.
    struct Login {
        Login() { TUserProfile::setInstance(TiUserProfile::Create("alice", "")); }
        // Members go in reverse order, so the user is removed after the reader and the store are
        // gone.
        ~Login() { TUserProfile::setInstance(nullptr); }
    } login;
    TTOLVOrderList store;
    orderITS its{nullptr, "ITS", "ITS"};
    // Bytes of a line whose end has not arrived yet.
    QByteArray pending;

    explicit StoreOnWire(Wire &wire, World &world)
    {
        // The reader gives up each order it makes and the store takes ownership.
        its.OnOrder.Set(&store, [this](std::unique_ptr<TtolvOrder> o) { store.ProcessTOLVOrderReceived(std::move(o)); });
        QObject::connect(&wire.socket, &QTcpSocket::readyRead, &wire.socket, [this, &wire] {
            pending += wire.socket.readAll();
            qsizetype end = 0;
            // A read may hold half a line or several. "a\r\nb" hands "a" to the reader, with the
            // carriage return trimmed off, and keeps "b" until its line end arrives.
            while ((end = pending.indexOf('\n')) >= 0) {
                its.processITSMessage(nullptr, pending.left(end).trimmed());
                pending.remove(0, end + 1);
            }
        });
        // The control gets a plain pointer to the store, which is why it is remembered for the
        // destructor.
        world.c.control.OrderList = &store;
        m_control = &world.c.control;
    }
    // Taken back before the store is destroyed, so the control is not left with a pointer to it.
    ~StoreOnWire() { m_control->OrderList = nullptr; }
    StoreOnWire(const StoreOnWire &) = delete;
    StoreOnWire &operator=(const StoreOnWire &) = delete;

private:
    TOrderActionControl *m_control = nullptr;
};

} // namespace

// A limit buy with a gain and a loss leg: three orders on the wire, the
// entry opening and the two legs selling to close, tied by their texts.
TEST(OrderEntryAtSim, ABracketedLimitOrderSendsItsThreeLegs)
{
    World world(cmIMode);
    world.Entitle({"OELO", "OEStop"});
    world.market.Item("REF", {{1, "100"}, {2, "100.5"}, {20, "HKFE"}, {3307, "0.2"}, {3308, "0.5"}});
    // Needed before the submit, as a bracket cannot be tied together without group ids.
    SeedsInstalled seeds(731);
    Wire wire;
    wire.Bind(world.c.control);
    auto frame = world.Open();
    frame->edtAcct->setEnabled(true);
    frame->SetOrderType("Limit Order");
    Fill(*frame, "AC1", "REF", 3, 0);
    frame->findChild<QCheckBox *>("cbGain")->setChecked(true);
    frame->findChild<QCheckBox *>("cbLoss")->setChecked(true);
    frame->edtprice->SetValue(99.0);
    frame->edtGain->SetValue(98.7);
    frame->edtLoss->SetValue(98.3);
    frame->BtnOpenClick();
    // Waits for at least three lines and then requires exactly three, so a fourth already received
    // would fail too.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return wire.Orders().size() >= 3; }))
        << world.boxes.shown.join('\n').toStdString();
    const QList<QByteArray> lines = wire.Orders();
    ASSERT_EQ(lines.size(), 3);
    const auto entry = Pairs(lines[0]);
    const auto gain = Pairs(lines[1]);
    const auto loss = Pairs(lines[2]);
    // Skips the 13 characters of "OAO:OAOGroup=" and stops at the comma:
    // "OAO:OAOGroup=Gx_731_4,SEQ=1" gives "Gx_731_4". The id is read from the line because its
    // counter is not known beforehand.
    const QByteArray oao = entry.value("440").mid(int(qstrlen("OAO:OAOGroup="))).split(',').first();
    EXPECT_TRUE(oao.startsWith("G") && oao.contains("_731_")) << oao.constData();
    EXPECT_EQ(entry.value("440"), "OAO:OAOGroup=" + oao + ",SEQ=1") << lines[0].constData();
    EXPECT_EQ(entry.value("11"), "0");
    EXPECT_EQ(entry.value("12"), "1");
    EXPECT_DOUBLE_EQ(entry.value("3").toDouble(), 99.0);
    // The wire writes flags in decimal, so 0x8000000 arrives as 134217728 and is compared as a
    // number.
    EXPECT_EQ(entry.value("489").toLongLong(), 0x8000000);
    EXPECT_EQ(entry.value("490").toLongLong(), 0x800000);
    EXPECT_TRUE(gain.value("440").startsWith("OAO:OAOGroup=" + oao + ",SEQ=2;OCO:OCOGroup=")) << lines[1].constData();
    // Equal texts mean that both legs name the same entry group and the same OCO group, so the two
    // closing orders are tied to each other as well.
    EXPECT_EQ(gain.value("440"), loss.value("440"));
    // The OCO id ends the text, so what follows the last "=" is that id.
    EXPECT_NE(gain.value("440").split('=').last(), oao) << "the OCO group is a second id";
    struct Leg {
        const QHash<QByteArray, QByteArray> &pairs;
        double price;
        qint64 flags3;
    };
    // The two closing orders differ in price and in flags3. The rest is common: sell, to close,
    // and the entry's price of 99 in tag 41.
    for (const Leg &leg : {Leg{gain, 98.7, 0x880000}, Leg{loss, 98.3, 0x920000}}) {
        EXPECT_EQ(leg.pairs.value("11"), "1");
        EXPECT_EQ(leg.pairs.value("12"), "2");
        EXPECT_DOUBLE_EQ(leg.pairs.value("3").toDouble(), leg.price);
        EXPECT_DOUBLE_EQ(leg.pairs.value("41").toDouble(), 99.0);
        EXPECT_EQ(leg.pairs.value("40").toLongLong(), 0x20);
        EXPECT_EQ(leg.pairs.value("489").toLongLong(), 0x8000000);
        EXPECT_EQ(leg.pairs.value("490").toLongLong(), leg.flags3);
    }
    // One submit, one pop-up id on every leg.
    for (const auto *pairs : {&entry, &gain, &loss})
        EXPECT_TRUE(pairs->value("487").contains("PopupID=" + frame->FIdentifyID.toUtf8() + "-0"));
}

// The trading server hands out group seeds by key, a new one per ask.
TEST(OrderEntryAtSim, TheTradingServerHandsOutSeeds)
{
    Wire wire;
    QByteArray answered;
    QObject::connect(&wire.socket, &QTcpSocket::readyRead, [&] { answered += wire.socket.readAll(); });
    // Written to the socket as it is; no window or seed source of the client takes part.
    wire.socket.write("ITS|customquery|457|GetSeedID|485|RVGroupID|\r\n");
    ASSERT_TRUE(testsupport::WaitUntil([&] { return answered.contains("|486|"); })) << answered.constData();
    EXPECT_TRUE(answered.contains("GetSeedID|485|RVGroupID|486|731|")) << answered.constData();
    wire.socket.write("ITS|customquery|457|GetSeedID|485|RVGroupID|\r\n");
    // The first answer is still in the buffer, so the wait looks for the new number, 731 + 1 =
    // 732, and not merely for another answer.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return answered.contains("|486|732|"); })) << answered.constData();
}

// A pending limit order amended in the change form: "ORD|change|" on the
// wire, and the server's update brings the new price and quantity into the
// client's order store.
TEST(OrderEntryAtSim, APendingLimitOrderIsAmended)
{
    // With the change confirmation off, the click in the form goes straight to the wire.
    World world(cmIMode, {{"ConfirmationChangeOrd", "n"}});
    world.Entitle({"OELO"});
    world.market.Item("REF", {{1, "100"}, {2, "100.5"}, {20, "HKFE"}, {3307, "0.2"}, {3308, "0.5"}});
    TRv7MainControl *registry = TRv7MainControl::GetInstance();
    // The registry is shared by the tests of the process, so the entry window is registered only
    // if an earlier test has not done so.
    if (!registry->GetFunctionByName("QTXEntry"))
        registry->RegisterFrame(5, std::make_unique<TRv7QTXEntryFrm>());
    Wire wire;
    wire.Bind(world.c.control);
    StoreOnWire onWire(wire, world);
    TTOLVOrderList &store = onWire.store;
    auto frame = world.Open();
    frame->edtAcct->setEnabled(true);
    frame->SetOrderType("Limit Order");
    Fill(*frame, "AC1", "REF", 3, 0);
    frame->edtprice->SetValue(99.8);
    frame->BtnOpenClick();
    // The store is filled from the server's pushes alone, so a count of one shows that the order
    // made the whole round trip.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return store.getOrderCount() == 1; })) << world.boxes.shown.join('\n');
    TtolvOrder *booked = store.getOrderByIndex(0);
    ASSERT_EQ(booked->Status, 1);
    // Kept as the key for finding the order again; after the change the store is asked by number
    // and the pointer above is not used.
    const QString number = booked->TolvOrderNo;

    TRv7QTXChangeOrderForm form;
    form.Modal = true;
    ASSERT_TRUE(form.CopyChangeOrder(*booked));
    EXPECT_EQ(form.windowTitle(), "Change Order(" + number + ")");
    // The form holds an entry window of its own, filled from the order, and its open button sends
    // the change.
    form.EntryFrame()->edtprice->SetValue(99.5);
    form.EntryFrame()->edtQty->SetValue(5);
    form.EntryFrame()->OpenButton()->click();
    const auto commands = [&] { return wire.sim.TradingServer("ITS")->Commands(); };
    // Commands counts the add and the change, so it reaches two, while Orders counts adds and has
    // to stay at one.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return commands().size() == 2; })) << world.boxes.shown.join('\n');
    EXPECT_EQ(wire.Orders().size(), 1) << "no second order";
    const QByteArray line = commands().last();
    // Tag 6 names the order to be changed, so the server amends it in place.
    EXPECT_TRUE(line.startsWith("ORD|change|6|" + number.toLatin1() + "|")) << line.constData();
    const auto pairs = Pairs(line);
    EXPECT_DOUBLE_EQ(pairs.value("3").toDouble(), 99.5) << line.constData();
    EXPECT_EQ(pairs.value("4"), "5");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Looks the order up afresh at each poll and allows for its absence. The new quantity can only
    // come from the server's update.
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        const TtolvOrder *o = store.getOrderByOrderNum(number);
        return o && o->Quantity == 5;
    }));
    const TtolvOrder *amended = store.getOrderByOrderNum(number);
    EXPECT_DOUBLE_EQ(double(amended->Price), 99.5);
    EXPECT_EQ(amended->Status, 1);
    EXPECT_EQ(store.getOrderCount(), 1) << "amended, not placed again";
}

// The three legs of a bracketed entry come back from the trading server
// and the store folds them under the entry's group id.
TEST(OrderEntryAtSim, TheStoreGroupsTheLegsOfABracket)
{
    World world(cmIMode);
    world.Entitle({"OELO", "OEStop"});
    world.market.Item("REF", {{1, "100"}, {2, "100.5"}, {20, "HKFE"}, {3307, "0.2"}, {3308, "0.5"}});
    // Both the entry's group and the legs' group need an id, and both ids are built on this seed.
    SeedsInstalled seeds(731);
    Wire wire;
    wire.Bind(world.c.control);
    StoreOnWire booked(wire, world);
    auto frame = world.Open();
    frame->edtAcct->setEnabled(true);
    frame->SetOrderType("Limit Order");
    Fill(*frame, "AC1", "REF", 3, 0);
    frame->findChild<QCheckBox *>("cbGain")->setChecked(true);
    frame->findChild<QCheckBox *>("cbLoss")->setChecked(true);
    frame->edtprice->SetValue(99.0);
    frame->edtGain->SetValue(98.7);
    frame->edtLoss->SetValue(98.3);
    frame->BtnOpenClick();
    ASSERT_TRUE(testsupport::WaitUntil([&] { return wire.Orders().size() >= 3; })) << world.boxes.shown.join('\n');
    const QByteArray text = Pairs(wire.Orders().first()).value("440");
    // The store files the group under this id as if it were an order number, so it is read from
    // the entry's line on the wire.
    const QString oao = QString::fromLatin1(text.mid(int(qstrlen("OAO:OAOGroup="))).split(',').first());
    // The legs arrive one after another, so the group may exist before it is complete; the wait
    // ends when it holds three orders.
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        const TtolvOrder *group = booked.store.getOrderByOrderNum(oao);
        return group && group->groupSubOrderList() && group->groupSubOrderList()->Count() == 3;
    })) << oao.toStdString() << " of " << booked.store.getOrderCount() << " orders: " << [&] {
        // Built only when the wait fails: lists what the store does hold, with the flags and texts
        // that decide the grouping.
        QStringList seen;
        for (int i = 0; i < booked.store.getOrderCount(); ++i) {
            const TtolvOrder *o = booked.store.getOrderByIndex(i);
            seen << QStringLiteral("%1 489=%2 490=%3 440=%4").arg(o->TolvOrderNo).arg(o->OrderFlags2).arg(o->OrderFlags3).arg(o->AlgoCommand);
        }
        return seen.join("; ").toStdString();
    }();
    const TtolvOrder *group = booked.store.getOrderByOrderNum(oao);
    EXPECT_TRUE(group->GroupMark);
    EXPECT_TRUE(group->OAOMark);
    // The legs sell at 98.7 and 98.3, so side 0 and a price of 99 can only come from the entry.
    EXPECT_EQ(group->Side, 0) << "the entry's side";
    EXPECT_DOUBLE_EQ(double(group->Price), 99.0) << "the entry's price";
}
