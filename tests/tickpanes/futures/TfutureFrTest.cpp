// The futures chain pane and its host form against a real subscription
// manager fed over loopback, drawn offscreen.
#include "tests/support/PriceFeed.h"

#include "tickpanes/MultiPriceFrame.h"
#include "tickpanes/QuoteAttrFormat.h"
#include "tickpanes/TPropertySetting.h"
#include "tickpanes/TStringAlignGrid.h"
#include "tickpanes/Tfuture.h"
#include "tickpanes/TfutureFr.h"
#include "tickpanes/TmultiPriceGrid.h"
#include "tickpanes/TmultiPriceModel.h"
#include "tickpanes/TorderDepthFr.h"
#include "tickpanes/TpriceDepthFr.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QVBoxLayout>

using testsupport::Pump;
using testsupport::WaitUntil;

namespace {

// Gives the month key for a contract's year digit, so that the expectations need no fixed year.
// The default digit is the one the option codes in these tests end with: when 6 stands for 2026,
// Month(3) is "2026-03".
QString Month(int month, const char *digit = "6")
{
    return FutureMonthKey(YearOfDigit(QString::fromLatin1(digit)), "-", month);
}

// Puts a pane into an offscreen host and records what four of its events deliver. A test drives
// the pane through its setters or controls, answers the group requests that follow with Group(),
// and then compares rows, combos and recorded events. Requests go out one after another, an
// exchange's list before its underlyer's, so the answers must follow the same order.
class Futures : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        PriceFeed::SetUp();
        ASSERT_TRUE(dir.isValid());
        saved = QDir::currentPath();
        // The current directory becomes an empty temporary one, so that files found by a relative
        // name, such as the colour profile, are the test's own.
        QDir::setCurrent(dir.path());
        host = std::make_unique<QWidget>();
        host->resize(900, 300);
        // The host owns the pane, so resetting the host deletes it. A test that does so sets this
        // pointer to null as well.
        pane = new TfutureFr(host.get());
        pane->resize(900, 300);
        pane->OnSymbolReady.Set(static_cast<const void *>(this), [this](const QStringList &l) { symbolReady.append(l); });
        pane->OnUnderlyerReady.Set(static_cast<const void *>(this),
                                   [this](const QStringList &l) { underlyerReady.append(l); });
        pane->OnOptionSymReady.Set(static_cast<const void *>(this),
                                   [this](const QStringList &l) { optionReady.append(l); });
        // Only the month keys are kept, in the order the map hands them out, which is the order
        // the tests compare.
        pane->OnMonthCodeReady.Set(static_cast<const void *>(this), [this](const TFutureMonthMap &m) {
            QStringList keys;
            for (const TFutureMonth &month : m)
                keys << month.key;
            monthsReady.append(keys);
        });
        host->show();
    }
    void TearDown() override
    {
        // The dock sites are static and may point to widgets local to a test, so they must not
        // carry over to the next one.
        TfutureFr::priceDepthDockSite = nullptr;
        TfutureFr::orderDepthDockSite = nullptr;
        // The pane goes before the base class takes down the feed it listens to. After a test that
        // has already reset the host this does nothing.
        host.reset();
        // Left before the temporary directory is removed, which happens when the fixture's members
        // are destroyed.
        QDir::setCurrent(saved);
        PriceFeed::TearDown();
    }

    // Waits for the group request of a list and answers it with the members.
    void Group(const QString &name, const QStringList &members)
    {
        // A failed assertion here leaves only this helper, not the test that called it, so later
        // checks of that test may fail as well.
        ASSERT_GE(server.WaitForLine(("open|" + name + "_GROUP|" + name + "|mode|image|").toUtf8()), 0)
            << server.Transcript().toStdString();
        QByteArray line = "image|" + name.toUtf8() + "_GROUP|";
        // Members go into consecutive fields from 1400: HKFE with MHI and HSI is sent as
        // "image|HKFE_GROUP|1400|MHI|1401|HSI|".
        for (int i = 0; i < members.size(); ++i)
            line += QByteArray::number(1400 + i) + '|' + members.at(i).toUtf8() + '|';
        server.Send(line);
        ASSERT_TRUE(WaitUntil([&] {
            // The list is looked up again on each try and may still be missing; State 1 is taken
            // as the sign that its members are in.
            TsubList *list = mgr->FindList(name);
            return list && list->State == 1;
        })) << name.toStdString();
        // Lets work queued by the list's arrival run before the caller looks at the pane.
        Pump(0);
    }
    // The exchange HKFE with its underlyers, HSI chosen and its futures list in.
    void Hkfe()
    {
        // The exchange's members have to arrive first: only then does the pane choose an underlyer
        // and ask for its list. HSI is taken although MHI is sent first, because HKFE's underlyers
        // are sorted.
        pane->setExch("HKFE");
        Group("HKFE", {"MHI", "HSI"});
        Group("HSI", {"HSIM6", "HSIH6/M6", "HSIH6"});
    }
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < pane->priceList()->getCount(); ++i)
            rows << pane->priceList()->getSymbol(i);
        return rows;
    }
    QStringList Combo(QComboBox *box) const
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    void SelectRow(int row)
    {
        TmultiPriceFr *list = pane->priceList();
        // The row is chosen through the grid's current index, as a user would move it, and the
        // check makes sure the pane's list sees the same symbol.
        list->grid()->setCurrentIndex(list->model()->index(row, 0));
        ASSERT_EQ(list->GetSelectedSymbol(), list->getSymbol(row));
    }

    QTemporaryDir dir;
    QString saved;
    std::unique_ptr<QWidget> host;
    TfutureFr *pane = nullptr;
    // One entry is added for each event, so the size tells how often it fired and last() gives the
    // newest list.
    QList<QStringList> symbolReady, underlyerReady, optionReady, monthsReady;
};

