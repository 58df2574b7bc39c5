// Updates a second the depth panes apply through their item callback, each
// shown offscreen, next to the bare dispatch of the same lines (the same
// item with a no-op callback, no pane). The price depth pane takes quotes of
// five levels and a ticker; the order depth pane order lists of 100 orders a
// side; the full order depth pane, in its full mode, 200 orders a side over
// 30 prices. The grid's repaints run between batches of lines, as the event
// loop would run them between socket reads.
#include "bench/support/BenchReport.h"
#include "tickpanes/TEnhanceOrderDepthFr.h"
#include "tickpanes/TorderDepthFr.h"
#include "tickpanes/TpriceDepthFr.h"
#include "tolvlib/TsubMgr.h"

#include <QApplication>
#include <memory>
#include <random>

namespace {

const QString kSymbol = QStringLiteral("HSIZ6");
constexpr int kLines = 64;            // distinct quote lines, replayed in turn
constexpr int kOrderLines = 4096;     // distinct order-depth lines, replayed in turn
constexpr int kChangesPerUpdate = 6;  // orders changed per side and update
constexpr int kBatch = 20; // lines between two turns of the event loop

std::vector<QByteArray> QuoteLines()
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> tick(-3, 3), size(1, 500);
    std::vector<QByteArray> lines;
    int mid = 20000;
    for (int n = 0; n < kLines; ++n) {
        mid += tick(rng);
        QByteArray l = "update|" + kSymbol.toLatin1() + "|1|" + QByteArray::number(mid) + "|2|" +
                       QByteArray::number(mid + 1) + "|16|" + QByteArray::number(size(rng)) + "|19|" +
                       QByteArray::number(size(rng)) + "|";
        for (int level = 2; level <= 5; ++level) {
            l += QByteArray::number(79 + level) + "|" + QByteArray::number(mid - level + 1) + "|";
            l += QByteArray::number(89 + level) + "|" + QByteArray::number(mid + level) + "|";
            l += QByteArray::number(49 + level) + "|" + QByteArray::number(size(rng)) + "|";
            l += QByteArray::number(59 + level) + "|" + QByteArray::number(size(rng)) + "|";
        }
        l += "110|10:15:" + QByteArray::number(10 + n % 50) + "  " + QByteArray::number(size(rng)) + " " +
             QByteArray::number(mid) + " X HK|";
        lines.push_back(l);
    }
    return lines;
}

// Order lists of `orders` orders a side spread over `prices` prices, as
// the exchange sends them: each update changes a few orders of each side
// (a new size, or an order leaving and a new one joining elsewhere) and
// keeps the rest. Every line differs from the one before.
std::vector<QByteArray> OrderLines(int orders, int prices)
{
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> size(1, 80), type(0, 9), price(0, prices - 1), pick(0, orders - 1);
    struct Order {
        int id, level, qty;
        bool combo;
    };
    int id = 1;
    std::vector<Order> book[2];
    for (auto &side : book)
        for (int i = 0; i < orders; ++i)
            side.push_back({id++, price(rng), size(rng), type(rng) == 0});
    std::vector<QByteArray> lines;
    for (int n = 0; n < kOrderLines; ++n) {
        QByteArray sides[2];
        for (int s = 0; s < 2; ++s) {
            std::vector<Order> &side = book[s];
            for (int k = 0; k < kChangesPerUpdate; ++k) {
                Order &o = side[size_t(pick(rng))];
                if (k % 2)
                    o.qty = size(rng);
                else
                    o = {id++, price(rng), size(rng), type(rng) == 0};
            }
            std::vector<Order> queue = side;
            std::stable_sort(queue.begin(), queue.end(), [](const Order &a, const Order &b) { return a.level < b.level; });
            for (size_t i = 0; i < queue.size(); ++i) {
                const Order &o = queue[i];
                const int p = s == 0 ? 20000 - o.level : 20001 + o.level;
                if (i)
                    sides[s] += ',';
                sides[s] += QByteArray::number(o.id) + ':' + QByteArray::number(o.qty) + ':' + QByteArray::number(p) +
                            ':' + (o.combo ? "1" : "0");
            }
        }
        lines.push_back("update|ORDERDEPTH_HKFE_" + kSymbol.toLatin1() + "|416|" + sides[0] + "|417|" + sides[1] +
                        "|");
    }
    return lines;
}

enum class Pane { None, Price, Order, Enhance };

