// The combined-order model over a real order store: which lines it sends as
// parents and children arrive, when it cancels children, how it waits for
// the store's reload, and where its own lines go.
#include "Source/Core/Accounts/TUserProfile.h"
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Orders/TFmsOrderModel.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "tests/Source/Orders/actions/ActionWorld.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace actiontest;

namespace {

// FMS (0x8) with the combine marks.
constexpr int kFmsParent = 0x8 | 0x10;
constexpr int kFmsChild = 0x8 | 0x20;

QByteArray OrderImage(const QByteArray &no, int flags491, int status, const QByteArray &options,
                      const QByteArray &rest = {})
{
    return "image|6|" + no + "|13|alice|0|00005|10|AC1|11|0|4|1000|3|45.5|20|SEHK|5|" + QByteArray::number(status) +
           "|491|" + QByteArray::number(flags491) + "|487|" + options + "|" + rest;
}

// The control (its sender records cancels) and the model (its own sender
// records state changes) over one store.
bool InstallProfile()
{
    TUserProfile::setInstance(TiUserProfile::Create("alice", ""));
    return true;
}

struct FmsOrderModelWorld {
    Control ctl;
    // The store takes the orders of the profile's users: the profile first.
    bool profile = InstallProfile();
    TTOLVOrderList store{[](const QString &) { return QString(); }};
    std::unique_ptr<TFmsOrderModel> model;
    QList<Sent> modelSent;

    explicit FmsOrderModelWorld(int mode = cmDBMode) : ctl(mode)
    {
        // A login that may cancel: the model cancels only what the user could.
        actiontest::GrantOrderRights(ctl.login.session);
        TOrderActionSet all;
        all.set();
        ctl.control.AllowedActions = ctl.control.FilterEntitlement(all);
        ctl.control.OrderList = &store;
        TOrderActionControl::SetInstance(&ctl.control);
        model = InstallFmsOrderModel(store);
        model->OnSendMessage.Set(this, [this](const QByteArray &line, const QString &key, bool isAccount, int target) {
            modelSent << Sent{line, key, isAccount, target};
            return true;
        });
    }
    ~FmsOrderModelWorld()
    {
        model.reset();
        TOrderActionControl::SetInstance(nullptr);
    }
    void Feed(const QByteArray &image)
    {
        store.ProcessTOLVOrderReceived(TtolvOrder::CreateFromCommand(image));
    }
    QList<QByteArray> ModelLines() const
    {
        QList<QByteArray> lines;
        for (const Sent &s : modelSent)
            lines << s.line;
        return lines;
    }
    QList<QByteArray> CancelLines() const
    {
        QList<QByteArray> lines;
        for (const Sent &s : ctl.sent)
            if (s.line.startsWith("cancel|") || s.line.startsWith("ORD|cancel|"))
                lines << s.line.left(s.line.indexOf("|13|"));
        return lines;
    }
};

} // namespace

TEST(FmsOrderModel, InstalledWhileItLives)
{
    Control ctl(cmDBMode);
    TTOLVOrderList store{[](const QString &) { return QString(); }};
    EXPECT_EQ(TFmsOrderModel::GetInstance(), nullptr);
    {
        auto model = InstallFmsOrderModel(store);
        EXPECT_EQ(TFmsOrderModel::GetInstance(), model.get());
    }
    EXPECT_EQ(TFmsOrderModel::GetInstance(), nullptr);
}