TEST_F(Futures, FuturesRowsHoldSpreadsWhileTheEventListsOnlyFutures)
{
    int asked = 0;
    // Stands for the host's table of decimals: spread id "7" has 3, and -1 means that none is
    // known. It is set before the lists arrive, since their arrival starts the lookup.
    pane->OnGetPrecisionBySpread = [&](const QString &id) {
        ++asked;
        return id == "7" ? 3 : -1;
    };
    Hkfe();
    // HKFE's underlyers are shown in order; the first one is taken.
    EXPECT_EQ(Combo(pane->underlyerCombo()), QStringList({"HSI", "MHI"}));
    EXPECT_EQ(pane->symbol(), "HSI");
    ASSERT_EQ(underlyerReady.size(), 1);
    // The event passes the underlyers in the order received, while the combo shows them sorted.
    EXPECT_EQ(underlyerReady.first(), QStringList({"MHI", "HSI"}));
    EXPECT_EQ(pane->underlyer(), "HSI");
    EXPECT_EQ(pane->TypeIndex(), 0);
    EXPECT_TRUE(pane->FutureStatus());

    // Sorted by maturity with the spread at the end, although HSIM6 was received first.
    EXPECT_EQ(Rows(), QStringList({"HSIH6", "HSIM6", "HSIH6/M6"}));
    ASSERT_EQ(symbolReady.size(), 1);
    EXPECT_EQ(symbolReady.first(), QStringList({"HSIH6", "HSIM6"}));
    EXPECT_EQ(pane->spreadList(), QStringList({"HSIH6/M6"}));
    EXPECT_EQ(pane->priceList()->getColList(), pane->futureLayout());
    EXPECT_TRUE(pane->monthCombo()->isHidden());

    // The first contract's spread table gives the decimals once its static image is in.
    ASSERT_GE(server.WaitForLine("open|HSIH6_STATICIMAGE|HSIH6|mode|image|"), 0);
    EXPECT_EQ(pane->priceList()->PricePrecision, -1);
    server.Send("image|HSIH6_STATICIMAGE|73|7|");
    ASSERT_TRUE(WaitUntil([&] { return pane->spreadPrecision() == 3; }));
    EXPECT_EQ(pane->priceList()->PricePrecision, 3);
    EXPECT_EQ(asked, 1);
    // Only the first image counts.
    server.Send("image|HSIH6_STATICIMAGE|73|8|");
    // Leaves time for a wrong second lookup to happen; with id 8 it would raise the count to 2.
    Pump(100);
    EXPECT_EQ(asked, 1);
}

TEST_F(Futures, PrecisionFallsBackToTheIniPrecision)
{
    // With -1 from the callback, the list takes these 2 decimals, while spreadPrecision() keeps
    // reporting -1.
    pane->IniPrecision = 2;
    pane->OnGetPrecisionBySpread = [](const QString &) { return -1; };
    Hkfe();
    ASSERT_GE(server.WaitForLine("open|HSIH6_STATICIMAGE|HSIH6|mode|image|"), 0);
    server.Send("image|HSIH6_STATICIMAGE|73|9|");
    ASSERT_TRUE(WaitUntil([&] { return pane->priceList()->PricePrecision == 2; }));
    EXPECT_EQ(pane->spreadPrecision(), -1);
}

TEST_F(Futures, OptionsByMonthAndSide)
{
    Hkfe();
    // Options live in a list of their own, named by the underlyer with "*" added, so this click
    // leads to a new group request.
    pane->kindClicked(TfutureFr::kOptions);
    EXPECT_EQ(pane->underlyer(), "HSI*");
    EXPECT_EQ(pane->priceList()->getColList(), pane->optionLayout());
    EXPECT_FALSE(pane->monthCombo()->isHidden());
    EXPECT_FALSE(pane->sideCombo()->isHidden());
    EXPECT_TRUE(Rows().isEmpty()); // cleared until the option list is in
    // C6 and O6 are the March call and put, D6 the April call. The spread and HSIBAD get no row
    // and no month.
    Group("HSI*", {"HSI21000D6", "HSI20000C6", "HSI20000O6", "HSI21000C6", "HSI20000C6/D6", "HSIBAD"});

    // Months in the order of the sorted list (by year, then month letter).
    EXPECT_EQ(Combo(pane->monthCombo()), QStringList({Month(3), Month(4)}));
    ASSERT_EQ(monthsReady.size(), 1);
    EXPECT_EQ(monthsReady.first(), QStringList({Month(3), Month(4)}));
    // Side "Call" and the first month.
    EXPECT_EQ(pane->sideCombo()->currentText(), "Call");
    EXPECT_EQ(pane->monthCombo()->currentText(), Month(3));
    EXPECT_EQ(Rows(), QStringList({"HSI20000C6", "HSI21000C6"}));
    EXPECT_EQ(optionReady.last(), QStringList({"HSI20000C6", "HSI21000C6"}));

    pane->monthCombo()->setCurrentIndex(1);
    // Called after the index has been set, so that it finds the new choice in the combo.
    pane->monthChosen();
    EXPECT_EQ(Rows(), QStringList({"HSI21000D6"}));
    // Back to March before the side changes, since April has no put and would leave the rows
    // empty.
    pane->monthCombo()->setCurrentIndex(0);
    pane->monthChosen();
    pane->sideCombo()->setCurrentIndex(1);
    pane->sideChosen();
    EXPECT_EQ(pane->sideCombo()->currentText(), "Put");
    EXPECT_EQ(Rows(), QStringList({"HSI20000O6"}));
    pane->sideCombo()->setCurrentIndex(2);
    pane->sideChosen();
    EXPECT_EQ(pane->sideCombo()->currentText(), "ALL");
    // "ALL" lifts only the restriction to one side: the month stays March, and calls and puts are
    // mixed in the order of the sorted list.
    EXPECT_EQ(Rows(), QStringList({"HSI20000C6", "HSI20000O6", "HSI21000C6"}));
    EXPECT_EQ(optionReady.last(), Rows());

    // Back to futures: the futures layout and the futures list again.
    pane->kindClicked(TfutureFr::kFutures);
    EXPECT_EQ(pane->underlyer(), "HSI");
    EXPECT_EQ(pane->priceList()->getColList(), pane->futureLayout());
    EXPECT_TRUE(pane->monthCombo()->isHidden());
    EXPECT_EQ(Rows(), QStringList({"HSIH6", "HSIM6", "HSIH6/M6"}));
}

