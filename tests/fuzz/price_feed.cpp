// The price-feed dispatch: whole lines from the feed (one per input line)
// reach a subscription manager holding items, a group list and a list
// subscription. Never a crash or a hang; the items stay where they were
// filed, and every item keeps its attributes in id order.
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/TsubItem.h"
#include "tolvlib/TsubList.h"
#include "tolvlib/TsubMgr.h"

#include <stdexcept>

namespace {

void CheckOrder(const TAttrObject &object)
{
    for (int i = 1; i < object.Count(); ++i)
        FUZZ_CHECK(object.IdText(i - 1) < object.IdText(i));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp();
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QByteArray text = fuzz::Bytes(data, size);

    int calls = 0;
    const int owner = 0;
    TsubMgr mgr(nullptr);
    if (mode & 1)
        mgr.Prefix = QStringLiteral("7");
    const QStringList symbols{QStringLiteral("0005"), QStringLiteral("HSI"), QStringLiteral("A_B")};
    for (const QString &symbol : symbols)
        mgr.symbolOf(symbol)->AddOnData(&owner, [&](TsubItem *) { ++calls; });
    mgr.listOf(QStringLiteral("HSI"), true)->AddOnComplete(&owner, [&](TsubList *) { ++calls; });
    mgr.listDataOf(QStringLiteral("TOP"), true)->AddOnData(&owner, [&](TsubItem *) { ++calls; });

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

    for (const QString &symbol : symbols) {
        TsubItem *item = mgr.FindItem(symbol);
        FUZZ_CHECK(item && item->Key() == symbol);
        CheckOrder(*item);
    }
    if (TsubList *list = mgr.FindList(mgr.ListPrefix + QStringLiteral("TOP")); list && list->IsListData()) {
        for (const TsubItem *row : static_cast<TsubListData *>(list)->Rows())
            CheckOrder(*row);
    }
    return 0;
}