// A child filled up to what was allocated to it is cancelled; one filled
// otherwise, or already final, is left alone.
TEST(FmsOrderModel, AChildFilledToItsAllocationIsCancelled)
{
    const struct {
        const char *name;
        const char *options;
        int status;
        bool cancelled;
    } cases[] = {
        {"filled to the allocation", "combineRef=K1,AllocationQty=300", 2, true},
        {"allocation differs", "combineRef=K1,AllocationQty=400", 2, false},
        {"allocation not a number", "combineRef=K1,AllocationQty=x", 2, false},
        {"status completed", "combineRef=K1,AllocationQty=300", 3, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FmsOrderModelWorld w;
        w.Feed(OrderImage("C1", kFmsChild, c.status, c.options, "34|300|"));
        EXPECT_EQ(w.CancelLines(), c.cancelled ? QList<QByteArray>{"cancel|6|C1"} : QList<QByteArray>{});
    }
}

// A parent cancelled unfilled before the store reloaded: its children are
// cancelled when the reload comes, once.
TEST(FmsOrderModel, AParentCancelledBeforeTheReloadCancelsItsChildrenOnReload)
{
    FmsOrderModelWorld w;
    w.store.Reloaded = false;
    w.Feed(OrderImage("C1", kFmsChild, 1, "combineRef=K1"));
    w.Feed(OrderImage("C2", kFmsChild, 1, "combineRef=K1"));
    w.Feed(OrderImage("P1", kFmsParent, 4, "combineKey=K1"));
    EXPECT_TRUE(w.CancelLines().isEmpty());
    EXPECT_EQ(w.model->PendingCancels(), QStringList{"P1"});
    w.store.Reloaded = true;
    w.store.FireReload();
    EXPECT_EQ(w.CancelLines(), (QList<QByteArray>{"cancel|6|C1", "cancel|6|C2"}));
    EXPECT_TRUE(w.model->PendingCancels().isEmpty());
    w.store.FireReload();
    EXPECT_EQ(w.CancelLines().size(), 2);
}

TEST(FmsOrderModel, AfterTheReloadAnUnfilledCancelledParentCancelsAtOnce)
{
    FmsOrderModelWorld w;
    w.store.Reloaded = true;
    w.Feed(OrderImage("C1", kFmsChild, 1, "combineRef=K1"));
    w.Feed(OrderImage("P1", kFmsParent, 4, "combineKey=K1"));
    EXPECT_EQ(w.CancelLines(), QList<QByteArray>{"cancel|6|C1"});
    // A parent with a fill keeps its children.
    FmsOrderModelWorld filled;
    filled.store.Reloaded = true;
    filled.Feed(OrderImage("C1", kFmsChild, 1, "combineRef=K1"));
    filled.Feed(OrderImage("P1", kFmsParent, 4, "combineKey=K1", "34|100|"));
    EXPECT_TRUE(filled.CancelLines().isEmpty());
}

// State changes: the flag words that changed, a word that becomes 0 as the
// servers' "cleared" value.
TEST(FmsOrderModel, StateChangeLines)
{
    FmsOrderModelWorld w;
    // A combined child cancelled: its combined mark is cleared.
    w.Feed(OrderImage("C1", kFmsChild | 0x40, 4, "combineRef=K1"));
    // A combined child still working asks its parent to mark the change pending.
    w.Feed(OrderImage("P1", kFmsParent | 0x80, 1, "combineKey=K2"));
    w.Feed(OrderImage("C2", kFmsChild | 0x40, 1, "combineRef=K2"));
    // A cancelled parent with only the pending bit: the word becomes 0.
    w.Feed(OrderImage("P3", kFmsParent, 4, "combineKey=K3", "489|262144|"));
    // An order combined but neither parent nor child.
    w.Feed(OrderImage("U1", 0x8 | 0x40, 1, ""));
    EXPECT_EQ(w.ModelLines(), (QList<QByteArray>{
                                  "schange|6|C1|13|alice|491|40|191|S1|",
                                  "schange|6|P1|13|alice|489|262144|191|S1|",
                                  "schange|6|P3|13|alice|489|-2147483648|191|S1|",
                                  "schange|6|U1|13|alice|489|262144|191|S1|",
                              }));
}

// Without the right to cancel, a cancelled parent's children stay.
TEST(FmsOrderModel, ALoginThatMayNotCancelKeepsTheChildrenOfACancelledParent)
{
    FmsOrderModelWorld w;
    w.ctl.login.session.ClearEntitlement();
    TOrderActionSet all;
    all.set();
    w.ctl.control.AllowedActions = w.ctl.control.FilterEntitlement(all);
    w.store.Reloaded = true;
    w.Feed(OrderImage("C2", kFmsChild, 1, "combineRef=K2"));
    w.Feed(OrderImage("P2", kFmsParent, 4, "combineKey=K2"));
    EXPECT_TRUE(w.CancelLines().isEmpty());
}

TEST(FmsOrderModel, OtherUsersAndPlainOrdersAreLeftAlone)
{
    FmsOrderModelWorld w;
    w.Feed("image|6|X1|13|bob|0|00005|10|AC1|11|0|4|1000|3|45.5|5|1|491|104|487|combineRef=K1|");
    w.Feed(OrderImage("N1", 0x20 | 0x40, 1, "combineRef=K1"));
    EXPECT_TRUE(w.modelSent.isEmpty());
    EXPECT_TRUE(w.ctl.sent.isEmpty());
}

// The model's own route: DB-Mode to the order server as it stands, the
// network modes behind "ORD|" with the password, to the trading server;
// always by account.
TEST(FmsOrderModel, ItsLinesGoByAccountToTheServerOfTheWorkMode)
{
    const struct {
        int mode;
        const char *line;
        int target;
    } cases[] = {
        {cmDBMode, "schange|6|C1|13|alice|491|40|191|S1|", 1},
        {cmIMode, "ORD|schange|6|C1|13|alice|491|40|191|S1|510|pw1|", 3},
        {cmAEMode, "ORD|schange|6|C1|13|alice|491|40|191|S1|510|pw1|", 3},
    };
    for (const auto &c : cases) {
        FmsOrderModelWorld w(c.mode);
        w.Feed(OrderImage("C1", kFmsChild | 0x40, 4, "combineRef=K1"));
        ASSERT_EQ(w.modelSent.size(), 1);
        EXPECT_EQ(w.modelSent[0].line, c.line);
        EXPECT_EQ(w.modelSent[0].key, "AC1");
        EXPECT_TRUE(w.modelSent[0].isAccountKey);
        EXPECT_EQ(w.modelSent[0].target, c.target);
    }
    // Without a route nothing goes out, and the password is not logged.
    testsupport::LogCapture log;
    FmsOrderModelWorld w(cmIMode);
    w.model->OnSendMessage.Clear(&w);
    EXPECT_FALSE(w.model->SendCommandToORD("schange|6|C1|13|alice|"));
    EXPECT_FALSE(log.Lines().join('\n').contains("pw1"));
}

TEST(FmsOrderModel, GroupsAndParentsAreFoundByTheirKeys)
{
    FmsOrderModelWorld w;
    w.Feed(OrderImage("C1", kFmsChild, 1, "combineRef=K1"));
    w.Feed(OrderImage("P1", kFmsParent, 1, "combineKey=K1"));
    const TFmsChildOrders *group = w.model->GetFmsChildOrds(w.store.getOrderByOrderNum("P1"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->OrderNumbers, QStringList{"C1"});
    EXPECT_EQ(w.model->GetFmsParentOrd(w.store.getOrderByOrderNum("C1")), w.store.getOrderByOrderNum("P1"));
    EXPECT_EQ(w.model->GetFmsParentOrd(nullptr), nullptr);
}

// The parent a child is given is the order that is that parent now: one that
// has since lost its mark or changed its key is none, and the key goes to
// the next parent that carries it.
TEST(FmsOrderModel, AParentThatChangedIsNoLongerTheParent)
{
    FmsOrderModelWorld w;
    w.Feed(OrderImage("P1", kFmsParent, 1, "combineKey=K1"));
    w.Feed(OrderImage("C1", kFmsChild, 1, "combineRef=K1"));
    const TtolvOrder *child = w.store.getOrderByOrderNum("C1");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(w.model->GetFmsParentOrd(child), w.store.getOrderByOrderNum("P1"));
    w.Feed(OrderImage("P1", kFmsParent, 1, "combineKey=K2"));
    EXPECT_EQ(w.model->GetFmsParentOrd(child), nullptr);
    w.Feed(OrderImage("P1", 0x8, 1, "combineKey=K1"));
    EXPECT_EQ(w.model->GetFmsParentOrd(child), nullptr);
    w.Feed(OrderImage("P2", kFmsParent, 1, "combineKey=K1"));
    EXPECT_EQ(w.model->GetFmsParentOrd(child), w.store.getOrderByOrderNum("P2"));
}