TEST_F(Futures, ARememberedMonthIsChosenWhenTheOptionsArrive)
{
    Hkfe();
    // The option list of MHI is not in yet, so the month cannot be chosen and is kept in
    // rememberedMonth() until the list arrives. Side 1 is "Put". The "*" belongs to the underlyer
    // only; symbol() gives plain MHI.
    pane->setFormData("Exch=HKFE\r\nUnderlyer=MHI*\r\nType=1\r\nMonthCode=" + Month(3) + "\r\nSide=1");
    EXPECT_EQ(pane->rememberedMonth(), Month(3));
    EXPECT_EQ(pane->TypeIndex(), 1);
    EXPECT_EQ(pane->symbol(), "MHI");
    Group("MHI*", {"MHI100D6", "MHI100C6", "MHI100O6"});
    EXPECT_EQ(pane->monthCombo()->currentText(), Month(3));
    EXPECT_EQ(pane->sideCombo()->currentText(), "Put");
    EXPECT_EQ(Rows(), QStringList({"MHI100O6"}));
    // The remembered month is used once and then dropped, so a later list does not bring it back.
    EXPECT_TRUE(pane->rememberedMonth().isEmpty());

    // A click on a kind forgets a remembered month.
    pane->setFormData("Underlyer=MHI\r\nType=1\r\nMonthCode=" + Month(4));
    EXPECT_EQ(pane->rememberedMonth(), Month(4));
    pane->kindClicked(TfutureFr::kOptions);
    EXPECT_TRUE(pane->rememberedMonth().isEmpty());
}

TEST_F(Futures, SpreadKinds)
{
    pane->setIsShownOptionSpread(true);
    EXPECT_FALSE(pane->kindButton(TfutureFr::kOptionSpreads)->isHidden());
    // The box has to be wide enough for the additional kind button.
    EXPECT_GE(pane->kindBox()->width(), 340);
    Hkfe();
    // Spreads are taken from the futures list already received, so the rows change without another
    // request.
    pane->setSpreadStatus(true);
    EXPECT_TRUE(pane->SpreadStatus());
    EXPECT_EQ(Rows(), QStringList({"HSIH6/M6"}));
    EXPECT_EQ(symbolReady.last(), QStringList({"HSIH6/M6"}));
    EXPECT_EQ(pane->priceList()->getColList(), pane->futureLayout());

    // Option spreads come from the "*" list instead, use the option layout and have no month
    // choice.
    pane->setTypeIndex(TfutureFr::kOptionSpreads);
    EXPECT_EQ(pane->underlyer(), "HSI*");
    EXPECT_EQ(pane->priceList()->getColList(), pane->optionLayout());
    EXPECT_TRUE(pane->monthCombo()->isHidden());
    // Only the two codes with the separator stay; the plain call is left out of the rows and of
    // the event.
    Group("HSI*", {"HSI20000C6", "HSI20000C6/D6", "HSI20000O6/P6"});
    EXPECT_EQ(Rows(), QStringList({"HSI20000C6/D6", "HSI20000O6/P6"}));
    EXPECT_EQ(symbolReady.last(), Rows());
    EXPECT_EQ(pane->optionSpreadList(), Rows());
}

TEST_F(Futures, SortListsPerExchange)
{
    // This year's and next year's contracts, whatever the year.
    const QString now = QString::number(QDate::currentDate().year() % 10);
    const QString next = QString::number((QDate::currentDate().year() + 1) % 10);
    // The next-year contract has the earliest month letter, so maturity order and text order give
    // different rows.
    const QString a = "HSIA" + next, h = "HSIH" + now, z = "HSIZ" + now, spread = h + "/Z" + now;
    // An exchange found in both lists is left unsorted, one found only in the second is sorted by
    // text, and one found in neither by maturity.
    struct Case {
        const char *exch;
        QStringList noSort, byStr;
        QStringList rows;
    } cases[] = {
        {"X1", {"X1"}, {"X1"}, {a, spread, z, h}}, // in both: unsorted
        {"X2", {}, {"X2"}, {a, h, z, spread}},
        {"X3", {}, {}, {h, z, a, spread}},
    };
    for (const Case &c : cases) {
        pane->NoSortExchList = c.noSort;
        pane->SortByStrExchList = c.byStr;
        pane->setExch(c.exch);
        // Each case has its own exchange and underlyer, so Group() waits for a request made in
        // this pass and cannot be satisfied by an earlier one.
        const QString underlyer = QStringLiteral("U") + c.exch;
        Group(c.exch, {underlyer});
        Group(underlyer, {a, spread, z, h});
        EXPECT_EQ(Rows(), c.rows) << c.exch;
    }
}

