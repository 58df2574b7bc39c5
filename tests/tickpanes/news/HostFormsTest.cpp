// The price list and top-20 host forms: captions, form data old and new,
// and forms that free themselves and take their callbacks back.
#include "tests/support/PriceFeed.h"
#include "tests/support/WorkingFolder.h"

#include "tickpanes/MultiPriceFrame.h"
#include "tickpanes/TMultiPriceFm.h"
#include "tickpanes/TTopPriceFm.h"
#include "tickpanes/TmultiPriceGrid.h"
#include "tickpanes/topFrame.h"
#include "tolvlib/TsubItem.h"

#include <QPointer>

namespace {

TEST(MultiQuoteFormData, SymbolsFromNewAndOlderFormData)
{
    struct Case {
        const char *formData;
        const char *symbols;
    } cases[] = {
        {"A,B,C", "A,B,C"}, // older form data: the symbols alone
        {"SecondaryColor=$00FFFFFF,\"Symbols=00005,00700\"", "00005,00700"},
        {"SecondaryColor=$00FFFFFF,\"symbols=X\",Symbols=Y", "X"}, // the first entry, any case
        {"SecondaryColor=$00FFFFFF,ColWidths=1", ""},
        {"", ""},
    };
    // Once the data has named entries, a missing symbols entry gives an empty list. The text as a
    // whole is taken for symbols only when it has no such entries, as in "A,B,C".
    for (const Case &c : cases)
        EXPECT_EQ(TMultiPriceFm::FormDataSymbols(c.formData), c.symbols) << c.formData;
    // The symbols hold commas and quotes of their own, so the whole entry is quoted and each inner
    // quote doubled. That way it stays one entry when the form data is split again.
    EXPECT_EQ(TMultiPriceFm::JoinFormData("SecondaryColor=$1", "\"A B\",C"),
              "SecondaryColor=$1,\"Symbols=\"\"A B\"\",C\"");
}

class HostForms : public testsupport::PriceFeed
{
protected:
    QStringList rows(const TmultiPriceFr &list)
    {
        QStringList symbols;
        for (int i = 0; i < list.getCount(); ++i)
            symbols << list.getSymbol(i);
        return symbols;
    }
    // The form is freed by a deferred delete, which is a posted event, so it is delivered here by
    // hand. The pointer passed in is dead on return, and callers therefore hold the form in a
    // QPointer.
    static void Close(QWidget *form)
    {
        form->show();
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(HostForms, ABareSymbolListFillsThreeRows)
{
    QPointer<TMultiPriceFm> form = new TMultiPriceFm;
    EXPECT_EQ(form->windowTitle(), "MultiQuote");
    EXPECT_EQ(form->size(), QSize(640, 240));
    form->setFormData("A,B,C");
    EXPECT_EQ(rows(*form->priceFrame()), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(Opened("C"));
    Close(form);
    EXPECT_TRUE(form.isNull());
}

TEST_F(HostForms, FormDataRoundTripKeepsTheOrder)
{
    QPointer<TMultiPriceFm> first = new TMultiPriceFm;
    first->setFormData("02318,00005,00700");
    // An odd width that can be recognised after the round trip through the form data.
    first->priceFrame()->grid()->setColumnWidth(1, 123);
    const QString data = first->getFormData();
    EXPECT_TRUE(data.contains("SecondaryColor"));
    EXPECT_TRUE(data.contains("ColWidths"));

    QPointer<TMultiPriceFm> second = new TMultiPriceFm;
    // Switched on before the data is applied, and passed on to the pane inside the form.
    second->SetLoadColWidth(true);
    EXPECT_TRUE(second->priceFrame()->LoadColWidth);
    second->setFormData(data);
    EXPECT_EQ(rows(*second->priceFrame()), (QStringList{"02318", "00005", "00700"}));
    EXPECT_EQ(second->priceFrame()->grid()->columnWidth(1), 123);
    EXPECT_TRUE(second->GetLoadColWidth());
    Close(first);
    Close(second);
}

TEST_F(HostForms, AClosedPriceListFormTakesItsCallbacksBack)
{
    TsubItem *item = mgr->symbolOf("00005");
    item->AddOnData(static_cast<const void *>(this), [](TsubItem *) {});
    QPointer<TMultiPriceFm> form = new TMultiPriceFm;
    form->setFormData("00005");
    // One callback is the test's own and one the form's. The test's stays registered, so a drop to
    // 1 shows that exactly the form's was taken back.
    EXPECT_EQ(item->CallbackCount(), 2);
    Close(form);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(item->CallbackCount(), 1);
    ASSERT_TRUE(Opened("00005"));
    // A callback left behind would now run into the freed pane.
    Send("00005", "image|00005|3|62.35|", 3, "62.35");
    item->DeleteOnData(static_cast<const void *>(this));
}

TEST_F(HostForms, AClosedTopListFormTakesItsCallbacksBack)
{
    testsupport::WorkingFolder dir;
    ASSERT_TRUE(dir.Write("tolv.ini",
                          "[TOPCHOICE]\r\nMOVEUPSEHK=Top Up Stocks\r\n"));

    QPointer<TTopPriceFm> form = new TTopPriceFm;
    EXPECT_EQ(form->windowTitle(), "Top Stocks");
    EXPECT_EQ(form->size(), QSize(640, 240));
    form->topFrame()->setSymbol("MOVEUPSEHK");
    ASSERT_TRUE(Opened("MOVEUPSEHK"));
    TsubItem *ranking = mgr->FindItem("MOVEUPSEHK");
    ranking->AddOnData(static_cast<const void *>(this), [](TsubItem *) {});
    // Attributes 200 and 201 carry the ranked symbols in order, so the value of 201 lands in the
    // second row of the price list.
    Send("MOVEUPSEHK", "image|MOVEUPSEHK|200|00005|201|00700|", 201, "00700");
    EXPECT_EQ(form->topFrame()->multiPrice()->getSymbol(1), "00700");
    Close(form);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(ranking->CallbackCount(), 1);
    // Changes the first rank after the form is gone. Only the test's own empty handler is left to
    // hear it.
    Send("MOVEUPSEHK", "update|MOVEUPSEHK|200|00011|", 200, "00011");
    ranking->DeleteOnData(static_cast<const void *>(this));
}

} // namespace
