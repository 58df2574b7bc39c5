// Pictures of the filter bar for a look by eye: the bar with its field
// filter, the bar showing a multi filter, the "Multi Filter" and "Search For
// What" dialogs and the "STAT" totals window.
#include "tests/Source/Views/Orders/FilterBarSite.h"

#include "Source/Core/Prices/TCurrencyProcessor.h"
#include "Source/Views/Orders/TMultiFilterFrm.h"
#include "Source/Views/Orders/TQuickSearch.h"
#include "Source/Views/Orders/TTFilledShare.h"
#include "tests/support/ProgramLanguage.h"
#include "tests/support/EventLoop.h"

#include <QDir>

namespace orderbooktest {
namespace {

// The empty subclass gives the picture test a suite name of its own, so it can be picked or left
// out by test filter while it shares the set-up and helpers of FilterBarTest.
class FilterBarScreens : public FilterBarTest
{
};

TEST_F(FilterBarScreens, FilterBarScreens)
{
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    // The processor has to be in place for the whole life of the view, so the end of the test
    // clears the views first and only then sets the instance back to null.
    TCurrencyProcessor::SetInstance(std::make_unique<TCurrencyProcessor>());
    Four();
    // Every order becomes a full fill: 1000 filled of a quantity of 1000 at 10.5, or 10500 each.
    // This also overwrites the status 4 that Four gave O4. It is done before Book, which displays
    // the list as it then stands.
    for (TtolvOrder *order : std::as_const(list)) {
        order->Status = 3;
        order->FillQty = 1000;
        order->FillPrice = 10.5;
    }
    list[1]->Side = 1;
    TOrderBookFlyTreeView &view = Book();
    view.resize(900, 220);
    view.show();
    Field(view, "RSymbol");
    Find<QLineEdit>(view, "FilterFieldValue")->setText("5");
    view.GoFilterBtnClick();
    testsupport::Pump(30);
    EXPECT_TRUE(view.grab().save(dir + "/orderbook_filterbar.png"));

    view.handleAutoFilterOrder({"RSymbol=00005", "RAccount=A1"}, 3);
    testsupport::Pump(30);
    EXPECT_TRUE(view.grab().save(dir + "/orderbook_filterbar_multi.png"));

    // The responder acts on the dialog in place of a user, ending with OK. The earlier responder
    // is kept and put back after the click, since this one refers to locals of the test.
    const auto oldForm = TMultiFilterFrm::SetResponder([&](TMultiFilterFrm &form) {
        form.show();
        testsupport::Pump(30);
        if (testsupport::ScreensLanguageId() == 1) {
            EXPECT_EQ(form.windowTitle(), "Multi Filter");
        }
        EXPECT_TRUE(form.grab().save(dir + "/orderbook_multifilter.png"));
        form.bOKClick();
    });
    view.MoreBtnClick();
    TMultiFilterFrm::SetResponder(oldForm);

    const auto oldSearch = TQuickSearch::SetResponder([&](TQuickSearch &search) {
        search.Edit()->setText("00005");
        search.show();
        testsupport::Pump(30);
        if (testsupport::ScreensLanguageId() == 1) {
            EXPECT_EQ(search.windowTitle(), "Search For What");
        }
        EXPECT_TRUE(search.grab().save(dir + "/orderbook_quicksearch.png"));
    });
    view.quicksearch();
    TQuickSearch::SetResponder(oldSearch);

    view.ClearMultiFilters();
    view.btnSTATClick();
    testsupport::Pump(30);
    // FilledShare is checked with ASSERT because the next line goes through the pointer.
    ASSERT_TRUE(view.FilledShare());
    EXPECT_TRUE(view.FilledShare()->grab().save(dir + "/orderbook_stat.png"));
    views.clear();
    TCurrencyProcessor::SetInstance(nullptr);
}

} // namespace
} // namespace orderbooktest