TEST_F(Futures, AStaleExchangeListIsIgnored)
{
    pane->setExch("HKFE");
    // The first request must be on its way before the exchange changes; only then is the answer
    // below a late one.
    ASSERT_GE(server.WaitForLine("open|HKFE_GROUP|HKFE|mode|image|"), 0);
    pane->setExch("SGX");
    server.Send("image|HKFE_GROUP|1400|HSI|");
    Pump(200);
    EXPECT_EQ(pane->underlyerCombo()->count(), 0);
    EXPECT_TRUE(underlyerReady.isEmpty());
    // Changing the exchange has taken the pane off the old list, so the late answer has no one to
    // call.
    EXPECT_EQ(mgr->FindList("HKFE")->CallbackCount(), 0);
    Group("SGX", {"NK", "TW"});
    EXPECT_EQ(Combo(pane->underlyerCombo()), QStringList({"NK", "TW"})); // only HKFE's are sorted
    EXPECT_EQ(pane->exch(), "SGX");
    // One event in total, from SGX; the late HKFE answer added none.
    ASSERT_EQ(underlyerReady.size(), 1);
}

TEST_F(Futures, ExchangeListModeLaysTheStripOut)
{
    // The first entry becomes the current exchange, without a separate setExch().
    pane->SetExchangeList({"HKFE", "SGX"});
    EXPECT_EQ(pane->exch(), "HKFE");
    EXPECT_FALSE(pane->exchCombo()->isHidden());
    EXPECT_EQ(pane->exchCombo()->x(), 0);
    // The strip runs from left to right, exchange combo, kind box, underlyer combo, with a gap of
    // 2 pixels between neighbours.
    EXPECT_EQ(pane->kindBox()->x(), pane->exchCombo()->width() + 2);
    EXPECT_EQ(pane->underlyerCombo()->x(), pane->kindBox()->x() + pane->kindBox()->width() + 2);
    // An exchange missing from the list falls back to its first entry.
    pane->setExch("CME");
    EXPECT_EQ(pane->exch(), "HKFE");
    pane->setTogglePanelVisible(false);
    EXPECT_TRUE(pane->exchCombo()->isHidden());
    EXPECT_TRUE(pane->underlyerCombo()->isHidden());
    EXPECT_TRUE(pane->kindBox()->isHidden());
    pane->setTogglePanelVisible(true);
    // Without the exchange choice the underlyer combo moves to the left edge, so its position must
    // not be worked out from hidden controls.
    pane->SetUI(false);
    EXPECT_TRUE(pane->exchCombo()->isHidden());
    EXPECT_EQ(pane->underlyerCombo()->x(), 0);
}

TEST_F(Futures, LayoutDataBeforeTheListsArrive)
{
    // Nothing has been received yet, so exchange, underlyer and kind must be kept and applied as
    // the lists come in. Type 2 stands for the futures spreads.
    pane->setFormData("Exch=HKFE\r\nUnderlyer=MHI\r\nType=2");
    EXPECT_EQ(pane->exch(), "HKFE");
    EXPECT_EQ(pane->underlyer(), "MHI");
    EXPECT_TRUE(pane->SpreadStatus());
    Group("HKFE", {"HSI", "MHI"});
    EXPECT_EQ(pane->symbol(), "MHI"); // the restored underlyer, not the first one
    Group("MHI", {"MHIH6", "MHIH6/M6"});
    EXPECT_EQ(Rows(), QStringList({"MHIH6/M6"}));
    EXPECT_TRUE(mgr->FindList("HSI") == nullptr); // never asked for
}

TEST_F(Futures, SymbolAppliesAtOnceWhileTheComboIsHidden)
{
    Hkfe();
    // While the combo is visible this only changes its text; the rows and underlyer() stay with
    // HSI.
    pane->setSymbol("MHI");
    EXPECT_EQ(pane->symbol(), "MHI");
    EXPECT_EQ(pane->underlyer(), "HSI"); // the user applies a visible choice
    pane->setTogglePanelVisible(false);
    // HSI is still the underlyer in use, so this brings the combo back in line with it, and the
    // next call is a real change.
    pane->setSymbol("HSI");
    EXPECT_EQ(pane->underlyer(), "HSI");
    pane->setSymbol("MHI");
    EXPECT_EQ(pane->underlyer(), "MHI");
    // The kind changes even though the strip is hidden: the underlyer gets its "*", while the
    // month combo waits until the strip is shown again.
    pane->setOptionStatus(true);
    EXPECT_EQ(pane->underlyer(), "MHI*");
    EXPECT_TRUE(pane->monthCombo()->isHidden()); // the strip is hidden
    pane->setTogglePanelVisible(true);
    EXPECT_FALSE(pane->monthCombo()->isHidden());
    pane->setOptionSelection(false);
    EXPECT_TRUE(pane->monthCombo()->isHidden());
    EXPECT_TRUE(pane->sideCombo()->isHidden());
}

