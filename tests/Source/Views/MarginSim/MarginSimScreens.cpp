// Pictures of the margin simulation window, for a look by eye (suites named
// *Screens are no tests).
#include "tests/Source/Views/MarginSim/MarginSimSite.h"

#include "Source/Core/Config/TUserConfigMgr.h"
#include "Source/Views/Account/TProductInfoEdit.h"
#include "Source/Views/Account/TRv7MarginSimulationInfoView.h"
#include "Source/Views/Account/TRv7MarginSimulationView.h"
#include "Source/Views/Account/TSymbolHistoryEdit.h"
#include "Source/Views/Account/TTempEdit.h"
#include "Source/Views/Orders/TOpenCloseSelect.h"
#include "Source/Views/Orders/TPriceEntryEdit.h"
#include "Source/Views/Orders/TQuantityEdit.h"
#include "Source/WorkModes/TMarginActionControl.h"
#include "Source/WorkModes/TSimAccountModel.h"
#include "jyxComponent/TColorCombobox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QHBoxLayout>

using marginsimtest::MarginSimTest;

namespace {

// Builds the order list, the whole margin simulation window and the open/close selector with
// sample data and stores a PNG of each. The fixture adds entry colours to the base fixture's feed,
// session and accounts. Lines fills an order list through its own controls from quotes sent over
// the feed, and Save shows, settles and grabs a widget. The window picture needs no trading
// server: the simulated account is filled by hand and announced with FireEvent.
class MarginSimScreens : public MarginSimTest
{
protected:
    // The scheme's entry colours, as a deployment's profile gives them.
    void SetUp() override
    {
        // The base goes first. Set notes each key stored below, and the base TearDown blanks those
        // keys again.
        MarginSimTest::SetUp();
        TUserConfigMgr *config = TUserConfigMgr::GetInstance();
        const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
        for (const auto &[key, value] : {std::pair{"coEntryInactiveBground", "$00FFFFFF"},
                                         {"coEntryActiveBground", "$00E0FFFF"}, {"coSimulationColor", "$0080C0FF"}})
            Set(scheme, key, value);
    }
    // A failed ASSERT leaves Save alone; the calling test carries on after it.
    void Save(QWidget *widget, const QString &name, QSize size)
    {
        widget->resize(size);
        widget->show();
        // Lets pending layout and paint work run, so that the grab shows the finished widget.
        testsupport::Pump(100);
        const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
        ASSERT_TRUE(QDir().mkpath(dir));
        EXPECT_TRUE(widget->grab().save(dir + "/" + name + ".png"));
    }
    void Lines(TRv7MargniSimFrame &f)
    {
        Image("00005", "20|SEHK|24|400|21|HSBC HOLDINGS|1|45.45|2|45.5|");
        Image("HSIZ6", "20|HKFE|24|1|21|HSI DEC26|1|20012|2|20014|");
        Image("CUZ6", "20|SHFE|24|1|");
        Market("00005,HSIZ6,CUZ6");
        // Market does not wait for its list to arrive. SelectSymbol below needs HSIZ6 in the box,
        // so all three entries must be there first.
        testsupport::WaitUntil([&] { return f.ProductLines()[0]->dSymbol->count() == 3; });
        // Side and status are positions in their boxes, while openClose is the selector's own
        // code: 2 is close and 4 is close today. The typed "5" stands for 00005.
        const struct {
            const char *symbol;
            int side;
            double price;
            int quantity, status, openClose;
        } orders[] = {{"5", 0, 45.5, 4000, 0, 0}, {"HSIZ6", 1, 20010, 2, 1, 2}, {"CUZ6", 0, 70000, 1, 0, 4}};
        for (int i = 0; i < 3; ++i) {
            // The list starts with one line, so two additions make the three.
            if (i > 0)
                f.AddOrderBtnClick();
            TTempEdit *line = f.OrderLines()[i];
            line->dSymbol->SetSymbolText(orders[i].symbol);
            line->dSymbolExit();
            line->dBorSBox->setCurrentIndex(orders[i].side);
            line->dPrice->SetValue(orders[i].price);
            line->dQuantity->SetValue(orders[i].quantity);
            line->dStatus->setCurrentIndex(orders[i].status);
            // Code 4 on the CUZ6 line takes hold only if the selector already stands on an
            // exchange offering "Close Today", so this follows the symbol.
            line->dOpenCloseSelect->SetValue(orders[i].openClose);
        }
        f.ProductLines()[0]->SelectSymbol("HSIZ6");
        f.ProductLines()[0]->dSimBidPrice->SetValue(19500);
        f.ProductLines()[0]->dSimAskPrice->SetValue(19502);
        f.AddPriceSimClick();
    }
};

} // namespace

