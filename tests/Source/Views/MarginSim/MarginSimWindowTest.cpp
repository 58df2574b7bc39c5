// The margin simulation window: its place in the menus, the two halves and
// their wiring, following the selected account, and its layout data.
#include "tests/Source/Views/MarginSim/MarginSimSite.h"

#include "Source/Views/Account/TRv7MarginSimulationInfoView.h"
#include "Source/Views/Account/TRv7MarginSimulationView.h"
#include "Source/Views/Account/TTempEdit.h"
#include "Source/Views/Account/TSymbolHistoryEdit.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "jyxComponent/TColorCombobox.h"
#include "Source/Views/Rv7ViewRegistration.h"
#include "Source/Views/TRv7FunctionBase.h"
#include "Source/Views/TRv7MainControl.h"
#include "platform/CommaText.h"

#include <QPushButton>
#include <QSplitter>

using marginsimtest::MarginSimTest;

namespace {

// Checks the margin simulation window as a whole: its menu data, its registration, how the result
// view and the order list work together, and its saved layout. The fixture adds a window cloned
// from a prototype to the base fixture's feed and accounts. OpenWindow selects the account first,
// since both halves take it from the global selection. Simulation runs are answered by a handler
// that returns true, so the result view's DoingSim state can be followed without a trading server.
class MarginSimWindow : public MarginSimTest
{
protected:
    void TearDown() override
    {
        // The window goes while the session, the accounts and the feed it uses are still there;
        // the base takes those down.
        window.reset();
        MarginSimTest::TearDown();
    }
    // The reference holds until the next OpenWindow or TearDown.
    TRv7MarginSimulationView &OpenWindow(const QString &account = "ACC1")
    {
        TGlobalSelection::GetInstance()->setValue(10, account);
        window.reset(static_cast<TRv7MarginSimulationView *>(windowPrototype.Clone()));
        return *window;
    }
    static QString Pair(const QByteArray &layout, const QString &name)
    {
        for (const QString &pair : platform::FromCommaText(QString::fromUtf8(layout)))
            if (pair.startsWith(name + "="))
                return pair.mid(name.size() + 1);
        return "<none>";
    }

    // Declared before window, so it is destroyed after the clone.
    TRv7MarginSimulationView windowPrototype;
    std::unique_ptr<TRv7MarginSimulationView> window;
};

} // namespace

TEST_F(MarginSimWindow, Identity)
{
    EXPECT_EQ(windowPrototype.GetFrameName(), "Margin Simulation");
    EXPECT_EQ(windowPrototype.GetDefaultSize(), QRect(0, 0, 1000, 550));
    EXPECT_EQ(windowPrototype.GetRequireEntitlement(), "MarginSim");
    EXPECT_FALSE(windowPrototype.GetIsSingleInstance());
    // Asked before and after Entitle, which shows that the right alone makes the difference.
    EXPECT_FALSE(windowPrototype.GetIsVisible()) << "no entitlement";
    Entitle("MarginSim");
    EXPECT_TRUE(windowPrototype.GetIsVisible());

    const auto newStyle = TRv7MarginSimulationView::MenuPlaceOf(true);
    EXPECT_EQ(newStyle.Category, 13);
    EXPECT_EQ(newStyle.Index, 0);
    EXPECT_EQ(newStyle.Caption, "Margin Simulator");
    const auto oldStyle = TRv7MarginSimulationView::MenuPlaceOf(false);
    EXPECT_EQ(oldStyle.Category, 7);
    EXPECT_EQ(oldStyle.Index, 10);
    EXPECT_EQ(oldStyle.Caption, "Margin Simulation");
    // The two styles are checked above by argument; here the prototype must agree with whichever
    // one the configuration selects.
    const auto shown = TRv7MarginSimulationView::MenuPlaceOf(TRv7MarginSimulationView::NewCategoryStyle());
    EXPECT_EQ(windowPrototype.GetFrameCategory(), shown.Category);
    EXPECT_EQ(windowPrototype.GetMenuCaption(), shown.Caption);

    // The order list is no menu view of its own.
    EXPECT_EQ(prototype.GetFrameName(), "Margin Sim");
    EXPECT_FALSE(prototype.GetIsVisible());
    EXPECT_EQ(prototype.GetDefaultSize(), QRect(0, 0, 730, 400));
    EXPECT_TRUE(prototype.GetLayoutData().isEmpty());
}

TEST_F(MarginSimWindow, RegisteredWithTheViews)
{
    // Made before the lookups, which go by frame name.
    TRv7ViewRegistrations registrations;
    TRv7FunctionBase *function = TRv7MainControl::GetInstance()->GetFunctionByFrameName("Margin Simulation");
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->GetFunctionCategory(), windowPrototype.GetFrameCategory());
    // The order list's own frame name must not be found, as it is reached through the window
    // alone.
    EXPECT_EQ(TRv7MainControl::GetInstance()->GetFunctionByFrameName("Margin Sim"), nullptr);
}