TEST_F(Futures, EnterMapsAStockToItsUnderlyer)
{
    // Each entry is an underlyer followed by the stocks that lead to it. Codes may be typed
    // without leading zeros: 700 finds 00700 and so MHI, 5 finds 00005 and so HSI.
    pane->setOptionsMapString({"HSI=00005,HSBC", "MHI=00700"});
    Hkfe();
    pane->underlyerCombo()->setEditText("700");
    pane->underlyerEntered();
    EXPECT_EQ(pane->symbol(), "MHI");
    EXPECT_EQ(pane->underlyer(), "MHI");
    pane->underlyerCombo()->setEditText("5");
    pane->underlyerEntered();
    EXPECT_EQ(pane->underlyer(), "HSI");
    // An unlisted text is requested by nobody.
    pane->underlyerCombo()->setEditText("NOPE");
    pane->underlyerEntered();
    EXPECT_EQ(pane->underlyer(), "HSI");
}

TEST_F(Futures, FormDataRoundTrip)
{
    Hkfe();
    pane->kindClicked(TfutureFr::kOptions);
    // A call and a put for March and for April, so both the month and the side are needed to end
    // up with a single row.
    Group("HSI*", {"HSI21000D6", "HSI20000C6", "HSI20000O6", "HSI20000P6"});
    pane->sideCombo()->setCurrentIndex(1);
    pane->sideChosen();
    ASSERT_EQ(pane->monthCombo()->currentText(), Month(3));
    ASSERT_EQ(Rows(), QStringList({"HSI20000O6"}));
    const QString data = pane->formData();
    const QStringList lines = data.split("\r\n");
    ASSERT_EQ(lines.size(), 6) << data.toStdString();
    // The first line is left out here; it holds the same choice as entries separated by commas.
    // The named lines after it carry the "*" of the options and the side as its index in the
    // combo.
    EXPECT_EQ(lines.mid(1), QStringList({"Exch=HKFE", "Underlyer=HSI*", "Type=1", "MonthCode=" + Month(3), "Side=1"}));

    // The lists are in: a second pane restores everything at once.
    TfutureFr other(host.get());
    // The manager already holds both lists, so no group is answered and the result can be checked
    // right after the call.
    other.setFormData(data);
    EXPECT_EQ(other.exch(), "HKFE");
    EXPECT_EQ(other.underlyer(), "HSI*");
    EXPECT_EQ(other.TypeIndex(), 1);
    EXPECT_EQ(other.monthCombo()->currentText(), Month(3));
    EXPECT_EQ(other.sideCombo()->currentIndex(), 1);
    EXPECT_EQ(other.priceList()->getSymbol(0), "HSI20000O6");
    EXPECT_EQ(other.formData(), data);

    // Futures: no month, no side.
    pane->kindClicked(TfutureFr::kFutures);
    // Month and side are written only for options, which leaves three named lines.
    EXPECT_EQ(pane->formData().split("\r\n").mid(1), QStringList({"Exch=HKFE", "Underlyer=HSI", "Type=0"}));
}

TEST_F(Futures, AMonthCodeOfAnotherLengthKeepsTheFirstMonth)
{
    Hkfe();
    pane->kindClicked(TfutureFr::kOptions);
    Group("HSI*", {"HSI21000D6", "HSI20000C6"});
    const QString april = Month(4), march = Month(3);
    // A month key has seven characters, as in "2026-03". These codes have six, eight and six, and
    // each is dropped at once instead of being remembered.
    for (const QString &code : {march.left(6), march + "0", QString("2026/3")}) {
        pane->setFormData("Exch=HKFE\r\nUnderlyer=HSI*\r\nType=1\r\nMonthCode=" + code + "\r\nSide=0");
        EXPECT_TRUE(pane->rememberedMonth().isEmpty()) << code.toStdString();
        EXPECT_EQ(pane->monthCombo()->currentText(), march) << code.toStdString();
        EXPECT_EQ(Rows(), QStringList({"HSI20000C6"})) << code.toStdString();
    }
    // The same data with a key of the right length does choose April, so it was the code that was
    // refused above, not the whole text.
    pane->setFormData("Exch=HKFE\r\nUnderlyer=HSI*\r\nType=1\r\nMonthCode=" + april + "\r\nSide=0");
    EXPECT_EQ(pane->monthCombo()->currentText(), april);
    EXPECT_EQ(Rows(), QStringList({"HSI21000D6"}));
}

TEST_F(Futures, KindFromTheEntriesWithoutAType)
{
    Hkfe();
    // Without a Type line the second entry decides: a trailing "*" means options, none means
    // futures.
    pane->setFormData("HKFE,HSI*,");
    EXPECT_EQ(pane->TypeIndex(), 1);
    pane->setFormData("HKFE,HSI,");
    EXPECT_EQ(pane->TypeIndex(), 0);
    // A type out of range changes nothing.
    pane->setFormData("Type=7");
    EXPECT_EQ(pane->TypeIndex(), 0);
    // A valid type on its own is applied, so Type=7 was refused for its value and not for standing
    // alone.
    pane->setFormData("Type=2");
    EXPECT_EQ(pane->TypeIndex(), 2);
}

