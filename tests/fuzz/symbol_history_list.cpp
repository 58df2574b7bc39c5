// A price feed's symbol list into the symbol boxes: group pages and product
// images from the feed (one line each) reach a subscription manager; the
// exchange's list fills a box set to that exchange, and, as the connection
// does once the list is complete, the market symbol list that a plain box
// copies. Never a crash; the market list holds each symbol once, trimmed and
// never blank; the exchange box offers each of its symbols once, sorted, one
// entry per symbol, each entry ending with its symbol.
//
// The first byte picks the order: bit 0 sets the exchange before the pages
// arrive (else after), bit 1 feeds the lines a second time.
#include "Source/Core/Prices/SymbolHistoryList.h"
#include "Source/Views/Account/TSymbolHistoryEdit.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"

#include <QApplication>
#include <QSet>
#include <stdexcept>

namespace {

const QString kExchange = QStringLiteral("SEHK");

void Feed(TsubMgr &mgr, const QByteArray &text)
{
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        // The link's dispatch logs what a line throws and goes on.
        try {
            mgr.processDDSMessage(nullptr, text.mid(start, end - start));
        } catch (const std::exception &) {
        }
        start = end + 1;
    }
}

void CheckMarketList(const TSymbolHistoryEdit &plain)
{
    const QStringList &list = SymbolHistoryList();
    QSet<QString> seen;
    for (const QString &symbol : list) {
        FUZZ_CHECK(!symbol.isEmpty());
        FUZZ_CHECK(symbol == symbol.trimmed());
        FUZZ_CHECK(!seen.contains(symbol));
        seen.insert(symbol);
    }
    FUZZ_CHECK(plain.count() == list.size());
    for (int i = 0; i < plain.count(); ++i)
        FUZZ_CHECK(plain.itemText(i) == list.at(i));
}

void CheckExchangeBox(const TSymbolHistoryEdit &box)
{
    const QStringList &symbols = box.ExchangeSymbols();
    FUZZ_CHECK(box.count() == symbols.size());
    for (int i = 0; i < symbols.size(); ++i) {
        FUZZ_CHECK(!symbols.at(i).isEmpty());
        if (i > 0)
            FUZZ_CHECK(symbols.at(i - 1) < symbols.at(i));
        FUZZ_CHECK(box.itemText(i).endsWith(symbols.at(i)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QApplication>();
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QByteArray text = fuzz::Bytes(data, size);

    ClearSymbolHistory();
    {
        TsubMgr mgr(nullptr);
        TSymbolHistoryEdit plain;
        plain.show();
        TSymbolHistoryEdit box;
        box.SetIsAcceptSymbolList(false);
        // What the connection does with the exchange's complete list.
        const int owner = 0;
        mgr.listOf(kExchange, true)->AddOnComplete(&owner, [](TsubList *list) {
            QStringList symbols;
            for (const QString &symbol : list->Strings)
                if (!symbol.trimmed().isEmpty())
                    symbols << symbol;
            AddToSymbolHistory(symbols);
        });
        if (mode & 1)
            box.SetSymbolExchange(kExchange);
        Feed(mgr, text);
        if (!(mode & 1))
            box.SetSymbolExchange(kExchange);
        CheckExchangeBox(box);
        CheckMarketList(plain);
        if (mode & 2) {
            Feed(mgr, text);
            CheckExchangeBox(box);
            CheckMarketList(plain);
        }
        box.SetSymbolExchange(QString());
        mgr.listOf(kExchange, false)->DeleteOnComplete(&owner);
    }
    ClearSymbolHistory();
    return 0;
}
