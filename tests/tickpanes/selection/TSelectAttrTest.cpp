#include "tickpanes/TSelectAttr.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct Listener {
    QString name;
    QStringList *calls;
    void OnSelect(TsubItem *, int attr, bool show) { *calls << name + ":" + QString::number(attr) + (show ? "+" : "-"); }
    void OnOther(TsubItem *, int attr, bool) { *calls << name + ":other" + QString::number(attr); }
};

class QListener : public QObject
{
public:
    QStringList *calls = nullptr;
    void OnSelect(TsubItem *, int attr, bool) { *calls << "q" + QString::number(attr); }
};

} // namespace

TEST(TSelectAttr, DispatchWithoutRegistrationsDoesNothing)
{
    TSelectAttr s;
    s.DispatchSelect(nullptr, 1, false);
    EXPECT_EQ(s.getCount(), 0);
}

TEST(TSelectAttr, CallsInRegistrationOrderWithTheArguments)
{
    QStringList calls;
    Listener a{"a", &calls}, b{"b", &calls};
    TSelectAttr s;
    s.AddOnSelect(&Listener::OnSelect, &a);
    s.AddOnSelect(&Listener::OnSelect, &b);
    s.AddOnSelect(&Listener::OnSelect, &a); // a second registration is called too
    auto *item = reinterpret_cast<TsubItem *>(0x10);
    TsubItem *seen = nullptr;
    s.AddOnSelect("probe", &calls, [&](TsubItem *i, int, bool) { seen = i; });
    s.DispatchSelect(item, 3, true);
    EXPECT_EQ(calls, QStringList({"a:3+", "b:3+", "a:3+"}));
    EXPECT_EQ(seen, item);
}

TEST(TSelectAttr, DeleteMatchesHandlerAndOwner)
{
    QStringList calls;
    Listener a{"a", &calls}, b{"b", &calls};
    TSelectAttr s;
    s.AddOnSelect(&Listener::OnSelect, &a);
    s.AddOnSelect(&Listener::OnSelect, &b);

    s.DeleteOnSelect(&Listener::OnOther, &a); // right owner, other method
    EXPECT_EQ(s.getCount(), 2);
    s.DeleteOnSelect(&Listener::OnSelect, &a);
    s.DispatchSelect(nullptr, 1, false);
    EXPECT_EQ(calls, QStringList({"b:1-"}));
}

TEST(TSelectAttr, DeleteOwnerRemovesAllOfItsRegistrations)
{
    QStringList calls;
    Listener a{"a", &calls}, b{"b", &calls};
    TSelectAttr s;
    s.AddOnSelect(&Listener::OnSelect, &a);
    s.AddOnSelect(&Listener::OnOther, &a);
    s.AddOnSelect(&Listener::OnSelect, &b);
    s.DeleteOwner(&a);
    s.DispatchSelect(nullptr, 2, false);
    EXPECT_EQ(calls, QStringList({"b:2-"}));
}

TEST(TSelectAttr, CapacityGrowsKeepingOrder)
{
    QStringList calls;
    std::vector<Listener> ls;
    for (int i = 0; i < 7; ++i)
        ls.push_back({QString::number(i), &calls});
    TSelectAttr s;
    const int expected[] = {2, 2, 6, 6, 6, 6, 14};
    for (int i = 0; i < 7; ++i) {
        s.AddOnSelect(&Listener::OnSelect, &ls[size_t(i)]);
        EXPECT_EQ(s.getCapacity(), expected[i]) << "after registration " << i + 1;
    }
    s.DispatchSelect(nullptr, 0, false);
    EXPECT_EQ(calls, QStringList({"0:0-", "1:0-", "2:0-", "3:0-", "4:0-", "5:0-", "6:0-"}));
}

TEST(TSelectAttr, ChangesDuringADispatch)
{
    QStringList calls;
    Listener a{"a", &calls}, b{"b", &calls}, c{"c", &calls};
    TSelectAttr s;
    s.AddOnSelect("first", &calls, [&](TsubItem *, int, bool) {
        calls << "first";
        s.DeleteOnSelect(&Listener::OnSelect, &b);   // not called any more
        s.AddOnSelect(&Listener::OnSelect, &c);      // waits for the next dispatch
    });
    s.AddOnSelect(&Listener::OnSelect, &a);
    s.AddOnSelect(&Listener::OnSelect, &b);
    s.DispatchSelect(nullptr, 1, false);
    EXPECT_EQ(calls, QStringList({"first", "a:1-"}));
    EXPECT_EQ(s.getCount(), 3);
}

TEST(TSelectAttr, AHandlersExceptionReachesTheSender)
{
    QStringList calls;
    Listener a{"a", &calls};
    TSelectAttr s;
    s.AddOnSelect("thrower", &calls, [](TsubItem *, int, bool) { throw std::runtime_error("boom"); });
    s.AddOnSelect(&Listener::OnSelect, &a);
    EXPECT_THROW(s.DispatchSelect(nullptr, 1, false), std::runtime_error);
    EXPECT_TRUE(calls.isEmpty());
    // The dispatcher is usable afterwards, and removals apply at once again.
    s.DeleteOnSelect("thrower", &calls);
    EXPECT_EQ(s.getCount(), 1);
    s.DispatchSelect(nullptr, 4, false);
    EXPECT_EQ(calls, QStringList({"a:4-"}));
}

TEST(TSelectAttr, NeverCallsADestroyedQObjectOwner)
{
    QStringList calls;
    TSelectAttr s;
    auto *q = new QListener;
    q->calls = &calls;
    s.AddOnSelect(&QListener::OnSelect, q);
    s.DispatchSelect(nullptr, 1, false);
    delete q;
    s.DispatchSelect(nullptr, 2, false);
    EXPECT_EQ(calls, QStringList({"q1"}));
    EXPECT_EQ(s.getCount(), 0);
}

TEST(TSelectAttr, DefaultSelectionIsOneObject)
{
    EXPECT_EQ(&defaultSelection(), &defaultSelection());
}
