/*
 * Gives quote page tests a live TAMSPriceFr and short readers for the cells and hints of its
 * grids. Show opens a symbol and sends its first image, and Update then sends changes to it. Both
 * end the line with attribute 9999 as a marker and pass the same pair to Send.
 */
#pragma once
// A quote page against a real subscription manager fed over loopback.
#include "tests/support/PriceFeed.h"

#include "tickpanes/TStringAlignGrid.h"
#include "tickpanes/TAMSPriceFr.h"
#include "tolvlib/TsubItem.h"

#include <memory>

class QuotePage : public testsupport::PriceFeed
{
protected:
    void SetUp() override
    {
        PriceFeed::SetUp();
        // mode() is called here and not in a constructor, so a derived fixture's override takes
        // effect.
        page = std::make_unique<TAMSPriceFr>(nullptr, mode());
        page->resize(640, 300);
    }
    void TearDown() override
    {
        // The page goes before the feed it was built on.
        page.reset();
        PriceFeed::TearDown();
    }
    virtual TAMSPriceMode mode() const { return TAMSPriceMode::Normal; }

    QString left(int col, int row) const { return page->leftGrid()->cells(col, row); }
    QString right(int col, int row) const { return page->rightGrid()->cells(col, row); }
    QString rightHint(int col, int row) const { return page->rightGrid()->cellHint(col, row); }
    QString queue(int col, int row) const { return page->queueGrid()->cells(col, row); }
    QString queueHint(int col, int row) const { return page->queueGrid()->cellHint(col, row); }

    // Opens the symbol on the page and sends it one image.
    void Show(const QString &symbol, const QByteArray &pairs)
    {
        page->setSymbol(symbol);
        ASSERT_TRUE(Opened(symbol));
        Send(symbol, "image|" + symbol.toUtf8() + "|" + pairs + "9999|x|", 9999, "x");
    }
    // Pass a marker that differs from the previous one (Show uses "x"), or the pair cannot tell
    // this update from an earlier line.
    void Update(const QString &symbol, const QByteArray &pairs, const QString &marker)
    {
        Send(symbol, "update|" + symbol.toUtf8() + "|" + pairs + "9999|" + marker.toUtf8() + "|", 9999, marker);
    }

    std::unique_ptr<TAMSPriceFr> page;
};