TEST_F(Futures, AHostColumnListSurvivesKindChanges)
{
    Hkfe();
    TcolList mine;
    mine.AddColumn(0, "Code", taLeft, 0, -1);
    mine.AddColumn(3, "Last", taRight, 0, -1);
    pane->priceList()->setColList(&mine);
    // Goes through the four kinds, crossing between the futures and option layouts; each change
    // would swap the columns if the pane did not notice a list of the host's.
    for (int kind : {1, 0, 3, 2, 1}) {
        pane->kindClicked(kind);
        EXPECT_EQ(pane->priceList()->getColList(), &mine) << kind;
    }
    // The pane's list keeps a pointer to the columns, and "mine" ends with this test while the
    // pane lives on until TearDown(), so a layout of the pane's own is put back.
    pane->priceList()->setColList(pane->futureLayout());
}

TEST_F(Futures, GreeksAppendToBothLayouts)
{
    const int futures = pane->futureLayout()->getCount(), options = pane->optionLayout()->getCount();
    pane->kindClicked(TfutureFr::kOptions);
    pane->setOptionsExtraColumn(true);
    EXPECT_EQ(pane->futureLayout()->getCount(), futures + 4);
    EXPECT_EQ(pane->optionLayout()->getCount(), options + 4);
    EXPECT_EQ(pane->priceList()->getColList(), pane->futureLayout());
    // The old count is the index of the first added column, so this shows the Greeks behind the
    // existing columns.
    EXPECT_EQ(pane->futureLayout()->getColInfo(futures)->attr, 511);
    pane->setOptionsExtraColumn(false);
    EXPECT_FALSE(pane->OptionsExtraColumn());
    // Switching the option off clears the flag but leaves the added columns in the layout.
    EXPECT_EQ(pane->futureLayout()->getCount(), futures + 4);
}

// An open pane's layouts follow a language switch: the shown captions, the
// other layout's too, and the name column's attribute; the Greeks stay.
TEST_F(Futures, LayoutsFollowTheLanguage)
{
    pane->setOptionsExtraColumn(true);
    // Counted with the Greeks in, so a layout rebuilt without them after a language change would
    // come out 4 short.
    const int columns = pane->futureLayout()->getCount();
    // Finds the caption by attribute rather than by position and reads it from the model, which is
    // what the grid shows. An attribute without a column gives an empty text.
    const auto header = [&](int attr) {
        const TcolList *shown = pane->priceList()->getColList();
        for (int i = 0; i < shown->getCount(); ++i)
            if (shown->getColInfo(i)->attr == attr)
                return pane->priceList()->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        return QString();
    };
    // The language applies to the whole process, so the guard sets it back to 1 however the test
    // is left.
    const auto english = qScopeGuard([] { TPropertySetting::ChangeLanguage(1); });
    const struct {
        int language;
        QString symbol, close, implied;
        int name;
    } cases[] = {
        {3, QString::fromUtf8("代码"), QString::fromUtf8("前收盘价"), QString::fromUtf8("隐含波动率"), 505},
        {2, QString::fromUtf8("代號"), QString::fromUtf8("前收市價"), QString::fromUtf8("引伸波幅"), 36},
        {1, "Symbol", "P Close", "Implied Vol", 21},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        TPropertySetting::ChangeLanguage(c.language);
        EXPECT_EQ(header(0), c.symbol);
        EXPECT_EQ(header(31), c.close);
        EXPECT_EQ(pane->futureLayout()->getColInfo(1)->attr, c.name);
        // The option layout is not the one shown, but it must be translated as well. The Greeks
        // come after index 13, so the implied volatility keeps its place.
        EXPECT_EQ(pane->optionLayout()->getColInfo(13)->showLabel, c.implied);
        EXPECT_EQ(pane->futureLayout()->getCount(), columns);
    }
}

TEST_F(Futures, MenuEntriesComeFirst)
{
    // Only the first three places are fixed; other entries may follow them in the menu.
    const QList<QAction *> actions = pane->popupMenu()->actions();
    ASSERT_GE(actions.size(), 3);
    EXPECT_EQ(actions[0], pane->priceDepthAction());
    EXPECT_EQ(actions[1], pane->orderDepthAction());
    EXPECT_EQ(actions[2], pane->treeViewAction());
    EXPECT_FALSE(pane->treeViewAction()->isVisible());
    int shown = 0;
    pane->OnShowTreeView.Set(static_cast<const void *>(this), [&](QObject *sender) {
        EXPECT_EQ(sender, pane);
        ++shown;
    });
    pane->setPopUpTreeView(true);
    EXPECT_TRUE(pane->treeViewAction()->isVisible());
    // Checked before the trigger, because a disabled action would not fire and the count would
    // stay 0.
    EXPECT_TRUE(pane->treeViewAction()->isEnabled());
    pane->treeViewAction()->trigger();
    EXPECT_EQ(shown, 1);
}