void Run(benchmark::State &state, Pane pane, const std::vector<QByteArray> &lines, const QString &key)
{
    TsubMgr mgr(nullptr);
    QObject listener;
    std::unique_ptr<QWidget> frame;
    // The instrument, quoted for the panes' reference price.
    mgr.symbolOf(kSymbol)->AddOnData(&listener, [](TsubItem *) {});
    mgr.processDDSMessage(nullptr, "image|" + kSymbol.toLatin1() + "|31|20000|1|20000|2|20001|");
    switch (pane) {
    case Pane::None:
        if (key != kSymbol)
            mgr.symbolOf(key)->AddOnData(&listener, [](TsubItem *) {});
        break;
    case Pane::Price: {
        auto f = std::make_unique<TpriceDepthFr>();
        f->setColorStyle(1);
        f->setSymbol(kSymbol);
        frame = std::move(f);
        break;
    }
    case Pane::Order: {
        auto f = std::make_unique<TorderDepthFr>();
        f->setSymbol(kSymbol);
        frame = std::move(f);
        break;
    }
    case Pane::Enhance: {
        auto f = std::make_unique<TEnhanceOrderDepthFr>();
        f->setSymbol(kSymbol);
        f->setColList(3);
        frame = std::move(f);
        break;
    }
    }
    mgr.processDDSMessage(nullptr, QByteArray(lines.front()).replace(0, 6, "image"));
    if (frame) {
        frame->resize(900, 500);
        frame->show();
    }
    QCoreApplication::processEvents();
    long applied = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            mgr.processDDSMessage(nullptr, lines[size_t((applied + i) % long(lines.size()))]);
        applied += kBatch;
        QCoreApplication::processEvents();
    }
    state.counters["updates/s"] = benchmark::Counter(double(applied), benchmark::Counter::kIsRate);
}

void BM_PriceDepthBareDispatch(benchmark::State &state)
{
    static const std::vector<QByteArray> lines = QuoteLines();
    Run(state, Pane::None, lines, kSymbol);
}
void BM_PriceDepthPane(benchmark::State &state)
{
    static const std::vector<QByteArray> lines = QuoteLines();
    Run(state, Pane::Price, lines, kSymbol);
}
void BM_OrderDepthBareDispatch(benchmark::State &state)
{
    static const std::vector<QByteArray> lines = OrderLines(100, 100);
    Run(state, Pane::None, lines, "ORDERDEPTH_HKFE_" + kSymbol);
}
void BM_OrderDepthPane(benchmark::State &state)
{
    static const std::vector<QByteArray> lines = OrderLines(100, 100);
    Run(state, Pane::Order, lines, "ORDERDEPTH_HKFE_" + kSymbol);
}
void BM_FullDepthBareDispatch(benchmark::State &state)
{
    static const std::vector<QByteArray> lines = OrderLines(200, 30);
    Run(state, Pane::None, lines, "ORDERDEPTH_HKFE_" + kSymbol);
}
void BM_FullDepthPane(benchmark::State &state)
{
    static const std::vector<QByteArray> lines = OrderLines(200, 30);
    Run(state, Pane::Enhance, lines, "ORDERDEPTH_HKFE_" + kSymbol);
}
// The full pane's parts without item or grid: the two trees of an update,
// and the cells of the full mode drawn from them.
void BM_FullDepthTrees(benchmark::State &state)
{
    static const std::vector<QByteArray> lines = OrderLines(200, 30);
    std::vector<std::pair<QString, QString>> lists;
    for (const QByteArray &l : lines) {
        const QList<QByteArray> f = l.split('|');
        lists.push_back({QString::fromLatin1(f[3]), QString::fromLatin1(f[5])});
    }
    long n = 0;
    for (auto _ : state) {
        TEnhanceDepthBook book;
        const auto &[bid, ask] = lists[size_t(n++ % long(lists.size()))];
        BuildEnhanceDepthBook(book, bid, ask, {}, kSymbol);
        benchmark::DoNotOptimize(book.bid.Count());
    }
    state.counters["updates/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
}
void BM_FullDepthCells(benchmark::State &state)
{
    static const std::vector<QByteArray> lines = OrderLines(200, 30);
    // Books of consecutive updates, drawn in turn with the pane's kept texts.
    std::vector<std::unique_ptr<TEnhanceDepthBook>> books;
    for (size_t i = 0; i < 256; ++i) {
        const QList<QByteArray> f = lines[i].split('|');
        books.push_back(std::make_unique<TEnhanceDepthBook>());
        BuildEnhanceDepthBook(*books.back(), QString::fromLatin1(f[3]), QString::fromLatin1(f[5]), {}, kSymbol);
    }
    TDepthTextCache cache;
    TEnhanceDepthStyle style;
    style.symbol = kSymbol;
    style.cache = &cache;
    long n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildEnhanceDepthRows(*books[size_t(n++) % books.size()], 3, style));
    state.counters["updates/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullDepthTrees)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullDepthCells)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PriceDepthBareDispatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PriceDepthPane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrderDepthBareDispatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrderDepthPane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullDepthBareDispatch)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullDepthPane)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchreport::Ratio("price depth pane / bare dispatch, updates a second (aim: pane >= 20,000/s)",
                       "BM_PriceDepthPane", "BM_PriceDepthBareDispatch", "updates/s", "");
    benchreport::Ratio("order depth pane, 100 orders a side / bare dispatch (aim: pane >= 5,000/s)",
                       "BM_OrderDepthPane", "BM_OrderDepthBareDispatch", "updates/s", "");
    benchreport::Ratio("full order depth pane, full mode, 200 orders a side / bare dispatch (aim: pane >= 2,000/s)",
                       "BM_FullDepthPane", "BM_FullDepthBareDispatch", "updates/s", "");
    benchreport::Rate("full order depth pane, full mode, 200 orders a side: updates/s", "BM_FullDepthPane",
                      "updates/s", 1, ">= 2000");
    return benchreport::Run(argc, argv);
}
