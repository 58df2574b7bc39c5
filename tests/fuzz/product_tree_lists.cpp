// The product tree over any members of an exchange's list, its underlyers'
// futures lists and option lists (group pages from the price feed, one line
// each), before and after every underlyer is first expanded. Never a crash;
// every node key names one live node of the tree and no two keys share one.
#include "Source/Views/Market/TPriceTreeFrm.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tolvlib/TsubMgr.h"

#include <QApplication>
#include <QSet>
#include <QTreeWidget>
#include <stdexcept>

namespace {

void Feed(TsubMgr &mgr, const QByteArray &text)
{
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        try {
            mgr.processDDSMessage(nullptr, text.mid(start, end - start));
        } catch (const std::exception &) {
        }
        start = end + 1;
    }
}

void CheckIndex(const TPriceTreeFrm &tree)
{
    QSet<const QTreeWidgetItem *> live;
    std::vector<const QTreeWidgetItem *> walk;
    for (int i = 0; i < tree.tvPriceTree->topLevelItemCount(); ++i)
        walk.push_back(tree.tvPriceTree->topLevelItem(i));
    while (!walk.empty()) {
        const QTreeWidgetItem *n = walk.back();
        walk.pop_back();
        live.insert(n);
        for (int i = 0; i < n->childCount(); ++i)
            walk.push_back(n->child(i));
    }
    QSet<const QTreeWidgetItem *> indexed;
    for (const QString &key : tree.NodeKeys()) {
        const QTreeWidgetItem *node = tree.FindNode(key);
        FUZZ_CHECK(live.contains(node));
        FUZZ_CHECK(!indexed.contains(node));
        indexed.insert(node);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::EnsureApp<QApplication>();
    const uint8_t mode = fuzz::TakeByte(data, size);
    const QByteArray text = fuzz::Bytes(data, size);
    // The lines before an empty line arrive before the expansion, the rest after.
    const qsizetype split = text.indexOf("\n\n");
    const QByteArray before = split < 0 ? text : text.left(split);
    const QByteArray after = split < 0 ? QByteArray() : text.mid(split + 2);

    TsubMgr mgr(nullptr);
    TPriceTreeFrm tree;
    tree.SetSingleLayer(mode & 1);
    if (mode & 2)
        tree.ComboSplit = QStringLiteral("-");
    if (mode & 4)
        tree.NoSortExchList = QStringList{QStringLiteral("SEHK")};
    if (mode & 8)
        tree.SortByStrExchList = QStringList{QStringLiteral("HKFE")};
    tree.SetExchangeList(QStringLiteral("HKFE,SEHK"));
    tree.SetExchange((mode & 16) ? QStringLiteral("SEHK") : QStringLiteral("HKFE"));
    Feed(mgr, before);
    CheckIndex(tree);
    for (int i = 0; i < tree.tvPriceTree->topLevelItemCount(); ++i)
        tree.tvPriceTree->topLevelItem(i)->setExpanded(true);
    CheckIndex(tree);
    Feed(mgr, after);
    CheckIndex(tree);
    if (mode & 32) {
        tree.SetExchange(QStringLiteral("SEHK"));
        Feed(mgr, after);
        CheckIndex(tree);
    }
    return 0;
}
