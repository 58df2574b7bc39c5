// The cell texts of an order book view for any order: the input's first
// line is the order's tag/value line, the second the view's settings
// ("exchange remark setting|reference key|buy pad|sell pad"), the rest are
// lines of its exchange orders. Every column of the catalogue, the
// edition's texts, the colour tag, the exchange remarks and the tests on
// the order run over it: an order row's cell starts with its colour tag,
// a side cell with its pad, and the gathered remarks lose only their last
// separator.
#include "Source/Core/Records/TtolvOrder.h"
#include "Source/Core/Records/TtolvTrade.h"
#include "Source/Orders/TTOLVOrderList.h"
#include "Source/Views/Orders/TOrderBookCells.h"
#include "Source/Views/Orders/TOrderBookColumns.h"
#include "Source/Views/Orders/TOrderBookFlyTreeView.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/tolvLog.h"

#include <QApplication>

namespace {

void Quiet(const QString &, tolvLogLevel) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QApplication>();
    tolvLogSetSink(&Quiet);
    const QList<QByteArray> lines = fuzz::Bytes(data, size).split('\n');
    if (lines.isEmpty())
        return 0;

    TTOLVOrderList store;
    TTOLVOrderBaseList::SetInstance(&store);
    auto made = TtolvOrder::CreateFromCommand(QByteArray("image|") + lines.at(0));
    if (!made) {
        TTOLVOrderBaseList::SetInstance(nullptr);
        return 0;
    }
    made->TolvOrderNo = QStringLiteral("F1");
    TtolvOrder *order = store.AddOrder(std::move(made));
    for (qsizetype i = 2; order && i < lines.size() && i < 8; ++i)
        if (auto sub = TexchOrder::CreateFromCommand(QByteArray("image|") + lines.at(i))) {
            sub->OrderNo = QStringLiteral("E%1").arg(i);
            sub->TolvOrderNo = QStringLiteral("F1");
            store.AddExchOrder(std::move(sub));
        }

    {
        TOrderBookFlyTreeView view;
        TOrderBookCells &cells = *view.Cells();
        const QStringList settings = QString::fromLatin1(lines.value(1)).split(u'|');
        cells.SetFUpdateExchRemark(settings.value(0));
        FUZZ_CHECK(cells.ExchRemarkMode >= -1 && cells.ExchRemarkMode <= 1);
        cells.RefKey = settings.value(1);
        cells.BuyPadSpace = std::clamp(settings.value(2).toInt(), 0, 8);
        cells.SellPadSpace = std::clamp(settings.value(3).toInt(), 0, 8);
        cells.BetterPriceLabel = true;
        for (int i = 0; i < TOrderBookCells::rsCount; ++i)
            cells.RowColors[size_t(i)] = QString::number(i);

        if (order) {
            const QString tag = cells.GetColorString(order);
            FUZZ_CHECK(tag.isEmpty() || tag.startsWith(QLatin1String("<Color=")));
            const QString remarks = cells.UpdateExchRemarkByExch(order);
            if (cells.ExchRemarkMode != -1 && !TOrderBookCells::isWorkParentOrder(order))
                FUZZ_CHECK(remarks == cells.GetOrderExchRemark(order).chopped(
                                          cells.GetOrderExchRemark(order).isEmpty() ? 0 : 1));
            int count = 0;
            const OrderBookColumns::TColumn *columns = OrderBookColumns::Catalogue(count);
            for (int i = 0; i < count; ++i) {
                const QString field = QString::fromLatin1(columns[i].FieldId);
                FUZZ_CHECK(cells.Cell(order, field).startsWith(tag));
                cells.GetCellStr(order, field);
                if (const auto *subs = order->exchOrderList())
                    for (const auto &[no, sub] : *subs)
                        if (sub && sub != order)
                            cells.Cell(sub, field);
            }
            const QString side = cells.Text(order, QStringLiteral("RSide"));
            if (order->Side == 0 && !TOrderBookCells::isWorkChildOrder(order))
                FUZZ_CHECK(side.startsWith(QString(cells.BuyPadSpace, u' ')));
            const QString qtxSide = cells.GetCellStr(order, QStringLiteral("RSide"));
            if (order->Side == 0 && !(order->OrderFlags3 & 1))
                FUZZ_CHECK(qtxSide == QString(cells.BuyPadSpace, u' ') + QStringLiteral("BUY"));
            TOrderBookCells::isBSWarningOver50(order);
            TOrderBookCells::checkBetterPrice(order);
        }
    }
    TTOLVOrderBaseList::SetInstance(nullptr);
    return 0;
}