TEST_F(Futures, ColorSchemeFromTheProfile)
{
    QFile f(dir.filePath("tolvProfile.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The values are written blue, green, red: $00400000 is a blue of 0x40 and $00000080 a red of
    // 0x80. The first key colours the pane's window, the second the combo's field.
    f.write("[Dark]\r\ncoUIBground=$00400000\r\ncoBground=$00000080\r\n");
    // Closed first, so that the text is on disk when the pane reads the profile.
    f.close();
    pane->setColorScheme("Dark");
    EXPECT_EQ(pane->colorScheme(), "Dark");
    EXPECT_EQ(pane->palette().color(QPalette::Window), QColor(0, 0, 0x40));
    EXPECT_EQ(pane->underlyerCombo()->palette().color(QPalette::Base), QColor(0x80, 0, 0));
    EXPECT_EQ(pane->priceList()->getColorScheme(), "Dark");
}

TEST_F(Futures, DepthPanesDockedAndFloating)
{
    Hkfe();
    EXPECT_EQ(pane->ShowPriceDepth(), nullptr); // no row chosen
    // Row 1 is HSIM6: the rows are HSIH6, HSIM6 and the spread HSIH6/M6.
    SelectRow(1);

    // Floating tool windows at (100, 100), owned by the pane's owner.
    pane->prcDepthTickerVisible = false;
    // Set before the window is opened, since both settings are handed to the new price depth pane.
    pane->IniPrecision = 2;
    TpriceDepthFr *price = pane->ShowPriceDepth();
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->symbol(), "HSIM6");
    EXPECT_EQ(price->parent(), host.get());
    EXPECT_TRUE(price->isWindow());
    EXPECT_EQ(price->windowFlags() & Qt::Tool, Qt::Tool);
    EXPECT_EQ(price->pos(), QPoint(100, 100));
    EXPECT_FALSE(price->tickerVisible());
    EXPECT_EQ(price->IniPrecision, 2);
    // As large and as upright as the price depth window of the menus.
    EXPECT_EQ(price->FrameDimension(), fdVertical);
    EXPECT_GE(price->width(), TpriceDepthFr::ReadableSize().width());
    EXPECT_GE(price->height(), TpriceDepthFr::ReadableSize().height());
    TorderDepthFr *order = pane->ShowOrderDepth();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->symbol(), "HSIM6");
    // The floating order depth belongs to the pane itself, while the price depth belongs to the
    // pane's owner.
    EXPECT_EQ(order->parent(), pane);
    EXPECT_TRUE(order->isWindow());
    EXPECT_EQ(order->pos(), QPoint(100, 100));
    EXPECT_GE(order->width(), TorderDepthFr::ReadableSize().width());
    EXPECT_GE(order->height(), TorderDepthFr::ReadableSize().height());

    // Docked into the sites a host gave.
    QWidget sites;
    auto *priceSite = new QWidget(&sites);
    new QVBoxLayout(priceSite);
    auto *orderSite = new QWidget(&sites); // without a layout: the pane fills it
    orderSite->resize(300, 200);
    // The sites are static, so they apply to each futures pane; TearDown() clears them again.
    TfutureFr::priceDepthDockSite = priceSite;
    TfutureFr::orderDepthDockSite = orderSite;
    SelectRow(2);
    TpriceDepthFr *dockedPrice = pane->ShowPriceDepth();
    TorderDepthFr *dockedOrder = pane->ShowOrderDepth();
    ASSERT_NE(dockedPrice, nullptr);
    ASSERT_NE(dockedOrder, nullptr);
    EXPECT_EQ(dockedPrice->parent(), priceSite);
    // This site has a layout, so the pane is added to it; the other site has none, and there the
    // pane takes the whole area instead.
    EXPECT_EQ(priceSite->layout()->indexOf(dockedPrice), 0);
    EXPECT_FALSE(dockedPrice->isWindow());
    EXPECT_EQ(dockedPrice->FrameDimension(), fdHorizontal) << "docked, the site decides its shape";
    EXPECT_EQ(dockedPrice->symbol(), "HSIH6/M6");
    EXPECT_EQ(dockedOrder->parent(), orderSite);
    EXPECT_EQ(dockedOrder->geometry(), orderSite->rect());
    // The order depth has an item of its own, named from the exchange and the symbol. Waiting for
    // its request makes sure the subscription exists before the owner goes.
    ASSERT_GE(server.WaitForLine("open|ORDERDEPTH_HKFE_HSIH6/M6|ORDERDEPTH_HKFE_HSIH6/M6|mode|both|"), 0);

    // The owner goes: its docked panes go with it, and their items' lines
    // find nobody.
    QPointer<TpriceDepthFr> watchDocked = dockedPrice;
    QPointer<TorderDepthFr> watchOrder = dockedOrder;
    // The docked panes are children of the sites, which are still alive, so it must be the futures
    // pane that deletes them.
    host.reset();
    pane = nullptr;
    EXPECT_TRUE(watchDocked.isNull());
    EXPECT_TRUE(watchOrder.isNull());
    // Lines for the docked panes and for the floating window, sent after all three are gone; a
    // callback left behind would run on a deleted pane.
    server.Send("image|HSIH6/M6|1|100|2|101|");
    server.Send("image|ORDERDEPTH_HKFE_HSIH6/M6|416|1:2:100|");
    server.Send("image|HSIM6|1|100|");
    Pump(100);
}

TEST_F(Futures, DoubleClickOpensThePriceDepth)
{
    Hkfe();
    SelectRow(0);
    QObject *before = host->findChild<TpriceDepthFr *>();
    EXPECT_EQ(before, nullptr);
    // Row 0 with any column will do; the row alone gives the symbol, HSIH6.
    pane->priceList()->cellDoubleClicked(0, 1);
    // Searched from the host, because a floating price depth is a child of the pane's owner.
    TpriceDepthFr *price = host->findChild<TpriceDepthFr *>();
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->symbol(), "HSIH6");
}