TEST_F(MarginSimScreens, OrderList)
{
    TRv7MargniSimFrame &f = Open();
    Lines(f);
    Save(&f, "marginsim_lines", {730, 400});
}

TEST_F(MarginSimScreens, WindowWithASimulatedAccount)
{
    TSimAccountModel simulated;
    // The instance points at a local object and has to be cleared before the test returns.
    TSimAccountModel::SetInstance(&simulated);
    TMarginActionControl control([](const QString &, const QString &) { return QString(); });
    TMarginActionControl::SetInstance(&control);
    TAccount *acc1 = accounts.GetAccountInfo("ACC1");
    // Figures before the simulation. Tags 607 and 604 get other values on the simulated account
    // below, which gives the picture changed cells.
    for (const auto &[tag, value] : {std::pair{"607", "1200"}, {"186", "5000"}, {"156", "8000"}, {"604", "1500"},
                                     {"606", "1000"}})
        accounts.UpdateField(tag, value, acc1);
    TGlobalSelection::GetInstance()->setValue(10, "ACC1");
    {
        // The inner block destroys the window while both instances are still set and their objects
        // alive.
        TRv7MarginSimulationView prototype;
        std::unique_ptr<TRv7MarginSimulationView> window(static_cast<TRv7MarginSimulationView *>(prototype.Clone()));
        Lines(*window->OrderList());
        window->InfoView()->DoingSimulation();
        TMarginActionControl::TOrderTable none;
        QString text;
        // The text goes unused; the call comes before SimulationId() is read for the account.
        control.formatSimMsg(none, text);
        TAccount *sim = simulated.GetAccountInfo("ACC1");
        accounts.UpdateField("607", "-2300", sim);
        accounts.UpdateField("604", "9800", sim);
        sim->SimUser() = "alice";
        sim->SimReference() = control.SimulationId();
        // Fired after the fields, the login and the run's id are in place, so listeners see the
        // complete account.
        simulated.FireEvent(sim);
        Save(window.get(), "marginsim_window", {1000, 550});
    }
    TMarginActionControl::SetInstance(nullptr);
    TSimAccountModel::SetInstance(nullptr);
}


// The open/close selector in the scheme's two entry colours: the box the
// user is in (here "Close Today" on SHFE) and one he has left.
TEST_F(MarginSimScreens, OpenCloseSelectorInBothColours)
{
    TUserConfigMgr *config = TUserConfigMgr::GetInstance();
    const QString scheme = config->GetStrValue(QStringLiteral("Preference"), QStringLiteral("Color"));
    // With a scheme named, SetUp has already stored both colours in its section. This must precede
    // the selectors, as a box takes its inactive colour when made.
    if (scheme.isEmpty()) {
        Set("Preference", "Color", "ENTRYCOLOURS");
        for (const auto &[key, value] :
             {std::pair{"coEntryInactiveBground", "$00FFFFFF"}, {"coEntryActiveBground", "$00E0FFFF"}})
            Set("ENTRYCOLOURS", key, value);
    }
    QWidget panel;
    auto *row = new QHBoxLayout(&panel);
    // The parent matters: without one SetExchange leaves the items as they are.
    auto *left = new TOpenCloseSelect(&panel);
    auto *entered = new TOpenCloseSelect(&panel);
    row->addWidget(left);
    row->addWidget(entered);
    // The focus is played below; showing the panel must not move it.
    left->setFocusPolicy(Qt::NoFocus);
    entered->setFocusPolicy(Qt::NoFocus);
    left->SetExchange("HKFE");
    left->SetValue(2);
    entered->SetExchange("SHFE");
    entered->SetValue(4);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    // Sent straight to the box, so the picture does not depend on the desktop activating a window.
    QCoreApplication::sendEvent(entered, &in);
    EXPECT_NE(entered->Color(), left->Color());
    Save(&panel, "openclose_selector", {260, 40});
}