TEST_F(MarginSimWindow, TheHalvesAndTheirWiring)
{
    TRv7MarginSimulationView &w = OpenWindow();
    ASSERT_NE(w.InfoView(), nullptr);
    ASSERT_NE(w.OrderList(), nullptr);
    EXPECT_EQ(w.InfoView()->parentWidget(), w.AccountInfoPanel());
    EXPECT_TRUE(w.OrderList()->AccountPanel()->isHidden()) << "the window drives the account";
    EXPECT_TRUE(w.InfoView()->CloseButton()->isHidden());
    EXPECT_TRUE(w.InfoView()->findChild<QPushButton *>("btnRefresh")->isHidden());
    EXPECT_TRUE(w.OrderList()->SubmitButton()->isHidden());
    // Neither half was given the account directly: both show the one selected in OpenWindow.
    EXPECT_EQ(w.InfoView()->getAccount(), "ACC1");
    EXPECT_EQ(w.OrderList()->Account(), "ACC1");
    EXPECT_EQ(w.OrderList()->OrderLines().size(), 1);
    EXPECT_EQ(w.OrderList()->ProductLines().size(), 1);

    // "Simulate" marks the result view as simulating; "Clear" ends it.
    w.OrderList()->OnSimulate.Set(static_cast<const void *>(this),
                                  [](void *, const TRv7MargniSimFrame::TOrderTable &) { return true; });
    // The symbol's item must have answered before the line takes the symbol. The typed "5" then
    // stands for 00005.
    Image("00005", "20|SEHK|24|400|");
    TTempEdit *line = w.OrderList()->OrderLines()[0];
    line->dSymbol->SetSymbolText("5");
    line->dSymbolExit();
    line->dBorSBox->setCurrentIndex(0);
    line->dQuantity->setText("400");
    // The handler set above accepts the run, which is what puts the result view into its
    // simulating state.
    w.OrderList()->DoSimulate();
    EXPECT_EQ(w.InfoView()->DoingSim(), 1);
    w.OrderList()->bClearClick();
    EXPECT_EQ(w.InfoView()->DoingSim(), 0);

    // Another account selected elsewhere moves both halves and ends the
    // simulation.
    w.OrderList()->DoSimulate();
    w.OrderList()->DoSimulate();
    ASSERT_EQ(w.InfoView()->DoingSim(), 0) << "the cleared line sends nothing";
    // The same line is filled again: Clear emptied it but left the object in place, so the pointer
    // from above still holds.
    line->dSymbol->SetSymbolText("5");
    line->dSymbolExit();
    line->dBorSBox->setCurrentIndex(0);
    line->dQuantity->setText("400");
    w.OrderList()->DoSimulate();
    ASSERT_EQ(w.InfoView()->DoingSim(), 1);
    // No method of the window is called here; the change of selection alone has to reach both
    // halves.
    TGlobalSelection::GetInstance()->setValue(10, "ACC2");
    EXPECT_EQ(w.InfoView()->getAccount(), "ACC2");
    EXPECT_EQ(w.OrderList()->Account(), "ACC2");
    EXPECT_EQ(w.InfoView()->DoingSim(), 0);
}

TEST_F(MarginSimWindow, LayoutData)
{
    TRv7MarginSimulationView &w = OpenWindow();
    const QByteArray saved = w.GetLayoutData();
    EXPECT_NE(Pair(saved, "AccountInfo"), "<none>");
    // The splitter position is stored as the width of the account panel.
    EXPECT_EQ(Pair(saved, "Splitter"), QString::number(w.AccountInfoPanel()->width()));
    // The result view's layout is comma text nested inside the window's. The outer Pair unpacks
    // one entry, and its value is then read as a list of its own.
    EXPECT_EQ(Pair(Pair(saved, "AccountInfo").toUtf8(), "DColList"),
              Pair(w.InfoView()->GetLayoutData(), "DColList"));

    const int designed = w.AccountInfoPanel()->width();
    // Text that is no number must leave the width alone, which is why the designed width is noted
    // beforehand.
    w.SetLayoutData("Splitter=abc");
    EXPECT_EQ(w.AccountInfoPanel()->width(), designed) << "not an integer: the designed width";
    w.SetLayoutData("Splitter=200");
    EXPECT_EQ(w.AccountInfoPanel()->width(), 200);
    EXPECT_EQ(Pair(w.GetLayoutData(), "Splitter"), "200");

    // The result view's own layout goes back to it.
    const QByteArray info = w.InfoView()->GetLayoutData();
    // A second clone takes the first one's layout. It starts at the designed width, so 200 can
    // only have come from the layout.
    std::unique_ptr<TRv7MarginSimulationView> other(static_cast<TRv7MarginSimulationView *>(windowPrototype.Clone()));
    other->SetLayoutData(w.GetLayoutData());
    EXPECT_EQ(other->InfoView()->GetLayoutData(), info);
    EXPECT_EQ(other->AccountInfoPanel()->width(), 200);
}