TEST_F(Futures, ADestroyedPaneHearsNothing)
{
    pane->setExch("HKFE");
    Group("HKFE", {"HSI"});
    // Waits until the pane has moved on from the exchange list to the underlyer's, so that it is
    // destroyed with a request still unanswered.
    ASSERT_GE(server.WaitForLine("open|HSI_GROUP|HSI|mode|image|"), 0);
    TfutureFr *second = new TfutureFr(host.get());
    second->setExch("SGX");
    ASSERT_GE(server.WaitForLine("open|SGX_GROUP|SGX|mode|image|"), 0);
    // One callback each, so the zeros further down show that the destructors removed them.
    EXPECT_EQ(mgr->FindList("HSI")->CallbackCount(), 1);
    EXPECT_EQ(mgr->FindList("SGX")->CallbackCount(), 1);
    // Deleted directly, the second pane leaves its host's children, so the reset below does not
    // delete it again.
    delete second;
    host.reset();
    pane = nullptr;
    EXPECT_EQ(mgr->FindList("HSI")->CallbackCount(), 0);
    EXPECT_EQ(mgr->FindList("SGX")->CallbackCount(), 0);
    server.Send("image|SGX_GROUP|1400|NK|");
    server.Send("image|HSI_GROUP|1400|HSIH6|");
    server.Send("image|HSIH6|1|100|");
    Pump(100);
    // The one event is from the HKFE list at the start; the lines sent after the panes were gone
    // added none.
    EXPECT_TRUE(underlyerReady.size() == 1);
}

TEST_F(Futures, WithoutAManagerOnlyTheControlsChange)
{
    // The manager goes while the pane is already built, so the calls below have to cope with
    // finding none.
    mgr.reset();
    ASSERT_EQ(TsubMgr::last(), nullptr);
    pane->SetExchangeList({"HKFE"});
    EXPECT_EQ(pane->exch(), "HKFE");
    pane->setUnderlyer("HSI");
    // An underlyer needs a list to ask for, so it is not taken over, while exchange and kind are
    // plain settings and are.
    EXPECT_TRUE(pane->underlyer().isEmpty());
    pane->setFormData("Exch=HKFE\r\nUnderlyer=HSI\r\nType=1");
    EXPECT_EQ(pane->TypeIndex(), 1);
}

// The host form.
TEST_F(Futures, HostForm)
{
    Tfuture form;
    EXPECT_EQ(form.windowTitle(), "Futures/Options");
    EXPECT_EQ(form.size(), QSize(622, 232));
    TmultiPriceFr *list = form.pane()->priceList();
    EXPECT_EQ(list->getAlternateColor(), platform::TColor(0x00FFC8B8));
    EXPECT_EQ(list->getSecondaryColor(), platform::TColor(0x00FFFFFF));
    EXPECT_EQ(list->getBidColumnColor(), platform::TColor(0));
    EXPECT_EQ(list->grid()->columnWidth(1), 66);
    EXPECT_EQ(form.pane()->TypeIndex(), 0);
    form.show();
    Pump(0);
    // Empty dock panels stay nearly closed; the bottom one opens when a control is docked below.
    EXPECT_LE(form.bottomDockPanel()->height(), 2);
    EXPECT_EQ(form.rightDockPanel()->width(), 4);

    form.pane()->setExch("HKFE");
    // This request comes from the form's own pane; the fixture's pane has no exchange and asks for
    // nothing.
    Group("HKFE", {"HSI"});
    Group("HSI", {"HSIH6"});
    EXPECT_EQ(form.formData().left(9), "HKFE,HSI,");
    Tfuture restored;
    // Both lists are in the manager by now, so the second form shows its row at once, and its
    // title becomes the exchange.
    restored.setFormData(form.formData());
    EXPECT_EQ(restored.windowTitle(), "HKFE");
    EXPECT_EQ(restored.pane()->exch(), "HKFE");
    EXPECT_EQ(restored.pane()->underlyer(), "HSI");
    EXPECT_EQ(restored.pane()->priceList()->getSymbol(0), "HSIH6");

    // A control dropped into the bottom panel grows it to show the control.
    auto *control = new QWidget;
    control->resize(200, 80);
    form.DockBottom(control);
    Pump(0);
    // The control's height of 80 plus at least 4 for the panel around it.
    EXPECT_GE(form.bottomDockPanel()->height(), 80 + 4);
}

// A suite name of its own lets the picture tests be run or left out by a filter.
class FuturesScreens : public Futures
{};

TEST_F(FuturesScreens, HostForm)
{
    Tfuture form;
    form.pane()->setExch("HKFE");
    Group("HKFE", {"MHI", "HSI"});
    Group("HSI", {"HSIM6", "HSIH6/M6", "HSIH6"});
    // The line carries pairs of attribute and value; the last two arguments repeat its pair for
    // attribute 1, the value 24100.
    Send("HSIH6", "image|HSIH6|21|HSI Mar 26|1|24100|2|24102|16|12|19|8|3|24101|48|+120|17|80233|37|24200|32|23950|31|23981|133|24000|29|2026-03-30|",
         1, "24100");
    Send("HSIM6", "image|HSIM6|21|HSI Jun 26|1|24050|2|24060|16|3|19|5|3|24055|48|+101|17|2013|37|24100|32|23900|31|23954|133|23990|29|2026-06-29|",
         1, "24050");
    form.show();
    Pump(100);
    const QString dir = QStringLiteral(ZORVAL_SCREENS_DIR);
    // Creates missing parent directories too and also succeeds if the directory exists; saving
    // into a missing one would fail.
    ASSERT_TRUE(QDir().mkpath(dir));
    // Only the saving is checked; the picture is meant to be looked at and is compared with
    // nothing.
    EXPECT_TRUE(form.grab().save(dir + "/futures.png"));
}

} // namespace
